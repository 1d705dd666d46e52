/*
 * Turns prospects into finance clients, either the current one or every row of the prospect list.
 * Both entry points load DocumentosClientes to find clients by CPF or CNPJ. They then call
 * Converter while a Selecao limits the client dataset to one key and sets the client registry
 * mode. Converter runs inside one UnidadeTrabalho: GravarCliente writes a new or existing client,
 * CopiarContatos and CopiarHistorico copy the prospect's child rows through their own queries, and
 * ExclusaoPotencial removes the prospect. Only after that is the unit confirmed.
 */
#include "relationship/ConversaoPotencialCliente.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/UnidadeTrabalho.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "funcoes/uFuncoes.h"
#include "relationship/DocumentosClientes.h"
#include "relationship/ExclusaoPotencial.h"
#include "relationship/udtmRelvanta.h"

namespace {

const QString IdPotencial = QStringLiteral("ID_POTENCIAL");
const QString IdCliente = QStringLiteral("ID_CLIENTE");

// Prospect column and the client column it goes to.
const char *const ColunasCliente[][2] = { { "TX_NOME", "TX_NOME" }, { "TX_FANTASIA", "TX_FANTASIA" },
    { "TX_ENDERECO", "TX_ENDERECO" }, { "TX_BAIRRO", "TX_BAIRRO" }, { "TX_CIDADE", "TX_CIDADE" },
    { "TX_ESTADO", "TX_ESTADO" }, { "TX_PAIS", "TX_PAIS" }, { "TX_CEP", "TX_CEP" }, { "TX_CONTATO", "TX_CONTATO" },
    { "TX_TELEFONE", "TX_TELEFONE" }, { "TX_CELULAR", "TX_CELULAR" }, { "TX_FAX", "TX_FAX" },
    { "TX_EMAIL", "TX_EMAIL" }, { "TX_WEBSITE", "TX_WEBSITE" }, { "TP_POTENCIAL", "TP_CLIENTE" },
    { "TX_CNPJ", "TX_CNPJ" }, { "TX_IE", "TX_IE" }, { "TX_CPF", "TX_CPF" }, { "TX_CI", "TX_CI" },
    { "ID_ATIVIDADE", "ID_ATIVIDADE" }, { "ID_SEGMENTO", "ID_SEGMENTO" } };

const char *const ColunasContato[] = { "TX_NOME", "TX_SETOR", "TX_COMERCIAL", "TX_CELULAR", "TX_EMAIL", "DT_NASCIMENTO",
    "TP_IMPRESSAO", "TP_PRINCIPAL" };

const char *const ColunasHistorico[]
    = { "DT_HISTORICO", "HR_HISTORICO", "ID_ACAO", "ID_FUNCIONARIO", "ID_SITUACAO", "TL_OBSERVACOES", "TX_CONTATO" };

// Blank means null or only spaces, so a value like "  " does not overwrite a filled client value.
bool vazio(const QVariant &valor)
{
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

bool aberto(Dataset *ds)
{
    return ds->isActive() || ds->open();
}

// Appends one row per row of the query, with the columns given copied.
template <std::size_t N> bool copiarLinhas(Dataset &origem, Dataset &destino, const char *const (&colunas)[N])
{
    for (int linha = 0; linha < origem.recordCount(); ++linha) {
        if (!destino.append())
            return false;
        for (const char *coluna : colunas)
            destino.setValue(QLatin1String(coluna), origem.valueAt(linha, origem.fieldIndex(QLatin1String(coluna))));
        if (!destino.post())
            return false;
    }
    return true;
}

} // namespace

// While converting, the client dataset holds only the client being written
// (found by key over the whole table) and the client rules create ledger
// accounts as in the client registry; both are put back afterwards.
class ConversaoPotencialCliente::Selecao
{
public:
    // Saves the registry mode, the client query and whether the client dataset was open. It then
    // switches to registry mode "C" and to a query of one client by key, which GravarCliente fills
    // through :ID_CLIENTE.
    explicit Selecao(TdtmFiscaloria &f)
        : m_f(f)
        , m_cadastro(f.CadastroAberto)
        , m_sql(f.tblClientes->sql())
        , m_aberto(f.tblClientes->isActive())
    {
        f.CadastroAberto = QStringLiteral("C");
        f.tblClientes->setSql(QStringLiteral("SELECT * FROM FSC_CLIENTES WHERE ID_CLIENTE = :ID_CLIENTE"));
    }
    // Restores the mode, then the query, and reopens the dataset only if it was open before. This
    // runs on every return path of the scope that holds the Selecao.
    ~Selecao()
    {
        m_f.CadastroAberto = m_cadastro;
        m_f.tblClientes->setSql(m_sql);
        if (m_aberto)
            m_f.tblClientes->open();
    }
    // Not copyable, because a copy would restore the saved state a second time.
    Selecao(const Selecao &) = delete;
    Selecao &operator=(const Selecao &) = delete;

private:
    TdtmFiscaloria &m_f;
    QString m_cadastro;
    QString m_sql;
    bool m_aberto;
};

ConversaoPotencialCliente::ConversaoPotencialCliente(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria)
    : m_relvanta(relvanta)
    , m_fiscaloria(fiscaloria)
{
}

ConversaoPotencialCliente::~ConversaoPotencialCliente() = default;

QString ConversaoPotencialCliente::PerguntaConverterTodos()
{
    return QStringLiteral("Esta operação irá converter todos os Potenciais em seu banco. Caso queira converter "
                          "apenas um pequeno número por favor filtre os Potenciais através da aba \"Selecionar\". "
                          "Aperte \"Não\" caso queira cancelar esta operação.");
}

QString ConversaoPotencialCliente::MensagemJaCliente(const QString &codigo, const QString &nome)
{
    return QStringLiteral("Já existe um cliente com este CPF/CNPJ: %1 - %2").arg(codigo, nome);
}

QString ConversaoPotencialCliente::MensagemDeixados(const QStringList &linhas)
{
    return QStringLiteral("Os Potenciais abaixo não foram convertidos: o CPF/CNPJ já pertence a um cliente de outro "
                          "nome. Confira os dois cadastros.\n")
        + linhas.join(QLatin1Char('\n'));
}

bool ConversaoPotencialCliente::MesmoNome(const QString &a, const QString &b)
{
    const auto normal = [](const QString &nome) { return RemoverAcentos(nome.simplified()).toUpper(); };
    return normal(a) == normal(b);
}

QString ConversaoPotencialCliente::Texto(const char *coluna) const
{
    return m_relvanta.tblPotenciais->value(QLatin1String(coluna)).toString();
}

bool ConversaoPotencialCliente::ConverterAtual()
{
    Dataset *potenciais = m_relvanta.tblPotenciais;
    if (!potenciais->isActive() || potenciais->isEmpty())
        return false;
    // The default answer is No, and No converts nothing.
    if (Services::prompter().message(MessageType::Confirmation, PerguntaConverter, MessageButtons::YesNoDefaultNo)
        == MessageAnswer::No)
        return false;
    DocumentosClientes documentos;
    if (!documentos.Carregar(*potenciais->connection()))
        return false;
    // Unlike the list, the single conversion is blocked by any client with the same number,
    // whatever its name.
    const DocumentosClientes::Cliente existente = documentos.Procurar(Texto("TX_CPF"), Texto("TX_CNPJ"));
    if (existente.id != 0) {
        Services::prompter().message(MessageType::Warning, MensagemJaCliente(existente.codigo, existente.nome));
        return false;
    }
    // Created only after every check passes, so a refusal leaves the client dataset untouched.
    Selecao selecao(m_fiscaloria);
    // Key 0 means a new client, and no profile is carried over.
    return Converter(0, false);
}

bool ConversaoPotencialCliente::ConverterLista()
{
    Dataset *potenciais = m_relvanta.tblPotenciais;
    if (Services::prompter().message(MessageType::Information, PerguntaConverterTodos(), MessageButtons::YesNoDefaultNo)
        == MessageAnswer::No)
        return false;
    if (!aberto(potenciais))
        return false;
    // Keys are collected first because each conversion deletes its prospect from the list. Each
    // prospect is then found again with locate, so keys 7, 9 and 12 stay valid while the rows
    // shift.
    QVariantList chaves;
    for (int linha = 0; linha < potenciais->recordCount(); ++linha)
        chaves.append(potenciais->valueAt(linha, potenciais->fieldIndex(IdPotencial)));
    DocumentosClientes documentos;
    if (!documentos.Carregar(*potenciais->connection()))
        return false;
    Selecao selecao(m_fiscaloria);
    // Controls stay disabled during the loop and are enabled again after it, whether the loop ends
    // normally or breaks.
    potenciais->disableControls();
    bool ok = true;
    QStringList deixados;
    for (const QVariant &chave : std::as_const(chaves)) {
        ok = potenciais->locate(IdPotencial, chave);
        if (!ok)
            break;
        const QString cpf = Texto("TX_CPF");
        const QString cnpj = Texto("TX_CNPJ");
        const DocumentosClientes::Cliente existente = documentos.Procurar(cpf, cnpj);
        // A client with the same number and the same name (case, accents and blanks aside) is
        // updated in place. Another name means another person, so the prospect is only listed.
        if (existente.id != 0 && !MesmoNome(existente.nome, Texto("TX_NOME"))) {
            deixados << QStringLiteral("%1 - %2: cliente %3 - %4")
                            .arg(Texto("CD_POTENCIAL").trimmed(), Texto("TX_NOME").trimmed(), existente.codigo,
                                existente.nome.trimmed());
            continue;
        }
        // existente.id is 0 when no client has the number, and then a new client is made.
        ok = Converter(existente.id, true);
        if (!ok)
            break;
        const Dataset *clientes = m_fiscaloria.tblClientes;
        // The client just written is added under the prospect's numbers, so a later prospect with
        // the same CPF finds it instead of creating a second client. A number already indexed
        // keeps its first client.
        documentos.Incluir(
            { clientes->value(IdCliente).toInt(), clientes->value(QStringLiteral("CD_CLIENTE")).toString(),
                clientes->value(QStringLiteral("TX_NOME")).toString() },
            cpf, cnpj);
    }
    // Returns to the first row once the loop ends. After a break ok is false, and the prospects
    // converted before it stay converted.
    potenciais->first();
    potenciais->enableControls();
    if (!deixados.isEmpty())
        Services::prompter().message(MessageType::Warning, MensagemDeixados(deixados));
    // Also true for an empty list, since ok starts true.
    return ok;
}

bool ConversaoPotencialCliente::Converter(int idCliente, bool comPerfil)
{
    TdtmFiscaloria &f = m_fiscaloria;
    TdtmRelvanta &r = m_relvanta;
    QList<Dataset *> datasets = { f.tblClientes, f.tblClientesContatos, r.tblClientesHistorico, r.tblPotenciais,
        r.tblPotenciaisContatos, r.tblPotenciaisHistorico };
    if (f.tblContaCliente)
        datasets.append(f.tblContaCliente);
    // The copies read the prospect's child rows by this key.
    const int idPotencial = r.tblPotenciais->value(IdPotencial).toInt();
    UnidadeTrabalho unidade(*r.tblPotenciais->connection(), datasets);
    // The && chain short-circuits: the first step that fails skips the rest, and confirmar is
    // reached only when all four succeed.
    return GravarCliente(idCliente, comPerfil) && CopiarContatos(idPotencial) && CopiarHistorico(idPotencial)
        && ExclusaoPotencial(r).Remover() && unidade.confirmar();
}

bool ConversaoPotencialCliente::GravarCliente(int idCliente, bool comPerfil)
{
    Dataset *clientes = m_fiscaloria.tblClientes;
    const Dataset *potencial = m_relvanta.tblPotenciais;
    // Relies on the Selecao query, whose only parameter is :ID_CLIENTE. With key 0 no existing row
    // is edited; a new row is appended instead.
    clientes->setParam(IdCliente, idCliente);
    if (!clientes->open())
        return false;
    const bool existente = idCliente != 0;
    // For an existing key, a missing row or a failed edit fails the conversion. For key 0, a
    // failed append does.
    if (existente ? clientes->isEmpty() || !clientes->edit() : !clientes->append())
        return false;
    for (const auto &[origem, destino] : ColunasCliente) {
        const QVariant valor = potencial->value(QLatin1String(origem));
        // A new client takes every mapped value, nulls included. An existing client keeps its own
        // value wherever the prospect's is blank.
        if (!existente || !vazio(valor))
            clientes->setValue(QLatin1String(destino), valor);
    }
    const QVariant perfil = potencial->value(QStringLiteral("ID_PERFIL"));
    // The profile is carried only in list conversions, only when the prospect has one, and only
    // when the same key exists in CRM_PERFISCLIENTES.
    if (comPerfil && !perfil.isNull()
        && !clientes->connection()
                ->selectRow(QStringLiteral("SELECT ID_PERFIL FROM CRM_PERFISCLIENTES WHERE ID_PERFIL = ?"), { perfil })
                .isEmpty())
        clientes->setValue(QStringLiteral("ID_PERFIL"), perfil);
    return clientes->post();
}

bool ConversaoPotencialCliente::CopiarContatos(int idPotencial)
{
    Dataset contatos(m_relvanta.tblPotenciais->connection());
    contatos.setReadOnly(true);
    // The principal contact is copied first, then the others in key order.
    contatos.setSql(QStringLiteral("SELECT * FROM CRM_POTENCIAIS_CONTATOS WHERE ID_POTENCIAL = :ID_POTENCIAL "
                                   "ORDER BY TP_PRINCIPAL DESC, ID_CONTATO"));
    contatos.setParam(IdPotencial, idPotencial);
    Dataset *destino = m_fiscaloria.tblClientesContatos;
    // Fails when either dataset cannot be opened or any row fails to post.
    return contatos.open() && destino->open() && copiarLinhas(contatos, *destino, ColunasContato);
}

bool ConversaoPotencialCliente::CopiarHistorico(int idPotencial)
{
    Dataset historico(m_relvanta.tblPotenciais->connection());
    historico.setReadOnly(true);
    // History rows are appended in date and time order, with ties broken by key.
    historico.setSql(QStringLiteral("SELECT * FROM CRM_POTENCIAIS_HISTORICO WHERE ID_POTENCIAL = :ID_POTENCIAL "
                                    "ORDER BY DT_HISTORICO, HR_HISTORICO, ID_HISTORICO"));
    historico.setParam(IdPotencial, idPotencial);
    Dataset *destino = m_relvanta.tblClientesHistorico;
    return historico.open() && destino->open() && copiarLinhas(historico, *destino, ColunasHistorico);
}

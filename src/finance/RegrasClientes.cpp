/*
 * Builds the finance module's client dataset and its three detail datasets, attaches calculated
 * columns and the shared table rules, and wires the client's post, cancel and delete signals to
 * the ledger-account helper. Before a post, the account is prepared when CadastroAberto is "C",
 * and the main address is copied into the billing and delivery ones. After a post the account is
 * confirmed; after a cancel or a failed post it is undone. Deletion checks receivables first, and
 * ApagarCliente removes children and client inside one UnidadeTrabalho.
 */
#include "finance/RegrasClientes.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/ListaLonga.h"
#include "data/UnidadeTrabalho.h"
#include "finance/ContaCliente.h"
#include "finance/VerificacoesCliente.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "system/OrdemNome.h"
#include "system/RegrasRegistro.h"
#include "system/udtmSistema.h"

namespace {

// Shown by ApagarCliente on any refusal or failure, receivables included.
const QString RegistroEmUso = QStringLiteral("Este registro está sendo utilizado pelo sistema ou contém "
                                             "dependências e não pode ser apagado");

QString texto(const RecordView &r, const char *campo)
{
    return r.value(QLatin1String(campo)).toString();
}

QVariant cortado(const QString &valor, int tamanho)
{
    return valor.left(tamanho);
}

QVariant inscricao(const RecordView &r)
{
    const QString im = texto(r, "TX_IM");
    // The municipal registration wins. The state one is used only when TX_IM is empty, and either
    // is cut to 20 characters.
    return cortado(im.isEmpty() ? texto(r, "TX_IE") : im, 20);
}

QVariant nomeCompleto(const RecordView &r)
{
    const QString fantasia = texto(r, "TX_FANTASIA");
    // With a trade name, the result is "NOME (FANTASIA)", both parts trimmed and cut to 60.
    // Without one, TX_NOME is kept untrimmed.
    if (fantasia.isEmpty())
        return cortado(texto(r, "TX_NOME"), 60);
    return cortado(texto(r, "TX_NOME").trimmed() + QStringLiteral(" (") + fantasia.trimmed() + QLatin1Char(')'), 60);
}

// No trimming: an empty complement leaves a trailing blank.
QVariant enderecoCompleto(const RecordView &r)
{
    const int numero = r.value(QStringLiteral("NR_NUMERO")).toInt();
    // A number of 0, or a null field (toInt reads it as 0), is left out: "Rua A" and "Sala 2" give
    // "Rua A Sala 2", with 12 they give "Rua A 12 Sala 2".
    const QString meio = numero != 0 ? QLatin1Char(' ') + QString::number(numero) : QString();
    return cortado(texto(r, "TX_ENDERECO") + meio + QLatin1Char(' ') + texto(r, "TX_COMPLEMENTO"), 100);
}

QVariant estadoCivil(const RecordView &r)
{
    static const QHash<QString, QString> Nomes = { { QStringLiteral("C"), QStringLiteral("Casado(a)") },
        { QStringLiteral("S"), QStringLiteral("Solteiro(a)") }, { QStringLiteral("V"), QStringLiteral("Viúvo(a)") },
        { QStringLiteral("D"), QStringLiteral("Desquitado(a)") }, { QStringLiteral("O"), QStringLiteral("Outros") } };
    const auto nome = Nomes.constFind(texto(r, "TP_ESTADOCIVIL"));
    // Any code other than C, S, V, D or O gives a null value.
    return nome == Nomes.constEnd() ? QVariant() : QVariant(*nome);
}

void padroes(Dataset &ds)
{
    ds.setValue(QStringLiteral("TP_CADASTRO"), QStringLiteral("O"));
    ds.setValue(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"));
    ds.setValue(QStringLiteral("TP_TABELA"), QStringLiteral("A"));
    // The registration date is today at midnight from the services clock, not the current time.
    ds.setValue(QStringLiteral("DT_CADASTRO"), QDateTime(Services::clock().now().date(), QTime(0, 0)));
    ds.setValue(QStringLiteral("TP_COB_PRINCIPAL"), QStringLiteral("S"));
    ds.setValue(QStringLiteral("TP_ENT_PRINCIPAL"), QStringLiteral("S"));
}

// The main address into the billing ("COB") or delivery ("ENT") address;
// the contact person of that address stays.
void copiarEndereco(Dataset &ds, const QString &destino)
{
    // Copies only when that address's flag is "S"; padroes sets both flags to "S" on a new client.
    if (ds.value(QStringLiteral("TP_%1_PRINCIPAL").arg(destino)).toString() != QLatin1String("S"))
        return;
    for (const char *campo : { "ENDERECO", "COMPLEMENTO", "BAIRRO", "CIDADE", "ESTADO", "CEP" })
        ds.setValue(QStringLiteral("TX_%1_%2").arg(destino, QLatin1String(campo)),
            ds.value(QStringLiteral("TX_") + QLatin1String(campo)));
    ds.setValue(QStringLiteral("NR_%1_NUMERO").arg(destino), ds.value(QStringLiteral("NR_NUMERO")));
}

} // namespace

RegrasClientes::RegrasClientes(TdtmFiscaloria &modulo)
    : m_modulo(modulo)
    , m_conta(std::make_unique<ContaCliente>(modulo))
    , m_verificacoes(std::make_unique<VerificacoesCliente>(modulo))
{
    // Must run before the CriarFilho calls, since each child takes tblClientes as its master.
    CriarClientes();
    CriarFilho(modulo.tblClientesContatos, "tblClientesContatos",
        "SELECT * FROM FSC_CLIENTES_CONTATOS\nWHERE ID_CLIENTE = :ID_CLIENTE\nORDER BY TP_PRINCIPAL DESC", "ID_CONTATO",
        "FSC_CLIENTES_CONTATOS");
    CriarFilho(modulo.tblClientesComerciais, "tblClientesComerciais",
        "SELECT * FROM FSC_CLIENTES_COMERCIAIS\nWHERE ID_CLIENTE = :ID_CLIENTE", "ID_REFERENCIA",
        "FSC_CLIENTES_COMERCIAIS");
    CriarFilho(modulo.tblClientesBancos, "tblClientesBancos",
        "SELECT * FROM FSC_CLIENTES_BANCOS\nWHERE ID_CLIENTE = :ID_CLIENTE", "ID_REFERENCIA", "FSC_CLIENTES_BANCOS");
}

RegrasClientes::~RegrasClientes() = default;

void RegrasClientes::CriarClientes()
{
    TdtmSistema &sistema = m_modulo.sistema();
    Dataset *ds = sistema.NovoDataset(&m_modulo, QStringLiteral("tblClientes"),
        QStringLiteral("SELECT * FROM FSC_CLIENTES\nORDER BY ") + OrdemNome(QStringLiteral("TX_NOME")));
    m_modulo.tblClientes = ds;
    ListaLonga::Configurar(*ds); // a list of any length in bounded memory
    ds->addCalculatedField(QStringLiteral("TX_INSCRICAO"), FieldKind::Text, &inscricao);
    ds->addCalculatedField(QStringLiteral("TX_NOME_COMPLETO"), FieldKind::Text, &nomeCompleto);
    ds->addCalculatedField(QStringLiteral("TX_ENDERECO_COMPLETO"), FieldKind::Text, &enderecoCompleto);
    ds->addCalculatedField(QStringLiteral("TX_ESTADOCIVIL"), FieldKind::Text, &estadoCivil);

    RegraTabela regra { QStringLiteral("ID_CLIENTE"), QStringLiteral("FSC_CLIENTES") };
    regra.padroes = &padroes;
    regra.campoCodigo = QStringLiteral("CD_CLIENTE");
    regra.contadorNumeracao = QStringLiteral("FSC_CLIENTES");
    AplicarRegras(sistema, *ds, regra);
    // AntesDeGravar can abort the post before it reaches the database.
    QObject::connect(ds, &Dataset::beforePost, &m_modulo, [this](Dataset *d) { AntesDeGravar(*d); });
    QObject::connect(ds, &Dataset::afterPost, &m_modulo, [this] { m_conta->Confirmar(); });
    QObject::connect(ds, &Dataset::afterCancel, &m_modulo, [this] { m_conta->Desfazer(); });
    // A post that fails takes its new ledger account back at once, however
    // it was posted: the connection never stays inside the unit.
    QObject::connect(ds, &Dataset::postFailed, &m_modulo, [this] { m_conta->Desfazer(); });
    QObject::connect(ds, &Dataset::beforeDelete, &m_modulo, [this](Dataset *d) { AntesDeApagar(*d); });
    // ApagarGuardada runs after AntesDeApagar has stored the account id in IdPlanoContaGuardado.
    QObject::connect(ds, &Dataset::afterDelete, &m_modulo, [this] { m_conta->ApagarGuardada(); });
}

void RegrasClientes::CriarFilho(
    Dataset *&filho, const char *nome, const char *sql, const char *chave, const char *contador)
{
    TdtmSistema &sistema = m_modulo.sistema();
    filho = sistema.NovoDataset(&m_modulo, QLatin1String(nome), QLatin1String(sql));
    // Each child is tied to the current client by ID_CLIENTE, the field its SQL filters on.
    filho->setMaster(m_modulo.tblClientes, { { QStringLiteral("ID_CLIENTE"), QStringLiteral("ID_CLIENTE") } });
    AplicarRegras(sistema, *filho, { QLatin1String(chave), QLatin1String(contador) });
}

void RegrasClientes::LigarConsultas(Dataset *segmentos, Dataset *atividades)
{
    Dataset *ds = m_modulo.tblClientes;
    // A null list is skipped, so either lookup column may be absent.
    if (segmentos)
        ds->addLookupField(QStringLiteral("TX_SEGMENTO"), QStringLiteral("ID_SEGMENTO"), segmentos,
            QStringLiteral("ID_SEGMENTO"), QStringLiteral("TX_DESCRICAO"));
    if (atividades)
        ds->addLookupField(QStringLiteral("TX_ATIVIDADE"), QStringLiteral("ID_ATIVIDADE"), atividades,
            QStringLiteral("ID_ATIVIDADE"), QStringLiteral("TX_DESCRICAO"));
}

// Runs after the key, code and stamps of the table's rules.
void RegrasClientes::AntesDeGravar(Dataset &cliente)
{
    // A failed preparation aborts the post before any address is copied.
    if (m_modulo.CadastroAberto == QLatin1String("C") && !m_conta->Preparar(cliente)) {
        cliente.abort();
        return;
    }
    copiarEndereco(cliente, QStringLiteral("COB"));
    copiarEndereco(cliente, QStringLiteral("ENT"));
}

// A client whose account still has receivables is not deleted (the account
// would go with it and leave them pointing at nothing).
void RegrasClientes::AntesDeApagar(Dataset &cliente)
{
    const int conta = cliente.value(QStringLiteral("ID_PLANOCONTA")).toInt();
    if (m_conta->TemRecebimentos(conta)) {
        cliente.abort();
        return;
    }
    // Kept on the module for the afterDelete step, after the row itself is gone.
    m_modulo.IdPlanoContaGuardado = conta;
}

bool RegrasClientes::Gravar()
{
    // Keeping the account and the client together rests on the signals wired in CriarClientes, not
    // on anything done here.
    return m_modulo.tblClientes->post();
}

bool RegrasClientes::ApagarCliente()
{
    Dataset *cliente = m_modulo.tblClientes;
    if (!cliente->isActive() || cliente->isEmpty())
        return false;
    // A row being inserted was never saved, so it is only cancelled, and that counts as deleted.
    if (cliente->state() == Dataset::State::Insert) {
        cliente->cancel();
        return true;
    }
    QList<Dataset *> filhos
        = { m_modulo.tblClientesContatos, m_modulo.tblClientesComerciais, m_modulo.tblClientesBancos };
    QList<Dataset *> todos = QList<Dataset *> { cliente } + filhos;
    // The account dataset joins the unit only when the module has one.
    if (m_modulo.tblContaCliente)
        todos.append(m_modulo.tblContaCliente);
    bool ok = !m_conta->TemRecebimentos(cliente->value(QStringLiteral("ID_PLANOCONTA")).toInt());
    if (ok) {
        UnidadeTrabalho unidade(*cliente->connection(), todos);
        for (Dataset *filho : filhos) {
            // Each child is opened if needed and emptied row by row. The first failure skips every
            // later step, and the unit is confirmed only when every remove succeeded.
            ok = ok && (filho->isActive() || filho->open());
            while (ok && !filho->isEmpty())
                ok = filho->remove();
        }
        ok = ok && cliente->remove() && unidade.confirmar();
    }
    // Receivables, a failed open, a failed remove and a failed confirm all give the same in-use
    // warning.
    if (!ok)
        Services::prompter().message(MessageType::Warning, RegistroEmUso);
    return ok;
}

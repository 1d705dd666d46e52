/*
 * Applies a bank's return file to the titles sent from an account. The file is parsed, checked
 * against the account's bank and agreement, and hashed. One unit of work then records it in
 * CRM_COBRANCA_RETORNOS before any title, so a second processing of the same file finds it there.
 * Processamento then handles each title: it finds the title as sent, updates its state and
 * occurrence, and settles the receivable through LiquidacaoBancaria when the title was paid. The
 * first failed write stops the loop, and the result then keeps only the refusal. ArquivosPendentes
 * lists the files in the account's folder whose contents have not been processed yet.
 */
#include "billing/bancaria/RetornoBancario.h"

#include "billing/baixa/LiquidacaoBancaria.h"
#include "billing/bancaria/ContaCobrancaBancaria.h"
#include "billing/comum/Consultas.h"
#include "data/Connection.h"
#include "data/UnidadeTrabalho.h"
#include "data/ValueConversion.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <openssl/evp.h>

namespace RetornoBancario {

namespace {

// %1 is the file name and %2 the reason.
const QString Recusa = QStringLiteral("Arquivo %1 recusado. %2 Nada foi gravado.");

// A day for a timestamp column: its midnight.
QVariant Momento(const QDate &d)
{
    // An invalid date is stored as NULL.
    return d.isValid() ? QVariant(d) : QVariant();
}

// The file's SHA-256 in hex. OpenSSL's, which uses the processor's own
// instructions: a month's return hashes in milliseconds.
QString Hash(const QByteArray &bytes)
{
    // The buffer is sized for the largest digest and cut to the length returned, 32 bytes for
    // SHA-256, so the hex text has 64 characters. A failed digest stops the program through
    // qFatal.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int tamanho = 0;
    if (!EVP_Digest(bytes.constData(), std::size_t(bytes.size()), reinterpret_cast<unsigned char *>(digest.data()),
            &tamanho, EVP_sha256(), nullptr))
        qFatal("SHA-256 indisponível");
    digest.truncate(int(tamanho));
    return QString::fromLatin1(digest.toHex());
}

// Why the file is not the account's, naming the header line; empty when it is.
QString ContaDoArquivo(const ContaCobrancaBancaria &conta, const Cnab::Retorno &r)
{
    using CobrancaBancaria::Numero;
    if (!conta.existe)
        return QStringLiteral("A conta bancária não foi encontrada.");
    // Bank numbers are compared as digits without leading zeros, so "001" and "1" match. An
    // agreement left blank in the file is not checked.
    if (Numero(r.banco) != Numero(conta.beneficiario.banco))
        return QStringLiteral("Linha 1: o arquivo é do banco %1, e a conta %2 é do banco %3.")
            .arg(r.banco, conta.descricao, conta.beneficiario.banco);
    if (!r.convenio.trimmed().isEmpty() && Numero(r.convenio) != Numero(conta.beneficiario.convenio))
        return QStringLiteral("Linha 1: o convênio do arquivo (%1) não é o da conta %2 (%3).")
            .arg(r.convenio.trimmed(), conta.descricao, conta.beneficiario.convenio);
    return {};
}

// Why the file was processed before; empty when it was not.
QString JaProcessado(
    Connection &conexao, const ContaCobrancaBancaria &conta, const QString &hash, const Cnab::Retorno &r)
{
    // The same bytes are found by their hash. A file with another hash but the account's file
    // number (above zero) and the same generation date is taken as the same return saved again.
    QVector<QVariant> l = conexao.selectRow(
        QStringLiteral("SELECT DT_ATUALIZACAO, TX_ARQUIVO FROM CRM_COBRANCA_RETORNOS WHERE TX_HASH = ?"), { hash });
    if (l.isEmpty() && r.sequencia > 0)
        l = conexao.selectRow(QStringLiteral("SELECT DT_ATUALIZACAO, TX_ARQUIVO FROM CRM_COBRANCA_RETORNOS WHERE "
                                             "ID_CONTABANCARIA = ? AND NR_SEQUENCIA = ? AND DT_ARQUIVO = ?"),
            { conta.idContaBancaria, r.sequencia, Momento(r.geracao) });
    if (l.isEmpty())
        return {};
    return QStringLiteral("Este retorno já foi processado em %1 (arquivo %2).")
        .arg(l.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")), l.value(1).toString().trimmed());
}

// The title as sent: found by its nosso número, else the key the bank echoes.
struct Enviado
{
    // 0 when no title was found.
    int id = 0;
    QString estado;
    Money documento;
    Money taxa;
    QString cliente;
    LiquidacaoBancaria::Lido recebimento; // as it is now
};

// Ends in " AND " so the caller can append its key condition. The columns from index 5 on are
// passed to LiquidacaoBancaria::Ler as they stand, so their order must be the one it reads.
const QString Colunas = QStringLiteral(
    "SELECT T.ID_RECEBIMENTO, T.TP_ESTADO, T.VL_DOCUMENTO, T.VL_TAXA, C.TX_NOME, R.TP_RECEBIMENTO, R.TP_SITUACAO, "
    "R.TP_PRIORIDADE, R.DT_RECEBIMENTO, R.VL_DOCUMENTO FROM CRM_COBRANCA_TITULOS T "
    "LEFT JOIN FSC_RECEBIMENTOS R ON R.ID_RECEBIMENTO = T.ID_RECEBIMENTO "
    "LEFT JOIN FSC_CLIENTES C ON C.ID_PLANOCONTA = R.ID_CONTA_DEBITO WHERE T.ID_CONTABANCARIA = ? AND ");

Enviado Procurar(Connection &conexao, int idContaBancaria, const Cnab::TituloRetorno &t)
{
    QVector<QVariant> l;
    // The nosso número is searched in the form RemessaBancaria stores it: digits with no leading
    // zeros.
    const QString nosso = CobrancaBancaria::Numero(t.nossoNumero);
    if (!nosso.isEmpty())
        l = conexao.selectRow(Colunas + QStringLiteral("T.CD_NOSSO_NUMERO = ?"), { idContaBancaria, nosso });
    // A bank that numbers the slips itself knows them by the key echoed.
    bool numero = false;
    // Only a positive number echoed by the bank is tried as the receivable id, and only within
    // this account.
    const int chave = t.idRecebimento.trimmed().toInt(&numero);
    if (l.isEmpty() && numero && chave > 0)
        l = conexao.selectRow(Colunas + QStringLiteral("T.ID_RECEBIMENTO = ?"), { idContaBancaria, chave });
    if (l.isEmpty())
        return {};
    return { l.value(0).toInt(), l.value(1).toString().trimmed(), ValueConversion::toMoney(l.value(2)),
        ValueConversion::toMoney(l.value(3)), l.value(4).toString().trimmed(), LiquidacaoBancaria::Ler(l.mid(5)) };
}

// Shared by every title of one file: the connection in its unit of work, the account, and the user
// and moment stamped on every write. falhou is set by the first write that fails.
struct Processamento
{
    Connection &conexao;
    const ContaCobrancaBancaria &conta;
    int idUsuario;
    QDateTime momento;

    bool Marcar(int id, const QString &estado, const Cnab::TituloRetorno &t, const QString &motivo)
    {
        // An empty state is sent as NULL, so COALESCE keeps the current one. The paid value and
        // tariff are written only with state 'L' and otherwise kept. The occurrence code and date
        // are always overwritten, and the motive is cut to 200 characters, or cleared when empty.
        return conexao.execute(
            QStringLiteral(
                "UPDATE CRM_COBRANCA_TITULOS SET TP_ESTADO = COALESCE(CAST(? AS VARCHAR(1)), TP_ESTADO), CD_OCORRENCIA "
                "= ?, "
                "DT_OCORRENCIA = ?, TX_MOTIVO = ?, VL_PAGO = COALESCE(CAST(? AS DOUBLE PRECISION), VL_PAGO), "
                "VL_TARIFA = COALESCE(CAST(? AS DOUBLE PRECISION), VL_TARIFA), ID_USUARIO = ?, DT_ATUALIZACAO = ? "
                "WHERE ID_RECEBIMENTO = ?"),
            { estado.isEmpty() ? QVariant() : QVariant(estado), t.codigoOcorrencia.trimmed(), Momento(t.dataOcorrencia),
                motivo.isEmpty() ? QVariant() : QVariant(motivo.left(200)),
                estado == QLatin1String("L") ? QVariant::fromValue(t.valorPago) : QVariant(),
                estado == QLatin1String("L") ? QVariant::fromValue(t.tarifa) : QVariant(), idUsuario, momento, id });
    }

    Linha Titulo(const Cnab::TituloRetorno &t)
    {
        // Every line starts in the Outro group with the file's values; discount and abatement are
        // added into one figure.
        Linha l { Grupo::Outro, t.linha, 0, t.nossoNumero.trimmed(), t.seuNumero.trimmed(), {},
            t.codigoOcorrencia.trimmed(), t.motivo.trimmed(), t.dataOcorrencia, t.dataCredito, t.valorTitulo,
            t.valorPago, t.juros, t.desconto + t.abatimento, t.tarifa };
        const Enviado e = Procurar(conexao, conta.idContaBancaria, t);
        l.idRecebimento = e.id;
        l.cliente = e.cliente;
        // A title not found is reported as not settled and nothing is written, which does not
        // count as a failure.
        if (e.id == 0) {
            l.grupo = Grupo::Pendente;
            l.motivo = QStringLiteral("Título não encontrado nesta conta.");
            return l;
        }
        bool gravou = true;
        switch (t.situacao) {
        case Cnab::Situacao::Registrado:
            l.grupo = Grupo::Registrado;
            // A registration moves only a title still in 'E' to 'R'; from any later state, the
            // state is kept and only the occurrence is recorded.
            gravou = Marcar(e.id, e.estado == QLatin1String("E") ? QStringLiteral("R") : QString(), t, {});
            break;
        case Cnab::Situacao::Recusado:
        case Cnab::Situacao::Baixado:
            l.grupo = Grupo::Recusado;
            // A refusal sets 'X' and a write-off 'B', both with the bank's motive.
            gravou = Marcar(
                e.id, t.situacao == Cnab::Situacao::Recusado ? QStringLiteral("X") : QStringLiteral("B"), t, l.motivo);
            break;
        case Cnab::Situacao::Pago:
            gravou = Pago(e, t, l);
            break;
        case Cnab::Situacao::Outra:
            // Other occurrences keep the state and record the code, date and motive.
            gravou = Marcar(e.id, {}, t, l.motivo);
            break;
        }
        // Any failed write sets falhou, which stops the file and leaves its unit unconfirmed.
        if (!gravou)
            falhou = true;
        return l;
    }

    bool Pago(const Enviado &e, const Cnab::TituloRetorno &t, Linha &l)
    {
        using L = LiquidacaoBancaria::Resultado;
        LiquidacaoBancaria::Desfecho d;
        // A title already in 'L' is not settled twice. The bank's title value must equal the value
        // sent plus its fee: with 100,00 and a 2,50 fee the bank must state 102,50, or the payment
        // is reported as not settled.
        if (e.estado == QLatin1String("L"))
            d = { L::JaBaixada, QStringLiteral("Título já liquidado por outro retorno.") };
        else if (t.valorTitulo != e.documento + e.taxa)
            d = { L::ValorDiferente,
                QStringLiteral("Valor do título no banco %1 difere do enviado (%2).")
                    .arg(t.valorTitulo.toDisplayString(2), (e.documento + e.taxa).toDisplayString(2)) };
        else
            d = LiquidacaoBancaria::BaixarLido(conexao,
                { e.id, t.dataOcorrencia, t.dataCredito, e.documento, e.taxa, t.valorPago, t.juros,
                    t.desconto + t.abatimento, conta.formaBoleto },
                e.recebimento, idUsuario, momento);
        // A failed settlement fails the whole file.
        if (d.resultado == L::Falhou)
            return false;
        // Only a settlement done here puts the line in Pago, and the title in 'L' with its paid
        // value and tariff.
        if (d.resultado == L::Baixada) {
            l.grupo = Grupo::Pago;
            return Marcar(e.id, QStringLiteral("L"), t, {});
        }
        // Any other outcome, such as already settled or a different value, is listed as not
        // settled with its reason, and only the occurrence is recorded.
        l.grupo = Grupo::Pendente;
        l.motivo = QStringLiteral("Pago no banco e não baixado: ") + d.motivo;
        return Marcar(e.id, {}, t, l.motivo);
    }

    bool falhou = false;
};

} // namespace

// Counts and sums by group feed the report's totals.
int Resultado::quantidade(Grupo grupo) const
{
    return int(std::count_if(linhas.begin(), linhas.end(), [grupo](const Linha &l) { return l.grupo == grupo; }));
}

Money Resultado::valorTitulos(Grupo grupo) const
{
    Money total;
    for (const Linha &l : linhas)
        if (l.grupo == grupo)
            total += l.valorTitulo;
    return total;
}

Money Resultado::valorPago(Grupo grupo) const
{
    Money total;
    for (const Linha &l : linhas)
        if (l.grupo == grupo)
            total += l.valorPago;
    return total;
}

// The sum over all lines, whatever their group, which the report compares with the trailer's
// total.
Money Resultado::valorTitulos() const
{
    Money total;
    for (const Linha &l : linhas)
        total += l.valorTitulo;
    return total;
}

Resultado Processar(Connection &conexao, int idContaBancaria, const QString &arquivo, const QByteArray &bytes,
    int idUsuario, const QDateTime &momento)
{
    const Cnab::LeituraRetorno leitura = Cnab::LerRetorno(bytes);
    // A file that cannot be parsed is refused with only its name and the parser's reason; bank,
    // number and trailer stay empty.
    if (!leitura.ok()) {
        Resultado resultado;
        resultado.arquivo = arquivo;
        resultado.erro = Recusa.arg(arquivo, leitura.erro);
        return resultado;
    }
    return ProcessarLido(conexao, idContaBancaria, arquivo, leitura.retorno, bytes, idUsuario, momento);
}

Resultado ProcessarLido(Connection &conexao, int idContaBancaria, const QString &arquivo, const Cnab::Retorno &r,
    const QByteArray &conteudo, int idUsuario, const QDateTime &momento)
{
    Resultado resultado;
    resultado.arquivo = arquivo;
    const auto recusar = [&](const QString &porque) {
        resultado.erro = Recusa.arg(arquivo, porque);
        return resultado;
    };
    // Header and trailer values are filled in before any check, so a refused file still reports
    // them.
    resultado.banco = r.banco;
    resultado.sequencia = r.sequencia;
    resultado.geracao = r.geracao;
    resultado.quantidadeTrailer = r.quantidadeTitulos;
    resultado.valorTrailer = r.valorTotal;
    if (!CobrancaBancaria::GarantirTabelas(conexao))
        return recusar(QStringLiteral("Não foi possível criar as tabelas da cobrança bancária."));
    const ContaCobrancaBancaria conta = ContaCobrancaBancaria::Ler(conexao, idContaBancaria);
    if (const QString erro = ContaDoArquivo(conta, r); !erro.isEmpty())
        return recusar(erro);
    const QString hash = Hash(conteudo);
    UnidadeTrabalho unidade(conexao);
    if (!unidade.iniciada())
        return recusar(QStringLiteral("Não foi possível abrir o banco de dados."));
    // Remembered first, in the same unit: a file processed at the same time
    // on another workstation collides here, and one of them writes nothing.
    if (const QString antes = JaProcessado(conexao, conta, hash, r); !antes.isEmpty())
        return recusar(antes);
    // The file is recorded before its titles. arquivo.right(255) keeps the last 255 characters of
    // the name, NR_TITULOS is the count of title records read, and VL_TOTAL is the trailer's
    // total.
    if (!conexao.execute(QStringLiteral("INSERT INTO CRM_COBRANCA_RETORNOS (TX_HASH, CD_BANCO, ID_CONTABANCARIA, "
                                        "NR_SEQUENCIA, DT_ARQUIVO, TX_ARQUIVO, NR_TITULOS, VL_TOTAL, ID_USUARIO, "
                                        "DT_ATUALIZACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { hash, r.banco, idContaBancaria, r.sequencia, Momento(r.geracao), arquivo.right(255),
                int(r.titulos.size()), QVariant::fromValue(r.valorTotal), idUsuario, momento }))
        return recusar(QStringLiteral("Não foi possível registrar o arquivo."));
    Processamento p { conexao, conta, idUsuario, momento };
    resultado.linhas.reserve(r.titulos.size());
    // Titles are applied in file order, and the first failed write stops the loop.
    for (const Cnab::TituloRetorno &t : r.titulos) {
        resultado.linhas.append(p.Titulo(t));
        if (p.falhou)
            break;
    }
    // On a failed write or commit the lines are cleared, so the result carries only the refusal.
    if (p.falhou || !unidade.confirmar()) {
        resultado.linhas.clear();
        return recusar(QStringLiteral("O banco de dados recusou a gravação."));
    }
    return resultado;
}

Resultado ProcessarArquivo(
    Connection &conexao, int idContaBancaria, const QString &caminho, int idUsuario, const QDateTime &momento)
{
    QFile arquivo(caminho);
    // Only the file name, not its folder, names the file in the result and in
    // CRM_COBRANCA_RETORNOS.
    const QString nome = QFileInfo(caminho).fileName();
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Resultado r;
        r.arquivo = nome;
        r.erro = Recusa.arg(nome, QStringLiteral("Não foi possível ler o arquivo."));
        return r;
    }
    // Files larger than Cnab::LimiteBytes are refused before they are read.
    if (arquivo.size() > Cnab::LimiteBytes) {
        Resultado r;
        r.arquivo = nome;
        r.erro = Recusa.arg(nome, QStringLiteral("O arquivo é grande demais para um retorno."));
        return r;
    }
    return Processar(conexao, idContaBancaria, nome, arquivo.readAll(), idUsuario, momento);
}

QStringList ArquivosPendentes(Connection &conexao, int idContaBancaria)
{
    const ConfiguracaoCobrancaBancaria c = CobrancaBancaria::Ler(conexao, idContaBancaria);
    // Without a folder or the tables, nothing is pending.
    if (c.pasta.isEmpty() || !CobrancaBancaria::GarantirTabelas(conexao))
        return {};
    // The account's own remittances in the same folder are skipped by name.
    QSet<QString> remessas;
    for (const QVector<QVariant> &l : Consultas::Linhas(conexao,
             QStringLiteral("SELECT TX_ARQUIVO FROM CRM_COBRANCA_REMESSAS WHERE ID_CONTABANCARIA = ?"),
             { idContaBancaria }))
        remessas.insert(l.value(0).toString().trimmed());
    QStringList pendentes;
    const QDir pasta(c.pasta);
    // Files are taken in name order. Any ".parcial" file, of any account, is skipped, as are files
    // that are too large or cannot be read.
    for (const QFileInfo &info : pasta.entryInfoList(QDir::Files, QDir::Name)) {
        if (remessas.contains(info.fileName()) || info.fileName().endsWith(QLatin1String(".parcial"))
            || info.size() > Cnab::LimiteBytes)
            continue;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // A file counts as pending while its hash is in no CRM_COBRANCA_RETORNOS row. A return
        // saved again with different bytes still appears here, and Processar then refuses it by
        // its file number and date.
        const QString hash = Hash(f.readAll());
        if (conexao.selectRow(QStringLiteral("SELECT 1 FROM CRM_COBRANCA_RETORNOS WHERE TX_HASH = ?"), { hash })
                .isEmpty())
            pendentes.append(info.filePath());
    }
    return pendentes;
}

} // namespace RetornoBancario

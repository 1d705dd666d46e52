/*
 * Guards a change to a receivable against edits made elsewhere since it was shown. DaLinha and
 * DoDataset capture the id and the compared columns of a dataset row. Verificar rereads that row
 * under lock in the caller's unit and compares it with what was captured. The order of Colunas is
 * shared by the capture, the query and the comparison.
 */
#include "finance/TravaRecebimento.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "data/ValueConversion.h"
#include "system/RespostaErroBanco.h"

#include <QStringList>

namespace {

// The columns compared, and the stamps that tell who changed the row last.
const QStringList Colunas { QStringLiteral("TP_RECEBIMENTO"), QStringLiteral("TP_SITUACAO"),
    QStringLiteral("DT_RECEBIMENTO"), QStringLiteral("DT_VENCIMENTO"), QStringLiteral("VL_DOCUMENTO"),
    QStringLiteral("VL_RECEBIMENTO"), QStringLiteral("VL_DESCONTO"), QStringLiteral("VL_MULTA"),
    QStringLiteral("VL_JUROS") };
// Positions of TP_RECEBIMENTO and TP_SITUACAO in Colunas, and so in Mostrado::valores and
// Atual::valores.
constexpr int Tipo = 0;
constexpr int Situacao = 1;

// Treated like a lock conflict or a deadlock in Verificar: the row is held by another transaction.
constexpr long UpdateConflict = 335544451; // isc_update_conflict

const QString Baixado = QStringLiteral("Este recebimento já foi baixado por %1 em %2");
const QString PorAcordo = QStringLiteral("Este recebimento já foi liquidado por acordo por %1 em %2");
const QString Alterado = QStringLiteral("Este recebimento foi alterado por %1 em %2");
const QString Excluido = QStringLiteral("Este recebimento foi excluído por outro usuário.");
const QString EmUso = QStringLiteral("Este recebimento está sendo alterado por outro usuário neste momento. "
                                     "Nada foi gravado; tente novamente.");

// A null equals only a null. Money columns compare as Money, so 10 and 10.00 match; dates compare
// as date-time; the rest compare as trimmed text, so padded CHAR values match.
bool Iguais(const QString &coluna, const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (coluna.startsWith(QLatin1String("VL_")))
        return ValueConversion::toMoney(a) == ValueConversion::toMoney(b);
    if (coluna.startsWith(QLatin1String("DT_")))
        return a.toDateTime() == b.toDateTime();
    return a.toString().trimmed() == b.toString().trimmed();
}

// The row as read under lock; existe stays false when the id is gone.
struct Atual
{
    bool existe = false;
    QVariantList valores;
    QVariant usuario;
    QDateTime quando;
};

// Who changed the row last, as the message names him.
QString NomeUsuario(Connection &conexao, const QVariant &idUsuario)
{
    const QVector<QVariant> linha = conexao.selectRow(
        QStringLiteral("SELECT TX_NOME, TX_USUARIO FROM SIS_USUARIOS WHERE ID_USUARIO = ?"), { idUsuario });
    // TX_NOME comes first, then TX_USUARIO; when no user is found or both are blank, the generic
    // text is used.
    for (const QVariant &v : linha)
        if (!v.toString().trimmed().isEmpty())
            return v.toString().trimmed();
    return QStringLiteral("outro usuário");
}

QString Mensagem(Connection &conexao, const Atual &atual)
{
    const QString situacao = atual.valores.value(Situacao).toString().trimmed();
    // A row settled elsewhere reads B and one closed by agreement reads X; anything else,
    // including an open row whose values differ, is called altered.
    const QString &texto = situacao == QLatin1String("B") ? Baixado
        : situacao == QLatin1String("X")                  ? PorAcordo
                                                          : Alterado;
    const QString quando = atual.quando.isValid() ? atual.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                                                  : QStringLiteral("data não registrada");
    return texto.arg(NomeUsuario(conexao, atual.usuario), quando);
}

} // namespace

namespace TravaRecebimento {

Mostrado DaLinha(const Dataset &recebimentos, int linhaVisivel)
{
    const auto valor
        = [&](const QString &coluna) { return recebimentos.valueAt(linhaVisivel, recebimentos.fieldIndex(coluna)); };
    Mostrado m;
    m.id = valor(QStringLiteral("ID_RECEBIMENTO")).toInt();
    for (const QString &coluna : Colunas)
        m.valores.append(valor(coluna));
    return m;
}

Mostrado DoDataset(const Dataset &recebimentos)
{
    // The current record number less one is taken as the visible row index.
    return DaLinha(recebimentos, recebimentos.recNo() - 1);
}

std::optional<QString> Verificar(Connection &conexao, const Mostrado &mostrado)
{
    // The lock only counts inside the caller's unit, which holds it until that unit ends.
    Q_ASSERT(conexao.inUnit());
    Atual atual;
    DatabaseError falha;
    // Colunas are selected first and in order, so index i of the result matches Colunas[i];
    // ID_USUARIO and DT_ATUALIZACAO follow them.
    const QString sql = QStringLiteral("SELECT %1, ID_USUARIO, DT_ATUALIZACAO FROM FSC_RECEBIMENTOS "
                                       "WHERE ID_RECEBIMENTO = ? WITH LOCK")
                            .arg(Colunas.join(QStringLiteral(", ")));
    const bool lido = conexao.run(
        Connection::Mode::Write,
        [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, { mostrado.id });
            Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
            if (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK) {
                const QVector<QVariant> linha = st.readValues(w.status, w.transaction);
                atual.existe = true;
                atual.valores = QVariantList(linha.begin(), linha.begin() + Colunas.size());
                atual.usuario = linha.value(Colunas.size());
                atual.quando = linha.value(Colunas.size() + 1).toDateTime();
            }
            cursor->close(&w.status);
            return true;
        },
        &falha, true);
    // A lock conflict, deadlock or update conflict gives EmUso. Any other failure is reported here
    // and an empty message is returned, which still refuses the change.
    if (!lido) {
        if (falha.hasCode(CodigoErroBanco::ConflitoBloqueio) || falha.hasCode(CodigoErroBanco::Impasse)
            || falha.hasCode(UpdateConflict))
            return EmUso;
        conexao.reportError(falha);
        return QString();
    }
    std::optional<QString> recusa;
    // The first reason found wins: the row is gone, then it is no longer an open receivable (type
    // R, situation A), then the first shown value that differs.
    if (!atual.existe)
        recusa = Excluido;
    else if (atual.valores.value(Tipo).toString().trimmed() != QLatin1String("R")
        || atual.valores.value(Situacao).toString().trimmed() != QLatin1String("A"))
        recusa = Mensagem(conexao, atual);
    for (int i = 0; !recusa && i < mostrado.valores.size(); ++i)
        if (!Iguais(Colunas[i], mostrado.valores.value(i), atual.valores.value(i)))
            recusa = Mensagem(conexao, atual);
    return recusa;
}

} // namespace TravaRecebimento

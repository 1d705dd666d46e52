/*
 * Hands out identifiers and document numbers through single UPDATE ... RETURNING statements, run
 * by EsperaBloqueio::Executar, which retries when another workstation changed the row meanwhile.
 * Each public call first tries the increment alone. Only when the counter row is missing does it
 * run again under TravaContadores, trying the increment once more before inserting a first row, so
 * a row created meanwhile elsewhere is used, not duplicated. The anonymous helpers share the
 * row-choice SQL and read results from the work's statements.
 */
#include "system/Contadores.h"

#include "data/Connection.h"
#include "data/SqlStatement.h"
#include "framework/services/Services.h"
#include "system/EsperaBloqueio.h"

namespace {

using Work = Connection::Work;

// The row that is the counter of a name: the one with the greatest value,
// then the first stored (older databases may hold two rows for a name).
const QString LinhaCodigo = QStringLiteral("(SELECT FIRST 1 C.RDB$DB_KEY FROM SIS_CODIGOS C WHERE C.TX_TABELA = ? "
                                           "ORDER BY C.ID_CODIGO DESC NULLS LAST, C.RDB$DB_KEY)");
// Numeric values sort first, greatest first, and non-numeric text sorts last, with storage order
// breaking ties: rows "00042" and "00007" pick "00042".
const QString OrdemNumeracao
    = QStringLiteral("ORDER BY CASE WHEN N.CD_NUMERACAO SIMILAR TO '[0-9]+' THEN CAST(N.CD_NUMERACAO AS INTEGER) END "
                     "DESC NULLS LAST, N.RDB$DB_KEY");

// Gives the first column of the statement's returned row, or an invalid value when the statement
// returns no rows; the callers read a null as no row updated.
QVariant executarUm(Work &w, const QString &sql, const QVector<QVariant> &valores)
{
    SqlStatement &st = w.statement(sql);
    st.bind(w.status, w.transaction, valores);
    st.execute(w.status, w.transaction);
    return st.returnsRows() ? st.readValues(w.status, w.transaction).value(0) : QVariant();
}

// The first column of the first row; invalid when there is none, empty text
// for a null.
QVariant lerUm(Work &w, const QString &sql, const QVector<QVariant> &valores)
{
    SqlStatement &st = w.statement(sql);
    st.bind(w.status, w.transaction, valores);
    Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
    QVariant valor;
    bool existe = false;
    // Only the first row is fetched, and the cursor is closed whether or not one came.
    if (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK) {
        valor = st.readValues(w.status, w.transaction).value(0);
        existe = true;
    }
    cursor->close(&w.status);
    return existe ? (valor.isNull() ? QVariant(QString()) : valor) : QVariant();
}

// The new identifier, or null when the counter has no row.
QVariant incrementarCodigo(Work &w, const QString &nome, const QDateTime &agora)
{
    // The name is bound twice, once for the update's own filter and once inside LinhaCodigo's
    // subquery. A null ID_CODIGO counts from 0, so it becomes 1.
    return executarUm(w,
        QStringLiteral("UPDATE SIS_CODIGOS SET ID_CODIGO = COALESCE(ID_CODIGO, 0) + 1, "
                       "DT_ATUALIZACAO = ? WHERE TX_TABELA = ? AND RDB$DB_KEY = %1 "
                       "RETURNING ID_CODIGO")
            .arg(LinhaCodigo),
        { agora, nome, nome });
}

QVariant tipoNumeracao(Work &w, const QString &nome)
{
    return lerUm(w,
        QStringLiteral("SELECT FIRST 1 N.TP_AUTOMATICO FROM SIS_NUMERACAO N WHERE N.TX_TABELA = ? ") + OrdemNumeracao,
        { nome });
}

// The new number of an automatic counter, empty text for a manual one, none
// when the counter has no row.
std::optional<QString> incrementarNumeracao(Work &w, const QString &nome, int idUsuario, const QDateTime &agora)
{
    // Dialect 1 sums in floating point: the sum is cast back to an integer.
    const QString proximo
        = QStringLiteral("CAST(CAST(CAST(COALESCE(CD_NUMERACAO, '0') AS INTEGER) + 1 AS INTEGER) AS VARCHAR(18))");
    // Numbers shorter than five digits are padded and longer ones kept: "00042" becomes "00043",
    // and "123456" becomes "123457". The TP_AUTOMATICO filter means a manual row yields no new
    // value.
    const QString sql = QStringLiteral("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = CASE WHEN CHAR_LENGTH(%1) >= 5 THEN %1 "
                                       "ELSE LPAD(%1, 5, '0') END, ID_USUARIO = ?, DT_ATUALIZACAO = ? "
                                       "WHERE TX_TABELA = ? AND TP_AUTOMATICO = 'S' AND RDB$DB_KEY = "
                                       "(SELECT FIRST 1 N.RDB$DB_KEY FROM SIS_NUMERACAO N WHERE N.TX_TABELA = ? %2) "
                                       "RETURNING CD_NUMERACAO")
                            .arg(proximo, OrdemNumeracao);
    // An automatic row another workstation has just created is taken up by
    // the second update.
    for (int vez = 0; vez < 2; ++vez) {
        const QVariant novo = executarUm(w, sql, { idUsuario, agora, nome, nome });
        if (!novo.isNull())
            return novo.toString();
        // A null result means no automatic row was updated, and the type tells why: no row at all
        // gives none, a manual row gives empty text, and an automatic row is tried again.
        const QVariant tipo = tipoNumeracao(w, nome);
        if (!tipo.isValid())
            return std::nullopt;
        if (tipo.toString() != QLatin1String("S"))
            return QString();
    }
    // Two misses on an automatic row give none.
    return std::nullopt;
}

void inserirNumeracao(Work &w, const QString &nome, const QString &descricao, const QString &numero, int idUsuario,
    const QDateTime &agora)
{
    // An empty description is stored as null.
    executarUm(w,
        QStringLiteral("INSERT INTO SIS_NUMERACAO (TX_TABELA, TX_DESCRICAO, TP_AUTOMATICO, CD_NUMERACAO, "
                       "ID_USUARIO, DT_ATUALIZACAO) VALUES (?, ?, 'S', ?, ?, ?)"),
        { nome, descricao.isEmpty() ? QVariant() : QVariant(descricao), numero, idUsuario, agora });
}

} // namespace

QString Contadores::FormatarNumeracao(const QString &valor)
{
    bool ok = false;
    const qlonglong numero = valor.toLongLong(&ok);
    // Text that does not parse counts as 0: "42" gives "00042", "abc" gives "00000", and "1234567"
    // stays as it is.
    return QString::number(ok ? numero : 0).rightJustified(5, QLatin1Char('0'));
}

int Contadores::GerarCodigo(const QString &nome)
{
    const QDateTime agora = Services::clock().now();
    QVariant codigo;
    // A refused first attempt gives 0 at once, without trying to create the counter.
    if (!EsperaBloqueio::Executar(m_conexao, [&](Work &w) {
            codigo = incrementarCodigo(w, nome, agora);
            return true;
        }))
        return 0;
    if (!codigo.isNull())
        return codigo.toInt();
    const bool criado = EsperaBloqueio::Executar(
        m_conexao,
        [&](Work &w) {
            // The increment is tried again under the lock, because another workstation may have
            // created the row since the first attempt; its next value is then taken.
            codigo = incrementarCodigo(w, nome, agora);
            if (codigo.isNull()) {
                // The new counter row stores 1, the value handed out.
                executarUm(w,
                    QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO, DT_ATUALIZACAO) "
                                   "VALUES (?, 1, ?)"),
                    { nome, agora });
                codigo = 1;
            }
            return true;
        },
        EsperaBloqueio::TravaContadores);
    return criado ? codigo.toInt() : 0;
}

std::optional<QString> Contadores::GerarNumeracao(const QString &nome, int idUsuario)
{
    const QDateTime agora = Services::clock().now();
    std::optional<QString> numero;
    if (!EsperaBloqueio::Executar(m_conexao, [&](Work &w) {
            numero = incrementarNumeracao(w, nome, idUsuario, agora);
            return true;
        }))
        return std::nullopt;
    // A manual counter returns empty text here, which is a value, so creation is skipped.
    if (numero)
        return numero;
    const bool criado = EsperaBloqueio::Executar(
        m_conexao,
        [&](Work &w) {
            numero = incrementarNumeracao(w, nome, idUsuario, agora);
            if (!numero) {
                // A missing counter starts automatic at "00001", which is both stored and handed
                // out.
                inserirNumeracao(w, nome, {}, QStringLiteral("00001"), idUsuario, agora);
                numero = QStringLiteral("00001");
            }
            return true;
        },
        EsperaBloqueio::TravaContadores);
    return criado ? numero : std::nullopt;
}

std::optional<QString> Contadores::ReservarNumeracao(const QString &nome, qint64 acimaDe, int idUsuario)
{
    // Dialect 1 sums in floating point: the sum is cast back to an integer.
    const QString proximo = QStringLiteral(
        "CAST(CAST(MAXVALUE(CASE WHEN CD_NUMERACAO SIMILAR TO '[0-9]{1,9}' THEN CAST(CD_NUMERACAO AS INTEGER) "
        "ELSE 0 END, CAST(? AS INTEGER)) + 1 AS INTEGER) AS VARCHAR(18))");
    // The raise-and-increment expression appears twice in LPAD, so acimaDe is bound twice. Counter
    // "00042" with acimaDe 100 gives "00101", and with acimaDe 10 gives "00043". A value that is
    // not one to nine digits counts as 0.
    const QString sql
        = QStringLiteral("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = LPAD(%1, MAXVALUE(CHAR_LENGTH(%1), 5), '0'), "
                         "ID_USUARIO = ?, DT_ATUALIZACAO = ? WHERE TX_TABELA = ? AND RDB$DB_KEY = "
                         "(SELECT FIRST 1 N.RDB$DB_KEY FROM SIS_NUMERACAO N WHERE N.TX_TABELA = ? %2) "
                         "RETURNING CD_NUMERACAO")
              .arg(proximo, OrdemNumeracao);
    const QDateTime agora = Services::clock().now();
    const QVariant limite = acimaDe;
    QVariant numero;
    if (!EsperaBloqueio::Executar(m_conexao, [&](Work &w) {
            numero = executarUm(w, sql, { limite, limite, idUsuario, agora, nome, nome });
            return true;
        }))
        return std::nullopt;
    // No row for the name leaves the result null, so none is returned and nothing is created.
    if (numero.isNull())
        return std::nullopt;
    return numero.toString();
}

bool Contadores::NumeracaoAutomatica(const QString &nome)
{
    bool automatica = false;
    m_conexao.run(Connection::Mode::Read, [&](Work &w) {
        // Only exactly "S" counts as automatic; a missing row or a null type gives false.
        automatica = tipoNumeracao(w, nome) == QVariant(QStringLiteral("S"));
        return true;
    });
    return automatica;
}

bool Contadores::CriarNumeracao(
    const QString &nome, const QString &descricao, const std::function<QString()> &ultimo, int idUsuario)
{
    bool existe = false;
    // The existence check runs as a plain read; only a missing counter goes on to the locked
    // creation.
    if (!m_conexao.run(Connection::Mode::Read, [&](Work &w) {
            existe = tipoNumeracao(w, nome).isValid();
            return true;
        }))
        return false;
    if (existe)
        return true;
    const QDateTime agora = Services::clock().now();
    return EsperaBloqueio::Executar(
        m_conexao,
        [&](Work &w) {
            // The counter is checked again under the lock, so one another workstation created
            // meanwhile is left alone and ultimo() is not called.
            if (!tipoNumeracao(w, nome).isValid())
                inserirNumeracao(w, nome, descricao, FormatarNumeracao(ultimo().trimmed()), idUsuario, agora);
            return true;
        },
        EsperaBloqueio::TravaContadores);
}

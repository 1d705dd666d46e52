#include "system/Contadores.h"

#include "data/Connection.h"
#include "data/SqlStatement.h"
#include "framework/services/Services.h"
#include "system/RespostaErroBanco.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace {

// How long an increment keeps trying while other workstations hold the row.
constexpr qint64 PrazoTentativasMs = 30000;

// Another workstation changed or created the same counter at the same time.
bool ehConcorrencia(const DatabaseError &e)
{
    constexpr long UpdateConflict = 335544451;
    constexpr long NoDuplicates = 335544349;
    return e.hasCode(CodigoErroBanco::Impasse) || e.hasCode(CodigoErroBanco::ConflitoBloqueio)
           || e.hasCode(UpdateConflict) || e.hasCode(CodigoErroBanco::ChaveDuplicada) || e.hasCode(NoDuplicates);
}

// Runs one increment in its own waiting transaction, again while it collides
// with another workstation's; any other error goes to the error handler.
bool comRepeticao(Connection &conexao, const std::function<bool(Connection::Work &)> &trabalho)
{
    QElapsedTimer prazo;
    prazo.start();
    for (int tentativa = 1;; ++tentativa) {
        DatabaseError falha;
        if (conexao.run(Connection::Mode::WaitingWrite, trabalho, &falha, true))
            return true;
        if (!ehConcorrencia(falha) || prazo.hasExpired(PrazoTentativasMs)) {
            conexao.reportError(falha);
            return false;
        }
        // Back off a little longer each time, so a busy row is not hammered.
        if (tentativa > 3)
            QThread::msleep(std::min(tentativa, 20));
    }
}

QVariant executarUm(Connection::Work &w, const QString &sql, const QVector<QVariant> &valores)
{
    SqlStatement &st = w.statement(sql);
    st.bind(w.status, w.transaction, valores);
    st.execute(w.status, w.transaction);
    return st.returnsRows() ? st.readValues(w.status, w.transaction).value(0) : QVariant();
}

QVariant lerUm(Connection::Work &w, const QString &sql, const QVector<QVariant> &valores)
{
    SqlStatement &st = w.statement(sql);
    st.bind(w.status, w.transaction, valores);
    Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
    QVariant valor;
    bool existe = false;
    if (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK) {
        valor = st.readValues(w.status, w.transaction).value(0);
        existe = true;
    }
    cursor->close(&w.status);
    return existe ? (valor.isNull() ? QVariant(QString()) : valor) : QVariant();
}

} // namespace

QString Contadores::FormatarNumeracao(const QString &valor)
{
    bool ok = false;
    const qlonglong numero = valor.toLongLong(&ok);
    return QString::number(ok ? numero : 0).rightJustified(5, QLatin1Char('0'));
}

int Contadores::GerarCodigo(const QString &nome)
{
    int codigo = 0;
    const QDateTime agora = Services::clock().now();
    const bool ok = comRepeticao(m_conexao, [&](Connection::Work &w) {
        const QVariant novo = executarUm(
            w,
            QStringLiteral("UPDATE SIS_CODIGOS SET ID_CODIGO = COALESCE(ID_CODIGO, 0) + 1, DT_ATUALIZACAO = ? "
                           "WHERE TX_TABELA = ? RETURNING ID_CODIGO"),
            {agora, nome});
        if (!novo.isNull()) {
            codigo = novo.toInt();
            return true;
        }
        executarUm(w,
                   QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO, DT_ATUALIZACAO) VALUES (?, 1, ?)"),
                   {nome, agora});
        codigo = 1;
        return true;
    });
    return ok ? codigo : 0;
}

QString Contadores::GerarNumeracao(const QString &nome, int idUsuario)
{
    QString numero;
    const QDateTime agora = Services::clock().now();
    comRepeticao(m_conexao, [&](Connection::Work &w) {
        // Dialect 1 sums in floating point: the sum is cast back to an integer.
        const QString proximo = QStringLiteral(
            "CAST(CAST(CAST(COALESCE(CD_NUMERACAO, '0') AS INTEGER) + 1 AS INTEGER) AS VARCHAR(18))");
        const QVariant novo = executarUm(
            w,
            QStringLiteral("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = CASE WHEN CHAR_LENGTH(%1) >= 5 THEN %1 "
                           "ELSE LPAD(%1, 5, '0') END, ID_USUARIO = ?, DT_ATUALIZACAO = ? "
                           "WHERE TX_TABELA = ? AND TP_AUTOMATICO = 'S' RETURNING CD_NUMERACAO")
                .arg(proximo),
            {idUsuario, agora, nome});
        if (!novo.isNull()) {
            numero = novo.toString();
            return true;
        }
        const QVariant tipo = lerUm(w, QStringLiteral("SELECT TP_AUTOMATICO FROM SIS_NUMERACAO WHERE TX_TABELA = ?"),
                                    {nome});
        if (tipo.isValid()) {
            numero.clear();
            return true;
        }
        executarUm(w,
                   QStringLiteral("INSERT INTO SIS_NUMERACAO (TX_TABELA, TP_AUTOMATICO, CD_NUMERACAO, ID_USUARIO, "
                                  "DT_ATUALIZACAO) VALUES (?, 'S', '00001', ?, ?)"),
                   {nome, idUsuario, agora});
        numero = QStringLiteral("00001");
        return true;
    });
    return numero;
}

bool Contadores::NumeracaoAutomatica(const QString &nome)
{
    bool automatica = false;
    m_conexao.run(Connection::Mode::Read, [&](Connection::Work &w) {
        automatica = lerUm(w, QStringLiteral("SELECT TP_AUTOMATICO FROM SIS_NUMERACAO WHERE TX_TABELA = ?"), {nome})
                     == QVariant(QStringLiteral("S"));
        return true;
    });
    return automatica;
}

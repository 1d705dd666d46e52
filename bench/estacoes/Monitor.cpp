/*
 * Samples the server's MON$ monitoring tables over a connection and keeps peaks and running
 * figures for a final summary. Each Amostrar call reads one row of counts and folds it into the
 * maxima, the latest cumulative record waits and update conflicts, and a transactions-per-second
 * rate measured from the first sample. It then looks at the oldest active transaction and keeps
 * the description of the oldest seen. Resumo formats all of this as one text.
 */
#include "estacoes/Monitor.h"

#include "data/Connection.h"

#include <algorithm>

void Monitor::Amostrar(Connection &banco)
{
    // Counts attachments other than this one that are not system ones, and transactions in state
    // 1. It also reads the two gaps to the next transaction number, the database's record waits
    // and conflicts, and the next transaction number itself.
    const QVector<QVariant> v = banco.selectRow(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                       "AND MON$SYSTEM_FLAG = 0), (SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$STATE = 1), "
                       "D.MON$NEXT_TRANSACTION - D.MON$OLDEST_ACTIVE, D.MON$NEXT_TRANSACTION - D.MON$OLDEST_SNAPSHOT, "
                       "R.MON$RECORD_WAITS, R.MON$RECORD_CONFLICTS, D.MON$NEXT_TRANSACTION "
                       "FROM MON$DATABASE D JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = D.MON$STAT_ID"));
    // A short row is skipped without counting as a sample.
    if (v.size() < 7)
        return;
    // The first sample only sets the baseline, so the rate stays 0 until a second sample. For
    // example, if the next transaction goes from 10,000 to 12,500 over 5,000 ms, the rate is 2,500
    // × 1000 / 5000 = 500 per second.
    if (m_amostras == 0) {
        m_relogio.start();
        m_primeiraTransacao = v[6].toLongLong();
    } else {
        m_transacoesPorSegundo
            = double(v[6].toLongLong() - m_primeiraTransacao) * 1000.0 / std::max<qint64>(1, m_relogio.elapsed());
    }
    ++m_amostras;
    m_conexoes = std::max(m_conexoes, v[0].toLongLong());
    m_transacoes = std::max(m_transacoes, v[1].toLongLong());
    m_lacunaAtiva = std::max(m_lacunaAtiva, v[2].toLongLong());
    m_lacunaInstantaneo = std::max(m_lacunaInstantaneo, v[3].toLongLong());
    // Waits and conflicts are the database's totals so far, so the latest value replaces the old
    // one instead of a maximum.
    m_esperas = v[4].toLongLong();
    m_conflitos = v[5].toLongLong();
    AmostrarMaisAntiga(banco);
}

// The oldest active transaction: how long it has been open, its kind, and
// what its statements ran.
void Monitor::AmostrarMaisAntiga(Connection &banco)
{
    const QVector<QVariant> t = banco.selectRow(QStringLiteral(
        "SELECT DATEDIFF(MILLISECOND FROM T.MON$TIMESTAMP TO CURRENT_TIMESTAMP), T.MON$ISOLATION_MODE, "
        "T.MON$READ_ONLY, T.MON$TRANSACTION_ID, (SELECT LIST(DISTINCT CAST(SUBSTRING(S.MON$SQL_TEXT FROM 1 FOR 120) "
        "AS VARCHAR(120)), ' | ') FROM MON$STATEMENTS S WHERE S.MON$TRANSACTION_ID = T.MON$TRANSACTION_ID) "
        "FROM MON$TRANSACTIONS T JOIN MON$DATABASE D ON T.MON$TRANSACTION_ID = D.MON$OLDEST_ACTIVE"));
    // A description is kept only when its age beats the one already kept, so the text always
    // describes the longest-open transaction seen across samples.
    if (t.size() < 5 || t[0].toLongLong() <= m_idadeMaisAntiga)
        return;
    m_idadeMaisAntiga = t[0].toLongLong();
    // The age is shown in seconds with one decimal, so 12,345 ms becomes "12.3".
    m_maisAntiga = QStringLiteral("transação %1 aberta há %2 s (isolamento %3, só leitura %4): %5")
                       .arg(t[3].toLongLong())
                       .arg(m_idadeMaisAntiga / 1000.0, 0, 'f', 1)
                       .arg(t[1].toInt())
                       .arg(t[2].toInt())
                       .arg(t[4].toString().simplified());
}

QString Monitor::Resumo() const
{
    // The oldest-transaction line is appended only if any sample recorded one.
    return QStringLiteral("MON$ (%1 amostras): conexões até %2, transações ativas até %3, próxima - mais antiga "
                          "ativa até %4, próxima - instantâneo mais antigo até %5, esperas por registro %6, "
                          "conflitos de atualização %7, %8 transações por segundo")
               .arg(m_amostras)
               .arg(m_conexoes)
               .arg(m_transacoes)
               .arg(m_lacunaAtiva)
               .arg(m_lacunaInstantaneo)
               .arg(m_esperas)
               .arg(m_conflitos)
               .arg(m_transacoesPorSegundo, 0, 'f', 1)
        + (m_maisAntiga.isEmpty() ? QString() : QStringLiteral("\nmais antiga ativa: ") + m_maisAntiga);
}

#include "estacoes/Monitor.h"

#include "data/Connection.h"

#include <algorithm>

void Monitor::Amostrar(Connection &banco)
{
    const QVector<QVariant> v = banco.selectRow(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
        "AND MON$SYSTEM_FLAG = 0), (SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$STATE = 1), "
        "D.MON$NEXT_TRANSACTION - D.MON$OLDEST_ACTIVE, D.MON$NEXT_TRANSACTION - D.MON$OLDEST_SNAPSHOT, "
        "R.MON$RECORD_WAITS, R.MON$RECORD_CONFLICTS "
        "FROM MON$DATABASE D JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = D.MON$STAT_ID"));
    if (v.size() < 6)
        return;
    ++m_amostras;
    m_conexoes = std::max(m_conexoes, v[0].toLongLong());
    m_transacoes = std::max(m_transacoes, v[1].toLongLong());
    m_lacunaAtiva = std::max(m_lacunaAtiva, v[2].toLongLong());
    m_lacunaInstantaneo = std::max(m_lacunaInstantaneo, v[3].toLongLong());
    m_esperas = v[4].toLongLong();
    m_conflitos = v[5].toLongLong();
}

QString Monitor::Resumo() const
{
    return QStringLiteral("MON$ (%1 amostras): conexões até %2, transações ativas até %3, próxima - mais antiga "
                          "ativa até %4, próxima - instantâneo mais antigo até %5, esperas por registro %6, "
                          "conflitos de atualização %7")
        .arg(m_amostras)
        .arg(m_conexoes)
        .arg(m_transacoes)
        .arg(m_lacunaAtiva)
        .arg(m_lacunaInstantaneo)
        .arg(m_esperas)
        .arg(m_conflitos);
}

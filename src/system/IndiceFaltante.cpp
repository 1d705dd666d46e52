#include "system/IndiceFaltante.h"

#include "data/Connection.h"

bool IndiceFaltante::Existe(Connection &conexao, const QString &nome)
{
    return !conexao.selectRow(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), { nome.toUpper() })
                .isEmpty();
}

bool IndiceFaltante::OutrosConectados(Connection &conexao)
{
    bool ok = false;
    const QVector<QVariant> outro = conexao.selectRow(
        QStringLiteral("SELECT FIRST 1 1 FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                       "AND MON$SYSTEM_FLAG = 0"),
        {}, &ok);
    // Not knowing counts as someone there.
    return !ok || !outro.isEmpty();
}

bool IndiceFaltante::Garantir(Connection &conexao, const QString &nome, const QString &ddl)
{
    if (!conexao.isOpen())
        return false;
    if (Existe(conexao, nome))
        return true;
    if (OutrosConectados(conexao))
        return false;
    // A write transaction that does not wait: a lock held elsewhere fails
    // the statement at once.
    return conexao.executeDirect(ddl, true) && Existe(conexao, nome);
}

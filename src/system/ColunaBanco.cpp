/*
 * Counts the rows of the Firebird field catalogue for the table and column, both upper-cased as
 * stored there; an empty answer reads as 0, so absent.
 */
#include "system/ColunaBanco.h"

#include "data/Connection.h"

bool ColunaExiste(Connection &conexao, const QString &tabela, const QString &coluna)
{
    return conexao
               .selectRow(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                         "AND RDB$FIELD_NAME = ?"),
                   { tabela.toUpper(), coluna.toUpper() })
               .value(0)
               .toInt()
        > 0;
}

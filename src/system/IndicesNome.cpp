/*
 * Asks IndiceFaltante::Garantir, one by one, for four name indexes on FSC_CLIENTES and
 * CRM_POTENCIAIS. Two are on UPPER(TX_NOME), and two are descending on TX_NOME in the WIN_PTBR
 * collation.
 */
#include "system/IndicesNome.h"

#include "data/Connection.h"
#include "system/IndiceFaltante.h"

void IndicesNome::Criar(Connection &conexao)
{
    // The name search's (UPPER) and the list's order read backwards
    // (DESCENDING), for the clients and the prospects.
    static const char *const Indices[][3] = {
        { "IX_FSC_CLIENTES_TX_NOME_UP", "FSC_CLIENTES", "CREATE INDEX %1 ON %2 COMPUTED BY (UPPER(TX_NOME))" },
        { "IX_CRM_POTENCIAIS_TX_NOME_UP", "CRM_POTENCIAIS", "CREATE INDEX %1 ON %2 COMPUTED BY (UPPER(TX_NOME))" },
        { "IX_FSC_CLIENTES_NOME_PTBR_D", "FSC_CLIENTES",
            "CREATE DESCENDING INDEX %1 ON %2 COMPUTED BY (TX_NOME COLLATE WIN_PTBR)" },
        { "IX_CRM_POTENCIAIS_NOME_PTBR_D", "CRM_POTENCIAIS",
            "CREATE DESCENDING INDEX %1 ON %2 COMPUTED BY (TX_NOME COLLATE WIN_PTBR)" },
    };
    // Each command gets %1 replaced by the index name and %2 by the table; the results are
    // ignored, so one refused index does not stop the rest.
    for (const auto &[nome, tabela, comando] : Indices)
        IndiceFaltante::Garantir(
            conexao, QLatin1String(nome), QLatin1String(comando).arg(QLatin1String(nome), QLatin1String(tabela)));
}

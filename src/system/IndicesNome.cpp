#include "system/IndicesNome.h"

#include "data/Connection.h"
#include "system/IndiceFaltante.h"

void IndicesNome::Criar(Connection &conexao)
{
    static const char *const Tabelas[][2] = {
        { "IX_FSC_CLIENTES_TX_NOME_UP", "FSC_CLIENTES" },
        { "IX_CRM_POTENCIAIS_TX_NOME_UP", "CRM_POTENCIAIS" },
    };
    for (const auto &[nome, tabela] : Tabelas)
        IndiceFaltante::Garantir(conexao, QLatin1String(nome),
            QStringLiteral("CREATE INDEX %1 ON %2 COMPUTED BY (UPPER(TX_NOME))")
                .arg(QLatin1String(nome), QLatin1String(tabela)));
}

/*
 * Holds the two fixed attendance kinds and picks a kind's shared datasets from the two data
 * modules. Each kind is built once, as a function-local static on the first call, and returned by
 * reference for the rest of the program.
 */
#include "relationship/atendimento/TipoAtendimento.h"

#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"

const TipoAtendimento &TipoAtendimento::Clientes()
{
    // Fields follow the struct's order; clients have neither "Sem Histórico" nor the prospect
    // flag.
    static const TipoAtendimento tipo {
        QStringLiteral("FSC_CLIENTES"),
        QStringLiteral("ID_CLIENTE"),
        QStringLiteral("CD_CLIENTE"),
        QStringLiteral("CRM_CLIENTES_HISTORICO"),
        QStringLiteral("TX_CLIENTE"),
        QStringLiteral("SELECT * FROM FSC_CLIENTES ORDER BY TX_NOME"),
        QStringLiteral("Atendimento a Clientes"),
        QStringLiteral("Relatório de Atendimento a Clientes"),
        QStringLiteral(" Cliente "),
        QStringLiteral("Cliente: "),
        QStringLiteral("Relação de Clientes"),
        false,
        false,
    };
    return tipo;
}

const TipoAtendimento &TipoAtendimento::Potenciais()
{
    // Both trailing flags are true: the selection offers "Sem Histórico" and the dataset getters
    // pick the prospect tables.
    static const TipoAtendimento tipo {
        QStringLiteral("CRM_POTENCIAIS"),
        QStringLiteral("ID_POTENCIAL"),
        QStringLiteral("CD_POTENCIAL"),
        QStringLiteral("CRM_POTENCIAIS_HISTORICO"),
        QStringLiteral("TX_POTENCIAL"),
        QStringLiteral("SELECT * FROM CRM_POTENCIAIS ORDER BY TX_NOME"),
        QStringLiteral("Atendimento a Potenciais"),
        QStringLiteral("Relatório de Atendimento a Potenciais"),
        QStringLiteral(" Potencial "),
        QStringLiteral("Potencial: "),
        QStringLiteral("Relação de Clientes Potenciais"),
        true,
        true,
    };
    return tipo;
}

Dataset *TipoAtendimento::Lista(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria) const
{
    // Client lists and contacts come from the fiscal module, prospect ones from the relationship
    // module; the history of both kinds comes from the relationship module.
    return potenciais ? relvanta.tblPotenciais : fiscaloria.tblClientes;
}

Dataset *TipoAtendimento::Contatos(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria) const
{
    return potenciais ? relvanta.tblPotenciaisContatos : fiscaloria.tblClientesContatos;
}

Dataset *TipoAtendimento::Historico(TdtmRelvanta &relvanta) const
{
    return potenciais ? relvanta.tblPotenciaisHistorico : relvanta.tblClientesHistorico;
}

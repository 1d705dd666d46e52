/*
 * Reads the company's instalment limit from the configuration table, falling back to
 * ParcelasAcordo::MaximoPadrao when the column is absent.
 */
#include "billing/cobranca/LimiteParcelasAcordo.h"

#include "billing/cobranca/ParcelasAcordo.h"
#include "data/Connection.h"
#include "system/ColunaBanco.h"

#include <algorithm>

int LimiteParcelasAcordo::Ler(Connection &conexao)
{
    if (!ColunaExiste(conexao, QStringLiteral("CRM_CONFIGURACAO"), QStringLiteral("NR_MAXIMO_PARCELAS")))
        return ParcelasAcordo::MaximoPadrao;
    const int lido = conexao
                         .selectRow(QStringLiteral("SELECT FIRST 1 NR_MAXIMO_PARCELAS FROM CRM_CONFIGURACAO "
                                                   "ORDER BY ID_CONFIGURACAO"))
                         .value(0)
                         .toInt();
    // A null or non-positive reading gives the default and anything else is capped: 0 gives 60, 24
    // stays 24 and 500 becomes 360.
    return lido < 1 ? ParcelasAcordo::MaximoPadrao : std::min(lido, ParcelasAcordo::Teto);
}

/*
 * Copies the three typed rates into the finance module's fields, and builds the fine warning,
 * which appears only for a natural person ('F') whose fine is strictly above the 2% cap.
 */
#include "billing/cobranca/TaxasCobranca.h"

#include "finance/udtmFiscaloria.h"

void TaxasCobranca::Aplicar(TdtmFiscaloria &fiscaloria) const
{
    fiscaloria.PercentualJuros = jurosDia;
    fiscaloria.PercentualMulta = multa;
    fiscaloria.DataReferencia = data;
}

QString TaxasCobranca::AvisoMulta(const QString &tipoCliente) const
{
    if (tipoCliente != QLatin1String("F") || multa <= MultaMaximaConsumidor)
        return {};
    return QStringLiteral("Multa de %1% acima do limite de 2% para consumidor pessoa física (Código de Defesa do "
                          "Consumidor, art. 52).")
        .arg(multa.toPlainString(2));
}

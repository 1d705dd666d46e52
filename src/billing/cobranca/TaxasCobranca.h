#pragma once

#include "data/Money.h"

#include <QDate>
#include <QString>

class TdtmFiscaloria;

// The rates the clerk typed for the charges of the debt listing: interest
// per day and fine, in percent, and the day they are computed for. Handed
// to the finance module, which keeps them after the window closes.
struct TaxasCobranca
{
    Money jurosDia;
    Money multa;
    QDate data;

    // A fine above this, in percent, is above the consumer-protection cap
    // for a natural person.
    static constexpr Money MultaMaximaConsumidor = Money::fromWhole(2);

    void Aplicar(TdtmFiscaloria &fiscaloria) const;
    // The warning for a fine above the cap for a client of person type
    // tipoCliente ('F' natural, 'J' legal); empty when there is none. The
    // fine is not refused.
    QString AvisoMulta(const QString &tipoCliente) const;
};

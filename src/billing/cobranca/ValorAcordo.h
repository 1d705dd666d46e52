#pragma once

#include "data/Money.h"

#include <QString>

// The agreement value of the "Acordo" page: the marked debts less the
// authorised discount plus the bank and postage fees, to the cent. The
// discount is given as a value or as a percentage of the debts; it may not
// be negative nor exceed the debts.
struct ValorAcordo
{
    Money debitos;
    Money desconto;
    Money taxaBancaria;
    Money taxaCorreio;

    inline static const QString MensagemDesconto
        = QStringLiteral("O desconto não pode ser maior que o total dos débitos.");

    // The discount of a percentage of the debts, to the cent.
    static Money DescontoDoPercentual(Money debitos, Money percentual);

    // MensagemDesconto when the discount cannot be given; empty otherwise.
    QString Validar() const;
    Money Valor() const;
    // The discount as a percentage of the debts (0 without debts).
    Money PercentualDesconto() const;
};

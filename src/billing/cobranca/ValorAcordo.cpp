/*
 * Works out the agreement figures with Money arithmetic, rounding results to the cent through
 * Arredondar.
 */
#include "billing/cobranca/ValorAcordo.h"

#include "funcoes/uFuncoes.h"

Money ValorAcordo::DescontoDoPercentual(Money debitos, Money percentual)
{
    return Arredondar(debitos.multipliedBy(percentual).dividedBy(100));
}

QString ValorAcordo::Validar() const
{
    return desconto.isNegative() || desconto > debitos ? MensagemDesconto : QString();
}

Money ValorAcordo::Valor() const
{
    return Arredondar(debitos - desconto + taxaBancaria + taxaCorreio);
}

Money ValorAcordo::PercentualDesconto() const
{
    if (debitos.isZero() || desconto.isZero())
        return {};
    // Works in Money units: a discount of 50 on debts of 200 gives 50·100·UnitsPerWhole/200 = 25
    // whole units, that is 25%. Integer division drops any remainder.
    return Money::fromUnits(desconto.units() * 100 * Money::UnitsPerWhole / debitos.units());
}

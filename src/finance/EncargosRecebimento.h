#pragma once

#include "data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The charges of a receivable as the collection windows show them: days
// late, interest, fine, discount and amount due, the tax estimate and the
// amount received in words. Pure functions of the row's values, the day
// looked at and the rates; nothing here reads a dataset or the clock.
//
// Amounts are four-decimal Money. "To four decimals" takes the exact result
// to a whole number of ten-thousandths with ties going to the even
// neighbour; cent rounding is Arredondar. A receivable without a due date is
// never late and carries no charges.
namespace EncargosRecebimento {

// The whole days from the due moment to the midnight of hoje, cut toward
// zero (a due time after midnight counts as a part of a day). 0 without a
// due date.
int DiasCorridos(const QDateTime &vencimento, const QDate &hoje);

// Days late of the receivables list: DiasCorridos, and when positive two
// days less for a due date on a Saturday and one less for a Sunday. May be
// zero or negative (not late).
int DiasAtrasoUteis(const QDateTime &vencimento, const QDate &hoje);

// The exact product valor x percentual / 100 x fator, to four decimals.
Money PercentualDe(Money valor, Money percentual, int fator = 1);

// Charges of the receivables list, from the rates of the settings row.
struct Encargos
{
    int diasAtraso = 0; // never negative
    Money desconto;
    Money juros;
    Money multa;
    Money devido;
};
Encargos Calcular(const QDateTime &vencimento, const QDate &hoje, Money documento, Money descontoFixo,
    Money percentualJuros, Money percentualMulta);

// Charges of a client's receivables, from the rates the collection clerk
// typed: no weekend adjustment, no cent rounding; a receivable due on the
// reference day carries the fine and no interest.
struct EncargosCliente
{
    int diasAtraso = 0;
    Money juros;
    Money multa;
    Money debito;
};
EncargosCliente CalcularCliente(const QDateTime &vencimento, const QDate &referencia, Money documento,
    Money percentualJuros, Money percentualMulta);

// Percentage of the tax estimate, and the estimate: 2 % of the document.
inline constexpr int PercentualImposto = 2;
Money Imposto(Money documento);

// The amount received in words between parentheses, " negativo" before the
// closing one for a negative amount; at most 150 characters.
QString ExtensoRecebido(Money recebido);

} // namespace EncargosRecebimento

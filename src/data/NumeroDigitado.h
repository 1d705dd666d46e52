#pragma once

#include "data/Money.h"

#include <QString>
#include <QStringView>

#include <optional>

// How a number the clerk types (an amount or a rate) is read, the same on
// every page: as Brazilians write it, "1.234,56", "1234,56" or "1234". The
// comma is the only decimal separator; a point is a thousands separator
// and must stand between groups of three digits. A text the rule cannot
// read without guessing ("1.5", "1234.56", "12,3,4", letters, more decimals
// than the field takes, an amount too large to hold) is refused, never read
// as ten or a hundred times its value.
namespace NumeroDigitado {

// What a field takes.
struct Regra
{
    int casas = 2; // decimals at most (up to 4)
    bool negativo = false; // a leading "-" is taken
    bool percentual = false; // a trailing "%" is taken (and ignored)
};

// An amount of money: up to two decimals, never negative.
inline constexpr Regra Valor { 2, false, false };
// A rate in percent: up to four decimals, never negative, "%" taken.
inline constexpr Regra Taxa { 4, false, true };
// A number of a data-aware field: up to four decimals, either sign.
inline constexpr Regra Numero { 4, true, false };

// The number typed; an empty (or blank) text is 0. Nothing when the text
// cannot be read by the rule.
std::optional<Money> Ler(QStringView texto, Regra regra);

// The form the clerk is shown when a text is refused: "1.234,56".
QString FormaEsperada(Regra regra);

// The warning for a text refused in the field named campo: the field, the
// text and the form expected.
QString Recusa(const QString &campo, const QString &texto, Regra regra);

// A rate shown with the precision it holds: at least two decimals, up to
// four ("2,25", "0,0333", "1,00").
QString TextoTaxa(Money taxa);

} // namespace NumeroDigitado

/*
 * Implements Money's parsing, database conversion, rounding and text forms on its count of
 * ten-thousandths. Division and products go through divideRounded, which works in 128-bit
 * integers, rounds halves away from zero and holds results at the range's end. powerOfTen gives
 * the step between four decimals and fewer, and groupThousands puts the Brazilian dots into the
 * whole part written by toDisplayString.
 */
#include "data/Money.h"

#include <cmath>

namespace {

// Integer division rounding halves away from zero.
std::int64_t divideRounded(__int128 numerator, __int128 denominator)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    const __int128 n = numerator < 0 ? -numerator : numerator;
    const __int128 d = denominator < 0 ? -denominator : denominator;
    // Rounding works on magnitudes, so both signs round alike: 23450 / 100 gives (23450 + 50) /
    // 100 = 235, and -23450 / 100 gives -235.
    const __int128 q = (n + d / 2) / d;
    // A product of two amounts may lie beyond any amount: held at the range's end.
    const __int128 limit = Money::MaximumUnits;
    const __int128 held = q > limit ? limit : q;
    return static_cast<std::int64_t>(negative ? -held : held);
}

std::int64_t powerOfTen(int exponent)
{
    std::int64_t p = 1;
    while (exponent-- > 0)
        p *= 10;
    return p;
}

// Puts a dot before each digit with a multiple of three digits after it: "1234567" gets dots at i
// = 1 and i = 4, giving "1.234.567".
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

} // namespace

std::optional<Money> Money::parse(QStringView text)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t = t.mid(1).trimmed();
    }
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    const qsizetype lastDot = t.lastIndexOf(QLatin1Char('.'));
    QStringView whole = t;
    QStringView fraction;
    bool thousandsDots = true;
    // A comma always splits whole from fraction. With no comma, a single dot is a decimal point
    // unless exactly three digits follow it: "1234.56" is 1234,56 but "1.234" is 1234.
    if (comma >= 0) {
        whole = t.left(comma);
        fraction = t.mid(comma + 1);
    } else if (lastDot >= 0 && t.count(QLatin1Char('.')) == 1 && t.size() - lastDot - 1 != 3) {
        whole = t.left(lastDot);
        fraction = t.mid(lastDot + 1);
        thousandsDots = false;
    }
    // Refuses more than four decimals, and also text with no digits at all, such as "," or a bare
    // sign.
    if (fraction.size() > 4 || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;

    std::int64_t wholeValue = 0;
    for (QChar c : whole) {
        if (c == QLatin1Char('.') && thousandsDots)
            continue;
        if (!c.isDigit())
            return std::nullopt;
        wholeValue = wholeValue * 10 + c.digitValue();
        // Checked at each digit, so the whole part stays small enough that multiplying by
        // UnitsPerWhole cannot overflow 64 bits.
        if (wholeValue > MaximumWhole)
            return std::nullopt;
    }
    std::int64_t fractionValue = 0;
    for (QChar c : fraction) {
        if (!c.isDigit())
            return std::nullopt;
        fractionValue = fractionValue * 10 + c.digitValue();
    }
    // Scales the decimals typed to four places: ",5" gives 5 * 10^3 = 5000 units, that is 0,5.
    fractionValue *= powerOfTen(4 - int(fraction.size()));
    const std::int64_t units = wholeValue * UnitsPerWhole + fractionValue;
    // Catches the whole part at its limit with a nonzero fraction, such as 10^14 plus 0,0001.
    if (units > MaximumUnits)
        return std::nullopt;
    return Money(negative ? -units : units);
}

Money Money::fromStoredDouble(double value)
{
    if (std::isnan(value))
        return Money();
    // Out-of-range values, infinities included, are held at the end of the range that matches
    // their sign.
    return tryFromStoredDouble(value).value_or(value < 0 ? -maximum() : maximum());
}

std::optional<Money> Money::tryFromStoredDouble(double value)
{
    const double units = std::round(value * double(UnitsPerWhole));
    // Written as a negated comparison so that not a number, for which every comparison is false,
    // is refused too.
    if (!(std::fabs(units) <= double(MaximumUnits)))
        return std::nullopt;
    return Money(static_cast<std::int64_t>(units));
}

double Money::toStoredDouble() const
{
    return double(m_units) / double(UnitsPerWhole);
}

Money Money::roundedToCents() const
{
    // Example: 2,345 is 23450 units; 23450 / 100 rounds to 235, and times 100 gives 23500, that is
    // 2,35.
    return Money(divideRounded(m_units, UnitsPerCent) * UnitsPerCent);
}

QString Money::toPlainString(int decimals, QChar decimalSeparator) const
{
    decimals = qBound(0, decimals, 4);
    const std::int64_t step = powerOfTen(4 - decimals);
    // Example with two decimals: -1234,5 is -12345000 units; the step is 100, scaled is -123450,
    // and 123450 splits by 100 into "1234" and "50", giving "-1234,50". The sign comes from the
    // rounded value, so -0,004 writes "0,00".
    const std::int64_t scaled = divideRounded(m_units, step);
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    const std::int64_t divisor = powerOfTen(decimals);
    QString out = QString::number(magnitude / divisor);
    if (decimals > 0)
        out += decimalSeparator + QString::number(magnitude % divisor).rightJustified(decimals, QLatin1Char('0'));
    return scaled < 0 ? QLatin1Char('-') + out : out;
}

QString Money::toDisplayString(int decimals) const
{
    // The sign is removed before grouping and put back afterwards, so groupThousands sees digits
    // only.
    QString plain = toPlainString(decimals, QLatin1Char(','));
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative)
        plain.remove(0, 1);
    const qsizetype comma = plain.indexOf(QLatin1Char(','));
    const QString whole = comma < 0 ? plain : plain.left(comma);
    const QString rest = comma < 0 ? QString() : plain.mid(comma);
    const QString out = groupThousands(whole) + rest;
    return negative ? QLatin1Char('-') + out : out;
}

Money Money::multipliedBy(Money factor) const
{
    // The product is taken in 128 bits before dividing back to four decimals: 1000,00 (10000000
    // units) times 0,0250 (250 units) is 2500000000 / 10000 = 250000 units, that is 25,00.
    return Money(divideRounded(__int128(m_units) * factor.m_units, UnitsPerWhole));
}

Money Money::dividedBy(std::int64_t divisor) const
{
    // Example: 1,0000 (10000 units) divided by 3 gives (10000 + 1) / 3 = 3333 units, that is
    // 0,3333.
    return Money(divideRounded(m_units, divisor));
}

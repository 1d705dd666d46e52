#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

// A money amount with exactly four decimal places, held as a count of
// ten-thousandths. Arithmetic is exact; nothing goes through binary floating
// point except the conversion at the database boundary (fromStoredDouble /
// toStoredDouble), where columns are double precision.
//
// Amounts lie within +-100.000.000.000.000,0000 (Maximum): every amount shown,
// at any number of decimals, reads back through parse, and sums of a few
// amounts cannot overflow. The try* conversions refuse (nothing) a value
// outside that range; the plain ones, for the program's own constants and
// the database boundary, hold it at the nearest end of the range instead of
// overflowing.
class Money
{
public:
    static constexpr std::int64_t UnitsPerWhole = 10000;
    static constexpr std::int64_t UnitsPerCent = 100;
    static constexpr std::int64_t MaximumWhole = 100000000000000; // 10^14
    static constexpr std::int64_t MaximumUnits = MaximumWhole * UnitsPerWhole;

    constexpr Money() = default;

    static constexpr Money maximum() { return Money(MaximumUnits); }

    static constexpr Money fromUnits(std::int64_t units) { return Money(clamp(units, 1)); }
    static constexpr Money fromCents(std::int64_t cents) { return Money(clamp(cents, UnitsPerCent)); }
    static constexpr Money fromWhole(std::int64_t whole) { return Money(clamp(whole, UnitsPerWhole)); }
    static std::optional<Money> tryFromUnits(std::int64_t units) { return tryScaled(units, 1); }
    static std::optional<Money> tryFromCents(std::int64_t cents) { return tryScaled(cents, UnitsPerCent); }
    static std::optional<Money> tryFromWhole(std::int64_t whole) { return tryScaled(whole, UnitsPerWhole); }

    // Parses "1.234,56", "1234,56", "-0,5" or "1234.56" (a single "." followed by
    // one to four digits and no "," is read as a decimal point). Blanks around
    // the text are ignored. Returns nothing for text that is not an amount,
    // that has more than four decimals or that lies outside the range.
    static std::optional<Money> parse(QStringView text);

    // Database boundary only: the nearest four-decimal amount to a stored
    // double, held within the range (not a number gives zero).
    static Money fromStoredDouble(double value);
    // The same, refusing a value outside the range or not a number.
    static std::optional<Money> tryFromStoredDouble(double value);
    double toStoredDouble() const;

    constexpr std::int64_t units() const { return m_units; }
    constexpr std::int64_t wholePart() const { return m_units / UnitsPerWhole; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr Money abs() const { return Money(m_units < 0 ? -m_units : m_units); }

    // Whole cents; halves go away from zero (2.345 -> 2.35, -2.345 -> -2.35).
    Money roundedToCents() const;

    // Rounds (halves away from zero) to the given decimals, then writes the
    // digits with the given decimal separator and no grouping: "-1234,50".
    QString toPlainString(int decimals = 2, QChar decimalSeparator = QLatin1Char(',')) const;
    // Brazilian display form with thousands grouping: "1.234,50".
    QString toDisplayString(int decimals = 2) const;

    constexpr Money operator-() const { return Money(-m_units); }
    // Two amounts of the range never overflow; the result is held within it.
    constexpr Money operator+(Money o) const { return Money(clamp(m_units + o.m_units, 1)); }
    constexpr Money operator-(Money o) const { return Money(clamp(m_units - o.m_units, 1)); }
    constexpr Money &operator+=(Money o) { return *this = *this + o; }
    constexpr Money &operator-=(Money o) { return *this = *this - o; }
    constexpr Money operator*(std::int64_t n) const
    {
        const __int128 product = __int128(m_units) * n;
        return Money(product > MaximumUnits ? MaximumUnits
                : product < -MaximumUnits   ? -MaximumUnits
                                            : std::int64_t(product));
    }

    // Product with a factor given in ten-thousandths (a rate such as 2,5 % is
    // fromUnits(25000) / 100); the result is rounded half away from zero to
    // four decimals.
    Money multipliedBy(Money factor) const;
    // Quotient rounded half away from zero to four decimals; divisor must not be 0.
    Money dividedBy(std::int64_t divisor) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t units)
        : m_units(units)
    {
    }
    // value * scale held within the range.
    static constexpr std::int64_t clamp(std::int64_t value, std::int64_t scale)
    {
        const std::int64_t limit = MaximumUnits / scale;
        return value > limit ? MaximumUnits : value < -limit ? -MaximumUnits : value * scale;
    }
    static std::optional<Money> tryScaled(std::int64_t value, std::int64_t scale)
    {
        const std::int64_t limit = MaximumUnits / scale;
        if (value > limit || value < -limit)
            return std::nullopt;
        return Money(value * scale);
    }
    std::int64_t m_units = 0;
};

Q_DECLARE_METATYPE(Money)

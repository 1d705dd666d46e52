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
class Money
{
public:
    static constexpr std::int64_t UnitsPerWhole = 10000;
    static constexpr std::int64_t UnitsPerCent = 100;

    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents * UnitsPerCent); }
    static constexpr Money fromWhole(std::int64_t whole) { return Money(whole * UnitsPerWhole); }

    // Parses "1.234,56", "1234,56", "-0,5" or "1234.56" (a single "." followed by
    // one to four digits and no "," is read as a decimal point). Blanks around
    // the text are ignored. Returns nothing for text that is not an amount or
    // that has more than four decimals.
    static std::optional<Money> parse(QStringView text);

    // Database boundary only: the nearest four-decimal amount to a stored double.
    static Money fromStoredDouble(double value);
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
    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    constexpr Money &operator+=(Money o) { m_units += o.m_units; return *this; }
    constexpr Money &operator-=(Money o) { m_units -= o.m_units; return *this; }
    constexpr Money operator*(std::int64_t n) const { return Money(m_units * n); }

    // Product with a factor given in ten-thousandths (a rate such as 2,5 % is
    // fromUnits(25000) / 100); the result is rounded half away from zero to
    // four decimals.
    Money multipliedBy(Money factor) const;
    // Quotient rounded half away from zero to four decimals; divisor must not be 0.
    Money dividedBy(std::int64_t divisor) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

Q_DECLARE_METATYPE(Money)

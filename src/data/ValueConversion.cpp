/*
 * Converts QVariant values between Money, plain numbers and dates. Money is checked before any
 * generic conversion, so amounts keep their exact units.
 */
#include "data/ValueConversion.h"

#include "data/Money.h"

#include <cmath>

std::int64_t ValueConversion::powerOfTen(int exponent)
{
    std::int64_t p = 1;
    // A zero or negative exponent gives 1.
    while (exponent-- > 0)
        p *= 10;
    return p;
}

bool ValueConversion::isMoney(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Money>();
}

std::int64_t ValueConversion::scaled(const QVariant &value, int decimals)
{
    if (isMoney(value)) {
        const std::int64_t units = value.value<Money>().units();
        // Money units carry four decimals: 123456 units (12.3456) at decimals 2 gives 123456 / 100
        // = 1234, truncated, and at decimals 6 gives 12345600.
        return decimals >= 4 ? units * powerOfTen(decimals - 4) : units / powerOfTen(4 - decimals);
    }
    // Integers with no decimals skip the double, so values beyond 2^53 stay exact.
    if (decimals == 0 && (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong))
        return value.toLongLong();
    // Other values are rounded half away from zero: 2.5 at decimals 0 gives 3.
    return std::llround(value.toDouble() * double(powerOfTen(decimals)));
}

double ValueConversion::toDouble(const QVariant &value)
{
    return isMoney(value) ? value.value<Money>().toStoredDouble() : value.toDouble();
}

QDateTime ValueConversion::toDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return midnight(value.toDate());
    return value.toDateTime();
}

QDateTime ValueConversion::midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

Money ValueConversion::toMoney(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (isMoney(value))
        return value.value<Money>();
    if (value.typeId() == QMetaType::QString)
        return Money::parse(value.toString()).value_or(Money());
    return Money::fromStoredDouble(value.toDouble());
}

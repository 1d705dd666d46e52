/*
 * Keeps report values to a few kinds: every listed integer type becomes qint64 and every floating
 * type becomes Money, while other values pass through unchanged. Only qint64 and Money count as
 * numbers. A whole number is turned into Money whenever it has to mix with Money.
 */
#include "report/ReportValue.h"

#include <QDate>

QVariant ReportValue::normalized(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant::fromValue(Money::fromStoredDouble(value.toDouble()));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return QVariant(value.toLongLong());
    default:
        return value;
    }
}

bool ReportValue::isWhole(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong;
}

bool ReportValue::isNumber(const QVariant &value)
{
    return isWhole(value) || value.metaType() == QMetaType::fromType<Money>();
}

Money ReportValue::toMoney(const QVariant &value)
{
    if (isWhole(value))
        return Money::fromWhole(value.toLongLong());
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    // Anything that is not a number gives a default-constructed Money.
    return {};
}

QVariant ReportValue::add(const QVariant &a, const QVariant &b)
{
    // A null side returns the other side unchanged, even when that side is not a number.
    if (a.isNull())
        return b;
    if (b.isNull())
        return a;
    qint64 sum = 0;
    // A whole sum that would overflow falls through to Money, and so does any sum with a Money
    // side.
    if (isWhole(a) && isWhole(b) && !__builtin_add_overflow(a.toLongLong(), b.toLongLong(), &sum))
        return QVariant(sum);
    return QVariant::fromValue(toMoney(a) + toMoney(b));
}

bool ReportValue::isZero(const QVariant &value)
{
    return isNumber(value) && toMoney(value).isZero();
}

bool ReportValue::isNegative(const QVariant &value)
{
    return isNumber(value) && toMoney(value).isNegative();
}

#pragma once

#include "data/Money.h"

#include <QDateTime>
#include <QVariant>

#include <cstdint>
#include <cstring>

// Conversions shared by the row store and the statement messages: values as
// the program holds them (Money, dates) into the database's stored forms.
namespace ValueConversion {

std::int64_t powerOfTen(int exponent);
// A value as an integer scaled by 10^decimals (Money exactly, others rounded).
std::int64_t scaled(const QVariant &value, int decimals);
// A value as a double (Money converted at the database boundary).
double toDouble(const QVariant &value);
// A date becomes midnight of that day.
QDateTime toDateTime(const QVariant &value);
// A day as a stored moment: the day at 00:00. Where that local midnight does
// not exist (daylight-saving time begins) the QDateTime is invalid but holds
// the day and 00:00, which is what is written; startOfDay() would give 01:00.
QDateTime midnight(const QDate &day);
bool isMoney(const QVariant &value);
// A value as an amount: 0 for null, Money as it is, text as typed
// ("1.234,56"; 0 when it is not an amount), numbers at the database boundary.
Money toMoney(const QVariant &value);

template <typename T, typename Byte> T load(const Byte *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T, typename Byte> void store(Byte *p, T value)
{
    std::memcpy(p, &value, sizeof value);
}

} // namespace ValueConversion

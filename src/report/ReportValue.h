#pragma once

#include "data/Money.h"

#include <QVariant>

// Values inside the report engine: text, whole numbers (qint64), Money for
// every number with decimals, dates, times, date-times, picture bytes, or
// null. Pipelines convert what they hand over with normalized().
namespace ReportValue {
QVariant normalized(const QVariant &value);
bool isNumber(const QVariant &value);
bool isWhole(const QVariant &value);
Money toMoney(const QVariant &value);
// Sum of two numbers: whole while both are whole, Money otherwise; null
// counts as nothing.
QVariant add(const QVariant &a, const QVariant &b);
bool isZero(const QVariant &value);
bool isNegative(const QVariant &value);
} // namespace ReportValue

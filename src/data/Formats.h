#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// The process-wide Brazilian formats: "," for decimals, "." for thousands,
// dates as dd/mm/yyyy, whatever the workstation's regional settings.
namespace Formats {
// Makes the Brazilian locale the default of the process (every QLocale() and
// every widget created afterwards follows it).
void applyBrazilian();
QLocale locale();

QString date(const QDate &date); // "31/01/2024"
QString dateTime(const QDateTime &moment); // "31/01/2024 14:05:09"
// "31/01/2024", also "31/1/24" forms; an invalid date when it is not a date.
QDate parseDate(const QString &text);
} // namespace Formats

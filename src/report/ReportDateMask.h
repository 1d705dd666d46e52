#pragma once

#include <QDateTime>
#include <QString>

// Writes a date and time with a date mask (syntax in ReportFormat.h), with
// Portuguese month and weekday names. An invalid date gives an empty text.
namespace ReportDateMask {
QString format(const QDateTime &moment, const QString &mask);
}

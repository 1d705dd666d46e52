/*
 * Fixes the program's dates and numbers to the Brazilian form: a pt-BR locale made the process
 * default, dates written day first with four-digit years, and typed dates read with full or short
 * days, months and years.
 */
#include "data/Formats.h"

namespace {
const QString DateFormat = QStringLiteral("dd/MM/yyyy");
}

void Formats::applyBrazilian()
{
    QLocale::setDefault(locale());
}

QLocale Formats::locale()
{
    QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // Default options keep the "." thousands grouping in the numbers this locale writes.
    brazil.setNumberOptions(QLocale::DefaultNumberOptions);
    return brazil;
}

QString Formats::date(const QDate &date)
{
    return date.toString(DateFormat);
}

QString Formats::dateTime(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QDate Formats::parseDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : { "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy" }) {
        QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            // A two-digit year is read in the 1900s, so years below 1950 move a century:
            // "15/03/24" gives 1924 and becomes 2024, while "15/03/75" stays 1975.
            if (d.year() < 1950 && QLatin1String(format).endsWith(QLatin1String("/yy")))
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

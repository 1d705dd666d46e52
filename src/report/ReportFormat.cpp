/*
 * Turns report values into text: format applies a number or date mask when the value is of a kind
 * that has one, and display gives the default text otherwise. Numbers pass through ReportValue,
 * whole ones printed as integers and others as four-decimal amounts with trailing zeros removed;
 * dates and times pass through ReportDateMask.
 */
#include "report/ReportFormat.h"

#include "report/ReportDateMask.h"
#include "report/ReportNumberMask.h"
#include "report/ReportValue.h"

#include <QDateTime>

namespace {

QString plainNumber(const QVariant &value)
{
    // An amount of 12.50 is written "12,5000", then trimmed to "12,5"; 3.00 ends as "3" once the
    // bare comma goes too.
    if (ReportValue::isWhole(value))
        return QString::number(value.toLongLong());
    QString text = ReportValue::toMoney(value).toPlainString(4, u',');
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u','))
        text.chop(1);
    return text;
}

QDateTime momentOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        // A time alone is placed on a fixed date so that the date mask receives a full moment.
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    default:
        return value.toDateTime();
    }
}

bool isMoment(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime;
}

} // namespace

QString ReportFormat::format(const QVariant &value, const QString &mask)
{
    // An empty mask or a null value falls back to display; text and pictures ignore the mask.
    if (mask.isEmpty() || value.isNull())
        return display(value);
    if (ReportValue::isNumber(value))
        return ReportNumberMask::format(ReportValue::toMoney(value), mask);
    if (isMoment(value))
        return ReportDateMask::format(momentOf(value), mask);
    return display(value);
}

QString ReportFormat::display(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (ReportValue::isNumber(value))
        return plainNumber(value);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return ReportDateMask::format(momentOf(value), QStringLiteral("dd/mm/yyyy"));
    case QMetaType::QTime:
        return ReportDateMask::format(momentOf(value), QStringLiteral("hh:nn:ss"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A date-time at exactly midnight prints as a date only.
        const bool midnight = moment.time() == QTime(0, 0);
        return ReportDateMask::format(
            moment, midnight ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    // Picture bytes print as nothing.
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

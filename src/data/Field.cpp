/*
 * Reads go through the dataset's column description and its current-row value for this index, and
 * an invalid handle yields neutral defaults: an empty name, Text kind, size 0 and a null value.
 * Typed getters convert that QVariant, and asString formats dates, doubles and Money for display.
 */
#include "data/Field.h"

#include "data/Dataset.h"
#include "data/Formats.h"
#include "data/ValueConversion.h"

QString Field::name() const
{
    return isValid() ? m_dataset->column(m_index).name : QString();
}

FieldKind Field::kind() const
{
    return isValid() ? m_dataset->column(m_index).kind : FieldKind::Text;
}

int Field::size() const
{
    return isValid() ? m_dataset->column(m_index).length : 0;
}

QVariant Field::value() const
{
    return isValid() ? m_dataset->value(m_index) : QVariant();
}

QString Field::asString() const
{
    const QVariant v = value();
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QDate:
        return Formats::date(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A date-time at exactly midnight prints as a plain date.
        return d.time() == QTime(0, 0) ? Formats::date(d.date()) : Formats::dateTime(d);
    }
    case QMetaType::Double:
        // Fifteen significant digits keep, for example, 0.1 from showing binary noise digits.
        return Formats::locale().toString(v.toDouble(), 'g', 15);
    default:
        if (v.metaType() == QMetaType::fromType<Money>())
            return v.value<Money>().toDisplayString();
        return v.toString();
    }
}

int Field::asInteger() const
{
    return value().toInt();
}

qlonglong Field::asLargeInt() const
{
    return value().toLongLong();
}

double Field::asDouble() const
{
    const QVariant v = value();
    // Money gives its stored double rather than QVariant's generic conversion.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toStoredDouble();
    return v.toDouble();
}

Money Field::asMoney() const
{
    return ValueConversion::toMoney(value());
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A plain date becomes the midnight that starts it.
    return v.typeId() == QMetaType::QDate ? ValueConversion::midnight(v.toDate()) : v.toDateTime();
}

QByteArray Field::asBytes() const
{
    return value().toByteArray();
}

bool Field::setValue(const QVariant &value) const
{
    // An invalid handle refuses the write without reaching any dataset.
    return isValid() && m_dataset->setValue(m_index, value);
}

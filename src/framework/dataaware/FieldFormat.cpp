/*
 * Converts between a column's stored values and the Brazilian texts shown and typed in controls.
 * display picks a rendering by the column's FieldKind. parse reads typed text back into a QVariant
 * of that kind, or returns a Parsed with ok false and a Portuguese message that quotes the refused
 * text. Integers are read through Money, numeric and double values through NumeroDigitado, and
 * dates through Formats.
 */
#include "framework/dataaware/FieldFormat.h"

#include "data/Formats.h"
#include "data/Money.h"
#include "data/NumeroDigitado.h"

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'');
}

FieldFormat::Parsed refused(const QString &text, const char *what)
{
    // For the text " 12x " and "uma data válida" the error reads '12x' não é uma data válida.
    return { false, {}, quoted(text) + QStringLiteral(" não é ") + QString::fromUtf8(what) + QLatin1Char('.') };
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // Formats with seconds are tried before those without, and zero-padded ones before unpadded
    // ones. Text with no time falls back to a date at the start of its day.
    for (const char *format : { "dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "d/M/yyyy h:mm:ss", "d/M/yyyy h:mm" }) {
        const QDateTime moment = QDateTime::fromString(t, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    const QDate day = Formats::parseDate(t);
    return day.isValid() ? day.startOfDay() : QDateTime();
}

} // namespace

int FieldFormat::decimalsOf(const Column &column)
{
    // A NUMERIC column with scale 3 shows three decimals; a NUMERIC with scale 0, and every other
    // kind, gets two.
    return column.kind == FieldKind::Numeric && column.scale > 0 ? column.scale : 2;
}

bool FieldFormat::isNumeric(const Column &column)
{
    switch (column.kind) {
    case FieldKind::Integer:
    case FieldKind::BigInt:
    case FieldKind::Numeric:
    case FieldKind::Double:
        return true;
    default:
        return false;
    }
}

QString FieldFormat::display(const Column &column, const QVariant &value, int decimals)
{
    // NULL is checked before the kind, so every kind shows NULL as an empty string.
    if (value.isNull())
        return {};
    if (decimals < 0)
        decimals = decimalsOf(column);
    switch (column.kind) {
    case FieldKind::Integer:
    case FieldKind::BigInt:
        return QString::number(value.toLongLong());
    case FieldKind::Numeric:
    case FieldKind::Double: {
        // A value already held as Money is used as it is; any other value goes through its double
        // and Money::fromStoredDouble.
        const Money amount = value.metaType() == QMetaType::fromType<Money>()
            ? value.value<Money>()
            : Money::fromStoredDouble(value.toDouble());
        return amount.toDisplayString(decimals);
    }
    case FieldKind::Date:
        return Formats::date(value.toDate());
    case FieldKind::Timestamp: {
        const QDateTime moment = value.toDateTime();
        // A timestamp at exactly midnight shows only its date, so a date typed into a Timestamp
        // column, which parse turns into the start of that day, shows as it was typed.
        return moment.time() == QTime(0, 0) ? Formats::date(moment.date()) : Formats::dateTime(moment);
    }
    case FieldKind::Time:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldKind::Blob:
        return QString::fromUtf8(value.toByteArray());
    case FieldKind::Text:
    case FieldKind::TextBlob:
        return value.toString();
    }
    return value.toString();
}

FieldFormat::Parsed FieldFormat::parse(const Column &column, const QString &text)
{
    // Text and blob columns take the text untrimmed, and blank text stays text there instead of
    // becoming NULL.
    if (column.isText())
        return { true, text, {} };
    if (column.kind == FieldKind::Blob)
        return { true, text.toUtf8(), {} };
    if (text.trimmed().isEmpty())
        return { true, QVariant(), {} };
    switch (column.kind) {
    case FieldKind::Integer:
    case FieldKind::BigInt: {
        const std::optional<Money> number = Money::parse(text);
        // A parsed amount with any fractional units is refused, so an integer column never
        // silently drops decimals.
        if (!number || number->units() % Money::UnitsPerWhole != 0)
            return refused(text, "um número inteiro válido");
        // Only Integer columns check the int range; BigInt has no such check here.
        if (column.kind == FieldKind::Integer
            && (number->wholePart() > std::numeric_limits<int>::max()
                || number->wholePart() < std::numeric_limits<int>::min()))
            return refused(text, "um número inteiro válido");
        return { true, qlonglong(number->wholePart()), {} };
    }
    case FieldKind::Numeric:
    case FieldKind::Double: {
        // Typed numbers are read by the program's one rule.
        const std::optional<Money> amount = NumeroDigitado::Ler(text, NumeroDigitado::Numero);
        if (!amount)
            return refused(text, "um valor válido");
        return { true, QVariant::fromValue(*amount), {} };
    }
    case FieldKind::Date: {
        const QDate day = Formats::parseDate(text);
        if (!day.isValid())
            return refused(text, "uma data válida");
        return { true, day, {} };
    }
    case FieldKind::Timestamp: {
        const QDateTime moment = parseDateTime(text);
        if (!moment.isValid())
            return refused(text, text.contains(QLatin1Char(':')) ? "uma data e hora válida" : "uma data válida");
        return { true, moment, {} };
    }
    case FieldKind::Time: {
        // Times with seconds are tried first, then hh:mm.
        QTime time = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm"));
        if (!time.isValid())
            return refused(text, "uma hora válida");
        return { true, time, {} };
    }
    default:
        break;
    }
    return { true, text, {} };
}

/*
 * Adapts DataLineEdit to dates: textFor formats a date, or the date part of a timestamp, with
 * Formats::date, and valueFor turns the text typed back into a QDate with Formats::parseDate.
 */
#include "framework/dataaware/DataDateEdit.h"

#include "data/Formats.h"

DataDateEdit::DataDateEdit(QWidget *parent)
    : DataLineEdit(parent)
{
    setEditMask(QStringLiteral("99/99/9999;1;_"));
}

DataDateEdit::DataDateEdit(DataSource *source, const QString &fieldName, QWidget *parent)
    : DataDateEdit(parent)
{
    setFieldName(fieldName);
    setDataSource(source);
}

QDate DataDateEdit::date() const
{
    return Formats::parseDate(enteredText());
}

QString DataDateEdit::textFor(const QVariant &value) const
{
    if (value.isNull())
        return {};
    const QDate day = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    return Formats::date(day);
}

FieldFormat::Parsed DataDateEdit::valueFor(const QString &text) const
{
    // Blank text stores NULL.
    if (text.trimmed().isEmpty())
        return { true, QVariant(), {} };
    const QDate day = Formats::parseDate(text);
    // The refusal quotes the trimmed text, for example "'31/02/2024' não é uma data válida."
    if (!day.isValid())
        return { false, {}, QStringLiteral("'%1' não é uma data válida.").arg(text.trimmed()) };
    return { true, day, {} };
}

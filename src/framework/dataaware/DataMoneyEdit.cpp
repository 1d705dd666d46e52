/*
 * A DataLineEdit for amounts: right-aligned, formatting the field's value with the chosen number
 * of decimals, and dropping any typed character that cannot be part of a number. Parsing and
 * writing typed text is inherited unchanged.
 */
#include "framework/dataaware/DataMoneyEdit.h"

#include "framework/dataaware/FieldLink.h"

#include <QKeyEvent>

DataMoneyEdit::DataMoneyEdit(QWidget *parent)
    : DataLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

DataMoneyEdit::DataMoneyEdit(DataSource *source, const QString &fieldName, QWidget *parent)
    : DataMoneyEdit(parent)
{
    setFieldName(fieldName);
    setDataSource(source);
}

void DataMoneyEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
    // The field is shown again at once in the new number of decimals.
    refresh();
}

QString DataMoneyEdit::textFor(const QVariant &value) const
{
    const Column *column = link()->columnInfo();
    if (!column)
        return {};
    // Integer fields are shown by their own format, and m_decimals is ignored for them.
    if (column->kind == FieldKind::Integer || column->kind == FieldKind::BigInt)
        return FieldFormat::display(*column, value);
    // A text or calculated field shown as an amount still reads as one.
    Column asAmount = *column;
    // Only the local copy changes kind, so a non-numeric field is formatted as a double without
    // touching the link's column.
    if (!FieldFormat::isNumeric(asAmount))
        asAmount.kind = FieldKind::Double;
    return FieldFormat::display(asAmount, value, m_decimals);
}

void DataMoneyEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Ctrl combinations are let through so shortcuts such as paste still work. Each character is
    // checked because one event can carry several: "5" and "," pass, while "a" drops the whole
    // key.
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        for (QChar c : text) {
            if (!c.isDigit() && !QStringLiteral(",.-+").contains(c)) {
                event->accept();
                return;
            }
        }
    }
    DataLineEdit::keyPressEvent(event);
}

#pragma once

#include "data/Column.h"

#include <QString>
#include <QVariant>

// How controls write a field's value as text and read typed text back, in
// the Brazilian forms: "31/01/2024", "1.234,56", integers without grouping.
namespace FieldFormat {

// Decimals shown for a column: its scale for NUMERIC, two for the double
// precision money columns.
int decimalsOf(const Column &column);

// The text shown for a value (empty for NULL).
QString display(const Column &column, const QVariant &value, int decimals = -1);

struct Parsed
{
    bool ok = false;
    QVariant value; // NULL for empty text
    QString error; // in Portuguese, for the user
};
// Typed text to a value of the column's kind; blank text is NULL. Text
// columns take the text as it is.
Parsed parse(const Column &column, const QString &text);

bool isNumeric(const Column &column);

} // namespace FieldFormat

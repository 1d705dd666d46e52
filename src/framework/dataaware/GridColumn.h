#pragma once

#include <QPointer>
#include <QString>

class Dataset;

// One column of a DataGrid / DatasetTableModel.
struct GridColumn
{
    QString field;
    QString title; // the field's name when empty
    int width = 0; // pixels; 0 leaves the view's default
    bool readOnly = false;
    // The shape of the typed text, as a DataLineEdit's ("!99:99;1;_",
    // GridColumn::MascaraData for a date).
    QString editMask;
    inline static const QString MascaraData = QStringLiteral("99/99/9999;1;_");

    // A flag field ("S"/"N") shown and changed as a check box.
    bool checkBox = false;
    QString checkedValue = QStringLiteral("S");
    QString uncheckedValue = QStringLiteral("N");

    // A lookup column: it shows `field` (usually a lookup field of the
    // dataset) and is edited by choosing a row of `lookup`, whose
    // `lookupKey` goes into `keyField`.
    QString keyField;
    QPointer<Dataset> lookup;
    QString lookupKey;
    QString lookupDisplay;

    bool isLookup() const { return !keyField.isEmpty(); }
};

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

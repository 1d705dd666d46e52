#pragma once

#include "framework/dataaware/DataComboBox.h"

#include <QPointer>

class Dataset;

// A combo bound to a key field whose items are the rows of another dataset:
// it shows the list's display field and stores the list's key field
// (a group's name shown, its ID_GR stored in GR). The items follow the list
// dataset when it is opened, refreshed or posted; its cursor is not moved.
class DataLookupComboBox : public DataComboBox
{
    Q_OBJECT
public:
    explicit DataLookupComboBox(QWidget *parent = nullptr);
    DataLookupComboBox(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    void setLookup(Dataset *list, const QString &keyField, const QString &displayField);
    Dataset *lookupDataset() const { return m_list; }
    const QString &lookupKeyField() const { return m_keyField; }
    const QString &lookupDisplayField() const { return m_displayField; }

    // Reads the items from the list dataset again.
    void reload();

private:
    QPointer<Dataset> m_list;
    QString m_keyField;
    QString m_displayField;
};

/*
 * Fills a DataComboBox with one item per row of a separate list dataset, showing its display field
 * and storing its key field. The items are read again whenever that list is reset or reports a
 * change of whole rows.
 */
#include "framework/dataaware/DataLookupComboBox.h"

#include "data/Dataset.h"

DataLookupComboBox::DataLookupComboBox(QWidget *parent)
    : DataComboBox(parent)
{
}

DataLookupComboBox::DataLookupComboBox(DataSource *source, const QString &fieldName, QWidget *parent)
    : DataLookupComboBox(parent)
{
    setFieldName(fieldName);
    setDataSource(source);
}

void DataLookupComboBox::setLookup(Dataset *list, const QString &keyField, const QString &displayField)
{
    // The old list's connections are dropped so that a replaced list can no longer reload this
    // combo.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_displayField = displayField;
    if (list) {
        connect(list, &Dataset::dataReset, this, &DataLookupComboBox::reload);
        // Only changes reported with a negative column reload the items; a change reported for a
        // single column is ignored.
        connect(list, &Dataset::dataChanged, this, [this](int column) {
            if (column < 0)
                reload();
        });
    }
    reload();
}

void DataLookupComboBox::reload()
{
    clear();
    // Rows are read through valueAt, so the list's cursor stays where it is. An inactive list or a
    // field name it lacks leaves the combo empty.
    if (m_list && m_list->isActive()) {
        const int key = m_list->fieldIndex(m_keyField);
        const int display = m_list->fieldIndex(m_displayField);
        if (key >= 0 && display >= 0) {
            for (int row = 0; row < m_list->recordCount(); ++row)
                addOption(m_list->valueAt(row, display).toString(), m_list->valueAt(row, key));
        }
    }
    // refresh() runs after the items are rebuilt so the bound field's value is shown against the
    // new items.
    refresh();
}

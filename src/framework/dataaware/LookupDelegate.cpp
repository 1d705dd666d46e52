/*
 * Edits a model cell through a combo box filled from a list dataset. createEditor loads each row's
 * display text, with its key as item data. setEditorData selects the item whose key matches the
 * cell's EditRole value. setModelData writes the chosen key back.
 */
#include "framework/dataaware/LookupDelegate.h"

#include "data/Dataset.h"

#include <QComboBox>

LookupDelegate::LookupDelegate(Dataset *list, const QString &keyField, const QString &displayField, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_list(list)
    , m_keyField(keyField)
    , m_displayField(displayField)
{
}

QWidget *LookupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    // The combo stays empty in three cases: the list is gone (the QPointer has become null), the
    // list is inactive, or either field name is unknown.
    if (m_list && m_list->isActive()) {
        const int key = m_list->fieldIndex(m_keyField);
        const int display = m_list->fieldIndex(m_displayField);
        if (key >= 0 && display >= 0) {
            for (int row = 0; row < m_list->recordCount(); ++row)
                combo->addItem(m_list->valueAt(row, display).toString(), m_list->valueAt(row, key));
        }
    }
    // createEditor is const, hence the cast. Emitting commitData on activation sends the key to
    // the model at once, without waiting for the editor to close.
    connect(combo, &QComboBox::activated, this,
        [this, combo] { Q_EMIT const_cast<LookupDelegate *>(this)->commitData(combo); });
    return combo;
}

void LookupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QVariant key = index.data(Qt::EditRole);
    int found = -1;
    for (int i = 0; !key.isNull() && i < combo->count() && found < 0; ++i) {
        if (combo->itemData(i).toString() == key.toString())
            found = i;
    }
    // Keys are compared as strings. When nothing matches, found is -1, which clears the selection,
    // and setModelData then leaves the cell as it was.
    combo->setCurrentIndex(found);
}

void LookupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

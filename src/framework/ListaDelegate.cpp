/*
 * Cell delegate that maps stored values to display texts through a fixed list of text/value pairs,
 * editing them with a combo of those pairs.
 */
#include "framework/ListaDelegate.h"

#include <QComboBox>

ListaDelegate::ListaDelegate(const QList<QPair<QString, QString>> &itens, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_itens(itens)
{
}

QString ListaDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    for (const auto &item : m_itens) {
        // Values are compared as strings; a value not in the list is shown as the default delegate
        // would show it.
        if (item.second == value.toString())
            return item.first;
    }
    return QStyledItemDelegate::displayText(value, locale);
}

QWidget *ListaDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    for (const auto &item : m_itens)
        combo->addItem(item.first, item.second);
    // Each choice is committed at once, so it reaches the model without the user having to leave
    // the cell.
    connect(combo, &QComboBox::activated, this,
        [this, combo] { Q_EMIT const_cast<ListaDelegate *>(this)->commitData(combo); });
    return combo;
}

void ListaDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    // A stored value absent from the list gives index -1, so the combo opens with nothing
    // selected.
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
}

void ListaDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    // With nothing selected the model is left alone, so an unknown stored value survives a visit
    // to the editor.
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

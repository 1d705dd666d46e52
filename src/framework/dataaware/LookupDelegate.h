#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class Dataset;

// Edits a lookup cell with a combo over the rows of a list dataset: the combo
// shows the list's display field and gives the model (Qt::EditRole) the
// list's key field. Choosing an item commits it at once.
class LookupDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    LookupDelegate(Dataset *list, const QString &keyField, const QString &displayField, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QPointer<Dataset> m_list;
    QString m_keyField;
    QString m_displayField;
};

#pragma once

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>

// Edits a cell with a drop-down list of fixed items: the list shows each
// item's text and the cell stores its value.
class ListaDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ListaDelegate(const QList<QPair<QString, QString>> &itens, QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QList<QPair<QString, QString>> m_itens;
};

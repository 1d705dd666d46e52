#pragma once

#include <QStyledItemDelegate>

// Edits a grid cell as a DataLineEdit with an edit mask edits a field
// ("99/99/9999;1;_", "!99:99;1;_"): the typed text takes the mask's shape,
// and the model gets it as shown (blanks as spaces), or empty when nothing
// was typed.
class MaskDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MaskDelegate(const QString &editMask, QObject *parent = nullptr);

    const QString &editMask() const { return m_editMask; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QString m_editMask;
};

// The navigator over the rows of a table view whose model is not a dataset.
#include "framework/dataaware/DataNavigator.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

// The view's delegate, which knows the editor open at the moment.
class DataNavigator::CellDelegate : public QStyledItemDelegate
{
public:
    // The changed callback runs after each editor is created and after each is destroyed, so the
    // navigator re-reads editor() at both moments.
    CellDelegate(std::function<void()> changed, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_changed(std::move(changed))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // m_editor is mutable because this override is const. It is set before changed runs, so
        // editingCell() already answers true: a double click opens an editor, the moving buttons
        // and Apagar turn off, and Confirmar and Cancelar turn on.
        m_editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_changed();
        return m_editor;
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // Only the editor remembered is forgotten, and before changed runs, so the buttons are
        // recomputed with no editor open.
        if (editor == m_editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
        m_changed();
    }

    QWidget *editor() const { return m_editor; }

    // Ends the editing, keeping its text or not.
    void finish(bool keep)
    {
        // The pointer is read once, so both signals name the same editor even if a handler clears
        // m_editor in between.
        QWidget *editor = m_editor;
        if (!editor)
            return;
        // commitData makes the view write the editor's text into the model. Cancelar skips it, and
        // closeEditor with NoHint closes the editor without moving to another cell.
        if (keep)
            Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    std::function<void()> m_changed;
    mutable QPointer<QWidget> m_editor;
};

DataNavigator::DataNavigator(QTableView *view, QWidget *parent)
    : DataNavigator(parent)
{
    m_view = view;
    m_cells = new CellDelegate([this] { updateButtons(); }, this);
    view->setItemDelegate(m_cells);
    setVisibleButtons(viewButtons());
    // "Apagar" before "Confirmar", the buttons on the left.
    auto *row = static_cast<QBoxLayout *>(layout());
    // The index of Confirmar is taken after Apagar is removed, so Apagar lands just before it, and
    // the trailing stretch takes the free space.
    row->removeWidget(button(Button::Delete));
    row->insertWidget(row->indexOf(button(Button::Post)), button(Button::Delete));
    row->addStretch();
    // After "Confirmar" or "Cancelar" the typing goes on in the grid.
    setFocusAfterEdit([view] { return view; });
    // The model and the selection model are read once here. The states depend only on the row
    // count and the current row, so a changed cell value needs no update.
    QAbstractItemModel *model = view->model();
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(model, signal, this, &DataNavigator::updateButtons);
    connect(model, &QAbstractItemModel::modelReset, this, &DataNavigator::updateButtons);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataNavigator::updateButtons);
    updateButtons();
}

QList<DataNavigator::Button> DataNavigator::viewButtons()
{
    return { Button::First, Button::Prior, Button::Next, Button::Last, Button::Delete, Button::Post, Button::Cancel };
}

bool DataNavigator::editingCell() const
{
    return m_cells && m_cells->editor() != nullptr;
}

QHash<DataNavigator::Button, bool> DataNavigator::viewStates() const
{
    const int rows = m_view->model()->rowCount();
    // at is -1 without a current row. Example: with 3 rows and at 2, First and Prior are on while
    // Next and Last are off; with at -1, Next goes to row 0.
    const int at = m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
    const bool editing = editingCell();
    QHash<Button, bool> states;
    // Every button gets an entry, so the buttons this mode does not offer stay off.
    for (Button which : allButtons())
        states.insert(which, false);
    states.insert(Button::First, !editing && at > 0);
    states.insert(Button::Prior, !editing && at > 0);
    states.insert(Button::Next, !editing && at < rows - 1);
    states.insert(Button::Last, !editing && at < rows - 1);
    states.insert(Button::Delete, !editing && at >= 0);
    states.insert(Button::Post, editing);
    states.insert(Button::Cancel, editing);
    return states;
}

void DataNavigator::viewAction(Button which)
{
    const int at = m_view->currentIndex().row();
    switch (which) {
    case Button::First:
        moveToRow(0);
        break;
    case Button::Prior:
        moveToRow(at - 1);
        break;
    case Button::Next:
        moveToRow(at + 1);
        break;
    case Button::Last:
        moveToRow(m_view->model()->rowCount() - 1);
        break;
    case Button::Delete:
        m_view->model()->removeRow(at);
        // The current row keeps its position, or becomes the new last row. Example: deleting row 4
        // of 5 gives qMin(4, 3), so row 3; deleting the only row gives -1, so nothing is selected.
        moveToRow(qMin(at, m_view->model()->rowCount() - 1));
        break;
    case Button::Post:
    case Button::Cancel:
        m_cells->finish(which == Button::Post);
        break;
    default:
        break;
    }
}

void DataNavigator::moveToRow(int row)
{
    // The current column is kept, or column 0 when there is none. A row out of range gives an
    // invalid index and leaves the current cell unchanged.
    const int column = qMax(m_view->currentIndex().column(), 0);
    const QModelIndex target = m_view->model()->index(row, column);
    if (target.isValid())
        m_view->setCurrentIndex(target);
}

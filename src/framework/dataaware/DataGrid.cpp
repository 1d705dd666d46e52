/*
 * A QTableView over a DatasetTableModel that keeps the current cell on the dataset's current row
 * both ways. followDataset moves the cell when the dataset moves, and currentChanged moves the
 * dataset when the user moves the cell. The flags m_following and m_moving stop each from setting
 * off the other. The grid's FieldLink asks commitEdit before the data is used, so a refused cell
 * editor stays open. applyColumns installs a delegate for each column whenever the model resets.
 * The key and focus overrides make Enter, Tab, Up and Down work as row entry in a dataset: Enter
 * moves to the next column, and Down on the last row appends a row.
 */
#include "framework/dataaware/DataGrid.h"

#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/DatasetTableModel.h"
#include "framework/dataaware/FieldLink.h"
#include "framework/dataaware/LookupDelegate.h"
#include "framework/dataaware/MaskDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DatasetTableModel(this))
    , m_link(new FieldLink(this))
{
    // The link gets its answer from commitEdit, which is false when the model refused the open
    // editor's text.
    m_link->setCommitHandler([this] { return commitEdit(); });
    setModel(m_model);
    setAlternatingRowColors(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Rows are the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    updateEditTriggers();
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Guarded because the header may have more sections than the columns that were set; a
        // click emits the field name.
        if (section >= 0 && section < m_model->columns().size())
            Q_EMIT titleClicked(m_model->columnAt(section).field);
    });
    // A reset can change the columns, and delegates are per column, so they are set up again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
}

DataGrid::DataGrid(DataSource *source, QWidget *parent)
    : DataGrid(parent)
{
    setDataSource(source);
}

DataSource *DataGrid::dataSource() const
{
    return m_model->dataSource();
}

void DataGrid::setDataSource(DataSource *source)
{
    // Drops every connection from the old source to this grid, including recordChanged.
    if (DataSource *old = m_model->dataSource())
        disconnect(old, nullptr, this, nullptr);
    // The model hears of a change before the grid follows it.
    m_model->setDataSource(source);
    m_link->setDataSource(source);
    if (source)
        connect(source, &DataSource::recordChanged, this, &DataGrid::followDataset);
    // Puts the current cell on the new dataset's current row.
    followDataset();
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    followDataset();
}

void DataGrid::setRowSelect(bool rowSelect)
{
    m_rowSelect = rowSelect;
    // Whole-row selection also turns editing off (see updateEditTriggers).
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    updateEditTriggers();
    followDataset();
}

bool DataGrid::isReadOnly() const
{
    return m_model->isReadOnly();
}

void DataGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    updateEditTriggers();
}

void DataGrid::updateEditTriggers()
{
    // Row selection and read-only mode both open no cell editor.
    if (m_rowSelect || m_model->isReadOnly())
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    else
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

QString DataGrid::currentField() const
{
    const int section = currentIndex().column();
    // Empty when there is no current cell or it lies beyond the columns set.
    return section >= 0 && section < m_model->columns().size() ? m_model->columnAt(section).field : QString();
}

bool DataGrid::commitEdit()
{
    // With no editor open there is nothing to commit.
    if (state() != QAbstractItemView::EditingState)
        return true;
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return true;
    // The model counts refused writes; a higher count after commitData means the text was refused,
    // so the editor stays open and false is returned.
    const int refusals = m_model->refusals();
    commitData(editor);
    if (m_model->refusals() != refusals)
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void DataGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // The view would put the field's value back into an open cell editor,
    // dropping what is being typed: the cell being edited is left out.
    const QModelIndex at = currentIndex();
    const bool covers = state() == QAbstractItemView::EditingState && at.isValid() && topLeft.isValid()
        && at.row() >= topLeft.row() && at.row() <= bottomRight.row() && at.column() >= topLeft.column()
        && at.column() <= bottomRight.column();
    if (!covers) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const auto part = [&](int top, int left, int bottom, int right) {
        if (top <= bottom && left <= right)
            QTableView::dataChanged(m_model->index(top, left), m_model->index(bottom, right), roles);
    };
    // The changed rectangle is split into the four parts around the edited cell: the rows above,
    // the cells to its left, the cells to its right and the rows below. For example, a change over
    // rows 0–5 and columns 0–3 while editing (2,1) updates rows 0–1, cell (2,0), cells (2,2)–(2,3)
    // and rows 3–5.
    part(topLeft.row(), topLeft.column(), at.row() - 1, bottomRight.column());
    part(at.row(), topLeft.column(), at.row(), at.column() - 1);
    part(at.row(), at.column() + 1, at.row(), bottomRight.column());
    part(at.row() + 1, topLeft.column(), bottomRight.row(), bottomRight.column());
}

void DataGrid::applyColumns()
{
    // Each column's delegate is removed before the delegates are deleted, so the view holds none
    // that are gone.
    for (int i = 0; i < m_model->columnCount(); ++i)
        setItemDelegateForColumn(i, nullptr);
    qDeleteAll(m_delegates);
    m_delegates.clear();
    for (int i = 0; i < m_model->columns().size(); ++i) {
        const GridColumn &gc = m_model->columnAt(i);
        // A width of 0 or less leaves the view's width for that column.
        if (gc.width > 0)
            setColumnWidth(i, gc.width);
        QAbstractItemDelegate *delegate = nullptr;
        // A lookup column takes the lookup delegate even when it has a mask; check-box columns get
        // no mask delegate.
        if (gc.isLookup())
            delegate = new LookupDelegate(gc.lookup, gc.lookupKey, gc.lookupDisplay, this);
        else if (!gc.editMask.isEmpty() && !gc.checkBox)
            delegate = new MaskDelegate(gc.editMask, this);
        if (delegate) {
            m_delegates.append(delegate);
            setItemDelegateForColumn(i, delegate);
        }
    }
}

void DataGrid::followDataset()
{
    // The grid itself is moving the dataset (currentChanged), so the cell is already where it
    // should be.
    if (m_moving)
        return;
    const int row = m_model->currentRow();
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    // A row just added is typed in from its first column; any other row
    // keeps the column the user was in.
    const bool newRow = m_model->isInsertRow(row) && currentIndex().row() != row;
    const int column = currentIndex().isValid() && !newRow ? currentIndex().column() : firstEditableColumn();
    const QModelIndex target = m_model->index(row, column);
    // Keeps currentChanged from moving the dataset back while the cell follows it.
    m_following = true;
    if (target != currentIndex())
        selectionModel()->setCurrentIndex(target,
            QItemSelectionModel::ClearAndSelect
                | (m_rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    m_following = false;
    scrollTo(target);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Nothing to do when the dataset is being followed, while the model changes its rows, or when
    // the row is already the dataset's.
    if (m_following || m_model->isChangingRows() || !current.isValid() || current.row() == m_model->currentRow())
        return;
    m_moving = true;
    const bool moved = m_model->moveToRow(current.row());
    m_moving = false;
    // Queued, so the cell goes back to the dataset's row after this change of current index has
    // finished.
    if (!moved || current.row() != m_model->currentRow()) {
        // The dataset stayed (a post was refused) or went elsewhere.
        QMetaObject::invokeMethod(this, &DataGrid::followDataset, Qt::QueuedConnection);
    }
}

int DataGrid::firstEditableColumn() const
{
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!isColumnHidden(column) && !m_model->columnAt(column).readOnly)
            return column;
    }
    // With no visible editable column, column 0.
    return 0;
}

void DataGrid::moveToNextColumn()
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return;
    int row = at.row();
    int column = at.column() + 1;
    // Hidden columns are skipped; wrapping to a new row lands on its first visible column, not the
    // first editable one.
    while (column < m_model->columnCount() && isColumnHidden(column))
        ++column;
    if (column >= m_model->columnCount()) {
        // Past the last column of the last row the row being typed is
        // saved, as leaving it for the next row would.
        if (row + 1 >= m_model->rowCount()) {
            DataSource *source = m_model->dataSource();
            // Only a row being edited is posted; the cell then moves to the first editable column,
            // with qMin guarding against a row count that shrank.
            if (source && source->isEditing() && source->post())
                setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), firstEditableColumn()));
            return;
        }
        ++row;
        column = 0;
        while (column < m_model->columnCount() && isColumnHidden(column))
            ++column;
    }
    setCurrentIndex(m_model->index(row, column));
}

bool DataGrid::event(QEvent *event)
{
    // The grid's own F2 (edit the cell) comes before a window's shortcut
    // on the same key.
    if (event->type() == QEvent::ShortcutOverride && editTriggers().testFlag(QAbstractItemView::EditKeyPressed)
        && state() != QAbstractItemView::EditingState) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only F2 with no modifier other than the keypad's; the override is taken only when F2
        // opens an editor and none is open.
        if (key->key() == Qt::Key_F2 && !(key->modifiers() & ~Qt::KeypadModifier)) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell editor commits it (SubmitModelCache): then on to the next column.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    // Passed on as NoHint so the view does not act on the hint itself; the move to the next column
    // is done here.
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter)
        moveToNextColumn();
}

bool DataGrid::focusNextPrevChild(bool next)
{
    // Tab walks the cells, but past the last one (or before the first) it
    // leaves the grid: a table view would start over and keep the focus.
    const QModelIndex at = currentIndex();
    const int last = m_model->columnCount() - 1;
    // Forward, the edge is the last row's last column; backward, the first row at or before its
    // first editable column.
    const bool edge = !at.isValid()
        || (next ? at.row() == m_model->rowCount() - 1 && at.column() >= last
                 : at.row() == 0 && at.column() <= firstEditableColumn());
    // While a cell is being edited, Tab stays with the table view even at an edge.
    if (edge && state() != QAbstractItemView::EditingState)
        return QAbstractScrollArea::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab leaves the grid from any cell.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (event->modifiers() & Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // Calls the scroll area's version, skipping the table view's walk through the cells.
        QAbstractScrollArea::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    DataSource *source = m_model->dataSource();
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const bool editing = state() == QAbstractItemView::EditingState;
    // These keys are handled only without modifiers, with no editor open and an active source; the
    // rest go to the table view.
    if (plain && !editing && source && source->isActive()) {
        Dataset *d = source->dataset();
        const int row = currentIndex().row();
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveToNextColumn();
            event->accept();
            return;
        case Qt::Key_Escape:
            if (source->isEditing()) {
                source->cancel();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Up:
            // Up from an inserted row the user has not changed cancels it, dropping the blank row.
            if (m_model->isInsertRow(row) && !source->isModified()) {
                source->cancel();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Down:
            if (row == m_model->rowCount() - 1 || m_model->rowCount() == 0) {
                // Down on an inserted row still unchanged is swallowed, so no second blank row is
                // appended.
                if (m_model->isInsertRow(row) && !source->isModified()) {
                    event->accept();
                    return;
                }
                // Down on the last row appends a row when m_appendOnDown is set and the grid is
                // not read-only; the grid then follows through recordChanged.
                if (m_appendOnDown && !isReadOnly()) {
                    d->append();
                    event->accept();
                    return;
                }
            }
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

#include "framework/dataaware/DataGrid.h"

#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/DatasetTableModel.h"
#include "framework/dataaware/LookupDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_model(new DatasetTableModel(this))
{
    setModel(m_model);
    setAlternatingRowColors(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    updateEditTriggers();
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < m_model->columns().size())
            Q_EMIT titleClicked(m_model->columnAt(section).field);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
}

DataGrid::DataGrid(DataSource *source, QWidget *parent) : DataGrid(parent)
{
    setDataSource(source);
}

DataSource *DataGrid::dataSource() const
{
    return m_model->dataSource();
}

void DataGrid::setDataSource(DataSource *source)
{
    if (DataSource *old = m_model->dataSource())
        disconnect(old, nullptr, this, nullptr);
    // The model hears of a change before the grid follows it.
    m_model->setDataSource(source);
    if (source)
        connect(source, &DataSource::recordChanged, this, &DataGrid::followDataset);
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
    if (m_rowSelect || m_model->isReadOnly())
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    else
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

QString DataGrid::currentField() const
{
    const int section = currentIndex().column();
    return section >= 0 && section < m_model->columns().size() ? m_model->columnAt(section).field : QString();
}

void DataGrid::applyColumns()
{
    for (int i = 0; i < m_model->columnCount(); ++i)
        setItemDelegateForColumn(i, nullptr);
    qDeleteAll(m_delegates);
    m_delegates.clear();
    for (int i = 0; i < m_model->columns().size(); ++i) {
        const GridColumn &gc = m_model->columnAt(i);
        if (gc.width > 0)
            setColumnWidth(i, gc.width);
        if (gc.isLookup()) {
            auto *delegate = new LookupDelegate(gc.lookup, gc.lookupKey, gc.lookupDisplay, this);
            m_delegates.append(delegate);
            setItemDelegateForColumn(i, delegate);
        }
    }
}

void DataGrid::followDataset()
{
    if (m_moving)
        return;
    const int row = m_model->currentRow();
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(row, column);
    m_following = true;
    if (target != currentIndex())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                                      | (m_rowSelect ? QItemSelectionModel::Rows
                                                                     : QItemSelectionModel::NoUpdate));
    m_following = false;
    scrollTo(target);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || m_model->isChangingRows() || !current.isValid() || current.row() == m_model->currentRow())
        return;
    m_moving = true;
    const bool moved = m_model->moveToRow(current.row());
    m_moving = false;
    if (!moved || current.row() != m_model->currentRow()) {
        // The dataset stayed (a post was refused) or went elsewhere.
        QMetaObject::invokeMethod(this, &DataGrid::followDataset, Qt::QueuedConnection);
    }
}

void DataGrid::moveToNextColumn()
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return;
    int row = at.row();
    int column = at.column() + 1;
    while (column < m_model->columnCount() && isColumnHidden(column))
        ++column;
    if (column >= m_model->columnCount()) {
        if (row + 1 >= m_model->rowCount())
            return;
        ++row;
        column = 0;
        while (column < m_model->columnCount() && isColumnHidden(column))
            ++column;
    }
    setCurrentIndex(m_model->index(row, column));
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell editor commits it (SubmitModelCache): then on to the next column.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter)
        moveToNextColumn();
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    DataSource *source = m_model->dataSource();
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const bool editing = state() == QAbstractItemView::EditingState;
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
            if (m_model->isInsertRow(row) && !source->isModified()) {
                source->cancel();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Down:
            if (row == m_model->rowCount() - 1 || m_model->rowCount() == 0) {
                if (m_model->isInsertRow(row) && !source->isModified()) {
                    event->accept();
                    return;
                }
                if (m_appendOnDown && !isReadOnly()) {
                    d->append();
                    event->accept();
                    return;
                }
            }
            break;
        default: break;
        }
    }
    QTableView::keyPressEvent(event);
}

/*
 * Filters key presses on a DataGrid itself to add Insert and Delete actions on the grid's dataset.
 * Only the keys enabled in the bit mask given at construction are taken.
 */
#include "framework/dataaware/GridKeys.h"

#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataSource.h"

#include <QKeyEvent>

GridKeys::GridKeys(DataGrid *grid, int keys)
    : QObject(grid)
    , m_grid(grid)
    , m_keys(keys)
{
    grid->installEventFilter(this);
}

bool GridKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Keys typed in a cell's editor are the editor's.
    if (event->type() != QEvent::KeyPress || watched != m_grid)
        return false;
    DataSource *fonte = m_grid->dataSource();
    Dataset *ds = fonte ? fonte->dataset() : nullptr;
    // With no active dataset, keys pass on to the grid unchanged.
    if (!ds || !ds->isActive())
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Insert && (m_keys & InsertAppends)) {
        // A row in edit is posted first; if the post fails, nothing is appended, yet the key is
        // still consumed.
        if (!ds->isEditing() || fonte->post())
            ds->append();
        return true;
    }
    if (key == Qt::Key_Delete && (m_keys & DeleteRemoves) && !ds->isEmpty()) {
        // Delete on an unposted new row cancels the insert instead of removing a stored row.
        if (ds->state() == Dataset::State::Insert)
            ds->cancel();
        else
            ds->remove();
        return true;
    }
    return false;
}

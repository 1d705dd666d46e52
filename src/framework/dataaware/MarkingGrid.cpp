/*
 * A read-only grid that selects whole rows and hands the marking of a row to a callback set by its
 * owner. A double click or the space bar runs that callback.
 */
#include "framework/dataaware/MarkingGrid.h"

#include "framework/dataaware/DataSource.h"

#include <QKeyEvent>

MarkingGrid::MarkingGrid(QWidget *parent)
    : DataGrid(parent)
{
    setRowSelect(true);
    setReadOnly(true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { toggleCurrent(); });
}

void MarkingGrid::toggleCurrent()
{
    // The callback runs only when it is set and the data source is active with at least one row.
    if (m_toggle && dataSource() && dataSource()->isActive() && !dataSource()->dataset()->isEmpty())
        m_toggle();
}

void MarkingGrid::keyPressEvent(QKeyEvent *event)
{
    // Space is consumed here and never reaches DataGrid.
    if (event->key() == Qt::Key_Space) {
        toggleCurrent();
        event->accept();
        return;
    }
    DataGrid::keyPressEvent(event);
}

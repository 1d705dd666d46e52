#pragma once

#include "framework/dataaware/GridColumn.h"

#include <QTableView>

class DataSource;
class DatasetTableModel;
class FieldLink;

// A table of the rows of a DataSource, over its own DatasetTableModel.
//
// The current row is the dataset's: moving in the grid moves the cursor and
// moving the cursor moves the grid. Cells are edited in place (check-box
// columns by clicking, lookup columns with a combo; F2 opens the cell's
// editor even where the window has F2 for something else); Enter moves to
// the next column (and on to the next row; past the last cell it saves the
// row); Escape cancels the dataset's edit. A new row starts in its first
// editable column. Tab walks the cells and leaves the grid past the last
// one; Ctrl+Tab leaves it from any cell. With
// appendOnDown, Down on the last row appends a row; Down on a new row nobody
// has typed in stays there, and Up leaves it (cancelled). A cell being
// edited is written before the dataset posts, like a bound editor. Clicking a title
// only reports its field (titleClicked): the window re-sorts by querying
// again, the grid never sorts. Rows come in alternate colours.
class DataGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(bool rowSelect READ rowSelect WRITE setRowSelect)
    Q_PROPERTY(bool appendOnDown READ appendOnDown WRITE setAppendOnDown)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DataGrid(QWidget *parent = nullptr);
    explicit DataGrid(DataSource *source, QWidget *parent = nullptr);

    DataSource *dataSource() const;
    void setDataSource(DataSource *source);
    void setColumns(const QList<GridColumn> &columns);
    DatasetTableModel *tableModel() const { return m_model; }

    // Whole rows are selected and cells are not edited.
    bool rowSelect() const { return m_rowSelect; }
    void setRowSelect(bool rowSelect);
    bool appendOnDown() const { return m_appendOnDown; }
    void setAppendOnDown(bool appendOnDown) { m_appendOnDown = appendOnDown; }
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    // The field of the current column (empty when none).
    QString currentField() const;
    // Writes the text of an open cell editor to its field (also done before
    // the dataset posts); false when the text was refused.
    bool commitEdit();

Q_SIGNALS:
    void titleClicked(const QString &field);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void dataChanged(
        const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles = QList<int>()) override;

private:
    void followDataset();
    void applyColumns();
    void moveToNextColumn();
    int firstEditableColumn() const;
    void updateEditTriggers();

    DatasetTableModel *m_model;
    FieldLink *m_link;
    QList<QAbstractItemDelegate *> m_delegates;
    bool m_rowSelect = false;
    bool m_appendOnDown = false;
    bool m_following = false;
    bool m_moving = false;
};

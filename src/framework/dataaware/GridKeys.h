#pragma once

#include <QObject>

class DataGrid;

// Keys a child grid adds to its own: Insert appends a row (the rules of
// the dataset run as with the navigator's "Adicionar") and Delete removes
// the current row at once. Only the keys given are taken.
class GridKeys : public QObject
{
    Q_OBJECT
public:
    enum Key { InsertAppends = 1, DeleteRemoves = 2 };
    GridKeys(DataGrid *grid, int keys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataGrid *m_grid;
    int m_keys;
};

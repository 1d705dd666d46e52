#pragma once

#include "framework/dataaware/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVector>

class DataSource;
class Dataset;

// A table model over the rows of a DataSource's dataset, one model column per
// GridColumn (every field of the dataset when none are given). Values are
// read from the dataset as the view asks for them, nothing is kept per row,
// so a dataset of 100,000 rows costs the model nothing.
//
// Display and edit texts follow the Brazilian formats (FieldFormat); check-box
// columns answer Qt::CheckStateRole; lookup columns edit their key field (a
// LookupDelegate chooses it). Changing a cell first moves the dataset's cursor
// to its row, then sets the field (entering edit as a bound editor does);
// text that is not a value of the field is refused with a message.
//
// While the dataset inserts, the new row is shown as an extra row at the end.
class DatasetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetTableModel(QObject *parent = nullptr);
    DatasetTableModel(DataSource *source, const QList<GridColumn> &columns = {}, QObject *parent = nullptr);

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    Dataset *dataset() const;

    void setColumns(const QList<GridColumn> &columns);
    // The columns shown (the dataset's fields when none were set).
    const QList<GridColumn> &columns() const { return m_shown; }
    const GridColumn &columnAt(int section) const { return m_shown.at(section); }
    int sectionOf(const QString &field) const;

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // The row of the dataset's cursor (the extra row while inserting); -1
    // when there is none.
    int currentRow() const;
    bool isInsertRow(int row) const;
    // Makes the row the dataset's current one (posting pending changes).
    bool moveToRow(int row);
    // Rows are being added or removed, or the model reset: a view's current
    // index moves by itself then, not by the user.
    bool isChangingRows() const { return m_changingRows; }
    // How many typed texts setData refused so far (the user was told why).
    int refusals() const { return m_refusals; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    int desiredRowCount() const;
    void rebuild();
    void resolveColumns();
    void syncRows();
    void rowChanged(int row);
    QVariant rowValue(int row, int column) const;
    bool isWritable(int section) const;

    DataSource *m_source = nullptr;
    QList<GridColumn> m_columns;
    QList<GridColumn> m_shown;
    QVector<int> m_fieldIndex; // dataset column of each section, -1 when missing
    QVector<int> m_keyIndex; // dataset column edited by each section
    int m_rowCount = 0;
    bool m_insertShown = false;
    bool m_readOnly = false;
    bool m_changingRows = false;
    int m_refusals = 0;
};

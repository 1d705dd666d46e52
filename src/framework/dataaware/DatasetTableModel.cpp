/*
 * Presents the active dataset of a data source as a flat table for views. The shown columns are
 * the given GridColumns, or every field when none are given. Each maps to a field to display and a
 * field to write, which is the key field for lookups. Rows are the rows the dataset knows, plus
 * one last row while a row is being inserted. A reset of the source rebuilds the model; state,
 * record and field changes adjust the count by one row where they can and repaint the current row.
 * setData writes by moving the dataset to the row, entering edit and setting the field.
 */
#include "framework/dataaware/DatasetTableModel.h"

#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/FieldFormat.h"
#include "framework/services/Services.h"

DatasetTableModel::DatasetTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

DatasetTableModel::DatasetTableModel(DataSource *source, const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
{
    setDataSource(source);
}

void DatasetTableModel::setDataSource(DataSource *source)
{
    // Every connection from the previous source is dropped before the new one is wired.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &DataSource::dataReset, this, &DatasetTableModel::rebuild);
        connect(source, &DataSource::stateChanged, this, &DatasetTableModel::syncRows);
        connect(source, &DataSource::recordChanged, this, [this] {
            // Rows are adjusted first, so the current row, perhaps the insert row just added,
            // exists when it is repainted.
            syncRows();
            rowChanged(currentRow());
        });
        connect(source, &DataSource::fieldChanged, this, [this](int column) {
            syncRows();
            // -1 means the whole record was posted, so every cell is repainted.
            if (column < 0 && m_rowCount > 0)
                Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
            else
                rowChanged(currentRow());
        });
        connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            // Without a source the model empties.
            rebuild();
        });
    }
    rebuild();
}

Dataset *DatasetTableModel::dataset() const
{
    // Null when the source is missing, disabled or closed, so every method below then shows
    // nothing.
    return m_source && m_source->isActive() ? m_source->dataset() : nullptr;
}

void DatasetTableModel::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    rebuild();
}

void DatasetTableModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The flags depend on m_readOnly, and dataChanged makes views ask for them again. It is
    // skipped when there are no rows, where the last index would be invalid.
    if (m_rowCount > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

int DatasetTableModel::sectionOf(const QString &field) const
{
    for (int i = 0; i < m_shown.size(); ++i) {
        // The match is case-insensitive, and the result is an index into the shown columns, not
        // into the dataset.
        if (m_shown.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DatasetTableModel::rebuild()
{
    // m_changingRows goes back to its previous value, so a rebuild reached inside another row
    // change leaves the flag set.
    const bool changing = std::exchange(m_changingRows, true);
    beginResetModel();
    resolveColumns();
    m_rowCount = desiredRowCount();
    m_insertShown = m_source && m_source->state() == Dataset::State::Insert;
    endResetModel();
    m_changingRows = changing;
}

void DatasetTableModel::resolveColumns()
{
    Dataset *d = dataset();
    m_shown = m_columns;
    // When no columns are given, there is one per field, with no title, so the header shows the
    // field name.
    if (m_shown.isEmpty() && d) {
        for (int c = 0; c < d->fieldCount(); ++c)
            m_shown.append(GridColumn { d->column(c).name });
    }
    m_fieldIndex.clear();
    m_keyIndex.clear();
    for (const GridColumn &gc : std::as_const(m_shown)) {
        m_fieldIndex.append(d ? d->fieldIndex(gc.field) : -1);
        // Lookups write their key field. Both lists hold -1 for a field the dataset lacks.
        m_keyIndex.append(d ? d->fieldIndex(gc.isLookup() ? gc.keyField : gc.field) : -1);
    }
}

int DatasetTableModel::desiredRowCount() const
{
    const Dataset *d = dataset();
    if (!d)
        return 0;
    // Example: with 10 rows known and a row being inserted, the model has 11 rows and the new one
    // is row 10.
    return d->rowsKnown() + (d->state() == Dataset::State::Insert ? 1 : 0);
}

void DatasetTableModel::syncRows()
{
    const int wanted = desiredRowCount();
    const bool inserting = m_source && m_source->state() == Dataset::State::Insert;
    // When the count is unchanged, only the flag follows the state.
    if (wanted == m_rowCount) {
        m_insertShown = inserting;
        return;
    }
    // An insert began, so one row is appended. Example: going from 10 to 11 rows calls
    // beginInsertRows for rows 10 to 10.
    if (inserting && !m_insertShown && wanted == m_rowCount + 1) {
        m_changingRows = true;
        beginInsertRows({}, m_rowCount, m_rowCount);
        m_rowCount = wanted;
        m_insertShown = true;
        endInsertRows();
        m_changingRows = false;
    } else if (!inserting && m_insertShown && wanted == m_rowCount - 1) {
        m_changingRows = true;
        beginRemoveRows({}, m_rowCount - 1, m_rowCount - 1);
        m_rowCount = wanted;
        m_insertShown = false;
        endRemoveRows();
        m_changingRows = false;
    } else {
        rebuild();
    }
}

void DatasetTableModel::rowChanged(int row)
{
    if (row >= 0 && row < m_rowCount && columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DatasetTableModel::currentRow() const
{
    const Dataset *d = dataset();
    if (!d)
        return -1;
    // The insert row is always the last one, at rowsKnown. Otherwise recNo is 1-based, so recNo 1
    // is row 0.
    if (d->state() == Dataset::State::Insert)
        return d->rowsKnown();
    return d->recNo() - 1;
}

bool DatasetTableModel::isInsertRow(int row) const
{
    const Dataset *d = dataset();
    return d && d->state() == Dataset::State::Insert && row == d->rowsKnown();
}

bool DatasetTableModel::moveToRow(int row)
{
    Dataset *d = dataset();
    if (!d || row < 0 || row >= m_rowCount)
        return false;
    // When the dataset is already on that row, or the row is the insert row, the result is true
    // without moving the dataset.
    if (isInsertRow(row) || (d->state() != Dataset::State::Insert && row == d->recNo() - 1))
        return true;
    return d->moveTo(row + 1);
}

QVariant DatasetTableModel::rowValue(int row, int column) const
{
    const Dataset *d = dataset();
    if (!d || column < 0)
        return {};
    // The insert row's values come from the record being built, not from the stored rows; rows
    // past rowsKnown give nothing.
    if (isInsertRow(row))
        return d->value(column);
    return row < d->rowsKnown() ? d->valueAt(row, column) : QVariant();
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    const Dataset *d = dataset();
    if (!d || !index.isValid() || index.row() >= m_rowCount || index.column() >= m_shown.size())
        return {};
    const GridColumn &gc = m_shown.at(index.column());
    const int c = m_fieldIndex.at(index.column());
    // A field the dataset lacks gives empty data in every role.
    if (c < 0)
        return {};
    const Column &column = d->column(c);
    switch (role) {
    case Qt::DisplayRole: {
        // Check-box columns show no text; their state comes through CheckStateRole.
        if (gc.checkBox)
            return {};
        QString text = FieldFormat::display(column, rowValue(index.row(), c));
        // Blob fields show only their first line. Example: "um\ndois" shows "um".
        if (column.kind == FieldKind::TextBlob || column.kind == FieldKind::Blob)
            text = text.section(QLatin1Char('\n'), 0, 0);
        return text;
    }
    case Qt::EditRole:
        // Editors receive the key of a lookup, the raw value of a check box, or otherwise the
        // formatted text that setData parses back.
        if (gc.isLookup())
            return rowValue(index.row(), m_keyIndex.at(index.column()));
        if (gc.checkBox)
            return rowValue(index.row(), c);
        return FieldFormat::display(column, rowValue(index.row(), c));
    case Qt::CheckStateRole:
        if (!gc.checkBox)
            return {};
        // The trimmed value is matched with checkedValue, case-insensitively; any other value is
        // unchecked.
        return rowValue(index.row(), c).toString().trimmed().compare(gc.checkedValue, Qt::CaseInsensitive) == 0
            ? Qt::Checked
            : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // A lookup column keeps the default alignment even when its display field is numeric.
        if (FieldFormat::isNumeric(column) && !gc.isLookup())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range go to the base class; other roles give nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole)
        return {};
    const GridColumn &gc = m_shown.at(section);
    return gc.title.isEmpty() ? gc.field : gc.title;
}

bool DatasetTableModel::isWritable(int section) const
{
    const Dataset *d = dataset();
    // A column is writable only with an active dataset, when neither the model nor the column is
    // read-only, and when the written field has a non-empty origin.
    if (!d || m_readOnly || m_shown.at(section).readOnly)
        return false;
    const int c = m_keyIndex.at(section);
    return c >= 0 && !d->column(c).origin.isEmpty();
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() >= m_shown.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (isWritable(index.column()))
        f |= m_shown.at(index.column()).checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool DatasetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rowCount || !isWritable(index.column()))
        return false;
    const GridColumn &gc = m_shown.at(index.column());
    QVariant stored = value;
    if (gc.checkBox) {
        // Check states and Bool edit values become checkedValue or uncheckedValue; other edit
        // values go through as given.
        if (role == Qt::CheckStateRole)
            stored = value.toInt() == Qt::Checked ? gc.checkedValue : gc.uncheckedValue;
        else if (role != Qt::EditRole)
            return false;
        else if (value.typeId() == QMetaType::Bool)
            stored = value.toBool() ? gc.checkedValue : gc.uncheckedValue;
    } else if (role != Qt::EditRole) {
        return false;
    } else if (value.typeId() == QMetaType::QString) {
        const Column &column = dataset()->column(m_keyIndex.at(index.column()));
        const FieldFormat::Parsed parsed = FieldFormat::parse(column, value.toString());
        if (!parsed.ok) {
            ++m_refusals;
            Services::prompter().message(MessageType::Error, parsed.error);
            return false;
        }
        // Empty text in a text field is stored as null.
        stored = column.isText() && value.toString().isEmpty() ? QVariant() : parsed.value;
    }
    const QString target = gc.isLookup() ? gc.keyField : gc.field;
    // The move comes first, so the edit begins on that row. enterEdit fails, for example, with
    // autoEdit off and no edit under way.
    if (!moveToRow(index.row()) || !m_source->enterEdit())
        return false;
    Dataset *d = dataset();
    // The value is written by field name, to the key field for lookups.
    return d && d->setValue(target, stored);
}

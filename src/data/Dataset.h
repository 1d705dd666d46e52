#pragma once

#include "data/Column.h"
#include "data/Field.h"
#include "data/RowLayout.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class Connection;
class Dataset;
class QTimer;
class RowCursor;

// Read access to one row of a dataset, for calculated fields and filters.
class RecordView
{
public:
    RecordView(const Dataset &dataset, int row)
        : m_dataset(dataset)
        , m_row(row)
    {
    }
    QVariant value(const QString &field) const;
    QVariant value(int column) const;
    const Dataset &dataset() const { return m_dataset; }

private:
    const Dataset &m_dataset;
    int m_row; // storage row; -1 for the row being edited
};

// How locate compares values.
struct LocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false; // the row's value starts with the one given
    // The row's value holds the one given anywhere (one text field, without
    // regard to case; a list read by key asks the database, CONTAINING).
    bool containing = false;
};

// A detail parameter (and column) filled from a master's field.
struct MasterLink
{
    QString detailField;
    QString masterField;
};

// The rows of a query held in memory, with a current row, browsing and
// editing (a long list may hold a window of them, see setRowWindow).
// Opening reads the first rows and the exact count of all of them;
// the rest arrive a batch at each turn of the event loop, or at once when
// something needs them first (a row not read yet, last, locate past the
// rows read, a filter, append, a lookup, a snapshot restore). Posted changes go to the one table the query reads (its
// update table), by its key, in a statement committed at once. Database errors go to the connection's error handler;
// the operation then reports failure and the data stays as it was.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Calculation = std::function<QVariant(const RecordView &)>;
    using Filter = std::function<bool(const RecordView &)>;
    // Rows are shared between the dataset and its snapshots: a row is never
    // changed in place, a post puts a new one in its stead.
    using SharedRow = std::shared_ptr<const char[]>;

    explicit Dataset(Connection *connection, QObject *parent = nullptr);
    ~Dataset() override;

    Connection *connection() const { return m_connection; }
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    // The table posted changes go to; by default the first table after FROM.
    void setUpdateTable(const QString &table) { m_updateTable = table.toUpper(); }
    QString updateTable() const;
    // The columns that find a row in the update table; by default its primary key.
    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }
    QStringList keyFields() const;
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name.toUpper()); }
    // The dataset becomes a detail: the linked parameters come from the
    // master's current row, the dataset re-reads when that row changes, and
    // a new row gets the linked columns from the master.
    void setMaster(Dataset *master, const QList<MasterLink> &links);
    Dataset *master() const { return m_master; }

    bool open();
    // The rows as they are, to be put back by restore (a unit of work that
    // was undone). A row being edited is not part of it.
    struct Snapshot
    {
        bool active = false;
        quint64 opening = 0; // which opening of the dataset the rows belong to
        int received = 0; // rows read from the database by then
        std::vector<SharedRow> rows;
        std::vector<qint64> keys; // of every row, while rows are read by key
        int gapAt = -1; // where the keys still to come go (see Dataset::last)
        int current = -1;
    };
    Snapshot snapshot() const;
    // Cancels an edit and puts the rows of the snapshot back, with its
    // current row; a dataset that was closed is closed again, and one opened
    // again (or that read more rows) since the snapshot reads its rows anew.
    void restore(const Snapshot &snapshot);
    // Runs the SQL as a statement (UPDATE, INSERT, DELETE) with the
    // parameters, committed at once.
    bool execSql();
    void close();
    bool refresh();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // How many rows opening reads at once (0: all of them), and how many
    // each later batch reads.
    void setFetchSizes(int firstRows, int batchRows);
    // True while rows of the opening are still to be read.
    bool isFetching() const { return m_cursor != nullptr; }
    // Reads every row still to come.
    void fetchAll();
    // A list of many rows keeps about this many of them in memory at most
    // (0, the default: it keeps every row it reads). Such a list holds the
    // keys of all its rows, in order, reads the rows themselves by key a
    // page at a time as they are used and lets go of those far from use;
    // it needs one integer key column among the query's (it keeps every
    // row otherwise). It opens without counting: rowsKnown() grows as the
    // keys arrive, recordCount() reads those still to come. A name search
    // (locate without case, by the start of a text) asks the database.
    void setRowWindow(int rows) { m_window = rows > 0 ? std::max(rows, 4 * PageRows) : 0; }
    // The window of the lists of a window (clients, prospects): a few
    // thousand rows, some megabytes of the widest rows.
    static constexpr int ListWindow = 3000;
    // Going to the last row of such a list while its keys still come reads
    // the last rows at once (backwards, by the list's order turned) instead
    // of waiting for every key: the keys still to come then go before them,
    // and the position (recNo) grows as they do, on the same row.
    void setLastRowsAhead(bool ahead) { m_lastAhead = ahead; }
    int rowWindow() const { return m_window; }
    // How many rows are held in memory now.
    int rowsHeld() const { return m_bounded ? m_heldCount : int(m_rows.size()); }
    // True when this opening reads its rows by key (see setRowWindow).
    bool readsByKey() const { return m_bounded; }

    // Browsing (over the rows the filter lets through).
    // How many rows there are; a list read by key reads the keys still to
    // come first.
    int recordCount() const;
    // The rows known without reading more: the count once every row (or key)
    // has come. What a grid and a status show while a long list arrives.
    int rowsKnown() const;
    bool countKnown() const { return !(m_bounded && m_cursor); }
    int recNo() const { return m_current + 1; } // 1-based; 0 when empty
    bool isEmpty() const { return rowsKnown() == 0; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int recNo);
    bool locate(const QStringList &fields, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &field, const QVariant &value, LocateOptions options = {})
    {
        return locate(QStringList { field }, QVariantList { value }, options);
    }

    // Editing.
    bool append();
    bool insert();
    bool edit();
    bool post();
    void cancel();
    bool remove();
    // Called from a before-event: the operation under way does not happen.
    void abort() { m_aborted = true; }

    // Fields: the query's columns, then calculated and lookup fields.
    int fieldCount() const { return int(m_columns.size()); }
    int fieldIndex(const QString &name) const { return m_index.value(name.toUpper(), -1); }
    const Column &column(int index) const { return m_columns[index]; }
    Field field(const QString &name) { return Field(this, fieldIndex(name)); }
    Field field(int index) { return Field(this, index); }
    QVariant value(int column) const;
    QVariant value(const QString &name) const { return value(fieldIndex(name)); }
    // False when the value cannot be held (text that is not a date for a
    // date column) or the row cannot be edited.
    bool setValue(int column, const QVariant &value);
    bool setValue(const QString &name, const QVariant &value) { return setValue(fieldIndex(name), value); }
    // The value of a row by its position among the visible rows (1-based recNo - 1).
    QVariant valueAt(int visibleRow, int column) const;
    void setRequired(const QString &field, bool required = true);

    void addCalculatedField(const QString &name, FieldKind kind, Calculation calculation);
    void addLookupField(const QString &name, const QString &keyField, Dataset *lookup, const QString &lookupKey,
        const QString &lookupResult);
    // The first value of resultField in the row whose keyField equals key.
    QVariant lookupValue(const QString &keyField, const QVariant &key, const QString &resultField) const;

    void setFilter(Filter filter);
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }

    // While disabled, windows and details are not told of moves and changes;
    // enabling tells them once.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

Q_SIGNALS:
    // Record rules and other listeners (always sent).
    void beforeOpen(Dataset *dataset);
    void afterOpen(Dataset *dataset);
    void beforeInsert(Dataset *dataset);
    void afterInsert(Dataset *dataset);
    void beforeEdit(Dataset *dataset);
    void beforePost(Dataset *dataset);
    void afterPost(Dataset *dataset);
    // A post that did not happen after its before-post handlers ran (one of
    // them stopped it, a required field was empty, or the database refused
    // the row): the row stays in edit, and what the handlers began can be
    // undone.
    void postFailed(Dataset *dataset);
    void beforeDelete(Dataset *dataset);
    void afterDelete(Dataset *dataset);
    void beforeCancel(Dataset *dataset);
    void afterCancel(Dataset *dataset);
    void afterScroll(Dataset *dataset);
    void fieldChanged(Dataset *dataset, int column);
    // Windows and details (not sent while controls are disabled).
    void stateChanged();
    void currentRowChanged();
    void dataChanged(int column);
    void dataReset();

private:
    friend class RecordView;
    static constexpr int PageRows = 100; // rows read by key at once
    struct Extra
    {
        Calculation calculation;
    };
    int storedCount() const { return m_layout.count(); }
    int storageRow(int visibleRow) const;
    // A stored row, read from the database first when it has not come yet;
    // null past the last row.
    const char *rowAt(int storageRow) const;
    QVariant storedValue(int storageRow, int column) const;
    bool readAllAtOnce();
    bool startFetching();
    // Rows read by key (see setRowWindow).
    bool prepareByKey();
    bool readKeysAtOnce();
    bool startFetchingKeys();
    // The keys of the last rows, read backwards, after those come so far:
    // the keys still to come go between (at m_gapAt). False when the list
    // cannot be read so (no order to turn, or few keys left to come).
    bool readLastKeys();
    // Puts keys that came from the list's reading where they belong.
    void placeKeys(const std::vector<qint64> &keys);
    int batchSize(int rows) const { return m_bounded ? rows * KeysPerRow : rows; }
    void readPage(int storageRow);
    // Takes out of the list the rows whose keys the database no longer
    // gives (another workstation deleted them).
    void dropGone(std::vector<int> storageRows);
    // The current row, read first if needed; null, with a word to the
    // user, when it is no longer in the database.
    const char *currentRow();
    // False, with a word to the user, when a statement on the current row
    // (found by its non-null key values) changed nothing: the row is gone.
    bool foundRow(quint64 affected, const QVector<QVariant> &keyValues) const;
    void holdRow(int storageRow, SharedRow row);
    void letGo(int around);
    void rebuildHeld();
    void insertStored(int storageRow, SharedRow row);
    void replaceStored(int storageRow, SharedRow row);
    void eraseStored(int storageRow);
    int findKey(qint64 key);
    int findStartingWith(int column, const QString &text);
    int findContaining(int column, const QString &text);
    // The key of the first row a query built around the list's own finds,
    // with the list's parameters and then the given ones; CannotAsk when the
    // database could not be asked.
    int findFirst(const QStringList &sqls, const QVector<QVariant> &values);
    bool receive(int max);
    void fetchUpTo(int storageRows);
    void stopFetching();
    void countChanged();
    int findRow(const QVector<int> &columns, const QVariantList &values, LocateOptions options) const;
    // The first row whose text field holds the text, without regard to case.
    int findContainedIn(int column, const QString &text) const;
    QVariant computedValue(int storageRow, int column) const;
    bool fireBefore(void (Dataset::*signal)(Dataset *));
    bool ensureBrowse();
    bool startInsert(int position);
    void setCurrent(int visibleRow);
    void setState(State state);
    void rebuildVisible();
    void rebuildIndex();
    void notifyReset();
    QVector<QVariant> parameterValues(const QStringList &names) const;
    QList<int> writableColumns(bool changedOnly) const;
    // "KEY = ?" pieces and values that find the current row in the update table.
    bool keyCondition(QStringList &where, QVector<QVariant> &values) const;
    // The message of a row another workstation deleted.
    static QString goneMessage();
    bool writeInsert();
    bool writeUpdate();
    bool checkRequired();
    void masterMoved();
    void invalidateLookups()
    {
        ++m_generation;
        m_lookupCache.clear();
    }

    Connection *m_connection;
    QString m_sql;
    QString m_updateTable;
    QStringList m_keyFields;
    bool m_readOnly = false;
    QHash<QString, QVariant> m_params;
    QPointer<Dataset> m_master;
    QList<MasterLink> m_links;

    RowLayout m_layout;
    QVector<Column> m_columns;
    QHash<QString, int> m_index;
    QVector<Extra> m_extras; // calculated fields, after the stored columns
    QList<QPair<Column, Calculation>> m_definedExtras;
    QStringList m_required;

    std::vector<SharedRow> m_rows; // null where a row read by key was let go
    std::unique_ptr<RowCursor> m_cursor; // while rows are still to be read
    QTimer *m_fetchTimer;
    int m_pending = 0; // rows counted but not read yet
    int m_received = 0; // rows read in this opening
    int m_firstRows = 200;
    int m_batchRows = 100;
    static constexpr int KeysPerRow = 50; // keys read in the time of one row
    int m_window = 0;
    bool m_bounded = false; // this opening reads its rows by key
    int m_keyColumn = -1;
    RowLayout m_keyLayout;
    std::vector<qint64> m_keys; // of every storage row, when read by key
    // While the last rows are read ahead of the keys still to come: where
    // those go, and the keys of the last rows (not to be placed twice).
    int m_gapAt = -1;
    bool m_lastAhead = false;
    std::unordered_set<qint64> m_lastKeys;
    std::deque<int> m_held; // storage rows read by key, the oldest first
    int m_heldCount = 0;
    std::vector<int> m_visible; // storage rows let through by the filter
    Filter m_filter;
    bool m_filtered = false;

    State m_state = State::Inactive;
    int m_current = -1; // visible row
    bool m_bof = true;
    bool m_eof = true;
    QVector<QVariant> m_buffer; // the row being edited or inserted
    QVector<bool> m_changed;
    int m_insertAt = -1; // storage position of the row being inserted
    bool m_aborted = false;
    int m_disabled = 0;

    quint64 m_opening = 0;
    mutable quint64 m_generation = 0;
    mutable QHash<QString, QHash<QString, int>> m_lookupCache;
};

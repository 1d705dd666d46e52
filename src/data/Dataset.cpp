/*
 * Holds the rows of one SELECT for browsing and editing, with a current row and a record state.
 * open reads the rows either in one read transaction or through a RowCursor that a zero-interval
 * timer feeds batch by batch, keeping a counted total so the row count is known before the rows
 * are; a bounded list reads keys instead and fills its rows by page. Values come through
 * RecordView, from stored rows, calculated extras or the edit buffer, and a filter maps visible
 * rows onto storage rows. post and remove write back with INSERT, UPDATE or DELETE over the update
 * table's columns and key fields, then change the kept rows in place. Notifications wait while
 * controls are disabled, and the last enable sends one reset.
 */
#include "data/Dataset.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "data/NamedParameters.h"
#include "data/RowCursor.h"
#include "data/RowTextMatch.h"
#include "data/SqlShape.h"
#include "data/SqlStatement.h"
#include "data/ValueConversion.h"
#include "data/Windows1252.h"

#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <climits>

using namespace Firebird;

namespace {

// Converts a value given by the caller to the column's kind before it enters the edit buffer. Null
// stays null, and blank text in a column that is not text becomes null, so clearing a date or
// number field empties it instead of failing to parse.
QVariant normalised(const Column &c, const QVariant &v)
{
    if (v.isNull())
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    if (isText && c.kind != FieldKind::Text && c.kind != FieldKind::TextBlob && v.toString().trimmed().isEmpty())
        return {};
    switch (c.kind) {
    case FieldKind::Text: {
        // Composed first, so a letter typed with a separate accent takes one place.
        const QString s = v.toString().normalized(QString::NormalizationForm_C);
        // Text is cut to the column's length when one is given: with length 4, "abcdef" is kept as
        // "abcd"; a length of 0 sets no limit.
        return c.length > 0 && s.size() > c.length ? s.left(c.length) : s;
    }
    case FieldKind::TextBlob:
        return v.toString().normalized(QString::NormalizationForm_C);
    case FieldKind::Blob:
        return v.toByteArray();
    case FieldKind::Integer:
        return v.toInt();
    case FieldKind::BigInt:
        return v.toLongLong();
    case FieldKind::Double:
    case FieldKind::Numeric:
        // Money, and text parsed as money, are kept as their stored double; text that does not
        // parse becomes the default Money value.
        if (v.metaType() == QMetaType::fromType<Money>())
            return v.value<Money>().toStoredDouble();
        if (isText)
            return Money::parse(v.toString()).value_or(Money()).toStoredDouble();
        return v.toDouble();
    case FieldKind::Date:
        if (isText)
            return Formats::parseDate(v.toString());
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    case FieldKind::Timestamp:
        if (isText)
            return ValueConversion::midnight(Formats::parseDate(v.toString()));
        // A plain date becomes the timestamp at its midnight.
        return v.typeId() == QMetaType::QDate ? ValueConversion::midnight(v.toDate()) : v.toDateTime();
    case FieldKind::Time:
        return v.toTime();
    }
    return v;
}

// Null matches only null. An exact, case-sensitive search on a column that is not text also
// accepts equal text forms, so the integer 5 matches "5"; otherwise both sides compare as text,
// with partialKey making "Sil" match "Silva".
bool matches(const QVariant &rowValue, const QVariant &wanted, LocateOptions options)
{
    if (wanted.isNull() || rowValue.isNull())
        return wanted.isNull() && rowValue.isNull();
    if (!options.caseInsensitive && !options.partialKey && rowValue.typeId() != QMetaType::QString)
        return rowValue == wanted || rowValue.toString() == wanted.toString();
    const QString a = rowValue.toString();
    const QString b = wanted.toString();
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return options.partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
}

// The first name after FROM, upper-cased: "select * from clientes c" gives "CLIENTES"; empty when
// the text has no FROM.
QString firstTableOf(const QString &sql)
{
    static const QRegularExpression from(
        QStringLiteral("\\bFROM\\s+([A-Za-z0-9_$]+)"), QRegularExpression::CaseInsensitiveOption);
    return from.match(sql).captured(1).toUpper();
}

} // namespace

QVariant RecordView::value(const QString &field) const
{
    return value(m_dataset.fieldIndex(field));
}

// Columns past the stored ones are calculated; a row of -1 stands for the edit buffer, so a
// calculation sees the values being typed.
QVariant RecordView::value(int column) const
{
    if (column < 0 || column >= m_dataset.fieldCount())
        return {};
    if (column >= m_dataset.storedCount())
        return m_dataset.computedValue(m_row, column);
    return m_row < 0 ? m_dataset.m_buffer.value(column) : m_dataset.storedValue(m_row, column);
}

Dataset::Dataset(Connection *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_fetchTimer(new QTimer(this))
{
    // A batch of rows at each turn of the event loop, so that a window over
    // a long list answers while the rest of it arrives.
    m_fetchTimer->setInterval(0);
    // Each tick reads one batch; the timer is started by startFetching and stopped once the cursor
    // is done.
    connect(m_fetchTimer, &QTimer::timeout, this, [this] { receive(batchSize(m_batchRows)); });
}

Dataset::~Dataset() = default;

// Rows of an open dataset belong to the old text, so changing it closes the dataset first.
void Dataset::setSql(const QString &sql)
{
    if (isActive())
        close();
    m_sql = sql;
}

QString Dataset::updateTable() const
{
    // Without an explicit table, writes go to the first table after FROM.
    return m_updateTable.isEmpty() ? firstTableOf(m_sql) : m_updateTable;
}

QStringList Dataset::keyFields() const
{
    // Without explicit key fields, the update table's primary key is read from the catalogue by
    // the connection.
    return m_keyFields.isEmpty() ? m_connection->primaryKey(updateTable()) : m_keyFields;
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    // Names are kept upper-case, so setting "id" and "ID" sets one parameter.
    m_params.insert(name.toUpper(), value);
}

// Every move or reset of the master reopens this detail through masterMoved; the previous master's
// connections are dropped first.
void Dataset::setMaster(Dataset *master, const QList<MasterLink> &links)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_links = links;
    if (master) {
        connect(master, &Dataset::currentRowChanged, this, &Dataset::masterMoved);
        connect(master, &Dataset::dataReset, this, &Dataset::masterMoved);
    }
}

// An edit in progress on the detail is cancelled, not posted, before the detail reopens on the
// master's new row; a closed detail stays closed.
void Dataset::masterMoved()
{
    if (!isActive())
        return;
    if (isEditing())
        cancel();
    open();
}

// Each name takes its set parameter, or null when none is set; a link whose detail field has that
// name (case-insensitive) replaces it with the master's current field value, and with several such
// links the last one wins.
QVector<QVariant> Dataset::parameterValues(const QStringList &names) const
{
    QVector<QVariant> values;
    values.reserve(names.size());
    for (const QString &name : names) {
        QVariant value = m_params.value(name);
        for (const MasterLink &link : m_links) {
            if (m_master && link.detailField.compare(name, Qt::CaseInsensitive) == 0)
                value = m_master->value(link.masterField);
        }
        values.append(value);
    }
    return values;
}

bool Dataset::open()
{
    if (isActive())
        close();
    Q_EMIT beforeOpen(this);
    // The opening count gives each open its own generation, so restore can tell whether a snapshot
    // was taken before a reopen.
    ++m_opening;
    stopFetching();
    m_rows.clear();
    m_keys.clear();
    rebuildHeld();
    m_received = 0;
    // Inside a unit of work the rows (or keys) are read in its transaction,
    // all of them, since the unit ends before the event loop turns again.
    const bool atOnce = m_connection->inUnit() || m_firstRows <= 0;
    // Bounded reading applies only when a window is set and prepareByKey accepts the query; it
    // then reads keys rather than whole rows.
    m_bounded = m_window > 0 && prepareByKey();
    const bool ok
        = m_bounded ? (atOnce ? readKeysAtOnce() : startFetchingKeys()) : (atOnce ? readAllAtOnce() : startFetching());
    // A failed read leaves no rows and does not enter Browse; the error has already gone to the
    // connection's handler.
    if (!ok) {
        stopFetching();
        m_rows.clear();
        m_keys.clear();
        rebuildHeld();
        m_received = 0;
        return false;
    }
    rebuildIndex();
    invalidateLookups();
    rebuildVisible();
    m_current = rowsKnown() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = rowsKnown() == 0;
    setState(State::Browse);
    Q_EMIT afterOpen(this);
    Q_EMIT afterScroll(this);
    notifyReset();
    return true;
}

// Binds the parameters, takes the layout from the statement's columns and copies every fetched row
// through the builder; the cursor is closed inside the unit so the transaction commits with
// nothing open.
bool Dataset::readAllAtOnce()
{
    return m_connection->run(Connection::Mode::Read, [this](Connection::Work &w) {
        SqlStatement &st = w.statement(m_sql);
        st.bind(w.status, w.transaction, parameterValues(st.parameterNames()));
        m_layout = RowLayout(st.columns());
        RowLayout::Builder builder(m_layout);
        IResultSet *cursor = st.openCursor(w.status, w.transaction);
        while (cursor->fetchNext(&w.status, st.outputBuffer()) == IStatus::RESULT_OK) {
            st.readRow(w.status, w.transaction, builder);
            m_rows.push_back(SharedRow(builder.take()));
        }
        cursor->close(&w.status);
        m_received = int(m_rows.size());
        return true;
    });
}

// The RowCursor keeps its statement open across calls. Its drain callback lets the connection,
// before it drops its statements, make this dataset fetch the remaining rows first.
bool Dataset::startFetching()
{
    auto cursor = std::make_unique<RowCursor>(*m_connection);
    if (!cursor->open(m_sql, parameterValues(NamedParameters::parse(m_sql).names)))
        return false;
    m_layout = RowLayout(cursor->columns());
    m_cursor = std::move(cursor);
    m_cursor->setDrain([this] { fetchAll(); });
    if (!receive(m_firstRows))
        return false;
    if (!m_cursor)
        return true; // every row came with the first ones
    // The exact count at once, from the same snapshot the rows come from.
    const int total = m_cursor->count();
    // A negative count means the total could not be had, so every row is read now.
    if (total < 0)
        return receive(INT_MAX);
    // Rows counted but not yet read are pending and already count in rowsKnown: a total of 1000
    // with 100 first rows leaves 900 pending.
    m_pending = std::max(0, total - m_received);
    if (m_pending == 0)
        stopFetching(); // the first rows were all of them
    else
        m_fetchTimer->start();
    return true;
}

// Reads up to max rows, appending whole rows or, when bounded, collecting each row's first key
// column as a 64-bit number for placeKeys. Pending shrinks by what came. Example: 100 rows and 900
// pending, a batch of 200 gives 300 rows and 700 pending; the known total stays 1000, so no
// countChanged.
bool Dataset::receive(int max)
{
    if (!m_cursor)
        return true;
    const int before = int(m_rows.size()) + m_pending;
    const bool counted = m_pending > 0;
    int got = 0;
    std::vector<qint64> keys;
    const bool ok = m_cursor->fetch(max, m_bounded ? m_keyLayout : m_layout, [&](RowData row) {
        if (m_bounded)
            keys.push_back(m_keyLayout.value(row.get(), 0).toLongLong());
        else
            m_rows.push_back(SharedRow(std::move(row)));
        ++got;
    });
    if (m_bounded)
        placeKeys(keys);
    m_received += got;
    m_pending = std::max(0, m_pending - got);
    // The rows counted in the same snapshot are all there are.
    if (!m_cursor->isOpen() || (counted && m_pending == 0)) {
        m_pending = 0;
        stopFetching();
    }
    if (isActive() && int(m_rows.size()) + m_pending != before)
        countChanged();
    return ok;
}

// Each call asks for at least a whole batch, so stepping one row past the end does not fetch one
// row at a time.
void Dataset::fetchUpTo(int storageRows)
{
    // With the last rows read ahead, every row up to the last is known.
    while (m_cursor && m_gapAt < 0 && int(m_rows.size()) < storageRows)
        receive(std::max(batchSize(m_batchRows), storageRows - int(m_rows.size())));
}

// Asks for what is pending plus a batch, so counted rows come in one pass with room for rows added
// since; near INT_MAX it asks INT_MAX instead of overflowing. The loop ends when receive drops the
// cursor.
void Dataset::fetchAll()
{
    const int batch = batchSize(m_batchRows);
    while (m_cursor)
        receive(m_pending < INT_MAX - batch ? m_pending + batch : INT_MAX);
}

// Rows already received stay; only reading stops, with the pending count, read-ahead gap and last
// keys forgotten.
void Dataset::stopFetching()
{
    m_fetchTimer->stop();
    m_cursor.reset();
    m_pending = 0;
    m_gapAt = -1;
    m_lastKeys.clear();
}

// The current row is pulled back to the new last row, and an empty list sets end of file.
void Dataset::countChanged()
{
    // Fewer rows came than were counted (the reading failed) or more: the
    // windows learn of the new count once the current call is over.
    if (m_current >= rowsKnown())
        m_current = rowsKnown() - 1;
    m_eof = m_eof || rowsKnown() == 0;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isActive())
                notifyReset();
        },
        Qt::QueuedConnection);
}

// A first batch of 0 makes open read every row at once; later batches read at least one row.
void Dataset::setFetchSizes(int firstRows, int batchRows)
{
    m_firstRows = std::max(0, firstRows);
    m_batchRows = std::max(1, batchRows);
}

// Runs the text as a statement with the same parameter values open would use, keeping no rows.
bool Dataset::execSql()
{
    const NamedParameters parsed = NamedParameters::parse(m_sql);
    return m_connection->execute(m_sql, parameterValues(parsed.names));
}

void Dataset::rebuildIndex()
{
    // Stored columns come first and calculated ones after them, so a calculated column's index
    // minus storedCount indexes m_extras.
    m_columns = m_layout.columns();
    m_extras.clear();
    for (const auto &extra : std::as_const(m_definedExtras)) {
        m_columns.append(extra.first);
        m_extras.append({ extra.second });
    }
    m_index.clear();
    for (int i = int(m_columns.size()) - 1; i >= 0; --i)
        m_index.insert(m_columns[i].name, i); // the first column of a name wins
}

void Dataset::close()
{
    if (!isActive())
        return;
    stopFetching();
    m_rows.clear();
    m_keys.clear();
    rebuildHeld();
    m_received = 0;
    m_visible.clear();
    m_buffer.clear();
    m_current = -1;
    m_bof = m_eof = true;
    invalidateLookups();
    setState(State::Inactive);
    notifyReset();
}

// Keeps the opening count and rows received with the lists, so restore can tell whether the
// dataset was reopened or read further since.
Dataset::Snapshot Dataset::snapshot() const
{
    Snapshot copia;
    copia.active = isActive();
    copia.opening = m_opening;
    copia.received = m_received;
    copia.rows = m_rows;
    copia.keys = m_keys;
    copia.gapAt = m_gapAt;
    copia.current = m_current;
    return copia;
}

// Three cases: a closed snapshot closes the dataset; a reopen since (or a closed dataset)
// refreshes; rows received since reopen the dataset and return to the row. Otherwise the lists are
// put back as they were.
void Dataset::restore(const Snapshot &snapshot)
{
    cancel();
    if (!snapshot.active) {
        close();
        return;
    }
    if (!isActive() || snapshot.opening != m_opening) {
        refresh();
        return;
    }
    if (snapshot.received != m_received) {
        // Rows came from the database since: read them anew, back on the
        // snapshot's current row.
        disableControls();
        // moveTo counts from 1, hence current + 1; when that row no longer exists the last row is
        // taken.
        if (open() && snapshot.current >= 0 && !moveTo(snapshot.current + 1))
            last();
        enableControls();
        return;
    }
    m_rows = snapshot.rows;
    m_keys = snapshot.keys;
    // The gap is kept only while a cursor still reads, since stopFetching has already cleared it
    // otherwise.
    m_gapAt = m_cursor ? snapshot.gapAt : -1;
    rebuildHeld();
    invalidateLookups();
    rebuildVisible();
    m_current = std::min(snapshot.current, rowsKnown() - 1);
    m_bof = m_current <= 0;
    m_eof = rowsKnown() == 0;
    notifyReset();
}

// A pending edit is posted first, and a failed post stops the refresh. The current row's key
// values are remembered, the dataset reopens with controls disabled so one reset follows, and
// locate returns to that row; if it is gone the first row stays current.
bool Dataset::refresh()
{
    if (!isActive())
        return open();
    if (isEditing() && !post())
        return false;
    const QStringList keys = keyFields();
    QVariantList current;
    for (const QString &k : keys)
        current.append(value(k));
    disableControls();
    const bool ok = open();
    if (ok && !keys.isEmpty() && !current.isEmpty())
        locate(keys, current);
    enableControls();
    return ok;
}

int Dataset::recordCount() const
{
    // Unless the count is known, every remaining row is read before counting.
    if (!countKnown())
        const_cast<Dataset *>(this)->fetchAll();
    return rowsKnown();
}

// Unfiltered, rows counted but not yet read are included: 100 read and 900 pending give 1000.
int Dataset::rowsKnown() const
{
    return m_filtered ? int(m_visible.size()) : int(m_rows.size()) + m_pending;
}

// When filtered the row must be within the visible list; nothing checks its bounds here.
int Dataset::storageRow(int visibleRow) const
{
    return m_filtered ? m_visible[std::size_t(visibleRow)] : visibleRow;
}

// Rows not yet received are fetched up to the one asked for; when bounded, a slot whose row is
// still empty is filled by readPage. Null when the row lies beyond every row there is.
const char *Dataset::rowAt(int storageRow) const
{
    if (storageRow >= int(m_rows.size()))
        const_cast<Dataset *>(this)->fetchUpTo(storageRow + 1);
    if (storageRow < 0 || storageRow >= int(m_rows.size()))
        return nullptr;
    if (m_bounded && !m_rows[std::size_t(storageRow)])
        const_cast<Dataset *>(this)->readPage(storageRow);
    return m_rows[std::size_t(storageRow)].get();
}

QVariant Dataset::storedValue(int storageRow, int column) const
{
    const char *row = rowAt(storageRow);
    return row ? m_layout.value(row, column) : QVariant();
}

// Calculated columns sit after the stored ones; one without a calculation reads as null.
QVariant Dataset::computedValue(int storageRow, int column) const
{
    const Extra &extra = m_extras[column - storedCount()];
    return extra.calculation ? extra.calculation(RecordView(*this, storageRow)) : QVariant();
}

QVariant Dataset::value(int column) const
{
    if (column < 0 || column >= fieldCount())
        return {};
    // While editing or inserting the value comes from the buffer; without a current row it is
    // null.
    if (isEditing())
        return RecordView(*this, -1).value(column);
    if (m_current < 0)
        return {};
    return RecordView(*this, storageRow(m_current)).value(column);
}

QVariant Dataset::valueAt(int visibleRow, int column) const
{
    // Only an edited row shows its buffer in a list; a row being inserted is not among the rows
    // until it is posted.
    if (isEditing() && visibleRow == m_current && m_state == State::Edit)
        return value(column);
    if (!m_filtered && visibleRow >= rowsKnown())
        const_cast<Dataset *>(this)->fetchUpTo(visibleRow + 1);
    if (visibleRow < 0 || visibleRow >= rowsKnown())
        return {};
    return RecordView(*this, storageRow(visibleRow)).value(column);
}

// Only stored columns of a dataset that is not read-only can be set. The value is normalised, an
// invalid date is refused, and editing starts when needed, which fails without a current row or
// when beforeEdit aborts.
bool Dataset::setValue(int column, const QVariant &v)
{
    if (column < 0 || column >= storedCount() || m_readOnly)
        return false;
    const QVariant value = normalised(m_columns[column], v);
    // Text that is not a date is refused rather than stored as a broken date.
    // A day's local midnight may not exist (daylight-saving time begins):
    // that moment is invalid while its day and time are right, and is kept.
    if ((value.typeId() == QMetaType::QDate && !value.toDate().isValid())
        || (value.typeId() == QMetaType::QDateTime && !value.toDateTime().date().isValid()))
        return false;
    if (!isEditing() && !edit())
        return false;
    // The change is skipped only when both the value and its nullness stay the same.
    if (value == m_buffer[column] && value.isNull() == m_buffer[column].isNull())
        return true;
    m_buffer[column] = value;
    m_changed[column] = true;
    Q_EMIT fieldChanged(this, column);
    if (!m_disabled)
        Q_EMIT dataChanged(column);
    return true;
}

// Names are upper-case, and removing first keeps a field from being listed twice.
void Dataset::setRequired(const QString &field, bool required)
{
    m_required.removeAll(field.toUpper());
    if (required)
        m_required.append(field.toUpper());
}

// The field goes after the stored columns; an open dataset rebuilds its index now, a closed one at
// its next open.
void Dataset::addCalculatedField(const QString &name, FieldKind kind, Calculation calculation)
{
    Column c;
    c.name = name.toUpper();
    c.kind = kind;
    m_definedExtras.append({ c, std::move(calculation) });
    if (isActive())
        rebuildIndex();
}

void Dataset::addLookupField(const QString &name, const QString &keyField, Dataset *lookup, const QString &lookupKey,
    const QString &lookupResult)
{
    // The lookup dataset is held through a QPointer, so once it is destroyed the field reads null.
    QPointer<Dataset> source(lookup);
    addCalculatedField(name, FieldKind::Text, [=](const RecordView &r) {
        return source ? source->lookupValue(lookupKey, r.value(keyField), lookupResult) : QVariant();
    });
}

// The first lookup by a key field reads every row of this dataset and maps each key, as text, to
// its storage row; rows are scanned from the last so the first row with a key wins. Keys compare
// as text, so 5 finds "5"; the filter is ignored.
QVariant Dataset::lookupValue(const QString &keyField, const QVariant &key, const QString &resultField) const
{
    const int keyColumn = fieldIndex(keyField);
    const int resultColumn = fieldIndex(resultField);
    if (keyColumn < 0 || resultColumn < 0 || key.isNull() || keyColumn >= storedCount())
        return {};
    auto cache = m_lookupCache.find(keyField.toUpper());
    if (cache == m_lookupCache.end()) {
        const_cast<Dataset *>(this)->fetchAll();
        QHash<QString, int> rows;
        for (int r = int(m_rows.size()) - 1; r >= 0; --r)
            rows.insert(storedValue(r, keyColumn).toString(), r);
        cache = m_lookupCache.insert(keyField.toUpper(), rows);
    }
    const int row = cache->value(key.toString(), -1);
    return row < 0 ? QVariant() : RecordView(*this, row).value(resultColumn);
}

void Dataset::setFilter(Filter filter)
{
    // A new filter applies at once when filtering is already on.
    m_filter = std::move(filter);
    if (m_filtered)
        setFiltered(true);
}

// A pending edit is posted first and a failed post leaves the filter unchanged. Filtering stays
// off without a filter function, and the first row becomes current.
void Dataset::setFiltered(bool filtered)
{
    if (isEditing() && !post())
        return;
    m_filtered = filtered && m_filter;
    rebuildVisible();
    if (!isActive())
        return;
    m_current = rowsKnown() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = rowsKnown() == 0;
    Q_EMIT afterScroll(this);
    notifyReset();
}

void Dataset::rebuildVisible()
{
    m_visible.clear();
    if (!m_filtered)
        return;
    // The filter must see every row, so all remaining rows are read; m_visible keeps the storage
    // indexes of the rows that pass, in order.
    fetchAll();
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (m_filter(RecordView(*this, r)))
            m_visible.push_back(r);
    }
}

void Dataset::enableControls()
{
    // Disables nest: only the call that brings the count back to zero sends the reset that covers
    // everything changed meanwhile.
    if (m_disabled > 0 && --m_disabled == 0)
        notifyReset();
}

void Dataset::notifyReset()
{
    if (m_disabled)
        return;
    Q_EMIT dataReset();
    Q_EMIT stateChanged();
    Q_EMIT currentRowChanged();
}

void Dataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (!m_disabled)
        Q_EMIT stateChanged();
}

void Dataset::setCurrent(int visibleRow)
{
    // Unfiltered, rows are fetched up to the target, which is then clamped to the last known row,
    // so moving past the end lands on the last row. Moving to the same row sends nothing.
    if (visibleRow >= 0 && !m_filtered) {
        fetchUpTo(visibleRow + 1);
        visibleRow = std::min(visibleRow, rowsKnown() - 1);
    }
    if (visibleRow == m_current)
        return;
    m_current = visibleRow;
    Q_EMIT afterScroll(this);
    if (!m_disabled)
        Q_EMIT currentRowChanged();
}

// A handler connected to the signal can set m_aborted during the emission; it is cleared before
// and after so one abort never carries over to the next operation.
bool Dataset::fireBefore(void (Dataset::*signal)(Dataset *))
{
    m_aborted = false;
    Q_EMIT(this->*signal)(this);
    const bool go = !m_aborted;
    m_aborted = false;
    return go;
}

bool Dataset::ensureBrowse()
{
    if (!isActive())
        return false;
    // An edit in progress is posted; the move is refused when the dataset is closed or the post
    // fails.
    return !isEditing() || post();
}

void Dataset::first()
{
    if (!ensureBrowse())
        return;
    m_bof = true;
    m_eof = rowsKnown() == 0;
    setCurrent(rowsKnown() > 0 ? 0 : -1);
}

void Dataset::last()
{
    if (!ensureBrowse())
        return;
    // A list read by key reads its last rows backwards when many keys are
    // still to come; else it knows its last row once every key has come.
    if (m_gapAt < 0 && !(m_lastAhead && m_bounded && m_cursor && !m_filtered && readLastKeys()))
        fetchAll();
    m_eof = true;
    m_bof = rowsKnown() == 0;
    setCurrent(rowsKnown() - 1);
}

void Dataset::next()
{
    if (!ensureBrowse())
        return;
    // Row current + 1 must be stored, which takes current + 2 rows. At the end, end of file is set
    // and the row stays.
    if (!m_filtered)
        fetchUpTo(m_current + 2); // a list read by key may not know the next one yet
    m_bof = rowsKnown() == 0;
    m_eof = m_current + 1 >= rowsKnown();
    if (!m_eof)
        setCurrent(m_current + 1);
}

void Dataset::prior()
{
    if (!ensureBrowse())
        return;
    m_eof = rowsKnown() == 0;
    m_bof = m_current <= 0;
    if (!m_bof)
        setCurrent(m_current - 1);
}

// Positions count from 1: moveTo(1) is the first row. Rows are fetched up to the position before
// the range is checked.
bool Dataset::moveTo(int recNo)
{
    if (!m_filtered && recNo > rowsKnown())
        fetchUpTo(recNo);
    if (!ensureBrowse() || recNo < 1 || recNo > rowsKnown())
        return false;
    m_bof = m_eof = false;
    setCurrent(recNo - 1);
    return true;
}

bool Dataset::locate(const QStringList &fields, const QVariantList &values, LocateOptions options)
{
    // Every field must exist and match a value; the row found becomes current.
    if (!ensureBrowse() || fields.size() != values.size())
        return false;
    QVector<int> columns;
    for (const QString &f : fields) {
        const int c = fieldIndex(f);
        if (c < 0)
            return false;
        columns.append(c);
    }
    const int found = findRow(columns, values, options);
    if (found < 0)
        return false;
    m_bof = m_eof = false;
    setCurrent(found);
    return true;
}

// Tries, in order: a containing search; for a bounded unfiltered list with one non-null value, a
// search by key or a case-insensitive text prefix asked of the database; then a scan of the rows,
// by stored bytes for one text column or by matches for the rest. Returns a visible row or -1.
int Dataset::findRow(const QVector<int> &columns, const QVariantList &values, LocateOptions options) const
{
    // Rows not read yet are read as the search reaches them.
    const int c = columns.value(0);
    if (options.containing)
        return findContainedIn(c, values.value(0).toString());
    if (m_bounded && !m_filtered && columns.size() == 1 && !values[0].isNull()) {
        Dataset *self = const_cast<Dataset *>(this);
        if (c == m_keyColumn && !options.partialKey)
            return self->findKey(values[0].toLongLong());
        if (c < storedCount() && m_columns[c].kind == FieldKind::Text && options.partialKey
            && options.caseInsensitive) {
            const int found = self->findStartingWith(c, values[0].toString());
            if (found >= -1)
                return found; // else the database could not be asked: the rows are searched
        }
    }
    if (m_bounded)
        const_cast<Dataset *>(this)->fetchAll(); // the search runs over the count of every row
    if (columns.size() == 1 && c < storedCount() && m_columns[c].isText() && !values[0].isNull()) {
        // One text column (a name typed in a search box): compared in its
        // stored bytes, without decoding every row.
        const RowTextMatch match(values[0].toString(), options.caseInsensitive, options.partialKey);
        for (int v = 0; v < rowsKnown(); ++v) {
            const char *row = rowAt(storageRow(v));
            if (row && !m_layout.isNull(row, c) && match(m_layout.view(row, c)))
                return v;
        }
        return -1;
    }
    for (int v = 0; v < rowsKnown(); ++v) {
        const RecordView row(*this, storageRow(v));
        bool all = true;
        for (int i = 0; all && i < columns.size(); ++i)
            all = matches(row.value(columns[i]), values[i], options);
        if (all)
            return v;
    }
    return -1;
}

// Finds the first row whose text in one column contains the text, ignoring case; an empty text or
// a column that is not stored text finds nothing. A bounded list asks the database first and falls
// back to scanning when it cannot.
int Dataset::findContainedIn(int column, const QString &text) const
{
    if (column < 0 || column >= storedCount() || !m_columns[column].isText() || text.isEmpty())
        return -1;
    if (m_bounded && !m_filtered) {
        const int found = const_cast<Dataset *>(this)->findContaining(column, text);
        if (found >= -1)
            return found;
    }
    if (m_bounded)
        const_cast<Dataset *>(this)->fetchAll();
    for (int v = 0; v < rowsKnown(); ++v) {
        const char *row = rowAt(storageRow(v));
        if (row && !m_layout.isNull(row, column)
            && m_layout.value(row, column).toString().contains(text, Qt::CaseInsensitive))
            return v;
    }
    return -1;
}

// The position is a storage index where the row goes when posted. The buffer starts with nulls,
// and a detail fills its linked fields from the master's current row.
bool Dataset::startInsert(int position)
{
    if (!ensureBrowse() || m_readOnly || !fireBefore(&Dataset::beforeInsert))
        return false;
    m_insertAt = position;
    m_buffer = QVector<QVariant>(storedCount());
    m_changed = QVector<bool>(storedCount(), false);
    setState(State::Insert);
    if (m_master) {
        for (const MasterLink &link : m_links) {
            const int c = fieldIndex(link.detailField);
            if (c >= 0 && c < storedCount())
                m_buffer[c] = normalised(m_columns[c], m_master->value(link.masterField));
        }
    }
    Q_EMIT afterInsert(this);
    if (!m_disabled)
        Q_EMIT currentRowChanged();
    return true;
}

bool Dataset::append()
{
    // Every row must be read so the size of the row list is the real end.
    fetchAll(); // the new row goes after the last one
    return startInsert(int(m_rows.size()));
}

bool Dataset::insert()
{
    // The new row goes before the current row's storage position, or at 0 in an empty list.
    return startInsert(m_current < 0 ? 0 : storageRow(m_current));
}

bool Dataset::edit()
{
    if (isEditing())
        return true;
    if (!isActive() || m_current < 0 || m_readOnly || !fireBefore(&Dataset::beforeEdit))
        return false;
    const char *row = currentRow();
    if (!row)
        return false; // the row is gone from the database
    // The buffer starts as the decoded current row with nothing marked changed, so an update
    // writes only what setValue changes.
    m_buffer = m_layout.decode(row);
    m_changed = QVector<bool>(storedCount(), false);
    setState(State::Edit);
    return true;
}

// Missing values are fields marked required or NOT NULL columns of the update table, with empty
// text counted as missing. The first problem goes to the connection's notice handler, naming the
// field, and stops the post.
bool Dataset::checkRequired()
{
    // Besides the fields marked required, every NOT NULL column of the table
    // being written: a null must never reach the database.
    const QString table = updateTable();
    for (int c = 0; c < storedCount(); ++c) {
        const Column &col = m_columns[c];
        if (!m_required.contains(col.name) && !(col.notNull && col.relation == table))
            continue;
        const QVariant &v = m_buffer[c];
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) {
            m_connection->notice(QStringLiteral("O campo %1 deve ser preenchido.").arg(col.name));
            return false;
        }
    }
    // Text the database's character set cannot hold is refused, never
    // stored with question marks in place of what was typed.
    for (int c : writableColumns(m_state == State::Edit)) {
        const Column &col = m_columns[c];
        if ((col.kind != FieldKind::Text && col.kind != FieldKind::TextBlob) || m_buffer[c].isNull())
            continue;
        const QString caractere = Windows1252::unencodable(m_buffer[c].toString());
        if (!caractere.isEmpty()) {
            m_connection->notice(
                QStringLiteral("O caractere \"%1\" (U+%2) do campo %3 não pode ser gravado no banco "
                               "de dados. Apague-o ou troque-o por outro.")
                    .arg(caractere,
                        QString::number(caractere.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0')),
                        col.name));
            return false;
        }
    }
    return true;
}

// Columns of the update table that have a base column, which excludes expressions and joined
// tables; changedOnly keeps those setValue marked.
QList<int> Dataset::writableColumns(bool changedOnly) const
{
    const QString table = updateTable();
    QList<int> columns;
    for (int c = 0; c < storedCount(); ++c) {
        const Column &col = m_columns[c];
        if (col.relation == table && !col.origin.isEmpty() && (!changedOnly || m_changed[c]))
            columns.append(c);
    }
    return columns;
}

// Builds one "KEY = ?" per key field, with values taken from the stored row, not the buffer, so a
// row whose key is being edited is still found by its old value. Fails with a warning when there
// is no key or a key is not among the stored columns.
bool Dataset::keyCondition(QStringList &where, QVector<QVariant> &values) const
{
    const QStringList keys = keyFields();
    const int row = storageRow(m_current);
    for (const QString &k : keys) {
        const int column = fieldIndex(k);
        if (column < 0 || column >= storedCount()) {
            qWarning("Dataset: key %s of %s is not among the columns", qPrintable(k), qPrintable(updateTable()));
            return false;
        }
        where.append(k + QStringLiteral(" = ?"));
        values.append(storedValue(row, column));
    }
    if (keys.isEmpty())
        qWarning("Dataset: %s has no key to change rows by", qPrintable(updateTable()));
    return !keys.isEmpty();
}

// Writes every writable column, nulls included, in column order: columns ID and NOME give "INSERT
// INTO T (ID,NOME) VALUES (?,?)" with the buffer's values.
bool Dataset::writeInsert()
{
    const QList<int> columns = writableColumns(false);
    QStringList names, marks;
    QVector<QVariant> values;
    for (int c : columns) {
        names.append(m_columns[c].origin);
        marks.append(QStringLiteral("?"));
        values.append(m_buffer[c]);
    }
    return m_connection->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(updateTable(), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
}

// Writes only changed columns; with none changed nothing is sent and the post succeeds. The SET
// values come before the key values, matching the order of the marks.
bool Dataset::writeUpdate()
{
    const QList<int> columns = writableColumns(true);
    if (columns.isEmpty())
        return true;
    QStringList sets, where;
    QVector<QVariant> values, keys;
    for (int c : columns) {
        sets.append(m_columns[c].origin + QStringLiteral(" = ?"));
        values.append(m_buffer[c]);
    }
    if (!keyCondition(where, keys))
        return false;
    quint64 affected = 0;
    return m_connection->execute(
               QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(updateTable(), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
               values + keys, &affected)
        && foundRow(affected, keys);
}

// No row changed while every key value is set means the row was deleted meanwhile; the user is
// told through the notice handler.
bool Dataset::foundRow(quint64 affected, const QVector<QVariant> &keyValues) const
{
    // A key with a null value finds no row either, and never did (a row
    // whose key only the database gives): that is not a row gone.
    if (affected > 0 || std::any_of(keyValues.begin(), keyValues.end(), [](const QVariant &v) { return v.isNull(); }))
        return true;
    m_connection->notice(goneMessage());
    return false;
}

QString Dataset::goneMessage()
{
    return QStringLiteral("Este registro foi excluído por outro usuário.");
}

// Order: before-post handlers, required checks, the database write, then the kept rows change. The
// kept row is encoded from the buffer, not read back, so values the database sets itself appear
// only after a refresh.
bool Dataset::post()
{
    if (!isEditing())
        return isActive();
    if (!fireBefore(&Dataset::beforePost) || !checkRequired()) {
        Q_EMIT postFailed(this);
        return false;
    }
    const bool inserting = m_state == State::Insert;
    if (!(inserting ? writeInsert() : writeUpdate())) {
        Q_EMIT postFailed(this);
        return false;
    }
    SharedRow row(m_layout.encode(m_buffer));
    int visible = m_current;
    if (inserting) {
        insertStored(m_insertAt, std::move(row));
        rebuildVisible();
        visible = m_insertAt;
        if (m_filtered) {
            const auto it = std::find(m_visible.begin(), m_visible.end(), m_insertAt);
            // When the filter hides the new row, the current position stays, clamped to the
            // visible rows.
            visible = it == m_visible.end() ? std::min(m_current, rowsKnown() - 1) : int(it - m_visible.begin());
        }
    } else {
        replaceStored(storageRow(m_current), std::move(row));
    }
    m_buffer.clear();
    invalidateLookups();
    setState(State::Browse);
    m_current = -2; // make the row current again, with its notifications
    setCurrent(visible);
    m_bof = m_eof = false;
    Q_EMIT afterPost(this);
    if (!m_disabled)
        Q_EMIT dataChanged(-1);
    return true;
}

// The buffer is dropped and nothing reaches the database; a row being inserted was never added to
// the list.
void Dataset::cancel()
{
    if (!isEditing())
        return;
    Q_EMIT beforeCancel(this);
    m_buffer.clear();
    setState(State::Browse);
    Q_EMIT afterCancel(this);
    if (!m_disabled)
        Q_EMIT currentRowChanged();
}

bool Dataset::remove()
{
    // Removing a row not yet inserted only cancels the insert.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (!ensureBrowse() || m_current < 0 || m_readOnly || !currentRow() || !fireBefore(&Dataset::beforeDelete))
        return false;
    QStringList where;
    QVector<QVariant> values;
    if (!keyCondition(where, values))
        return false;
    const int row = storageRow(m_current);
    quint64 affected = 0;
    if (!m_connection->execute(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(updateTable(), where.join(QStringLiteral(" AND "))), values,
            &affected))
        return false;
    // A row another user deleted is taken out of the list as well, and remove reports failure.
    if (!foundRow(affected, values)) {
        dropGone({ row }); // it is not in the list either
        return false;
    }
    eraseStored(row);
    rebuildVisible();
    invalidateLookups();
    // The row that moved into the deleted one's place becomes current, or the new last row when
    // the last one was deleted.
    const int visible = std::min(m_current, rowsKnown() - 1);
    m_current = -2;
    setCurrent(visible);
    m_eof = rowsKnown() == 0;
    Q_EMIT afterDelete(this);
    if (!m_disabled)
        Q_EMIT dataReset();
    return true;
}

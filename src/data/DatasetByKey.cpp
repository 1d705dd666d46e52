// The part of Dataset that reads the rows of a long list by key (see
// Dataset::setRowWindow): the keys of every row in memory, the rows
// themselves read a page at a time as they are used, and let go of, the
// oldest first, when more than the window are held.

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/NamedParameters.h"
#include "data/RowCursor.h"
#include "data/SqlShape.h"
#include "data/SqlStatement.h"
#include "data/Windows1252.h"

#include <QTimer>

#include <algorithm>

using namespace Firebird;

namespace {

// What findStartingWith answers when the database cannot be asked.
constexpr int CannotAsk = -2;

bool isIntegerKey(const Column &c)
{
    return c.kind == FieldKind::Integer || c.kind == FieldKind::BigInt;
}

} // namespace

bool Dataset::prepareByKey()
{
    const QStringList keys = keyFields();
    if (keys.size() != 1)
        return false;
    bool ok = false;
    m_connection->run(
        Connection::Mode::Read,
        [&](Connection::Work &w) {
            try {
                const QVector<Column> columns = w.statement(m_sql).columns();
                int key = -1;
                for (int c = 0; c < columns.size() && key < 0; ++c) {
                    if (columns[c].name.compare(keys[0], Qt::CaseInsensitive) == 0)
                        key = c;
                }
                if (key < 0 || !isIntegerKey(columns[key]))
                    return true;
                // A query that cannot be a derived table (a repeated column
                // name) keeps its rows.
                w.statement(SqlShape::rowsByKeys(m_sql, columns[key].name, PageRows));
                m_layout = RowLayout(columns);
                m_keyColumn = key;
                ok = true;
            } catch (const FbException &) {
            }
            return true;
        },
        nullptr, true);
    return ok;
}

bool Dataset::readKeysAtOnce()
{
    const QString sql = SqlShape::keysOf(m_sql, m_layout.columns()[m_keyColumn].name);
    return m_connection->run(Connection::Mode::Read, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(sql);
        st.bind(w.status, w.transaction, parameterValues(NamedParameters::parse(m_sql).names));
        m_keyLayout = RowLayout(st.columns());
        RowLayout::Builder builder(m_keyLayout);
        IResultSet *cursor = st.openCursor(w.status, w.transaction);
        while (cursor->fetchNext(&w.status, st.outputBuffer()) == IStatus::RESULT_OK) {
            st.readRow(w.status, w.transaction, builder);
            m_keys.push_back(m_keyLayout.value(builder.take().get(), 0).toLongLong());
        }
        cursor->close(&w.status);
        m_rows.resize(m_keys.size());
        m_received = int(m_keys.size());
        return true;
    });
}

bool Dataset::startFetchingKeys()
{
    // No count first: the keys come fast, and the list grows as they do.
    auto cursor = std::make_unique<RowCursor>(*m_connection);
    if (!cursor->open(SqlShape::keysOf(m_sql, m_layout.columns()[m_keyColumn].name),
            parameterValues(NamedParameters::parse(m_sql).names)))
        return false;
    m_keyLayout = RowLayout(cursor->columns());
    m_cursor = std::move(cursor);
    m_cursor->setDrain([this] { fetchAll(); });
    if (!receive(batchSize(m_firstRows)))
        return false;
    if (m_cursor)
        m_fetchTimer->start();
    return true;
}

bool Dataset::readLastKeys()
{
    const QString sql = SqlShape::lastKeys(m_sql, m_layout.columns()[m_keyColumn].name, PageRows);
    if (sql.isEmpty())
        return false;
    std::vector<qint64> last;
    const bool ok = m_connection->run(
        Connection::Mode::Read,
        [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, parameterValues(NamedParameters::parse(m_sql).names));
            IResultSet *cursor = st.openCursor(w.status, w.transaction);
            while (cursor->fetchNext(&w.status, st.outputBuffer()) == IStatus::RESULT_OK)
                last.push_back(st.readValues(w.status, w.transaction).value(0).toLongLong());
            cursor->close(&w.status);
            return true;
        },
        nullptr, true);
    if (!ok || int(last.size()) < PageRows)
        return false; // few rows: all of them are read
    std::unordered_set<qint64> lastKeys(last.begin(), last.end());
    if (std::any_of(m_keys.begin(), m_keys.end(), [&](qint64 k) { return lastKeys.count(k) > 0; }))
        return false; // the keys come reach the last rows: the rest are few
    m_gapAt = int(m_keys.size());
    m_lastKeys = std::move(lastKeys);
    m_keys.insert(m_keys.end(), last.rbegin(), last.rend());
    m_rows.resize(m_keys.size());
    m_received += int(last.size()); // a snapshot from before does not hold them
    countChanged();
    return true;
}

void Dataset::placeKeys(const std::vector<qint64> &keys)
{
    if (m_gapAt < 0) {
        m_keys.insert(m_keys.end(), keys.begin(), keys.end());
        m_rows.resize(m_keys.size());
        return;
    }
    // Between the keys come and the last rows, the rows after shifting.
    std::vector<qint64> placed;
    for (qint64 k : keys) {
        if (m_lastKeys.count(k) == 0)
            placed.push_back(k);
    }
    const int n = int(placed.size());
    if (n == 0)
        return;
    m_keys.insert(m_keys.begin() + m_gapAt, placed.begin(), placed.end());
    m_rows.insert(m_rows.begin() + m_gapAt, std::size_t(n), SharedRow());
    for (int &r : m_held) {
        if (r >= m_gapAt)
            r += n;
    }
    if (m_current >= m_gapAt)
        m_current += n;
    if (m_insertAt >= m_gapAt)
        m_insertAt += n;
    m_gapAt += n;
}

void Dataset::readPage(int storageRow)
{
    // The page around the row (more of it after, where browsing goes),
    // only the rows not held.
    const int size = int(m_rows.size());
    const int to = std::min(size, std::max(0, storageRow - PageRows / 4) + PageRows);
    const int from = std::max(0, to - PageRows);
    QVector<QVariant> values = parameterValues(NamedParameters::parse(m_sql).names);
    const qsizetype filled = values.size() + PageRows;
    QHash<qint64, int> where;
    for (int r = from; r < to; ++r) {
        if (!m_rows[std::size_t(r)]) {
            where.insert(m_keys[std::size_t(r)], r);
            values.append(m_keys[std::size_t(r)]);
        }
    }
    if (where.isEmpty())
        return;
    const QVariant last = values.last();
    while (values.size() < filled)
        values.append(last); // one statement for every page
    const QString sql = SqlShape::rowsByKeys(m_sql, m_layout.columns()[m_keyColumn].name, PageRows);
    m_connection->run(Connection::Mode::Read, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(sql);
        st.bind(w.status, w.transaction, values);
        RowLayout::Builder builder(m_layout);
        IResultSet *cursor = st.openCursor(w.status, w.transaction);
        while (cursor->fetchNext(&w.status, st.outputBuffer()) == IStatus::RESULT_OK) {
            st.readRow(w.status, w.transaction, builder);
            SharedRow row(builder.take());
            const auto found = where.constFind(m_layout.value(row.get(), m_keyColumn).toLongLong());
            if (found != where.constEnd()) {
                holdRow(*found, std::move(row));
                where.erase(found);
            }
        }
        cursor->close(&w.status);
        // The keys the database did not give back are of rows deleted since
        // the keys were read (or no longer in the list).
        std::vector<int> gone(where.cbegin(), where.cend());
        dropGone(std::move(gone));
        return true;
    });
    letGo(storageRow);
}

void Dataset::dropGone(std::vector<int> storageRows)
{
    if (storageRows.empty())
        return;
    std::sort(storageRows.rbegin(), storageRows.rend());
    for (int r : storageRows) {
        if (m_filtered) {
            const auto at = std::find(m_visible.begin(), m_visible.end(), r);
            if (at != m_visible.end() && int(at - m_visible.begin()) < m_current)
                --m_current;
            if (at != m_visible.end())
                m_visible.erase(at);
            for (int &v : m_visible) {
                if (v > r)
                    --v;
            }
        } else if (r < m_current) {
            --m_current;
        }
        if (r < m_insertAt)
            --m_insertAt;
        eraseStored(r);
    }
    invalidateLookups();
    countChanged();
}

const char *Dataset::currentRow()
{
    if (m_current < 0)
        return nullptr;
    const int r = storageRow(m_current);
    if (!m_bounded)
        return rowAt(r);
    const qint64 key = m_keys[std::size_t(r)];
    const bool read = rowAt(r) != nullptr;
    // Reading it may have dropped it (the current row then is the next one).
    if (!read || m_current >= rowsKnown() || m_keys[std::size_t(storageRow(m_current))] != key) {
        m_connection->notice(goneMessage());
        return nullptr;
    }
    return rowAt(storageRow(m_current));
}

void Dataset::holdRow(int storageRow, SharedRow row)
{
    SharedRow &slot = m_rows[std::size_t(storageRow)];
    if (!slot && row) {
        ++m_heldCount;
        m_held.push_back(storageRow);
    }
    slot = std::move(row);
}

void Dataset::letGo(int around)
{
    if (m_heldCount <= m_window)
        return;
    // Down to three quarters of the window, so that letting go is seldom;
    // the rows about the one in use and the current one stay.
    const int current = m_current >= 0 && m_current < rowsKnown() ? storageRow(m_current) : -1;
    const auto near = [](int a, int b) { return b >= 0 && std::abs(a - b) < PageRows; };
    for (std::size_t turns = m_held.size(); turns > 0 && m_heldCount > m_window * 3 / 4; --turns) {
        const int r = m_held.front();
        m_held.pop_front();
        if (near(r, around) || near(r, current)) {
            m_held.push_back(r);
            continue;
        }
        m_rows[std::size_t(r)].reset();
        --m_heldCount;
    }
}

void Dataset::rebuildHeld()
{
    m_held.clear();
    m_heldCount = 0;
    if (!m_bounded)
        return;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (m_rows[std::size_t(r)]) {
            m_held.push_back(r);
            ++m_heldCount;
        }
    }
}

void Dataset::insertStored(int storageRow, SharedRow row)
{
    if (!m_bounded) {
        m_rows.insert(m_rows.begin() + storageRow, std::move(row));
        return;
    }
    for (int &r : m_held) {
        if (r >= storageRow)
            ++r;
    }
    if (storageRow < m_gapAt)
        ++m_gapAt;
    m_keys.insert(m_keys.begin() + storageRow, m_layout.value(row.get(), m_keyColumn).toLongLong());
    m_rows.insert(m_rows.begin() + storageRow, SharedRow());
    holdRow(storageRow, std::move(row));
}

void Dataset::replaceStored(int storageRow, SharedRow row)
{
    if (m_bounded)
        m_keys[std::size_t(storageRow)] = m_layout.value(row.get(), m_keyColumn).toLongLong();
    holdRow(storageRow, std::move(row));
}

void Dataset::eraseStored(int storageRow)
{
    m_rows.erase(m_rows.begin() + storageRow);
    if (!m_bounded)
        return;
    m_keys.erase(m_keys.begin() + storageRow);
    if (storageRow < m_gapAt)
        --m_gapAt;
    std::deque<int> held;
    for (int r : m_held) {
        if (r != storageRow)
            held.push_back(r > storageRow ? r - 1 : r);
    }
    m_held.swap(held);
    m_heldCount = int(m_held.size());
}

int Dataset::findKey(qint64 key)
{
    // Keys still to come are read as the search reaches them (they go at
    // the end, or before the last rows when those were read first).
    std::size_t from = 0;
    std::size_t to = m_keys.size();
    for (;;) {
        for (std::size_t r = from; r < to; ++r) {
            if (m_keys[r] == key)
                return int(r);
        }
        if (!m_cursor)
            return -1;
        from = m_gapAt < 0 ? m_keys.size() : std::size_t(m_gapAt);
        const std::size_t before = m_keys.size();
        receive(batchSize(m_batchRows));
        to = from + (m_keys.size() - before);
    }
}

int Dataset::findStartingWith(int column, const QString &text)
{
    // The database finds the first row (by the index on the upper-case
    // text, where there is one); its key gives the position. No row can
    // start with a character the database cannot hold.
    if (!Windows1252::unencodable(text).isEmpty())
        return -1;
    // First among the rows the list's order reads first (where a typed
    // start is nearly always found at once), then among them all.
    const QString &key = m_layout.columns()[m_keyColumn].name;
    const QString &name = m_layout.columns()[column].name;
    const QString typed = text.left(255);
    // Accented letters start few names: the index on UPPER finds them at once
    // (in the collation they start the same range as the plain letters).
    if (std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() > 127; }))
        return findFirst({ SqlShape::firstStartingWith(m_sql, key, name) }, { typed, typed });
    if (!typed.endsWith(QLatin1Char(' ')))
        return findFirst(
            { SqlShape::firstStartingWith(m_sql, key, name, PageRows), SqlShape::firstStartingWith(m_sql, key, name) },
            { typed, typed });
    // An index leaves out the blanks at the end of what it looks for ("Dro "
    // reads every "Drogaria"): the names that start so are also below the
    // text with its last blank made a "!", which bounds the index's range.
    QString below = typed;
    below.back() = QLatin1Char('!');
    return findFirst({ SqlShape::firstStartingWith(m_sql, key, name, 0, true) }, { typed, typed, below, typed });
}

int Dataset::findContaining(int column, const QString &text)
{
    if (!Windows1252::unencodable(text).isEmpty())
        return -1;
    return findFirst(
        { SqlShape::firstContaining(m_sql, m_layout.columns()[m_keyColumn].name, m_layout.columns()[column].name) },
        { text.left(255) });
}

int Dataset::findFirst(const QStringList &sqls, const QVector<QVariant> &values)
{
    const QVector<QVariant> all = parameterValues(NamedParameters::parse(m_sql).names) + values;
    QVariant key;
    const bool ok = m_connection->run(
        Connection::Mode::Read,
        [&](Connection::Work &w) {
            for (const QString &sql : sqls) {
                SqlStatement &st = w.statement(sql);
                st.bind(w.status, w.transaction, all);
                IResultSet *cursor = st.openCursor(w.status, w.transaction);
                if (cursor->fetchNext(&w.status, st.outputBuffer()) == IStatus::RESULT_OK)
                    key = st.readValues(w.status, w.transaction).value(0);
                cursor->close(&w.status);
                if (!key.isNull())
                    break;
            }
            return true;
        },
        nullptr, true);
    if (!ok)
        return CannotAsk; // a field the query cannot compare so: the rows are searched
    return key.isNull() ? -1 : findKey(key.toLongLong());
}

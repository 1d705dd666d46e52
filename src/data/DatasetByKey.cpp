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
            if (found != where.constEnd())
                holdRow(*found, std::move(row));
        }
        cursor->close(&w.status);
        return true;
    });
    letGo(storageRow);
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
    // Keys still to come are read as the search reaches them.
    for (std::size_t r = 0;; ++r) {
        if (r >= m_keys.size()) {
            fetchUpTo(int(r) + 1);
            if (r >= m_keys.size())
                return -1;
        }
        if (m_keys[r] == key)
            return int(r);
    }
}

int Dataset::findStartingWith(int column, const QString &text)
{
    // The database finds the first row (by the index on the upper-case
    // text, where there is one); its key gives the position. No row can
    // start with a character the database cannot hold.
    if (!Windows1252::unencodable(text).isEmpty())
        return -1;
    const QString sql
        = SqlShape::firstStartingWith(m_sql, m_layout.columns()[m_keyColumn].name, m_layout.columns()[column].name);
    QVector<QVariant> values = parameterValues(NamedParameters::parse(m_sql).names);
    values.append(text.left(255));
    values.append(text.left(255));
    QVariant key;
    const bool ok = m_connection->run(
        Connection::Mode::Read,
        [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, values);
            IResultSet *cursor = st.openCursor(w.status, w.transaction);
            if (cursor->fetchNext(&w.status, st.outputBuffer()) == IStatus::RESULT_OK)
                key = st.readValues(w.status, w.transaction).value(0);
            cursor->close(&w.status);
            return true;
        },
        nullptr, true);
    if (!ok)
        return CannotAsk; // a field the query cannot compare so: the rows are searched
    return key.isNull() ? -1 : findKey(key.toLongLong());
}

/*
 * Reads a query's rows in batches across calls, inside a read-only snapshot transaction of its
 * own, using a statement leased from the connection and given back on close. open starts the
 * transaction, registers the cursor with the connection, binds the values and opens the result
 * set. fetch builds each row through a RowLayout::Builder and hands it on, closing at the last
 * row. count reruns the query as a COUNT over a derived table in the same transaction. Database
 * errors close the cursor and go to the connection's error handler.
 */
#include "data/RowCursor.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/SqlShape.h"
#include "data/SqlStatement.h"

using namespace Firebird;

namespace {

// A status object for one call, disposed when the call ends.
struct Status
{
    // A ThrowStatusWrapper makes each failing call throw FbException, which every method here
    // catches. The destructor disposes the status even while an exception passes through.
    Status()
        : wrapper(FirebirdClient::master()->getStatus())
    {
    }
    ~Status() { wrapper.dispose(); }
    ThrowStatusWrapper wrapper;
};

// An empty vector that lives on, so columns() can return a reference when no statement is held.
const QVector<Column> NoColumns;

} // namespace

RowCursor::RowCursor(Connection &connection)
    : m_connection(connection)
{
}

RowCursor::~RowCursor()
{
    close();
}

const QVector<Column> &RowCursor::columns() const
{
    return m_statement ? m_statement->columns() : NoColumns;
}

bool RowCursor::open(const QString &sql, const QVector<QVariant> &values)
{
    // Ends any previous query first, so its result set, transaction and statement are released
    // before new ones are taken.
    close();
    if (!m_connection.m_attachment) {
        m_connection.reportError(DatabaseError::local(QStringLiteral("Não há conexão com o banco de dados.")));
        return false;
    }
    m_sql = sql;
    m_values = values;
    Status s;
    try {
        const QByteArray tpb = FirebirdClient::snapshotReadTransaction();
        m_transaction = m_connection.m_attachment->startTransaction(
            &s.wrapper, unsigned(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
        m_connection.m_cursors.append(this);
        // From here on close() also gives the statement back and removes the cursor from the
        // connection's list, even if leasing or binding throws.
        m_registered = true;
        m_statement = m_connection.leaseStatement(s.wrapper, m_transaction, sql);
        m_statement->bind(s.wrapper, m_transaction, values);
        m_resultSet = m_statement->openCursor(s.wrapper, m_transaction);
        return true;
    } catch (const FbException &e) {
        fail(DatabaseError::fromStatus(e.getStatus()));
        return false;
    }
}

bool RowCursor::fetch(int max, const RowLayout &layout, const std::function<void(RowData)> &take)
{
    if (!m_resultSet)
        return true;
    Status s;
    try {
        RowLayout::Builder builder(layout);
        for (int n = 0; n < max; ++n) {
            // Anything other than a row, such as the end of the data, closes the cursor; later
            // fetch calls then return true and hand nothing.
            if (m_resultSet->fetchNext(&s.wrapper, m_statement->outputBuffer()) != IStatus::RESULT_OK) {
                close();
                break;
            }
            m_statement->readRow(s.wrapper, m_transaction, builder);
            take(builder.take());
        }
        return true;
    } catch (const FbException &e) {
        fail(DatabaseError::fromStatus(e.getStatus()));
        return false;
    }
}

int RowCursor::count()
{
    if (!m_transaction)
        return -1;
    // The query as a derived table, with the same parameters, without its
    // final order: the order changes no count, and sorting the whole list
    // only to count it costs more than the count.
    const QString sql
        = QStringLiteral("SELECT COUNT(*) FROM (\n%1\n) CONTAGEM").arg(SqlShape::withoutFinalOrder(m_sql));
    Status s;
    try {
        SqlStatement &st = m_connection.prepared(s.wrapper, m_transaction, sql);
        st.bind(s.wrapper, m_transaction, m_values);
        IResultSet *cursor = st.openCursor(s.wrapper, m_transaction);
        int total = -1;
        // total stays -1 when the count query returns no row.
        if (cursor->fetchNext(&s.wrapper, st.outputBuffer()) == IStatus::RESULT_OK)
            total = st.readValues(s.wrapper, m_transaction).value(0).toInt();
        cursor->close(&s.wrapper);
        return total;
    } catch (const FbException &) {
        return -1; // a query that cannot be a derived table (a repeated column name) is read whole
    }
}

void RowCursor::close()
{
    // Uses a non-throwing status, so close can run from the destructor and after an error; a
    // result set or transaction whose close or commit fails is released instead.
    CheckStatusWrapper status(FirebirdClient::master()->getStatus());
    if (m_resultSet) {
        m_resultSet->close(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            m_resultSet->release();
        // Clears the result set's error, so it is not taken for a failed commit.
        status.init();
        m_resultSet = nullptr;
    }
    if (m_transaction) {
        m_transaction->commit(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            m_transaction->release();
        m_transaction = nullptr;
    }
    status.dispose();
    if (!m_registered)
        return; // the connection is gone or was never reached
    if (m_statement)
        m_connection.returnStatement(m_sql, std::move(m_statement));
    m_statement.reset();
    m_connection.m_cursors.removeOne(this);
    m_registered = false;
}

void RowCursor::fail(const DatabaseError &error)
{
    close();
    m_statement.reset();
    m_connection.reportError(error);
}

void RowCursor::drain()
{
    // The owner may end this cursor (and destroy it) while reading.
    const std::function<void()> owner = m_drain;
    if (owner)
        owner();
}

#pragma once

#include "data/Column.h"
#include "data/RowLayout.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class Connection;
class SqlStatement;

namespace Firebird {
class IResultSet;
class ITransaction;
} // namespace Firebird

// The rows of a query read a batch at a time, across calls, in a read-only
// snapshot transaction of its own: the rows it gives and the count it takes
// agree however long the reading lasts and whatever other transactions
// commit meanwhile. It ends at the last row, on close, or when the
// connection closes. Database errors go to the connection's error handler
// and end it.
class RowCursor
{
public:
    explicit RowCursor(Connection &connection);
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    // Runs the query with the values of its parameters in order of appearance.
    bool open(const QString &sql, const QVector<QVariant> &values);
    bool isOpen() const { return m_resultSet != nullptr; }
    const QVector<Column> &columns() const;

    // Hands up to max rows, in the layout's form, to take; the cursor closes
    // after the last row. False on a database error.
    bool fetch(int max, const RowLayout &layout, const std::function<void(RowData)> &take);
    // How many rows the query gives in all, counted in the cursor's
    // transaction; -1 when the query cannot be counted.
    int count();
    void close();

    // Called when the connection needs the cursor ended while keeping its
    // rows (before the tables change): the owner reads what is left.
    void setDrain(std::function<void()> drain) { m_drain = std::move(drain); }

private:
    friend class Connection;
    void drain();
    void fail(const class DatabaseError &error);

    Connection &m_connection;
    QString m_sql;
    QVector<QVariant> m_values;
    std::unique_ptr<SqlStatement> m_statement;
    Firebird::ITransaction *m_transaction = nullptr;
    Firebird::IResultSet *m_resultSet = nullptr;
    std::function<void()> m_drain;
    bool m_registered = false; // in the connection's list of open cursors
};

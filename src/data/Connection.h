#pragma once

#include "data/DatabaseError.h"
#include "data/FirebirdClient.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <list>
#include <memory>

class RowCursor;
class SqlStatement;

// How to reach the database. A local path opens the file with the embedded
// engine; "host:path" or "host/port:path" reaches a server.
struct ConnectionSettings
{
    QString location;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString characterSet = QStringLiteral("WIN1252");
};

// One connection to the database, in SQL dialect 1. Every statement runs in
// its own read-committed transaction, committed at once. Errors never reach
// the caller as exceptions: they go to the error handler, and the operation
// reports failure.
class Connection
{
public:
    using ErrorHandler = std::function<void(const DatabaseError &)>;
    // Receives what the datasets on this connection have to tell the user
    // (a required field left empty). Without one it goes to the debug output.
    using NoticeHandler = std::function<void(const QString &)>;

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }
    void reportError(const DatabaseError &error) const;
    void setNoticeHandler(NoticeHandler handler) { m_noticeHandler = std::move(handler); }
    void notice(const QString &text) const;

    bool open(const ConnectionSettings &settings);
    // Creates a new, empty database (WIN1252, dialect 1) and stays attached to it.
    bool create(const ConnectionSettings &settings);
    void close();
    bool isOpen() const { return m_attachment != nullptr; }
    const ConnectionSettings &settings() const { return m_settings; }
    // True for a location without a host part (the embedded engine).
    static bool isLocalPath(const QString &location);

    // Runs one statement with positional values for its "?" or named
    // parameters (values in order of appearance), committed at once; how
    // many rows it changed goes to *affected.
    bool execute(const QString &sql, const QVector<QVariant> &values = {}, quint64 *affected = nullptr);
    // Runs one statement without parameters and without keeping it prepared
    // (scripts, DDL). Errors go to the handler unless quiet is set.
    bool executeDirect(const QString &sql, bool quiet = false);
    // Runs a statement and returns the values of its one result row
    // (SELECT of one row, INSERT ... RETURNING); empty when it has none.
    // On error the result is empty and *ok false.
    QVector<QVariant> selectRow(const QString &sql, const QVector<QVariant> &values = {}, bool *ok = nullptr);

    // A unit of work inside one transaction: the callback runs with the
    // transaction started and commits when it returns true. Database errors
    // roll back and, unless quiet is set, go to the error handler.
    struct Work
    {
        Firebird::ThrowStatusWrapper &status;
        Firebird::ITransaction *transaction;
        Connection &connection;
        SqlStatement &statement(const QString &sql);
    };
    // SnapshotWrite: a write unit that sees the database as it was when it
    // started, not waiting on locks (a row changed meanwhile by another
    // fails it): for rebuilding kept totals from what they sum.
    enum class Mode { Read, Write, WaitingWrite, SnapshotWrite };
    bool run(Mode mode, const std::function<bool(Work &)> &work, DatabaseError *failure = nullptr, bool quiet = false);
    // A waiting write unit of work that first reserves the given tables for
    // protected write, so that units reserving the same table run one after
    // the other (on every workstation).
    bool runReserving(const QStringList &tables, const std::function<bool(Work &)> &work,
        DatabaseError *failure = nullptr, bool quiet = false);

    // How long a waiting transaction waits for a row or table another
    // transaction holds, in seconds, before it fails with a lock time-out.
    void setLockTimeout(int seconds) { m_lockTimeout = seconds; }
    int lockTimeout() const { return m_lockTimeout; }

    // An explicit unit of work (see UnidadeTrabalho): from beginUnit to
    // commitUnit or rollbackUnit, reads and writes (Mode::Read, Mode::Write,
    // and so every dataset) run in one transaction instead of one each,
    // committed at once. Waiting writes (counters) keep transactions of
    // their own. A statement that fails marks the unit failed, and
    // commitUnit then rolls it back. Units nest: an inner one joins the
    // outer, which alone commits.
    bool beginUnit();
    // False when the unit failed or its commit failed: all of it was rolled back.
    bool commitUnit();
    void rollbackUnit();
    bool inUnit() const { return m_unitDepth > 0; }
    bool unitFailed() const { return m_unitFailed; }

    // Forgets the prepared statements (before changing the tables they use);
    // the cursors still reading first hand their remaining rows to their owners.
    void clearStatements();

    // The primary-key columns of a table, read once from the catalogue.
    QStringList primaryKey(const QString &table);

private:
    friend class RowCursor;
    // A prepared statement taken out of the cache for a cursor that stays
    // open across calls, and given back when the cursor ends.
    std::unique_ptr<SqlStatement> leaseStatement(
        Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction, const QString &sql);
    void returnStatement(const QString &sql, std::unique_ptr<SqlStatement> statement);
    void closeCursors(bool drain);
    SqlStatement &prepared(
        Firebird::ThrowStatusWrapper &status, Firebird::ITransaction *transaction, const QString &sql);
    bool attach(const ConnectionSettings &settings, bool creating);
    QByteArray parameterBlock(const ConnectionSettings &settings, bool creating) const;
    void dropStatements();
    bool runWith(const QByteArray &tpb, const std::function<bool(Work &)> &work, DatabaseError *failure, bool quiet);
    bool runInUnit(const std::function<bool(Work &)> &work, DatabaseError *failure, bool quiet);
    void abandonUnit();

    ConnectionSettings m_settings;
    Firebird::IAttachment *m_attachment = nullptr;
    ErrorHandler m_errorHandler;
    NoticeHandler m_noticeHandler;
    // Prepared statements by SQL text, most recently used first.
    std::list<std::pair<QString, std::unique_ptr<SqlStatement>>> m_statements;
    QHash<QString, QStringList> m_primaryKeys;
    QList<RowCursor *> m_cursors; // open across calls
    int m_lockTimeout = 5;
    Firebird::ITransaction *m_unit = nullptr;
    int m_unitDepth = 0;
    bool m_unitFailed = false;
};

/*
 * Wraps one Firebird attachment through the client's object interface. open and create build the
 * parameter block and attach. For a local path with a time limit, the attach and a first
 * transaction run in a detached thread that is waited on. run, runReserving and the helpers give
 * each call its own transaction, committed when the work returns true and rolled back otherwise.
 * Inside a unit opened by beginUnit, calls share one transaction, and only the outermost
 * commitUnit commits it. Prepared statements are cached by SQL text, most recently used first, and
 * errors go to the error handler unless the call is quiet.
 */
#include "data/Connection.h"

#include "data/AttachTimeLimit.h"
#include "data/NamedParameters.h"
#include "data/RowCursor.h"
#include "data/SqlStatement.h"
#include "data/Windows1252.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace Firebird;

namespace {

// Beyond this many cached statements, the least recently used one is destroyed.
constexpr std::size_t StatementCacheSize = 256;

// A status object for one operation, disposed when the operation ends.
struct Status
{
    Status()
        : wrapper(FirebirdClient::master()->getStatus())
    {
    }
    ~Status() { wrapper.dispose(); }
    ThrowStatusWrapper wrapper;
};

// Uses a non-throwing status, so it can run inside a catch block. A successful rollback releases
// the transaction object itself; after a failed one it is released here.
void rollbackQuietly(ITransaction *transaction)
{
    CheckStatusWrapper status(FirebirdClient::master()->getStatus());
    transaction->rollback(&status);
    if (status.getState() & IStatus::STATE_ERRORS)
        transaction->release();
    status.dispose();
}

// Atomic, so it can be set from one thread while connections read it from others.
std::atomic<int> s_attachSeconds { 30 };

// An attach running in a thread of its own, shared with the thread that waits for it.
struct PendingAttach
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    IAttachment *attachment = nullptr;
    std::optional<DatabaseError> error;
};

void detachQuietly(IAttachment *attachment)
{
    CheckStatusWrapper status(FirebirdClient::master()->getStatus());
    attachment->detach(&status);
    if (status.getState() & IStatus::STATE_ERRORS)
        attachment->release();
    status.dispose();
}

// Runs 'call' (which owns copies of what it needs) in a thread of its own
// and waits for it at most 'seconds'. On time-out the thread is left behind,
// since nothing stops a call inside the engine; should the call ever return,
// the thread detaches what it got.
IAttachment *attachWithin(
    int seconds, std::function<IAttachment *(ThrowStatusWrapper &)> call, std::optional<DatabaseError> &error)
{
    // Shared ownership keeps the state alive for the thread after this function has returned on
    // time-out.
    auto pending = std::make_shared<PendingAttach>();
    std::thread([pending, call = std::move(call)] {
        Status s;
        IAttachment *attachment = nullptr;
        std::optional<DatabaseError> failure;
        try {
            attachment = call(s.wrapper);
        } catch (const FbException &e) {
            failure = DatabaseError::fromStatus(e.getStatus());
        }
        std::lock_guard<std::mutex> lock(pending->mutex);
        if (pending->abandoned) {
            if (attachment)
                detachQuietly(attachment);
            return;
        }
        pending->attachment = attachment;
        pending->error = failure;
        pending->done = true;
        pending->finished.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(pending->mutex);
    // With the predicate, spurious wake-ups are ignored; false means done was still unset when the
    // time ran out.
    if (!pending->finished.wait_for(lock, std::chrono::seconds(seconds), [&] { return pending->done; })) {
        pending->abandoned = true;
        DatabaseError timedOut = DatabaseError::local(
            QStringLiteral("O mecanismo do Firebird não abriu o banco de dados local em %1 segundos.").arg(seconds));
        // The program's own code lets callers tell a time-out apart from engine errors.
        timedOut.code = AttachTimeLimit::AttachTimedOut;
        timedOut.codes = { timedOut.code };
        error = timedOut;
        return nullptr;
    }
    error = pending->error;
    return pending->attachment;
}

} // namespace

void AttachTimeLimit::setSeconds(int seconds)
{
    s_attachSeconds = seconds;
}

int AttachTimeLimit::seconds()
{
    return s_attachSeconds;
}

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::notice(const QString &text) const
{
    if (m_noticeHandler)
        m_noticeHandler(text);
    else
        qWarning("%s", qPrintable(text));
}

void Connection::reportError(const DatabaseError &error) const
{
    if (m_errorHandler)
        m_errorHandler(error);
}

// "C:\dados\base.fdb" has its colon at index 1 after a letter, so it is local. "srv:/db" has its
// colon at index 3, so it names a server. "base.fdb" has no colon, so it is local.
bool Connection::isLocalPath(const QString &location)
{
    // "C:\dados\base.fdb" is a local Windows path; "host:path" and
    // "host/port:path" name a server.
    const qsizetype colon = location.indexOf(QLatin1Char(':'));
    return colon < 0 || (colon == 1 && location.at(0).isLetter());
}

QByteArray Connection::parameterBlock(const ConnectionSettings &settings, bool creating) const
{
    Status s;
    IXpbBuilder *dpb = FirebirdClient::util()->getXpbBuilder(&s.wrapper, IXpbBuilder::DPB, nullptr, 0);
    // The file name and the other texts of the block are UTF-8, whatever the
    // system's character set: the client converts them to what the file
    // system expects.
    dpb->insertTag(&s.wrapper, isc_dpb_utf8_filename);
    dpb->insertString(&s.wrapper, isc_dpb_user_name, settings.user.toUtf8().constData());
    if (!settings.password.isEmpty())
        dpb->insertString(&s.wrapper, isc_dpb_password, settings.password.toUtf8().constData());
    dpb->insertString(&s.wrapper, isc_dpb_lc_ctype, settings.characterSet.toLatin1().constData());
    // Every attach uses SQL dialect 1; a new database is also given dialect 1 and the configured
    // character set.
    dpb->insertInt(&s.wrapper, isc_dpb_sql_dialect, 1);
    if (creating) {
        dpb->insertInt(&s.wrapper, isc_dpb_set_db_sql_dialect, 1);
        dpb->insertString(&s.wrapper, isc_dpb_set_db_charset, settings.characterSet.toLatin1().constData());
    }
    const QByteArray block(
        reinterpret_cast<const char *>(dpb->getBuffer(&s.wrapper)), qsizetype(dpb->getBufferLength(&s.wrapper)));
    // The buffer belongs to the builder, so it is copied into the QByteArray before the builder is
    // disposed.
    dpb->dispose();
    return block;
}

bool Connection::open(const ConnectionSettings &settings)
{
    return attach(settings, false);
}

bool Connection::create(const ConnectionSettings &settings)
{
    return attach(settings, true);
}

bool Connection::attach(const ConnectionSettings &settings, bool creating)
{
    // Any earlier attachment, unit, cursors and cached statements go first, even when the new
    // attach then fails.
    close();
    m_settings = settings;
    try {
        const QByteArray dpb = parameterBlock(settings, creating);
        const QByteArray location = settings.location.toUtf8();
        // Captures copies of the block and path, so a thread left running after a time-out never
        // touches this object's memory.
        const auto call = [dpb, location, creating](ThrowStatusWrapper &status) {
            const auto *block = reinterpret_cast<const unsigned char *>(dpb.constData());
            IProvider *provider = FirebirdClient::provider();
            return creating ? provider->createDatabase(&status, location.constData(), unsigned(dpb.size()), block)
                            : provider->attachDatabase(&status, location.constData(), unsigned(dpb.size()), block);
        };
        const int limit = AttachTimeLimit::seconds();
        // Server paths, and a limit of 0, attach inline without a thread or a limit.
        if (limit > 0 && isLocalPath(settings.location)) {
            // The first transaction is part of it: starting one takes the
            // locks a dead process may still be listed as holding.
            const auto callAndTry = [call](ThrowStatusWrapper &status) {
                IAttachment *attachment = call(status);
                try {
                    const QByteArray tpb = FirebirdClient::writeTransaction();
                    ITransaction *transaction = attachment->startTransaction(
                        &status, unsigned(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
                    transaction->commit(&status);
                } catch (const FbException &) {
                    detachQuietly(attachment);
                    throw;
                }
                return attachment;
            };
            std::optional<DatabaseError> error;
            // On time-out or failure this stays null, and the error, if any, is reported.
            m_attachment = attachWithin(limit, callAndTry, error);
            if (error)
                reportError(*error);
            return m_attachment != nullptr;
        }
        Status s;
        m_attachment = call(s.wrapper);
        return true;
    } catch (const FbException &e) {
        reportError(DatabaseError::fromStatus(e.getStatus()));
        return false;
    }
}

void Connection::dropStatements()
{
    m_statements.clear();
    m_primaryKeys.clear();
}

// Drain may already take the cursor off the list; close is called only when that same cursor is
// still first.
void Connection::closeCursors(bool drain)
{
    while (!m_cursors.isEmpty()) {
        RowCursor *cursor = m_cursors.constFirst();
        if (drain)
            cursor->drain();
        if (!m_cursors.isEmpty() && m_cursors.constFirst() == cursor)
            cursor->close();
    }
}

// Unlike close, open cursors are drained before the statements and cached keys are dropped.
void Connection::clearStatements()
{
    closeCursors(true);
    dropStatements();
}

// Cursors close before the unit is rolled back and the statements are dropped, all before the
// attachment is detached.
void Connection::close()
{
    closeCursors(false);
    abandonUnit();
    dropStatements();
    if (!m_attachment)
        return;
    CheckStatusWrapper status(FirebirdClient::master()->getStatus());
    m_attachment->detach(&status);
    if (status.getState() & IStatus::STATE_ERRORS)
        m_attachment->release();
    status.dispose();
    m_attachment = nullptr;
}

// A hit is spliced to the front, keeping its node and the statement in place. A miss parses named
// parameters, prepares, and pushes the statement to the front, evicting the back when over the
// limit.
SqlStatement &Connection::prepared(ThrowStatusWrapper &status, ITransaction *transaction, const QString &sql)
{
    for (auto it = m_statements.begin(); it != m_statements.end(); ++it) {
        if (it->first == sql) {
            m_statements.splice(m_statements.begin(), m_statements, it);
            return *m_statements.front().second;
        }
    }
    const NamedParameters parsed = NamedParameters::parse(sql);
    auto statement = std::make_unique<SqlStatement>(status, m_attachment, transaction, parsed.sql, parsed.names);
    m_statements.emplace_front(sql, std::move(statement));
    if (m_statements.size() > StatementCacheSize)
        m_statements.pop_back();
    return *m_statements.front().second;
}

// Takes the statement out of the cache, so the caller owns it exclusively until returnStatement; a
// miss prepares one that is not cached.
std::unique_ptr<SqlStatement> Connection::leaseStatement(
    ThrowStatusWrapper &status, ITransaction *transaction, const QString &sql)
{
    for (auto it = m_statements.begin(); it != m_statements.end(); ++it) {
        if (it->first == sql) {
            std::unique_ptr<SqlStatement> statement = std::move(it->second);
            m_statements.erase(it);
            return statement;
        }
    }
    const NamedParameters parsed = NamedParameters::parse(sql);
    return std::make_unique<SqlStatement>(status, m_attachment, transaction, parsed.sql, parsed.names);
}

// A statement returned after close, or for SQL prepared again meanwhile, is destroyed here when
// the unique_ptr goes out of scope.
void Connection::returnStatement(const QString &sql, std::unique_ptr<SqlStatement> statement)
{
    if (!m_attachment)
        return;
    for (const auto &entry : m_statements) {
        if (entry.first == sql)
            return; // prepared again meanwhile: one is enough
    }
    m_statements.emplace_front(sql, std::move(statement));
    if (m_statements.size() > StatementCacheSize)
        m_statements.pop_back();
}

SqlStatement &Connection::Work::statement(const QString &sql)
{
    return connection.prepared(status, transaction, sql);
}

// Inside a unit, every mode except WaitingWrite joins the unit's transaction, so its work commits
// or fails with the unit; WaitingWrite always gets its own transaction.
bool Connection::run(Mode mode, const std::function<bool(Work &)> &work, DatabaseError *failure, bool quiet)
{
    if (m_unit && mode != Mode::WaitingWrite)
        return runInUnit(work, failure, quiet);
    const QByteArray tpb = mode == Mode::Read ? FirebirdClient::readTransaction()
        : mode == Mode::Write                 ? FirebirdClient::writeTransaction()
        : mode == Mode::SnapshotWrite         ? FirebirdClient::snapshotWriteTransaction()
                                              : FirebirdClient::waitingWriteTransaction(m_lockTimeout);
    return runWith(tpb, work, failure, quiet);
}

bool Connection::runReserving(
    const QStringList &tables, const std::function<bool(Work &)> &work, DatabaseError *failure, bool quiet)
{
    return runWith(FirebirdClient::waitingWriteTransaction(m_lockTimeout, tables), work, failure, quiet);
}

// A commit failure also throws and lands in the catch, so false always means nothing was
// committed.
bool Connection::runWith(
    const QByteArray &tpb, const std::function<bool(Work &)> &work, DatabaseError *failure, bool quiet)
{
    if (!m_attachment) {
        const DatabaseError error = DatabaseError::local(QStringLiteral("Não há conexão com o banco de dados."));
        if (failure)
            *failure = error;
        if (!quiet)
            reportError(error);
        return false;
    }
    Status s;
    ITransaction *transaction = nullptr;
    try {
        transaction = m_attachment->startTransaction(
            &s.wrapper, unsigned(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
        Work w { s.wrapper, transaction, *this };
        const bool done = work(w);
        if (done)
            transaction->commit(&s.wrapper);
        else
            transaction->rollback(&s.wrapper);
        return done;
    } catch (const FbException &e) {
        const DatabaseError error = DatabaseError::fromStatus(e.getStatus());
        if (transaction)
            rollbackQuietly(transaction);
        if (failure)
            *failure = error;
        if (!quiet)
            reportError(error);
        return false;
    }
}

// Never commits. A false result or an exception marks the unit failed, so the outermost commitUnit
// rolls everything back.
bool Connection::runInUnit(const std::function<bool(Work &)> &work, DatabaseError *failure, bool quiet)
{
    Status s;
    try {
        Work w { s.wrapper, m_unit, *this };
        const bool done = work(w);
        m_unitFailed = m_unitFailed || !done;
        return done;
    } catch (const FbException &e) {
        // The failed statement left nothing behind; the unit will not commit.
        const DatabaseError error = DatabaseError::fromStatus(e.getStatus());
        m_unitFailed = true;
        if (failure)
            *failure = error;
        if (!quiet)
            reportError(error);
        return false;
    }
}

// Nesting only counts: begin, begin, commit (depth 1, returns whether still unfailed), commit
// (depth 0, commits). Only the outermost begin starts a transaction.
bool Connection::beginUnit()
{
    if (m_unitDepth > 0) {
        ++m_unitDepth;
        return true;
    }
    if (!m_attachment)
        return false;
    Status s;
    try {
        const QByteArray tpb = FirebirdClient::writeTransaction();
        m_unit = m_attachment->startTransaction(
            &s.wrapper, unsigned(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
    } catch (const FbException &e) {
        reportError(DatabaseError::fromStatus(e.getStatus()));
        return false;
    }
    m_unitDepth = 1;
    m_unitFailed = false;
    return true;
}

bool Connection::commitUnit()
{
    if (m_unitDepth == 0)
        return false;
    if (--m_unitDepth > 0)
        return !m_unitFailed;
    if (m_unitFailed) {
        abandonUnit();
        return false;
    }
    Status s;
    try {
        m_unit->commit(&s.wrapper);
        m_unit = nullptr;
        return true;
    } catch (const FbException &e) {
        reportError(DatabaseError::fromStatus(e.getStatus()));
        abandonUnit();
        return false;
    }
}

// An inner rollback only marks the unit failed; the transaction is rolled back when the outermost
// level ends.
void Connection::rollbackUnit()
{
    if (m_unitDepth == 0)
        return;
    m_unitFailed = true;
    if (--m_unitDepth == 0)
        abandonUnit();
}

// Resets depth to 0 even when called with nested levels open, so later commitUnit calls return
// false.
void Connection::abandonUnit()
{
    if (m_unit)
        rollbackQuietly(m_unit);
    m_unit = nullptr;
    m_unitDepth = 0;
}

// Prepared, cached and bound like other statements; affected receives the row count when given.
bool Connection::execute(const QString &sql, const QVector<QVariant> &values, quint64 *affected)
{
    return run(Mode::Write, [&](Work &w) {
        SqlStatement &st = w.statement(sql);
        st.bind(w.status, w.transaction, values);
        st.execute(w.status, w.transaction);
        if (affected)
            *affected = st.affectedRows(w.status);
        return true;
    });
}

// Runs the text unprepared and uncached, encoded as Windows-1252 under dialect 1, as DDL such as
// the trigger creation needs.
bool Connection::executeDirect(const QString &sql, bool quiet)
{
    const QByteArray text = Windows1252::encode(sql);
    return run(
        Mode::Write,
        [&](Work &w) {
            m_attachment->execute(&w.status, w.transaction, 0, text.constData(), 1, nullptr, nullptr, nullptr, nullptr);
            return true;
        },
        nullptr, quiet);
}

// Only the first row is read. An empty vector means no row, a statement without results, or
// failure; ok tells failure apart.
QVector<QVariant> Connection::selectRow(const QString &sql, const QVector<QVariant> &values, bool *ok)
{
    QVector<QVariant> row;
    const bool done = run(Mode::Write, [&](Work &w) {
        SqlStatement &st = w.statement(sql);
        st.bind(w.status, w.transaction, values);
        if (!st.returnsRows())
            return true;
        IResultSet *cursor = st.openCursor(w.status, w.transaction);
        if (cursor->fetchNext(&w.status, st.outputBuffer()) == IStatus::RESULT_OK)
            row = st.readValues(w.status, w.transaction);
        cursor->close(&w.status);
        return true;
    });
    if (ok)
        *ok = done;
    return row;
}

// Cached by upper-cased table name, including an empty list for a table without a key. Names are
// trimmed because system-table CHAR columns come blank-padded.
QStringList Connection::primaryKey(const QString &table)
{
    const QString name = table.toUpper();
    auto found = m_primaryKeys.constFind(name);
    if (found != m_primaryKeys.constEnd())
        return *found;
    QStringList key;
    run(Mode::Read, [&](Work &w) {
        SqlStatement &st
            = w.statement(QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                                         "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                         "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                         "ORDER BY S.RDB$FIELD_POSITION"));
        st.bind(w.status, w.transaction, { name });
        IResultSet *cursor = st.openCursor(w.status, w.transaction);
        while (cursor->fetchNext(&w.status, st.outputBuffer()) == IStatus::RESULT_OK)
            key.append(st.readValues(w.status, w.transaction).value(0).toString().trimmed());
        cursor->close(&w.status);
        return true;
    });
    m_primaryKeys.insert(name, key);
    return key;
}

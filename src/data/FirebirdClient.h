#pragma once

#include <firebird/Interface.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

// Entry points of the Firebird client library and conversions between its
// wire types and Qt's.
namespace FirebirdClient {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// Transaction parameter blocks: read committed, record versions, no wait on
// locks (a conflict is reported at once). Reads are read-only.
QByteArray readTransaction();
QByteArray writeTransaction();
// A read-only snapshot: everything read in it sees the database as it was
// when it started (a long read whose parts must agree).
QByteArray snapshotReadTransaction();
// The same for writing, without waiting on locks.
QByteArray snapshotWriteTransaction();
// Waits on locks instead, for short updates that retry on conflicts, at
// most lockTimeoutSeconds (at least 1). The tables named are reserved for
// protected write when the transaction starts: no other transaction writes
// them until this one ends, and it waits (as long) for those that do.
QByteArray waitingWriteTransaction(int lockTimeoutSeconds, const QStringList &reservedTables = {});

QDate toDate(ISC_DATE date);
QTime toTime(ISC_TIME time);
QDateTime toDateTime(const ISC_TIMESTAMP &ts);
ISC_DATE fromDate(const QDate &date);
ISC_TIME fromTime(const QTime &time);
ISC_TIMESTAMP fromDateTime(const QDateTime &moment);

} // namespace FirebirdClient

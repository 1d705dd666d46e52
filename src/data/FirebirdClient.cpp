#include "data/FirebirdClient.h"

#include "data/FirebirdEnvironment.h"

#include <clocale>

#include <langinfo.h>

#include <algorithm>

namespace {
// Day number of 1858-11-17, where Firebird's dates start.
constexpr qint64 FirebirdEpochJulianDay = 2400001;
constexpr int TimeUnitsPerMs = 10;

QByteArray tpb(std::initializer_list<unsigned char> items)
{
    QByteArray b;
    b.append(char(isc_tpb_version3));
    for (unsigned char i : items)
        b.append(char(i));
    return b;
}

// File names are UTF-8 here whatever the locale says (Qt reads and writes
// them so), and the client turns the UTF-8 names it is given into the
// locale's character set: under a "C" locale a folder with accents could
// not be reached. Only the character classification changes.
void useUtf8FileNames()
{
    if (QByteArray(nl_langinfo(CODESET)) != "UTF-8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

Firebird::IMaster *FirebirdClient::master()
{
    // Several instances of the program share an embedded database only when
    // the engine is told so before its first use.
    static Firebird::IMaster *m = [] {
        QString error;
        if (!FirebirdEnvironment::prepare(&error))
            qWarning("Firebird: %s", qPrintable(error));
        useUtf8FileNames();
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

Firebird::IUtil *FirebirdClient::util()
{
    return master()->getUtilInterface();
}

Firebird::IProvider *FirebirdClient::provider()
{
    static Firebird::IProvider *p = master()->getDispatcher();
    return p;
}

QByteArray FirebirdClient::readTransaction()
{
    return tpb({ isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait });
}

QByteArray FirebirdClient::snapshotReadTransaction()
{
    return tpb({ isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait });
}

QByteArray FirebirdClient::snapshotWriteTransaction()
{
    return tpb({ isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait });
}

QByteArray FirebirdClient::writeTransaction()
{
    return tpb({ isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait });
}

QByteArray FirebirdClient::waitingWriteTransaction(int lockTimeoutSeconds, const QStringList &reservedTables)
{
    QByteArray b = tpb({ isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait });
    const quint32 seconds = quint32(std::max(lockTimeoutSeconds, 1));
    b.append(char(isc_tpb_lock_timeout));
    b.append(char(sizeof seconds));
    for (unsigned i = 0; i < sizeof seconds; ++i)
        b.append(char((seconds >> (8 * i)) & 0xFF));
    for (const QString &table : reservedTables) {
        const QByteArray name = table.toUpper().toLatin1();
        b.append(char(isc_tpb_lock_write));
        b.append(char(name.size()));
        b.append(name);
        b.append(char(isc_tpb_protected));
    }
    return b;
}

QDate FirebirdClient::toDate(ISC_DATE date)
{
    return QDate::fromJulianDay(FirebirdEpochJulianDay + date);
}

QTime FirebirdClient::toTime(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / TimeUnitsPerMs));
}

QDateTime FirebirdClient::toDateTime(const ISC_TIMESTAMP &ts)
{
    return QDateTime(toDate(ts.timestamp_date), toTime(ts.timestamp_time));
}

ISC_DATE FirebirdClient::fromDate(const QDate &date)
{
    return ISC_DATE(date.toJulianDay() - FirebirdEpochJulianDay);
}

ISC_TIME FirebirdClient::fromTime(const QTime &time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * TimeUnitsPerMs;
}

ISC_TIMESTAMP FirebirdClient::fromDateTime(const QDateTime &moment)
{
    return { fromDate(moment.date()), fromTime(moment.time()) };
}

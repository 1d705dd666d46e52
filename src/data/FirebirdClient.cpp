#include "data/FirebirdClient.h"

#include "data/FirebirdEnvironment.h"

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
} // namespace

Firebird::IMaster *FirebirdClient::master()
{
    // Several instances of the program share an embedded database only when
    // the engine is told so before its first use.
    static Firebird::IMaster *m = [] {
        QString error;
        if (!FirebirdEnvironment::prepare(&error))
            qWarning("Firebird: %s", qPrintable(error));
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
    return tpb({isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait});
}

QByteArray FirebirdClient::writeTransaction()
{
    return tpb({isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait});
}

QByteArray FirebirdClient::waitingWriteTransaction()
{
    return tpb({isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait});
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
    return {fromDate(moment.date()), fromTime(moment.time())};
}

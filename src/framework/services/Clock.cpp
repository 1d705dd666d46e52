/*
 * Reads the local time through Qt and sets the system clock with clock_settime.
 */
#include "framework/services/Clock.h"

#include <ctime>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

bool SystemClock::setLocalTime(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    timespec ts {};
    ts.tv_sec = static_cast<time_t>(local.toSecsSinceEpoch());
    // The clock is set to whole seconds only. clock_settime fails without the needed privilege,
    // and the call then returns false.
    ts.tv_nsec = 0;
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

/*
 * Builds a DatabaseError from a client status vector: its error codes, any operating-system error
 * number and the client's formatted message split into lines; local wraps a message of the data
 * layer itself, with no code.
 */
#include "data/DatabaseError.h"

#include "data/FirebirdClient.h"
#include "data/Windows1252.h"

DatabaseError DatabaseError::fromStatus(Firebird::IStatus *status)
{
    DatabaseError e;
    const intptr_t *v = status->getErrors();
    // The vector is a list of (argument type, value) pairs ending with isc_arg_end.
    while (v && *v != isc_arg_end) {
        const intptr_t type = v[0];
        if (type == isc_arg_warning)
            break;
        if (type == isc_arg_gds)
            e.codes.append(long(v[1]));
        else if (type == isc_arg_unix || type == isc_arg_win32)
            e.systemError = long(v[1]);
        // An isc_arg_cstring entry carries a length and a pointer, so it spans three slots; every
        // other type spans two.
        v += (type == isc_arg_cstring) ? 3 : 2;
    }
    e.code = e.codes.value(0);
    char buffer[4096];
    FirebirdClient::util()->formatStatus(buffer, sizeof buffer, status);
    e.lines = Windows1252::decode(QByteArray(buffer)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return e;
}

DatabaseError DatabaseError::local(const QString &message)
{
    DatabaseError e;
    e.lines = message.split(QLatin1Char('\n'));
    return e;
}

#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Firebird {
class IStatus;
}

// An error reported by the database client: the status vector's main code
// (for example 335544665 for a duplicate key), every code of the vector and
// the message as the client formats it, one line per entry.
struct DatabaseError
{
    long code = 0;
    QVector<long> codes;
    // The operating system's error number the client reports with a file
    // operation (ENOENT, EACCES...); 0 when none.
    long systemError = 0;
    QStringList lines;

    bool hasCode(long c) const { return codes.contains(c); }
    QString text() const { return lines.join(QLatin1Char('\n')); }

    static DatabaseError fromStatus(Firebird::IStatus *status);
    // An error raised by the data layer itself (no database code).
    static DatabaseError local(const QString &message);
};

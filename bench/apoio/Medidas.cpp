/*
 * Finds the VmHWM line of Linux's /proc/self/status and returns its number in kB, or 0 when the
 * file or the line is missing.
 */
#include "apoio/Medidas.h"

#include <QFile>

long Medidas::picoMemoriaKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

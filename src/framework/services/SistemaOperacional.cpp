/*
 * Sets the clock and reads the computer name through the replaceable services.
 */
#include "framework/services/SistemaOperacional.h"

#include "framework/services/Services.h"

void AcertarRelogio(const QDateTime &momento)
{
    if (!momento.isValid())
        return;
    const QTime hora = momento.time();
    QDateTime aoSegundo = momento;
    // Rebuilding the time drops the milliseconds, so 10:15:42.873 becomes 10:15:42.000.
    aoSegundo.setTime(QTime(hora.hour(), hora.minute(), hora.second()));
    Services::clock().setLocalTime(aoSegundo);
}

QString NomeComputador()
{
    // A name longer than 15 characters is cut, and an empty name stays empty.
    return Services::host().computerName().left(15);
}

/*
 * Reads the computer name with gethostname.
 */
#include "framework/services/HostInfo.h"

#include <unistd.h>

QString SystemHostInfo::computerName() const
{
    char buffer[256] = {};
    // The buffer starts zeroed and gethostname gets one byte less than its size, so a cut name
    // still ends in NUL.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    return QString::fromLocal8Bit(buffer);
}

#include "framework/services/ProcessControl.h"

#include <cstdio>
#include <cstdlib>

void SystemProcessControl::terminate(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

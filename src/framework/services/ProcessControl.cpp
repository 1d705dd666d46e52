/*
 * Ends the process, either at once or by leaving Qt's event loops.
 */
#include "framework/services/ProcessControl.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

void SystemProcessControl::terminate(int exitCode)
{
    std::fflush(nullptr);
    // _Exit runs no atexit handlers and no destructors, so C stdio is flushed first.
    std::_Exit(exitCode);
}

void SystemProcessControl::quit(int exitCode)
{
    // Without an application there is no loop to leave, so the process ends at once.
    if (!QCoreApplication::instance())
        terminate(exitCode);
    QCoreApplication::exit(exitCode);
}

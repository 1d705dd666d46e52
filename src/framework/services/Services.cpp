/*
 * Holds one process-wide instance of each service. Each instance is created on first use with its
 * default implementation, and a setter can replace it. The getters return references into slots
 * that own their services.
 */
#include "framework/services/Services.h"

#include "framework/ufrmGauge.h"

namespace {

template <typename Interface, typename Default> struct Slot
{
    std::unique_ptr<Interface> current;
    Interface &get()
    {
        // Setting a service to null makes the next call create the default again.
        if (!current)
            current = std::make_unique<Default>();
        return *current;
    }
};

// Each slot is a namespace-level global, so its service lives until static destruction at exit.
Slot<Prompter, WidgetPrompter> prompterSlot;
Slot<ProcessControl, SystemProcessControl> processSlot;
Slot<Clock, SystemClock> clockSlot;
Slot<HostInfo, SystemHostInfo> hostSlot;
Slot<Launcher, SystemLauncher> launcherSlot;
Slot<PrintDialogs, WidgetPrintDialogs> printDialogsSlot;
// Database creation cannot stop: its window has no "Cancelar".
struct ProgressWithoutCancel : GaugeProgress
{
    // The Default type of a Slot must be constructible without arguments, hence this wrapper.
    ProgressWithoutCancel()
        : GaugeProgress(nullptr, {}, false)
    {
    }
};
Slot<Progress, ProgressWithoutCancel> progressSlot;

} // namespace

Prompter &Services::prompter()
{
    return prompterSlot.get();
}
ProcessControl &Services::process()
{
    return processSlot.get();
}
Clock &Services::clock()
{
    return clockSlot.get();
}
HostInfo &Services::host()
{
    return hostSlot.get();
}
Launcher &Services::launcher()
{
    return launcherSlot.get();
}
PrintDialogs &Services::printDialogs()
{
    return printDialogsSlot.get();
}
Progress &Services::progress()
{
    return progressSlot.get();
}

void Services::setPrompter(std::unique_ptr<Prompter> p)
{
    // The previous service is destroyed here, so a reference obtained earlier must not be used
    // after a replacement.
    prompterSlot.current = std::move(p);
}
void Services::setProcess(std::unique_ptr<ProcessControl> p)
{
    processSlot.current = std::move(p);
}
void Services::setClock(std::unique_ptr<Clock> c)
{
    clockSlot.current = std::move(c);
}
void Services::setHost(std::unique_ptr<HostInfo> h)
{
    hostSlot.current = std::move(h);
}
void Services::setLauncher(std::unique_ptr<Launcher> l)
{
    launcherSlot.current = std::move(l);
}
void Services::setPrintDialogs(std::unique_ptr<PrintDialogs> d)
{
    printDialogsSlot.current = std::move(d);
}
void Services::setProgress(std::unique_ptr<Progress> p)
{
    progressSlot.current = std::move(p);
}

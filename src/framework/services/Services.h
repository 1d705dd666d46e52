#pragma once

#include "framework/services/Clock.h"
#include "framework/services/HostInfo.h"
#include "framework/services/Launcher.h"
#include "framework/services/PrintDialogs.h"
#include "framework/services/ProcessControl.h"
#include "framework/services/Progress.h"
#include "framework/services/Prompter.h"

#include <memory>

// The process-wide services through which the program talks to the user and
// the operating system. Each starts as the real implementation; tests install
// their own with the setters.
class Services
{
public:
    static Prompter &prompter();
    static ProcessControl &process();
    static Clock &clock();
    static HostInfo &host();
    static Launcher &launcher();
    static PrintDialogs &printDialogs();
    static Progress &progress();

    static void setPrompter(std::unique_ptr<Prompter> prompter);
    static void setProcess(std::unique_ptr<ProcessControl> process);
    static void setClock(std::unique_ptr<Clock> clock);
    static void setHost(std::unique_ptr<HostInfo> host);
    static void setLauncher(std::unique_ptr<Launcher> launcher);
    static void setPrintDialogs(std::unique_ptr<PrintDialogs> dialogs);
    static void setProgress(std::unique_ptr<Progress> progress);
};

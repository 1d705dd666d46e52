#pragma once

// Ending the program at once (after a configuration, version or database
// message). Tests replace it with one that throws, so that nothing after the
// stop runs and the test goes on.
class ProcessControl
{
public:
    virtual ~ProcessControl() = default;
    [[noreturn]] virtual void terminate(int exitCode) = 0;
    // Ends the program in order: every event loop (modal windows included)
    // returns and the program leaves its main loop with the code. The caller
    // goes on and must stop what it was doing.
    virtual void quit(int exitCode) = 0;
};

// Ends the process without closing windows or running destructors.
class SystemProcessControl : public ProcessControl
{
public:
    [[noreturn]] void terminate(int exitCode) override;
    void quit(int exitCode) override;
};

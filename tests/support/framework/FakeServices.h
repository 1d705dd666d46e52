#pragma once

#include "framework/services/Services.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// Thrown by the fake ProcessControl where the real one would end the process.
struct ProcessTerminated : std::runtime_error
{
    explicit ProcessTerminated(int code)
        : std::runtime_error("process terminated")
        , exitCode(code)
    {
    }
    int exitCode;
};

struct ShownMessage
{
    MessageType type;
    QString text;
    MessageButtons buttons;
};

// Records every message and answers from a queue (Ok / Yes when it is empty).
class ScriptedPrompter : public Prompter
{
public:
    MessageAnswer message(MessageType type, const QString &text, MessageButtons buttons) override;
    // Records the box as a message (its title, a line break, its prompt) and
    // types the next of typed; the starting value when none is left.
    QString input(const QString &title, const QString &prompt, const QString &value) override;
    // Records the dialog as a message (its title, a line break, its filter)
    // and answers the next of files; empty (cancelled) when none is left.
    QString openFile(const QString &title, const QString &filter, const QString &defaultSuffix) override;
    QString saveFile(const QString &title, const QString &filter, const QString &defaultSuffix,
        const QString &suggestedName) override;
    QList<ShownMessage> shown;
    QStringList files;
    // The texts of every message shown, in order.
    QStringList texts() const;
    QList<MessageAnswer> answers;
    QStringList typed;
};

class ThrowingProcessControl : public ProcessControl
{
public:
    [[noreturn]] void terminate(int exitCode) override { throw ProcessTerminated(exitCode); }
    // An orderly end is recorded: the program goes on to unwind by itself.
    void quit(int exitCode) override { quitCodes.append(exitCode); }
    QList<int> quitCodes;
};

// A clock standing at a set moment; records the times the program tried to set.
class FakeClock : public Clock
{
public:
    QDateTime now() const override { return current; }
    bool setLocalTime(const QDateTime &moment) override;
    QDateTime current = QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9));
    QList<QDateTime> setTimes;
    bool refuse = false;
};

class FakeHostInfo : public HostInfo
{
public:
    QString computerName() const override { return name; }
    QString name = QStringLiteral("ESTACAO01");
};

class FakeLauncher : public Launcher
{
public:
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool openDocument(const QString &documentOrUrl) override;
    bool hasProgram(const QString &program) const override { return !missing.contains(program); }
    QStringList started;
    QStringList opened;
    QStringList missing; // programs not installed
    bool succeed = true;
};

// Answers the print dialog without showing it: accepts (printing to
// outputFile when one is given, as PDF) or cancels.
class FakePrintDialogs : public PrintDialogs
{
public:
    bool choosePrinter(QPrinter &printer, int pageCount, QWidget *parent) override;
    int shown = 0;
    int lastPageCount = 0;
    bool accept = true;
    QString outputFile;
};

// Records the progress windows instead of showing them; a test may act at a
// given step (onAdvance receives the number of steps done).
class FakeProgress : public Progress
{
public:
    void start(const QString &text, int steps) override;
    void advance() override;
    void setText(const QString &text) override { messages.append(text); }
    void finish() override { active = false; }
    // The user's stop, as a test sets it (from onAdvance, say).
    bool cancelled() const override { return cancel; }
    QStringList texts;
    QStringList messages; // setText, in order
    int steps = 0;
    int done = 0;
    bool active = false;
    bool cancel = false;
    std::function<void(int)> onAdvance;
};

// Installs fakes for every service for the lifetime of the object and gives
// access to them.
class FakeServices
{
public:
    FakeServices();
    ~FakeServices();
    ScriptedPrompter *prompter;
    FakeClock *clock;
    FakeHostInfo *host;
    FakeLauncher *launcher;
    FakePrintDialogs *printDialogs;
    FakeProgress *progress;
    ThrowingProcessControl *process;
    bool quitRequested() const { return !process->quitCodes.isEmpty(); }
};

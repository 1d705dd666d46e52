#pragma once

#include <QString>
#include <QStringList>

// Starting other programs and opening documents or links.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts a program detached from this one; false when it cannot be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // Opens a document or a link ("mailto:...") with the desktop's handler.
    virtual bool openDocument(const QString &documentOrUrl) = 0;
    // True when the program can be found (on the PATH or by its full path).
    virtual bool hasProgram(const QString &program) const;
};

class SystemLauncher : public Launcher
{
public:
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool openDocument(const QString &documentOrUrl) override;
};

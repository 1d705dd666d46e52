/*
 * Starts detached programs, opens files or links with the desktop's handler, and checks whether a
 * program can be found.
 */
#include "framework/services/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool SystemLauncher::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool SystemLauncher::openDocument(const QString &documentOrUrl)
{
    const QUrl url = QFileInfo::exists(documentOrUrl) ? QUrl::fromLocalFile(documentOrUrl) : QUrl(documentOrUrl);
    return QDesktopServices::openUrl(url);
}

bool Launcher::hasProgram(const QString &program) const
{
    // SystemLauncher does not override this, so a replacement launcher inherits the same PATH and
    // absolute-path check.
    return !QStandardPaths::findExecutable(program).isEmpty()
        || (QFileInfo(program).isAbsolute() && QFileInfo(program).isExecutable());
}

#include "data/FirebirdEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex s_mutex;
QString s_activeFolder;

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Creates 'path' if needed and makes sure it is a real folder of this user
// that nobody else can read or write: a folder planted by another user (or a
// link to one) could feed the engine its own configuration or lock files.
bool ensurePrivateFolder(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return fail(error, QStringLiteral("Cannot create the folder %1: %2").arg(path, systemError()));

    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) != 0)
        return fail(error, QStringLiteral("Cannot examine the folder %1: %2").arg(path, systemError()));
    if (!S_ISDIR(st.st_mode))
        return fail(error, QStringLiteral("%1 is not a folder").arg(path));
    if (st.st_uid != ::geteuid())
        return fail(error, QStringLiteral("The folder %1 belongs to another user").arg(path));
    if ((st.st_mode & 0077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return fail(error, QStringLiteral("Cannot close the folder %1 to other users: %2").arg(path, systemError()));
    return true;
}

// Replaces 'path' with 'bytes' unless it already holds them. The new content
// goes through a temporary file renamed over the old one, so a process that
// reads (or maps) the file at the same moment sees the old or the new
// content, never a mix.
bool writeIfChanged(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions, QString *error)
{
    {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    file.setPermissions(permissions);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

// Makes 'path' a symbolic link to 'target', replacing atomically whatever
// else is there.
bool linkIfChanged(const QString &target, const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray wanted = QFile::encodeName(target);

    char current[4096];
    const ssize_t length = ::readlink(name.constData(), current, sizeof current);
    if (length >= 0 && QByteArray(current, int(length)) == wanted)
        return true;

    const QByteArray temporary = name + ".new." + QByteArray::number(qint64(::getpid()));
    ::unlink(temporary.constData());
    if (::symlink(wanted.constData(), temporary.constData()) != 0
        || ::rename(temporary.constData(), name.constData()) != 0) {
        const QString reason = systemError();
        ::unlink(temporary.constData());
        return fail(error, QStringLiteral("Cannot link %1 to %2: %3").arg(path, target, reason));
    }
    return true;
}

bool copyIfChanged(const QString &source, const QString &path, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
    return writeIfChanged(
        path, in.readAll(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner, error);
}

// True when a running process has a file of 'folder' mapped (the engine maps
// its lock tables). A process killed but not yet collected by its parent maps
// nothing any more.
bool mappedByAnyProcess(const QString &folder)
{
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : processes) {
        bool numeric = false;
        pid.toInt(&numeric);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        if (numeric && maps.open(QIODevice::ReadOnly) && maps.readAll().contains(prefix))
            return true;
    }
    return false;
}

// Every process of the program that uses a lock folder holds a shared lock
// on its file "relvanta.uso" from its start to its end; the system drops it
// when the process ends, however it ends (a kill included). A process that
// finds no other holder, and no process mapping the engine's files, is the
// folder's only user: what the engine left there belongs to processes that
// are gone, and is removed so the engine builds its lock tables anew. Done
// once per process; a folder that cannot be claimed is left as it is.
void claimLockFolder(const QString &lockFolder)
{
    static int held = -1;
    if (held >= 0)
        return;
    const QString own = QStringLiteral("relvanta.uso");
    const int fd = ::open(
        QFile::encodeName(lockFolder + QLatin1Char('/') + own).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && !mappedByAnyProcess(lockFolder)) {
        const QDir dir(lockFolder);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name != own)
                QFile::remove(dir.filePath(name));
    }
    ::flock(fd, LOCK_SH);
    held = fd;
}

} // namespace

QString FirebirdEnvironment::defaultFolder()
{
    return QStringLiteral("/tmp/relvanta-firebird-%1").arg(::geteuid());
}

QString FirebirdEnvironment::activeFolder()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_activeFolder;
}

QString FirebirdEnvironment::systemRoot()
{
    QStringList candidates;

    // Debian keeps the root in <libdir>/firebird/3.0 beside libfbclient.
    // Looking the library up does not call into it.
    Dl_info info {};
    void *symbol = ::dlsym(RTLD_DEFAULT, "fb_get_master_interface");
    if (symbol && ::dladdr(symbol, &info) && info.dli_fname) {
        const QString library = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
        if (!library.isEmpty())
            candidates << QFileInfo(library).absolutePath() + QStringLiteral("/firebird/3.0");
    }
    candidates << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/usr/lib/firebird/3.0");

    for (const QString &candidate : std::as_const(candidates)) {
        if (QFileInfo::exists(candidate + QStringLiteral("/firebird.conf")))
            return candidate;
    }
    return {};
}

bool FirebirdEnvironment::writeConfiguration(const QString &folder, const QStringList &settings, QString *error)
{
    const QString root = systemRoot();
    if (root.isEmpty())
        return fail(error, QStringLiteral("The Firebird installation (firebird.conf) was not found"));

    const QString dir = QDir::cleanPath(QDir(folder).absolutePath());
    QDir().mkpath(QFileInfo(dir).absolutePath());
    if (!ensurePrivateFolder(dir, error))
        return false;

    QByteArray conf = "# Written by Relvanta; replaced whenever it differs from what the program expects.\n"
                      "# Firebird keeps the first value it reads for a key: the settings before the\n"
                      "# include win over the system configuration.\n";
    for (const QString &setting : settings)
        conf += setting.toUtf8() + '\n';
    conf += "include " + QFile::encodeName(root) + "/firebird.conf\n";
    if (!writeIfChanged(
            dir + QStringLiteral("/firebird.conf"), conf, QFileDevice::ReadOwner | QFileDevice::WriteOwner, error))
        return false;

    static const char *const linked[] = { "databases.conf", "plugins.conf", "fbtrace.conf", "firebird.msg" };
    for (const char *name : linked) {
        const QString target = root + QLatin1Char('/') + QLatin1String(name);
        if (QFileInfo::exists(target) && !linkIfChanged(target, dir + QLatin1Char('/') + QLatin1String(name), error))
            return false;
    }

    const QDir intl(root + QStringLiteral("/intl"));
    const QFileInfoList modules = intl.entryInfoList({ QStringLiteral("*.so") }, QDir::Files);
    if (!modules.isEmpty()) {
        const QString intlCopy = dir + QStringLiteral("/intl");
        if (!ensurePrivateFolder(intlCopy, error))
            return false;
        for (const QFileInfo &module : modules) {
            if (!copyIfChanged(module.absoluteFilePath(), intlCopy + QLatin1Char('/') + module.fileName(), error))
                return false;
        }
    }
    return true;
}

bool FirebirdEnvironment::prepare(QString *error)
{
    return prepare(defaultFolder(), error);
}

bool FirebirdEnvironment::prepare(const QString &folder, QString *error)
{
    std::lock_guard<std::mutex> lock(s_mutex);

    const QString dir = QDir::cleanPath(QDir(folder).absolutePath());
    if (s_activeFolder == dir)
        return true;

    const QString current = qEnvironmentVariable("FIREBIRD");
    if (!current.isEmpty() && QDir::cleanPath(current) != dir)
        return true;

    if (!writeConfiguration(dir, { QStringLiteral("ServerMode = SuperClassic") }, error))
        return false;
    const QString lockFolder = dir + QStringLiteral("/lock");
    if (!ensurePrivateFolder(lockFolder, error))
        return false;

    qputenv("FIREBIRD", QFile::encodeName(dir));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder));
    if (QDir::cleanPath(qEnvironmentVariable("FIREBIRD_LOCK")) == lockFolder)
        claimLockFolder(lockFolder);
    s_activeFolder = dir;
    return true;
}

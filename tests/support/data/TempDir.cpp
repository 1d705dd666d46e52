/*
 * Wraps QTemporaryDir so that paths end with "/" and file names are simply appended to them. write
 * creates any missing parent folders before writing.
 */
#include "support/data/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempDir::TempDir() = default;

QString TempDir::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempDir::file(const QString &name) const
{
    return path() + name;
}

void TempDir::write(const QString &name, const QByteArray &bytes) const
{
    const QString full = file(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    // A file that cannot be opened is silently left unwritten.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempDir::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder whose path ends with "/", like the program's own folder.
class TempDir
{
public:
    TempDir();
    QString path() const; // with trailing "/"
    QString file(const QString &name) const; // path() + name
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

/*
 * Keeps per-user values in a single INI file through QSettings, opening it afresh for each read or
 * write. The key is the registry-style path with backslashes turned into slashes, followed by the
 * value name. The file's path can be replaced for the whole process.
 */
#include "framework/UserSetting.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
QString &overriddenPath()
{
    static QString path;
    return path;
}
} // namespace

UserSetting::UserSetting(const QString &keyPath, const QString &valueName)
{
    QString path = keyPath;
    // For example "Software\App" with "Largura" gives the key "Software/App/Largura".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_key = path + QLatin1Char('/') + valueName;
}

QString UserSetting::storePath()
{
    if (!overriddenPath().isEmpty())
        return overriddenPath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Quorvant/registro.ini");
}

void UserSetting::setStorePath(const QString &path)
{
    overriddenPath() = path;
}

QVariant UserSetting::read(const QVariant &fallback) const
{
    QSettings store(storePath(), QSettings::IniFormat);
    if (!store.contains(m_key)) {
        // A missing key has its fallback written and synced at once, so the file lists it from
        // then on.
        store.setValue(m_key, fallback);
        store.sync();
    }
    return store.value(m_key, fallback);
}

QString UserSetting::readString(const QString &fallback) const
{
    return read(fallback).toString();
}

int UserSetting::readInteger(int fallback) const
{
    bool ok = false;
    const int value = read(fallback).toInt(&ok);
    // A stored value that is not a whole number gives the fallback.
    return ok ? value : fallback;
}

void UserSetting::write(const QVariant &value) const
{
    QSettings store(storePath(), QSettings::IniFormat);
    store.setValue(m_key, value);
    store.sync();
}

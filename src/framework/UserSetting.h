#pragma once

#include <QString>
#include <QVariant>

// One per-user value, addressed like a registry value under
// HKEY_CURRENT_USER: a key path ("Software\Quorvant") and a value name.
// Reading a missing value first writes its default, then reads it.
class UserSetting
{
public:
    UserSetting() = default;
    UserSetting(const QString &keyPath, const QString &valueName);

    QString readString(const QString &fallback = {}) const;
    int readInteger(int fallback = 0) const;
    void write(const QVariant &value) const;

    // The file that holds every user's values of this workstation account;
    // tests point it at a temporary folder.
    static QString storePath();
    static void setStorePath(const QString &path);

private:
    QVariant read(const QVariant &fallback) const;
    QString m_key;
};

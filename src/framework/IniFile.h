#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A Windows INI file in the ANSI code page (Windows-1252; a byte-order mark
// or valid UTF-8 beyond ASCII is read as such), read the way the suite's
// programs read it: section and key names match without regard to
// case, blanks around names and values are ignored, the first occurrence of a
// section or key wins, lines starting with ";" are comments.
class IniFile
{
public:
    IniFile() = default;
    // Reads the file; a missing or unreadable file gives an empty one.
    explicit IniFile(const QString &path);
    static IniFile fromBytes(const QByteArray &bytes);

    bool exists() const { return m_exists; }
    bool hasKey(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &fallback = {}) const;
    // Decimal or hexadecimal ("0x" or "$") integer; anything else gives the fallback.
    int readInteger(const QString &section, const QString &key, int fallback) const;
    // An integer, 0 meaning false.
    bool readBool(const QString &section, const QString &key, bool fallback) const;

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    void parse(const QString &text);
    const QString *find(const QString &section, const QString &key) const;

    QList<Section> m_sections;
    bool m_exists = false;
};

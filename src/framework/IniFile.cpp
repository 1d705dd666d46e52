/*
 * Parses INI text into ordered sections of key/value pairs and answers case-insensitive lookups.
 * The path constructor and fromBytes both decode the bytes and call parse; every read goes through
 * find and falls back to the caller's default when the key is absent.
 */
#include "framework/IniFile.h"

#include "data/TextoArquivo.h"

#include <QFile>

IniFile::IniFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Set as soon as the file opens, so an empty but readable file still exists.
    m_exists = true;
    parse(TextoArquivo::decodificar(file.readAll()));
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    ini.m_exists = true;
    ini.parse(TextoArquivo::decodificar(bytes));
    return ini;
}

void IniFile::parse(const QString &text)
{
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        // Trimming also drops the carriage return left by Windows line ends after splitting on
        // newline.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // A header without a closing bracket takes the rest of the line as its name.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            m_sections.append({ name, {} });
            current = &m_sections.last();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines before any section header, and lines whose "=" is missing or first, are skipped.
        if (!current || eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // The quotes are stripped only when the same quote character opens and closes the value,
        // so "a' stays as typed.
        if (value.size() >= 2 && value.front() == value.back()
            && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        current->entries.append({ line.left(eq).trimmed(), value });
    }
}

const QString *IniFile::find(const QString &section, const QString &key) const
{
    // Sections with the same name are searched in file order, so a key missing from the first such
    // section can still come from a later one.
    for (const Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &entry : s.entries) {
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
                return &entry.second;
        }
    }
    return nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &fallback) const
{
    const QString *value = find(section, key);
    return value ? *value : fallback;
}

int IniFile::readInteger(const QString &section, const QString &key, int fallback) const
{
    const QString *value = find(section, key);
    if (!value)
        return fallback;
    bool ok = false;
    int result = 0;
    // "$1F" and "0x1F" both give 31. "12abc" fails to convert and gives the fallback.
    if (value->startsWith(QLatin1Char('$')))
        result = value->mid(1).toInt(&ok, 16);
    else if (value->startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        result = value->mid(2).toInt(&ok, 16);
    else
        result = value->toInt(&ok, 10);
    return ok ? result : fallback;
}

bool IniFile::readBool(const QString &section, const QString &key, bool fallback) const
{
    // The fallback passes through as 1 or 0, so a non-numeric value such as "yes" yields the
    // fallback, not true.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

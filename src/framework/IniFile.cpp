#include "framework/IniFile.h"

#include "data/Windows1252.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Windows-1252 unless the bytes say otherwise: a byte-order mark (UTF-8,
// UTF-16 little or big endian), or valid UTF-8 with characters beyond ASCII
// (what editors on Linux write). Pure ASCII reads the same either way.
QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    if (std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; })) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Windows1252::decode(bytes);
}

} // namespace

IniFile::IniFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    parse(decodeText(file.readAll()));
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    ini.m_exists = true;
    ini.parse(decodeText(bytes));
    return ini;
}

void IniFile::parse(const QString &text)
{
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            m_sections.append({name, {}});
            current = &m_sections.last();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.front() == value.back()
            && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        current->entries.append({line.left(eq).trimmed(), value});
    }
}

const QString *IniFile::find(const QString &section, const QString &key) const
{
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
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

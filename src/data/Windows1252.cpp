#include "data/Windows1252.h"

#include <array>

namespace {

// 0x80..0x9F; 0 marks the five unassigned codes (kept as the C1 control of the same value).
constexpr std::array<char16_t, 32> HighControls = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
    0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && HighControls[byte - 0x80] != 0)
        return HighControls[byte - 0x80];
    return byte;
}

char fromUnicode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < int(HighControls.size()); ++i) {
        if (HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    if (c >= 0x80 && c <= 0x9F && HighControls[c - 0x80] == 0)
        return static_cast<char>(c);
    return '?';
}

} // namespace

QString Windows1252::decode(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char b : bytes)
        *dst++ = QChar(toUnicode(static_cast<unsigned char>(b)));
    return out;
}

QByteArray Windows1252::encode(const QString &text)
{
    // A letter and its accent typed apart (text pasted from web pages and
    // Macs) become the one accented letter the code page has.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray out(composed.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (QChar c : composed)
        *dst++ = fromUnicode(c.unicode());
    return out;
}

QString Windows1252::unencodable(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed.at(i);
        if (c.isHighSurrogate() && i + 1 < composed.size())
            return composed.mid(i, 2);
        if (c != QLatin1Char('?') && fromUnicode(c.unicode()) == '?')
            return QString(c);
    }
    return {};
}

/*
 * Scans SQL text once, copying it to the output while replacing each named parameter with "?" and
 * recording its name in upper case. Quoted strings, quoted identifiers, line comments and block
 * comments are copied whole, so a colon inside them is never taken as a parameter.
 */
#include "data/NamedParameters.h"

namespace {
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
} // namespace

NamedParameters NamedParameters::parse(const QString &text)
{
    NamedParameters out;
    out.sql.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(c, i + 1);
            // An unclosed quote or comment copies the rest of the text unchanged.
            const qsizetype end = close < 0 ? n : close + 1;
            out.sql += QStringView(text).mid(i, end - i);
            i = end - 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            const qsizetype eol = text.indexOf(QLatin1Char('\n'), i);
            const qsizetype end = eol < 0 ? n : eol;
            out.sql += QStringView(text).mid(i, end - i);
            i = end - 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype end = close < 0 ? n : close + 2;
            out.sql += QStringView(text).mid(i, end - i);
            i = end - 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(text.at(i + 1))
            && (i == 0 || text.at(i - 1) != QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(text.at(j)))
                ++j;
            // Each occurrence adds a name, repeats included: "A = :id OR B = :Id" gives "A = ? OR
            // B = ?" with names ID and ID.
            out.names.append(text.mid(i + 1, j - i - 1).toUpper());
            out.sql += QLatin1Char('?');
            i = j - 1;
        } else {
            out.sql += c;
        }
    }
    return out;
}

/*
 * Translates the forms' edit masks into QLineEdit input masks by walking the mask part one
 * character at a time. Each mask character is mapped to its QLineEdit counterpart, and every other
 * character is kept as a literal, escaped when QLineEdit would read it as a mask character. The
 * save-literals part after the first ';' is dropped, and the blank character is appended after a
 * ';'.
 */
#include "framework/dataaware/EditMask.h"

#include <QStringList>

namespace {

// Characters that mean something in a QLineEdit mask and must be escaped
// when they stand for themselves.
bool isInputMaskMeta(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c);
}

QString literal(QChar c)
{
    return isInputMaskMeta(c) ? QStringLiteral("\\") + c : QString(c);
}

} // namespace

QString EditMask::toInputMask(const QString &editMask)
{
    if (editMask.isEmpty())
        return {};
    // With "!99/99/0000;1;_" the parts are "!99/99/0000", "1" and "_"; only the first and third
    // are used, and a missing or empty third part keeps '_'.
    const QStringList parts = editMask.split(QLatin1Char(';'));
    const QString mask = parts.first();
    QChar blank = QLatin1Char('_');
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        blank = parts.at(2).at(0);

    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        // The two digit characters swap meaning: QLineEdit reads 9 as a required digit and 0 as an
        // optional one, so "999.999.999-99" becomes "000.000.000-00".
        case '0':
            out += QLatin1Char('9');
            break;
        case '9':
            out += QLatin1Char('0');
            break;
        case 'L':
            out += QLatin1Char('A');
            break;
        case 'l':
            out += QLatin1Char('a');
            break;
        case 'A':
            out += QLatin1Char('N');
            break;
        case 'a':
            out += QLatin1Char('n');
            break;
        case 'C':
            out += QLatin1Char('X');
            break;
        case 'c':
            out += QLatin1Char('x');
            break;
        case '#':
            out += QLatin1Char('#');
            break;
        case '!':
            break; // blank trimming: nothing to do with fixed positions
        case '_':
            out += QLatin1Char(' ');
            break;
        case '>':
            out += QLatin1Char('>');
            break;
        case '<':
            // "<>" turns case conversion off, which QLineEdit writes as '!'; the '>' is consumed
            // here so it is not read again as upper case.
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
                out += QLatin1Char('!');
                ++i;
            } else {
                out += QLatin1Char('<');
            }
            break;
        case '\\':
            // A trailing backslash with nothing after it is dropped.
            if (i + 1 < mask.size())
                out += literal(mask.at(++i));
            break;
        default:
            out += literal(c);
            break;
        }
    }
    // The blank follows QLineEdit's ';' separator: "!99/99/0000;1;_" becomes "00/00/9999;_",
    // because the '!' is dropped and the '/' characters stay as literals.
    return out + QLatin1Char(';') + blank;
}

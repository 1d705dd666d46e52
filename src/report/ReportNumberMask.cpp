/*
 * Formats a money amount with a mask of up to three sections separated by semicolons: positive,
 * negative, zero. splitSections() splits outside quotes, parseSection() turns a section into a
 * prefix, a suffix and digit counts, and digits() renders the magnitude with a comma as the
 * decimal separator and dots grouping thousands. format() chooses the section from the sign and
 * from whether the value rounds to zero.
 */
#include "report/ReportNumberMask.h"

#include <QStringList>

namespace {

struct Section
{
    QString prefix;
    QString suffix;
    // Only '0' placeholders before the point count; '#' there adds nothing.
    int integerDigits = 0; // '0' before the point
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool hasDigits = false;
};

QStringList splitSections(const QString &mask)
{
    QStringList sections(QString {});
    QChar quote;
    for (QChar c : mask) {
        if (quote.isNull() && c == u';') {
            sections.append(QString());
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = quote.isNull() ? c : (quote == c ? QChar() : quote);
        sections.last() += c;
    }
    return sections;
}

void placeholder(Section &s, QChar c, bool afterPoint)
{
    s.hasDigits = true;
    // After the point every placeholder raises the maximum, and a '0' pulls the minimum up to it:
    // "0.0#" gives minimum 1 and maximum 2.
    if (afterPoint) {
        ++s.maxDecimals;
        if (c == u'0')
            s.minDecimals = s.maxDecimals;
    } else if (c == u'0') {
        ++s.integerDigits;
    }
}

Section parseSection(const QString &text)
{
    Section s;
    bool afterPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Literal text goes to the prefix until the first digit placeholder or point, and to the
        // suffix after.
        QString &literal = s.hasDigits ? s.suffix : s.prefix;
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const qsizetype stop = end < 0 ? text.size() : end;
            literal += text.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'0' || c == u'#') {
            placeholder(s, c, afterPoint);
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.hasDigits = true;
        } else if (c == u',') {
            // A comma turns grouping on only before the point; after it, the comma is dropped.
            s.grouping = s.grouping || !afterPoint;
        } else {
            literal += c;
        }
    }
    return s;
}

QString grouped(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A dot goes before every digit whose distance from the end is a multiple of three:
        // "1234567" gives "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u'.';
        out += digits.at(i);
    }
    return out;
}

// The digits of a non-negative amount as the section asks for them.
QString digits(Money magnitude, const Section &s)
{
    // At most four decimals are asked of the amount; the fraction is then padded to the maximum
    // and trailing zeros are trimmed down to the minimum.
    const QString plain = magnitude.toPlainString(qMin(s.maxDecimals, 4), u',');
    const qsizetype comma = plain.indexOf(u',');
    QString whole = comma < 0 ? plain : plain.left(comma);
    QString fraction = comma < 0 ? QString() : plain.mid(comma + 1);
    fraction = fraction.leftJustified(s.maxDecimals, u'0');
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // A zero integer part is dropped when the mask has no '0' before the point, so "#.##" writes
    // 0,5 as ",5".
    if (whole == QLatin1String("0") && s.integerDigits == 0)
        whole.clear();
    whole = whole.rightJustified(s.integerDigits, u'0');
    if (s.grouping)
        whole = grouped(whole);
    return fraction.isEmpty() ? whole : whole + u',' + fraction;
}

} // namespace

QString ReportNumberMask::format(Money value, const QString &mask)
{
    const QStringList sections = splitSections(mask);
    const Section first = parseSection(sections.first());
    // Zero is judged after rounding to the first section's decimals, so -0.001 with "0.00" counts
    // as zero and prints no minus sign.
    const bool roundsToZero
        = Money::parse(value.abs().toPlainString(qMin(first.maxDecimals, 4))).value_or(Money()).isZero();
    int index = 0;
    if (roundsToZero && sections.size() >= 3)
        index = 2;
    else if (value.isNegative() && !roundsToZero && sections.size() >= 2)
        index = 1;
    const Section s = index == 0 ? first : parseSection(sections.at(index));
    // Only the first section gets a minus sign; a chosen negative section writes the magnitude, so
    // "0.00;(0.00)" writes -3 as "(3,00)".
    const bool minus = index == 0 && value.isNegative() && !roundsToZero;
    // A section with no placeholders prints only its literal text, for example a zero section
    // written as quoted text.
    const QString body = s.hasDigits ? digits(value.abs(), s) : QString();
    return (minus ? QStringLiteral("-") : QString()) + s.prefix + body + s.suffix;
}

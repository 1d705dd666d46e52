/*
 * Measures report text in tenths of a millimetre by reading Qt font metrics against a 1×1 image
 * set to 720 dpi, so the results follow that image's resolution and not the screen's. One metrics
 * object is built per distinct font tuple and then cached. width() feeds two layouts: wrapping
 * splits at line ends, then at blanks, then inside over-long words; elision drops characters from
 * the end until the text plus an ellipsis fits.
 */
#include "report/ReportTextMeasure.h"

namespace {
constexpr double Dpi = 720.0;
// An inch is 254 tenths of a millimetre, so at 720 dpi one pixel is 254/720 ≈ 0.353 tenths, and
// 100 pixels measure about 35.3 tenths.
constexpr double TenthsPerPixel = 254.0 / Dpi;
} // namespace

ReportTextMeasure::ReportTextMeasure()
    : m_surface(1, 1, QImage::Format_RGB32)
{
    // 720 / 0.0254 ≈ 28346.46, which rounds to 28346 dots per metre; the metrics built on this
    // image read their resolution from it.
    const int dotsPerMetre = qRound(Dpi / 0.0254);
    m_surface.setDotsPerMeterX(dotsPerMetre);
    m_surface.setDotsPerMeterY(dotsPerMetre);
}

QFont ReportTextMeasure::qfont(const ReportFont &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFontMetricsF &ReportTextMeasure::metrics(const ReportFont &font)
{
    // A font not seen before makes operator[] insert an empty pointer, so the metrics object is
    // built only on first use.
    auto &slot = m_metrics[{ font.family, font.size, font.bold, font.italic, font.underline }];
    if (!slot)
        slot = std::make_unique<QFontMetricsF>(qfont(font), &m_surface);
    return *slot;
}

double ReportTextMeasure::lineHeight(const ReportFont &font)
{
    return metrics(font).lineSpacing() * TenthsPerPixel;
}

double ReportTextMeasure::width(const QString &text, const ReportFont &font)
{
    return metrics(font).horizontalAdvance(text) * TenthsPerPixel;
}

QStringList ReportTextMeasure::wrap(const QString &text, const ReportFont &font, int width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n'))
        lines += wrapParagraph(paragraph, font, width);
    return lines;
}

QStringList ReportTextMeasure::wrapParagraph(const QString &paragraph, const ReportFont &font, int width)
{
    QStringList lines;
    QString line;
    for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (this->width(joined, font) <= width) {
            line = joined;
            continue;
        }
        // The word does not fit after the current line, so that line is closed and the word starts
        // the next one.
        if (!line.isEmpty())
            lines.append(line);
        line.clear();
        // A word wider than the whole width is cut into leading pieces that each fit; a single
        // character is kept even when it alone is too wide, which ends the loop.
        while (this->width(word, font) > width && word.size() > 1)
            lines.append(takeFitting(word, font, width));
        line = word;
    }
    // The last line is appended even when it is empty, so an empty paragraph (two line ends in a
    // row) still gives one empty line.
    lines.append(line);
    return lines;
}

// The longest start of the word that fits (at least one character); the rest stays.
QString ReportTextMeasure::takeFitting(QString &word, const ReportFont &font, int width)
{
    // Starting at one character makes progress on every call, even when no single character fits.
    qsizetype n = 1;
    while (n < word.size() && this->width(word.left(n + 1), font) <= width)
        ++n;
    const QString head = word.left(n);
    word.remove(0, n);
    return head;
}

QString ReportTextMeasure::elided(const QString &text, const ReportFont &font, int width, bool cut)
{
    // With cut set, the ellipsis is added even when the whole text would fit.
    if (!cut && this->width(text, font) <= width)
        return text;
    static const QString Ellipsis = QStringLiteral("\u2026");
    QString start = text;
    // One character is dropped from the end on each pass, and blanks before the ellipsis are
    // removed: "ab c" cut back to "ab " is shown as "ab…".
    while (!start.isEmpty()) {
        QString shown = start;
        while (shown.endsWith(u' '))
            shown.chop(1);
        shown += Ellipsis;
        if (this->width(shown, font) <= width)
            return shown;
        start.chop(1);
    }
    // The ellipsis alone is returned even when it is wider than width.
    return Ellipsis;
}

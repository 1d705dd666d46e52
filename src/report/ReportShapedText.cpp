#include "report/ReportShapedText.h"

#include "report/ReportTextMeasure.h"

#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>

namespace {
// Lines kept per font. A list's names and addresses seldom repeat: past
// this many lines the cache starts afresh, so that memory stays bounded
// while what repeats on every page is shaped again at most once a round.
constexpr qsizetype KeptLines = 4096;
// Wider than any sheet at any resolution: a single line is never broken.
constexpr qreal UnboundedWidth = 1e7;

// Latin text without combining marks needs no shaping beyond the font's
// character map and kerning.
bool simpleText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x300 || c.unicode() < 0x20)
            return false;
    }
    return true;
}
} // namespace

void ReportShapedText::useDevice(const QPaintDevice *device)
{
    if (device->logicalDpiX() == m_dpiX && device->logicalDpiY() == m_dpiY)
        return;
    m_dpiX = device->logicalDpiX();
    m_dpiY = device->logicalDpiY();
    m_fonts.clear();
    m_lines.clear();
}

const QFont &ReportShapedText::deviceFont(const QPaintDevice *device, int index, const ReportFont &font)
{
    if (index >= int(m_fonts.size())) {
        m_fonts.resize(index + 1);
        m_lines.resize(index + 1);
    }
    std::optional<QFont> &slot = m_fonts[index];
    if (!slot)
        slot.emplace(ReportTextMeasure::qfont(font), device);
    return *slot;
}

const ReportShapedText::Line &ReportShapedText::line(
    const QPaintDevice *device, int index, const ReportFont &font, const QString &text)
{
    useDevice(device);
    const QFont &qfont = deviceFont(device, index, font);
    QHash<QString, Line> &lines = m_lines[index];
    const auto found = lines.constFind(text);
    if (found != lines.constEnd())
        return *found;
    if (lines.size() >= KeptLines)
        lines.clear();
    Line shaped = simpleText(text) && !qfont.underline() ? mapped(qfont, device, text) : laidOut(qfont, device, text);
    return *lines.insert(text, std::move(shaped));
}

// Glyphs straight from the character map, kerned; when the font lacks a
// character the line is laid out in full, with fallback fonts.
ReportShapedText::Line ReportShapedText::mapped(const QFont &qfont, const QPaintDevice *device, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(qfont);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.contains(0u) || glyphs.size() != text.size())
        return laidOut(qfont, device, text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    QPointF pen(0, raw.ascent());
    double width = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions.append(pen);
        pen += advances[i];
        if (text[i] != u' ')
            width = pen.x();
    }
    Line line;
    line.width = width;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    line.runs.push_back(run);
    return line;
}

ReportShapedText::Line ReportShapedText::laidOut(const QFont &qfont, const QPaintDevice *device, const QString &text)
{
    // A single line, as a painter would lay it out: line ends count as blanks.
    QString single = text;
    single.replace(u'\n', u' ');
    QTextLayout layout(single, qfont, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    Line shaped;
    if (textLine.isValid()) {
        textLine.setLineWidth(UnboundedWidth);
        textLine.setPosition(QPointF(0, 0));
        shaped.width = textLine.naturalTextWidth();
    }
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    shaped.runs.assign(runs.begin(), runs.end());
    for (const QGlyphRun &run : runs)
        shaped.plain = shaped.plain && run.flags() == QGlyphRun::GlyphRunFlags();
    return shaped;
}

/*
 * Gathers the glyphs of many shaped lines into one run per raw font, shifting each glyph position
 * by its line's origin. Each run is then painted with a single drawGlyphRun call and emptied.
 */
#include "report/ReportTextRuns.h"

#include <QPainter>

ReportTextRuns::Run &ReportTextRuns::runFor(const QRawFont &font)
{
    // Linear search over the runs; a font not seen yet gets a new empty run at the end.
    for (Run &run : m_runs) {
        if (run.font == font)
            return run;
    }
    m_runs.push_back(Run { font, {}, {} });
    return m_runs.back();
}

void ReportTextRuns::add(const ReportShapedText::Line &line, const QPointF &origin)
{
    for (const QGlyphRun &glyphs : line.runs) {
        Run &run = runFor(glyphs.rawFont());
        run.glyphs += glyphs.glyphIndexes();
        for (const QPointF &position : glyphs.positions())
            run.positions.append(position + origin);
    }
}

void ReportTextRuns::paint(QPainter &painter)
{
    for (Run &run : m_runs) {
        if (run.glyphs.isEmpty())
            continue;
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font);
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        // The positions are already absolute, so the run is drawn at the origin. Emptied runs stay
        // in the list and are skipped until they gather glyphs again.
        painter.drawGlyphRun(QPointF(), glyphs);
        run.glyphs.clear();
        run.positions.clear();
    }
}

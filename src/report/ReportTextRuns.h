#pragma once

#include "report/ReportShapedText.h"

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <vector>

class QPainter;

// The texts painted one after another, gathered into one glyph run per
// font: the device then receives one text run per font instead of one
// per item, with no state change between the items. Only plain lines are
// gathered: a decoration is drawn along its own line.
class ReportTextRuns
{
public:
    void add(const ReportShapedText::Line &line, const QPointF &origin);
    // Paints what was gathered, with the painter's pen, and starts afresh.
    void paint(QPainter &painter);

private:
    struct Run
    {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    Run &runFor(const QRawFont &font);

    std::vector<Run> m_runs;
};

#pragma once

#include "report/ReportFont.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class QPaintDevice;

// Texts shaped once for a device's resolution and painted as glyph runs
// from then on: a list repeats the same captions, cities and dates on every
// page, and shaping is the dearest part of painting a text.
class ReportShapedText
{
public:
    struct Line
    {
        std::vector<QGlyphRun> runs; // positions from the line's top-left corner
        double width = 0.0; // device pixels, without trailing blanks
        bool plain = true; // no decorations, left to right
    };

    // The line of `text` in the document's font `index`, shaped for the
    // device. A cache serves one resolution: another device starts afresh.
    // The reference holds until the next call.
    const Line &line(const QPaintDevice *device, int index, const ReportFont &font, const QString &text);

private:
    static Line mapped(const QFont &qfont, const QPaintDevice *device, const QString &text);
    static Line laidOut(const QFont &qfont, const QPaintDevice *device, const QString &text);
    void useDevice(const QPaintDevice *device);
    const QFont &deviceFont(const QPaintDevice *device, int index, const ReportFont &font);

    int m_dpiX = 0;
    int m_dpiY = 0;
    std::vector<std::optional<QFont>> m_fonts; // by document font index
    std::vector<QHash<QString, Line>> m_lines; // by document font index
};

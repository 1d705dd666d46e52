#pragma once

#include "report/ReportFont.h"

#include <QByteArray>
#include <QString>

// One thing printed on a band. Positions and sizes are in tenths of a
// millimetre from the band's top-left corner; only the members of the item's
// kind mean anything.
struct ReportItem
{
    enum class Kind { Text, Line, Box, Image, Barcode, Pix };
    enum class Align { Left, Center, Right };

    Kind kind = Kind::Text;
    // Names the item within its template for the designer and in layout
    // errors ("Detalhe, item 2 (#7)"); 0 for an item not yet given one
    // (see ReportBands::assignIds).
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Text: what to print (see ReportExpression). Barcode: the digits. Pix:
    // the "Pix Copia e Cola" code, printed as a QR Code in a square as wide
    // as the item (its height when that is less), with "Pix Copia e Cola" and
    // the code in the item's font under it, as many lines as the item holds.
    // Image: the field holding the picture; empty for the embedded picture.
    QString expression;
    static constexpr int MinimumPixSide = 250; // a Pix QR Code prints at least 25 mm wide
    QString mask; // text: number or date mask (see ReportFormat)
    ReportFont font; // text, the lines under a Pix code
    Align align = Align::Left;
    bool wordWrap = false;
    bool growToFit = false; // text: taller when its lines need it, pushing items below down
    bool frame = false; // text: a rectangle around it (penWidth wide), grown with it
    // Text: a line wider than the item ends in "…" where it is cut, and so
    // does the last line kept when more lines than the item holds are left
    // out; otherwise a line is cut at the item's edge.
    bool elide = false;

    // Line: from (x, y) to (x + width, y + height). Box: the rectangle.
    int penWidth = 2; // 0: no outline; also a text's frame
    QString fill; // box: "#rrggbb", empty for none
    bool stretchWithBand = false; // line and box: as much taller as the band grows

    QByteArray imageData; // embedded picture (PNG, JPEG or BMP bytes)
    bool keepAspect = true; // image: scaled without distortion, centred

    // Interleaved 2 of 5: narrow bar in mm, wide-to-narrow ratio, bar height
    // in mm (0: the item's height). The symbol starts at the item's left.
    double narrowBar = 0.267;
    double ratio = 3.0;
    double barHeight = 0.0;

    bool operator==(const ReportItem &) const = default;

    // A text item; a line from (x, y) to (x + width, y + height).
    static ReportItem makeText(
        int x, int y, int width, int height, const QString &expression, Align align = Align::Left)
    {
        ReportItem item;
        item.x = x;
        item.y = y;
        item.width = width;
        item.height = height;
        item.expression = expression;
        item.align = align;
        return item;
    }
    static ReportItem makeLine(int x, int y, int width, int height = 0)
    {
        ReportItem item;
        item.kind = Kind::Line;
        item.x = x;
        item.y = y;
        item.width = width;
        item.height = height;
        return item;
    }
};

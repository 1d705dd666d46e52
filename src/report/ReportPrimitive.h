#pragma once

#include "report/ReportItem.h"

#include <QImage>
#include <QString>

// Something painted on a page, placed in tenths of a millimetre from the
// sheet's top-left corner.
struct ReportPrimitive
{
    enum class Kind { Text, Line, Box, Image, Barcode, Pix };

    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    int width = 0; // line: to (x + width, y + height)
    int height = 0;
    QString text; // text: one line; barcode: the digits; Pix: the code
    int font = -1; // text: index into the document's fonts
    ReportItem::Align align = ReportItem::Align::Left;
    int penWidth = 0;
    QString fill;
    QImage image;
    bool keepAspect = true;
    double narrowBar = 0.0; // barcode, mm
    double ratio = 0.0;
    double barHeight = 0.0; // barcode, mm
    int pending = -1; // text whose value is known only after pagination
};

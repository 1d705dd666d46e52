/*
 * Keeps the document's shared font table and writes the whole document as readable text: a header
 * line, one line per font, then each page's primitives, one per line. fontIndex deduplicates
 * fonts, so compiled items share the indices that the "f<n>" names in the dump refer to.
 */
#include "report/ReportDocument.h"

#include "report/ReportBarcode.h"

namespace {

QString mm(int tenths)
{
    // Integer lengths are tenths of a millimetre: 125 gives "12.5".
    return QString::number(tenths / 10.0, 'f', 1);
}

QString mm(double millimetres, int decimals)
{
    return QString::number(millimetres, 'f', decimals);
}

QString quoted(const QString &text)
{
    QString out = text;
    // Backslashes are escaped first, so the backslashes added for quotes and newlines are not
    // doubled.
    out.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\"")).replace(u'\n', QLatin1String("\\n"));
    return u'"' + out + u'"';
}

QString alignName(ReportItem::Align align)
{
    switch (align) {
    case ReportItem::Align::Left:
        return QStringLiteral("left");
    case ReportItem::Align::Center:
        return QStringLiteral("center");
    case ReportItem::Align::Right:
        return QStringLiteral("right");
    }
    return {};
}

QString fontLine(int index, const ReportFont &f)
{
    QString line = QStringLiteral("font f%1 %2 %3").arg(index).arg(quoted(f.family)).arg(f.size);
    if (f.bold)
        line += QLatin1String(" bold");
    if (f.italic)
        line += QLatin1String(" italic");
    if (f.underline)
        line += QLatin1String(" underline");
    return line;
}

QString box(const ReportPrimitive &p)
{
    return mm(p.x) + u' ' + mm(p.y) + u' ' + mm(p.width) + u' ' + mm(p.height);
}

QString primitiveLine(const ReportPrimitive &p)
{
    switch (p.kind) {
    case ReportPrimitive::Kind::Text:
        return QStringLiteral("text %1 %2 f%3 %4").arg(box(p), alignName(p.align)).arg(p.font).arg(quoted(p.text));
    case ReportPrimitive::Kind::Line:
        // A line is stored as an origin plus width and height; the dump writes both end points.
        return QStringLiteral("line %1 %2 %3 %4 pen %5")
            .arg(mm(p.x), mm(p.y), mm(p.x + p.width), mm(p.y + p.height), mm(p.penWidth));
    case ReportPrimitive::Kind::Box:
        return QStringLiteral("box %1 pen %2%3")
            .arg(box(p), mm(p.penWidth), p.fill.isEmpty() ? QString() : u" fill " + p.fill);
    case ReportPrimitive::Kind::Image:
        // Only the image's pixel size is written, not its data.
        return QStringLiteral("image %1 %2x%3%4")
            .arg(box(p))
            .arg(p.image.width())
            .arg(p.image.height())
            .arg(p.keepAspect ? QStringLiteral(" keep-aspect") : QString());
    case ReportPrimitive::Kind::Pix:
        return QStringLiteral("pix %1 %2 %3 qr-m %4").arg(mm(p.x), mm(p.y), mm(p.width), quoted(p.text));
    case ReportPrimitive::Kind::Barcode: {
        // The width comes from the digits, not from the primitive's width, and is 0 when the text
        // is not all digits.
        const double width = ReportBarcode::symbolWidth(p.text, p.narrowBar, p.ratio);
        return QStringLiteral("barcode %1 %2 %3 %4 i2of5 narrow %5 ratio %6 %7")
            .arg(mm(p.x), mm(p.y), mm(width, 1), mm(p.barHeight, 3), mm(p.narrowBar, 3))
            .arg(p.ratio)
            .arg(quoted(p.text));
    }
    }
    // Reached only for a kind outside the enum.
    return {};
}

} // namespace

int ReportDocument::fontIndex(const ReportFont &font)
{
    // A linear search by equality. New fonts are appended, so indices already handed out stay
    // valid.
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] == font)
            return int(i);
    }
    fonts.push_back(font);
    return int(fonts.size()) - 1;
}

QString ReportDocument::dump() const
{
    QString out = QStringLiteral("document %1 x %2 mm, %3 page(s)\n")
                      .arg(mm(pageSize.width()), mm(pageSize.height()))
                      .arg(pageCount());
    for (size_t i = 0; i < fonts.size(); ++i)
        out += fontLine(int(i), fonts[i]) + u'\n';
    // Pages are numbered from 1 in the text.
    for (int page = 0; page < pageCount(); ++page) {
        out += QStringLiteral("page %1\n").arg(page + 1);
        for (const ReportPrimitive &p : pages[page])
            out += QLatin1String("  ") + primitiveLine(p) + u'\n';
    }
    return out;
}

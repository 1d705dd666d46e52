/*
 * Turns a compiled band into a ReportBlock of positioned primitives for one occasion. Each item is
 * rendered on its own into a Piece holding its primitives and how much it grew. shiftPieces then
 * moves items lying below grown ones, and render sums the result into the block's height and moves
 * every primitive by its piece's shift. Text width and line height come from ReportTextMeasure,
 * with fonts looked up by the compiled item's index into the fonts given at construction.
 */
#include "report/ReportBandRenderer.h"

#include "report/ReportFormat.h"
#include "report/ReportTextMeasure.h"

#include <algorithm>
#include <cmath>

namespace {

ReportPrimitive primitiveOf(const ReportItem &item, ReportPrimitive::Kind kind)
{
    // Geometry and style are copied from the item; text, font, image and barcode data are set by
    // each caller.
    ReportPrimitive p;
    p.kind = kind;
    p.x = item.x;
    p.y = item.y;
    p.width = item.width;
    p.height = item.height;
    p.align = item.align;
    p.penWidth = item.penWidth;
    p.fill = item.fill;
    p.keepAspect = item.keepAspect;
    return p;
}

int bottomOf(const ReportItem &item)
{
    // A negative height counts as zero, so an item drawn upward never raises the bottom.
    return item.y + qMax(item.height, 0);
}

} // namespace

ReportBandRenderer::ReportBandRenderer(ReportTextMeasure &measure, const std::vector<ReportFont> &fonts)
    : m_measure(measure)
    , m_fonts(fonts)
{
}

ReportBlock ReportBandRenderer::render(
    const ReportCompiledBand &band, const ReportValueSource &values, const Defer &defer)
{
    const ReportBand &source = *band.band;
    std::vector<Piece> pieces;
    pieces.reserve(band.items.size());
    // An item may grow only when its band has growToFit.
    for (const ReportCompiledItem &item : band.items)
        pieces.push_back(renderItem(item, source.growToFit, values, defer));
    shiftPieces(pieces);

    // The band grows by as much as the lowest bottom moved: a band 120 high whose lowest item ends
    // at 100 and, grown and shifted, at 145 becomes 165.
    int designedBottom = 0;
    int bottom = 0;
    for (const Piece &piece : pieces) {
        designedBottom = qMax(designedBottom, bottomOf(*piece.item));
        bottom = qMax(bottom, bottomOf(*piece.item) + piece.shift + piece.growth);
    }
    ReportBlock block;
    block.height = source.height + qMax(0, bottom - designedBottom);
    block.grown = block.height > source.height;
    block.keepTogether = source.keepTogether;
    block.startNewPage = source.startNewPage;
    for (Piece &piece : pieces) {
        for (ReportPrimitive &p : piece.primitives) {
            p.y += piece.shift;
            // Text lines keep their line height; boxes, lines and other shapes marked
            // stretchWithBand are lengthened by the band's whole growth.
            if (piece.item->stretchWithBand && p.kind != ReportPrimitive::Kind::Text)
                p.height += block.height - source.height;
            block.primitives.push_back(std::move(p));
        }
    }
    return block;
}

// Items lying below a grown item move down by as much as its bottom moved.
void ReportBandRenderer::shiftPieces(std::vector<Piece> &pieces)
{
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A stable sort keeps items of the same y in their designed order.
    std::stable_sort(
        order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].item->y < pieces[b].item->y; });
    for (size_t i = 0; i < order.size(); ++i) {
        Piece &piece = pieces[order[i]];
        for (size_t j = 0; j < i; ++j) {
            const Piece &above = pieces[order[j]];
            // Only items whose top is at or below the other item's designed bottom are pushed, and
            // the largest push wins: if A lies from 0 to 40 and grows 30, B at 40 shifts 30, and C
            // at 80 under B shifts 30 too.
            if (bottomOf(*above.item) <= piece.item->y)
                piece.shift = qMax(piece.shift, above.shift + above.growth);
        }
    }
}

ReportBandRenderer::Piece ReportBandRenderer::renderItem(
    const ReportCompiledItem &item, bool mayGrow, const ReportValueSource &values, const Defer &defer)
{
    Piece piece;
    piece.item = item.item;
    switch (item.item->kind) {
    case ReportItem::Kind::Text:
        // A late text gets one line-high placeholder without text; pending keeps what defer
        // returns for it.
        if (item.late) {
            ReportPrimitive p = primitiveOf(*item.item, ReportPrimitive::Kind::Text);
            p.font = item.font;
            p.height = qRound(m_measure.lineHeight(m_fonts[item.font]));
            p.pending = defer(item);
            piece.primitives.push_back(p);
        } else {
            text(item, mayGrow, values, piece);
        }
        // The frame is added after the text so that the piece's growth is already known.
        if (item.item->frame)
            frame(*item.item, piece);
        break;
    case ReportItem::Kind::Line:
        piece.primitives.push_back(primitiveOf(*item.item, ReportPrimitive::Kind::Line));
        break;
    case ReportItem::Kind::Box:
        piece.primitives.push_back(primitiveOf(*item.item, ReportPrimitive::Kind::Box));
        break;
    case ReportItem::Kind::Image:
        image(item, values, piece);
        break;
    case ReportItem::Kind::Barcode:
        barcode(item, values, piece);
        break;
    case ReportItem::Kind::Pix:
        pix(item, values, piece);
        break;
    }
    return piece;
}

void ReportBandRenderer::frame(const ReportItem &source, Piece &piece)
{
    ReportPrimitive p = primitiveOf(source, ReportPrimitive::Kind::Box);
    // The fill is cleared, so the frame draws only an outline and its height includes the text's
    // growth.
    p.fill.clear();
    p.height = source.height + piece.growth;
    piece.primitives.push_back(p);
}

void ReportBandRenderer::text(
    const ReportCompiledItem &item, bool mayGrow, const ReportValueSource &values, Piece &piece)
{
    const ReportItem &source = *item.item;
    const QString text = ReportFormat::format(item.expression.evaluate(values), source.mask);
    // An empty value yields no primitives and no growth.
    if (text.isEmpty())
        return;
    const ReportFont &font = m_fonts[item.font];
    QStringList lines = source.wordWrap ? m_measure.wrap(text, font, source.width) : text.split(u'\n');
    const double lineHeight = m_measure.lineHeight(font);
    if (mayGrow && source.growToFit) {
        // Three lines of 35.4 need ceil(106.2) = 107, so an item 45 high grows by 62.
        piece.growth = qMax(0, int(std::ceil(lines.size() * lineHeight)) - source.height);
    } else {
        // An item 36 high with lines of 35.4 fits floor(1.017 + 0.01) = 1 line; the 0.01 keeps an
        // exact fit from rounding down, and at least one line is always shown.
        const int fitting = qMax(1, int(std::floor(source.height / lineHeight + 0.01)));
        const bool leftOut = lines.size() > fitting;
        lines = lines.mid(0, fitting);
        // When lines were dropped, the last kept line goes through elided with its final argument
        // set to true.
        if (source.elide && leftOut)
            lines.last() = m_measure.elided(lines.last(), font, source.width, true);
    }
    if (source.elide) {
        for (QString &line : lines)
            line = m_measure.elided(line, font, source.width);
    }
    for (int i = 0; i < lines.size(); ++i) {
        // Empty lines print nothing but still take their place, since each line's y comes from its
        // index.
        if (lines.at(i).isEmpty())
            continue;
        ReportPrimitive p = primitiveOf(source, ReportPrimitive::Kind::Text);
        p.y = source.y + qRound(i * lineHeight);
        p.height = qRound(lineHeight);
        p.text = lines.at(i);
        p.font = item.font;
        piece.primitives.push_back(p);
    }
}

void ReportBandRenderer::barcode(const ReportCompiledItem &item, const ReportValueSource &values, Piece &piece)
{
    const ReportItem &source = *item.item;
    ReportPrimitive p = primitiveOf(source, ReportPrimitive::Kind::Barcode);
    // A blank value prints no barcode.
    p.text = ReportFormat::display(item.expression.evaluate(values)).trimmed();
    p.narrowBar = source.narrowBar;
    p.ratio = source.ratio;
    // Without a bar height the item's height is used, in millimetres: 135 gives 13.5.
    p.barHeight = source.barHeight > 0 ? source.barHeight : source.height / 10.0;
    if (!p.text.isEmpty())
        piece.primitives.push_back(p);
}

void ReportBandRenderer::image(const ReportCompiledItem &item, const ReportValueSource &values, Piece &piece)
{
    ReportPrimitive p = primitiveOf(*item.item, ReportPrimitive::Kind::Image);
    // An item without expression shows the compiled image; otherwise the value's bytes are
    // decoded, and a failed decode leaves a null image that prints nothing.
    if (item.expression.isEmpty())
        p.image = item.image;
    else
        p.image.loadFromData(item.expression.evaluate(values).toByteArray());
    if (!p.image.isNull())
        piece.primitives.push_back(p);
}

void ReportBandRenderer::pix(const ReportCompiledItem &item, const ReportValueSource &values, Piece &piece)
{
    const ReportItem &source = *item.item;
    const QString code = ReportFormat::display(item.expression.evaluate(values)).trimmed();
    if (code.isEmpty())
        return;
    ReportPrimitive symbol = primitiveOf(source, ReportPrimitive::Kind::Pix);
    // The symbol is square, as large as the item's smaller side.
    symbol.width = symbol.height = qMin(source.width, source.height);
    symbol.text = code;
    piece.primitives.push_back(symbol);

    const ReportFont &font = m_fonts[item.font];
    QStringList lines { QStringLiteral("Pix Copia e Cola") };
    // The code is cut where a line is full, blanks kept, so that the lines
    // put together give it back character for character.
    for (qsizetype start = 0, end = 0; start < code.size(); start = end) {
        end = start + 1;
        // The next character joins the line only while the longer piece still fits the width.
        while (end < code.size() && m_measure.width(code.mid(start, end + 1 - start), font) <= source.width)
            ++end;
        lines << code.mid(start, end - start);
    }
    const double lineHeight = m_measure.lineHeight(font);
    // The lines fit in the height left under the symbol, the caption first: 400 high with a 250
    // symbol and lines of 25 fit 6, the caption and 5 lines of code.
    const int fitting = int(std::floor((source.height - symbol.height) / lineHeight + 0.01));
    for (int i = 0; i < qMin(fitting, int(lines.size())); ++i) {
        ReportPrimitive p = primitiveOf(source, ReportPrimitive::Kind::Text);
        p.y = source.y + symbol.height + qRound(i * lineHeight);
        p.height = qRound(lineHeight);
        p.text = lines.at(i);
        p.font = item.font;
        piece.primitives.push_back(p);
    }
}

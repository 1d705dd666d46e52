#pragma once

#include "report/ReportBlock.h"
#include "report/ReportProgram.h"

#include <functional>

class ReportTextMeasure;
class ReportValueSource;

// Prints one band for the current values: text broken into lines, growing
// items pushing the items below them down, the band growing with them.
class ReportBandRenderer
{
public:
    // Registers a text item printed only after pagination; gives the
    // number its primitive carries in `pending`.
    using Defer = std::function<int(const ReportCompiledItem &)>;

    ReportBandRenderer(ReportTextMeasure &measure, const std::vector<ReportFont> &fonts);
    ReportBlock render(const ReportCompiledBand &band, const ReportValueSource &values, const Defer &defer);

private:
    struct Piece
    {
        const ReportItem *item = nullptr;
        std::vector<ReportPrimitive> primitives; // relative to the item's designed place
        int growth = 0;
        int shift = 0;
    };
    Piece renderItem(const ReportCompiledItem &item, bool mayGrow, const ReportValueSource &values, const Defer &defer);
    void text(const ReportCompiledItem &item, bool mayGrow, const ReportValueSource &values, Piece &piece);
    static void frame(const ReportItem &source, Piece &piece);
    void barcode(const ReportCompiledItem &item, const ReportValueSource &values, Piece &piece);
    void image(const ReportCompiledItem &item, const ReportValueSource &values, Piece &piece);
    void pix(const ReportCompiledItem &item, const ReportValueSource &values, Piece &piece);
    static void shiftPieces(std::vector<Piece> &pieces);

    ReportTextMeasure &m_measure;
    const std::vector<ReportFont> &m_fonts;
};

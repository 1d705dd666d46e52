/*
 * Lays out the bands top to bottom from the top margin, in ReportBands::forEach order, each strip
 * at least Least high. at() and of() search that list in order.
 */
#include "designer/ReportDesignerStrips.h"

ReportDesignerStrips::ReportDesignerStrips(const ReportTemplate &layout)
    : m_left(layout.page.marginLeft)
    , m_width(layout.page.printableWidth())
{
    int top = layout.page.marginTop;
    ReportBands::forEach(layout, [&](const ReportBandPlace &place, const ReportBand &band) {
        // A band with height 0 still gets a 40-high strip; the template's own height is left
        // unchanged.
        const int height = std::max(band.height, Least);
        m_strips.push_back({ place, top, height });
        top += height;
    });
    // A page 2970 tall, with bands ending at 3100 and a bottom margin of 100, gives a sheet 3200
    // tall.
    m_sheetHeight = std::max(layout.page.size().height(), top + layout.page.marginBottom);
}

std::optional<ReportDesignerStrip> ReportDesignerStrips::at(int y) const
{
    for (const ReportDesignerStrip &strip : m_strips) {
        // The range is half-open, so a y on a boundary belongs to the lower strip.
        if (y >= strip.top && y < strip.top + strip.height)
            return strip;
    }
    return std::nullopt;
}

std::optional<ReportDesignerStrip> ReportDesignerStrips::of(const ReportBandPlace &place) const
{
    for (const ReportDesignerStrip &strip : m_strips) {
        if (strip.place == place)
            return strip;
    }
    return std::nullopt;
}

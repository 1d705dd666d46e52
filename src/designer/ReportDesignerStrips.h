#pragma once

#include "report/ReportBands.h"

#include <optional>
#include <vector>

// Where the designer draws each band: the bands one below the other, in
// printing order, from the top margin, as wide as the page less its side
// margins. Lengths in tenths of a millimetre from the sheet's top-left
// corner.
struct ReportDesignerStrip
{
    ReportBandPlace place;
    int top = 0;
    int height = 0;
};

class ReportDesignerStrips
{
public:
    // Bands lower than this still get a strip this high to drop items on.
    static constexpr int Least = 40;

    explicit ReportDesignerStrips(const ReportTemplate &layout);

    const std::vector<ReportDesignerStrip> &strips() const { return m_strips; }
    // The strip under a height of the sheet; none above the first or below
    // the last.
    std::optional<ReportDesignerStrip> at(int y) const;
    std::optional<ReportDesignerStrip> of(const ReportBandPlace &place) const;
    int left() const { return m_left; }
    int width() const { return m_width; }
    // The sheet's height, grown when the bands need more.
    int sheetHeight() const { return m_sheetHeight; }

private:
    std::vector<ReportDesignerStrip> m_strips;
    int m_left = 0;
    int m_width = 0;
    int m_sheetHeight = 0;
};

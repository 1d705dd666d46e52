#pragma once

#include "report/ReportItem.h"

#include <vector>

// Labels: the detail band printed in cells across the page. A cell is the
// band's height high and `width` wide, with `gap` between cells; the first
// cell printed is `startPosition` (1-based, across then down), so that a
// partly used sheet of labels can be fed again.
struct ReportColumns
{
    int count = 1;
    int width = 0;
    int gap = 0;
    int startPosition = 1;

    bool operator==(const ReportColumns &) const = default;
};

// A horizontal strip of the page printed once per occasion (report start,
// page, group change, data row, ...).
struct ReportBand
{
    int height = 0;
    // The band grows with its growing text items (ReportItem::growToFit);
    // otherwise every item keeps its designed height.
    bool growToFit = false;
    // A band that does not fit the rest of the page goes whole to the next
    // page; otherwise a grown band is split between lines.
    bool keepTogether = false;
    bool startNewPage = false;
    // Printed even when the report's data has no rows (a detail band then
    // prints once with empty fields).
    bool printWhenEmpty = false;
    ReportColumns columns; // detail band only
    std::vector<ReportItem> items;

    bool operator==(const ReportBand &) const = default;

    static ReportBand make(int height, std::vector<ReportItem> items)
    {
        ReportBand band;
        band.height = height;
        band.items = std::move(items);
        return band;
    }
};

#pragma once

#include <QSize>

// The paper of a report and the margins around its bands. Every length of a
// report template is in tenths of a millimetre.
struct ReportPage
{
    enum class Paper { A4, Letter, Custom };
    enum class Orientation { Portrait, Landscape };

    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    int customWidth = 2100; // Custom paper, as it is fed (portrait)
    int customHeight = 2970;
    int marginLeft = 100;
    int marginTop = 100;
    int marginRight = 100;
    int marginBottom = 100;

    // Width and height of the sheet as printed (landscape swaps them).
    QSize size() const;
    // Width of the bands: the sheet less the side margins.
    int printableWidth() const { return size().width() - marginLeft - marginRight; }

    bool operator==(const ReportPage &) const = default;
};

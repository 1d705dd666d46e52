#pragma once

#include "report/ReportFont.h"
#include "report/ReportPrimitive.h"

#include <QSize>
#include <vector>

// A laid-out report: the sheet size and, per page, what is painted on it.
class ReportDocument
{
public:
    using Page = std::vector<ReportPrimitive>;

    QSize pageSize; // tenths of a millimetre, as printed
    QString title;
    std::vector<ReportFont> fonts;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // The index of the font, added when it is new.
    int fontIndex(const ReportFont &font);

    // One line per primitive, lengths in mm with one decimal; the same
    // document always gives the same text.
    QString dump() const;
};

#pragma once

#include "report/ReportPrimitive.h"

#include <vector>

// One printing of a band, ready to be placed: primitives relative to the
// band's top-left corner.
struct ReportBlock
{
    int height = 0;
    bool grown = false; // taller than designed
    bool keepTogether = false;
    bool startNewPage = false;
    std::vector<ReportPrimitive> primitives;
};

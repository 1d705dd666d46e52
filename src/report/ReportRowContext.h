#pragma once

#include "report/ReportRows.h"

// What a band being printed reads: the current rows and the rows of its
// aggregates.
struct ReportRowContext
{
    int mainRow = -1;
    int childPipeline = -1;
    int childRow = -1;
    ReportRows bandRows; // aggregates without a scope
    ReportRows groupRows; // scope Group: the innermost group around the band
    bool pageBand = false; // page header or footer: aggregates run over the page
    const std::vector<int> *pageRows = nullptr; // main rows printed on the page
    int page = -1; // known after pagination
    int pageCount = 0;
};

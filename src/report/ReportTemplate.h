#pragma once

#include "report/ReportBand.h"
#include "report/ReportPage.h"

#include <QString>
#include <optional>
#include <vector>

// A header and footer printed around the rows that share the value of an
// expression (rows arrive ordered by it).
struct ReportGroup
{
    QString expression;
    std::optional<ReportBand> header;
    std::optional<ReportBand> footer;

    bool operator==(const ReportGroup &) const = default;
};

// Rows of a child pipeline printed after each detail row: those whose
// `detailField` equals the master row's `masterField` (every row when the
// link is not given).
struct ReportSubDetail
{
    QString pipeline;
    QString masterField;
    QString detailField;
    std::optional<ReportBand> header;
    ReportBand detail;
    std::optional<ReportBand> footer;

    bool operator==(const ReportSubDetail &) const = default;
};

// A report layout: paper, bands and the data they run over. Plain data; the
// layout step turns it and the pipelines into pages.
//
// Printing order: page header on every page, then the title on the first
// page; for each row of `pipeline`, the footers of the groups that end and
// the headers of those that start, the detail band and the sub-details; at
// the end the open group footers and the summary; the page footer at the
// bottom of every page. The page header and footer keep their designed
// height; their fields read the first and the last row of their page.
struct ReportTemplate
{
    ReportPage page;
    QString pipeline;
    std::optional<ReportBand> title;
    std::optional<ReportBand> pageHeader;
    std::vector<ReportGroup> groups; // outermost first
    std::optional<ReportBand> detail;
    std::vector<ReportSubDetail> subDetails;
    std::optional<ReportBand> summary;
    std::optional<ReportBand> pageFooter;

    bool operator==(const ReportTemplate &) const = default;
};

#pragma once

#include "report/ReportBand.h"
#include "report/ReportBlock.h"
#include "report/ReportPage.h"

#include <functional>

class ReportDocument;

// Puts band printings on pages from top to bottom, leaving room for the
// page header and footer, breaking pages where a band does not fit, and
// placing label cells across the page.
class ReportPaginator
{
public:
    // Called when a page is complete, with its index; the page header and
    // footer are added then.
    using PageClosed = std::function<void(int page)>;

    ReportPaginator(
        ReportDocument &document, const ReportPage &page, int headerHeight, int footerHeight, PageClosed pageClosed);

    // Places a band below the previous one; returns the page it starts on.
    int place(ReportBlock block);
    // Places a label cell; returns its page.
    int placeCell(ReportBlock block, const ReportColumns &columns);
    // Leaves cells empty (the first labels of a partly used sheet).
    void skipCells(int count, int cellHeight, const ReportColumns &columns);
    // Closes the last page (a report always has one).
    void finish();

    int headerTop() const { return m_page.marginTop; }
    int footerTop() const { return m_bodyBottom; }

private:
    void ensurePage();
    void newPage();
    void closeCellRow();
    void put(std::vector<ReportPrimitive> &primitives, int x, int y);
    int split(ReportBlock &block);
    bool fresh() const { return m_cursor == m_bodyTop; }
    int space() const { return m_bodyBottom - m_cursor; }

    ReportDocument &m_document;
    ReportPage m_page;
    int m_bodyTop;
    int m_bodyBottom;
    PageClosed m_pageClosed;
    int m_cursor = 0;
    bool m_open = false;
    int m_cell = 0; // next cell of the current label row
    int m_rowTop = 0;
    int m_rowHeight = 0;
};

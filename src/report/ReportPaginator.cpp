/*
 * Lays band printings onto the document's pages with a cursor that runs from the body top (top
 * margin plus header) to the body bottom (sheet height less bottom margin and footer). place
 * stacks bands, breaking pages and splitting growable bands; placeCell fills label rows across the
 * page. A page opens on the first placement after the previous one closed, and each closing calls
 * PageClosed with its index; finish closes the last page.
 */
#include "report/ReportPaginator.h"

#include "report/ReportDocument.h"

#include <algorithm>

ReportPaginator::ReportPaginator(
    ReportDocument &document, const ReportPage &page, int headerHeight, int footerHeight, PageClosed pageClosed)
    : m_document(document)
    , m_page(page)
    , m_bodyTop(page.marginTop + headerHeight)
    , m_bodyBottom(page.size().height() - page.marginBottom - footerHeight)
    , m_pageClosed(std::move(pageClosed))
{
}

int ReportPaginator::place(ReportBlock block)
{
    closeCellRow();
    ensurePage();
    if (block.startNewPage && !fresh())
        newPage();
    // A band that may not split moves whole to a new page unless this page is still empty; on an
    // empty page even a kept-together band goes to split, since no other page holds it better.
    const bool splittable = block.grown && !block.keepTogether;
    if (block.height > space() && !fresh() && !splittable)
        newPage();
    if (block.height <= space()) {
        put(block.primitives, 0, m_cursor);
        m_cursor += block.height;
        return m_document.pageCount() - 1;
    }
    return split(block);
}

// Primitives that fit stay on this page; the rest go to the next pages,
// moved up to the top of the first one that did not fit. Returns the page
// the band starts on.
int ReportPaginator::split(ReportBlock &block)
{
    int firstPage = -1;
    // A primitive stays on this page when its bottom fits the space left: with 500 left, one at y
    // 400 and height 150 ends at 550 and moves on.
    while (block.height > space()) {
        std::vector<ReportPrimitive> fitting;
        std::vector<ReportPrimitive> rest;
        for (ReportPrimitive &p : block.primitives)
            (p.y + p.height <= space() ? fitting : rest).push_back(std::move(p));
        // On an empty page where nothing fits, the first remaining primitive is placed anyway, so
        // each round places something and the loop cannot repeat forever.
        if (fitting.empty() && fresh() && !rest.empty()) {
            fitting.push_back(std::move(rest.front())); // taller than a page: cut at the bottom
            rest.erase(rest.begin());
        }
        if (!fitting.empty() && firstPage < 0)
            firstPage = m_document.pageCount() - 1;
        put(fitting, 0, m_cursor);
        if (rest.empty()) { // only blank space left: it fills the page
            m_cursor = m_bodyBottom;
            return firstPage < 0 ? m_document.pageCount() - 1 : firstPage;
        }
        // The rest is shifted up by its smallest y so the next page starts with content:
        // primitives at y 520 and 600 become 0 and 80, and the band height drops by 520.
        int top = block.height;
        for (const ReportPrimitive &p : rest)
            top = std::min(top, p.y);
        for (ReportPrimitive &p : rest)
            p.y -= top;
        block.height -= top;
        block.primitives = std::move(rest);
        newPage();
    }
    if (firstPage < 0)
        firstPage = m_document.pageCount() - 1;
    put(block.primitives, 0, m_cursor);
    m_cursor += block.height;
    return firstPage;
}

int ReportPaginator::placeCell(ReportBlock block, const ReportColumns &columns)
{
    ensurePage();
    if (m_cell == 0) {
        // Only the first cell of a row can break the page; later cells share the row top, and the
        // tallest cell sets where the cursor lands.
        if ((block.startNewPage || block.height > space()) && !fresh())
            newPage();
        m_rowTop = m_cursor;
        m_rowHeight = 0;
    }
    put(block.primitives, m_cell * (columns.width + columns.gap), m_rowTop);
    m_rowHeight = std::max(m_rowHeight, block.height);
    m_cursor = m_rowTop + m_rowHeight;
    // A column count of zero or less is handled as one column, so every cell starts a new row.
    if (++m_cell == std::max(columns.count, 1))
        m_cell = 0;
    return m_document.pageCount() - 1;
}

void ReportPaginator::skipCells(int count, int cellHeight, const ReportColumns &columns)
{
    for (int i = 0; i < count; ++i) {
        ReportBlock empty;
        empty.height = cellHeight;
        placeCell(std::move(empty), columns);
    }
}

void ReportPaginator::finish()
{
    closeCellRow();
    ensurePage();
    m_pageClosed(m_document.pageCount() - 1);
    m_open = false;
}

void ReportPaginator::ensurePage()
{
    if (m_open)
        return;
    m_document.pages.emplace_back();
    m_cursor = m_bodyTop;
    m_open = true;
}

void ReportPaginator::newPage()
{
    m_pageClosed(m_document.pageCount() - 1);
    m_open = false;
    ensurePage();
    m_rowTop = m_cursor;
}

void ReportPaginator::closeCellRow()
{
    m_cell = 0;
}

void ReportPaginator::put(std::vector<ReportPrimitive> &primitives, int x, int y)
{
    ReportDocument::Page &page = m_document.pages.back();
    for (ReportPrimitive &p : primitives) {
        // Block coordinates are relative to the band; x gains the left margin and the cell's
        // column offset, y the row or cursor position.
        p.x += m_page.marginLeft + x;
        p.y += y;
        page.push_back(std::move(p));
    }
}

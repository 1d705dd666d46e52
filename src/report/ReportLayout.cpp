/*
 * Lays a compiled report out into pages. run() resets its state, compiles the template, then walks
 * the main pipeline's rows, opening and closing group bands, placing detail and sub-detail bands
 * through the paginator. Each closed page triggers pageClosed(), which draws the page header and
 * footer from the rows that landed on that page. Text whose value needs the page number or page
 * count is rendered with a pending index and filled in by resolvePending() once the paginator has
 * finished. Every helper reads the same members, so they are only valid inside run().
 */
#include "report/ReportLayout.h"

#include "report/ReportBandRenderer.h"
#include "report/ReportCompiler.h"
#include "report/ReportEvaluator.h"
#include "report/ReportFormat.h"
#include "report/ReportPaginator.h"
#include "report/ReportPipeline.h"

namespace {

} // namespace

ReportLayout::ReportLayout(const ReportTemplate &report, const std::vector<const ReportPipeline *> &pipelines)
    : m_template(report)
    , m_pipelines(pipelines)
{
}

ReportLayout::~ReportLayout() = default;

bool ReportLayout::run(ReportDocument &document)
{
    // Every member is reset here so the same object can run again; the document is cleared before
    // compiling, so a compile failure leaves it empty.
    document = ReportDocument();
    document.pageSize = m_template.page.size();
    m_errors.clear();
    m_program = ReportProgram();
    m_aggregates = ReportAggregates();
    m_pending.clear();
    m_pageRows.clear();
    m_groupStart.clear();
    m_cancelled = false;
    m_labelsStarted = false;
    m_lastRow = -1;
    ReportCompiler compiler(m_template, m_pipelines, document);
    if (!compiler.compile(m_program)) {
        m_errors = compiler.errors();
        return false;
    }
    m_moment = m_printMoment.isValid() ? m_printMoment : QDateTime::currentDateTime();
    m_document = &document;
    const int main = m_program.mainPipeline;
    // With no main pipeline the report runs as a single row, so its bands print once.
    m_rowCount = main < 0 ? 1 : m_program.pipelines[main]->rowCount();
    m_empty = m_rowCount == 0;
    m_renderer = std::make_unique<ReportBandRenderer>(m_measure, document.fonts);
    // Page header and footer heights are reserved only for bands that will print, since heightOf()
    // returns 0 otherwise.
    m_paginator = std::make_unique<ReportPaginator>(document, m_template.page, heightOf(m_program.pageHeader),
        heightOf(m_program.pageFooter), [this](int page) { pageClosed(page); });
    walk();
    // finish() closes the last page, which fires pageClosed(); only after that is the page count
    // final, so resolvePending() must come next.
    m_paginator->finish();
    resolvePending();
    m_document = nullptr;
    if (m_cancelled) {
        document = ReportDocument();
        m_errors << QStringLiteral("Relatório cancelado");
    }
    return !m_cancelled;
}

void ReportLayout::walk()
{
    if (prints(m_program.title))
        place(m_program.title, mainContext(m_empty ? -1 : 0, mainRows(0, m_rowCount)));
    if (m_empty)
        walkEmpty();
    else
        walkRows(m_rowCount);
    if (prints(m_program.summary))
        place(m_program.summary, mainContext(m_rowCount - 1, mainRows(0, m_rowCount)));
}

void ReportLayout::walkEmpty()
{
    if (prints(m_program.detail))
        place(m_program.detail, mainContext(-1, mainRows(0, 0)));
}

void ReportLayout::walkRows(int rowCount)
{
    // Group keys are computed while m_groupStart is still empty, so mainContext() sets no group
    // rows and does not read m_groupEnds before it is filled; the assign on the next line must
    // stay after.
    computeGroupKeys(rowCount);
    m_groupStart.assign(m_program.groups.size(), 0);
    for (int row = 0; row < rowCount && !m_cancelled; ++row) {
        // Footers close from the innermost group out to the changed level, then headers open from
        // that level inward; row 0 reports level 0 and so opens every group.
        const int level = changedLevel(row);
        if (row > 0)
            closeGroups(level, row);
        openGroups(level, row);
        detailRow(row);
    }
    // Closes every level, using rowCount as the row after the last group.
    closeGroups(0, rowCount);
}

// Keys of every level joined with those of the levels around it, so that a
// change of an outer group also ends the inner ones.
void ReportLayout::computeGroupKeys(int rowCount)
{
    m_groupKeys.assign(m_program.groups.size(), std::vector<QString>(rowCount));
    for (int row = 0; row < rowCount; ++row) {
        const ReportRowContext context = mainContext(row, mainRows(0, row + 1));
        const ReportEvaluator values(m_program, context, m_aggregates, m_moment);
        QString key;
        for (size_t level = 0; level < m_program.groups.size(); ++level) {
            // The separator character is appended after each level's value, so that level values
            // "a","bc" and "ab","c" give different keys.
            key += ReportFormat::display(m_program.groups[level].expression.evaluate(values)) + QChar(0x1f);
            m_groupKeys[level][row] = key;
        }
    }
    // Filled from the bottom: a row shares the end of the next row while its key matches,
    // otherwise its group ends at the next row. Keys A, A, B give ends 2, 2, 3.
    m_groupEnds.assign(m_program.groups.size(), std::vector<int>(rowCount, rowCount));
    for (size_t level = 0; level < m_groupKeys.size(); ++level) {
        const std::vector<QString> &keys = m_groupKeys[level];
        for (int row = rowCount - 2; row >= 0; --row)
            m_groupEnds[level][row] = keys[row] == keys[row + 1] ? m_groupEnds[level][row + 1] : row + 1;
    }
}

int ReportLayout::changedLevel(int row) const
{
    if (row == 0)
        return 0;
    for (size_t level = 0; level < m_groupKeys.size(); ++level) {
        if (m_groupKeys[level][row] != m_groupKeys[level][row - 1])
            return int(level);
    }
    // No level changed: returning the level count makes closeGroups and openGroups do nothing.
    return int(m_groupKeys.size());
}

void ReportLayout::openGroups(int level, int row)
{
    for (size_t k = level; k < m_program.groups.size(); ++k) {
        // The start is recorded even for groups without a header, because their footers and
        // mainContext() read it.
        m_groupStart[k] = row;
        const ReportCompiledBand &header = m_program.groups[k].header;
        if (!header)
            continue;
        // The header's band rows and group rows both run from this row to the end of its group.
        ReportRowContext context = mainContext(row, mainRows(row, m_groupEnds[k][row]));
        context.groupRows = context.bandRows;
        place(header, context);
    }
}

void ReportLayout::closeGroups(int level, int row)
{
    for (int k = int(m_program.groups.size()) - 1; k >= level; --k) {
        const ReportCompiledBand &footer = m_program.groups[k].footer;
        if (!footer)
            continue;
        // The footer sees the group's last row and the rows from its start up to, not including,
        // row.
        ReportRowContext context = mainContext(row - 1, mainRows(m_groupStart[k], row));
        context.groupRows = context.bandRows;
        place(footer, context);
    }
}

void ReportLayout::detailRow(int row)
{
    if (const ReportCompiledBand &detail = m_program.detail) {
        const ReportColumns &columns = detail.band->columns;
        ReportRowContext context = mainContext(row, mainRows(0, row + 1));
        int page;
        // For multi-column bands, the first cell only is preceded by startPosition - 1 empty
        // cells; a start position of 3 skips two cells.
        if (columns.count > 1) {
            if (!m_labelsStarted)
                m_paginator->skipCells(qMax(0, columns.startPosition - 1), detail.band->height, columns);
            m_labelsStarted = true;
            page = m_paginator->placeCell(render(detail, context), columns);
        } else {
            page = place(detail, context);
        }
        // The page each row lands on is kept, so page headers, footers and page-scoped values can
        // find their rows.
        pageRows(page).push_back(row);
    }
    m_lastRow = row;
    for (const ReportProgram::SubDetail &sub : m_program.subDetails)
        subDetail(sub, row);
}

void ReportLayout::subDetail(const ReportProgram::SubDetail &sub, int row)
{
    // With no main pipeline, pipeline 0 supplies the link value.
    const ReportPipeline &main = *m_program.pipelines[qMax(m_program.mainPipeline, 0)];
    // A negative master field links with a null value.
    const QVariant link = sub.masterField < 0 ? QVariant() : main.value(row, sub.masterField);
    const std::vector<int> &children = sub.index->rows(link);
    if (children.empty()) {
        subDetailEmpty(sub, row);
        return;
    }
    ReportRowContext context = mainContext(row, ReportRows { sub.pipeline, &children, 0, int(children.size()) });
    context.childPipeline = sub.pipeline;
    context.childRow = children.front();
    if (sub.header)
        place(sub.header, context);
    for (size_t i = 0; i < children.size() && !m_cancelled; ++i) {
        context.childRow = children[i];
        // Band rows grow one child at a time, so each detail sees the children up to and including
        // itself; the footer below sees them all.
        context.bandRows.end = int(i) + 1;
        place(sub.detail, context);
    }
    context.bandRows.end = int(children.size());
    if (sub.footer)
        place(sub.footer, context);
}

// With no child rows only bands flagged to print when empty appear, with an empty row range.
void ReportLayout::subDetailEmpty(const ReportProgram::SubDetail &sub, int row)
{
    ReportRowContext context = mainContext(row, ReportRows { sub.pipeline, nullptr, 0, 0 });
    context.childPipeline = sub.pipeline;
    for (const ReportCompiledBand *band : { &sub.header, &sub.detail, &sub.footer }) {
        if (*band && band->band->printWhenEmpty)
            place(*band, context);
    }
}

int ReportLayout::place(const ReportCompiledBand &band, const ReportRowContext &context)
{
    return m_paginator->place(render(band, context));
}

ReportBlock ReportLayout::render(const ReportCompiledBand &band, const ReportRowContext &context)
{
    const ReportEvaluator values(m_program, context, m_aggregates, m_moment);
    // Items whose value depends on the page get a pending index; a copy of their context is stored
    // so resolvePending() can evaluate them later.
    return m_renderer->render(band, values, [this, &context](const ReportCompiledItem &item) {
        m_pending.push_back({ &item, context });
        return int(m_pending.size()) - 1;
    });
}

void ReportLayout::pageClosed(int page)
{
    // The header reads the page's first row, the footer its last one.
    const std::vector<int> &rows = pageRows(page);
    // A page that received no detail row uses the last row walked so far.
    decoratePage(page, m_program.pageHeader, m_paginator->headerTop(), rows.empty() ? m_lastRow : rows.front(), true);
    decoratePage(page, m_program.pageFooter, m_paginator->footerTop(), rows.empty() ? m_lastRow : rows.back(), false);
    // The progress callback gets the page count so far; returning false stops the walk loops, and
    // run() then returns an empty document.
    if (m_progress && !m_progress(page + 1))
        m_cancelled = true;
}

void ReportLayout::decoratePage(int page, const ReportCompiledBand &band, int top, int row, bool atFront)
{
    if (!prints(band))
        return;
    ReportRowContext context = mainContext(row, {});
    context.pageBand = true;
    context.page = page;
    context.pageRows = &pageRows(page);
    ReportBlock block = render(band, context);
    // Band primitives come relative to the band, so they are moved by the left margin and the top
    // given by the paginator.
    for (ReportPrimitive &p : block.primitives) {
        p.x += m_template.page.marginLeft;
        p.y += top;
    }
    ReportDocument::Page &primitives = m_document->pages[page];
    // The header goes in front of the page's primitives, so it is painted before the body; the
    // footer goes after.
    primitives.insert(
        atFront ? primitives.begin() : primitives.end(), block.primitives.begin(), block.primitives.end());
}

void ReportLayout::resolvePending()
{
    const int pageCount = m_document->pageCount();
    for (int page = 0; page < pageCount; ++page) {
        for (ReportPrimitive &p : m_document->pages[page]) {
            if (p.pending < 0)
                continue;
            Pending &pending = m_pending[p.pending];
            pending.context.page = page;
            pending.context.pageCount = pageCount;
            pending.context.pageRows = &pageRows(page);
            const ReportEvaluator values(m_program, pending.context, m_aggregates, m_moment);
            p.text = ReportFormat::format(pending.item->expression.evaluate(values), pending.item->item->mask);
            // Clearing the index marks the primitive as resolved.
            p.pending = -1;
        }
    }
}

ReportRowContext ReportLayout::mainContext(int row, ReportRows bandRows) const
{
    ReportRowContext context;
    context.mainRow = row;
    context.bandRows = bandRows;
    const int level = int(m_groupStart.size()) - 1;
    // Group rows come from the innermost level, from its recorded start to its end at this row;
    // with no groups or a row of -1 they stay at their default.
    if (level >= 0 && row >= 0)
        context.groupRows = mainRows(m_groupStart[level], m_groupEnds[level][row]);
    return context;
}

ReportRows ReportLayout::mainRows(int begin, int end) const
{
    return ReportRows { m_program.mainPipeline, nullptr, begin, end };
}

// A deque keeps the references valid while it grows, which matters because contexts store pointers
// to these vectors.
std::vector<int> &ReportLayout::pageRows(int page)
{
    while (int(m_pageRows.size()) <= page)
        m_pageRows.emplace_back();
    return m_pageRows[page];
}

// Whether a band is printed at all: always when there are rows, otherwise
// only when it prints when empty.
bool ReportLayout::prints(const ReportCompiledBand &band) const
{
    return band && (!m_empty || band.band->printWhenEmpty);
}

int ReportLayout::heightOf(const ReportCompiledBand &band) const
{
    return prints(band) ? band.band->height : 0;
}

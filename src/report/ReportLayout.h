#pragma once

#include "report/ReportAggregates.h"
#include "report/ReportBlock.h"
#include "report/ReportDocument.h"
#include "report/ReportProgram.h"
#include "report/ReportRowContext.h"
#include "report/ReportTextMeasure.h"

#include <QDateTime>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

class ReportBandRenderer;
class ReportPaginator;
class ReportPipeline;

// The layout step: a template and its pipelines become a document of
// pages. Values that depend on the page (page number, page count, page
// totals) are filled in once every page is known.
class ReportLayout
{
public:
    ReportLayout(const ReportTemplate &report, const std::vector<const ReportPipeline *> &pipelines);
    ~ReportLayout();

    // The moment printed by [PrintDate] and [PrintTime]; by default the
    // time of run().
    void setPrintMoment(const QDateTime &moment) { m_printMoment = moment; }
    // Called as each page is complete, with the number of pages so far;
    // returning false cancels the run.
    void setProgress(std::function<bool(int)> progress) { m_progress = std::move(progress); }

    bool run(ReportDocument &document);
    const QStringList &errors() const { return m_errors; }

private:
    struct Pending
    {
        const ReportCompiledItem *item;
        ReportRowContext context;
    };

    void walk();
    void walkRows(int rowCount);
    void walkEmpty();
    void computeGroupKeys(int rowCount);
    int changedLevel(int row) const;
    void openGroups(int level, int row);
    void closeGroups(int level, int row);
    void detailRow(int row);
    void subDetail(const ReportProgram::SubDetail &sub, int row);
    void subDetailEmpty(const ReportProgram::SubDetail &sub, int row);
    int place(const ReportCompiledBand &band, const ReportRowContext &context);
    ReportBlock render(const ReportCompiledBand &band, const ReportRowContext &context);
    void pageClosed(int page);
    void decoratePage(int page, const ReportCompiledBand &band, int top, int row, bool atFront);
    void resolvePending();
    ReportRowContext mainContext(int row, ReportRows bandRows) const;
    ReportRows mainRows(int begin, int end) const;
    std::vector<int> &pageRows(int page);
    bool prints(const ReportCompiledBand &band) const;
    int heightOf(const ReportCompiledBand &band) const;

    const ReportTemplate &m_template;
    std::vector<const ReportPipeline *> m_pipelines;
    QDateTime m_printMoment;
    QDateTime m_moment;
    std::function<bool(int)> m_progress;
    QStringList m_errors;

    ReportDocument *m_document = nullptr;
    ReportProgram m_program;
    ReportTextMeasure m_measure;
    ReportAggregates m_aggregates;
    std::unique_ptr<ReportBandRenderer> m_renderer;
    std::unique_ptr<ReportPaginator> m_paginator;
    std::vector<Pending> m_pending;
    std::deque<std::vector<int>> m_pageRows;
    std::vector<std::vector<QString>> m_groupKeys; // [level][row], levels above included
    std::vector<std::vector<int>> m_groupEnds; // [level][row]: the row after its group
    std::vector<int> m_groupStart;
    int m_rowCount = 0;
    bool m_empty = false;
    bool m_cancelled = false;
    bool m_labelsStarted = false;
    int m_lastRow = -1;
};

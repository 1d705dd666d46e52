/*
 * Answers the field, system-value and aggregate lookups that ReportExpression::evaluate makes
 * while a band prints. A field node resolves through the program's field table to a pipeline and a
 * field, and the row comes from the row context. Aggregates choose a row range from the node's
 * scope and the context, and ReportAggregates evaluates the argument per row through a nested
 * evaluator. Evaluators hold only references, so the program, context, aggregates and print moment
 * must outlive them.
 */
#include "report/ReportEvaluator.h"

#include "report/ReportAggregates.h"
#include "report/ReportPipeline.h"

using Node = ReportExpressionNode;

ReportEvaluator::ReportEvaluator(const ReportProgram &program, const ReportRowContext &context,
    ReportAggregates &aggregates, const QDateTime &printMoment)
    : m_program(program)
    , m_context(context)
    , m_aggregates(aggregates)
    , m_printMoment(printMoment)
{
}

// Copies the outer references and pins one pipeline to one row, so fields in an aggregate argument
// read that row while other pipelines keep the outer rows.
ReportEvaluator::ReportEvaluator(const ReportEvaluator &outer, int pipeline, int row)
    : m_program(outer.m_program)
    , m_context(outer.m_context)
    , m_aggregates(outer.m_aggregates)
    , m_printMoment(outer.m_printMoment)
    , m_overridePipeline(pipeline)
    , m_overrideRow(row)
{
}

QVariant ReportEvaluator::field(const Node &node) const
{
    // Fields are keyed by node address, so only nodes of the tree the program was built from
    // resolve; any other node gives null.
    const auto ref = m_program.fields.constFind(&node);
    if (ref == m_program.fields.constEnd())
        return {};
    return m_program.pipelines[ref->pipeline]->value(rowOf(ref->pipeline), ref->field);
}

// Order matters: an aggregate's pinned row wins over the sub-detail child row, which wins over the
// main row; any other pipeline reads row 0.
int ReportEvaluator::rowOf(int pipeline) const
{
    if (pipeline == m_overridePipeline)
        return m_overrideRow;
    if (pipeline == m_context.childPipeline)
        return m_context.childRow;
    if (pipeline == m_program.mainPipeline)
        return m_context.mainRow;
    return 0;
}

QVariant ReportEvaluator::system(Node::Kind kind) const
{
    switch (kind) {
    case Node::Kind::Page:
        // A negative page means pagination has not run yet, so page values stay null; page 0
        // prints as 1.
        return m_context.page < 0 ? QVariant() : QVariant(qint64(m_context.page + 1));
    case Node::Kind::PageCount:
        return m_context.page < 0 ? QVariant() : QVariant(qint64(m_context.pageCount));
    case Node::Kind::PrintDate:
        return m_printMoment.date();
    case Node::Kind::PrintTime:
        return m_printMoment.time();
    default:
        return {};
    }
}

QVariant ReportEvaluator::aggregate(const Node &node) const
{
    const ReportRows rows = rowsFor(node);
    // Each argument is evaluated in a nested evaluator that pins rows.pipeline to the row
    // ReportAggregates asks for.
    return m_aggregates.compute(node, rows, [this, &rows](const Node &argument, int row) {
        return ReportExpression::evaluate(argument, ReportEvaluator(*this, rows.pipeline, row));
    });
}

ReportRows ReportEvaluator::rowsFor(const Node &node) const
{
    const int main = m_program.mainPipeline;
    const int mainCount = main < 0 ? 0 : m_program.pipelines[main]->rowCount();
    // The fallback range is every row of the main pipeline, or no rows when there is no main
    // pipeline (mainPipeline < 0).
    const ReportRows report { main, nullptr, 0, mainCount };
    Node::Scope scope = node.scope;
    // In a page header or footer, Band scope means the page, so Sum(x) there totals the page's
    // rows.
    if (scope == Node::Scope::Band && m_context.pageBand)
        scope = Node::Scope::Page;
    switch (scope) {
    case Node::Scope::Band:
        // A band or group range without a pipeline (pipeline < 0) falls back to the whole report.
        return m_context.bandRows.pipeline < 0 ? report : m_context.bandRows;
    case Node::Scope::Group:
        return m_context.groupRows.pipeline < 0 ? report : m_context.groupRows;
    case Node::Scope::Page:
        // Without a list of page rows the page range is empty, so the aggregate runs over no rows.
        if (!m_context.pageRows)
            return ReportRows { main, nullptr, 0, 0 };
        return ReportRows { main, m_context.pageRows, 0, int(m_context.pageRows->size()) };
    case Node::Scope::Report:
        return report;
    }
    return report;
}

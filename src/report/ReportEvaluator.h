#pragma once

#include "report/ReportProgram.h"
#include "report/ReportRowContext.h"
#include "report/ReportValueSource.h"

#include <QDateTime>

class ReportAggregates;

// Values of the expressions of a band printed in a given row context.
class ReportEvaluator : public ReportValueSource
{
public:
    ReportEvaluator(const ReportProgram &program, const ReportRowContext &context, ReportAggregates &aggregates,
        const QDateTime &printMoment);

    QVariant field(const ReportExpressionNode &node) const override;
    QVariant system(ReportExpressionNode::Kind kind) const override;
    QVariant aggregate(const ReportExpressionNode &node) const override;

private:
    // The same context with one row of one pipeline chosen (aggregates).
    ReportEvaluator(const ReportEvaluator &outer, int pipeline, int row);
    int rowOf(int pipeline) const;
    ReportRows rowsFor(const ReportExpressionNode &node) const;

    const ReportProgram &m_program;
    const ReportRowContext &m_context;
    ReportAggregates &m_aggregates;
    const QDateTime &m_printMoment;
    int m_overridePipeline = -1;
    int m_overrideRow = -1;
};

#pragma once

#include "report/ReportExpressionNode.h"
#include "report/ReportRows.h"

#include <QVariant>
#include <functional>
#include <map>
#include <tuple>

// Sums and counts over row sets, remembered so that a total printed on
// every page, or a running total, does not read the rows again: a request
// over the same rows from the same start continues from where the last one
// stopped.
class ReportAggregates
{
public:
    // Evaluates the aggregate's argument for a row of rows.pipeline.
    using RowValue = std::function<QVariant(const ReportExpressionNode &argument, int row)>;

    QVariant compute(const ReportExpressionNode &node, const ReportRows &rows, const RowValue &valueAt);

private:
    struct Entry
    {
        int end = 0;
        QVariant value;
    };
    using Key = std::tuple<const ReportExpressionNode *, int, const std::vector<int> *, int, int>;
    Entry &entryFor(const ReportExpressionNode &node, const ReportRows &rows);
    static QVariant accumulate(const ReportExpressionNode &node, const QVariant &total, const QVariant &value);

    std::map<Key, Entry> m_entries;
};

/*
 * Sums and counts over row sets are cached in a map keyed by the node, pipeline, row list, first
 * row and a slot. A request for the same rows from the same start reads only the rows past the
 * cached end and then moves that end. Rows whose value is not a number are skipped by sums, and
 * null or empty values are skipped by counts.
 */
#include "report/ReportAggregates.h"

#include "report/ReportValue.h"

using Node = ReportExpressionNode;

QVariant ReportAggregates::compute(const Node &node, const ReportRows &rows, const RowValue &valueAt)
{
    Entry &entry = entryFor(node, rows);
    // A null value marks an entry new or just reset; it restarts at the first row with a total of
    // zero.
    if (entry.value.isNull()) {
        entry.end = rows.begin;
        entry.value = QVariant(qint64(0));
    }
    // Only rows past the cached end are read: begin 10, cached end 25 and a request up to 40 read
    // positions 15 onward.
    for (int i = entry.end - rows.begin; i < rows.count(); ++i) {
        const int row = rows.at(i);
        // With no argument each row counts as 1.
        const QVariant value = node.children.empty() ? QVariant(qint64(1)) : valueAt(node.children.front(), row);
        entry.value = accumulate(node, entry.value, value);
    }
    entry.end = qMax(entry.end, rows.end);
    return entry.value;
}

// Two slots per row set: one may follow a running total while the other
// holds the total of all the rows.
ReportAggregates::Entry &ReportAggregates::entryFor(const Node &node, const ReportRows &rows)
{
    for (int slot = 0; slot < 2; ++slot) {
        Entry &entry = m_entries[{ &node, rows.pipeline, rows.list, rows.begin, slot }];
        // A slot is reused while it is new or has not gone past the rows asked for; a request
        // ending before both slots' ends resets slot 1.
        if (entry.value.isNull() || entry.end <= rows.end)
            return entry;
    }
    Entry &entry = m_entries[{ &node, rows.pipeline, rows.list, rows.begin, 1 }];
    entry.value = QVariant();
    return entry;
}

QVariant ReportAggregates::accumulate(const Node &node, const QVariant &total, const QVariant &value)
{
    if (node.kind == Node::Kind::Count) {
        // A null value or an empty string is not counted.
        const bool empty = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
        return empty ? total : QVariant(total.toLongLong() + 1);
    }
    return ReportValue::isNumber(value) ? ReportValue::add(total, value) : total;
}

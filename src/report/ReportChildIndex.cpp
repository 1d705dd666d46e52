/*
 * Groups a child pipeline's row numbers once, at construction, by the display text of the link
 * field, and hands those lists out per master value.
 */
#include "report/ReportChildIndex.h"

#include "report/ReportFormat.h"
#include "report/ReportPipeline.h"

ReportChildIndex::ReportChildIndex(const ReportPipeline &child, int linkField)
    : m_linked(linkField >= 0)
{
    // Rows are appended in ascending order, so each list keeps pipeline order.
    for (int row = 0; row < child.rowCount(); ++row) {
        if (m_linked)
            m_byKey[key(child.value(row, linkField))].push_back(row);
        else
            m_all.push_back(row);
    }
}

const std::vector<int> &ReportChildIndex::rows(const QVariant &masterValue) const
{
    if (!m_linked)
        return m_all;
    // A null master value matches no child row.
    if (masterValue.isNull())
        return m_none;
    const auto found = m_byKey.constFind(key(masterValue));
    return found == m_byKey.constEnd() ? m_none : *found;
}

QString ReportChildIndex::key(const QVariant &value)
{
    // Master and child values are matched by their display text, not by QVariant equality.
    return ReportFormat::display(value);
}

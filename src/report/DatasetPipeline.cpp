/*
 * Feeds a dataset to a report as a pipeline, giving either every record or only the current one.
 */
#include "report/DatasetPipeline.h"

#include "data/Dataset.h"

DatasetPipeline::DatasetPipeline(const Dataset &dataset, const QString &name, Range range)
    : ReportPipeline(name)
    , m_dataset(dataset)
    , m_range(range)
{
}

QStringList DatasetPipeline::fields() const
{
    QStringList names;
    for (int i = 0; i < m_dataset.fieldCount(); ++i)
        names.append(m_dataset.column(i).name);
    return names;
}

int DatasetPipeline::rowCount() const
{
    // An inactive dataset gives no rows.
    if (!m_dataset.isActive())
        return 0;
    if (m_range == Range::CurrentRow)
        return m_dataset.isEmpty() && !m_dataset.isEditing() ? 0 : 1;
    return m_dataset.recordCount();
}

QVariant DatasetPipeline::rawValue(int row, int field) const
{
    // The row is ignored here: the value is read from the current record.
    if (m_range == Range::CurrentRow)
        return m_dataset.value(field);
    return m_dataset.valueAt(row, field);
}

/*
 * Keeps one row of named values in order of first insertion: setValue looks the name up with
 * fieldIndex, replacing the value of a field already present and appending a new one.
 */
#include "report/FixedPipeline.h"

FixedPipeline::FixedPipeline(const QString &name, const Values &values)
    : ReportPipeline(name)
{
    for (const auto &[field, value] : values)
        setValue(field, value);
}

void FixedPipeline::setValue(const QString &field, const QVariant &value)
{
    const int index = fieldIndex(field);
    if (index < 0)
        m_values.append({ field, value });
    else
        m_values[index].second = value;
}

QStringList FixedPipeline::fields() const
{
    QStringList names;
    for (const auto &entry : m_values)
        names.append(entry.first);
    return names;
}

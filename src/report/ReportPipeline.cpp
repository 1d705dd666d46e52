/*
 * Finds fields by name ignoring case and reads values normalized through ReportValue, giving an
 * empty QVariant for a row out of range or a negative field.
 */
#include "report/ReportPipeline.h"

#include "report/ReportValue.h"

int ReportPipeline::fieldIndex(const QString &field) const
{
    const QStringList names = fields();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportPipeline::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0)
        return {};
    return ReportValue::normalized(rawValue(row, field));
}

/*
 * Stores the field names and the starting rows passed in.
 */
#include "report/TablePipeline.h"

TablePipeline::TablePipeline(const QString &name, const QStringList &fields, const QList<QVariantList> &rows)
    : ReportPipeline(name)
    , m_fields(fields)
    , m_rows(rows)
{
}

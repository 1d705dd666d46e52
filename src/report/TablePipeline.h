#pragma once

#include "report/ReportPipeline.h"

#include <QList>

// Rows held by the pipeline itself: data prepared by a window, or fixtures.
class TablePipeline : public ReportPipeline
{
public:
    TablePipeline(const QString &name, const QStringList &fields, const QList<QVariantList> &rows = {});

    void append(const QVariantList &row) { m_rows.append(row); }
    void clear() { m_rows.clear(); }

    QStringList fields() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }

protected:
    QVariant rawValue(int row, int field) const override { return m_rows.at(row).value(field); }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

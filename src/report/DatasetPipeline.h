#pragma once

#include "report/ReportPipeline.h"

class Dataset;

// A program dataset seen by reports: its visible rows (the filter applies),
// or only its current row. The dataset's cursor is not moved.
//   DatasetPipeline empresa(tblEmpresa, "Empresa", DatasetPipeline::Range::CurrentRow);
class DatasetPipeline : public ReportPipeline
{
public:
    enum class Range { AllRows, CurrentRow };
    DatasetPipeline(const Dataset &dataset, const QString &name, Range range = Range::AllRows);

    void setRange(Range range) { m_range = range; }
    QStringList fields() const override;
    int rowCount() const override;

protected:
    QVariant rawValue(int row, int field) const override;

private:
    const Dataset &m_dataset;
    Range m_range;
};

#pragma once

#include "report/ReportPipeline.h"

#include <QList>
#include <QPair>

// One row of values the program sets, such as "Sistema" (CD_VERSAO,
// TX_MODULO, TX_SISTEMA):
//   FixedPipeline sistema("Sistema", {{"CD_VERSAO", versao}, {"TX_MODULO", "RELVANTA"}, ...});
class FixedPipeline : public ReportPipeline
{
public:
    using Values = QList<QPair<QString, QVariant>>;
    FixedPipeline(const QString &name, const Values &values = {});

    // Adds the field when it is new.
    void setValue(const QString &field, const QVariant &value);

    QStringList fields() const override;
    int rowCount() const override { return 1; }

protected:
    QVariant rawValue(int row, int field) const override { return m_values.value(field).second; }

private:
    Values m_values;
};

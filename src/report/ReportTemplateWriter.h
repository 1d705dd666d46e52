#pragma once

#include "report/ReportProperty.h"
#include "report/ReportTemplate.h"

#include <QJsonObject>

// Writes a template as the JSON object of ReportSerializer, leaving out
// what has its default value.
class ReportTemplateWriter
{
public:
    static QJsonObject write(const ReportTemplate &report);

private:
    static QJsonObject page(const ReportPage &page);
    static QJsonObject band(const ReportBand &band);
    static QJsonObject item(const ReportItem &item);
    static QJsonValue json(const ReportProperty<ReportItem> &property, const QVariant &value);
};

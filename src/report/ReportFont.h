#pragma once

#include <QString>

// The font of a text item, in points.
struct ReportFont
{
    QString family = QStringLiteral("DejaVu Sans");
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};

#pragma once

#include "report/ReportExpressionNode.h"

// Where an expression being evaluated finds its values.
class ReportValueSource
{
public:
    virtual ~ReportValueSource() = default;
    virtual QVariant field(const ReportExpressionNode &node) const = 0;
    // Page, PageCount, PrintDate or PrintTime.
    virtual QVariant system(ReportExpressionNode::Kind kind) const = 0;
    // Sum or Count over the rows of the node's scope.
    virtual QVariant aggregate(const ReportExpressionNode &node) const = 0;
};

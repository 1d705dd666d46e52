#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// One node of a parsed field expression.
struct ReportExpressionNode
{
    enum class Kind { Literal, Field, Page, PageCount, PrintDate, PrintTime, Concat, Sum, Count, Format, IfEqual };
    // Rows an aggregate runs over. Band: chosen by the band it is printed in
    // (group bands: their group; page header and footer: the page; title and
    // summary: the report; detail: the rows so far; sub-detail header and
    // footer: the master row's child rows).
    enum class Scope { Band, Group, Page, Report };

    Kind kind = Kind::Literal;
    QVariant value; // Literal: the value; Format: the mask
    QString pipeline; // Field: empty for the band's own pipeline
    QString field;
    Scope scope = Scope::Band;
    // Concat: operands; Sum, Count, Format: the argument; IfEqual: value,
    // value compared, then, else (optional)
    std::vector<ReportExpressionNode> children;
};

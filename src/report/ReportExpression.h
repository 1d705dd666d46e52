#pragma once

#include "report/ReportExpressionNode.h"
#include "report/ReportValueSource.h"

#include <functional>
#include <memory>

// A field expression of a text or barcode item, parsed once.
//
// Syntax:
//   'text'                  literal text ('' for a quote inside)
//   123, 12.5               numbers
//   [Pipeline.FIELD]        a field of a named pipeline ("Clientes", "Empresa")
//   [FIELD]                 a field of the band's own pipeline
//   [Page] [PageCount]      page number and number of pages
//   [PrintDate] [PrintTime] when the report was laid out
//   a + b                   numbers are added, anything else is joined as text
//   Sum(expr)  Count()  Count(expr)
//                           aggregates over the rows of the band's scope;
//                           a last argument Group, Page or Report chooses it:
//                           Sum([Clientes.VL_DOCUMENTO], Report)
//   Format(expr, 'mask')    a value written with a mask (see ReportFormat)
//   IfEqual(a, b, then [, else])
//                           `then` when a and b print the same (blanks at
//                           either end ignored), else `else` (or nothing):
//                           IfEqual([TP_CLIENTE], 'F', 'CPF', 'CNPJ')
//   ( expr )
// Names of functions, scopes and system values ignore case. An empty
// expression prints nothing. Text that uses the page number, the page count
// or a page total is filled in after pagination and prints on one line.
class ReportExpression
{
public:
    ReportExpression() = default;
    static ReportExpression parse(const QString &source);

    bool isValid() const { return m_error.isEmpty(); }
    bool isEmpty() const { return !m_root; }
    const QString &error() const { return m_error; }
    const QString &source() const { return m_source; }

    QVariant evaluate(const ReportValueSource &values) const;
    static QVariant evaluate(const ReportExpressionNode &node, const ReportValueSource &values);

    // Every node, parents before children (aggregate arguments included).
    void visit(const std::function<void(const ReportExpressionNode &)> &visitor) const;
    bool contains(ReportExpressionNode::Kind kind) const;

private:
    QString m_source;
    QString m_error;
    std::shared_ptr<const ReportExpressionNode> m_root;
};

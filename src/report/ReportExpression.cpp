/*
 * Builds an expression tree from source text and evaluates it against a ReportValueSource, which
 * supplies field, system and aggregate values. parse tokenizes and hands the tokens to
 * ReportExpressionParser; after an error or on blank input no root is kept and evaluation gives
 * null. evaluate recurses by node kind, doing concatenation, formatting and IfEqual itself and
 * handing everything that needs row data to the value source.
 */
#include "report/ReportExpression.h"

#include "report/ReportExpressionParser.h"
#include "report/ReportFormat.h"
#include "report/ReportValue.h"

using Node = ReportExpressionNode;

namespace {

// Operands are added only when each is a number or null; one text operand turns the chain into
// text, so 1 + 2 gives 3 but 1 + 'a' + 2 gives "1a2".
QVariant concatenate(const Node &node, const ReportValueSource &values)
{
    std::vector<QVariant> operands;
    bool numbers = true;
    for (const Node &child : node.children) {
        operands.push_back(ReportExpression::evaluate(child, values));
        numbers = numbers && (operands.back().isNull() || ReportValue::isNumber(operands.back()));
    }
    if (numbers) {
        QVariant total;
        for (const QVariant &v : operands)
            total = ReportValue::add(total, v);
        return total;
    }
    QString text;
    for (const QVariant &v : operands)
        text += ReportFormat::display(v);
    return text;
}

QVariant ifEqual(const Node &node, const ReportValueSource &values)
{
    // Both sides are compared as printed and trimmed, so 5 and '5 ' are equal; only the chosen
    // branch is evaluated.
    const auto shown = [&](size_t i) {
        return ReportFormat::display(ReportExpression::evaluate(node.children[i], values)).trimmed();
    };
    if (shown(0) == shown(1))
        return ReportExpression::evaluate(node.children[2], values);
    // Without an else argument a false comparison gives null, which prints as nothing.
    return node.children.size() > 3 ? ReportExpression::evaluate(node.children[3], values) : QVariant();
}

void visitNode(const Node &node, const std::function<void(const Node &)> &visitor)
{
    visitor(node);
    for (const Node &child : node.children)
        visitNode(child, visitor);
}

} // namespace

ReportExpression ReportExpression::parse(const QString &source)
{
    ReportExpression expression;
    expression.m_source = source;
    std::vector<ReportToken> tokens;
    if (!tokenizeReportExpression(source, tokens, expression.m_error))
        return expression;
    // Blank source keeps no root and no error, so the expression is both valid and empty.
    if (tokens.size() == 1)
        return expression; // blank
    auto root = std::make_shared<Node>();
    // The root is kept only when parsing succeeds, so a partly built tree is never evaluated.
    if (ReportExpressionParser(tokens).parse(*root, expression.m_error))
        expression.m_root = std::move(root);
    return expression;
}

QVariant ReportExpression::evaluate(const ReportValueSource &values) const
{
    return m_root ? evaluate(*m_root, values) : QVariant();
}

QVariant ReportExpression::evaluate(const Node &node, const ReportValueSource &values)
{
    switch (node.kind) {
    case Node::Kind::Literal:
        return node.value;
    case Node::Kind::Field:
        return values.field(node);
    case Node::Kind::Page:
    case Node::Kind::PageCount:
    case Node::Kind::PrintDate:
    case Node::Kind::PrintTime:
        return values.system(node.kind);
    case Node::Kind::Concat:
        return concatenate(node, values);
    case Node::Kind::Sum:
    case Node::Kind::Count:
        return values.aggregate(node);
    case Node::Kind::Format:
        // The parser moved the mask into the node's value, leaving the formatted value as the only
        // child.
        return ReportFormat::format(evaluate(node.children.front(), values), node.value.toString());
    case Node::Kind::IfEqual:
        return ifEqual(node, values);
    }
    return {};
}

void ReportExpression::visit(const std::function<void(const Node &)> &visitor) const
{
    if (m_root)
        visitNode(*m_root, visitor);
}

bool ReportExpression::contains(Node::Kind kind) const
{
    bool found = false;
    // The whole tree is walked even after a match, aggregate arguments included.
    visit([&](const Node &node) { found = found || node.kind == kind; });
    return found;
}

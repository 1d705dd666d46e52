#pragma once

#include "report/ReportExpressionNode.h"
#include "report/ReportToken.h"

// Recursive descent over the tokens of an expression (grammar in
// ReportExpression.h). Parentheses and function calls nest at most
// MaximumDepth levels: deeper ones are an error, not a stack overflow.
class ReportExpressionParser
{
public:
    static constexpr int MaximumDepth = 200;

    explicit ReportExpressionParser(const std::vector<ReportToken> &tokens)
        : m_tokens(tokens)
    {
    }
    bool parse(ReportExpressionNode &root, QString &error);

private:
    bool sum(ReportExpressionNode &node);
    bool primary(ReportExpressionNode &node);
    bool bracket(const ReportToken &token, ReportExpressionNode &node);
    bool call(const ReportToken &name, ReportExpressionNode &node);
    bool arguments(std::vector<ReportExpressionNode> &args, ReportExpressionNode::Scope &scope);
    bool checkArguments(const ReportToken &name, ReportExpressionNode &node);
    bool expect(ReportToken::Kind kind, const char *what);
    bool fail(const QString &message, const ReportToken &at);
    const ReportToken &peek() const { return m_tokens[m_pos]; }
    const ReportToken &take() { return m_tokens[m_pos++]; }

    const std::vector<ReportToken> &m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    QString m_error;
};

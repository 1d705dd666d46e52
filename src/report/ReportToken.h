#pragma once

#include <QString>
#include <vector>

// A piece of a field expression.
struct ReportToken
{
    enum class Kind { Text, Number, Bracket, Name, Plus, Comma, Open, Close, End };
    Kind kind = Kind::End;
    QString text; // Text: without quotes; Bracket: what is between [ ]
    int position = 0; // 1-based column in the expression
};

// Splits an expression into tokens. On a character that starts no token, or
// an unterminated text or bracket, returns false with a message.
bool tokenizeReportExpression(const QString &source, std::vector<ReportToken> &tokens, QString &error);

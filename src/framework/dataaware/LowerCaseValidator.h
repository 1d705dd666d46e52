#pragma once

#include <QValidator>

// Turns what is typed into lower case (e-mail addresses, web sites).
class LowerCaseValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

#pragma once

#include "framework/dataaware/DataLineEdit.h"

// An amount or number bound to a numeric field, shown right-aligned with
// thousands grouping ("1.234,56"). Typed text is read by the program's rule
// for typed numbers ("1234,56", "1.234,56"; "1234.56" is refused, see
// NumeroDigitado); double precision and NUMERIC fields get it as Money
// (exact to four decimals), integer fields as a whole number. Only digits,
// separators and a sign can be typed. Empty text is NULL.
class DataMoneyEdit : public DataLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
public:
    explicit DataMoneyEdit(QWidget *parent = nullptr);
    DataMoneyEdit(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    // Decimals shown; -1 (the default) takes the field's.
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);

protected:
    QString textFor(const QVariant &value) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_decimals = -1;
};

#pragma once

#include "framework/dataaware/DataLineEdit.h"

// A date typed as dd/mm/aaaa under the mask "99/99/9999", bound to a date or
// timestamp field (a timestamp gets the day at midnight). Nothing typed is
// NULL; text that is not a date is refused with
// "'31/02/2024' não é uma data válida." and the edit keeps the focus.
class DataDateEdit : public DataLineEdit
{
    Q_OBJECT
public:
    explicit DataDateEdit(QWidget *parent = nullptr);
    DataDateEdit(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    // The date shown (invalid when empty or not a date).
    QDate date() const;

protected:
    QString textFor(const QVariant &value) const override;
    FieldFormat::Parsed valueFor(const QString &text) const override;
};

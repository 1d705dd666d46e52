#pragma once

#include "framework/dataaware/DataAwareControl.h"
#include "framework/dataaware/FieldFormat.h"

#include <QLineEdit>

class DataSource;

// A line edit bound to a field of any kind, shown in the Brazilian formats.
//
// The typed text goes into the field when the edit loses focus, when commit()
// is called, and before the dataset posts (DataSource::updateRecord); text
// that is not a value of the field (a date that is not a date) is refused with
// a message and the edit takes the focus back. Escape drops the pending text.
// Typing puts the dataset into edit (see DataSource::autoEdit); when it cannot
// be put into edit, or the field is calculated, keys that would change the
// text are ignored. Empty text is NULL.
//
// An edit mask ("999.999.999-99") fixes the shape of the text; the field
// keeps the text as shown, literals included ("123.456.789-09", blanks as
// spaces), and NULL when nothing was typed.
class DataLineEdit : public QLineEdit, public DataAwareControl
{
    Q_OBJECT
    Q_PROPERTY(QString fieldName READ fieldName WRITE setFieldName DESIGNABLE true)
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
public:
    explicit DataLineEdit(QWidget *parent = nullptr);
    DataLineEdit(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    QString editMask() const { return m_editMask; }
    void setEditMask(const QString &editMask);

    // Writes the pending text to the field; false (after a message) when the
    // text is not a value of the field.
    bool commit();
    // Shows the field's value, dropping pending text.
    void refresh();
    // Text typed (or converted from what was typed) not yet in the field.
    bool hasPendingText() const;

protected:
    virtual QString textFor(const QVariant &value) const;
    virtual FieldFormat::Parsed valueFor(const QString &text) const;
    // The text to store: without a mask, the text; with one, the text as shown
    // with blanks as spaces, or empty when nothing was typed.
    QString enteredText() const;

    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void takeFocusBack();

    QString m_editMask;
    QString m_emptyMaskText;
    QChar m_blank;
    bool m_edited = false; // typed since the field was shown
};

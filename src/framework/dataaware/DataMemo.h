#pragma once

#include "framework/dataaware/DataAwareControl.h"

#include <QPlainTextEdit>

class DataSource;

// Multi-line text bound to a text, memo or binary field (binary fields hold
// the text as UTF-8). Like DataLineEdit, the text goes into the field on
// focus out, commit() and before the dataset posts; typing puts the dataset
// into edit. Empty text is NULL. Tab moves on to the next control.
class DataMemo : public QPlainTextEdit, public DataAwareControl
{
    Q_OBJECT
    Q_PROPERTY(QString fieldName READ fieldName WRITE setFieldName DESIGNABLE true)
public:
    explicit DataMemo(QWidget *parent = nullptr);
    DataMemo(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    bool isModified() const;
    bool commit();
    void refresh();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
};

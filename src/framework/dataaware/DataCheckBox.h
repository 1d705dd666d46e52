#pragma once

#include "framework/dataaware/DataAwareControl.h"

#include <QCheckBox>

class DataSource;

// A check box bound to a flag field holding "S" (checked) or "N". NULL and any
// other value show unchecked. A click writes the field at once (entering edit
// as typing does); a read-only box ignores clicks.
class DataCheckBox : public QCheckBox, public DataAwareControl
{
    Q_OBJECT
    Q_PROPERTY(QString fieldName READ fieldName WRITE setFieldName DESIGNABLE true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DataCheckBox(QWidget *parent = nullptr);
    DataCheckBox(const QString &text, DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    // The values written for checked and unchecked ("S" and "N").
    void setValues(const QString &checked, const QString &unchecked);
    QString checkedValue() const { return m_checkedValue; }
    QString uncheckedValue() const { return m_uncheckedValue; }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    void refresh();

protected:
    void nextCheckState() override;

private:
    QString m_checkedValue = QStringLiteral("S");
    QString m_uncheckedValue = QStringLiteral("N");
    bool m_readOnly = false;
};

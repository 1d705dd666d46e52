#pragma once

#include "framework/dataaware/DataAwareControl.h"

#include <QComboBox>

class DataSource;

// A fixed list bound to a code field: each caption stands for the code
// stored ("Ativo" for "A", "Inativo" for "I"). A code not in the list (or
// NULL) shows no item. Choosing an item writes its code at once; Delete or
// Backspace clears the field. A read-only combo opens no list and takes no
// keys that would change it.
class DataComboBox : public QComboBox, public DataAwareControl
{
    Q_OBJECT
    Q_PROPERTY(QString fieldName READ fieldName WRITE setFieldName DESIGNABLE true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DataComboBox(QWidget *parent = nullptr);
    DataComboBox(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    // Captions and their codes, in order; without codes each caption is its
    // own code.
    void setOptions(const QStringList &captions, const QStringList &codes = {});
    void addOption(const QString &caption, const QVariant &code);
    // The code of the item shown (NULL when none).
    QVariant currentCode() const;

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    void refresh();
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void choose(int index);

    bool m_readOnly = false;
};

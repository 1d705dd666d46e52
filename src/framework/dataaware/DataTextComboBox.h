#pragma once

#include "framework/dataaware/DataAwareControl.h"

#include <QComboBox>
#include <QPointer>

#include <functional>

class Dataset;

// An editable combo bound to a text field: the list offers names (the
// values of one column of a dataset, or fixed ones) and any other text may
// be typed. The text goes into the field when the combo is left, when Enter
// is pressed, when an item is chosen, and before the dataset posts; only
// text typed or chosen since the field was shown goes there.
//
// A name typed that the list does not hold is handed to the catalogue
// handler (when one is set) before it is accepted, so that a window can add
// it to the registry the list is kept from. An empty text is never handed.
class DataTextComboBox : public QComboBox, public DataAwareControl
{
    Q_OBJECT
    Q_PROPERTY(QString fieldName READ fieldName WRITE setFieldName DESIGNABLE true)
public:
    using CatalogueHandler = std::function<void(const QString &name)>;

    explicit DataTextComboBox(QWidget *parent = nullptr);
    DataTextComboBox(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    // The names of a dataset's column, following the dataset as it is
    // opened, refreshed or posted.
    void setList(Dataset *list, const QString &field);
    // The same, but the list is opened only the first time the combo is
    // entered or dropped down: a list over a whole table costs nothing to a
    // window that never offers it.
    void setListOnDemand(Dataset *list, const QString &field);
    // A name just saved in a row: offered at once, in its place, without
    // reading the list again (nothing while the list was not read yet: it
    // will hold the name when it is).
    void addName(const QString &name);
    // Fixed names (the list of a dataset is dropped).
    void setNames(const QStringList &names);
    void setCatalogueHandler(CatalogueHandler handler) { m_catalogue = std::move(handler); }
    // Upper-cases what is typed.
    void setUpperCase(bool upper) { m_upper = upper; }

    // Accepts the text typed: the catalogue, then the field. False when the
    // field refused it.
    bool commit();
    void reload();
    void refresh();

Q_SIGNALS:
    // The text was accepted (after the catalogue and the field).
    void accepted(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showPopup() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool holds(const QString &name) const;
    void openOnDemand();

    QPointer<Dataset> m_list;
    QString m_listField;
    CatalogueHandler m_catalogue;
    bool m_upper = false;
    bool m_onDemand = false;
    bool m_committing = false;
    bool m_typed = false; // typed or chosen since the field was shown
};

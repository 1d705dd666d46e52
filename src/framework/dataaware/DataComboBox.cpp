/*
 * Binds a non-editable QComboBox to a code field. Each item's data is its code, and refresh shows
 * the first item whose trimmed code equals the field's trimmed value. Activating an item, or
 * pressing Delete or Backspace, writes through the FieldLink and then calls refresh, so the item
 * shown comes from the field.
 */
#include "framework/dataaware/DataComboBox.h"

#include "framework/dataaware/FieldLink.h"

#include <QKeyEvent>

DataComboBox::DataComboBox(QWidget *parent)
    : QComboBox(parent)
    , DataAwareControl(this)
{
    setEditable(false);
    connect(link(), &FieldLink::refreshNeeded, this, &DataComboBox::refresh);
    connect(this, &QComboBox::activated, this, &DataComboBox::choose);
}

DataComboBox::DataComboBox(DataSource *source, const QString &fieldName, QWidget *parent)
    : DataComboBox(parent)
{
    setFieldName(fieldName);
    setDataSource(source);
}

void DataComboBox::setOptions(const QStringList &captions, const QStringList &codes)
{
    clear();
    for (int i = 0; i < captions.size(); ++i)
        addOption(captions.at(i), i < codes.size() ? codes.at(i) : captions.at(i));
    refresh();
}

void DataComboBox::addOption(const QString &caption, const QVariant &code)
{
    addItem(caption, code);
}

QVariant DataComboBox::currentCode() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void DataComboBox::refresh()
{
    const QVariant value = link()->value();
    int found = -1;
    // A NULL value keeps found at -1, so no item is shown.
    if (!value.isNull()) {
        const QString code = value.toString().trimmed();
        for (int i = 0; i < count() && found < 0; ++i) {
            if (itemData(i).toString().trimmed() == code)
                found = i;
        }
    }
    setCurrentIndex(found);
}

void DataComboBox::choose(int index)
{
    if (!m_readOnly && index >= 0)
        link()->write(itemData(index));
    refresh();
}

void DataComboBox::showPopup()
{
    // No list opens when the combo is read-only or the link cannot write.
    if (!m_readOnly && link()->isWritable())
        QComboBox::showPopup();
}

void DataComboBox::keyPressEvent(QKeyEvent *event)
{
    // Focus moves and Escape go through even on a read-only combo.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (m_readOnly) {
        // Ignored, so the key goes on to the parent instead of changing the item.
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // NULL clears the field; refresh then shows no item.
        link()->write(QVariant());
        refresh();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DataComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel would change the item, so a read-only combo drops it.
    if (!m_readOnly)
        QComboBox::wheelEvent(event);
}

/*
 * Ties a QCheckBox to a FieldLink. refresh sets the check from the field's value, and a click
 * writes the checked or unchecked value through the link instead of toggling the box itself.
 */
#include "framework/dataaware/DataCheckBox.h"

#include "framework/dataaware/FieldLink.h"

DataCheckBox::DataCheckBox(QWidget *parent)
    : QCheckBox(parent)
    , DataAwareControl(this)
{
    connect(link(), &FieldLink::refreshNeeded, this, &DataCheckBox::refresh);
}

DataCheckBox::DataCheckBox(const QString &text, DataSource *source, const QString &fieldName, QWidget *parent)
    : DataCheckBox(parent)
{
    setText(text);
    setFieldName(fieldName);
    setDataSource(source);
}

void DataCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    m_checkedValue = checked;
    m_uncheckedValue = unchecked;
    refresh();
}

void DataCheckBox::refresh()
{
    // Trimmed and compared without case, so " s " shows checked.
    setChecked(link()->value().toString().trimmed().compare(m_checkedValue, Qt::CaseInsensitive) == 0);
}

void DataCheckBox::nextCheckState()
{
    if (m_readOnly)
        return;
    const bool check = !isChecked();
    link()->write(check ? m_checkedValue : m_uncheckedValue);
    // After the write the box shows what the field holds, not just the click.
    refresh();
}

#include "framework/dataaware/DataCheckBox.h"

#include "framework/dataaware/FieldLink.h"

DataCheckBox::DataCheckBox(QWidget *parent) : QCheckBox(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DataCheckBox::refresh);
}

DataCheckBox::DataCheckBox(const QString &text, DataSource *source, const QString &fieldName, QWidget *parent) :
    DataCheckBox(parent)
{
    setText(text);
    setFieldName(fieldName);
    setDataSource(source);
}

DataSource *DataCheckBox::dataSource() const
{
    return m_link->dataSource();
}

void DataCheckBox::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

QString DataCheckBox::fieldName() const
{
    return m_link->fieldName();
}

void DataCheckBox::setFieldName(const QString &name)
{
    m_link->setFieldName(name);
}

void DataCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    m_checkedValue = checked;
    m_uncheckedValue = unchecked;
    refresh();
}

void DataCheckBox::refresh()
{
    setChecked(m_link->value().toString().trimmed().compare(m_checkedValue, Qt::CaseInsensitive) == 0);
}

void DataCheckBox::nextCheckState()
{
    if (m_readOnly)
        return;
    const bool check = !isChecked();
    m_link->write(check ? m_checkedValue : m_uncheckedValue);
    refresh();
}

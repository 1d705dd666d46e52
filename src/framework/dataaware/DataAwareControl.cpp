/*
 * Keeps a FieldLink parented to the control's widget and passes the data source and field name
 * accessors on to it; the widget, as its Qt parent, deletes the link.
 */
#include "framework/dataaware/DataAwareControl.h"

#include "framework/dataaware/FieldLink.h"

DataAwareControl::DataAwareControl(QObject *widget)
    : m_link(new FieldLink(widget))
{
}

DataAwareControl::~DataAwareControl() = default;

DataSource *DataAwareControl::dataSource() const
{
    return m_link->dataSource();
}

void DataAwareControl::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

QString DataAwareControl::fieldName() const
{
    return m_link->fieldName();
}

void DataAwareControl::setFieldName(const QString &name)
{
    m_link->setFieldName(name);
}

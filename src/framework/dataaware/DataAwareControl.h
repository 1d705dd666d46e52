#pragma once

#include <QString>

class DataSource;
class FieldLink;
class QObject;

// What every bound control shares: the link to its data source and field,
// and the accessors a window, a form file or DataBinding use to set them.
// A control derives from its Qt widget and from this, and declares the
// fieldName property itself (Qt Designer shows it on a promoted widget).
class DataAwareControl
{
public:
    virtual ~DataAwareControl();

    DataSource *dataSource() const;
    void setDataSource(DataSource *source);
    QString fieldName() const;
    void setFieldName(const QString &name);
    FieldLink *link() const { return m_link; }

protected:
    // The link becomes a child of the control's widget.
    explicit DataAwareControl(QObject *widget);

private:
    FieldLink *m_link;
};

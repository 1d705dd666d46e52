/*
 * Ties one bound control to a field of a DataSource. It registers with the source and relays the
 * source's record, field and state signals as refreshNeeded and stateChanged. The field's column
 * index is looked up by name each time it is needed, never cached, so a dataset reopened with
 * other columns needs no notice. Writing first goes through enterEdit, which requires a column
 * with an origin, and then the dataset's setValue.
 */
#include "framework/dataaware/FieldLink.h"

#include "framework/dataaware/DataSource.h"

FieldLink::FieldLink(QObject *parent)
    : QObject(parent)
{
}

FieldLink::~FieldLink()
{
    // Unregisters so the source keeps no pointer to a destroyed link.
    if (m_source)
        m_source->removeLink(this);
}

void FieldLink::setDataSource(DataSource *source)
{
    // Setting the same source again does nothing, so the link is never registered or connected
    // twice.
    if (source == m_source)
        return;
    if (m_source) {
        m_source->removeLink(this);
        disconnect(m_source, nullptr, this, nullptr);
    }
    m_source = source;
    if (m_source) {
        m_source->addLink(this);
        connect(m_source, &DataSource::recordChanged, this, &FieldLink::refreshNeeded);
        connect(m_source, &DataSource::fieldChanged, this, &FieldLink::onFieldChanged);
        connect(m_source, &DataSource::stateChanged, this, &FieldLink::stateChanged);
    }
    // Both signals fire even when the source is cleared, so the control falls back to its empty,
    // inactive look.
    Q_EMIT stateChanged();
    Q_EMIT refreshNeeded();
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    Q_EMIT stateChanged();
    Q_EMIT refreshNeeded();
}

bool FieldLink::isActive() const
{
    return column() >= 0;
}

Dataset *FieldLink::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

int FieldLink::column() const
{
    if (!m_source || !m_source->isActive() || m_fieldName.isEmpty())
        return -1;
    return m_source->dataset()->fieldIndex(m_fieldName);
}

const Column *FieldLink::columnInfo() const
{
    const int c = column();
    return c < 0 ? nullptr : &m_source->dataset()->column(c);
}

Field FieldLink::field() const
{
    const int c = column();
    return c < 0 ? Field() : m_source->dataset()->field(c);
}

QVariant FieldLink::value() const
{
    const int c = column();
    return c < 0 ? QVariant() : m_source->dataset()->value(c);
}

bool FieldLink::isWritable() const
{
    const Column *c = columnInfo();
    return c && !c->origin.isEmpty();
}

bool FieldLink::isEditing() const
{
    return isActive() && m_source->isEditing();
}

bool FieldLink::enterEdit()
{
    return isWritable() && m_source->enterEdit();
}

bool FieldLink::write(const QVariant &value)
{
    if (!enterEdit())
        return false;
    // Entering edit may have appended a row: look the column up again.
    const int c = column();
    return c >= 0 && m_source->dataset()->setValue(c, value);
}

bool FieldLink::commit()
{
    // With no handler set there is no pending text, so commit succeeds.
    return !m_commit || m_commit();
}

void FieldLink::onFieldChanged(int changed)
{
    const Column *c = columnInfo();
    // A negative column means the whole record changed. Fields with no origin are refreshed on
    // every field change, since a calculated or lookup value may follow from the field that
    // changed.
    if (changed < 0 || changed == column() || (c && c->origin.isEmpty()))
        Q_EMIT refreshNeeded();
}

/*
 * Keeps a set of field controls in step with a dataset. It connects to the dataset's signals,
 * updates three flags from them and forwards a smaller set of its own signals, none of them while
 * disabled. m_resetPending marks a reset already announced, so the row change that follows adds
 * nothing. m_outOfStep marks moves the controls did not see, and m_modified marks field changes
 * made since the edit or insert began. Controls register through addLink and removeLink, and
 * updateRecord asks each of them to commit before a post.
 */
#include "framework/dataaware/DataSource.h"

#include "framework/dataaware/FieldLink.h"

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::DataSource(Dataset *dataset, QObject *parent)
    : QObject(parent)
{
    setDataset(dataset);
}

DataSource::~DataSource()
{
    // Each link still registered forgets this source, so none of them reaches it after its
    // destruction.
    for (FieldLink *link : std::as_const(m_links))
        link->m_source = nullptr;
}

void DataSource::setDataset(Dataset *dataset)
{
    if (dataset == m_dataset)
        return;
    // All connections from the old dataset to this object are removed, the lambdas included.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    m_modified = false;
    connectDataset();
    Q_EMIT datasetChanged(dataset);
    // resynchronise comes after datasetChanged, so the controls already know the new dataset when
    // they are asked to re-read.
    resynchronise();
}

void DataSource::connectDataset()
{
    if (!m_dataset)
        return;
    Dataset *d = m_dataset;
    // Any step of the dataset's own closes a reset that sent no row change.
    const auto settled = [this] { m_resetPending = false; };
    connect(d, &Dataset::beforeOpen, this, settled);
    connect(d, &Dataset::afterScroll, this, settled);
    connect(d, &Dataset::beforeInsert, this, settled);
    connect(d, &Dataset::beforeCancel, this, settled);
    connect(d, &Dataset::beforeDelete, this, settled);
    // What the controls do not see while the dataset keeps them quiet.
    const auto unseen = [this] {
        if (m_dataset && m_dataset->controlsDisabled())
            m_outOfStep = true;
    };
    for (auto signal : { &Dataset::afterOpen, &Dataset::afterScroll, &Dataset::afterInsert, &Dataset::afterCancel,
             &Dataset::afterDelete })
        connect(d, signal, this, unseen);
    connect(d, &Dataset::beforeEdit, this, [this] {
        m_resetPending = false;
        m_modified = false;
    });
    // afterInsert clears m_modified, so fields set while the new row was being prepared do not
    // count as changes.
    connect(d, &Dataset::afterInsert, this, [this] {
        m_resetPending = false;
        m_modified = false;
    });
    connect(d, &Dataset::fieldChanged, this, [this] {
        m_resetPending = false;
        m_modified = true;
    });
    connect(d, &Dataset::beforePost, this, &DataSource::onBeforePost);
    connect(d, &Dataset::stateChanged, this, [this] {
        if (m_enabled && m_dataset)
            Q_EMIT stateChanged(m_dataset->state());
    });
    connect(d, &Dataset::dataReset, this, &DataSource::onDataReset);
    connect(d, &Dataset::currentRowChanged, this, &DataSource::onCurrentRowChanged);
    connect(d, &Dataset::dataChanged, this, &DataSource::onFieldChanged);
    connect(d, &QObject::destroyed, this, [this] {
        m_dataset = nullptr;
        Q_EMIT datasetChanged(nullptr);
        resynchronise();
    });
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // resynchronise signals even when disabling: state() is then Inactive and the controls clear.
    resynchronise();
}

void DataSource::resynchronise()
{
    m_resetPending = false;
    m_outOfStep = false;
    Q_EMIT dataReset();
    Q_EMIT stateChanged(state());
    Q_EMIT recordChanged();
}

bool DataSource::isActive() const
{
    return m_enabled && m_dataset && m_dataset->isActive();
}

bool DataSource::isEditing() const
{
    return isActive() && m_dataset->isEditing();
}

Dataset::State DataSource::state() const
{
    return isActive() ? m_dataset->state() : Dataset::State::Inactive;
}

bool DataSource::enterEdit()
{
    // A source that is out of step refuses, so no control writes into a row it did not show. When
    // the dataset is already in edit or insert, the answer is true even with autoEdit off.
    if (!isActive() || m_outOfStep)
        return false;
    if (m_dataset->isEditing())
        return true;
    if (!m_autoEdit)
        return false;
    return m_dataset->isEmpty() ? m_dataset->append() : m_dataset->edit();
}

bool DataSource::updateRecord()
{
    // m_updating stops a nested call, for example from onBeforePost when a link's commit posts;
    // that inner call returns true.
    if (m_updating || m_outOfStep || !isEditing())
        return true;
    m_updating = true;
    bool ok = true;
    // A copy is walked because a commit may add or remove links. Links removed meanwhile are
    // skipped, and the first refusal stops the walk.
    const QList<FieldLink *> links = m_links;
    for (FieldLink *link : links) {
        if (m_links.contains(link) && !link->commit()) {
            ok = false;
            break;
        }
    }
    m_updating = false;
    return ok;
}

bool DataSource::post()
{
    if (!isActive())
        return false;
    return updateRecord() && m_dataset->post();
}

void DataSource::cancel()
{
    if (isActive())
        m_dataset->cancel();
}

void DataSource::onDataReset()
{
    if (!m_enabled)
        return;
    m_outOfStep = false;
    Q_EMIT dataReset();
    Q_EMIT recordChanged();
    // The flag is set after the signals, so the dataset's currentRowChanged for this same reset
    // sends no second recordChanged.
    m_resetPending = true;
}

void DataSource::onCurrentRowChanged()
{
    // The flag is cleared even while disabled, so a stale flag never swallows a later move.
    // Example: a reset followed by its row change gives one recordChanged, and the next move gives
    // another.
    const bool announced = std::exchange(m_resetPending, false);
    if (!m_enabled)
        return;
    m_outOfStep = false;
    if (!announced)
        Q_EMIT recordChanged();
}

void DataSource::onFieldChanged(int column)
{
    m_resetPending = false;
    if (m_enabled)
        Q_EMIT fieldChanged(column);
}

void DataSource::onBeforePost(Dataset *dataset)
{
    m_resetPending = false;
    // While disabled, nothing is written and the post goes on; a refusal aborts it.
    if (m_enabled && !updateRecord())
        dataset->abort();
}

void DataSource::addLink(FieldLink *link)
{
    if (!m_links.contains(link))
        m_links.append(link);
}

void DataSource::removeLink(FieldLink *link)
{
    m_links.removeAll(link);
}

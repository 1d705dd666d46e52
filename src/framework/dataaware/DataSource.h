#pragma once

#include "data/Dataset.h"

#include <QList>
#include <QObject>
#include <QPointer>

class FieldLink;

// The link between a dataset and the controls that show it. Controls listen
// to the data source rather than to the dataset: it folds the dataset's many
// notifications into a few (a re-read sends one recordChanged, not one per
// dataset signal), stays quiet while disabled, and lets the dataset be
// exchanged under the controls.
//
// With autoEdit on (the default), a control that starts changing a field puts
// the dataset into edit, or appends a row when the dataset is empty. With it
// off, the controls change nothing until the dataset is put into edit by
// other means (a navigator's "Modificar").
//
// Before the dataset posts, every control whose text is not yet in its field
// writes it (updateRecord); a control that cannot (a date that is not a date)
// stops the post.
//
// While the dataset's controls are disabled (a walk over its rows), the
// controls keep showing the row they showed before: once the dataset moves
// (or opens, inserts, deletes, cancels) they are out of step, and until the
// controls are enabled again they write nothing, so no row receives what was
// shown for another.
class DataSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool autoEdit READ autoEdit WRITE setAutoEdit)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
public:
    explicit DataSource(QObject *parent = nullptr);
    explicit DataSource(Dataset *dataset, QObject *parent = nullptr);
    ~DataSource() override;

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);

    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    // A disabled source shows its controls empty and tells them nothing;
    // enabling it again brings them up to date.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The dataset is set, enabled and open.
    bool isActive() const;
    bool isEditing() const;
    Dataset::State state() const;
    // A field of the row being edited or inserted was set since the edit
    // began (values set while a new row is prepared do not count).
    bool isModified() const { return isEditing() && m_modified; }

    // For a control about to change a field: true when the dataset is (or now
    // is) in edit or insert. Honours autoEdit; an empty dataset gets a new row.
    bool enterEdit();
    // Every control writes its pending text to its field. False when one
    // refused (it has told the user why).
    bool updateRecord();
    // The controls show another row than the current one (see above).
    bool isOutOfStep() const { return m_outOfStep; }
    // updateRecord, then the dataset's post.
    bool post();
    void cancel();

Q_SIGNALS:
    // Another dataset (or none) is bound.
    void datasetChanged(Dataset *dataset);
    void stateChanged(Dataset::State state);
    // The rows were replaced: open, close, refresh, filter, delete.
    void dataReset();
    // The current record is another one or was re-read (move, insert,
    // cancel, post, reset): controls show their fields again.
    void recordChanged();
    // One field of the current record changed; -1: the whole record was posted.
    void fieldChanged(int column);

private:
    friend class FieldLink;
    void addLink(FieldLink *link);
    void removeLink(FieldLink *link);
    void connectDataset();
    void resynchronise();
    void onDataReset();
    void onCurrentRowChanged();
    void onFieldChanged(int column);
    void onBeforePost(Dataset *dataset);

    QPointer<Dataset> m_dataset;
    QList<FieldLink *> m_links;
    bool m_autoEdit = true;
    bool m_enabled = true;
    bool m_modified = false;
    // A reset was just announced with its recordChanged; the dataset's
    // row-change that closes the same reset is not announced again.
    bool m_resetPending = false;
    bool m_updating = false;
    bool m_outOfStep = false;
};

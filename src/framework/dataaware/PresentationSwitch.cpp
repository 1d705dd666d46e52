/*
 * Keeps labels and DataLineEdits in one of two presentations, according to whether a field of the
 * data source's current row equals a given value. Any move, dataset change or change of that field
 * calls apply. apply switches captions, masks and fields only when the matching state changes, and
 * then emits switched.
 */
#include "framework/dataaware/PresentationSwitch.h"

#include "data/Dataset.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataSource.h"

#include <QLabel>

PresentationSwitch::PresentationSwitch(
    DataSource *source, const QString &fieldName, const QString &value, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_fieldName(fieldName)
    , m_value(value)
{
    connect(source, &DataSource::recordChanged, this, &PresentationSwitch::apply);
    connect(source, &DataSource::datasetChanged, this, &PresentationSwitch::apply);
    connect(source, &DataSource::fieldChanged, this, [this](int column) {
        Dataset *ds = m_source->dataset();
        // Changes to other columns are ignored. A negative column also triggers apply.
        if (column < 0 || (ds && column == ds->fieldIndex(m_fieldName)))
            apply();
    });
}

void PresentationSwitch::addLabel(QLabel *label, const QString &matching, const QString &other)
{
    m_labels.append({ label, matching, other });
    // Setting the cache back to "none" makes apply redo every label and edit, so the new one gets
    // its text or field at once.
    m_shown = -1;
    apply();
}

void PresentationSwitch::addEdit(DataLineEdit *edit, const Edit &matching, const Edit &other)
{
    m_edits.append({ edit, matching, other, edit->editMask() });
    m_shown = -1;
    apply();
}

bool PresentationSwitch::matches() const
{
    Dataset *ds = m_source->dataset();
    // The comparison is by string. A missing or inactive dataset counts as not matching.
    return ds && ds->isActive() && ds->value(m_fieldName).toString() == m_value;
}

void PresentationSwitch::apply()
{
    const bool matching = matches();
    // m_shown is -1 before anything is applied, 0 for the second presentation and 1 for the first.
    if (m_shown == int(matching))
        return;
    m_shown = int(matching);
    for (const LabelTexts &l : m_labels) {
        if (l.label)
            l.label->setText(matching ? l.matching : l.other);
    }
    for (const EditFields &e : m_edits) {
        if (!e.edit)
            continue;
        const Edit &shown = matching ? e.matching : e.other;
        // An empty mask falls back to the mask the edit had when it was added. refresh then
        // reloads the edit from its new field.
        e.edit->setEditMask(shown.editMask.isEmpty() ? e.ownMask : shown.editMask);
        e.edit->setFieldName(shown.fieldName);
        e.edit->refresh();
    }
    Q_EMIT switched(matching);
}

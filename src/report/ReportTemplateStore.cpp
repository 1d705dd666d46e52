/*
 * Loads and saves report layouts as rows of a dataset. locate opens the dataset when needed and
 * finds the row by name, and text decodes that row's UTF-8 bytes. write edits the found row or
 * appends a new one. loadOrCreate and save both call locate first, since its result decides
 * between edit and append and leaves the dataset on the right row.
 */
#include "report/ReportTemplateStore.h"

#include "data/Dataset.h"
#include "report/Report.h"
#include "report/ReportSerializer.h"

ReportTemplateStore::ReportTemplateStore(Dataset &dataset, const QString &nameField, const QString &templateField)
    : m_dataset(dataset)
    , m_nameField(nameField)
    , m_templateField(templateField)
{
}

bool ReportTemplateStore::locate(const QString &name)
{
    if (!m_dataset.isActive() && !m_dataset.open())
        return false;
    return m_dataset.locate(m_nameField, name);
}

QString ReportTemplateStore::text() const
{
    return QString::fromUtf8(m_dataset.value(m_templateField).toByteArray());
}

ReportTemplateStore::Outcome ReportTemplateStore::loadOrCreate(Report &report, QString *error)
{
    if (error)
        error->clear();
    report.keepBuiltInLayout();
    if (locate(report.templateName())) {
        ReportTemplate stored;
        QString reason;
        // A row that exists but cannot be parsed fails with the parser's reason, and the report
        // keeps its own layout.
        if (!ReportSerializer::fromText(text(), stored, &reason)) {
            if (error)
                *error = reason;
            return Outcome::Failed;
        }
        report.layout() = stored;
        return Outcome::Loaded;
    }
    // locate returned false. If the dataset is active, the name has no row; otherwise opening
    // failed and nothing can be written.
    if (!m_dataset.isActive())
        return Outcome::Failed;
    // A new row is appended holding the report's own layout.
    return write(report.templateName(), report.saveLayout(), false) ? Outcome::Created : Outcome::Failed;
}

bool ReportTemplateStore::save(const QString &name, const ReportTemplate &layout)
{
    const bool found = locate(name);
    if (!m_dataset.isActive())
        return false;
    return write(name, ReportSerializer::toText(layout), found);
}

bool ReportTemplateStore::write(const QString &name, const QString &text, bool found)
{
    if (!(found ? m_dataset.edit() : m_dataset.append()))
        return false;
    if (!found)
        m_dataset.setValue(m_nameField, name);
    m_dataset.setValue(m_templateField, text.toUtf8());
    if (m_dataset.post())
        return true;
    // Cancelling keeps a failed post from leaving the dataset in edit or insert state.
    m_dataset.cancel();
    return false;
}

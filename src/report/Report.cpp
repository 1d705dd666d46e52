/*
 * Ties a layout to the pipelines it reads and to the document it produces. generate builds a
 * ReportLayout over the layout and the borrowed pipelines, which fills m_document and the errors;
 * paintPage, exportPdf and pageCount only read that document, so they show the last run.
 */
#include "report/Report.h"

#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/ReportPainter.h"
#include "report/ReportPipeline.h"
#include "report/ReportSerializer.h"

Report::Report(const QString &templateName)
    : m_templateName(templateName)
{
}

const ReportPipeline *Report::pipeline(const QString &name) const
{
    // A linear search ignoring case; with two pipelines of the same name the one added first wins.
    for (const ReportPipeline *p : m_pipelines)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

QString Report::saveLayout() const
{
    return ReportSerializer::toText(m_layout);
}

bool Report::loadLayout(const QString &text, QString *error)
{
    return ReportSerializer::fromText(text, m_layout, error);
}

bool Report::generate()
{
    ReportLayout layout(m_layout, m_pipelines);
    layout.setPrintMoment(m_printMoment);
    layout.setProgress(m_progress);
    const bool ok = layout.run(m_document);
    // The title is set after the run, and the errors of each call replace those of the one before.
    m_document.title = m_templateName;
    m_errors = layout.errors();
    return ok;
}

void Report::paintPage(QPainter &painter, int page) const
{
    ReportPainter::paintPage(painter, m_document, page);
}

bool Report::exportPdf(const QString &path, QString *error) const
{
    return ReportOutput::writePdf(m_document, path, error);
}

#pragma once

#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class ReportPipeline;

// A report as a window prepares it: its template name, its layout (the one
// built into the program, or the one stored under the name) and the
// pipelines it reads. generate() lays it out; the pages are then painted
// on the preview, printed or written as PDF.
//   Report report(QStringLiteral("Relação de Clientes"));
//   report.layout() = builtInLayout();
//   report.addPipeline(&clientes);
//   report.addPipeline(&empresa);
//   if (report.generate()) report.exportPdf(path);
class Report
{
public:
    explicit Report(const QString &templateName = {});

    const QString &templateName() const { return m_templateName; }
    void setTemplateName(const QString &name) { m_templateName = name; }
    // The name of the report's PDF when it is sent by mail
    // ("boleto_12345.pdf"); empty for the viewer's own.
    const QString &attachmentName() const { return m_attachmentName; }
    void setAttachmentName(const QString &name) { m_attachmentName = name; }
    ReportTemplate &layout() { return m_layout; }
    const ReportTemplate &layout() const { return m_layout; }
    // The layout built into the program, kept when a stored one replaces it
    // (keepBuiltInLayout), so that the user can go back to it; the current
    // layout while none was kept.
    const ReportTemplate &builtInLayout() const { return m_builtIn ? *m_builtIn : m_layout; }
    // Keeps the current layout as the built-in one, the first time only.
    void keepBuiltInLayout()
    {
        if (!m_builtIn)
            m_builtIn = m_layout;
    }

    // The pipeline stays the caller's and must live while the report is used.
    void addPipeline(const ReportPipeline *pipeline) { m_pipelines.push_back(pipeline); }
    const std::vector<const ReportPipeline *> &pipelines() const { return m_pipelines; }
    // The pipeline of that name (ignoring case); null when there is none.
    const ReportPipeline *pipeline(const QString &name) const;
    void setPrintMoment(const QDateTime &moment) { m_printMoment = moment; }
    // See ReportLayout::setProgress (a false answer cancels generate()).
    void setProgress(std::function<bool(int)> progress) { m_progress = std::move(progress); }

    // The layout in its stored form, and back (see ReportSerializer).
    QString saveLayout() const;
    bool loadLayout(const QString &text, QString *error = nullptr);

    bool generate();
    QString error() const { return m_errors.join(u'\n'); }
    const ReportDocument &document() const { return m_document; }
    int pageCount() const { return m_document.pageCount(); }

    void paintPage(QPainter &painter, int page) const;
    bool exportPdf(const QString &path, QString *error = nullptr) const;

private:
    QString m_templateName;
    QString m_attachmentName;
    ReportTemplate m_layout;
    std::optional<ReportTemplate> m_builtIn;
    std::vector<const ReportPipeline *> m_pipelines;
    QDateTime m_printMoment;
    std::function<bool(int)> m_progress;
    ReportDocument m_document;
    QStringList m_errors;
};

#pragma once

#include <QString>
#include <QStringList>

class Dataset;
class QWidget;
class Report;
class ReportPipeline;
class ReportTemplateStore;

// What the framework's windows need from the running program's system
// module: where the user is (the current form), who changed a row last, the
// window's identification text, and the report viewer's tables, pipelines,
// template store and mail. The system module implements it and makes itself
// current; without one the windows do without (tests of bare windows).
class WindowContext
{
public:
    virtual ~WindowContext() = default;

    static WindowContext *current();
    static void setCurrent(WindowContext *context);

    // The form the user is in (for the error log).
    virtual void setCurrentForm(const QString &name) = 0;
    // "USER - DATE TIME" of a row's last change; a positive cut shortens the
    // user's name to that many characters.
    virtual QString lastChangeText(Dataset &row, int cut) = 0;
    // The identification text kept for a window caption; empty when none.
    virtual QString identificationText(const QString &caption) = 0;

    // Reports: the tables the viewer keeps open while it shows a report, the
    // pipelines every layout may read, and the stored layouts.
    virtual Dataset &companyTable() = 0;
    virtual Dataset &printerTable() = 0;
    virtual Dataset &reportTable() = 0;
    virtual QList<ReportPipeline *> defaultPipelines() = 0;
    virtual ReportTemplateStore &templateStore() = 0;
    // Opens the report designer on the report, modally; false when the
    // program has none (the viewer then offers the layout's text).
    virtual bool designReport(Report &report, QWidget *parent)
    {
        Q_UNUSED(report);
        Q_UNUSED(parent);
        return false;
    }

    // The program's folder (with a trailing "/").
    virtual QString programFolder() const = 0;
    // The recipient offered for a report sent by mail.
    virtual QString mailRecipientName() const = 0;
    virtual QString mailRecipientAddress() const = 0;
    // Sends a message with the company's mail settings (see EnviarEmail).
    virtual bool sendMail(
        const QString &address, const QString &subject, const QString &body, const QStringList &attachments)
        = 0;
};

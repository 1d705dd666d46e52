/*
 * Declares the system module's implementation of WindowContext, which the framework's windows call
 * for the current form, the module's tables, report pipelines and templates, report design, the
 * program folder and mail.
 */
#pragma once

#include "framework/WindowContext.h"

class TdtmSistema;

// The system module as the framework's windows see it.
class ContextoJanelasSistema : public WindowContext
{
public:
    explicit ContextoJanelasSistema(TdtmSistema &sistema)
        : m_sistema(sistema)
    {
    }

    void setCurrentForm(const QString &name) override;
    QString lastChangeText(Dataset &row, int cut) override;
    QString identificationText(const QString &caption) override;
    Dataset &companyTable() override;
    Dataset &printerTable() override;
    Dataset &reportTable() override;
    QList<ReportPipeline *> defaultPipelines() override;
    ReportTemplateStore &templateStore() override;
    bool designReport(Report &report, QWidget *parent) override;
    QString programFolder() const override;
    QString mailRecipientName() const override;
    QString mailRecipientAddress() const override;
    bool sendMail(
        const QString &address, const QString &subject, const QString &body, const QStringList &attachments) override;

private:
    // A reference, not a copy: the module must outlive this context, and each call reads the
    // module's state at that moment.
    TdtmSistema &m_sistema;
};

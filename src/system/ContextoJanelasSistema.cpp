/*
 * Adapts the system data module to the framework's window interface. Each override forwards to a
 * table, report pipeline, setting or helper held by the TdtmSistema reference given at
 * construction, so the windows never reach the module directly. Only identificationText opens and
 * closes a table itself; the other table getters return the module's datasets in whatever state
 * they are already in.
 */
#include "system/ContextoJanelasSistema.h"

#include "designer/ufrmDesenharRelatorio.h"
#include "framework/EnvioEmail.h"
#include "framework/UltimaAlteracao.h"
#include "system/udtmSistema.h"

void ContextoJanelasSistema::setCurrentForm(const QString &name)
{
    m_sistema.FormularioAtual = name;
}

QString ContextoJanelasSistema::lastChangeText(Dataset &row, int cut)
{
    return TextoUltimaAlteracao(row, *m_sistema.tblUsuarios, cut);
}

QString ContextoJanelasSistema::identificationText(const QString &caption)
{
    Dataset &identificacoes = *m_sistema.tblIdentificacaoISO;
    QString texto;
    // The text stays empty when the table cannot be opened or no row has the caption in
    // TX_FORMULARIO; the table is closed either way, so repeated calls never leave it open.
    if (identificacoes.open() && identificacoes.locate(QStringLiteral("TX_FORMULARIO"), caption))
        texto = identificacoes.value(QStringLiteral("TX_IDENTIFICACAO")).toString();
    identificacoes.close();
    return texto;
}

Dataset &ContextoJanelasSistema::companyTable()
{
    return *m_sistema.tblEmpresa;
}

Dataset &ContextoJanelasSistema::printerTable()
{
    return *m_sistema.tblImpressoras;
}

Dataset &ContextoJanelasSistema::reportTable()
{
    return *m_sistema.tblRelatorios;
}

QList<ReportPipeline *> ContextoJanelasSistema::defaultPipelines()
{
    // Company pipeline first, then the system pipeline; the list holds plain pointers, and the
    // module keeps ownership.
    return { m_sistema.pplEmpresa.get(), m_sistema.pplSistema.get() };
}

ReportTemplateStore &ContextoJanelasSistema::templateStore()
{
    return *m_sistema.pplRelatorios;
}

bool ContextoJanelasSistema::designReport(Report &report, QWidget *parent)
{
    TfrmDesenharRelatorio designer(report, templateStore(), parent);
    // The designer's outcome is not looked at: true is returned however the dialog closes.
    designer.exec();
    return true;
}

QString ContextoJanelasSistema::programFolder() const
{
    return m_sistema.DiretorioSistema;
}

QString ContextoJanelasSistema::mailRecipientName() const
{
    return m_sistema.EmailNomeDestinatario;
}

QString ContextoJanelasSistema::mailRecipientAddress() const
{
    return m_sistema.EmailEnderecoDestinatario;
}

bool ContextoJanelasSistema::sendMail(
    const QString &address, const QString &subject, const QString &body, const QStringList &attachments)
{
    // The mail settings are read anew from the module's database connection on every send.
    return EnviarEmail(LerConfiguracaoEmail(m_sistema.IBODatabase), address, subject, body, true, attachments);
}

/*
 * Shows one collection document and sends it by clipboard, e-mail or WhatsApp through
 * EnvioCobranca::Enviar. Abrir first builds the document from a receivable under a busy cursor.
 * When no document comes back, it returns without showing anything; otherwise it runs the dialog
 * modally. The constructor copies the document into the dialog and keeps references to the system
 * module and the history dataset. Each button passes its way to Enviar, which adds the way to the
 * sent list only when the send reports success.
 */
#include "janelas/cobranca/DialogoEnviarCobranca.h"

#include "framework/CursorOcupado.h"
#include "system/udtmSistema.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoEnviarCobranca::DialogoEnviarCobranca(
    TdtmSistema &sistema, Dataset &historico, const DocumentoCobranca &documento, QWidget *parent)
    : QDialog(parent)
    , m_sistema(sistema)
    , m_historico(historico)
    , m_documento(documento)
{
    setObjectName(QStringLiteral("dlgEnviarCobranca"));
    setWindowTitle(QStringLiteral("Enviar cobrança"));
    auto *layout = new QVBoxLayout(this);
    // The label is rich text, so the name, the document number and the digitable line are
    // HTML-escaped before the lines are joined with <br>.
    QStringList linhas { QStringLiteral("<b>%1</b>").arg(documento.nome.toHtmlEscaped()),
        QStringLiteral("Documento %1 - R$ %2 - vencimento %3")
            .arg(documento.documento.toHtmlEscaped(), documento.valor.toDisplayString(),
                documento.vencimento.toString(u"dd/MM/yyyy")) };
    if (!documento.linhaDigitavel.isEmpty())
        linhas << QStringLiteral("Linha digitável: ") + documento.linhaDigitavel.toHtmlEscaped();
    lblDocumento = new QLabel(linhas.join(QStringLiteral("<br>")), this);
    lblDocumento->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblDocumento);
    layout->addWidget(new QLabel(QStringLiteral("Pix Copia e Cola"), this));
    // Without a Pix code the box shows a notice instead of staying blank; it is read-only so the
    // text can still be selected.
    edtPix = new QPlainTextEdit(
        documento.pix.isEmpty() ? QStringLiteral("(a empresa não tem chave Pix configurada)") : documento.pix, this);
    edtPix->setReadOnly(true);
    edtPix->setMaximumHeight(80);
    layout->addWidget(edtPix);

    auto *botoes = new QDialogButtonBox(this);
    btnCopiar = botoes->addButton(QStringLiteral("&Copiar"), QDialogButtonBox::ActionRole);
    btnEmail = botoes->addButton(QStringLiteral("&E-mail"), QDialogButtonBox::ActionRole);
    btnWhatsApp = botoes->addButton(QStringLiteral("&WhatsApp"), QDialogButtonBox::ActionRole);
    btnFechar = botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    btnCopiar->setToolTip(QStringLiteral("Copia o Pix Copia e Cola e a linha digitável"));
    btnEmail->setToolTip(QStringLiteral("Envia o documento em PDF por e-mail: ") + documento.email);
    btnWhatsApp->setToolTip(QStringLiteral("Abre o WhatsApp com a mensagem para o celular: ") + documento.celular);
    layout->addWidget(botoes);
    // The three action buttons never close the dialog, so several ways can be sent in a row; only
    // Fechar, in the reject role, ends exec.
    connect(btnCopiar, &QPushButton::clicked, this, [this] { Enviar(EnvioCobranca::Meio::AreaTransferencia); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { Enviar(EnvioCobranca::Meio::Email); });
    connect(btnWhatsApp, &QPushButton::clicked, this, [this] { Enviar(EnvioCobranca::Meio::WhatsApp); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(620, sizeHint().height());
}

void DialogoEnviarCobranca::Enviar(EnvioCobranca::Meio meio)
{
    CursorOcupado ocupado;
    // A failed send leaves m_enviados unchanged, so Enviados lists only the ways that went out.
    if (EnvioCobranca::Enviar(m_sistema, meio, m_documento, m_historico))
        m_enviados.append(meio);
}

void DialogoEnviarCobranca::Abrir(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, Dataset &historico,
    int idRecebimento, Money valor, QWidget *parent)
{
    std::optional<DocumentoCobranca> documento;
    {
        // The inner block ends the busy cursor before the modal dialog runs, so the cursor covers
        // only the building of the document.
        CursorOcupado ocupado;
        documento = EnvioCobranca::DoRecebimento(
            sistema, fiscaloria, idRecebimento, valor, sistema.DiretorioSistema + QStringLiteral("cobrancas"));
    }
    if (!documento)
        return;
    DialogoEnviarCobranca dialogo(sistema, historico, *documento, parent);
    dialogo.exec();
}

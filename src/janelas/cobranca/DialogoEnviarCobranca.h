#pragma once

#include "billing/cobranca/EnvioCobranca.h"

#include <QDialog>

class Dataset;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TdtmFiscaloria;
class TdtmSistema;

// "Enviar cobrança": the document of the call (client, value, due date, the
// digitable line and the "Pix Copia e Cola") and the three ways to send it:
// "Copiar" (Pix and digitable line to the clipboard), "E-mail" (the PDF
// attached, the message with the Pix) and "WhatsApp" (the company's message
// in a wa.me link to the client's mobile). Each sending goes to the client's
// history; the dialog stays open for another.
class DialogoEnviarCobranca : public QDialog
{
    Q_OBJECT
public:
    DialogoEnviarCobranca(
        TdtmSistema &sistema, Dataset &historico, const DocumentoCobranca &documento, QWidget *parent = nullptr);

    // The receivable made into a document (see EnvioCobranca::DoRecebimento)
    // and the dialog shown for it; nothing when it cannot be printed.
    static void Abrir(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, Dataset &historico, int idRecebimento,
        Money valor, QWidget *parent);

    QLabel *lblDocumento;
    QPlainTextEdit *edtPix;
    QPushButton *btnCopiar;
    QPushButton *btnEmail;
    QPushButton *btnWhatsApp;
    QPushButton *btnFechar;
    // The ways sent so far, in order.
    const QList<EnvioCobranca::Meio> &Enviados() const { return m_enviados; }

private:
    void Enviar(EnvioCobranca::Meio meio);

    TdtmSistema &m_sistema;
    Dataset &m_historico;
    DocumentoCobranca m_documento;
    QList<EnvioCobranca::Meio> m_enviados;
};

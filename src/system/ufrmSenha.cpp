/*
 * Asks for a new password twice and accepts only when it differs from the one typed at login and
 * both entries match; the caller reads novaSenha and confirmacao and stores them.
 */
#include "system/ufrmSenha.h"

#include "framework/services/Services.h"
#include "ui_ufrmSenha.h"

#include <QLineEdit>
#include <QPushButton>

TfrmSenha::TfrmSenha(const QString &senhaAtual, QWidget *parent)
    : TmstMaster(QStringLiteral("frmSenha"), parent)
    , m_senhaAtual(senhaAtual)
{
    setWindowTitle(QStringLiteral("Mudança de Senha"));
    Ui::TfrmSenha ui;
    // The form is laid out inside TmstMaster's content area, not directly on the dialog.
    ui.setupUi(conteudo());
    edtSenha = ui.edtSenha;
    edtConfirmacao = ui.edtConfirmacao;
    connect(ui.btnOK, &QPushButton::clicked, this, &TfrmSenha::btnOKClick);
    connect(ui.btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

QString TfrmSenha::novaSenha() const
{
    return edtSenha->text();
}

QString TfrmSenha::confirmacao() const
{
    return edtConfirmacao->text();
}

void TfrmSenha::btnOKClick()
{
    QString recusa;
    // Sameness with the current password is checked first, so a repeated old password gets that
    // message even when the confirmation also differs.
    if (novaSenha() == m_senhaAtual)
        recusa = QStringLiteral("A SENHA DIGITADA NÃO PODE SER IGUAL A SENHA ANTERIOR.");
    else if (novaSenha() != confirmacao())
        recusa = QStringLiteral("AS SENHAS DIGITADAS NÃO COINCIDEM.");
    if (recusa.isEmpty()) {
        accept();
        return;
    }
    Services::prompter().message(MessageType::Information, recusa);
    // After a refusal the dialog stays open with the focus back on the new password.
    edtSenha->setFocus();
}

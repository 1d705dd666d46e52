#include "system/ufrmSenha.h"

#include "framework/services/Services.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSenha::TfrmSenha(const QString &senhaAtual, QWidget *parent)
    : TmstMaster(QStringLiteral("frmSenha"), parent), m_senhaAtual(senhaAtual)
{
    setWindowTitle(QStringLiteral("Mudança de Senha"));
    auto *titulo = new QLabel(QStringLiteral("Digite abaixo a sua nova senha:"), conteudo());
    titulo->setAlignment(Qt::AlignCenter);
    edtSenha = new QLineEdit(conteudo());
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtConfirmacao = new QLineEdit(conteudo());
    edtConfirmacao->setObjectName(QStringLiteral("edtConfirmacao"));
    edtConfirmacao->setEchoMode(QLineEdit::Password);
    auto *ok = new QPushButton(QStringLiteral("&OK"), conteudo());
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), conteudo());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(ok, &QPushButton::clicked, this, &TfrmSenha::btnOKClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Senha"), edtSenha);
    campos->addRow(QStringLiteral("Confirmação da Senha"), edtConfirmacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(conteudo());
    layout->addWidget(titulo);
    layout->addLayout(campos);
    layout->addLayout(botoes);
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
    if (novaSenha() == m_senhaAtual)
        recusa = QStringLiteral("A SENHA DIGITADA NÃO PODE SER IGUAL A SENHA ANTERIOR.");
    else if (novaSenha() != confirmacao())
        recusa = QStringLiteral("AS SENHAS DIGITADAS NÃO COINCIDEM.");
    if (recusa.isEmpty()) {
        accept();
        return;
    }
    Services::prompter().message(MessageType::Information, recusa);
    edtSenha->setFocus();
}

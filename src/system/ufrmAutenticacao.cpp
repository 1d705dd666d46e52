/*
 * Builds the authorisation dialog in code: an optional supervisor name field and a masked password
 * field above OK and Cancelar; the caller runs it and reads usuario() and senha() afterwards.
 */
#include "system/ufrmAutenticacao.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAutenticacao::TfrmAutenticacao(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutenticacao"));
    setWindowTitle(QStringLiteral("Autenticação"));
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    auto *botoes = new QDialogButtonBox(this);
    QPushButton *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Usuário supervisor (opcional):"), this));
    layout->addWidget(edtUsuario);
    layout->addWidget(new QLabel(QStringLiteral("Digite a Senha de Autenticação:"), this));
    layout->addWidget(edtSenha);
    layout->addWidget(botoes);
    // The size is fixed to what the layout asks for once every widget is in it, so the dialog
    // cannot be resized.
    setFixedSize(sizeHint());
    // The password field gets the first focus, since the user name may be left blank.
    edtSenha->setFocus();
}

QString TfrmAutenticacao::usuario() const
{
    // Spaces around the name are dropped; the password is returned exactly as typed, spaces
    // included.
    return edtUsuario->text().trimmed();
}

QString TfrmAutenticacao::senha() const
{
    return edtSenha->text();
}

#include "system/ufrmLogin.h"

#include "framework/FormKeyFilter.h"
#include "framework/UserSetting.h"
#include "framework/umstMaster.h"
#include "framework/services/Services.h"
#include "system/LoginUsuario.h"
#include "system/SenhaUsuario.h"
#include "system/udtmSistema.h"
#include "system/ufrmSenha.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
UserSetting usuarioLembrado()
{
    return UserSetting(QStringLiteral("Software\\Quorvant"), QStringLiteral("Usuario"));
}
} // namespace

TfrmLogin::TfrmLogin(TdtmSistema &sistema, QWidget *parent) : QDialog(parent), m_sistema(sistema)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Acesso ao Sistema"));
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setAutoDefault(false);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TfrmLogin::btnOKClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome do Usuário"), edtUsuario);
    campos->addRow(QStringLiteral("Senha de Acesso"), edtSenha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    setFixedSize(sizeHint());
    new FormKeyFilter(this, true);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Formulario::Centralizar(this);
    m_aceito = false;
    m_falhas = 0;
    if (m_sistema.tblUsuarios->isEmpty()) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    edtUsuario->setText(usuarioLembrado().readString());
    edtSenha->clear();
    edtUsuario->setFocus();
}

void TfrmLogin::encerrarPrograma()
{
    m_encerrando = true;
    Services::process().quit(1);
    reject();
}

void TfrmLogin::falhar(const QString &mensagem, QLineEdit *foco)
{
    Services::prompter().message(MessageType::Warning, mensagem);
    if (++m_falhas >= MaximoFalhas) {
        encerrarPrograma();
        return;
    }
    foco->setFocus();
}

void TfrmLogin::btnOKClick()
{
    usuarioLembrado().write(edtUsuario->text());
    switch (LoginUsuario::Conferir(m_sistema, edtUsuario->text(), edtSenha->text())) {
    case LoginUsuario::Resultado::UsuarioInexistente:
        falhar(QStringLiteral("USUÁRIO INEXISTENTE"), edtUsuario);
        return;
    case LoginUsuario::Resultado::SenhaIncorreta:
        falhar(QStringLiteral("SENHA INCORRETA"), edtSenha);
        return;
    case LoginUsuario::Resultado::Aceito:
        break;
    }
    const Dataset &usuario = *m_sistema.tblUsuarios;
    for (const auto &[campo, mensagem] : {std::pair{"TP_BLOQUEADA", "Conta de usuário bloqueada"},
                                          std::pair{"TP_DESATIVADA", "Conta de usuário desativada"}}) {
        if (usuario.value(QLatin1String(campo)).toString() == QLatin1String("S")) {
            Services::prompter().message(MessageType::Warning, QString::fromUtf8(mensagem));
            encerrarPrograma();
            return;
        }
    }
    LoginUsuario::PreencherUsuarioAtual(m_sistema);
    m_aceito = true;
    accept();
}

bool TfrmLogin::trocarSenhaSeExigido()
{
    Dataset &usuario = *m_sistema.tblUsuarios;
    if (usuario.value(QStringLiteral("TP_ALTERAR_LOGON")).toString() != QLatin1String("S"))
        return true;
    TfrmSenha senha(edtSenha->text(), this);
    if (senha.exec() != QDialog::Accepted)
        return false;
    if (!usuario.edit())
        return false;
    usuario.setValue(QStringLiteral("TX_SENHA"), SenhaUsuario::GerarHash(senha.novaSenha()));
    usuario.setValue(QStringLiteral("TX_SENHA2"), SenhaUsuario::GerarHash(senha.confirmacao()));
    usuario.setValue(QStringLiteral("TP_ALTERAR_LOGON"), QStringLiteral("N"));
    return usuario.post();
}

void TfrmLogin::done(int resultado)
{
    if (m_aceito && !trocarSenhaSeExigido()) {
        m_aceito = false;
        resultado = QDialog::Rejected;
    }
    if (!m_aceito && !m_encerrando) {
        m_encerrando = true;
        Services::process().quit(1);
    }
    QDialog::done(resultado);
}

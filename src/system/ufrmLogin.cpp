/*
 * Runs the login dialog: btnOKClick remembers the typed name, hands name and password to
 * LoginUsuario::Entrar and acts on its result, counting failures toward MaximoFalhas. Every close
 * passes through done, which first asks for a required password change and ends the process with
 * code 1 whenever the dialog closes without an accepted login.
 */
#include "system/ufrmLogin.h"

#include "framework/FormKeyFilter.h"
#include "framework/Icones.h"
#include "framework/UserSetting.h"
#include "framework/services/Services.h"
#include "framework/umstMaster.h"
#include "system/LoginUsuario.h"
#include "system/udtmSistema.h"
#include "system/ufrmSenha.h"
#include "ui_ufrmLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
UserSetting usuarioLembrado()
{
    // The last name typed is kept here per user and filled in each time the dialog is shown.
    return UserSetting(QStringLiteral("Software\\Quorvant"), QStringLiteral("Usuario"));
}
} // namespace

TfrmLogin::TfrmLogin(TdtmSistema &sistema, QWidget *parent)
    : QDialog(parent)
    , m_sistema(sistema)
{
    Ui::TfrmLogin ui;
    ui.setupUi(this);
    // A fixed dialog border: a title and a close button, nothing to resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    edtUsuario = ui.edtUsuario;
    edtSenha = ui.edtSenha;
    ui.imgCadeado->setPixmap(Icones::Icone(QStringLiteral("dialog-password")).pixmap(48));
    connect(ui.btnOK, &QPushButton::clicked, this, &TfrmLogin::btnOKClick);
    new FormKeyFilter(this, true);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Formulario::Centralizar(this);
    // Reset on every show, so a reused dialog starts with no failures and no acceptance.
    m_aceito = false;
    m_falhas = 0;
    if (m_sistema.tblUsuarios->isEmpty()) {
        // With no users there is nothing to log into; the reject is queued to run after the show
        // finishes, and done then ends the program.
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
    // m_encerrando is set first so done, reached through reject, does not ask the process to quit
    // again.
    Services::process().quit(1);
    reject();
}

void TfrmLogin::falhar(const QString &mensagem, QLineEdit *foco)
{
    Services::prompter().message(MessageType::Warning, mensagem);
    // With MaximoFalhas 3, failures 1 and 2 only move the focus back to the wrong field; the third
    // ends the program.
    if (++m_falhas >= MaximoFalhas) {
        encerrarPrograma();
        return;
    }
    foco->setFocus();
}

void TfrmLogin::btnOKClick()
{
    using LoginUsuario::Resultado;
    // The name is remembered before the check, even when the login then fails.
    usuarioLembrado().write(edtUsuario->text());
    const Resultado resultado = LoginUsuario::Entrar(m_sistema, edtUsuario->text(), edtSenha->text());
    switch (resultado) {
    case Resultado::Aceito:
        m_aceito = true;
        accept();
        return;
    case Resultado::UsuarioInexistente:
        falhar(LoginUsuario::Mensagem(resultado), edtUsuario);
        return;
    case Resultado::SenhaIncorreta:
        falhar(LoginUsuario::Mensagem(resultado), edtSenha);
        return;
    // Any result other than the three above ends the program at once, without counting as a
    // failure.
    default:
        Services::prompter().message(MessageType::Warning, LoginUsuario::Mensagem(resultado));
        encerrarPrograma();
    }
}

bool TfrmLogin::trocarSenhaSeExigido()
{
    if (m_sistema.tblUsuarios->value(QStringLiteral("TP_ALTERAR_LOGON")).toString() != QLatin1String("S"))
        return true;
    TfrmSenha senha(edtSenha->text(), this);
    // A password the database cannot keep is refused with its reason and asked again.
    while (senha.exec() == QDialog::Accepted) {
        if (LoginUsuario::GravarNovaSenha(m_sistema, senha.novaSenha(), senha.confirmacao()))
            return true;
    }
    return false;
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

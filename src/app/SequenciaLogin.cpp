/*
 * Runs the login in order: the release notes, then a check that the user table opens and holds at
 * least one row, then the modal login window, then the module right. A refused module shows its
 * message and asks the process to quit with code 1.
 */
#include "app/SequenciaLogin.h"

#include "framework/services/Services.h"
#include "notes/ufrmNotas.h"
#include "system/LoginUsuario.h"
#include "system/udtmSistema.h"
#include "system/ufrmLogin.h"

bool ExecutarLogin(TdtmSistema &sistema, QWidget *janelaPrincipal)
{
    ExibirNotasVersao(sistema, janelaPrincipal);
    if (!sistema.tblUsuarios->open() || sistema.tblUsuarios->isEmpty())
        return false;
    {
        TfrmLogin login(sistema, janelaPrincipal);
        login.exec();
        if (!login.aceito())
            return false;
    }
    const LoginUsuario::Resultado modulo = LoginUsuario::AcessoAoModulo(sistema);
    if (modulo != LoginUsuario::Resultado::Aceito) {
        Services::prompter().message(MessageType::Error, LoginUsuario::Mensagem(modulo));
        Services::process().quit(1);
        return false;
    }
    return true;
}

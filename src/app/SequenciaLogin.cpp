#include "app/SequenciaLogin.h"

#include "framework/services/Services.h"
#include "notes/ufrmNotas.h"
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
    sistema.tblAcessos->open();
    sistema.tblGrupos->open();
    sistema.tblGruposAcessos->open();
    sistema.tblGrupos->locate(QStringLiteral("ID_GRUPO"), sistema.IdGrupoAtual);
    if (!sistema.VerificarAcesso(QString::fromLatin1(DireitoModulo))) {
        Services::prompter().message(MessageType::Error, QStringLiteral("Este usuário não tem acesso a este módulo"));
        Services::process().quit(1);
        return false;
    }
    return true;
}

#include "app/JanelasCadastros.h"

#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "finance/ucadClientes.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/ucadPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "relationship/umovAtendimentoClientes.h"
#include "relationship/umovAtendimentoPotenciais.h"
#include "relationship/urelAtendimentoClientes.h"
#include "relationship/urelAtendimentoPotenciais.h"
#include "suite/udtmMerka.h"

void LigarCadastros(Aplicacao &app)
{
    Aplicacao *programa = &app;
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuClientes"), [programa](QWidget *pai) {
        // One client window at a time.
        if (TcadClientes *aberta = TcadClientes::Aberta()) {
            aberta->activateWindow();
            return;
        }
        TcadClientes janela(*programa->dtmSistema, *programa->dtmFiscaloria, *programa->dtmRelvanta,
                            *programa->dtmMerka, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuPotenciais"), [programa](QWidget *pai) {
        // One prospect window at a time.
        if (TcadPotenciais *aberta = TcadPotenciais::Aberta()) {
            aberta->activateWindow();
            return;
        }
        TcadPotenciais janela(*programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuAtendimentoClientes"), [programa](QWidget *pai) {
        TmovAtendimentoClientes janela(*programa->dtmSistema, *programa->dtmFiscaloria, *programa->dtmRelvanta,
                                       *programa->dtmMerka, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuAtendimentoPotenciais"), [programa](QWidget *pai) {
        TmovAtendimentoPotenciais janela(*programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuRelAtendimentoClientes"), [programa](QWidget *pai) {
        TrelAtendimentoClientes janela(*programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuRelAtendimentoPotenciais"), [programa](QWidget *pai) {
        TrelAtendimentoPotenciais janela(*programa->dtmSistema, *programa->dtmRelvanta, *programa->dtmFiscaloria, pai);
        janela.exec();
    });
}

#include "app/JanelasCadastros.h"

#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "finance/ucadClientes.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"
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
}

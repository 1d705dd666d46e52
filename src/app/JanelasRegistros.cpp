/*
 * Registers a list window for every registry descriptor, plus the settings window, in the main
 * window's menus. Each registry item's name is "mnu" followed by the descriptor's class from its
 * fifth character on; for example, class "TcadBancos" gives "mnuBancos".
 */
#include "app/JanelasRegistros.h"

#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "janelas/registros/ucadConfiguracao.h"
#include "janelas/registros/ucadRegistro.h"
#include "registries/Registros.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmTalvo.h"

#include <memory>

void LigarRegistros(Aplicacao &app)
{
    // The lambdas copy these pointers, so every registry window works over the modules owned by
    // app.
    const QList<QObject *> modulos { app.dtmSistema.get(), app.dtmRelvanta.get(), app.dtmTalvo.get() };
    for (const DescritorRegistro &descritor : Registros::Todos()) {
        const QString item = QStringLiteral("mnu") + descritor.classe.mid(4);
        app.frmRelvanta->DefinirJanela(item, [descritor, modulos](QWidget *pai) {
            // The unique_ptr deletes the window once exec returns.
            const std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(descritor, modulos, pai));
            janela->exec();
        });
    }
    TdtmRelvanta &relvanta = *app.dtmRelvanta;
    TdtmTalvo &talvo = *app.dtmTalvo;
    TdtmSistema &sistema = *app.dtmSistema;
    app.frmRelvanta->DefinirJanela(QStringLiteral("mnuConfiguracao"), [&sistema, &relvanta, &talvo](QWidget *pai) {
        TcadConfiguracao janela(sistema, *relvanta.tblConfiguracao, *talvo.tblFuncoes, pai);
        janela.exec();
    });
}

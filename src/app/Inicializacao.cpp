/*
 * Creates the running program's modules and main window in a fixed order and destroys them again.
 * The system module comes right after the remote one and is handed to every later module. The
 * remaining modules and the menu wiring are built while the splash is shown.
 */
#include "app/Inicializacao.h"

#include "app/JanelasCadastros.h"
#include "app/JanelasRegistros.h"
#include "app/PainelInicial.h"
#include "app/ufrmRelvanta.h"
#include "app/ufrmSplash.h"
#include "finance/udtmFiscaloria.h"
#include "framework/TraducoesQt.h"
#include "relationship/cep/udtmCep.h"
#include "relationship/udtmRelvanta.h"
#include "remote/udtmRemoto.h"
#include "suite/udtmDorvika.h"
#include "suite/udtmMerka.h"
#include "suite/udtmTalvo.h"
#include "system/IndicesNome.h"
#include "system/udtmSistema.h"

#include <QCoreApplication>

Aplicacao::Aplicacao() = default;

Aplicacao::~Aplicacao()
{
    // Default member destruction would reach the window only after five modules; resetting here
    // puts it first.
    frmRelvanta.reset();
    dtmDorvika.reset();
    dtmMerka.reset();
    dtmTalvo.reset();
    dtmFiscaloria.reset();
    dtmRelvanta.reset();
    dtmCep.reset();
    dtmSistema.reset();
    dtmRemoto.reset();
}

std::unique_ptr<Aplicacao> IniciarAplicacao(const OpcoesSistema &opcoes, bool mostrarSplash)
{
    TraducoesQt::Instalar();
    auto app = std::make_unique<Aplicacao>();
    app->dtmRemoto = std::make_unique<TdtmRemoto>(opcoes.diretorioSistema);
    app->dtmSistema = std::make_unique<TdtmSistema>(opcoes);
    TdtmSistema &sistema = *app->dtmSistema;
    IndicesNome::Criar(sistema.IBODatabase);
    app->dtmCep = std::make_unique<TdtmCep>(sistema);
    app->frmRelvanta = std::make_unique<TfrmRelvanta>(sistema);
    std::unique_ptr<TfrmSplash> splash;
    if (mostrarSplash) {
        splash = std::make_unique<TfrmSplash>();
        splash->show();
        splash->repaint();
        // Handles pending events so the splash is painted before the next modules are built.
        QCoreApplication::processEvents();
    }
    app->dtmRelvanta = std::make_unique<TdtmRelvanta>(sistema);
    app->dtmFiscaloria = std::make_unique<TdtmFiscaloria>(sistema);
    app->dtmRelvanta->LigarFinanceiro(*app->dtmFiscaloria);
    app->dtmTalvo = std::make_unique<TdtmTalvo>(sistema);
    app->dtmMerka = std::make_unique<TdtmMerka>(sistema, *app->dtmFiscaloria);
    app->dtmDorvika = std::make_unique<TdtmDorvika>(sistema, *app->dtmFiscaloria);
    LigarRegistros(*app);
    LigarCadastros(*app);
    LigarPainel(*app);
    // The splash closes only once every module and window link is in place.
    splash.reset();
    return app;
}

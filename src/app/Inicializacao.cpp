#include "app/Inicializacao.h"

#include "app/ufrmRelvanta.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"
#include "remote/udtmRemoto.h"
#include "suite/udtmDorvika.h"
#include "suite/udtmMerka.h"
#include "suite/udtmTalvo.h"
#include "system/udtmSistema.h"

Aplicacao::Aplicacao() = default;

Aplicacao::~Aplicacao()
{
    frmRelvanta.reset();
    dtmDorvika.reset();
    dtmMerka.reset();
    dtmTalvo.reset();
    dtmFiscaloria.reset();
    dtmRelvanta.reset();
    dtmSistema.reset();
    dtmRemoto.reset();
}

std::unique_ptr<Aplicacao> IniciarAplicacao(const QString &diretorioSistema, const QStringList &argumentos)
{
    auto app = std::make_unique<Aplicacao>();
    app->dtmRemoto = std::make_unique<TdtmRemoto>(diretorioSistema);
    OpcoesSistema opcoes;
    opcoes.diretorioSistema = diretorioSistema;
    opcoes.argumentos = argumentos;
    app->dtmSistema = std::make_unique<TdtmSistema>(opcoes);
    app->frmRelvanta = std::make_unique<TfrmRelvanta>();
    TdtmSistema &sistema = *app->dtmSistema;
    app->dtmRelvanta = std::make_unique<TdtmRelvanta>(sistema);
    app->dtmFiscaloria = std::make_unique<TdtmFiscaloria>(sistema);
    app->dtmTalvo = std::make_unique<TdtmTalvo>(sistema);
    app->dtmMerka = std::make_unique<TdtmMerka>(sistema, *app->dtmFiscaloria);
    app->dtmDorvika = std::make_unique<TdtmDorvika>(sistema, *app->dtmFiscaloria);
    return app;
}

#include "app/Inicializacao.h"

#include "app/ufrmRelvanta.h"
#include "remote/udtmRemoto.h"
#include "system/udtmSistema.h"

Aplicacao::Aplicacao() = default;
Aplicacao::~Aplicacao() = default;

std::unique_ptr<Aplicacao> IniciarAplicacao(const QString &diretorioSistema, const QStringList &argumentos)
{
    auto app = std::make_unique<Aplicacao>();
    app->dtmRemoto = std::make_unique<TdtmRemoto>(diretorioSistema);
    OpcoesSistema opcoes;
    opcoes.diretorioSistema = diretorioSistema;
    opcoes.argumentos = argumentos;
    app->dtmSistema = std::make_unique<TdtmSistema>(opcoes);
    app->frmRelvanta = std::make_unique<TfrmRelvanta>();
    return app;
}

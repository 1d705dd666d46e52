#include "system/udtmSistema.h"

#include "billing/uFuncoes.h"
#include "framework/Formats.h"
#include "framework/services/Services.h"

#include <InformacaoVersao.h>

#include <QCoreApplication>

#include <cstdlib>

namespace {
TdtmSistema *instancia = nullptr;
}

TdtmSistema *dtmSistema()
{
    return instancia;
}

TdtmSistema::TdtmSistema(const OpcoesSistema &opcoes, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dtmSistema"));
    instancia = this;
    Formats::applyBrazilian();
    LerConfiguracao(opcoes);

    const QString empresa = QString::fromUtf8(InformacaoVersao::NomeEmpresa);
    Impressora40 = LerConfiguracaoImpressora40(IniFile(CaminhoIniFabricante(opcoes.pastaConfiguracao, empresa)));
    NotasVersao.clear();
    OcultarNotas = UserSetting(QStringLiteral("Software\\") + empresa + QLatin1Char('\\')
                                   + QString::fromUtf8(InformacaoVersao::NomeArquivoOriginal),
                               QStringLiteral("OcultarNotas"));
}

TdtmSistema::~TdtmSistema()
{
    if (instancia == this)
        instancia = nullptr;
}

QString TdtmSistema::DiretorioExecutavel()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void TdtmSistema::LerConfiguracao(const OpcoesSistema &opcoes)
{
    DiretorioSistema = opcoes.diretorioSistema;
    const ConfiguracaoSistema c =
        LerConfiguracaoSistema(IniFile(DiretorioSistema + QStringLiteral("sistema.ini")), opcoes.argumentos);
    switch (c.situacao) {
    case ConfiguracaoSistema::Situacao::EmAtualizacao:
        Parar(MessageType::Warning, MensagemSistemaEmAtualizacao);
    case ConfiguracaoSistema::Situacao::SemBancoDados:
        Parar(MessageType::Error, MensagemSemConfiguracao);
    case ConfiguracaoSistema::Situacao::Pronta:
        break;
    }
    CaminhoBanco = c.caminhoBanco;
    DiretorioTemporario = c.diretorioTemporario;
    AjustarDataHora = c.ajustarDataHora;
    IntervaloConexaoMs = c.inicioMinutos * 60000;
    tmrConexaoTimer();
    TipoInstalacao = c.tipoInstalacao;
}

void TdtmSistema::tmrConexaoTimer()
{
    // The connection timer's work runs once, at once, during start-up: the
    // timer is switched off before it connects, so it never fires again.
    Conectar();
}

void TdtmSistema::Conectar()
{
    // Connecting, the version check, the clock adjustment and the default
    // rows of a new database belong here, on the database session.
}

void TdtmSistema::Parar(MessageType tipo, const QString &mensagem)
{
    Services::prompter().message(tipo, mensagem, MessageButtons::Ok);
    Services::process().terminate(1);
    std::abort(); // not reached: terminate() does not return
}

QString TdtmSistema::GravarLogErro(const QStringList &linhasErro) const
{
    const CabecalhoLog cabecalho{QString::fromUtf8(InformacaoVersao::NomeArquivoOriginal), FormularioAtual,
                                 QString::fromUtf8(InformacaoVersao::VersaoArquivo), NomeComputador(),
                                 NomeUsuarioAtual};
    return LogErros({DiretorioSistema, LogErros::PastaAlternativa()}).Gravar(cabecalho, linhasErro);
}

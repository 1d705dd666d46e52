#pragma once

#include "framework/UserSetting.h"
#include "framework/services/Prompter.h"
#include "system/ConfiguracaoImpressora40.h"
#include "system/ConfiguracaoSistema.h"
#include "system/LogErros.h"

#include <QObject>
#include <QStringList>

// What the start-up gives the system module: the program's folder and
// command line, and where the maker's configuration folder lies.
struct OpcoesSistema
{
    QString diretorioSistema;              // with trailing "/"
    QStringList argumentos;                // command-line arguments after the program name
    QString pastaConfiguracao = QStringLiteral("/etc");
};

// The system data module: configuration, connection, shared state and the
// operations every other module uses. Created once at start-up; it lives
// until the process ends.
class TdtmSistema : public QObject
{
    Q_OBJECT
public:
    // Runs the start-up: formats, sistema.ini, connection, the maker's ini.
    // Ends the program (through the process service) when the suite is being
    // updated or no connection string is configured.
    explicit TdtmSistema(const OpcoesSistema &opcoes, QObject *parent = nullptr);
    ~TdtmSistema() override;

    // The program's folder, with trailing "/", from the executable's path.
    static QString DiretorioExecutavel();

    // Configuration and state read by the other modules.
    QString DiretorioSistema;
    QString CaminhoBanco;
    QString DiretorioTemporario;
    bool AjustarDataHora = true;
    int IntervaloConexaoMs = 0;
    QString TipoInstalacao;
    ConfiguracaoImpressora40 Impressora40;
    QString ModuloAtual;
    QString FormularioAtual;
    QString VersaoPrograma;
    QString NomeUsuarioAtual;
    QStringList NotasVersao;
    UserSetting OcultarNotas;

    // Appends an entry to the daily error log with the current header fields.
    QString GravarLogErro(const QStringList &linhasErro) const;

private:
    void LerConfiguracao(const OpcoesSistema &opcoes);
    void tmrConexaoTimer();
    void Conectar();
    [[noreturn]] void Parar(MessageType tipo, const QString &mensagem);
};

// The running system module (null before it is created).
TdtmSistema *dtmSistema();

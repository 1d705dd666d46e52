#pragma once

#include "framework/IniFile.h"
#include "system/planilhas/Planilha.h"

#include <QString>
#include <QStringList>

// Section and key of sistema.ini that hold the connection string.
struct ChaveBanco
{
    QString secao;
    QString chave;
};

// A first argument "BD=" + code (compared with case; at most three code
// characters) selects "Bancos"/"Dir" + code; otherwise "Dados"/"Dir".
ChaveBanco EscolherChaveBanco(const QStringList &argumentos);

// The values of sistema.ini beside the executable.
struct ConfiguracaoSistema
{
    enum class Situacao { Pronta, EmAtualizacao, SemBancoDados };

    Situacao situacao = Situacao::Pronta;
    QString caminhoBanco;
    QString diretorioTemporario;
    bool ajustarDataHora = true;
    int inicioMinutos = 0;
    // The same in milliseconds, held within the integer range.
    int intervaloConexaoMs = 0;
    QString tipoInstalacao;
    // The database password ("Dados"/"Senha"; the ISC_PASSWORD variable when
    // absent; an embedded database needs none).
    QString senhaBanco;
    // The password given to the user a new database starts with.
    QString senhaMaster = QStringLiteral("TORVIL");
    // The suite's separate backup and remote-support programs.
    QString programaBackup = QStringLiteral("backup");
    QString programaSuporte = QStringLiteral("remoto");
    // How long an operation waits for a row another workstation holds, in
    // seconds, before it gives up with the record-in-use message.
    int esperaBloqueio = 5;
    // The cells a spreadsheet import may read ("Sistema"/"MaximoCelulasPlanilha").
    qint64 maximoCelulasPlanilha = Planilha::CelulasPadrao;
    // The collections dashboard in the main window ("Sistema"/"PainelCobranca";
    // 0 leaves the company's logo alone there).
    bool painelCobranca = true;
};

// Reads the keys in the order the start-up needs them and stops at the first
// condition that ends the program (update under way, no connection string).
ConfiguracaoSistema LerConfiguracaoSistema(const IniFile &ini, const QStringList &argumentos);

// The folder of a connection string ("servidor:/dados/base.fdb" gives
// "servidor:/dados/"), used for the default of "Temp"/"Dir".
QString PastaDoBanco(const QString &caminhoBanco);

inline const QString MensagemSistemaEmAtualizacao = QStringLiteral(
    "O Quorvant está sendo atualizado no momento.\r\rPor favor, aguarde alguns instantes para tentar novamente.");
inline const QString MensagemSemConfiguracao
    = QStringLiteral("Não foi encontrado o arquivo de configuração SISTEMA.INI.\r\rPor favor verifique o diretório do "
                     "executável ou as propriedades do atalho.");

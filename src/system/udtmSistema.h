#pragma once

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/ScriptRunner.h"
#include "framework/UserSetting.h"
#include "framework/services/Prompter.h"
#include "report/DatasetPipeline.h"
#include "report/FixedPipeline.h"
#include "report/ReportTemplateStore.h"
#include "system/ConfiguracaoImpressora40.h"
#include "system/ConfiguracaoSistema.h"
#include "system/Contadores.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class ContextoJanelasSistema;

// What the start-up gives the system module: the program's folder and
// command line, and where the maker's configuration folder lies.
struct OpcoesSistema
{
    QString diretorioSistema; // with trailing "/"
    QStringList argumentos; // command-line arguments after the program name
    QString pastaConfiguracao = QStringLiteral("/etc");
    std::optional<QString> versaoPrograma; // none: the version the program was built with
};

// The system data module: configuration, the database connection with its
// error handling, the suite's system tables, the counters and the logged-in
// user. Created once at start-up; it lives until the process ends.
class TdtmSistema : public QObject
{
    Q_OBJECT
public:
    // Runs the start-up: formats, sistema.ini, connection and default rows,
    // the maker's ini. Ends the program (through the process service) when
    // the suite is being updated, nothing is configured, the database
    // version differs or the database cannot be reached.
    explicit TdtmSistema(const OpcoesSistema &opcoes, QObject *parent = nullptr);
    ~TdtmSistema() override;

    // The program's folder, with trailing "/", from the executable's path.
    static QString DiretorioExecutavel();

    // Configuration.
    QString DiretorioSistema;
    QString CaminhoBanco;
    QString DiretorioTemporario;
    bool AjustarDataHora = true;
    int IntervaloConexaoMs = 0;
    // The cells a spreadsheet import may read (sistema.ini).
    qint64 MaximoCelulasPlanilha = Planilha::CelulasPadrao;
    QString TipoInstalacao;
    QString ProgramaBackup;
    QString ProgramaSuporte;
    bool PainelCobranca = true;
    ConfiguracaoImpressora40 Impressora40;
    QString ModuloAtual;
    QString FormularioAtual;
    QString VersaoPrograma;
    QStringList NotasVersao;
    UserSetting OcultarNotas;

    // The logged-in user (set by the login).
    int IdUsuarioAtual = 0;
    QString NomeUsuarioAtual;
    int IdGrupoAtual = 0;
    QVariant IdFuncionarioAtual;
    QString CentrosCustoUsuario;
    QString AvisoBackupUsuario;

    // The connection and the system tables.
    Connection IBODatabase;
    ScriptRunner IB_Script { IBODatabase };
    Dataset *qryConsulta;
    Dataset *tblServerDateTime;
    Dataset *tblEmpresa;
    Dataset *tblCodigos;
    Dataset *tblNumeracao;
    Dataset *tblUsuarios;
    Dataset *tblGrupos;
    Dataset *tblAcessos;
    Dataset *tblGruposAcessos;
    Dataset *tblVersao;
    Dataset *tblRelatorios;
    Dataset *tblImpressoras;
    Dataset *tblInternet;
    Dataset *tblBackup;
    Dataset *tblIdentificacaoISO;

    // What every report layout may read: the company row ("Empresa") and the
    // program's version, module and maker ("Sistema"); and where layouts are
    // kept (SIS_RELATORIOS: TX_RELATORIO names, TL_RELATORIO holds them).
    std::unique_ptr<DatasetPipeline> pplEmpresa;
    std::unique_ptr<FixedPipeline> pplSistema;
    std::unique_ptr<ReportTemplateStore> pplRelatorios;

    // The default recipient of the report viewer's e-mail panel: empty
    // unless the window that prints fills them before showing the report.
    QString EmailNomeDestinatario;
    QString EmailEnderecoDestinatario;

    // A dataset on the connection, owned by a data module.
    Dataset *NovoDataset(QObject *dono, const QString &nome, const QString &sql);

    // The per-user switch that hides the release notes at login.
    bool LerOcultarNotas();
    void GravarOcultarNotas(bool ocultar);

    // Counters. A value is given only once its increment is committed:
    // GerarCodigo gives 0 and GerarNumeracao sets *ok to false when none
    // could be handed out (the error handler has shown why).
    int GerarCodigo(const QString &nome);
    QString GerarNumeracao(const QString &nome, bool *ok = nullptr);
    bool NumeracaoAutomatica(const QString &nome);
    // The next number of an existing counter, above acimaDe (see
    // Contadores::ReservarNumeracao); empty when none could be handed out.
    QString ReservarNumeracao(const QString &nome, qint64 acimaDe);
    // Creates a missing automatic document counter (start-up maintenance).
    bool CriarNumeracao(const QString &nome, const QString &descricao, const std::function<QString()> &ultimo);

    // The server's current date and time; the workstation's when the server
    // gives none.
    QDateTime DataHoraServidor();
    // True when the logged-in user's group may use the right with this code.
    bool VerificarAcesso(const QString &codigo);

    // Every database error of the connection: logged, shown, and then the
    // program goes on, stops, or connects again.
    void TratarErroBanco(const DatabaseError &erro);
    // Appends an entry to the daily error log with the current header fields.
    QString GravarLogErro(const QStringList &linhasErro) const;

    // Connects (offering to create a missing local database with the whole
    // schema and the default rows) and checks the database version.
    bool Conectar();

private:
    void LerConfiguracao(const OpcoesSistema &opcoes);
    void LerNotasVersao();
    void CriarDatasets();
    void tmrConexaoTimer();
    bool CriarBancoNovo(const ConnectionSettings &configuracao);
    bool VerificarVersao();
    void CriarRegistrosPadrao();
    void CriarRegistrosFaltantes();
    void CriarGrupoEUsuarioPadrao();
    void CriarLinhaUnica(Dataset *tabela, const QString &campoChave);
    [[noreturn]] void Parar(MessageType tipo, const QString &mensagem);

    QString m_senhaBanco;
    QString m_senhaMaster;
    QString m_versaoCompilada;
    Contadores m_contadores { IBODatabase };
    // What the windows see of this module; current while it lives.
    std::unique_ptr<ContextoJanelasSistema> m_contextoJanelas;
};

// The running system module (null before it is created).
TdtmSistema *dtmSistema();

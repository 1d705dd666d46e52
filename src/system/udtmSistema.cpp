/*
 * Builds and runs the program's central data module, one instance of which is reachable through
 * dtmSistema(). The constructor installs the database handlers, creates every system dataset on
 * the single IBODatabase connection and builds the report pipelines and window context on top of
 * them. It then reads sistema.ini, which in turn connects (creating the database if asked), checks
 * the database version and seeds the default rows. Afterwards the module serves numbering, access
 * checks and error logging, and its error paths can end the process through Parar.
 */
#include "system/udtmSistema.h"

#include "data/AttachTimeLimit.h"
#include "data/Formats.h"
#include "framework/services/Services.h"
#include "framework/services/SistemaOperacional.h"
#include "system/ContextoJanelasSistema.h"
#include "system/CriacaoBanco.h"
#include "system/EsperaBloqueio.h"
#include "system/FormaSenha.h"
#include "system/LogErros.h"
#include "system/RegrasRegistro.h"
#include "system/RespostaErroBanco.h"

#include <InformacaoVersao.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

#include <cstdlib>

namespace {
// Set by the constructor and cleared only by the same object's destructor, so dtmSistema() returns
// null before construction and after destruction.
TdtmSistema *instancia = nullptr;
const QString Administrador = QStringLiteral("ADMINISTRADOR DO SISTEMA");
} // namespace

TdtmSistema *dtmSistema()
{
    return instancia;
}

// Everything from connecting to seeding the default rows happens inside this constructor, through
// LerConfiguracao, so the process may be terminated before it returns.
TdtmSistema::TdtmSistema(const OpcoesSistema &opcoes, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dtmSistema"));
    instancia = this;
    // An explicit versaoPrograma option replaces the compiled version; VerificarVersao later
    // compares this value against the database.
    m_versaoCompilada = opcoes.versaoPrograma.value_or(QString::fromUtf8(InformacaoVersao::VersaoArquivo));
    // Installed before any dataset exists or any connection is tried, so every database error
    // raised during construction already goes through TratarErroBanco.
    IBODatabase.setErrorHandler([this](const DatabaseError &e) { TratarErroBanco(e); });
    IBODatabase.setNoticeHandler(
        [](const QString &texto) { Services::prompter().message(MessageType::Warning, texto); });
    CriarDatasets();
    // tblEmpresa must already exist here, which is why CriarDatasets runs first; the pipeline
    // follows that table's current row.
    pplEmpresa
        = std::make_unique<DatasetPipeline>(*tblEmpresa, QStringLiteral("Empresa"), DatasetPipeline::Range::CurrentRow);
    pplSistema = std::make_unique<FixedPipeline>(QStringLiteral("Sistema"),
        FixedPipeline::Values { { QStringLiteral("CD_VERSAO"), QString::fromUtf8(InformacaoVersao::VersaoArquivo) },
            { QStringLiteral("TX_MODULO"), QString::fromUtf8(InformacaoVersao::NomeArquivoOriginal) },
            { QStringLiteral("TX_SISTEMA"), QString::fromUtf8(InformacaoVersao::NomeEmpresa) } });
    pplRelatorios = std::make_unique<ReportTemplateStore>(
        *tblRelatorios, QStringLiteral("TX_RELATORIO"), QStringLiteral("TL_RELATORIO"));
    m_contextoJanelas = std::make_unique<ContextoJanelasSistema>(*this);
    WindowContext::setCurrent(m_contextoJanelas.get());
    // The connection stays closed until LerConfiguracao has loaded the path, password and lock
    // timeout; Conectar then opens it with those settings.
    IBODatabase.close();
    Formats::applyBrazilian();
    LerConfiguracao(opcoes);

    const QString empresa = QString::fromUtf8(InformacaoVersao::NomeEmpresa);
    Impressora40 = LerConfiguracaoImpressora40(IniFile(CaminhoIniFabricante(opcoes.pastaConfiguracao, empresa)));
    NotasVersao.clear();
    LerNotasVersao();
    // A per-user setting kept under "Software\<empresa>\<module>", holding the OcultarNotas value
    // read and written by LerOcultarNotas and GravarOcultarNotas.
    OcultarNotas = UserSetting(QStringLiteral("Software\\") + empresa + QLatin1Char('\\')
            + QString::fromUtf8(InformacaoVersao::NomeArquivoOriginal),
        QStringLiteral("OcultarNotas"));
}

// Handlers and globals are reset only when they still point at this object, so a newer instance
// that replaced them is left untouched.
TdtmSistema::~TdtmSistema()
{
    // Removing the lambda stops a late database error from calling TratarErroBanco on an object
    // that is being destroyed.
    IBODatabase.setErrorHandler({});
    if (WindowContext::current() == m_contextoJanelas.get())
        WindowContext::setCurrent(nullptr);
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
    const ConfiguracaoSistema c
        = LerConfiguracaoSistema(IniFile(DiretorioSistema + QStringLiteral("sistema.ini")), opcoes.argumentos);
    // Parar never returns, because it terminates and then aborts, so the first two cases cannot
    // fall through into the ones below them.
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
    m_senhaBanco = c.senhaBanco;
    // The lock timeout must be in place before tmrConexaoTimer below opens the connection.
    IBODatabase.setLockTimeout(c.esperaBloqueio);
    // How long the embedded engine may take to open a local database before
    // the user is told another copy of the program left it locked.
    AttachTimeLimit::setSeconds(
        std::max(IniFile(DiretorioSistema + QStringLiteral("sistema.ini"))
                     .readInteger(QStringLiteral("Sistema"), QStringLiteral("EsperaConexao"), 30),
            1));
    m_senhaMaster = c.senhaMaster;
    ProgramaBackup = c.programaBackup;
    ProgramaSuporte = c.programaSuporte;
    PainelCobranca = c.painelCobranca;
    IntervaloConexaoMs = c.intervaloConexaoMs;
    MaximoCelulasPlanilha = c.maximoCelulasPlanilha;
    // Connecting here means every field assigned above is already set when the database opens and
    // the default rows are created.
    tmrConexaoTimer();
    TipoInstalacao = c.tipoInstalacao;
}

// Every dataset made here uses the shared IBODatabase connection; dono is handed to the Dataset
// constructor along with it.
Dataset *TdtmSistema::NovoDataset(QObject *dono, const QString &nome, const QString &sql)
{
    auto *ds = new Dataset(&IBODatabase, dono);
    ds->setObjectName(nome);
    ds->setSql(sql);
    return ds;
}

void TdtmSistema::CriarDatasets()
{
    using C = RegraTabela::Carimbo;
    qryConsulta = NovoDataset(this, QStringLiteral("qryConsulta"), {});
    tblServerDateTime = NovoDataset(this, QStringLiteral("tblServerDateTime"),
        QStringLiteral("SELECT CURRENT_TIMESTAMP AS DT_SERVIDOR FROM RDB$DATABASE"));
    tblServerDateTime->setReadOnly(true);
    tblEmpresa = NovoDataset(this, QStringLiteral("tblEmpresa"), QStringLiteral("SELECT * FROM SIS_EMPRESA"));
    AplicarRegras(*this, *tblEmpresa, {});
    tblCodigos = NovoDataset(this, QStringLiteral("tblCodigos"), QStringLiteral("SELECT * FROM SIS_CODIGOS"));
    tblNumeracao = NovoDataset(
        this, QStringLiteral("tblNumeracao"), QStringLiteral("SELECT * FROM SIS_NUMERACAO\nORDER BY TX_DESCRICAO"));
    tblNumeracao->setKeyFields({ QStringLiteral("TX_TABELA") });
    // Before each save, the stored CD_NUMERACAO is normalised through
    // Contadores::FormatarNumeracao.
    connect(tblNumeracao, &Dataset::beforePost, this, [](Dataset *ds) {
        ds->setValue(QStringLiteral("CD_NUMERACAO"),
            Contadores::FormatarNumeracao(ds->value(QStringLiteral("CD_NUMERACAO")).toString()));
    });
    AplicarRegras(*this, *tblNumeracao, {});
    // tblGrupos is created before tblUsuarios and tblGruposAcessos because both refer to it: the
    // first through a lookup field, the second as its master.
    tblGrupos = NovoDataset(
        this, QStringLiteral("tblGrupos"), QStringLiteral("SELECT * FROM SIS_GRUPOS\nORDER BY TX_DESCRICAO"));
    AplicarRegras(*this, *tblGrupos, { QStringLiteral("ID_GRUPO"), QStringLiteral("SIS_GRUPOS") });
    tblUsuarios = NovoDataset(
        this, QStringLiteral("tblUsuarios"), QStringLiteral("SELECT * FROM SIS_USUARIOS\nORDER BY TX_NOME"));
    tblUsuarios->addLookupField(QStringLiteral("TX_GRUPO"), QStringLiteral("ID_GRUPO"), tblGrupos,
        QStringLiteral("ID_GRUPO"), QStringLiteral("TX_DESCRICAO"));
    AplicarRegras(*this, *tblUsuarios,
        { QStringLiteral("ID_USUARIO"), QStringLiteral("SIS_USUARIOS"), C::SoData, [this](Dataset &ds) {
             ds.setValue(QStringLiteral("ID_GRUPO"), tblGrupos->value(QStringLiteral("ID_GRUPO")));
         } });
    tblAcessos = NovoDataset(this, QStringLiteral("tblAcessos"), QStringLiteral("SELECT * FROM SIS_ACESSOS"));
    AplicarRegras(*this, *tblAcessos, { QStringLiteral("ID_ACESSO"), QStringLiteral("SIS_ACESSOS"), C::Nenhum });
    tblGruposAcessos = NovoDataset(this, QStringLiteral("tblGruposAcessos"),
        QStringLiteral("SELECT \nSIS_GRUPOS_ACESSOS.*,\nSIS_ACESSOS.CD_ACESSO,\nSIS_ACESSOS.TX_DESCRICAO,\n"
                       "SIS_ACESSOS.ID_PARENT\nFROM \nSIS_GRUPOS_ACESSOS,\nSIS_ACESSOS\nWHERE \nID_GRUPO = :ID_GRUPO\n"
                       "AND\nSIS_GRUPOS_ACESSOS.ID_ACESSO = SIS_ACESSOS.ID_ACESSO\nORDER BY SIS_ACESSOS.CD_ACESSO"));
    // The query joins two tables, so edits are directed to SIS_GRUPOS_ACESSOS alone and rows are
    // identified by the group and access pair.
    tblGruposAcessos->setUpdateTable(QStringLiteral("SIS_GRUPOS_ACESSOS"));
    tblGruposAcessos->setKeyFields({ QStringLiteral("ID_GRUPO"), QStringLiteral("ID_ACESSO") });
    // The :ID_GRUPO parameter is filled from tblGrupos' current row, so this dataset holds only
    // that group's access rows.
    tblGruposAcessos->setMaster(tblGrupos, { { QStringLiteral("ID_GRUPO"), QStringLiteral("ID_GRUPO") } });
    tblGruposAcessos->addCalculatedField(QStringLiteral("NR_IMAGEM"), FieldKind::Integer, [](const RecordView &r) {
        const QString tipo = r.value(QStringLiteral("TP_ACESSO")).toString();
        // Maps the access type to an image index: "N" gives 1, "S" gives 2, "C" gives 3, and any
        // other value, including empty, gives 0.
        return tipo == QLatin1String("N") ? 1 : tipo == QLatin1String("S") ? 2 : tipo == QLatin1String("C") ? 3 : 0;
    });
    AplicarRegras(*this, *tblGruposAcessos, {});
    tblVersao = NovoDataset(this, QStringLiteral("tblVersao"), QStringLiteral("SELECT * FROM SIS_VERSAO"));
    tblVersao->setRequired(QStringLiteral("CD_VERSAO"));
    tblRelatorios = NovoDataset(
        this, QStringLiteral("tblRelatorios"), QStringLiteral("SELECT * FROM SIS_RELATORIOS\nORDER BY TX_RELATORIO"));
    AplicarRegras(*this, *tblRelatorios, { QStringLiteral("ID_RELATORIO"), QStringLiteral("SIS_RELATORIOS") });
    tblImpressoras
        = NovoDataset(this, QStringLiteral("tblImpressoras"), QStringLiteral("SELECT * FROM SIS_IMPRESSORAS"));
    AplicarRegras(*this, *tblImpressoras, { QStringLiteral("ID_IMPRESSORA"), QStringLiteral("SIS_IMPRESSORAS") });
    tblInternet = NovoDataset(this, QStringLiteral("tblInternet"), QStringLiteral("SELECT * FROM SIS_INTERNET"));
    tblBackup = NovoDataset(this, QStringLiteral("tblBackup"), QStringLiteral("SELECT * FROM SIS_BACKUP"));
    tblIdentificacaoISO
        = NovoDataset(this, QStringLiteral("tblIdentificacaoISO"), QStringLiteral("SELECT * FROM NRM_IDENTIFICACOES"));
    AplicarRegras(
        *this, *tblIdentificacaoISO, { QStringLiteral("ID_IDENTIFICACAO"), QStringLiteral("SIS_IDENTIFICACAO") });
}

void TdtmSistema::tmrConexaoTimer()
{
    // The connection timer's work runs once, at once, during start-up: the
    // timer is switched off before it connects, so it never fires again.
    if (!Conectar())
        return;
    if (AjustarDataHora)
        AcertarRelogio(DataHoraServidor());
    CriarRegistrosPadrao();
}

bool TdtmSistema::Conectar()
{
    ConnectionSettings configuracao;
    configuracao.location = CaminhoBanco;
    configuracao.password = m_senhaBanco;
    // If the database file is absent and creation fails, Conectar returns false before any attempt
    // to open it.
    if (CriacaoBanco::Ausente(CaminhoBanco) && !CriarBancoNovo(configuracao))
        return false;
    // VerificarVersao runs only after a successful open, because it reads from the just-opened
    // database.
    return IBODatabase.open(configuracao) && VerificarVersao();
}

bool TdtmSistema::CriarBancoNovo(const ConnectionSettings &configuracao)
{
    const QString pergunta
        = QStringLiteral("O banco de dados %1 não existe. Deseja criar um novo banco de dados?").arg(CaminhoBanco);
    // Declining the prompt ends the process with exit code 1, so no empty path is ever left to
    // continue.
    if (Services::prompter().message(MessageType::Confirmation, pergunta, MessageButtons::YesNo) != MessageAnswer::Yes)
        Services::process().terminate(1);
    // The callback seeds the default rows into the newly created database and reports success.
    return CriacaoBanco::Criar(IBODatabase, configuracao, [this] {
        CriarRegistrosPadrao();
        return true;
    });
}

bool TdtmSistema::VerificarVersao()
{
    if (!tblVersao->open())
        return false;
    VersaoPrograma = m_versaoCompilada;
    if (!VersaoPrograma.isEmpty()) {
        const QString versaoBanco = tblVersao->value(QStringLiteral("CD_VERSAO")).toString();
        if (VersaoPrograma.left(versaoBanco.size()) != versaoBanco)
            Parar(MessageType::Error,
                QStringLiteral("A versão do banco de dados (%1) é diferente da versão do "
                               "programa (%2). Por favor atualize o seu sistema.")
                    .arg(versaoBanco, VersaoPrograma));
    }
    tblVersao->close();
    return true;
}

QDateTime TdtmSistema::DataHoraServidor()
{
    QDateTime momento;
    if (tblServerDateTime->open())
        momento = tblServerDateTime->field(QStringLiteral("DT_SERVIDOR")).asDateTime();
    tblServerDateTime->close();
    // If the query fails or returns no valid value, the local clock is used instead, so callers
    // always receive a time.
    return momento.isValid() ? momento : Services::clock().now();
}

// Several workstations may start at once on a new database: the rows are
// created under a creation lock, so each is created once. A database that
// has them all takes no lock.
void TdtmSistema::CriarRegistrosPadrao()
{
    bool faltavam = false;
    EsperaBloqueio::CriarUmaVez(
        IBODatabase,
        [&] {
            // The query returns a row only when all six tables have at least one row; an empty
            // result means something is missing.
            faltavam = IBODatabase
                           .selectRow(QStringLiteral(
                               "SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM SIS_GRUPOS) AND EXISTS "
                               "(SELECT 1 FROM SIS_USUARIOS) AND EXISTS (SELECT 1 FROM SIS_EMPRESA) AND EXISTS "
                               "(SELECT 1 FROM SIS_VERSAO) AND EXISTS (SELECT 1 FROM SIS_INTERNET) AND EXISTS "
                               "(SELECT 1 FROM SIS_BACKUP)"))
                           .isEmpty();
            return faltavam;
        },
        [this] { CriarRegistrosFaltantes(); });
    // When the check found nothing missing, or never ran, CriarRegistrosFaltantes still runs,
    // without the lock. It only fills empty tables, and it leaves the groups, accesses and
    // group-access datasets open.
    if (!faltavam)
        CriarRegistrosFaltantes();
}

void TdtmSistema::CriarRegistrosFaltantes()
{
    CriarGrupoEUsuarioPadrao();
    // Only an empty company table gets the placeholder row with ID 1; an existing company is never
    // overwritten.
    if (tblEmpresa->open() && tblEmpresa->isEmpty() && tblEmpresa->append()) {
        tblEmpresa->setValue(QStringLiteral("ID_EMPRESA"), 1);
        tblEmpresa->setValue(QStringLiteral("TX_NOME"), QStringLiteral("NOME DA EMPRESA"));
        tblEmpresa->post();
    }
    tblEmpresa->close();
    // The version row starts empty (it accepts every program version); the
    // dataset requires a version for rows edited later, so this one row is
    // written directly.
    if (tblVersao->open() && tblVersao->isEmpty())
        IBODatabase.execute(QStringLiteral("INSERT INTO SIS_VERSAO DEFAULT VALUES"));
    tblVersao->close();
    // tblEmpresa was closed above, so it is reopened here to copy its e-mail columns into the
    // first internet row.
    if (tblInternet->open() && tblInternet->isEmpty() && tblEmpresa->open() && tblInternet->append()) {
        tblInternet->setValue(QStringLiteral("ID_INTERNET"), 1);
        for (const char *coluna :
            { "TX_EMAIL_CONTA", "TX_EMAIL_USUARIO", "TX_EMAIL_SENHA", "TX_EMAIL_SMTP", "TX_EMAIL_POP" })
            tblInternet->setValue(QLatin1String(coluna), tblEmpresa->value(QLatin1String(coluna)));
        tblInternet->post();
        tblEmpresa->close();
    }
    tblInternet->close();
    CriarLinhaUnica(tblBackup, QStringLiteral("ID_BACKUP"));
}

void TdtmSistema::CriarLinhaUnica(Dataset *tabela, const QString &campoChave)
{
    // The table is closed whether or not a row was added, so it is never left open after the call.
    if (tabela->open() && tabela->isEmpty() && tabela->append()) {
        tabela->setValue(campoChave, 1);
        tabela->post();
    }
    tabela->close();
}

void TdtmSistema::CriarGrupoEUsuarioPadrao()
{
    // The accesses are opened for later use by VerificarAcesso, and a failure to open them is not
    // checked.
    tblAcessos->open();
    if (!tblGrupos->open())
        return;
    if (tblGrupos->isEmpty() && tblGrupos->append()) {
        tblGrupos->setValue(QStringLiteral("TX_DESCRICAO"), Administrador);
        tblGrupos->post();
    }
    const auto senha = [this] { return FormaSenha::DoBanco(IBODatabase).textoGravado(m_senhaMaster); };
    std::optional<QString> gravada;
    // Because of short-circuiting, the password text is computed only when the user table is
    // empty. If FormaSenha yields no value, no MASTER user is created.
    if (tblUsuarios->open() && tblUsuarios->isEmpty() && (gravada = senha()) && tblUsuarios->append()) {
        tblUsuarios->setValue(QStringLiteral("TX_NOME"), QStringLiteral("MASTER"));
        tblUsuarios->setValue(QStringLiteral("TX_USUARIO"), QStringLiteral("MASTER"));
        // Both password columns receive the same stored text.
        tblUsuarios->setValue(QStringLiteral("TX_SENHA"), *gravada);
        tblUsuarios->setValue(QStringLiteral("TX_SENHA2"), *gravada);
        tblUsuarios->setValue(QStringLiteral("TX_DESCRICAO"), Administrador);
        tblUsuarios->post();
    }
    // Opening this dataset after tblGrupos loads the access rows of the group currently positioned
    // there.
    tblGruposAcessos->open();
}

void TdtmSistema::LerNotasVersao()
{
    QFile arquivo(QStringLiteral(":/notas/notas.txt"));
    // A missing resource simply leaves NotasVersao empty.
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Each line is trimmed and blank lines are dropped, so a file of "a\n\n  b \n" yields the two
    // notes "a" and "b".
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    for (const QString &linha : linhas) {
        if (!linha.trimmed().isEmpty())
            NotasVersao.append(linha.trimmed());
    }
}

bool TdtmSistema::LerOcultarNotas()
{
    // Only a stored 1 counts as hidden; a missing value reads as 0.
    return OcultarNotas.readInteger(0) == 1;
}

void TdtmSistema::GravarOcultarNotas(bool ocultar)
{
    OcultarNotas.write(ocultar ? 1 : 0);
}

int TdtmSistema::GerarCodigo(const QString &nome)
{
    return m_contadores.GerarCodigo(nome);
}

QString TdtmSistema::GerarNumeracao(const QString &nome, bool *ok)
{
    // The current user's id goes with each request. A failed numbering returns an empty string,
    // and *ok is the only way to tell it apart from a real empty number.
    const std::optional<QString> numero = m_contadores.GerarNumeracao(nome, IdUsuarioAtual);
    if (ok)
        *ok = numero.has_value();
    return numero.value_or(QString());
}

bool TdtmSistema::CriarNumeracao(const QString &nome, const QString &descricao, const std::function<QString()> &ultimo)
{
    return m_contadores.CriarNumeracao(nome, descricao, ultimo, IdUsuarioAtual);
}

QString TdtmSistema::ReservarNumeracao(const QString &nome, qint64 acimaDe)
{
    // No success flag is offered here: a failed reservation is indistinguishable from an empty
    // number.
    return m_contadores.ReservarNumeracao(nome, acimaDe, IdUsuarioAtual).value_or(QString());
}

bool TdtmSistema::NumeracaoAutomatica(const QString &nome)
{
    return m_contadores.NumeracaoAutomatica(nome);
}

bool TdtmSistema::VerificarAcesso(const QString &codigo)
{
    if (!tblGrupos->isActive())
        tblGrupos->open();
    // Positioning tblGrupos on the current group makes tblGruposAcessos, its detail, hold that
    // group's rows for the lookups below.
    tblGrupos->locate(QStringLiteral("ID_GRUPO"), IdGrupoAtual);
    if (!tblAcessos->isActive())
        tblAcessos->open();
    if (!tblGruposAcessos->isActive())
        tblGruposAcessos->open();
    const QVariant acesso = tblAcessos->lookupValue(QStringLiteral("CD_ACESSO"), codigo, QStringLiteral("ID_ACESSO"));
    // A code with no registered access is always allowed.
    if (acesso.isNull())
        return true;
    const QString idAcesso = QStringLiteral("ID_ACESSO");
    // An access registered but absent from the group's rows is also allowed.
    if (tblGruposAcessos->lookupValue(idAcesso, acesso, idAcesso).isNull())
        return true;
    // Otherwise only TP_ACESSO "S" allows: for example, a row with "N" denies and a row with "S"
    // allows.
    return tblGruposAcessos->lookupValue(idAcesso, acesso, QStringLiteral("TP_ACESSO")).toString()
        == QLatin1String("S");
}

void TdtmSistema::TratarErroBanco(const DatabaseError &erro)
{
    // The error is logged before any message is shown, so it is recorded even when the process
    // ends below.
    GravarLogErro(erro.lines);
    const RespostaErroBanco resposta = RespostaParaErro(erro, IBODatabase.isOpen(), CaminhoBanco);
    switch (resposta.acao) {
    case RespostaErroBanco::Acao::Continuar:
        Services::prompter().message(resposta.tipo, resposta.mensagem, MessageButtons::Ok);
        break;
    case RespostaErroBanco::Acao::Parar:
        // Parar does not return, so this case never falls through into the reconnection branch.
        Parar(resposta.tipo, resposta.mensagem);
    case RespostaErroBanco::Acao::OferecerReconexao:
        if (Services::prompter().message(resposta.tipo, resposta.mensagem, MessageButtons::YesNo) != MessageAnswer::Yes)
            Services::process().terminate(1);
        // The result of reconnecting is ignored; a failed attempt raises further errors through
        // this same handler.
        Conectar();
        break;
    }
}

void TdtmSistema::Parar(MessageType tipo, const QString &mensagem)
{
    Services::prompter().message(tipo, mensagem, MessageButtons::Ok);
    Services::process().terminate(1);
    // The abort guarantees the function never returns, which the switch statements above rely on
    // so their cases do not fall through.
    std::abort(); // not reached: terminate() does not return
}

QString TdtmSistema::GravarLogErro(const QStringList &linhasErro) const
{
    // The header records the module, the current form, the version, the computer and the current
    // user with each error entry.
    const CabecalhoLog cabecalho { QString::fromUtf8(InformacaoVersao::NomeArquivoOriginal), FormularioAtual,
        QString::fromUtf8(InformacaoVersao::VersaoArquivo), NomeComputador(), NomeUsuarioAtual };
    // The writer receives the system folder and LogErros' alternative folder, and the text Gravar
    // returns is passed back unchanged.
    return LogErros({ DiretorioSistema, LogErros::PastaAlternativa() }).Gravar(cabecalho, linhasErro);
}

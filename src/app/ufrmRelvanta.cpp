/*
 * Builds the main window from the Menus table. Every item starts disabled; a few built-in items
 * are wired and enabled at once, and the others are enabled only when DefinirJanela gives them a
 * window and their right allows it. The first show reads the version and company data, then starts
 * a one-millisecond single-shot timer whose timeout runs the login. A successful login applies the
 * rights and emits Entrou, and logoff simply restarts that timer. Closing may offer a backup
 * first.
 */
#include "app/ufrmRelvanta.h"

#include "app/FundoPrincipal.h"
#include "app/SequenciaLogin.h"
#include "app/ufrmSplash.h"
#include "framework/Icones.h"
#include "framework/services/Services.h"
#include "framework/umstMaster.h"
#include "notes/ufrmNotas.h"
#include "system/udtmSistema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The menus in order; an empty text is a separator. The icon is a
// freedesktop name (Icones), where the item has one. An item with a right
// is enabled only for the users whose group holds it (checked at every
// login).
struct ItemMenu
{
    // The menu title. Items with the same title go into one menu, which is created where the title
    // first appears in the table.
    const char *menu;
    // The action's object name and its key in m_acoes; an empty string marks a separator.
    const char *nome;
    const char *texto;
    const char *icone = nullptr;
    // The right code recorded in m_direitos; null means the item needs no right.
    const char *direito = nullptr;
};

// The order here is the order of the menus in the bar and of the items in each menu. Names must be
// unique: m_acoes is keyed on them, so a repeated name would replace the earlier action there.
const ItemMenu Menus[] = {
    { "&Cadastro", "mnuClientes", "&Clientes", "system-users" },
    { "&Cadastro", "mnuPotenciais", "&Potenciais", "contact-new" },
    { "&Cadastro", "", "" },
    { "&Cadastro", "mnuPerfisClientes", "Perfis de Clientes" },
    { "&Cadastro", "mnuPerfisPotenciais", "Perfis de Potenciais" },
    { "&Cadastro", "", "" },
    { "&Cadastro", "mnuAtividades", "Atividades" },
    { "&Cadastro", "mnuSegmentos", "Segmentos" },
    { "&Cadastro", "mnuOrigens", "Origens " },
    { "&Cadastro", "mnuAcoes", "Ações" },
    { "&Cadastro", "mnuSituacoes", "Situações" },
    { "&Cadastro", "", "" },
    { "&Cadastro", "mnuFuncoes", "Funções" },
    { "&Cadastro", "mnuAtendentes", "Atendentes" },
    { "&Cadastro", "", "" },
    { "&Cadastro", "mnuRegioes", "Regiões" },
    { "&Cadastro", "mnuPaises", "Países" },
    { "&Cadastro", "mnuEstados", "Estados" },
    { "&Cadastro", "mnuCidades", "Cidades" },
    { "&Cadastro", "mnuBairros", "Bairros" },
    { "&Cadastro", "", "" },
    { "&Cadastro", "mnuConfiguracao", "Con&figuração", "preferences-system" },
    { "&Cadastro", "", "" },
    { "&Cadastro", "mnuLogoff", "&Efetuar Logoff", "system-log-out" },
    { "&Cadastro", "mnuSair", "&Sair", "application-exit" },
    { "Movimento", "mnuAtendimentoClientes", "Atendimento a Clientes", "call-start" },
    { "Movimento", "mnuAtendimentoPotenciais", "Atendimento a Potenciais", "call-start" },
    { "Movimento", "", "" },
    { "Movimento", "mnuCobranca", "Cobrança Telefônica", "input-dialpad" },
    { "Co&brança", "mnuImpressaoCobranca", "Impressão de Cobrança", "document-print", "RLV.03.01" },
    { "Co&brança", "mnuBaixaRecebimentos", "Baixa de Recebimentos", "document-edit", "RLV.03.02" },
    { "Co&brança", "", "" },
    { "Co&brança", "mnuGerarRemessa", "Gerar Remessa", "document-send", "RLV.03.03" },
    { "Co&brança", "mnuProcessarRetorno", "Processar Retorno", "mail-send-receive", "RLV.03.04" },
    { "Co&brança", "mnuCobrancaBancaria", "Configuração de Cobrança Bancária", "preferences-system", "RLV.03.05" },
    { "Relatórios", "mnuRelacaoClientes", "Relação de Clientes", "document-print-preview" },
    { "Relatórios", "mnuRelacaoPotenciais", "Relação de Potenciais", "document-print-preview" },
    { "Relatórios", "", "" },
    { "Relatórios", "mnuRelAtendimentoClientes", "Atendimento a Clientes", "document-print" },
    { "Relatórios", "mnuRelAtendimentoPotenciais", "Atendimento a Potenciais", "document-print" },
    { "Ferramentas", "mnuImportarPotenciais", "Importar Potenciais", "document-open" },
    { "Ajuda", "mnuSuporteRemoto", "Suporte Remoto", "preferences-desktop-remote-desktop" },
    { "Ajuda", "mnuNotas", "Notas das Versões", "software-update-available" },
    { "Ajuda", "", "" },
    { "Ajuda", "mnuSobre", "Sobre", "help-about" },
};

} // namespace

TfrmRelvanta::TfrmRelvanta(TdtmSistema &sistema, QWidget *parent)
    : QMainWindow(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("frmRelvanta"));
    // Marks the system as running this module before any login window opens.
    sistema.ModuloAtual = ModuloRelvanta;
    setWindowTitle(TituloAplicacao);

    imgFundo = new FundoPrincipal(this);
    imgFundo->setObjectName(QStringLiteral("imgFundo"));
    imgFundo->setText(TituloAplicacao);
    setCentralWidget(imgFundo);

    lblUsuario = new QLabel(this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblDados = new QLabel(this);
    lblDados->setObjectName(QStringLiteral("lblDados"));
    statusBar()->addWidget(lblUsuario, 1);
    statusBar()->addWidget(lblDados, 2);

    tmrLogin = new QTimer(this);
    tmrLogin->setObjectName(QStringLiteral("tmrLogin"));
    tmrLogin->setSingleShot(true);
    // Started from the first show, the timer defers the login until control is back in the event
    // loop, so the window is on screen before the modal login window opens.
    tmrLogin->setInterval(1);
    connect(tmrLogin, &QTimer::timeout, this, &TfrmRelvanta::tmrLoginTimer);

    CriarMenus();
    CriarBarraFerramentas();
    // The starting size; main then replaces it with the screen's available geometry and maximises
    // the window.
    resize(1024, 720);
}

void TfrmRelvanta::CriarMenus()
{
    // Maps each title to its QMenu, so items spread through the table still join the menu first
    // created for their title.
    QHash<QString, QMenu *> menus;
    for (const ItemMenu &item : Menus) {
        const QString titulo = QString::fromUtf8(item.menu);
        // This is a reference into the hash: a new title inserts a null pointer, which the next
        // line replaces with a new menu.
        QMenu *&menu = menus[titulo];
        if (!menu)
            menu = menuBar()->addMenu(titulo);
        if (!*item.nome) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(QString::fromUtf8(item.texto));
        a->setObjectName(QString::fromUtf8(item.nome));
        if (item.icone)
            a->setIcon(Icones::Icone(QString::fromLatin1(item.icone)));
        // Every item starts disabled and only ligar or DefinirJanela enables it, so an item that
        // is never given a handler stays greyed out.
        a->setEnabled(false);
        m_acoes.insert(a->objectName(), a);
        if (item.direito)
            m_direitos.insert(a->objectName(), QString::fromLatin1(item.direito));
    }
    // The name must be one of the table's items, because acao gives null for an unknown name.
    const auto ligar = [this](const char *nome, auto funcao) {
        QAction *a = acao(QString::fromLatin1(nome));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, funcao);
    };
    ligar("mnuLogoff", &TfrmRelvanta::EfetuarLogoff);
    // Sair goes through close(), so the backup offer in closeEvent runs for it as well.
    ligar("mnuSair", &QWidget::close);
    ligar("mnuSuporteRemoto",
        [this] { IniciarPrograma(QStringLiteral("suporte remoto"), m_sistema.ProgramaSuporte, {}); });
    ligar("mnuNotas", [this] {
        TfrmNotas notas(m_sistema, this);
        notas.exec();
    });
    ligar("mnuSobre", [this] { TfrmSplash::MostrarSobre(this); });
}

void TfrmRelvanta::CriarBarraFerramentas()
{
    QToolBar *barra = addToolBar(QStringLiteral("Principal"));
    barra->setObjectName(QStringLiteral("tbrPrincipal"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->setIconSize(QSize(24, 24));
    // Each button mirrors a menu action: it takes the action's icon when created, follows its
    // enabled state through changed, and triggers it when clicked. DefinirJanela and
    // AplicarDireitos therefore need only touch the menu items.
    const std::pair<const char *, const char *> botoes[] = { { "&Atendimento", "mnuAtendimentoPotenciais" },
        { "&Potenciais", "mnuPotenciais" }, { "&Clientes", "mnuClientes" } };
    for (const auto &[texto, item] : botoes) {
        QAction *original = acao(QString::fromLatin1(item));
        QAction *botao = barra->addAction(original->icon(), QString::fromUtf8(texto));
        // The button name drops the three-letter prefix, so "mnuClientes" becomes "btnClientes".
        botao->setObjectName(QStringLiteral("btn") + QString::fromLatin1(item).mid(3));
        botao->setEnabled(original->isEnabled());
        connect(original, &QAction::changed, botao, [botao, original] { botao->setEnabled(original->isEnabled()); });
        connect(botao, &QAction::triggered, original, &QAction::trigger);
    }
    barra->addSeparator();
}

// An unknown name is ignored. A second call for the same name replaces the earlier handler,
// because every triggered connection from the item to this window is cut first, and the name keeps
// its first place in m_janelas.
void TfrmRelvanta::DefinirJanela(const QString &nome, std::function<void(QWidget *)> abrir, bool cursorEspera)
{
    QAction *a = acao(nome);
    if (!a)
        return;
    if (!m_janelas.contains(nome))
        m_janelas.append(nome);
    disconnect(a, &QAction::triggered, this, nullptr);
    // The handler waits for abrir to return, so the cursor is restored and JanelaFechada is
    // emitted only after a modal window has closed.
    connect(a, &QAction::triggered, this, [this, nome, abrir = std::move(abrir), cursorEspera] {
        if (cursorEspera)
            Formulario::CursorEspera();
        abrir(this);
        Formulario::CursorNormal();
        Q_EMIT JanelaFechada(nome);
    });
    // AplicarDireitos re-evaluates this after each login.
    a->setEnabled(Permitido(nome));
}

void TfrmRelvanta::DefinirPainel(QWidget *painel)
{
    // Taking the central widget out first keeps setCentralWidget from deleting the logo widget,
    // which stays a hidden child of the window.
    takeCentralWidget();
    imgFundo->hide();
    setCentralWidget(painel);
}

bool TfrmRelvanta::Permitido(const QString &nome) const
{
    // An item with no right recorded is always permitted; for example, mnuClientes has none, while
    // mnuImpressaoCobranca needs its group to hold its code.
    const QString direito = m_direitos.value(nome);
    return direito.isEmpty() || m_sistema.VerificarAcesso(direito);
}

void TfrmRelvanta::AplicarDireitos()
{
    // Only items given a window are re-evaluated; the items ligar wired stay enabled.
    for (const QString &nome : std::as_const(m_janelas))
        acao(nome)->setEnabled(Permitido(nome));
}

void TfrmRelvanta::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show reads the company data and starts the login; any later show event does
    // nothing more.
    if (m_mostrada)
        return;
    m_mostrada = true;
    MostrarDadosEmpresa();
    tmrLogin->start();
}

void TfrmRelvanta::MostrarDadosEmpresa()
{
    Dataset &versao = *m_sistema.tblVersao;
    versao.open();
    // "Dados: <location> (<version>)", without the brackets when the
    // database carries no version.
    const QString numero = versao.value(QStringLiteral("CD_VERSAO")).toString().trimmed();
    lblDados->setText(numero.isEmpty() ? QStringLiteral("Dados: %1").arg(m_sistema.CaminhoBanco)
                                       : QStringLiteral("Dados: %1 (%2)").arg(m_sistema.CaminhoBanco, numero));
    // Each table is read at the row that is current after open and is closed again right after.
    versao.close();
    Dataset &empresa = *m_sistema.tblEmpresa;
    empresa.open();
    setWindowTitle(QStringLiteral("%1 - %2").arg(TituloAplicacao, empresa.value(QStringLiteral("TX_NOME")).toString()));
    // An empty or unreadable logo leaves the program's name as text.
    MostrarLogo(empresa.value(QStringLiteral("BL_LOGOMARCA")).toByteArray());
    empresa.close();
}

void TfrmRelvanta::MostrarLogo(const QByteArray &imagem)
{
    QPixmap logo;
    if (!imagem.isEmpty())
        logo.loadFromData(imagem);
    if (logo.isNull())
        imgFundo->setText(TituloAplicacao);
    else
        imgFundo->setPixmap(logo);
}

void TfrmRelvanta::tmrLoginTimer()
{
    tmrLogin->stop();
    // A failed login leaves the user label and the items as they were; only Efetuar Logoff starts
    // the timer again.
    if (ExecutarLogin(m_sistema, this)) {
        lblUsuario->setText(QStringLiteral("Usuário: %1").arg(m_sistema.NomeUsuarioAtual));
        AplicarDireitos();
        Q_EMIT Entrou();
    }
}

void TfrmRelvanta::EfetuarLogoff()
{
    // Logoff only reruns the login; the previous user's name and rights remain until a login
    // succeeds.
    tmrLogin->start();
}

void TfrmRelvanta::closeEvent(QCloseEvent *event)
{
    // The question is asked only when the user's backup warning is "S". The window closes whatever
    // the answer and whether or not the backup program started.
    if (m_sistema.AvisoBackupUsuario == QLatin1String("S")
        && Services::prompter().message(
               MessageType::Confirmation, QStringLiteral("Deseja realizar o BACKUP agora?"), MessageButtons::YesNo)
            == MessageAnswer::Yes)
        IniciarBackup();
    QMainWindow::closeEvent(event);
}

void TfrmRelvanta::IniciarBackup()
{
    // Relvanta's own backup (installed with it) where the suite's program is absent.
    const QString proprio = QStringLiteral("relvanta-backup");
    // The suite's backup program is preferred. The program's own one is used only when the suite's
    // is missing and the own one is present, and it is given the station's sistema.ini. Otherwise
    // the suite's program is started anyway, so that its absence is reported.
    if (!Services::launcher().hasProgram(m_sistema.ProgramaBackup) && Services::launcher().hasProgram(proprio)) {
        IniciarPrograma(QStringLiteral("backup"), proprio,
            { QStringLiteral("manual"), QStringLiteral("--ini"),
                m_sistema.DiretorioSistema + QStringLiteral("sistema.ini") });
        return;
    }
    IniciarPrograma(QStringLiteral("backup"), m_sistema.ProgramaBackup, { QStringLiteral("manual") });
}

void TfrmRelvanta::IniciarPrograma(const QString &descricao, const QString &programa, const QStringList &argumentos)
{
    // Nobody must believe a backup was made when its program is not there.
    if (!Services::launcher().startProgram(programa, argumentos))
        Services::prompter().message(
            MessageType::Error, QStringLiteral("Programa de %1 não encontrado: %2").arg(descricao, programa));
}

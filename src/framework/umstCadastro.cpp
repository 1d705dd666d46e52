/*
 * Builds the base record window: a tab widget with an empty "Cadastro" page and a "Procurar" page,
 * where the incremental search and the read-only grid share dtsDB; a navigator whose moves ask a
 * ControleEdicao for leave; and five status panels. ControleEdicao applies the rules for pending
 * changes and deletion, and writes the last change into panel 1. Panel 4 gets the identification
 * text each time the activation callback runs. Closing goes through done, which refuses while
 * changes are pending; otherwise it drops the filter and cancels an open edit before the dialog
 * closes.
 */
#include "framework/umstCadastro.h"

#include "framework/AtivacaoJanela.h"
#include "framework/ControleEdicao.h"
#include "framework/FormKeyFilter.h"
#include "framework/WindowContext.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "framework/services/Services.h"
#include "framework/umstMaster.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

TmstCadastro::TmstCadastro(const QString &nome, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(nome);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);
    dtsDB = new DataSource(this);
    dtsDB->setObjectName(QStringLiteral("dtsDB"));

    pcClientes = new QTabWidget(this);
    pcClientes->setObjectName(QStringLiteral("pcClientes"));
    pcClientes->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: 130px; } QTabBar::tab:hover { color: palette(highlight); }"));
    TabSheet1 = new QWidget(pcClientes);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(pcClientes);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    pcClientes->addTab(TabSheet1, QStringLiteral("&Cadastro"));
    pcClientes->addTab(TabSheet2, QStringLiteral("&Procurar"));
    edtProcurar = new IncrementalSearch(dtsDB, QStringLiteral("TX_NOME"), TabSheet2);
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    grdProcurar = new DataGrid(dtsDB, TabSheet2);
    grdProcurar->setObjectName(QStringLiteral("grdProcurar"));
    grdProcurar->setRowSelect(true);
    grdProcurar->setReadOnly(true);
    grdProcurar->setColumns({ GridColumn { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 98 } });
    chkContem = new QCheckBox(QStringLiteral("Contém"), TabSheet2);
    chkContem->setObjectName(QStringLiteral("chkContem"));
    chkContem->setToolTip(QStringLiteral("Procurar o texto em qualquer parte, não só no começo"));
    // The typed text is read before the mode changes and written back after it. Switching "Contém"
    // therefore keeps what the user typed and reruns the search with it under the new mode.
    connect(chkContem, &QCheckBox::toggled, this, [this](bool contem) {
        const QString digitado = edtProcurar->typedText();
        edtProcurar->setContaining(contem);
        edtProcurar->setText(digitado);
        edtProcurar->search(digitado);
        edtProcurar->setFocus();
    });
    auto *procurar = new QVBoxLayout(TabSheet2);
    auto *busca = new QHBoxLayout;
    busca->addWidget(edtProcurar, 1);
    busca->addWidget(chkContem);
    procurar->addLayout(busca);
    procurar->addWidget(grdProcurar, 1);
    connect(pcClientes, &QTabWidget::currentChanged, this, [this](int pagina) {
        // The visibility check keeps the focus from being sent to the search box before it can
        // take it.
        if (pcClientes->widget(pagina) == TabSheet2 && edtProcurar->isVisible())
            edtProcurar->setFocus();
    });

    navPrincipal = new DataNavigator(dtsDB, this);
    navPrincipal->setObjectName(QStringLiteral("navPrincipal"));
    using B = DataNavigator::Button;
    // Moves and inserting only go ahead when ControleEdicao reports no pending changes. Post
    // commits the control being typed in, Cancel asks first, and Refresh reloads and then checks
    // again.
    for (B botao : { B::First, B::Prior, B::Next, B::Last, B::Insert })
        navPrincipal->setBeforeAction(botao, [this] { return m_edicao->SemPendencias(); });
    navPrincipal->setBeforeAction(B::Post, [this] { return Confirmar(); });
    navPrincipal->setBeforeAction(B::Cancel, [this] { return Cancelar(); });
    navPrincipal->setBeforeAction(B::Refresh, [this] { return Atualizar(); });
    navPrincipal->setAction(B::Delete, [this] { m_edicao->Apagar(); });
    navPrincipal->setGuardedWhileEditing({ B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Refresh });
    navPrincipal->setFocusAfterEdit([this] { return FocoAposEdicao(); });

    stbStatus = new QStatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->setSizeGripEnabled(false);
    // Panels 1 (last change) and 4 (identification) get stretch 2 and the other three get 1, so
    // those two get the wider share of the bar.
    for (int i = 0; i < 5; ++i) {
        pnlStatus.append(new QLabel(this));
        stbStatus->addWidget(pnlStatus.last(), i == 1 || i == 4 ? 2 : 1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcClientes, 1);
    layout->addWidget(navPrincipal);
    layout->addWidget(stbStatus);
    layout->setContentsMargins(4, 4, 4, 0);

    // Pending changes are reported as a confirmation, and a refused deletion as a warning.
    // Deleting also requires that nothing is pending; the remaining values go to ControleEdicao as
    // they stand.
    ControleEdicao::Parametros regras;
    regras.pendentes = MensagemPendentes;
    regras.tipoPendentes = MessageType::Confirmation;
    regras.apagarRecusado = QStringLiteral("Este registro está sendo utilizado pelo sistema ou contém "
                                           "dependências e não pode ser apagado");
    regras.tipoApagarRecusado = MessageType::Warning;
    regras.apagarExigeSemPendencias = true;
    regras.corteUsuario = 12;
    m_edicao = new ControleEdicao(this, dtsDB, pnlStatus[1], regras);
    new FormKeyFilter(this, false);
    // std::exchange returns the old flag: it is false on the first run, so nothing is reloaded
    // then, and true on every later run, so the rows are read again.
    new AtivacaoJanela(this, [this] {
        // The first activation is the opening itself: its rows were just read.
        if (std::exchange(m_ativada, true))
            m_edicao->Atualizar();
        MostrarIdentificacao();
    });
    Formulario::Marcar(nome);
    resize(760, 560);
}

void TmstCadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Formulario::Centralizar(this);
    // Only a show the program asks for, not one the window system sends (such as a restore), puts
    // the "Cadastro" page back in front.
    if (!event->spontaneous())
        pcClientes->setCurrentWidget(TabSheet1);
}

void TmstCadastro::MostrarIdentificacao()
{
    // With no window context, or an empty text, panel 4 keeps whatever it showed.
    if (WindowContext *contexto = WindowContext::current()) {
        const QString texto = contexto->identificationText(windowTitle());
        if (!texto.isEmpty())
            pnlStatus[4]->setText(texto);
    }
}

QWidget *TmstCadastro::FocoAposEdicao() const
{
    QWidget *pagina = pcClientes->currentWidget();
    if (pagina == TabSheet2)
        return grdProcurar;
    // The page's first control in the tab order (the chain goes round the window).
    for (QWidget *w = pagina ? pagina->nextInFocusChain() : nullptr; w && w != pagina; w = w->nextInFocusChain()) {
        if (pagina->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return pcClientes;
}

bool TmstCadastro::Confirmar()
{
    // The control being typed in hands its value to the row.
    focusNextChild();
    return true;
}

bool TmstCadastro::Cancelar()
{
    // Cancel goes on only on Yes; No is the default button.
    return Services::prompter().message(MessageType::Confirmation, QStringLiteral("Deseja cancelar as modificações?"),
               MessageButtons::YesNoDefaultNo)
        == MessageAnswer::Yes;
}

bool TmstCadastro::Atualizar()
{
    // The rows are read again first; the refresh then goes on only if nothing is still pending.
    m_edicao->Atualizar();
    return m_edicao->SemPendencias();
}

void TmstCadastro::done(int resultado)
{
    // While changes are pending the window stays open: done returns without closing. Otherwise the
    // dataset is left unfiltered and out of edit, and every override cursor is cleared before
    // closing.
    if (!m_edicao->SemPendencias())
        return;
    if (Dataset *ds = dtsDB->dataset()) {
        ds->setFiltered(false);
        if (ds->isEditing())
            ds->cancel();
    }
    Formulario::CursorNormal();
    QDialog::done(resultado);
}

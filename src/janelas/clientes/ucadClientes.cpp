/*
 * Builds and runs the client registration window over the fiscaloria clients table. A letter bar,
 * a header group and the pages (registration, information, addresses, financial, billing, history,
 * selection) all share one data source, dtsDB. The constructor opens the lookup datasets, then
 * builds the pages, search, menus, status bar, navigator hooks, field checks, operations and
 * catalogues, in that order, because later steps reach into widgets made by earlier ones. The
 * client list is read through SelecaoClientes, first on the first requested show. While a client
 * is being edited, most operations refuse through SemPendencias.
 */
#include "janelas/clientes/ucadClientes.h"

#include "ui_CabecalhoCliente.h"
#include "ui_PaginaCadastroCliente.h"
#include "ui_PaginaFinanceiroCliente.h"
#include "ui_PaginaInformacoesCliente.h"
#include "ui_PaginaSelecaoClientes.h"

#include "data/Dataset.h"
#include "finance/ProcuraClientes.h"
#include "finance/RegrasClientes.h"
#include "finance/SelecaoClientes.h"
#include "finance/VerificacoesCliente.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "framework/dataaware/LetterBar.h"
#include "framework/dataaware/MarkingGrid.h"
#include "framework/dataaware/PresentationSwitch.h"
#include "framework/services/Services.h"
#include "framework/umstMaster.h"
#include "janelas/clientes/CabecalhoCliente.h"
#include "janelas/clientes/PaginaCadastroCliente.h"
#include "janelas/clientes/PaginaEnderecosCliente.h"
#include "janelas/clientes/PaginaFaturamentoCliente.h"
#include "janelas/clientes/PaginaFinanceiroCliente.h"
#include "janelas/clientes/PaginaInformacoesCliente.h"
#include "janelas/clientes/PaginaSelecaoClientes.h"
#include "janelas/clientes/ucadClientesRegistro.h"
#include "janelas/comum/PaginaHistorico.h"
#include "janelas/comum/PartesPessoas.h"
#include "janelas/exportacao/ufrmExportarClientes.h"
#include "janelas/registros/ucadRegistro.h"
#include "registries/Registros.h"
#include "relationship/CatalogoNomes.h"
#include "relationship/ConversaoClientePotencial.h"
#include "relationship/ExclusaoCliente.h"
#include "relationship/cep/CodigosIbge.h"
#include "relationship/cep/udtmCep.h"
#include "relationship/impressao/ImpressaoClientes.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"
#include "system/MarcacaoRegistros.h"
#include "system/udtmSistema.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// The distinct values of one column with the number of clients using each; %1 is replaced by the
// column name.
const QString SqlLista = QStringLiteral("SELECT DISTINCT %1, COUNT(*) AS NR_QUANTIDADE\nFROM FSC_CLIENTES \n"
                                        "GROUP BY %1\nORDER BY %1");

// Opens only a dataset that exists and is closed, so a table listed twice, or already open, is not
// reopened.
void abrir(Dataset *ds)
{
    if (ds && !ds->isActive())
        ds->open();
}

} // namespace

TcadClientes::TcadClientes(
    TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, TdtmMerka &merka, QWidget *parent)
    : TmstCadastro(QStringLiteral("cadClientes"), parent)
    , m_sistema(sistema)
    , m_fiscaloria(fiscaloria)
    , m_relvanta(relvanta)
    , m_merka(merka)
    , m_selecao(std::make_unique<SelecaoClientes>(fiscaloria))
{
    // Recorded as the open instance; the destructor clears it only if it still points here.
    s_aberta = this;
    setWindowTitle(QStringLiteral("Clientes"));
    // The datasets are opened before the pages that look them up are built.
    AbrirDados();
    m_fiscaloria.CadastroAberto = QStringLiteral("C");
    // The three name lists must exist before MontarPaginas passes them to the registration page.
    tblBairros = NovaLista("tblBairros", "TX_BAIRRO");
    tblCidades = NovaLista("tblCidades", "TX_CIDADE");
    tblEstados = NovaLista("tblEstados", "TX_ESTADO");
    // The pages, the header and the letter bar all use dtsDB, so they follow the same client row.
    dtsDB->setDataset(fiscaloria.tblClientes);

    barLetras = new LetterBar(dtsDB, QStringLiteral("TX_NOME"), this);
    barLetras->setObjectName(QStringLiteral("barLetras"));
    // While a client is being edited, the letter bar refuses to move and shows the pending-changes
    // message, the same rule as SemPendencias.
    barLetras->setCheck([this] {
        if (!dtsDB->isEditing())
            return true;
        Services::prompter().message(MessageType::Confirmation, MensagemPendentes);
        return false;
    });
    grpCabecalho = new CabecalhoCliente(dtsDB, this);
    // The header is built before the pages because MontarPaginas relabels its name label; the
    // pages come before the checks, operations and catalogues, which reach into their controls.
    MontarPaginas();
    MontarProcura();
    MontarMenus();
    MontarStatus();
    LigarNavegador();
    LigarVerificacoes();
    LigarOperacoes();
    LigarCatalogos();

    // The base layout is reordered to letter bar, navigator, header and then the rest, with the
    // menu bar above everything.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->removeWidget(navPrincipal);
    layout->insertWidget(0, barLetras);
    layout->insertWidget(1, navPrincipal);
    layout->insertWidget(2, grpCabecalho);
    layout->setMenuBar(mnuPrincipal);

    // Each state change of the source switches the header and pages on or off, so they are usable
    // only while editing.
    connect(dtsDB, &DataSource::stateChanged, this, [this] { DefinirEdicao(dtsDB->isEditing()); });
    // The window starts with editing off, whatever the source's state.
    DefinirEdicao(false);
    resize(1100, 740);
}

TcadClientes::~TcadClientes()
{
    // The shared pointer is cleared only while it still names this window, so a newer window's
    // record is not wiped.
    if (s_aberta == this)
        s_aberta = nullptr;
    m_fiscaloria.CadastroAberto.clear();
}

// What the window shows and looks up, opened once for the whole window.
void TcadClientes::AbrirDados()
{
    TdtmSistema &s = m_sistema;
    TdtmFiscaloria &f = m_fiscaloria;
    TdtmRelvanta &r = m_relvanta;
    TdtmMerka &m = m_merka;
    for (Dataset *ds : { s.tblEmpresa, s.tblRelatorios, s.tblUsuarios })
        abrir(ds);
    // The list itself is read once, by the selection the window shows with.
    for (Dataset *ds : { f.tblClientesContatos, f.tblClientesRecebimentos, f.tblClientesComerciais, f.tblClientesBancos,
             f.tblConfiguracao })
        abrir(ds);
    // Only the small account lists the pages offer; the client's own
    // account is read by its key when the client is saved.
    for (Dataset *ds :
        { f.tblCentrosCusto, f.tblContasCorrente, f.tblContasReceitas, f.tblPrazosRecebimento, f.tblFormasRecebimento })
        abrir(ds);
    for (Dataset *ds : { m.tblConfiguracao, m.tblVendedores, m.tblPontosVenda, m.tblCFOP, m.tblRotas, m.tblIndicacoes })
        abrir(ds);
    for (Dataset *ds :
        { r.tblConfiguracao, r.tblAtendentes, r.tblClientesHistorico, r.tblPerfisClientes, r.tblAcoes, r.tblSituacoes,
            r.tblSegmentos, r.tblAtividades, r.tblRegioes, r.tblPaises, r.tblEstados, r.tblCidades, r.tblBairros })
        abrir(ds);
}

// The names the clients use, read whole (without a count) only when the
// combo is first entered; a client saved adds its name to the combo.
Dataset *TcadClientes::NovaLista(const char *nome, const char *coluna)
{
    // Example: NovaLista("tblEstados", "TX_ESTADO") fills SqlLista with TX_ESTADO, giving each
    // state once with its client count, in order.
    Dataset *ds = m_sistema.NovoDataset(this, QLatin1String(nome), SqlLista.arg(QLatin1String(coluna)));
    ds->setReadOnly(true);
    ds->setFetchSizes(0, 1);
    return ds;
}

void TcadClientes::MontarPaginas()
{
    // The registration page goes inside the existing first tab through a layout with no margins;
    // the other pages become tabs of their own.
    pagCadastro
        = new PaginaCadastroCliente(m_fiscaloria, m_relvanta, dtsDB, { tblBairros, tblCidades, tblEstados }, TabSheet1);
    auto *cadastro = new QVBoxLayout(TabSheet1);
    cadastro->setContentsMargins(0, 0, 0, 0);
    cadastro->addWidget(pagCadastro);
    // The header's name label joins the page's presentation switch, so it reads "Nome" for a
    // person ("F") and "Razão Social" otherwise.
    pagCadastro->apresentacao()->addLabel(
        grpCabecalho->ui().lblNome, QStringLiteral("Nome"), QStringLiteral("Razão Social"));
    connect(pagCadastro->ui().btnPerfil, &QPushButton::clicked, this,
        [this] { AbrirRegistro(QStringLiteral("TcadPerfisClientes")); });

    pagInformacoes = new PaginaInformacoesCliente(m_fiscaloria, m_relvanta, dtsDB, pcClientes);
    connect(pagInformacoes->ui().btnSegmento, &QPushButton::clicked, this,
        [this] { AbrirRegistro(QStringLiteral("TcadSegmentos")); });
    connect(pagInformacoes->ui().btnAtividade, &QPushButton::clicked, this,
        [this] { AbrirRegistro(QStringLiteral("TcadAtividades")); });
    pagEnderecos = new PaginaEnderecosCliente(dtsDB, pcClientes);
    // When the credit limit really changes, the financial page calls back into the merka client
    // summary.
    pagFinanceiro = new PaginaFinanceiroCliente(
        m_fiscaloria, dtsDB, [this] { m_merka.AtualizarResumoCliente(); }, pcClientes);
    pagFaturamento = new PaginaFaturamentoCliente(m_fiscaloria, m_merka, dtsDB, pcClientes);
    pagHistorico = new PaginaHistorico(m_relvanta, m_relvanta.tblClientesHistorico, pcClientes);
    pagSelecao = new PaginaSelecaoClientes(m_fiscaloria, m_relvanta, m_merka, dtsDB, pcClientes);

    // The new pages are inserted before the search tab in this order, which pushes that tab to the
    // end. Example: with the search tab at index 1, Informações takes 1, Selecionar takes 6 and
    // the search tab moves to 7.
    const int procurar = pcClientes->indexOf(TabSheet2);
    pcClientes->insertTab(procurar, pagInformacoes, QStringLiteral("Informações"));
    pcClientes->insertTab(procurar + 1, pagEnderecos, QStringLiteral("&Endereços"));
    pcClientes->insertTab(procurar + 2, pagFinanceiro, QStringLiteral("&Financeiro"));
    pcClientes->insertTab(procurar + 3, pagFaturamento, QStringLiteral("Faturamento"));
    pcClientes->insertTab(procurar + 4, pagHistorico, QStringLiteral("&Histórico"));
    pcClientes->insertTab(procurar + 5, pagSelecao, QStringLiteral("Selecionar"));
    // The history moves to its last entry with every client.
    connect(dtsDB, &DataSource::recordChanged, this, [this] {
        Dataset *historico = m_relvanta.tblClientesHistorico;
        // A history entry being edited keeps its place; only an open, idle history is moved.
        if (historico && historico->isActive() && !historico->isEditing())
            historico->last();
    });
}

void TcadClientes::MontarProcura()
{
    QStringList titulos;
    // There is one title per choice, from the first choice up to and including CNPJ in enum order,
    // so the radio index passed to ProcurarPor matches the enum value.
    for (int i = 0; i <= int(ProcuraClientes::Escolha::CNPJ); ++i)
        titulos << ProcuraClientes::Definicao(ProcuraClientes::Escolha(i)).titulo;
    rgpProcurarPor = PartesPessoas::MontarProcurarPor(
        *this, titulos, [this](int escolha) { ProcurarPor(escolha); }, grpProcurarPor);
    grdProcurar->setColumns({ { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 380 },
        { QStringLiteral("TX_FANTASIA"), QStringLiteral("Fantasia"), 300 },
        { QStringLiteral("CD_CLIENTE"), QStringLiteral("Código"), 90 } });
}

void TcadClientes::ProcurarPor(int escolha)
{
    // A change of search is ignored while a client is being edited, and a negative index is
    // ignored too.
    if (dtsDB->isEditing() || escolha < 0)
        return;
    const auto e = ProcuraClientes::Escolha(escolha);
    // The choice is applied to the clients table, then the incremental search edit switches to
    // that choice's field and starts empty with the focus.
    ProcuraClientes::Aplicar(*m_fiscaloria.tblClientes, e);
    edtProcurar->setFieldName(ProcuraClientes::Definicao(e).campo);
    edtProcurar->clear();
    edtProcurar->setFocus();
}

QAction *TcadClientes::NovaAcao(QMenu *menu, const char *nome, const QString &texto, bool habilitada)
{
    // Actions are made through the shared people parts with m_acoes and an object name;
    // LigarOperacoes and MostrarSelecao later look them up by these names.
    return PartesPessoas::NovaAcao(menu, nome, texto, habilitada, m_acoes);
}

void TcadClientes::MontarMenus()
{
    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(QStringLiteral("mnuPrincipal"));
    QMenu *opcoes = mnuPrincipal->addMenu(QStringLiteral("Opções"));
    QAction *cep = NovaAcao(opcoes, "mnuBuscarCep", QStringLiteral("Buscar pelo CEP"));
    cep->setShortcut(Qt::Key_F2);
    // As a window shortcut, F2 works from any control of this window.
    cep->setShortcutContext(Qt::WindowShortcut);
    connect(cep, &QAction::triggered, this, &TcadClientes::BuscarCep);

    QMenu *selecionar = mnuPrincipal->addMenu(QStringLiteral("Selecionar"));
    m_selecoes = new QActionGroup(this);
    // The group is exclusive, so checking one selection unchecks the last one and the menu shows
    // which selection is loaded.
    m_selecoes->setExclusive(true);
    // These object names are the keys that LigarOperacoes and MostrarSelecao look up; renaming one
    // here breaks those connections.
    const std::pair<const char *, const char *> selecoes[] = { { "mnuAtivos", "Ativos" }, { "mnuInativos", "Inativos" },
        { "mnuBloqueados", "Bloqueados" }, { "mnuSemEmail", "Clientes sem E-Mail" } };
    for (const auto &[nome, texto] : selecoes) {
        QAction *a = NovaAcao(selecionar, nome, QString::fromUtf8(texto));
        a->setCheckable(true);
        m_selecoes->addAction(a);
    }

    QMenu *operacoes = mnuPrincipal->addMenu(QStringLiteral("Operações"));
    NovaAcao(operacoes, "mnuConverterPotencial", QStringLiteral("Converter Cliente para Potencial"));

    QMenu *impressao = mnuPrincipal->addMenu(QStringLiteral("Impressão"));
    using Impressao = void (ImpressaoClientes::*)(QWidget *);
    const std::tuple<const char *, const char *, Impressao> relatorios[]
        = { { "mnuRelacaoClientes", "Relação de Clientes", &ImpressaoClientes::Relacao },
              { "mnuFichaCliente", "Ficha do Cliente", &ImpressaoClientes::Ficha },
              { "mnuFichaCadastral", "Ficha Cadastral", &ImpressaoClientes::FichaCadastral },
              { "mnuFichaFinanceira", "Ficha Financeira", &ImpressaoClientes::FichaFinanceira } };
    // Each report is a pointer to an ImpressaoClientes member. Each click builds a fresh
    // ImpressaoClientes and calls that member on it with the window as parent. The init-capture is
    // needed because a structured binding cannot be captured directly before C++20.
    for (const auto &[nome, texto, imprimir] : relatorios)
        connect(NovaAcao(impressao, nome, QString::fromUtf8(texto)), &QAction::triggered, this,
            [this, imprimir = imprimir] {
                if (SemPendencias())
                    (ImpressaoClientes(m_fiscaloria, m_relvanta, m_merka.tblClientesMovimento).*imprimir)(this);
            });
    connect(NovaAcao(impressao, "mnuEtiquetasNome", QStringLiteral("Etiquetas para Mala Direta (Nome)")),
        &QAction::triggered, this, [this] { ImprimirEtiquetas(false); });
    connect(NovaAcao(impressao, "mnuEtiquetasContatos", QStringLiteral("Etiquetas para Mala Direta (Contatos)")),
        &QAction::triggered, this, [this] { ImprimirEtiquetas(true); });

    QMenu *ferramentas = mnuPrincipal->addMenu(QStringLiteral("Ferramentas"));
    NovaAcao(ferramentas, "mnuVerificarIbge", QStringLiteral("Verificar Códigos IBGE"));
    NovaAcao(ferramentas, "mnuSemIbge", QStringLiteral("Mostrar Clientes sem Codigo IBGE"));

    QMenu *exportar = mnuPrincipal->addMenu(QStringLiteral("Exportar"));
    connect(
        NovaAcao(exportar, "mnuListaClientes", QStringLiteral("Lista de Clientes")), &QAction::triggered, this, [this] {
            // The exporter runs modally on the stack and is given m_sistema.IBODatabase.
            TfrmExportarClientes janela(m_sistema.IBODatabase, this);
            janela.exec();
        });
}

void TcadClientes::MontarStatus()
{
    pnlSelecao = new QLabel(this);
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    pnlStatus.append(pnlSelecao);
    // Widths follow the panels in order. Every panel is removed and re-added, so the selection
    // panel appended above ends up last. It gets a minimum width and a stretch of 1 to take the
    // spare room; every earlier panel has a fixed width.
    const int larguras[] = { 200, 200, 100, 100, 100, 50 };
    for (int i = 0; i < pnlStatus.size(); ++i) {
        stbStatus->removeWidget(pnlStatus[i]);
        const bool ultimo = i == pnlStatus.size() - 1;
        if (ultimo)
            pnlStatus[i]->setMinimumWidth(larguras[i]);
        else
            pnlStatus[i]->setFixedWidth(larguras[i]);
        stbStatus->addWidget(pnlStatus[i], ultimo ? 1 : 0);
        pnlStatus[i]->show();
    }
}

void TcadClientes::LigarNavegador()
{
    using B = DataNavigator::Button;
    // Insert runs Adicionar, which the client rules may refuse. The before-post hook lets
    // Confirmar cancel a save by returning false.
    navPrincipal->setAction(B::Insert, [this] { Adicionar(); });
    navPrincipal->setBeforeAction(B::Post, [this] { return Confirmar(); });
    // After the navigator's Edit, the form is enabled and the focus goes to the name, but only if
    // the source really entered edit.
    connect(navPrincipal, &DataNavigator::acted, this, [this](DataNavigator::Button botao) {
        if (botao == B::Edit && dtsDB->isEditing())
            EntrarEdicao();
    });
}

void TcadClientes::LigarVerificacoes()
{
    VerificacoesCliente &v = m_fiscaloria.regrasClientes().verificacoes();
    // The helper checks a field on editingFinished, but only while editing and only if the typed
    // value commits to the row; a failed check puts the focus back on the field.
    auto aoSair = [this](DataLineEdit *edit, std::function<bool()> verificacao) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, verificacao] {
            if (!dtsDB->isEditing() || !edit->commit())
                return;
            if (!verificacao())
                edit->setFocus();
        });
    };
    const Ui::PaginaCadastroCliente &u = pagCadastro->ui();
    // The document check is the only field check here whose failure holds the focus.
    aoSair(u.edtDocumento, [&v] { return v.VerificarDocumento(); });
    aoSair(u.edtInscricao, [&v] {
        v.VerificarInscricaoEstadual();
        return true; // a warning: the focus stays where the user moved it
    });
    aoSair(grpCabecalho->ui().edtNome, [&v] {
        v.VerificarNome();
        return true;
    });
    aoSair(grpCabecalho->ui().edtFantasia, [&v] {
        v.VerificarFantasia();
        return true;
    });
    DataTextComboBox *estado = u.cbxEstado;
    // The state check runs when the state combo accepts a value; an invalid state keeps the focus
    // on the combo.
    connect(estado, &DataTextComboBox::accepted, this, [this, estado, &v] {
        if (!dtsDB->isEditing())
            return;
        if (!v.VerificarEstado())
            estado->setFocus();
        else
            v.VerificarInscricaoEstadual(); // a warning, now that the state is known
    });
}

bool TcadClientes::Adicionar()
{
    // When the rules refuse a new client, the form is left as it was.
    if (!m_fiscaloria.regrasClientes().verificacoes().NovoCliente())
        return false;
    EntrarEdicao();
    return true;
}

bool TcadClientes::Confirmar()
{
    // The control being typed in hands its value to the row.
    focusNextChild();
    // If the typed values cannot be moved into the row, the save is cancelled before any rule
    // runs.
    if (!dtsDB->updateRecord())
        return false;
    // When the rules refuse the save, the focus goes to the name and the post is cancelled.
    if (m_fiscaloria.regrasClientes().verificacoes().ConfirmarGravacao())
        return true;
    grpCabecalho->ui().edtNome->setFocus();
    return false;
}

void TcadClientes::EntrarEdicao()
{
    DefinirEdicao(true);
    grpCabecalho->ui().edtNome->setFocus();
}

void TcadClientes::SairEdicao()
{
    DefinirEdicao(false);
}

void TcadClientes::DefinirEdicao(bool editando)
{
    grpCabecalho->setEnabled(editando);
    // The selection page is left out, so its filters, marks and buttons stay usable while
    // browsing.
    for (QWidget *pagina : { static_cast<QWidget *>(pagCadastro), static_cast<QWidget *>(pagInformacoes),
             static_cast<QWidget *>(pagEnderecos), static_cast<QWidget *>(pagFinanceiro),
             static_cast<QWidget *>(pagFaturamento), static_cast<QWidget *>(pagHistorico) })
        pagina->setEnabled(editando);
}

// After the labels, under Relvanta, one history entry for each marked
// client; then the whole selection shows again.
void TcadClientes::ImprimirEtiquetas(bool contatos)
{
    if (!SemPendencias())
        return;
    ImpressaoClientes impressao(m_fiscaloria, m_relvanta, m_merka.tblClientesMovimento);
    // If the labels are not printed, nothing else happens.
    if (!impressao.Etiquetas(
            contatos ? ImpressaoClientes::Etiqueta::Contatos : ImpressaoClientes::Etiqueta::Nomes, this))
        return;
    if (m_sistema.ModuloAtual == QLatin1String("RELVANTA")) {
        TcadClientesRegistro registro(m_fiscaloria, m_relvanta, this);
        registro.exec();
    }
    // Runs whether or not the history dialog was shown.
    impressao.FimEtiquetas();
}

void TcadClientes::AbrirRegistro(const QString &classe)
{
    // An unknown class name does nothing.
    const DescritorRegistro *descritor = Registros::Descritor(classe);
    if (!descritor)
        return;
    // The dialog gets the system and relvanta modules; the unique_ptr frees it after exec returns.
    const QList<QObject *> modulos { &m_sistema, &m_relvanta };
    const std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(*descritor, modulos, this));
    janela->exec();
}

void TcadClientes::BuscarCep()
{
    // The postal-code module is made at start-up, before any window.
    // A client being added or modified gets the address found: what was
    // typed so far goes to its fields first (a complement typed is kept).
    TdtmCep *cep = dtmCep();
    // Without a postal-code module, or if the typed values cannot be moved into the row, no lookup
    // is made.
    if (!cep || !dtsDB->updateRecord())
        return;
    // A search that finds nothing leaves the form as it was.
    if (!cep->BuscarPeloCep(*m_fiscaloria.tblClientes))
        return;
    // Editing is switched on after a find; the focus moves to the number only if the registration
    // tab is showing.
    DefinirEdicao(true);
    if (pcClientes->currentWidget() == TabSheet1)
        pagCadastro->ui().edtNumero->setFocus();
}

void TcadClientes::showEvent(QShowEvent *event)
{
    TmstCadastro::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, skip the
    // setup; each show the program requests redoes it.
    if (event->spontaneous())
        return;
    // Redone on each requested show, so a change in numbering or in the price-table names is
    // picked up.
    grpCabecalho->AjustarCodigo(m_sistema.NumeracaoAutomatica(QStringLiteral("FSC_CLIENTES")));
    if (m_merka.tblConfiguracao)
        pagFaturamento->MontarTabelas(*m_merka.tblConfiguracao);
    // The history tab is visible only under the RELVANTA module.
    pcClientes->setTabVisible(pcClientes->indexOf(pagHistorico), m_sistema.ModuloAtual == QLatin1String("RELVANTA"));
    // The window is shown more than once while it opens: the list is read once.
    if (!std::exchange(m_listaLida, true))
        SelecionarSituacao(QStringLiteral("A"));
}

void TcadClientes::done(int resultado)
{
    TmstCadastro::done(resultado);
    // A close that hid the window clears the open-register mark; a done that left the window
    // visible keeps it.
    if (!isVisible())
        m_fiscaloria.CadastroAberto.clear();
}

bool TcadClientes::SemPendencias()
{
    if (!dtsDB->isEditing())
        return true;
    Services::prompter().message(MessageType::Confirmation, MensagemPendentes);
    return false;
}

void TcadClientes::LigarOperacoes()
{
    const std::pair<const char *, const char *> situacoes[]
        = { { "mnuAtivos", "A" }, { "mnuInativos", "I" }, { "mnuBloqueados", "B" } };
    for (const auto &[nome, letra] : situacoes)
        connect(acao(QLatin1String(nome)), &QAction::triggered, this,
            [this, letra] { SelecionarSituacao(QLatin1String(letra)); });
    connect(acao(QStringLiteral("mnuSemEmail")), &QAction::triggered, this, [this] {
        if (SemPendencias())
            MostrarSelecao(int(m_selecao->SemEmail()));
    });
    connect(acao(QStringLiteral("mnuSemIbge")), &QAction::triggered, this, [this] {
        if (SemPendencias())
            MostrarSelecao(int(m_selecao->SemCodigoIbge()));
    });
    connect(acao(QStringLiteral("mnuVerificarIbge")), &QAction::triggered, this, &TcadClientes::VerificarIbge);
    connect(
        acao(QStringLiteral("mnuConverterPotencial")), &QAction::triggered, this, &TcadClientes::ConverterPotencial);
    // The navigator's Delete goes through Apagar, so deleting also needs no pending edit.
    navPrincipal->setAction(DataNavigator::Button::Delete, [this] { Apagar(); });

    const Ui::PaginaSelecaoClientes &s = pagSelecao->ui();
    connect(s.btnSelecionar, &QPushButton::clicked, this, &TcadClientes::SelecionarFiltro);
    // The mark helpers take a plain function over the whole clients table; a busy cursor wraps the
    // pass.
    const auto marcar = [this](bool (*operacao)(Dataset &)) {
        if (!SemPendencias())
            return;
        Formulario::CursorEspera();
        operacao(*m_fiscaloria.tblClientes);
        Formulario::CursorNormal();
    };
    connect(s.btnMarcarTodos, &QPushButton::clicked, this, [marcar] { marcar(&MarcacaoRegistros::MarcarTodos); });
    connect(s.btnDesmarcarTodos, &QPushButton::clicked, this, [marcar] { marcar(&MarcacaoRegistros::DesmarcarTodos); });
    // A toggle in the selection grid flips the current client's mark only when no edit is pending.
    s.grdSelecao->setToggle([this] {
        if (SemPendencias())
            MarcacaoRegistros::Alternar(*m_fiscaloria.tblClientes);
    });
}

void TcadClientes::LigarCatalogos()
{
    const Ui::PaginaCadastroCliente &u = pagCadastro->ui();
    // Reads a field of the current client row when a handler runs, not when it is set up.
    const auto campo
        = [this](const char *nome) { return m_fiscaloria.tblClientes->value(QLatin1String(nome)).toString(); };
    // The catalogue handlers add a typed name to relvanta together with the context it needs: a
    // neighbourhood with its city and state, a city with its state.
    u.cbxBairro->setCatalogueHandler([this, campo](const QString &nome) {
        CatalogoNomes(m_relvanta).IncluirBairro(nome, campo("TX_CIDADE"), campo("TX_ESTADO"));
    });
    u.cbxCidade->setCatalogueHandler(
        [this, campo](const QString &nome) { CatalogoNomes(m_relvanta).IncluirCidade(nome, campo("TX_ESTADO")); });
    u.cbxEstado->setCatalogueHandler([this](const QString &nome) { CatalogoNomes(m_relvanta).IncluirEstado(nome); });
    u.cbxPais->setCatalogueHandler([this](const QString &nome) { CatalogoNomes(m_relvanta).IncluirPais(nome); });
    // Leaving the city: an empty state and IBGE code come from the registry.
    connect(u.cbxCidade, &DataTextComboBox::accepted, this, [this] {
        if (dtsDB->isEditing())
            CodigosIbge(m_fiscaloria, m_relvanta).CidadeEscolhida(*m_fiscaloria.tblClientes);
    });
    // The selection page's names are not catalogued: a selection writes nothing.
    // A client saved brings its names to the lists at once.
    connect(m_fiscaloria.tblClientes, &Dataset::afterPost, this, [&u, campo] {
        u.cbxBairro->addName(campo("TX_BAIRRO"));
        u.cbxCidade->addName(campo("TX_CIDADE"));
        u.cbxEstado->addName(campo("TX_ESTADO"));
    });
}

void TcadClientes::MostrarSelecao(int resultado)
{
    // A refused or failed selection leaves the panel and the checked menu item as they were; an
    // empty one still updates them.
    if (resultado == int(SelecaoClientes::Resultado::Recusada) || resultado == int(SelecaoClientes::Resultado::Falhou))
        return;
    pnlSelecao->setText(m_selecao->painel());
    const QString painel = m_selecao->painel();
    for (const char *nome : { "mnuAtivos", "mnuInativos", "mnuBloqueados", "mnuSemEmail" }) {
        QAction *a = acao(QLatin1String(nome));
        // The no-e-mail selection's panel reads "Sem E-Mail", so that menu text is mapped before
        // comparing; the others compare as written. For example, a panel reading "Inativos" checks
        // mnuInativos.
        const QString texto
            = a->text() == QLatin1String("Clientes sem E-Mail") ? QStringLiteral("Sem E-Mail") : a->text();
        if (texto == painel)
            a->setChecked(true);
    }
}

void TcadClientes::SelecionarSituacao(const QString &situacao)
{
    if (SemPendencias())
        MostrarSelecao(int(m_selecao->SelecionarSituacao(situacao)));
}

void TcadClientes::SelecionarFiltro()
{
    if (!SemPendencias())
        return;
    const SelecaoClientes::Resultado resultado = m_selecao->Selecionar(pagSelecao->Filtro());
    // Only an empty result gets a message here; MostrarSelecao then updates the panel for it as
    // well.
    if (resultado == SelecaoClientes::Resultado::Vazia)
        Services::prompter().message(MessageType::Information, SelecaoClientes::SemRegistros);
    MostrarSelecao(int(resultado));
}

void TcadClientes::Apagar()
{
    if (SemPendencias())
        ExclusaoCliente(m_fiscaloria, m_relvanta).Confirmar();
}

void TcadClientes::ConverterPotencial()
{
    Dataset &clientes = *m_fiscaloria.tblClientes;
    // Needs no pending edit and a current client.
    if (!SemPendencias() || !clientes.isActive() || clientes.isEmpty())
        return;
    const QString pergunta = ConversaoClientePotencial::Pergunta(clientes.value(QStringLiteral("TX_NOME")).toString());
    // The conversion runs only on an explicit Yes; No is the default button.
    if (Services::prompter().message(MessageType::Confirmation, pergunta, MessageButtons::YesNoDefaultNo)
        != MessageAnswer::Yes)
        return;
    // The busy cursor covers only the conversion, after the question has been answered.
    Formulario::CursorEspera();
    ConversaoClientePotencial(m_fiscaloria, m_relvanta).Converter();
    Formulario::CursorNormal();
}

void TcadClientes::VerificarIbge()
{
    if (!SemPendencias())
        return;
    Formulario::CursorEspera();
    // The check runs over the clients under the busy cursor, after the pending-edit check.
    CodigosIbge(m_fiscaloria, m_relvanta).Verificar();
    Formulario::CursorNormal();
}

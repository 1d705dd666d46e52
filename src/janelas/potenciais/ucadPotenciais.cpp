/*
 * Runs the prospects window: it opens the tables it needs, sets the prospects table into its
 * source, and builds the letter bar, header, pages, menus and status panel around the inherited
 * navigator and tabs. Editing state drives the layout: while a record is being inserted or edited,
 * the header and editing pages are enabled, and almost every menu and button action first checks
 * SemPendencias, giving up with a message. Selections go through a SelecaoPotenciais that loads
 * the list and reports its panel text; the first real show applies the active-prospects selection.
 * The constructor's steps must run in their order, since later steps use widgets earlier ones
 * create.
 */
#include "janelas/potenciais/ucadPotenciais.h"

#include "ui_CabecalhoPotencial.h"
#include "ui_PaginaCadastroPotencial.h"
#include "ui_PaginaClassificacaoPotencial.h"
#include "ui_PaginaSelecaoPotenciais.h"

#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "framework/dataaware/LetterBar.h"
#include "framework/dataaware/PresentationSwitch.h"
#include "framework/services/Services.h"
#include "framework/ufrmGauge.h"
#include "janelas/comum/PaginaHistorico.h"
#include "janelas/comum/PartesPessoas.h"
#include "janelas/exportacao/ufrmExportarPotenciais.h"
#include "janelas/potenciais/CabecalhoPotencial.h"
#include "janelas/potenciais/PaginaCadastroPotencial.h"
#include "janelas/potenciais/PaginaClassificacaoPotencial.h"
#include "janelas/potenciais/PaginaInformacoesPotencial.h"
#include "janelas/potenciais/PaginaSelecaoPotenciais.h"
#include "janelas/potenciais/ucadPotenciaisRegistro.h"
#include "janelas/registros/ucadRegistro.h"
#include "registries/Registros.h"
#include "relationship/CatalogacaoEnderecos.h"
#include "relationship/ConversaoPotencialCliente.h"
#include "relationship/DuplicidadePotencial.h"
#include "relationship/ExclusaoPotencial.h"
#include "relationship/PotenciaisRelvanta.h"
#include "relationship/SelecaoPotenciais.h"
#include "relationship/importacao/ImportacaoPotenciais.h"
#include "relationship/impressao/ImpressaoPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "system/MarcacaoRegistros.h"
#include "system/udtmSistema.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// The hourglass while a piece of work runs.
struct CursorOcupado
{
    // The override cursor is pushed here and popped in the destructor, so it is restored even when
    // the work throws.
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    // Copying is barred so each object restores exactly the one cursor it set.
    CursorOcupado(const CursorOcupado &) = delete;
    CursorOcupado &operator=(const CursorOcupado &) = delete;
};

void abrir(Dataset *ds)
{
    // Missing tables and ones already open are left alone, so the call can be repeated.
    if (ds && !ds->isActive())
        ds->open();
}

// The "Procurar por" choices: caption, ordering item, field searched.
struct Procura
{
    const char *titulo;
    int ordem;
    const char *campo;
};
// The position in this array is the radio choice: "Código" is choice 2, ordering 3 over
// CD_POTENCIAL.
const Procura Procuras[]
    = { { "Nome", 1, "TX_NOME" }, { "Fantasia", 2, "TX_FANTASIA" }, { "Código", 3, "CD_POTENCIAL" } };

} // namespace

TcadPotenciais::TcadPotenciais(
    TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TmstCadastro(QStringLiteral("cadPotenciais"), parent)
    , m_sistema(sistema)
    , m_relvanta(relvanta)
    , m_fiscaloria(fiscaloria)
    , m_selecao(std::make_unique<SelecaoPotenciais>(relvanta))
{
    // Only the window built last is kept here; the destructor clears it only if it still points to
    // this one.
    s_aberta = this;
    setWindowTitle(QStringLiteral("Potenciais"));
    // The tables must be open before the prospects table is put into the source and the pages bind
    // to it.
    AbrirDados();
    dtsDB->setDataset(relvanta.tblPotenciais);

    barLetras = new LetterBar(dtsDB, QStringLiteral("TX_NOME"), this);
    barLetras->setObjectName(QStringLiteral("barLetras"));
    // The letter bar moves the record only when no edit is pending.
    barLetras->setCheck([this] { return SemPendencias(); });
    // The header must exist before MontarPaginas, which adds its name label to the document
    // switch.
    grpCabecalho = new CabecalhoPotencial(dtsDB, this);
    MontarPaginas();
    MontarBotoesRegistros();
    MontarProcura();
    MontarMenus();
    MontarStatus();
    LigarEdicao();
    LigarSelecao();

    // The navigator is taken out and put back so the order from the top is letter bar, navigator,
    // header.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->removeWidget(navPrincipal);
    layout->insertWidget(0, barLetras);
    layout->insertWidget(1, navPrincipal);
    layout->insertWidget(2, grpCabecalho);
    layout->setMenuBar(mnuPrincipal);
    // The window opens with the header and editing pages disabled until a record is inserted or
    // edited.
    DefinirEdicao(false);
    resize(1100, 720);
}

TcadPotenciais::~TcadPotenciais()
{
    if (s_aberta == this)
        s_aberta = nullptr;
}

// What the window shows and looks up, opened once for the whole window.
// The settings come before the attendants, whose list hangs on them. The
// list itself is read once, by the selection the window shows with.
void TcadPotenciais::AbrirDados()
{
    TdtmSistema &s = m_sistema;
    TdtmRelvanta &r = m_relvanta;
    for (Dataset *ds : { s.tblUsuarios, s.tblEmpresa, s.tblRelatorios })
        abrir(ds);
    for (Dataset *ds : { r.tblPerfisPotenciais, r.tblAcoes, r.tblConfiguracao, r.tblAtendentes, r.tblOrigens,
             r.tblPotenciaisContatos, r.tblPotenciaisHistorico, r.tblSituacoes, r.tblAtividades, r.tblSegmentos,
             r.tblRegioes, r.tblPaises, r.tblEstados, r.tblCidades, r.tblBairros })
        abrir(ds);
}

void TcadPotenciais::MontarPaginas()
{
    // The registration page goes into the inherited first tab with a margin-free layout.
    pagCadastro = new PaginaCadastroPotencial(m_relvanta, dtsDB, TabSheet1);
    auto *cadastro = new QVBoxLayout(TabSheet1);
    cadastro->setContentsMargins(0, 0, 0, 0);
    cadastro->addWidget(pagCadastro);
    pagCadastro->apresentacao()->addLabel(
        grpCabecalho->ui().lblNome, QStringLiteral("Nome"), QStringLiteral("Razão Social"));
    // Applied at once so the document and name labels match the current record's type before any
    // change.
    pagCadastro->apresentacao()->apply();

    pagHistorico = new PaginaHistorico(m_relvanta, m_relvanta.tblPotenciaisHistorico, pcClientes);
    pagClassificacao = new PaginaClassificacaoPotencial(
        m_relvanta, dtsDB, [this](bool limitar) { pagHistorico->LimitarAtendentes(limitar); }, pcClientes);
    pagInformacoes = new PaginaInformacoesPotencial(dtsDB, pcClientes);
    pagSelecao = new PaginaSelecaoPotenciais(m_relvanta, dtsDB, pcClientes);

    // Each page is inserted at the old index of TabSheet2, pushing it right: with TabSheet2 at 1,
    // the four pages take 1 to 4 and TabSheet2 moves to 5.
    const int procurar = pcClientes->indexOf(TabSheet2);
    pcClientes->insertTab(procurar, pagClassificacao, QStringLiteral("Classificação"));
    pcClientes->insertTab(procurar + 1, pagInformacoes, QStringLiteral("Informações"));
    pcClientes->insertTab(procurar + 2, pagHistorico, QStringLiteral("Histórico"));
    pcClientes->insertTab(procurar + 3, pagSelecao, QStringLiteral("Selecionar"));
    // The history shows its most recent entry with every prospect.
    connect(dtsDB, &DataSource::recordChanged, this, [this] {
        Dataset *historico = m_relvanta.tblPotenciaisHistorico;
        // A history entry being edited is left where it is.
        if (historico && historico->isActive() && !historico->isEditing())
            historico->last();
    });
    connect(pcClientes, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pcClientes->widget(pagina) == pagHistorico)
            EntrarHistorico();
    });
}

void TcadPotenciais::MontarBotoesRegistros()
{
    const auto ligar = [this](QPushButton *botao, const char *classe) {
        // The class name is a string literal, so capturing its pointer is enough for the lambda's
        // lifetime.
        connect(botao, &QPushButton::clicked, this, [this, classe] { AbrirRegistro(QLatin1String(classe)); });
    };
    ligar(pagCadastro->ui().btnPerfil, "TcadPerfisPotenciais");
    const Ui::PaginaClassificacaoPotencial &c = pagClassificacao->ui();
    ligar(c.btnOrigem, "TcadOrigens");
    ligar(c.btnAtendente, "TcadAtendentes");
    ligar(c.btnSegmento, "TcadSegmentos");
    ligar(c.btnAtividade, "TcadAtividades");
}

void TcadPotenciais::MontarProcura()
{
    QStringList titulos;
    // The captions follow Procuras in order, so the radio index sent to ProcurarPor indexes the
    // same array.
    for (const Procura &procura : Procuras)
        titulos << QString::fromUtf8(procura.titulo);
    rgpProcurarPor = PartesPessoas::MontarProcurarPor(
        *this, titulos, [this](int escolha) { ProcurarPor(escolha); }, grpProcurarPor);
    grdProcurar->setColumns({ { QStringLiteral("TX_NOME"), QStringLiteral("Nome do Cliente / Razão Social"), 420 },
        { QStringLiteral("TX_FANTASIA"), QStringLiteral("Nome Fantasia"), 320 },
        { QStringLiteral("CD_POTENCIAL"), QStringLiteral("Código"), 90 } });
}

void TcadPotenciais::ProcurarPor(int escolha)
{
    // No change while a record is edited, and a choice outside the array, such as -1, is ignored.
    if (dtsDB->isEditing() || escolha < 0 || escolha >= int(std::size(Procuras)))
        return;
    // The list is reordered first, then the incremental search is pointed at the matching field,
    // emptied and focused.
    m_relvanta.potenciais().Ordenar(Procuras[escolha].ordem);
    edtProcurar->setFieldName(QLatin1String(Procuras[escolha].campo));
    edtProcurar->clear();
    edtProcurar->setFocus();
}

QAction *TcadPotenciais::NovaAcao(QMenu *menu, const char *nome, const QString &texto, bool habilitada)
{
    return PartesPessoas::NovaAcao(menu, nome, texto, habilitada, m_acoes);
}

void TcadPotenciais::MontarMenus()
{
    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(QStringLiteral("mnuPrincipal"));
    QMenu *selecionar = mnuPrincipal->addMenu(QStringLiteral("Selecionar"));
    const std::pair<const char *, const char *> selecoes[]
        = { { "mnuAtivos", "Ativos" }, { "mnuInativos", "Inativos" }, { "mnuSemEmail", "Potenciais sem E-Mail" },
              { "mnuComEmail", "Potenciais com E-Mail" }, { "mnuSemHistorico", "Potenciais sem Histórico" } };
    // The index i is cast to SelecaoPotenciais::Item, so this array's order must stay in step with
    // that enumeration.
    for (int i = 0; i < int(std::size(selecoes)); ++i)
        connect(NovaAcao(selecionar, selecoes[i].first, QString::fromUtf8(selecoes[i].second)), &QAction::triggered,
            this, [this, i] {
                if (SemPendencias())
                    AplicarSelecao(i);
            });

    QMenu *operacoes = mnuPrincipal->addMenu(QStringLiteral("Operações"));
    connect(NovaAcao(operacoes, "mnuConverterPotencial", QStringLiteral("Converter Potencial para Cliente")),
        &QAction::triggered, this, &TcadPotenciais::ConverterAtual);
    connect(NovaAcao(operacoes, "mnuConverterMultiplos", QStringLiteral("Converter Múltiplos Potenciais para Cliente")),
        &QAction::triggered, this, &TcadPotenciais::ConverterLista);

    QMenu *impressao = mnuPrincipal->addMenu(QStringLiteral("Impressão"));
    connect(NovaAcao(impressao, "mnuRelacaoPotenciais", ImpressaoPotenciais::NomeRelacao), &QAction::triggered, this,
        [this] { ImpressaoPotenciais(m_relvanta).Relacao(this); });
    connect(
        NovaAcao(impressao, "mnuFichaPotencial", ImpressaoPotenciais::NomeFicha), &QAction::triggered, this, [this] {
            if (SemPendencias())
                ImpressaoPotenciais(m_relvanta).Ficha(this);
        });
    connect(NovaAcao(impressao, "mnuEtiquetasNomes", QStringLiteral("Etiquetas para Mala Direta (Nomes)")),
        &QAction::triggered, this, [this] { ImprimirEtiquetas(false); });
    connect(NovaAcao(impressao, "mnuEtiquetasContatos", QStringLiteral("Etiquetas para Mala Direta (Contatos)")),
        &QAction::triggered, this, [this] { ImprimirEtiquetas(true); });

    // The text imports, the address catalogue and the export.
    QMenu *ferramentas = mnuPrincipal->addMenu(QStringLiteral("Ferramentas"));
    connect(NovaAcao(ferramentas, "mnuImportarPotenciais", QStringLiteral("Importar Potenciais")), &QAction::triggered,
        this, [this] { ImportarTexto(ImportacaoTexto::Potenciais); });
    connect(NovaAcao(ferramentas, "mnuImportarContatos", QStringLiteral("Importar Contatos")), &QAction::triggered,
        this, [this] { ImportarTexto(ImportacaoTexto::Contatos); });
    connect(NovaAcao(ferramentas, "mnuImportarHistorico", QStringLiteral("Importar Histórico")), &QAction::triggered,
        this, [this] { ImportarTexto(ImportacaoTexto::Historico); });
    ferramentas->addSeparator();
    connect(NovaAcao(ferramentas, "mnuCatalogar", CatalogacaoEnderecos::Titulo), &QAction::triggered, this,
        &TcadPotenciais::Catalogar);
    QMenu *exportar = mnuPrincipal->addMenu(QStringLiteral("Exportar"));
    connect(NovaAcao(exportar, "mnuListaPotenciais", QStringLiteral("Lista de Potenciais")), &QAction::triggered, this,
        [this] {
            // The export dialog runs modally on the stack with the system database and is
            // destroyed when it closes.
            TfrmExportarPotenciais janela(m_sistema.IBODatabase, this);
            janela.exec();
        });
}

void TcadPotenciais::MontarStatus()
{
    pnlSelecao = new QLabel(this);
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    pnlSelecao->setMinimumWidth(110);
    pnlStatus.append(pnlSelecao);
    // The panel takes the status bar's stretch, and is also kept in pnlStatus.
    stbStatus->addWidget(pnlSelecao, 1);
}

void TcadPotenciais::LigarEdicao()
{
    using B = DataNavigator::Button;
    // Deleting goes through Apagar, which refuses while an edit is pending.
    navPrincipal->setAction(B::Delete, [this] { Apagar(); });
    connect(navPrincipal, &DataNavigator::acted, this, [this](DataNavigator::Button botao) {
        // Focus moves to the name only when the action left the record in editing state.
        if ((botao == B::Insert || botao == B::Edit) && dtsDB->isEditing())
            grpCabecalho->ui().edtNome->setFocus();
    });
    // Every change of the source's state turns the header and editing pages on or off.
    connect(dtsDB, &DataSource::stateChanged, this, [this] { DefinirEdicao(dtsDB->isEditing()); });
    // A new prospect named like another one gets a warning; the typing goes on.
    const auto aoSair = [this](DataLineEdit *edit, bool nome) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, nome] {
            // Only a record being inserted, with a non-blank text that the edit managed to write
            // into the record, is checked; the commit comes first so the check reads the typed
            // value.
            if (dtsDB->state() != Dataset::State::Insert || edit->text().trimmed().isEmpty() || !edit->commit())
                return;
            DuplicidadePotencial duplicidade(m_relvanta);
            nome ? duplicidade.VerificarNome() : duplicidade.VerificarFantasia();
        });
    };
    aoSair(grpCabecalho->ui().edtNome, true);
    aoSair(grpCabecalho->ui().edtFantasia, false);
}

void TcadPotenciais::LigarSelecao()
{
    const Ui::PaginaSelecaoPotenciais &u = pagSelecao->ui();
    connect(u.btnSelecionar, &QPushButton::clicked, this, &TcadPotenciais::Selecionar);
    connect(u.btnMarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodos(true); });
    connect(u.btnDesmarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodos(false); });
    u.grdSelecao->setToggle([this] { Alternar(); });
}

bool TcadPotenciais::SemPendencias()
{
    // Nothing pending: the caller may go on.
    if (!dtsDB->isEditing())
        return true;
    // With a pending edit the user is told and the caller must stop.
    Services::prompter().message(MessageType::Confirmation, MensagemPendentes);
    return false;
}

void TcadPotenciais::DefinirEdicao(bool editando)
{
    grpCabecalho->setEnabled(editando);
    // The selection page is not in this list, so it stays usable while editing.
    for (QWidget *pagina : { static_cast<QWidget *>(pagCadastro), static_cast<QWidget *>(pagClassificacao),
             static_cast<QWidget *>(pagInformacoes), static_cast<QWidget *>(pagHistorico) })
        pagina->setEnabled(editando);
}

// A prospect being added is saved before its history is written to, and
// stays open for editing.
void TcadPotenciais::EntrarHistorico()
{
    Dataset *potenciais = dtsDB->dataset();
    if (!potenciais || potenciais->state() != Dataset::State::Insert)
        return;
    // If posting fails the record stays in insert state; a record already saved and edited is left
    // untouched by the early return.
    if (dtsDB->post())
        potenciais->edit();
}

void TcadPotenciais::AplicarSelecao(int item)
{
    // The hourglass lasts through the selection and the panel update.
    CursorOcupado ocupado;
    m_selecao->Aplicar(SelecaoPotenciais::Item(item));
    MostrarPainel();
}

void TcadPotenciais::MostrarPainel()
{
    pnlSelecao->setText(m_selecao->Painel());
}

void TcadPotenciais::Selecionar()
{
    if (!SemPendencias())
        return;
    bool achou = false;
    {
        // The cursor is scoped to the query alone, so it is gone before any message appears.
        CursorOcupado ocupado;
        achou = m_selecao->Selecionar(pagSelecao->Filtro());
    }
    if (!achou) {
        Services::prompter().message(MessageType::Information, SelecaoPotenciais::MensagemSemRegistros);
        // A selection that finds nothing falls back to the active prospects.
        AplicarSelecao(int(SelecaoPotenciais::Item::Ativos));
        return;
    }
    MostrarPainel();
}

void TcadPotenciais::MarcarTodos(bool marcar)
{
    Dataset *potenciais = dtsDB->dataset();
    // The pending check comes first, then a closed list does nothing.
    if (!SemPendencias() || !potenciais->isActive())
        return;
    CursorOcupado ocupado;
    marcar ? MarcacaoRegistros::MarcarTodos(*potenciais) : MarcacaoRegistros::DesmarcarTodos(*potenciais);
}

void TcadPotenciais::Alternar()
{
    Dataset *potenciais = dtsDB->dataset();
    // Nothing is toggled with a pending edit, a closed list or an empty one.
    if (SemPendencias() && potenciais->isActive() && !potenciais->isEmpty())
        MarcacaoRegistros::Alternar(*potenciais);
}

void TcadPotenciais::Apagar()
{
    if (SemPendencias())
        ExclusaoPotencial(m_relvanta).Apagar();
}

void TcadPotenciais::Catalogar()
{
    if (!SemPendencias())
        return;
    CursorOcupado ocupado;
    // The progress window closes (and is destroyed) when the run ends.
    auto *progresso = new TfrmGauge(this);
    progresso->setWindowTitle(CatalogacaoEnderecos::Titulo);
    CatalogacaoEnderecos(m_relvanta, *progresso).Catalogar();
    // The catalogue may have closed the window itself; finish runs only while it is still shown.
    if (progresso->isVisible())
        progresso->finish();
}

// The file is asked for before anything else; the progress window shows
// the records as they go, and the list is read again afterwards (the
// import reads prospects by their code over the whole table). A refusal,
// a stop or a failed write was told by the import; a finished import tells
// how many records it wrote.
void TcadPotenciais::ImportarTexto(ImportacaoTexto qual)
{
    if (!SemPendencias())
        return;
    using I = ImportacaoPotenciais;
    // Cancelling the file dialog gives an empty name, and nothing else happens.
    const QString arquivo = I::PerguntarArquivo(qual == ImportacaoTexto::Potenciais ? I::ArquivoPotenciais
            : qual == ImportacaoTexto::Contatos                                     ? I::ArquivoContatos
                                                                                    : I::ArquivoHistorico);
    if (arquivo.isEmpty())
        return;
    const QString titulo = qual == ImportacaoTexto::Potenciais ? I::TituloPotenciais
        : qual == ImportacaoTexto::Contatos                    ? I::TituloContatos
                                                               : I::TituloHistorico;
    I::Resultado resultado;
    {
        // The progress window is scoped so it is gone before the closing message.
        GaugeProgress progresso(this, titulo);
        I importacao(m_relvanta, progresso);
        resultado = qual == ImportacaoTexto::Potenciais ? importacao.ImportarPotenciais(arquivo)
            : qual == ImportacaoTexto::Contatos         ? importacao.ImportarContatos(arquivo)
                                                        : importacao.ImportarHistorico(arquivo);
    }
    // Only a successful run shows the count here.
    if (resultado.ok)
        Services::prompter().message(MessageType::Information, I::MensagemConcluida(resultado));
}

// The labels leave the list on the marked prospects, for whom an action is
// then recorded.
void TcadPotenciais::ImprimirEtiquetas(bool contatos)
{
    if (!SemPendencias())
        return;
    const auto tipo = contatos ? ImpressaoPotenciais::Etiqueta::Contatos : ImpressaoPotenciais::Etiqueta::Nomes;
    // When printing does not go ahead, no action is recorded.
    if (!ImpressaoPotenciais(m_relvanta).Etiquetas(tipo, this))
        return;
    // The recording dialog runs modally and is destroyed on return.
    TcadPotenciaisRegistro registro(m_relvanta, this);
    registro.exec();
}

void TcadPotenciais::ConverterAtual()
{
    if (SemPendencias())
        ConversaoPotencialCliente(m_relvanta, m_fiscaloria).ConverterAtual();
}

void TcadPotenciais::ConverterLista()
{
    if (SemPendencias())
        ConversaoPotencialCliente(m_relvanta, m_fiscaloria).ConverterLista();
}

void TcadPotenciais::AbrirRegistro(const QString &classe)
{
    const DescritorRegistro *descritor = Registros::Descritor(classe);
    // A class name with no registry descriptor does nothing.
    if (!descritor)
        return;
    const QList<QObject *> modulos { &m_sistema, &m_relvanta };
    // The registry window is owned here and deleted after it closes.
    const std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(*descritor, modulos, this));
    janela->exec();
    // The registry may have changed, so the selection page's segment, activity and profile lists
    // are read again.
    pagSelecao->Recarregar();
}

void TcadPotenciais::showEvent(QShowEvent *event)
{
    // The base handler runs first.
    TmstCadastro::showEvent(event);
    // The window is shown more than once while it opens: the list is read once.
    if (!event->spontaneous() && !std::exchange(m_listaLida, true))
        AplicarSelecao(int(SelecaoPotenciais::Item::Ativos));
}

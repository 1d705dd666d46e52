/*
 * Builds the prospect-import window and runs its three steps against ImportacaoPlanilhaPotenciais,
 * whose table the grid's model wraps, so the window, the model and the import share that table.
 * Each step commits a pending grid edit through the navigator, does its work under a busy cursor
 * and then calls Recarregar so the grid and navigator reflect the new rows. The import reports
 * status text through a callback, and the m_importando flag decides whether that text also
 * repaints the grid's rows. The constructor stores itself in s_aberta and the destructor clears
 * both that pointer and the callback.
 */
#include "janelas/importacao/ufrmPotenciaisImportar.h"

#include "ui_ufrmPotenciaisImportar.h"

#include "framework/CursorOcupado.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/services/Services.h"
#include "framework/ufrmGauge.h"
#include "janelas/importacao/ModeloTabelaImportacao.h"
#include "relationship/importacao/TabelaImportacao.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

// Members initialise in declaration order, m_ui, m_progresso, then m_importacao, so the gauge
// already exists when the import takes a reference to it.
TfrmPotenciaisImportar::TfrmPotenciaisImportar(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TmstMaster(QStringLiteral("frmPotenciaisImportar"), parent)
    , m_ui(std::make_unique<Ui::ufrmPotenciaisImportar>())
    , m_progresso(std::make_unique<GaugeProgress>(this, ImportacaoPlanilhaPotenciais::TituloProgresso))
    , m_importacao(relvanta, fiscaloria, *m_progresso)
{
    // From here Aberta() returns this window until the destructor clears it.
    s_aberta = this;
    setWindowTitle(QStringLiteral("Importar Clientes Potenciais"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_ui->setupUi(conteudo());
    MontarGrade();
    MontarLegenda();
    MontarMenu();
    connect(m_ui->btnLerArquivo, &QPushButton::clicked, this, &TfrmPotenciaisImportar::LerArquivo);
    connect(m_ui->btnAplicarOpcoes, &QPushButton::clicked, this, &TfrmPotenciaisImportar::AplicarOpcoes);
    connect(m_ui->btnImportarClientes, &QPushButton::clicked, this, &TfrmPotenciaisImportar::ImportarClientes);
    // The callback captures this; the destructor resets it so the import no longer calls into a
    // window that is being destroyed.
    m_importacao.aoMudarStatus = [this](const QString &texto) { MostrarStatus(texto); };
    stbStatus()->setSizeGripEnabled(true);
    // Within the screen, its frame too, so the status line shows on a small one.
    QSize tamanho(1180, 800);
    // With 1326x668 available the target becomes 1286x608, bounded to 1180x608; on a large screen
    // 1180x800 stays.
    if (const QScreen *tela = screen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(40, 60));
    resize(tamanho);
}

TfrmPotenciaisImportar::~TfrmPotenciaisImportar()
{
    m_importacao.aoMudarStatus = nullptr;
    // Cleared only if it still points here, so a newer window registered since is kept.
    if (s_aberta == this)
        s_aberta = nullptr;
}

void TfrmPotenciaisImportar::MontarGrade()
{
    m_modelo = new ModeloTabelaImportacao(m_importacao.tabela(), this);
    QTableView *grade = m_ui->grdImportacao;
    grade->setModel(m_modelo);
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    // A column as wide as its field (up to 30 characters) or its heading.
    const QFontMetrics medida = grade->fontMetrics();
    const int caractere = medida.averageCharWidth();
    for (int c = 0; c < TabelaImportacao::colunas(); ++c) {
        const TabelaImportacao::Campo &campo = TabelaImportacao::Campos()[c];
        const int titulo = medida.horizontalAdvance(campo.titulo) + 3 * caractere;
        // With an average character of 7 px and a caption 60 px wide: a 50-character field gives
        // max(81, 224) = 224 px; a 5-character field gives max(81, 49) = 81 px.
        grade->setColumnWidth(c, qMax(titulo, (qMin(campo.largura, 30) + 2) * caractere));
    }
    // The status step 3 gives each row comes first.
    QHeaderView *titulos = grade->horizontalHeader();
    // Only the view's visual order changes; model column indices stay as TabelaImportacao numbers
    // them.
    titulos->moveSection(titulos->visualIndex(TabelaImportacao::Indice(QStringLiteral("TX_IMPORTACAO"))), 0);
    // AnyKeyPressed lets typing over a cell start editing without a double-click.
    grade->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The navigator drives the grid; the steps below trigger its Post to commit an edit still open
    // in a cell.
    navImportacao = new DataNavigator(grade, conteudo());
    navImportacao->setObjectName(QStringLiteral("navImportacao"));
    m_ui->layNavegador->addWidget(navImportacao);
}

// A swatch a status, in its grid colour, under "Importação:".
void TfrmPotenciaisImportar::MontarLegenda()
{
    // Swatches follow Situacoes() order and are named lblLegenda0, lblLegenda1 and so on by that
    // position.
    const QList<ModeloTabelaImportacao::Situacao> &situacoes = ModeloTabelaImportacao::Situacoes();
    for (int i = 0; i < situacoes.size(); ++i) {
        auto *amostra = new QLabel(situacoes[i].legenda, m_ui->wdgPassos);
        amostra->setObjectName(QStringLiteral("lblLegenda%1").arg(i));
        amostra->setFrameShape(QFrame::Box);
        amostra->setMargin(2);
        amostra->setAutoFillBackground(true);
        QPalette cores = amostra->palette();
        cores.setColor(QPalette::Window, situacoes[i].cor);
        // The text is forced to black so it reads on every status colour whatever the style's
        // palette.
        cores.setColor(QPalette::WindowText, Qt::black);
        amostra->setPalette(cores);
        m_ui->layLegenda->addWidget(amostra);
    }
}

void TfrmPotenciaisImportar::MontarMenu()
{
    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(QStringLiteral("mnuPrincipal"));
    QMenu *ajuda = mnuPrincipal->addMenu(QStringLiteral("Ajuda"));
    mnuInstrucoes = ajuda->addAction(QStringLiteral("Instruções"));
    mnuInstrucoes->setObjectName(QStringLiteral("mnuInstrucoes"));
    connect(mnuInstrucoes, &QAction::triggered, this, &TfrmPotenciaisImportar::Instrucoes);
    layout()->setMenuBar(mnuPrincipal);
}

QString TfrmPotenciaisImportar::FiltroArquivo()
{
    // The filter is description|pattern pairs separated by "|"; the .xlsx pair is appended after
    // the import's own.
    return ImportacaoPlanilhaPotenciais::Filtro + QStringLiteral("|Arquivo Excel (*.xlsx)|*.xlsx");
}

FormatacaoImportacao TfrmPotenciaisImportar::Formatacao() const
{
    FormatacaoImportacao f;
    f.formatarCep = m_ui->chkFormatarCep->isChecked();
    f.formatarCpf = m_ui->chkFormatarCpf->isChecked();
    f.formatarCnpj = m_ui->chkFormatarCnpj->isChecked();
    f.formatarCodigo = m_ui->chkFormatarCodigo->isChecked();
    f.formatarDocumento = m_ui->chkFormatarDocumento->isChecked();
    return f;
}

ImportacaoPlanilhaPotenciais::Opcoes TfrmPotenciaisImportar::Opcoes() const
{
    using C = ImportacaoPlanilhaPotenciais::Chave;
    ImportacaoPlanilhaPotenciais::Opcoes o;
    o.naoImportarVazios = m_ui->chkNaoImportarVazios->isChecked();
    o.criarCodigo = m_ui->chkCriarCodigo->isChecked();
    const std::pair<QRadioButton *, C> chaves[]
        = { { m_ui->rbCodigoCliente, C::CodigoCliente }, { m_ui->rbNomeEmpresa, C::NomeEmpresa },
              { m_ui->rbNomeCliente, C::NomeCliente }, { m_ui->rbCpf, C::Cpf }, { m_ui->rbCnpj, C::Cnpj } };
    // Every checked button overwrites o.chave, so the last checked in this list wins; if none is
    // checked the key keeps Opcoes' default.
    for (const auto &[botao, chave] : chaves)
        if (botao->isChecked())
            o.chave = chave;
    return o;
}

bool TfrmPotenciaisImportar::LerArquivo()
{
    const QString arquivo = Services::prompter().openFile(
        ImportacaoPlanilhaPotenciais::TituloArquivo, FiltroArquivo(), ImportacaoPlanilhaPotenciais::Extensao);
    // A cancelled dialog returns false and leaves the table and grid untouched.
    if (arquivo.isEmpty())
        return false;
    bool lido = false;
    {
        // The busy cursor lasts only for this block; the grid is reloaded whether or not reading
        // succeeded.
        CursorOcupado ocupado;
        lido = m_importacao.Ler(arquivo);
        Recarregar();
    }
    return lido;
}

void TfrmPotenciaisImportar::AplicarOpcoes()
{
    // Posting first makes the options work on a value still being typed in a cell.
    navImportacao->trigger(DataNavigator::Button::Post);
    CursorOcupado ocupado;
    m_importacao.AplicarOpcoes(Formatacao());
    Recarregar();
}

ImportacaoPlanilhaPotenciais::Resultado TfrmPotenciaisImportar::ImportarClientes()
{
    navImportacao->trigger(DataNavigator::Button::Post);
    ImportacaoPlanilhaPotenciais::Resultado resultado;
    {
        CursorOcupado ocupado;
        // The flag is true only while Importar runs, so status messages repaint rows only during
        // step 3.
        m_importando = true;
        resultado = m_importacao.Importar(Opcoes());
        m_importando = false;
        Recarregar();
    }
    return resultado;
}

void TfrmPotenciaisImportar::Instrucoes()
{
    Services::prompter().message(MessageType::Information, ImportacaoPlanilhaPotenciais::Instrucoes);
}

void TfrmPotenciaisImportar::Recarregar()
{
    m_modelo->Recarregar();
    QTableView *grade = m_ui->grdImportacao;
    // An empty table has no index (0, 0), so the current row is set only when rows exist.
    if (m_modelo->rowCount() > 0)
        grade->setCurrentIndex(m_modelo->index(0, 0));
    grade->scrollToTop();
    // The row count may have changed, so the navigator's enabled buttons are recomputed.
    navImportacao->updateButtons();
}

void TfrmPotenciaisImportar::MostrarStatus(const QString &texto)
{
    stbStatus()->showMessage(texto);
    // Outside step 3 the status text goes to the status line only; the grid is repainted only
    // while rows are being imported.
    if (m_importando)
        m_modelo->Repintar();
}

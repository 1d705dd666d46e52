/*
 * Phone collection window: debtor clients are chosen by due period, client, city, delay and value,
 * or by scheduled situation; their debts are listed with interest and fine from the typed rates,
 * then totalled and marked for the agreement page. The finance module's client and receivable
 * tables are shared. The constructor gives them the window's statements, kept in m_trocas, and
 * closes both before any selection. SelecaoDevedores runs the selections, TaxasCobranca pushes
 * rates and the reference date into the finance module, TotaisCobranca sums the listing and
 * PaginaAcordo gets the marked total. Closing asks for confirmation while marked debts, unsaved
 * history or a simulated agreement remain.
 */
#include "janelas/cobranca/JanelaCobranca.h"

#include "ui_JanelaCobranca.h"
#include "ui_PaginaAcordo.h"

#include "billing/cobranca/MarcacaoDebitos.h"
#include "billing/cobranca/TotaisCobranca.h"
#include "data/Dataset.h"
#include "data/SqlTrocada.h"
#include "data/ValueConversion.h"
#include "finance/RegrasRecebimentos.h"
#include "finance/udtmFiscaloria.h"
#include "framework/CampoData.h"
#include "framework/CampoNumerico.h"
#include "framework/CursorOcupado.h"
#include "framework/EscolhaPorPrefixo.h"
#include "framework/ListaCombo.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Services.h"
#include "janelas/cobranca/DialogoEnviarCobranca.h"
#include "janelas/cobranca/PaginaAcordo.h"
#include "janelas/comum/PaginaHistorico.h"
#include "janelas/potenciais/AvisoSelecaoVazia.h"
#include "relationship/udtmRelvanta.h"
#include "system/udtmSistema.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Takes the data source the relationship module already has for the dataset; when it gives none, a
// new one is made with dono as its QObject parent.
DataSource *Fonte(TdtmRelvanta &relvanta, Dataset *ds, QObject *dono)
{
    DataSource *f = relvanta.dataSource(ds);
    return f ? f : new DataSource(ds, dono);
}

// Only a closed dataset is opened, so an open one keeps its rows and position; a null pointer is
// skipped.
void Abrir(Dataset *ds)
{
    if (ds && !ds->isActive())
        ds->open();
}

QString Texto(Money valor, int casas = 2)
{
    return valor.toDisplayString(casas);
}

} // namespace

TmovCobranca::TmovCobranca(
    TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, AcoesCobranca acoes, QWidget *parent)
    : TmstMaster(QStringLiteral("movCobranca"), parent)
    , m_sistema(sistema)
    , m_relvanta(relvanta)
    , m_fiscaloria(fiscaloria)
    , m_acoes(std::move(acoes))
    , m_fonteClientes(Fonte(relvanta, fiscaloria.tblClientes, this))
    , m_fonteDebitos(new DataSource(fiscaloria.tblClientesRecebimentos, this))
    , m_selecao(fiscaloria)
    , m_ui(std::make_unique<Ui::JanelaCobranca>())
{
    setWindowTitle(QStringLiteral("Cobrança Telefônica"));
    m_ui->setupUi(conteudo());
    // The shared lists get the window's statements while it lives; they
    // start empty.
    const QDate hoje = Services::clock().now().date();
    // Both statements come from empty filters dated today, so the first listing depends on a
    // selection, not on whatever filter another window used.
    m_trocas.push_back(std::make_unique<SqlTrocada>(
        *fiscaloria.tblClientes, SelecaoDevedores::MontarClientes({}, hoje, *fiscaloria.tblClientes)));
    m_trocas.push_back(std::make_unique<SqlTrocada>(*fiscaloria.tblClientesRecebimentos,
        SelecaoDevedores::MontarDebitos({}, false, hoje, *fiscaloria.tblClientesRecebimentos)));
    // Closing after the swap drops the rows the shared tables held under their previous
    // statements.
    fiscaloria.tblClientes->close();
    fiscaloria.tblClientesRecebimentos->close();
    // AbrirDados must run before LigarSelecao, which connects to and dereferences the two client
    // choosers it creates.
    AbrirDados();

    pagHistorico = new PaginaHistorico(relvanta, relvanta.tblClientesHistorico, m_ui->wdgHistorico);
    pagHistorico->setObjectName(QStringLiteral("pagHistorico"));
    m_ui->layHistorico->addWidget(pagHistorico);
    // The agreement page works on the same client and debt sources as the grids and gets the
    // collection actions.
    pagAcordo = new PaginaAcordo(sistema, fiscaloria, m_acoes, m_fonteClientes, m_fonteDebitos, m_ui->TabSheet2);
    pagAcordo->setObjectName(QStringLiteral("pagAcordo"));
    m_ui->TabSheet2->layout()->addWidget(pagAcordo);
    // MontarGrades hides a column of the history grid, so pagHistorico must already exist.
    MontarGrades();
    DataBinding::bind(m_ui->grpInformacoes, m_fonteClientes);
    LigarSelecao();
    btnEnviarDebito = new QPushButton(QStringLiteral("Enviar cobrança"), this);
    btnEnviarDebito->setObjectName(QStringLiteral("btnEnviarDebito"));
    m_ui->layTotais->addWidget(btnEnviarDebito);
    connect(btnEnviarDebito, &QPushButton::clicked, this, [this] { EnviarCobranca(false); });
    btnEnviarParcela = new QPushButton(QStringLiteral("Enviar cobrança"), this);
    btnEnviarParcela->setObjectName(QStringLiteral("btnEnviarParcela"));
    // The button goes just before the last item of the page's button row: with three items,
    // count() - 1 puts it at index 2.
    pagAcordo->ui().layBotoes->insertWidget(pagAcordo->ui().layBotoes->count() - 1, btnEnviarParcela);
    connect(btnEnviarParcela, &QPushButton::clicked, this, [this] { EnviarCobranca(true); });

    auto *menu = new QMenuBar(this);
    QMenu *opcoes = menu->addMenu(QStringLiteral("&Opções"));
    QAction *senha = opcoes->addAction(QStringLiteral("Senha de Autorização"));
    senha->setObjectName(QStringLiteral("SenhadeAutorizao1"));
    connect(senha, &QAction::triggered, pagAcordo, &PaginaAcordo::Autorizar);
    static_cast<QVBoxLayout *>(layout())->setMenuBar(menu);

    // The defaults: the settings' rates, today.
    const Money juros = fiscaloria.regrasRecebimentos().Configuracao(QStringLiteral("PR_JUROS"));
    // The same interest rate fills the field and the agreement page's defaults.
    m_ui->edtJuros->setText(NumeroDigitado::TextoTaxa(juros));
    m_ui->edtMulta->setText(
        NumeroDigitado::TextoTaxa(fiscaloria.regrasRecebimentos().Configuracao(QStringLiteral("PR_MULTA"))));
    for (QLineEdit *dia : { m_ui->edtDataInicial, m_ui->edtDataFinal, m_ui->edtDataInicialAgendamento,
             m_ui->edtDataFinalAgendamento, m_ui->edtData })
        CampoData::Mascarar(*dia);
    // The calculation date starts at today; Taxas also treats an invalid date as today.
    m_ui->edtData->setText(CampoData::Texto(hoje));
    pagAcordo->Padroes(juros, hoje);
    resize(1100, 760);
}

// The rates stay for the finance module; the reference day goes back to
// its default, today.
TmovCobranca::~TmovCobranca()
{
    // A field losing its focus as the window goes would apply its rates
    // again; the debts' listing, put back to its statement after the
    // window's fields are gone (m_trocas), would total into them.
    for (QLineEdit *campo : { m_ui->edtData, m_ui->edtJuros, m_ui->edtMulta })
        disconnect(campo, nullptr, this, nullptr);
    disconnect(m_fiscaloria.tblClientesRecebimentos, nullptr, this, nullptr);
    m_fiscaloria.DataReferencia = QDate();
}

void TmovCobranca::AbrirDados()
{
    TdtmRelvanta &r = m_relvanta;
    TdtmFiscaloria &f = m_fiscaloria;
    // Lookup tables the pages and combos read; each is opened only if closed.
    for (Dataset *ds : { m_sistema.tblEmpresa, m_sistema.tblRelatorios, m_sistema.tblUsuarios, f.tblConfiguracao,
             f.tblContasBancarias, f.tblContasReceitas, f.tblFormasRecebimento, r.tblConfiguracao, r.tblSituacoes,
             r.tblAcoes, r.tblAtendentes, r.tblCidades })
        Abrir(ds);
    // One client among every one: chosen by the start of its name or code,
    // never read whole.
    const QString tabela = QStringLiteral("FSC_CLIENTES");
    const QString id = QStringLiteral("ID_CLIENTE");
    const QString nome = QStringLiteral("TX_NOME");
    const QString codigo = QStringLiteral("CD_CLIENTE");
    // Both choosers query FSC_CLIENTES on the system database with ID_CLIENTE first; the name and
    // code columns swap places between them.
    escClienteNome = new EscolhaPorPrefixo(
        m_ui->edtClienteNome, m_sistema.IBODatabase, { tabela, { id, nome, codigo }, true, 60 });
    escClienteCodigo = new EscolhaPorPrefixo(
        m_ui->edtClienteCodigo, m_sistema.IBODatabase, { tabela, { id, codigo, nome }, false, 10 });
    // Index 0 of the city combo is taken as "every city" by Filtro and by the chkCidade handlers.
    PreencherCombo(m_ui->edtCidade, r.tblCidades, QStringLiteral("ID_CIDADE"), QStringLiteral("TX_NOME"));
    PreencherCombo(
        m_ui->edtSelecionarSituacao, r.tblSituacoes, QStringLiteral("ID_SITUACAO"), QStringLiteral("TX_DESCRICAO"));
}

void TmovCobranca::MontarGrades()
{
    const QList<GridColumn> clientes { { QStringLiteral("CD_CLIENTE"), QStringLiteral("Código"), 90 },
        { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 420 },
        { QStringLiteral("TX_CIDADE"), QStringLiteral("Cidade"), 220 },
        { QStringLiteral("TX_ESTADO"), QStringLiteral("Estado"), 60 } };
    // Both client grids show the same source and columns; a double-click on either runs
    // AbrirCliente.
    for (DataGrid *grade : { m_ui->grdClientes, m_ui->wwDBGrid1 }) {
        grade->setDataSource(m_fonteClientes);
        grade->setReadOnly(true);
        grade->setColumns(clientes);
        connect(grade, &QAbstractItemView::doubleClicked, this, &TmovCobranca::AbrirCliente);
    }
    // The check-box column is the one a double-click toggles through AlternarMarca.
    GridColumn marca { QStringLiteral("TP_PRIORIDADE"), QStringLiteral("#"), 30 };
    marca.checkBox = true;
    m_ui->grdDebitos->setDataSource(m_fonteDebitos);
    m_ui->grdDebitos->setReadOnly(true);
    m_ui->grdDebitos->setColumns({ marca, { QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Dt.Vencimento"), 110 },
        { QStringLiteral("VL_DOCUMENTO"), QStringLiteral("Vlr.Documento"), 110 },
        { QStringLiteral("NR_DIAS_ATRASO"), QStringLiteral("Atraso"), 70 },
        { QStringLiteral("VL_CALCULO_JUROS"), QStringLiteral("Vlr.Juros"), 100 },
        { QStringLiteral("VL_CALCULO_MULTA"), QStringLiteral("Vlr.Multa"), 100 },
        { QStringLiteral("VL_CALCULO_DEBITO"), QStringLiteral("Vlr.Débito"), 110 } });
    m_ui->grdDebitos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_ui->grdDebitos, &QAbstractItemView::doubleClicked, this, &TmovCobranca::AlternarMarca);
    // The collection records no print marks.
    DataGrid *historico = pagHistorico->findChild<DataGrid *>(QStringLiteral("grdHistorico"));
    // Without the grid nothing is hidden; otherwise its last model column goes.
    if (historico)
        historico->setColumnHidden(historico->model()->columnCount() - 1, true);
}

void TmovCobranca::LigarSelecao()
{
    Ui::JanelaCobranca &u = *m_ui;
    connect(u.btnVisualizar, &QPushButton::clicked, this, &TmovCobranca::Selecionar);
    connect(u.SpeedButton1, &QPushButton::clicked, this, &TmovCobranca::SelecionarAgendamento);
    connect(u.btnTodos, &QPushButton::clicked, this, [this] { ListarDebitos(false); });
    connect(u.btnSelecionados, &QPushButton::clicked, this, [this] { ListarDebitos(true); });
    connect(u.Button1, &QPushButton::clicked, this, &TmovCobranca::MarcarTodos);
    // editingFinished fires on Enter or when focus leaves the field, so each of these recomputes
    // the debts through AplicarTaxas.
    for (QLineEdit *campo : { u.edtData, u.edtJuros, u.edtMulta })
        connect(campo, &QLineEdit::editingFinished, this, &TmovCobranca::AplicarTaxas);
    // Choosing a client or a city unticks "Todos" / "Todas"; ticking clears
    // the choice. The name and the code follow each other.
    connect(escClienteNome, &EscolhaPorPrefixo::escolhido, this,
        [this] { ClienteEscolhido(*escClienteNome, *escClienteCodigo); });
    connect(escClienteCodigo, &EscolhaPorPrefixo::escolhido, this,
        [this] { ClienteEscolhido(*escClienteCodigo, *escClienteNome); });
    // Unticking does nothing; only ticking clears both choosers.
    connect(u.chkCliente, &QCheckBox::toggled, this, [this](bool todos) {
        if (todos) {
            escClienteNome->Escolher({});
            escClienteCodigo->Escolher({});
        }
    });
    // activated fires only on a user's choice, so choosing entry 0 ticks "Todas" and any other
    // city unticks it.
    connect(u.edtCidade, &QComboBox::activated, this, [this](int i) { m_ui->chkCidade->setChecked(i == 0); });
    connect(u.chkCidade, &QCheckBox::toggled, this, [this](bool todas) {
        if (todas)
            m_ui->edtCidade->setCurrentIndex(0);
    });
    connect(u.pageCobranca, &QTabWidget::currentChanged, this, &TmovCobranca::MudarPagina);
    // Totalizar follows every reset of the receivables, however the listing was reloaded.
    connect(m_fiscaloria.tblClientesRecebimentos, &Dataset::dataReset, this, &TmovCobranca::Totalizar);
}

std::optional<FiltroCobranca> TmovCobranca::Filtro() const
{
    const Ui::JanelaCobranca &u = *m_ui;
    const std::optional<QDate> de = CampoData::Ler(*u.edtDataInicial, QStringLiteral("Período de Vencimento"));
    // The final date is read only when the initial one was accepted; either refusal gives no
    // filter.
    const std::optional<QDate> ate
        = de ? CampoData::Ler(*u.edtDataFinal, QStringLiteral("Período de Vencimento (até)")) : std::nullopt;
    if (!de || !ate)
        return std::nullopt;
    FiltroCobranca f;
    f.vencimentoInicial = *de;
    f.vencimentoFinal = *ate;
    // idCliente 0 means every client; an empty city means every city, also when the combo is on
    // entry 0 or on none (-1).
    f.idCliente = u.chkCliente->isChecked() ? 0 : escClienteNome->Chave();
    f.cidade = u.chkCidade->isChecked() || u.edtCidade->currentIndex() <= 0 ? QString() : u.edtCidade->currentText();
    // Delay and value ranges go on as typed text.
    f.atrasoInicial = u.edtAtrasoInicial->text();
    f.atrasoFinal = u.edtAtrasoFinal->text();
    f.incluirAVencer = u.edtAVencer->isChecked();
    f.valorInicial = u.edtValorInicial->text();
    f.valorFinal = u.edtValorFinal->text();
    return f;
}

// A client chosen (or the choice dropped) in one field shows in the other;
// "Todos" is ticked when none is chosen, the text being typed left alone.
void TmovCobranca::ClienteEscolhido(const EscolhaPorPrefixo &escolha, EscolhaPorPrefixo &outra)
{
    outra.Escolher(escolha.Escolhida());
    const QSignalBlocker semLimpar(m_ui->chkCliente);
    m_ui->chkCliente->setChecked(escolha.Chave() == 0);
}

std::optional<TaxasCobranca> TmovCobranca::Taxas() const
{
    TaxasCobranca t;
    // Interest, fine and date are read in that order; the first one refused ends the reading.
    const std::optional<Money> juros
        = LerCampoNumerico(*m_ui->edtJuros, QStringLiteral("Juros Dia"), NumeroDigitado::Taxa);
    if (!juros)
        return std::nullopt;
    const std::optional<Money> multa = LerCampoNumerico(*m_ui->edtMulta, QStringLiteral("Multa"), NumeroDigitado::Taxa);
    if (!multa)
        return std::nullopt;
    t.jurosDia = *juros;
    t.multa = *multa;
    const std::optional<QDate> dia = CampoData::Ler(*m_ui->edtData, QStringLiteral("Data Cálculo"));
    if (!dia)
        return std::nullopt;
    // A date that Ler accepts but that is not valid becomes today.
    t.data = dia->isValid() ? *dia : Services::clock().now().date();
    return t;
}

std::optional<FiltroCobranca> TmovCobranca::FiltroComTaxas()
{
    // Rates are applied only when the filter is valid too, so a refused period leaves the finance
    // module's rates unchanged.
    const std::optional<TaxasCobranca> taxas = Taxas();
    if (!taxas)
        return std::nullopt;
    const std::optional<FiltroCobranca> filtro = Filtro();
    if (filtro)
        taxas->Aplicar(m_fiscaloria);
    return filtro;
}

void TmovCobranca::Selecionar()
{
    const std::optional<FiltroCobranca> filtro = FiltroComTaxas();
    if (!filtro)
        return;
    // The busy cursor covers only the query; the focus or the warning comes after it.
    SelecaoDevedores::Resultado resultado;
    {
        CursorOcupado ocupado;
        resultado = m_selecao.SelecionarClientes(*filtro);
    }
    // Recusada puts focus on the minimum value; Aberta passes the client table to
    // AvisarSelecaoVazia; any other result needs nothing here.
    if (resultado == SelecaoDevedores::Resultado::Recusada)
        m_ui->edtValorInicial->setFocus();
    else if (resultado == SelecaoDevedores::Resultado::Aberta)
        AvisarSelecaoVazia(*m_fiscaloria.tblClientes);
}

void TmovCobranca::SelecionarFaixa(const FiltroCobranca &faixa)
{
    Ui::JanelaCobranca &u = *m_ui;
    // Period and value limits are cleared and every client and city ticked, so only the range's
    // delay and "a vencer" choice restrict the selection.
    for (QLineEdit *campo : { u.edtDataInicial, u.edtDataFinal, u.edtValorInicial, u.edtValorFinal })
        campo->clear();
    u.chkCliente->setChecked(true);
    u.chkCidade->setChecked(true);
    u.edtAtrasoInicial->setText(faixa.atrasoInicial);
    u.edtAtrasoFinal->setText(faixa.atrasoFinal);
    u.edtAVencer->setChecked(faixa.incluirAVencer);
    Selecionar();
}

void TmovCobranca::SelecionarAgendamento()
{
    const QString periodo = QStringLiteral("Período de Agendamento");
    const std::optional<QDate> de = CampoData::Ler(*m_ui->edtDataInicialAgendamento, periodo);
    const std::optional<QDate> ate
        = de ? CampoData::Ler(*m_ui->edtDataFinalAgendamento, periodo + QStringLiteral(" (até)")) : std::nullopt;
    if (!de || !ate)
        return;
    // The situation key is the combo item's data, read as an int.
    const FiltroAgendamento filtro { m_ui->edtSelecionarSituacao->currentData().toInt(), *de, *ate };
    const SelecaoDevedores::Resultado resultado = m_selecao.SelecionarAgendamento(filtro);
    if (resultado == SelecaoDevedores::Resultado::Recusada)
        m_ui->edtSelecionarSituacao->setFocus();
    else if (resultado == SelecaoDevedores::Resultado::Aberta)
        AvisarSelecaoVazia(*m_fiscaloria.tblClientes);
}

void TmovCobranca::AbrirCliente()
{
    // Without a current client nothing opens.
    if (!m_fiscaloria.tblClientes->isActive() || m_fiscaloria.tblClientes->isEmpty())
        return;
    Abrir(m_relvanta.tblClientesHistorico);
    // Every debt is listed only if no listing is open yet; an open one, perhaps marked-only, is
    // kept.
    if (!m_fiscaloria.tblClientesRecebimentos->isActive())
        ListarDebitos(false);
    m_ui->pageCobranca->setCurrentWidget(m_ui->tabCobranca);
}

void TmovCobranca::ListarDebitos(bool soMarcados)
{
    const std::optional<FiltroCobranca> filtro = FiltroComTaxas();
    if (!filtro)
        return;
    m_selecao.ListarDebitos(*filtro, soMarcados);
    // Totals are recomputed right after listing.
    Totalizar();
}

void TmovCobranca::Totalizar()
{
    Dataset &debitos = *m_fiscaloria.tblClientesRecebimentos;
    // While the receivables are closed, the total fields keep their last values.
    if (!debitos.isActive())
        return;
    const TotaisCobranca t = TotaisCobranca::Calcular(debitos);
    m_ui->edtDebitos->setText(QString::number(t.debitos));
    m_ui->edtCountDoc->setText(Texto(t.documentos));
    m_ui->edtCountJuros->setText(Texto(t.juros));
    m_ui->edtCountMulta->setText(Texto(t.multas));
    m_ui->edtCountTotal->setText(Texto(t.total));
    m_ui->edtValor->setText(Texto(t.marcados));
    // Kept for Pendencias, which complains about a positive marked total.
    m_marcados = t.marcados;
    // Each recount clears the agreement page's situation before showing it the new marked total.
    pagAcordo->LimparSituacao();
    pagAcordo->Mostrar(t.marcados);
}

// A rate that cannot be read is refused; the totals stay as they were.
void TmovCobranca::AplicarTaxas()
{
    const std::optional<TaxasCobranca> lidas = Taxas();
    if (!lidas)
        return;
    const TaxasCobranca &taxas = *lidas;
    // The agreement's first due date follows the calculation date.
    pagAcordo->ui().edtPrimeiroVencimento->setText(CampoData::Texto(taxas.data));
    taxas.Aplicar(m_fiscaloria);
    const Dataset &clientes = *m_fiscaloria.tblClientes;
    // The fine warning depends on the current client's TP_CLIENTE; with no client, an empty type
    // is passed.
    const QString aviso = taxas.AvisoMulta(clientes.isActive() && !clientes.isEmpty()
            ? clientes.value(QStringLiteral("TP_CLIENTE")).toString()
            : QString());
    // The warning shows only when the fine field triggered the slot, not after the date or
    // interest fields.
    if (!aviso.isEmpty() && sender() == m_ui->edtMulta)
        Services::prompter().message(MessageType::Warning, aviso);
    // The refresh recomputes the listed debts with the new rates before totalling.
    if (m_fiscaloria.tblClientesRecebimentos->isActive())
        m_fiscaloria.tblClientesRecebimentos->refresh();
    Totalizar();
}

void TmovCobranca::AlternarMarca()
{
    // m_marcou makes Pendencias consider the marked total; without any marking, it is not checked.
    m_marcou = true;
    MarcacaoDebitos(m_fiscaloria).Alternar();
    Totalizar();
}

void TmovCobranca::MarcarTodos()
{
    m_marcou = true;
    {
        CursorOcupado ocupado;
        MarcacaoDebitos(m_fiscaloria).MarcarTodos();
    }
    Totalizar();
}

// "Acordo" lists the marked debts only, the other pages every debt; leaving
// "Cobrança" removes the history entries whose date was erased.
void TmovCobranca::MudarPagina(int pagina)
{
    // Leaving Cobrança for Acordo runs ApagarSemData, then lists marked debts only. Leaving Acordo
    // for another page lists every debt again. Neither listing happens while the receivables are
    // closed.
    const int cobranca = m_ui->pageCobranca->indexOf(m_ui->tabCobranca);
    const int acordo = m_ui->pageCobranca->indexOf(m_ui->TabSheet2);
    if (m_paginaAnterior == cobranca)
        pagHistorico->ApagarSemData();
    const bool listada = m_fiscaloria.tblClientesRecebimentos->isActive();
    if (pagina == acordo && listada)
        ListarDebitos(true);
    else if (m_paginaAnterior == acordo && listada)
        ListarDebitos(false);
    m_paginaAnterior = pagina;
}

QStringList TmovCobranca::Pendencias() const
{
    QStringList pendencias;
    const bool confirmado = pagAcordo->acordo().Confirmado();
    // Debts marked by the user with a total above zero and no confirmed agreement count as
    // pending.
    if (m_marcou && m_marcados > Money() && !confirmado)
        pendencias << QStringLiteral("débitos marcados sem acordo confirmado");
    if (m_relvanta.tblClientesHistorico->isEditing())
        pendencias << QStringLiteral("um registro do histórico não gravado");
    // A simulation counts only by the text of the situation label, compared with
    // PaginaAcordo::EmSimulacao.
    if (!confirmado && pagAcordo->ui().txtSituacao->text() == PaginaAcordo::EmSimulacao)
        pendencias << QStringLiteral("um acordo em simulação, não confirmado");
    return pendencias;
}

void TmovCobranca::closeEvent(QCloseEvent *event)
{
    const QStringList pendencias = Pendencias();
    // Any answer but Yes keeps the window open; with nothing pending, it closes without asking.
    if (!pendencias.isEmpty()
        && Services::prompter().message(MessageType::Confirmation,
               QStringLiteral("Há nesta cobrança %1.\rDeseja sair assim mesmo?")
                   .arg(pendencias.join(QStringLiteral(", "))),
               MessageButtons::YesNo)
            != MessageAnswer::Yes) {
        event->ignore();
        return;
    }
    TmstMaster::closeEvent(event);
}

void TmovCobranca::EnviarCobranca(bool parcela)
{
    // An installment comes from the agreement's current parcel; otherwise the current debt is
    // sent.
    Dataset *origem = parcela ? pagAcordo->acordo().tblParcelas : m_fiscaloria.tblClientesRecebimentos;
    if (!origem->isActive() || origem->isEmpty()) {
        Services::prompter().message(MessageType::Warning,
            parcela ? QStringLiteral("Não há parcelas para enviar.")
                    : QStringLiteral("Escolha um débito para enviar."));
        return;
    }
    // Installments are sent only when TP_RECEBIMENTO is "R", which the message links to a
    // confirmed agreement.
    if (parcela && origem->value(QStringLiteral("TP_RECEBIMENTO")).toString() != QLatin1String("R")) {
        Services::prompter().message(
            MessageType::Warning, QStringLiteral("Confirme o acordo antes de enviar as parcelas."));
        return;
    }
    // A debt is sent with its calculated debt value (interest and fine included); an installment
    // passes a default Money.
    const Money valor
        = parcela ? Money() : ValueConversion::toMoney(origem->value(QStringLiteral("VL_CALCULO_DEBITO")));
    // The dialog works from the current row's ID_RECEBIMENTO and records each send in the client
    // history.
    DialogoEnviarCobranca::Abrir(m_sistema, m_fiscaloria, *m_relvanta.tblClientesHistorico,
        origem->value(QStringLiteral("ID_RECEBIMENTO")).toInt(), valor, this);
}

/*
 * Builds and runs the attendance window shared by clients and prospects. The TipoAtendimento given
 * to the constructor picks the record list, the contacts and the history datasets. The constructor
 * opens those datasets, binds the grids and combo boxes to them and wires the buttons and tabs.
 * Selecionar reads the tab's widgets into a filter and hands it to SelecaoAtendimento, which
 * refills the shared list. Three calls keep that shared list's statement in step: Guardar before
 * the registry window opens, Repor after it closes, and Restaurar when this window is closed.
 */
#include "janelas/atendimento/JanelaAtendimento.h"

#include "ui_JanelaAtendimento.h"

#include "data/Dataset.h"
#include "data/Formats.h"
#include "finance/udtmFiscaloria.h"
#include "framework/CursorOcupado.h"
#include "framework/ListaCombo.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "janelas/comum/EscolhaTodos.h"
#include "janelas/comum/PaginaHistorico.h"
#include "janelas/potenciais/AvisoSelecaoVazia.h"
#include "relationship/atendimento/TipoAtendimento.h"
#include "relationship/impressao/ImpressaoPotenciais.h"
#include "relationship/impressao/ImpressaoRelacaoClientes.h"
#include "relationship/udtmRelvanta.h"
#include "system/udtmSistema.h"

#include "ui_PaginaHistorico.h"

namespace {

DataSource *fonte(TdtmRelvanta &relvanta, Dataset *ds, QObject *dono)
{
    // Takes the data source that relvanta returns for the dataset. Only when that is null is a new
    // one made, parented to dono so that Qt deletes it with the window.
    DataSource *f = relvanta.dataSource(ds);
    return f ? f : new DataSource(ds, dono);
}

void abrir(Dataset *ds)
{
    // A null dataset is skipped and an open one is left as it is, so calling this twice on the
    // same dataset is harmless.
    if (ds && !ds->isActive())
        ds->open();
}

} // namespace

// Members are built in the header's declaration order, which puts m_lista before m_fonteLista and
// m_selecao, both of which use it. Reordering those declarations would hand them the pointer
// before it is set.
TmovAtendimento::TmovAtendimento(const TipoAtendimento &tipo, const QString &nome, TdtmSistema &sistema,
    TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, AbrirCadastro abrirCadastro, QWidget *parent)
    : TmstMaster(nome, parent)
    , m_tipo(tipo)
    , m_sistema(sistema)
    , m_relvanta(relvanta)
    , m_fiscaloria(fiscaloria)
    , m_abrirCadastro(std::move(abrirCadastro))
    , m_lista(tipo.Lista(relvanta, fiscaloria))
    , m_fonteLista(fonte(relvanta, m_lista, this))
    , m_fonteContatos(fonte(relvanta, tipo.Contatos(relvanta, fiscaloria), this))
    , m_selecao(tipo, *m_lista)
    , m_ui(std::make_unique<Ui::JanelaAtendimento>())
{
    setWindowTitle(tipo.tituloAtendimento);
    m_ui->setupUi(conteudo());
    // The datasets are opened first and the history page is created before MontarGrades runs,
    // because MontarGrades dereferences pagHistorico and counts the columns of its model.
    AbrirDados();
    pagHistorico = new PaginaHistorico(relvanta, tipo.Historico(relvanta), m_ui->wdgHistorico);
    pagHistorico->setObjectName(QStringLiteral("pagHistorico"));
    m_ui->layHistorico->addWidget(pagHistorico);
    MontarGrades();
    // The fields in grpInformacoes follow the current row of the same source the selection grid
    // uses, so moving in the grid moves the details.
    DataBinding::bind(m_ui->grpInformacoes, m_fonteLista);

    PreencherCombo(
        m_ui->cbxSituacao, relvanta.tblSituacoes, QStringLiteral("ID_SITUACAO"), QStringLiteral("TX_DESCRICAO"));
    m_atendente = new EscolhaTodos(m_ui->cbxAtendente, m_ui->chkTodos, relvanta.tblAtendentes,
        QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("TX_NOME"), true);
    // The box shows only for kinds with semHistorico set, and Filtro checks the same flag, so a
    // hidden box can never filter.
    m_ui->chkSemHistorico->setVisible(tipo.semHistorico);
    m_ui->btnCadastro->setText(tipo.potenciais ? QStringLiteral("Potenciais") : QStringLiteral("Clientes"));

    connect(m_ui->btnSelecionar, &QPushButton::clicked, this, &TmovAtendimento::Selecionar);
    connect(m_ui->btnImprimir, &QPushButton::clicked, this, &TmovAtendimento::ImprimirRelacao);
    connect(m_ui->btnCadastro, &QPushButton::clicked, this, &TmovAtendimento::AbrirCadastroAtual);
    // A double-click on the list leads to AbrirAtual. A tab change leads to MostrarAba, which
    // refreshes the list when the user goes back to "Selecionar".
    connect(m_ui->grdSelecao, &QAbstractItemView::doubleClicked, this, &TmovAtendimento::AbrirAtual);
    connect(m_ui->pcAtendimento, &QTabWidget::currentChanged, this, &TmovAtendimento::MostrarAba);
    resize(980, 640);
}

TmovAtendimento::~TmovAtendimento() = default;

// The company, report and user tables, the list with its details and the
// catalogues the grids and lists show.
void TmovAtendimento::AbrirDados()
{
    TdtmRelvanta &r = m_relvanta;
    for (Dataset *ds :
        { m_sistema.tblEmpresa, m_sistema.tblUsuarios, r.tblConfiguracao, m_lista, m_tipo.Contatos(r, m_fiscaloria),
            m_tipo.Historico(r), r.tblSituacoes, r.tblAcoes, r.tblAtendentes, r.tblSegmentos, r.tblAtividades })
        abrir(ds);
    // Only the profile table of this window's kind is opened.
    abrir(m_tipo.potenciais ? r.tblPerfisPotenciais : r.tblPerfisClientes);
}

void TmovAtendimento::MontarGrades()
{
    DataGrid *selecao = m_ui->grdSelecao;
    selecao->setDataSource(m_fonteLista);
    selecao->setReadOnly(true);
    // The first column is the kind's own code field (m_tipo.codigo); the other columns are common
    // to both lists.
    selecao->setColumns(
        { { m_tipo.codigo, QStringLiteral("Código"), 90 }, { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 380 },
            { QStringLiteral("TX_CIDADE"), QStringLiteral("Cidade"), 220 },
            { QStringLiteral("TX_ESTADO"), QStringLiteral("Estado"), 60 } });
    DataGrid *contatos = m_ui->grdContatos;
    contatos->setDataSource(m_fonteContatos);
    contatos->setReadOnly(true);
    contatos->setColumns({ { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 160 },
        { QStringLiteral("TX_SETOR"), QStringLiteral("Setor / Cargo"), 110 },
        { QStringLiteral("TX_COMERCIAL"), QStringLiteral("Telefone / Ramal"), 110 },
        { QStringLiteral("TX_CELULAR"), QStringLiteral("Celular"), 100 },
        { QStringLiteral("TX_EMAIL"), QStringLiteral("E-Mail"), 160 } });
    // The attendance records no print marks.
    DataGrid *historico = pagHistorico->ui().grdHistorico;
    // The column is hidden by position, so this relies on it being the last column of the history
    // dataset.
    historico->setColumnHidden(historico->model()->columnCount() - 1, true);
}

FiltroAtendimento TmovAtendimento::Filtro() const
{
    FiltroAtendimento filtro;
    // Only an index above 0 sends the item's data. Index 0, or -1 when nothing is chosen, gives 0.
    filtro.idSituacao = m_ui->cbxSituacao->currentIndex() > 0 ? m_ui->cbxSituacao->currentData().toInt() : 0;
    // When the attendant's "all" box is set, the filter gets 0 in place of an id.
    filtro.idAtendente = m_atendente->todos() ? 0 : m_atendente->id();
    filtro.inicio = Formats::parseDate(m_ui->edtInicio->text());
    filtro.fim = Formats::parseDate(m_ui->edtFim->text());
    filtro.semHistorico = m_tipo.semHistorico && m_ui->chkSemHistorico->isChecked();
    return filtro;
}

void TmovAtendimento::Selecionar()
{
    // The filter is read before the busy cursor appears.
    const FiltroAtendimento filtro = Filtro();
    SelecaoAtendimento::Resultado resultado;
    {
        // The busy cursor lives only in this block, so it is gone before the focus moves or the
        // empty-selection notice appears.
        CursorOcupado ocupado;
        resultado = m_selecao.Selecionar(filtro);
    }
    // Results other than Recusada and Aberta need nothing from the window.
    if (resultado == SelecaoAtendimento::Resultado::Recusada)
        m_ui->cbxSituacao->setFocus();
    else if (resultado == SelecaoAtendimento::Resultado::Aberta)
        AvisarSelecaoVazia(*m_lista);
}

void TmovAtendimento::SelecionarPor(const std::function<QString(Dataset &)> &montar)
{
    SelecaoAtendimento::Resultado resultado;
    {
        CursorOcupado ocupado;
        resultado = m_selecao.SelecionarPor(montar);
    }
    // Unlike Selecionar, a refusal here moves no focus; only an opened list reaches
    // AvisarSelecaoVazia.
    if (resultado == SelecaoAtendimento::Resultado::Aberta)
        AvisarSelecaoVazia(*m_lista);
}

void TmovAtendimento::AbrirAtual()
{
    // A closed or empty list has no current record to show.
    if (!m_lista->isActive() || m_lista->isEmpty())
        return;
    Dataset *historico = m_tipo.Historico(m_relvanta);
    abrir(historico);
    // The situation comes from the combo as it is at double-click time, not from the last
    // Selecionar. With no situation chosen, 0 is passed.
    SelecaoAtendimento::PosicionarHistorico(*historico, Filtro().idSituacao);
    m_ui->pcAtendimento->setCurrentWidget(m_ui->tabAtendimento);
}

void TmovAtendimento::AbrirCadastroAtual()
{
    // When no registry callback was given, the button does nothing.
    if (!m_abrirCadastro)
        return;
    // Order matters here. Guardar must run before the callback and Repor after it returns. Both
    // factory lambdas call exec(), so the callback blocks until the registry window closes.
    pagHistorico->ApagarSemData();
    m_selecao.Guardar();
    m_abrirCadastro(this);
    m_selecao.Repor();
}

void TmovAtendimento::ImprimirRelacao()
{
    // Prospects print through ImpressaoPotenciais over relvanta; clients print from the listed
    // records in m_lista.
    if (m_tipo.potenciais)
        ImpressaoPotenciais(m_relvanta).Relacao(this);
    else
        ImprimirRelacaoClientes(m_sistema, *m_lista, this);
}

// Back on "Selecionar" the list is read again: records whose situation
// changed may leave it.
void TmovAtendimento::MostrarAba(int aba)
{
    // Acts only on the switch to "Selecionar", and only while the list is open.
    if (aba != m_ui->pcAtendimento->indexOf(m_ui->tabSelecionar) || !m_lista->isActive())
        return;
    Dataset *historico = m_tipo.Historico(m_relvanta);
    // A history row still being edited is posted first. If that post fails, the list is not
    // refreshed and the edit stays pending.
    if (historico->isEditing() && !historico->post())
        return;
    m_lista->refresh();
}

void TmovAtendimento::done(int resultado)
{
    // The base done runs first. Restaurar happens only if the window really got hidden, so a close
    // that TmstMaster kept open leaves the selection in place.
    TmstMaster::done(resultado);
    if (!isVisible())
        m_selecao.Restaurar();
}

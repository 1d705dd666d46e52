/*
 * Builds the history page: one DataSource feeds the navigator, the grid and the page's bound
 * widgets, and the one the TdtmRelvanta module already holds for this dataset is reused when there
 * is one. Two things follow the grid's focus. A current cell in the TX_ATENDENTE column filters
 * the module's attendant dataset itself to the active rows. Focus leaving the grid for a widget
 * outside it lifts that filter and deletes the rows that have no date.
 */
#include "janelas/comum/PaginaHistorico.h"

#include "ui_PaginaHistorico.h"

#include "data/Dataset.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "relationship/udtmRelvanta.h"

#include <QApplication>
#include <QFocusEvent>

namespace {

const QString Atendente = QStringLiteral("TX_ATENDENTE");

// Builds a lookup column that shows the exibido field of lista for the row whose key matches;
// chave names both the history field and the key field of lista, so both datasets must use the
// same column name.
GridColumn lista(
    const char *campo, const char *titulo, int largura, const char *chave, Dataset *lista, const char *exibido)
{
    GridColumn c { QLatin1String(campo), QString::fromUtf8(titulo), largura };
    c.keyField = QLatin1String(chave);
    c.lookup = lista;
    c.lookupKey = QLatin1String(chave);
    c.lookupDisplay = QLatin1String(exibido);
    return c;
}

} // namespace

PaginaHistorico::PaginaHistorico(TdtmRelvanta &relvanta, Dataset *historico, QWidget *parent)
    : QWidget(parent)
    , m_relvanta(relvanta)
    , m_historico(historico)
    , m_ui(std::make_unique<Ui::PaginaHistorico>())
{
    m_ui->setupUi(this);
    m_fonte = relvanta.dataSource(historico);
    // A source made here is parented to the page, so Qt deletes it along with the page.
    if (!m_fonte)
        m_fonte = new DataSource(historico, this);
    m_ui->navHistorico->setDataSource(m_fonte);
    // An entry added, confirmed or cancelled: the typing goes on in the grid.
    DataGrid *grade = m_ui->grdHistorico;
    m_ui->navHistorico->setFocusAfterEdit([grade] { return grade; });
    m_ui->grdHistorico->setDataSource(m_fonte);
    DataBinding::bind(this, m_fonte);
    MontarColunas();
    m_ui->grdHistorico->installEventFilter(this);
    connect(m_ui->grdHistorico->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this] { LimitarAtendentes(m_ui->grdHistorico->currentField() == Atendente); });
}

PaginaHistorico::~PaginaHistorico() = default;

void PaginaHistorico::MontarColunas()
{
    TdtmRelvanta &r = m_relvanta;
    GridColumn imprimir { QStringLiteral("TP_SELECIONADO"), QStringLiteral("Imp"), 40 };
    imprimir.checkBox = true;
    GridColumn data { QStringLiteral("DT_HISTORICO"), QStringLiteral("Data"), 90 };
    data.editMask = GridColumn::MascaraData;
    GridColumn hora { QStringLiteral("HR_HISTORICO"), QStringLiteral("Hora"), 55 };
    hora.editMask = QStringLiteral("!99:99;1;_");
    m_ui->grdHistorico->setColumns({
        data,
        hora,
        lista("TX_ACAO", "Ação", 150, "ID_ACAO", r.tblAcoes, "TX_DESCRICAO"),
        lista("TX_ATENDENTE", "Atendente", 150, "ID_FUNCIONARIO", r.tblAtendentes, "TX_NOME"),
        GridColumn { QStringLiteral("TX_CONTATO"), QStringLiteral("Contato"), 130 },
        lista("TX_SITUACAO", "Situação", 130, "ID_SITUACAO", r.tblSituacoes, "TX_DESCRICAO"),
        imprimir,
    });
}

void PaginaHistorico::LimitarAtendentes(bool limitar)
{
    Dataset *atendentes = m_relvanta.tblAtendentes;
    // Nothing happens with no list or when the filter is already in the wanted state, so repeated
    // moves between cells do not set it again.
    if (!atendentes || atendentes->isFiltered() == limitar)
        return;
    if (limitar)
        atendentes->setFilter([](const RecordView &r) {
            return r.value(QStringLiteral("TP_SITUACAO")).toString() == QLatin1String("A");
        });
    atendentes->setFiltered(limitar);
}

void PaginaHistorico::ApagarSemData()
{
    Dataset &ds = *m_historico;
    if (!ds.isActive())
        return;
    // An unsaved new row with no date is dropped rather than posted; any other edit is posted
    // first, and if posting fails the deletion is given up, so the clerk's edit stays.
    if (ds.isEditing()) {
        if (ds.value(QStringLiteral("DT_HISTORICO")).isNull() && ds.state() == Dataset::State::Insert)
            ds.cancel();
        else if (!m_fonte->post())
            return;
    }
    // The current key is kept because the loop moves the cursor; a null key is not looked for
    // afterwards.
    const QVariant atual = ds.value(QStringLiteral("ID_HISTORICO"));
    ds.disableControls();
    // The walk goes from the last record down to 1, so a removal never shifts a position still to
    // visit: with 3 records where 3 and 1 have no date, 3 goes, 2 stays, then 1 goes.
    for (int linha = ds.recordCount(); linha >= 1; --linha) {
        ds.moveTo(linha);
        // A remove that fails ends the walk, and the rows before it are left as they are.
        if (ds.value(QStringLiteral("DT_HISTORICO")).isNull() && !ds.remove())
            break;
    }
    if (!atual.isNull())
        ds.locate(QStringLiteral("ID_HISTORICO"), atual);
    ds.enableControls();
}

bool PaginaHistorico::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->grdHistorico && event->type() == QEvent::FocusOut) {
        // An editor of a cell belongs to the grid: only a real departure counts.
        QWidget *foco = QApplication::focusWidget();
        // A null focus widget, as when another application takes the focus, also counts as leaving
        // the grid.
        if (!foco || !m_ui->grdHistorico->isAncestorOf(foco)) {
            LimitarAtendentes(false);
            ApagarSemData();
        }
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Builds the information page and binds its controls to the clients source, with the segment and
 * activity lookups and the password toggle tied to MostrarSenha. It also builds the commercial and
 * bank reference grids, each over its own source on a fiscaloria table. The local helper wires a
 * navigator and a grid to one source, adds key handling where Insert appends and Delete removes a
 * row, and makes the navigator's insert move the focus into the grid.
 */
#include "janelas/clientes/PaginaInformacoesCliente.h"

#include "ui_PaginaInformacoesCliente.h"

#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/GridKeys.h"
#include "relationship/udtmRelvanta.h"

namespace {

void ligarGrade(DataNavigator *navegador, DataGrid *grade, DataSource *fonte, const QList<GridColumn> &colunas)
{
    navegador->setDataSource(fonte);
    grade->setDataSource(fonte);
    grade->setColumns(colunas);
    // No pointer to the key handler is kept; its flags make Insert append a row at the end and
    // Delete remove the current one.
    new GridKeys(grade, GridKeys::InsertAppends | GridKeys::DeleteRemoves);
    // After the navigator inserts, the focus goes to the grid so the new row can be typed at once.
    navegador->setAction(DataNavigator::Button::Insert, [grade] { grade->setFocus(); });
}

} // namespace

PaginaInformacoesCliente::PaginaInformacoesCliente(
    TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, DataSource *clientes, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PaginaInformacoesCliente>())
{
    m_ui->setupUi(this);
    DataBinding::bind(this, clientes);
    m_ui->cbxSegmento->setLookup(relvanta.tblSegmentos, QStringLiteral("ID_SEGMENTO"), QStringLiteral("TX_DESCRICAO"));
    m_ui->cbxAtividade->setLookup(
        relvanta.tblAtividades, QStringLiteral("ID_ATIVIDADE"), QStringLiteral("TX_DESCRICAO"));
    connect(m_ui->btnMostrarSenha, &QPushButton::toggled, this, &PaginaInformacoesCliente::MostrarSenha);
    MontarReferencias(fiscaloria);
}

PaginaInformacoesCliente::~PaginaInformacoesCliente() = default;

void PaginaInformacoesCliente::MostrarSenha(bool mostrar)
{
    // The check state and caption are set here too, so the method works when called directly as
    // well as from the toggle. setChecked with the state the button already has emits nothing, so
    // there is no loop.
    m_ui->edtSenha->setEchoMode(mostrar ? QLineEdit::Normal : QLineEdit::Password);
    m_ui->btnMostrarSenha->setChecked(mostrar);
    m_ui->btnMostrarSenha->setText(mostrar ? QStringLiteral("Ocultar") : QStringLiteral("Mostrar"));
}

void PaginaInformacoesCliente::MontarReferencias(TdtmFiscaloria &fiscaloria)
{
    // Each source is made with the page as parent and handed straight to the helper; the page
    // keeps no pointer to either one.
    ligarGrade(m_ui->navComerciais, m_ui->grdComerciais, new DataSource(fiscaloria.tblClientesComerciais, this),
        { { QStringLiteral("TX_EMPRESA"), QStringLiteral("Empresa"), 200 },
            { QStringLiteral("TX_TELEFONE"), QStringLiteral("Telefone"), 110 },
            { QStringLiteral("TX_CONTATO"), QStringLiteral("Contato"), 140 },
            { QStringLiteral("TX_DESDE"), QStringLiteral("Desde"), 70 },
            { QStringLiteral("TX_OBSERVACOES"), QStringLiteral("Observações"), 220 } });
    ligarGrade(m_ui->navBancos, m_ui->grdBancos, new DataSource(fiscaloria.tblClientesBancos, this),
        { { QStringLiteral("TX_BANCO"), QStringLiteral("Banco"), 160 },
            { QStringLiteral("CD_BANCO"), QStringLiteral("Nº "), 45 },
            { QStringLiteral("CD_AGENCIA"), QStringLiteral("Ag."), 60 },
            { QStringLiteral("CD_CONTA"), QStringLiteral("Conta"), 90 },
            { QStringLiteral("TP_CHEQUE"), QStringLiteral("Cheque"), 55 },
            { QStringLiteral("TX_DESDE"), QStringLiteral("Desde"), 70 },
            { QStringLiteral("TX_CONTATO"), QStringLiteral("Contato"), 150 } });
}

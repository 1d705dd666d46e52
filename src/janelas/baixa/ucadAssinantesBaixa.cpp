/*
 * Builds the settlement dialog over the current row of tblRecebimentos and passes its events to a
 * BaixaRecebimento, which holds the figures and checks. The constructor binds pnlBaixa to that
 * row, fills the account and payment-form lookups, and wires the buttons, text changes and
 * focus-out filters. The first show runs Preparar, which sets the editable fields according to
 * whether the receivable already has a settlement date. RecalcularDevido is ignored until then.
 * Confirmar commits the bound widgets and acts on BaixaRecebimento's result. done cancels any
 * pending edit unless the dialog was accepted.
 */
#include "janelas/baixa/ucadAssinantesBaixa.h"

#include "ui_ucadAssinantesBaixa.h"

#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "janelas/baixa/ucadAssinantesTroco.h"

#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>

namespace {

void Abrir(Dataset *dataset)
{
    // The dataset must not be null. It is opened only when closed.
    if (!dataset->isActive())
        dataset->open();
}

// A field the clerk may or may not change; one left read-only also leaves
// the tab order when asked.
void Editavel(DataLineEdit *campo, bool editavel, bool foraDaOrdem = false)
{
    campo->setReadOnly(!editavel);
    // With foraDaOrdem the field gets Qt::NoFocus, so neither Tab nor a click enters it. Otherwise
    // it gets StrongFocus, even when it is read-only.
    campo->setFocusPolicy(foraDaOrdem ? Qt::NoFocus : Qt::StrongFocus);
}

// What the receivable was raised with: due date, number and value.
QList<DataLineEdit *> CamposDocumento(Ui::ucadAssinantesBaixa &ui)
{
    return { ui.edtVencimento, ui.edtDocumento, ui.edtValorDocumento };
}

} // namespace

TcadAssinantesBaixa::TcadAssinantesBaixa(TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TmstMaster(QStringLiteral("cadAssinantesBaixa"), parent)
    , m_baixa(fiscaloria)
    , m_ui(std::make_unique<Ui::ucadAssinantesBaixa>())
{
    m_ui->setupUi(conteudo());
    setWindowTitle(QStringLiteral("Baixa de Recebimentos"));

    mnuPrincipal = new QMenuBar(this);
    QMenu *opcoes = mnuPrincipal->addMenu(QStringLiteral("&Opções"));
    mnuCalculoProporcional = opcoes->addAction(QStringLiteral("Cálculo &Proporcional"));
    // QDialog has no menu bar of its own, so the bar is placed through the layout.
    layout()->setMenuBar(mnuPrincipal);

    Ui::ucadAssinantesBaixa &ui = *m_ui;
    // The lookup tables are opened before the combos are set on them.
    for (Dataset *lista : { fiscaloria.tblContasReceitas, fiscaloria.tblContasCorrente, fiscaloria.tblFormasRecebimento,
             fiscaloria.tblContasCaixa })
        Abrir(lista);
    const QString planoConta = QStringLiteral("ID_PLANOCONTA");
    const QString titulo = QStringLiteral("TX_TITULO");
    ui.cbxContaReceita->setLookup(fiscaloria.tblContasReceitas, planoConta, titulo);
    ui.cbxContaRecebimento->setLookup(fiscaloria.tblContasCorrente, planoConta, titulo);
    for (DataLookupComboBox *forma : { ui.cbxForma1, ui.cbxForma2, ui.cbxForma3 })
        forma->setLookup(
            fiscaloria.tblFormasRecebimento, QStringLiteral("ID_FORMARECEBIMENTO"), QStringLiteral("TX_DESCRICAO"));
    // The data source is made here and parented to the dialog, not taken from a module.
    dtsRecebimentos = new DataSource(fiscaloria.tblRecebimentos, this);
    DataBinding::bind(ui.pnlBaixa, dtsRecebimentos);

    connect(ui.btnConfirmar, &QPushButton::clicked, this, &TcadAssinantesBaixa::Confirmar);
    connect(ui.btnCancelar, &QPushButton::clicked, this, &TcadAssinantesBaixa::Cancelar);
    connect(ui.btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.btnTroco, &QPushButton::clicked, this, &TcadAssinantesBaixa::Troco);
    connect(mnuCalculoProporcional, &QAction::triggered, this, &TcadAssinantesBaixa::CalculoProporcional);
    // Description and reference also trigger a recalculation, along with the charges and discount.
    // Values loaded before the first show do nothing, because RecalcularDevido waits for
    // m_preparado.
    for (QLineEdit *campo : { static_cast<QLineEdit *>(ui.edtMulta), static_cast<QLineEdit *>(ui.edtJuros),
             static_cast<QLineEdit *>(ui.edtDesconto), static_cast<QLineEdit *>(ui.edtDescricao),
             static_cast<QLineEdit *>(ui.edtReferencia) })
        connect(campo, &QLineEdit::textChanged, this, &TcadAssinantesBaixa::RecalcularDevido);
    // A focus-out on these fields splits the remaining amount; see eventFilter.
    for (QObject *campo : { static_cast<QObject *>(ui.edtValor1), static_cast<QObject *>(ui.edtRecibo),
             static_cast<QObject *>(ui.edtValor2) })
        campo->installEventFilter(this);
    // The receipt printer follows the receiving account.
    connect(dtsRecebimentos, &DataSource::fieldChanged, this, [this](int coluna) {
        // The column index is looked up on every change, not stored.
        if (coluna == m_baixa.Recebimentos().fieldIndex(QStringLiteral("ID_CONTA_CREDITO")))
            MostrarImpressora();
    });
    setMinimumWidth(760);
}

TcadAssinantesBaixa::~TcadAssinantesBaixa() = default;

int TcadAssinantesBaixa::Baixar(TdtmFiscaloria &fiscaloria, int idRecebimento, QWidget *parent)
{
    // The window is built before Posicionar, so the BaixaRecebimento that gets positioned is this
    // window's own. When the receivable is missing, the window is never shown.
    TcadAssinantesBaixa janela(fiscaloria, parent);
    if (!janela.baixa().Posicionar(idRecebimento))
        return QDialog::Rejected;
    janela.baixa().PrepararBaixa();
    return janela.exec();
}

void TcadAssinantesBaixa::showEvent(QShowEvent *event)
{
    TmstMaster::showEvent(event);
    // Only the first show prepares the fields. A later show, such as after a minimize, would
    // otherwise reset editability and focus.
    if (!m_preparado) {
        m_preparado = true;
        Preparar();
    }
}

void TcadAssinantesBaixa::Preparar()
{
    Ui::ucadAssinantesBaixa &ui = *m_ui;
    // The panel is enabled only when the row is being edited. If it is not, only "Fechar" is
    // offered.
    HabilitarPainel(m_baixa.Recebimentos().isEditing());
    // With a settlement date the clerk pays what is due; the document itself
    // is not changed.
    for (DataLineEdit *campo : CamposDocumento(ui))
        Editavel(campo, false);
    // The document fields were locked just above and are reopened only by
    // PrepararSemDataRecebimento.
    if (m_baixa.TemDataRecebimento())
        ui.cbxContaReceita->setFocus();
    else
        PrepararSemDataRecebimento();
    // This runs after the branch. So when PodeAlterarEncargos is true it reopens juros and multa,
    // and gives them StrongFocus again, even after PrepararSemDataRecebimento locked them.
    const bool encargos = m_baixa.PodeAlterarEncargos();
    Editavel(ui.edtDataRecebimento, encargos);
    if (encargos) {
        for (DataLineEdit *campo : { ui.edtJuros, ui.edtMulta, ui.edtDesconto })
            Editavel(campo, true);
    }
    m_baixa.IniciarPrimeiroValor();
    MostrarImpressora();
    ui.cbxContaRecebimento->setEnabled(m_baixa.ContaRecebimentoEditavel());
}

void TcadAssinantesBaixa::PrepararSemDataRecebimento()
{
    // Editing an open receivable: its document and slip discount, no charges
    // and no payment.
    Ui::ucadAssinantesBaixa &ui = *m_ui;
    for (DataLineEdit *campo : CamposDocumento(ui))
        Editavel(campo, true);
    // The discount field is rebound to the slip's fixed discount. Its edits still reach
    // RecalcularDevido through textChanged.
    ui.edtDesconto->setFieldName(QStringLiteral("VL_BOLETO_DESCONTO_FIXO"));
    Editavel(ui.edtDesconto, true);
    // Fines and interest are made read-only and also taken out of the tab order.
    Editavel(ui.edtMulta, false, true);
    Editavel(ui.edtJuros, false, true);
    for (DataLookupComboBox *forma : { ui.cbxForma1, ui.cbxForma2, ui.cbxForma3 })
        forma->setReadOnly(true);
    for (DataLineEdit *valor : { ui.edtValor1, ui.edtValor2, ui.edtValor3 })
        Editavel(valor, false);
    ui.edtVencimento->setFocus();
}

void TcadAssinantesBaixa::MostrarImpressora()
{
    stbStatus()->showMessage(m_baixa.ImpressoraRecibo().destino);
}

void TcadAssinantesBaixa::HabilitarPainel(bool habilitado)
{
    m_ui->pnlBaixa->setEnabled(habilitado);
    m_ui->btnConfirmar->setVisible(habilitado);
    m_ui->btnCancelar->setVisible(habilitado);
    // Confirmar and Cancelar show together, and Fechar only when they are hidden.
    m_ui->btnFechar->setVisible(!habilitado);
}

void TcadAssinantesBaixa::RecalcularDevido()
{
    // Texts that change before Preparar runs are ignored.
    if (m_preparado)
        m_baixa.RecalcularDevido(m_ui->edtMulta->text(), m_ui->edtJuros->text(), m_ui->edtDesconto->text());
}

bool TcadAssinantesBaixa::eventFilter(QObject *watched, QEvent *event)
{
    // Splitting happens only while the panel is enabled. A focus-out from the receipt field also
    // commits Valor1 before the split after the first value. Valor3 has no handler here.
    if (event->type() == QEvent::FocusOut && m_ui->pnlBaixa->isEnabled()) {
        Ui::ucadAssinantesBaixa &ui = *m_ui;
        if (watched == ui.edtValor1 || watched == ui.edtRecibo) {
            ui.edtValor1->commit();
            m_baixa.DividirAposPrimeiro();
        } else if (watched == ui.edtValor2) {
            ui.edtValor2->commit();
            m_baixa.DividirAposSegundo();
        }
    }
    return TmstMaster::eventFilter(watched, event);
}

void TcadAssinantesBaixa::CalculoProporcional()
{
    // The amount due is recalculated only when CalculoProporcional reports true.
    if (m_baixa.CalculoProporcional())
        RecalcularDevido();
}

void TcadAssinantesBaixa::Troco()
{
    // updateRecord writes the bound widgets into the row. If it fails, the change dialog does not
    // open.
    if (!dtsRecebimentos->updateRecord())
        return;
    // The change is given on the cash part only.
    TcadAssinantesTroco troco(m_baixa.ParteDinheiro(), this);
    // The change dialog writes nothing back, and its result is not read.
    troco.exec();
}

void TcadAssinantesBaixa::Confirmar()
{
    // The widgets must reach the row before BaixaRecebimento checks it.
    if (!dtsRecebimentos->updateRecord())
        return;
    switch (m_baixa.Confirmar()) {
    case BaixaRecebimento::Resultado::Recusada:
        // The refusal names the field to focus, through CalculoBaixa::Campo.
        Focar(m_baixa.recusa()->campo);
        return;
    case BaixaRecebimento::Resultado::Falhou:
        return;
    case BaixaRecebimento::Resultado::JaAlterada:
        // Nothing left to confirm here: only "Fechar" remains.
        HabilitarPainel(false);
        return;
    case BaixaRecebimento::Resultado::Baixada:
        // The panel is disabled before accept. accept then leads to done with Accepted, so the
        // saved row is not cancelled.
        HabilitarPainel(false);
        accept();
        return;
    }
}

void TcadAssinantesBaixa::Focar(CalculoBaixa::Campo campo)
{
    using C = CalculoBaixa::Campo;
    Ui::ucadAssinantesBaixa &ui = *m_ui;
    QWidget *controle = nullptr;
    // Maps each CalculoBaixa::Campo to the widget that edits it.
    switch (campo) {
    case C::ContaReceita:
        controle = ui.cbxContaReceita;
        break;
    case C::ContaRecebimento:
        controle = ui.cbxContaRecebimento;
        break;
    case C::Forma1:
        controle = ui.cbxForma1;
        break;
    case C::Forma2:
        controle = ui.cbxForma2;
        break;
    case C::Forma3:
        controle = ui.cbxForma3;
        break;
    case C::Valor1:
        controle = ui.edtValor1;
        break;
    case C::Valor2:
        controle = ui.edtValor2;
        break;
    case C::Valor3:
        controle = ui.edtValor3;
        break;
    }
    controle->setFocus();
}

void TcadAssinantesBaixa::Cancelar()
{
    // reject leads to done, which cancels the pending edit.
    reject();
}

void TcadAssinantesBaixa::done(int resultado)
{
    Dataset &recebimentos = m_baixa.Recebimentos();
    // Any result other than Accepted cancels the row's pending edit, including closing through
    // "Fechar". This happens before the base done closes the window.
    if (resultado != QDialog::Accepted && recebimentos.isEditing())
        recebimentos.cancel();
    TmstMaster::done(resultado);
}

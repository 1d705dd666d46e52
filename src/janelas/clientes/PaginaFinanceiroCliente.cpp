/*
 * Builds the financial page and binds its controls to the clients source. The client's receivables
 * appear in a read-only grid over a source of their own, and the overdue balance is recomputed
 * whenever that source resets. An event filter watches the credit limit: leaving it, or pressing
 * Return, Enter or Tab in it, calls LimiteDeixado. That method compares the limit with the value
 * captured when the clients source entered edit or insert, and runs the summary callback only on a
 * real change.
 */
#include "janelas/clientes/PaginaFinanceiroCliente.h"

#include "ui_PaginaFinanceiroCliente.h"

#include "data/Money.h"
#include "data/ValueConversion.h"
#include "finance/SaldoAtraso.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"

#include <QKeyEvent>

PaginaFinanceiroCliente::PaginaFinanceiroCliente(
    TdtmFiscaloria &fiscaloria, DataSource *clientes, Resumo resumo, QWidget *parent)
    : QWidget(parent)
    , m_clientes(clientes)
    , m_resumo(std::move(resumo))
    , m_ui(std::make_unique<Ui::PaginaFinanceiroCliente>())
{
    m_ui->setupUi(this);
    DataBinding::bind(this, clientes);
    auto *recebimentos = new DataSource(fiscaloria.tblClientesRecebimentos, this);
    // With auto-edit off, the grid cannot start an edit of the receivables.
    recebimentos->setAutoEdit(false);
    m_ui->grdRecebimentos->setDataSource(recebimentos);
    m_ui->grdRecebimentos->setReadOnly(true);
    // The overdue balance follows the client's receivables as they are read.
    const auto mostrarAtraso = [this, recebimentos] {
        Dataset *ds = recebimentos->dataset();
        // A closed or absent dataset clears the field instead of showing a balance.
        m_ui->edtSaldoAtraso->setText(ds && ds->isActive() ? SaldoAtraso(*ds).toDisplayString() : QString());
    };
    connect(recebimentos, &DataSource::dataReset, this, mostrarAtraso);
    // Called once directly, because the receivables may already be loaded before any reset signal
    // arrives.
    mostrarAtraso();
    m_ui->grdRecebimentos->setRowSelect(true);
    m_ui->grdRecebimentos->setColumns({
        { QStringLiteral("DT_EMISSAO"), QStringLiteral("Dt.Emissão"), 85 },
        { QStringLiteral("TX_DESCRICAO"), QStringLiteral("Descrição"), 170 },
        { QStringLiteral("CD_CREDITO"), QStringLiteral("Doc.Aceite"), 80 },
        { QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Dt.Vencimento"), 95 },
        { QStringLiteral("VL_DOCUMENTO"), QStringLiteral("Vlr.Documento"), 95 },
        { QStringLiteral("DT_RECEBIMENTO"), QStringLiteral("Dt.Recebimento"), 100 },
        { QStringLiteral("CD_DEBITO"), QStringLiteral("Doc.Baixa"), 75 },
        { QStringLiteral("VL_RECEBIMENTO"), QStringLiteral("Vlr.Recebimento"), 105 },
        { QStringLiteral("NR_PARCELA"), QStringLiteral("Nr.Parc."), 60 },
        { QStringLiteral("NR_PARCELAS"), QStringLiteral("Tot.Parc."), 60 },
    });
    // The value the limit had when the edit began.
    connect(clientes, &DataSource::stateChanged, this, [this](Dataset::State estado) {
        // Only the start of an edit or insert captures the value; browsing keeps the previous
        // capture.
        if (estado == Dataset::State::Edit || estado == Dataset::State::Insert)
            m_limiteInicial = m_clientes->dataset()->value(QStringLiteral("VL_LIMITE"));
    });
    // This filter is what drives LimiteDeixado; without it the summary and the red colour never
    // happen.
    m_ui->edtLimite->installEventFilter(this);
}

PaginaFinanceiroCliente::~PaginaFinanceiroCliente() = default;

void PaginaFinanceiroCliente::LimiteDeixado()
{
    Dataset *ds = m_clientes->dataset();
    // Nothing happens unless the client is being edited and the typed value commits to the row; a
    // rejected value leaves the baseline untouched.
    if (!ds || !ds->isEditing() || !m_ui->edtLimite->commit())
        return;
    const QVariant limite = ds->value(QStringLiteral("VL_LIMITE"));
    using ValueConversion::toMoney;
    // Comparing nullness as well counts clearing the limit, or filling an empty one, as a change
    // even when the money values are equal. Example: baseline 1000.00, typed 1500.00: the baseline
    // becomes 1500.00 and the summary runs once; leaving again with 1500.00 runs nothing.
    if (toMoney(limite) != toMoney(m_limiteInicial) || limite.isNull() != m_limiteInicial.isNull()) {
        m_limiteInicial = limite;
        if (m_resumo)
            m_resumo();
    }
    // Example: -50.00 turns the available credit red; an empty limit or 0.00 does not, and nothing
    // here turns it back.
    if (!limite.isNull() && toMoney(limite) < Money()) {
        m_vermelho = true;
        QPalette cores = m_ui->edtDisponivel->palette();
        cores.setColor(QPalette::Text, Qt::red);
        m_ui->edtDisponivel->setPalette(cores);
    }
}

bool PaginaFinanceiroCliente::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->edtLimite) {
        // A key is handled before the focus moves, so Tab may call LimiteDeixado twice. The second
        // call finds the value equal to the new baseline and does not rerun the summary.
        if (event->type() == QEvent::FocusOut)
            LimiteDeixado();
        else if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab)
                LimiteDeixado();
        }
    }
    // The event is not consumed here, so the edit still receives every key and focus event.
    return QWidget::eventFilter(watched, event);
}

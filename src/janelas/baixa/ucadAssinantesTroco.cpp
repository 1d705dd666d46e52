/*
 * Shows the change owed on the cash part of a settlement. The amount settled is fixed at
 * construction. When the received field loses focus while the dialog is visible, CalcularTroco
 * reads that field and asks CalculoBaixa::Troco for the change. OK only accepts; the figure is
 * there to be read, not returned.
 */
#include "janelas/baixa/ucadAssinantesTroco.h"

#include "ui_ucadAssinantesTroco.h"

#include "billing/baixa/CalculoBaixa.h"
#include "framework/CampoNumerico.h"
#include "framework/services/Services.h"

#include <QEvent>

TcadAssinantesTroco::TcadAssinantesTroco(Money baixado, QWidget *parent)
    : TmstMaster(QStringLiteral("cadAssinantesTroco"), parent)
    , m_baixado(baixado)
    , m_ui(std::make_unique<Ui::ucadAssinantesTroco>())
{
    m_ui->setupUi(conteudo());
    setWindowTitle(QStringLiteral("Troco"));
    m_ui->edtBaixado->setText(baixado.toDisplayString(2));
    m_ui->edtRecebido->installEventFilter(this);
    m_ui->edtRecebido->setFocus();
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(300, sizeHint().height());
}

TcadAssinantesTroco::~TcadAssinantesTroco() = default;

bool TcadAssinantesTroco::CalcularTroco()
{
    // An unreadable or empty value clears the change field and returns false.
    const std::optional<Money> lido
        = LerCampoNumerico(*m_ui->edtRecebido, QStringLiteral("Valor Recebido"), NumeroDigitado::Valor);
    if (!lido) {
        m_ui->edtTroco->clear();
        return false;
    }
    const Money recebido = *lido;
    // Troco gives no value when the amount received falls short of the amount settled.
    const std::optional<Money> troco = CalculoBaixa::Troco(recebido, m_baixado);
    if (troco) {
        m_ui->edtTroco->setText(troco->toDisplayString(2));
        return true;
    }
    // Never a negative change: the clerk is told what is missing.
    m_ui->edtTroco->clear();
    // The message shows settled minus received. For example, 42.30 settled and 40.00 received
    // shows 2.30 missing.
    Services::prompter().message(MessageType::Warning,
        QStringLiteral("Valor Recebido insuficiente: faltam %1").arg((m_baixado - recebido).toDisplayString(2)),
        MessageButtons::Ok);
    return false;
}

bool TcadAssinantesTroco::eventFilter(QObject *watched, QEvent *event)
{
    // Focus lost while the dialog is hidden or closing does not trigger a calculation.
    if (watched == m_ui->edtRecebido && event->type() == QEvent::FocusOut && isVisible())
        CalcularTroco();
    return TmstMaster::eventFilter(watched, event);
}

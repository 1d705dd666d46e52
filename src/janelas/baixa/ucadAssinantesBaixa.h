#pragma once

#include "billing/baixa/BaixaRecebimento.h"
#include "framework/umstMaster.h"

#include <memory>

class DataSource;
class QAction;
class QMenuBar;
class TdtmFiscaloria;
namespace Ui {
class ucadAssinantesBaixa;
}

// "Baixa de Recebimentos": the payment of one receivable, the current row of
// the finance module's tblRecebimentos, edited in place (the caller puts it
// in editing with its settlement date and current amounts, or opens the
// window by the receivable's key with Baixar). "Confirmar" saves the
// settlement (and prints its receipt) and closes with QDialog::Accepted;
// closing any other way drops the row's pending changes. The figures and
// checks are BaixaRecebimento's.
class TcadAssinantesBaixa : public TmstMaster
{
    Q_OBJECT
public:
    explicit TcadAssinantesBaixa(TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
    ~TcadAssinantesBaixa() override;

    // Shows the window modally on the receivable with this key, put into
    // editing; an open receivable gets today's settlement and amounts first.
    // QDialog::Rejected at once when there is no such receivable.
    static int Baixar(TdtmFiscaloria &fiscaloria, int idRecebimento, QWidget *parent = nullptr);

    Ui::ucadAssinantesBaixa &ui() const { return *m_ui; }
    BaixaRecebimento &baixa() { return m_baixa; }
    QMenuBar *mnuPrincipal;
    QAction *mnuCalculoProporcional;
    DataSource *dtsRecebimentos;

    void Confirmar();
    void Cancelar();
    void Troco();
    void CalculoProporcional();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Preparar();
    void PrepararSemDataRecebimento();
    void HabilitarPainel(bool habilitado);
    void MostrarImpressora();
    void RecalcularDevido();
    void Focar(CalculoBaixa::Campo campo);

    BaixaRecebimento m_baixa;
    std::unique_ptr<Ui::ucadAssinantesBaixa> m_ui;
    bool m_preparado = false;
};

#pragma once

#include "data/Money.h"
#include "framework/umstMaster.h"

#include <memory>

namespace Ui {
class ucadAssinantesTroco;
}

// "Troco": the change to give back for the amount settled. Leaving "Valor
// Recebido" shows the change, or says how much is missing when the cash
// handed over does not cover the amount; "OK" closes.
class TcadAssinantesTroco : public TmstMaster
{
    Q_OBJECT
public:
    explicit TcadAssinantesTroco(Money baixado, QWidget *parent = nullptr);
    ~TcadAssinantesTroco() override;

    Ui::ucadAssinantesTroco &ui() const { return *m_ui; }
    // "Valor Recebido" was left: false when it does not cover the amount.
    bool CalcularTroco();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Money m_baixado;
    std::unique_ptr<Ui::ucadAssinantesTroco> m_ui;
};

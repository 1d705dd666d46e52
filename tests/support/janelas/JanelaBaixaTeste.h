#pragma once

#include "support/system/BaixaFixture.h"

#include <memory>

class SistemaTeste;
class TcadAssinantesBaixa;
class TdtmFiscaloria;
class TdtmSistema;

// "Baixa de Recebimentos" over the receivables of BaixaFixture: a started
// system with the finance module, a cashier's group and name, and the
// window opened on a receivable.
class JanelaBaixaTeste
{
public:
    JanelaBaixaTeste();
    ~JanelaBaixaTeste();

    // False when the fixture could not be written.
    bool iniciar();
    // The window on the receivable, shown; preparar runs the preparation of
    // the settlement first (the amount due with its fees).
    TcadAssinantesBaixa &abrir(int id, bool preparar);
    // The window, the finance module and the system, in that order.
    void encerrar();
    TdtmSistema &sistema() const;

    std::unique_ptr<SistemaTeste> teste;
    std::unique_ptr<TdtmFiscaloria> fiscaloria;
    std::unique_ptr<TcadAssinantesBaixa> janela;
};

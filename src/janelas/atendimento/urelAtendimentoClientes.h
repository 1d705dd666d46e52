#pragma once

#include "janelas/atendimento/JanelaRelatorioAtendimento.h"

// "Relatório de Atendimento a Clientes": the attendance report over the history
// of the clientes.
class TrelAtendimentoClientes : public TrelAtendimento
{
    Q_OBJECT
public:
    TrelAtendimentoClientes(
        TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
};

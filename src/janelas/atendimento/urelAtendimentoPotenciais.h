#pragma once

#include "janelas/atendimento/JanelaRelatorioAtendimento.h"

// "Relatório de Atendimento a Potenciais": the attendance report over the history
// of the prospects.
class TrelAtendimentoPotenciais : public TrelAtendimento
{
    Q_OBJECT
public:
    TrelAtendimentoPotenciais(
        TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
};

#pragma once

#include "janelas/atendimento/JanelaAtendimento.h"

// "Atendimento a Potenciais": the attendance window over the shared prospect
// list (dtmRelvanta.tblPotenciais) and CRM_POTENCIAIS_HISTORICO, with
// "Sem Histórico"; its registry button opens "Potenciais".
class TmovAtendimentoPotenciais : public TmovAtendimento
{
    Q_OBJECT
public:
    TmovAtendimentoPotenciais(
        TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
};

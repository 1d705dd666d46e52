#pragma once

#include "janelas/atendimento/JanelaAtendimento.h"

class TdtmMerka;

// "Atendimento a Clientes": the attendance window over the shared client
// list (dtmFiscaloria.tblClientes) and CRM_CLIENTES_HISTORICO; its registry
// button opens "Clientes".
class TmovAtendimentoClientes : public TmovAtendimento
{
    Q_OBJECT
public:
    TmovAtendimentoClientes(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, TdtmMerka &merka,
        QWidget *parent = nullptr);
};

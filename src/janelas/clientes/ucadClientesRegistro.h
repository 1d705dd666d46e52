#pragma once

#include "janelas/potenciais/ucadPotenciaisRegistro.h"

class TdtmFiscaloria;

// "Clientes - Registro no Histórico": one history entry for every client
// the client list shows (the marked ones, after the labels), all in one
// unit of work. The fields and buttons are those of the prospect
// registration.
class TcadClientesRegistro : public TcadPotenciaisRegistro
{
    Q_OBJECT
public:
    TcadClientesRegistro(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, QWidget *parent = nullptr);
};

/*
 * Reuses the prospect history registration for clients, giving it the finance client table, the
 * relationship client history table, and this window's object name and title.
 */
#include "janelas/clientes/ucadClientesRegistro.h"

#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"

TcadClientesRegistro::TcadClientesRegistro(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, QWidget *parent)
    : TcadPotenciaisRegistro(relvanta, QStringLiteral("cadClientesRegistro"),
        QStringLiteral("Clientes - Registro no Histórico"), *fiscaloria.tblClientes, *relvanta.tblClientesHistorico,
        parent)
{
}

/*
 * The attendance report window with TipoAtendimento::Clientes() choosing its title, record list
 * and key field.
 */
#include "janelas/atendimento/urelAtendimentoClientes.h"

#include "relationship/atendimento/TipoAtendimento.h"

TrelAtendimentoClientes::TrelAtendimentoClientes(
    TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TrelAtendimento(
        TipoAtendimento::Clientes(), QStringLiteral("relAtendimentoClientes"), sistema, relvanta, fiscaloria, parent)
{
}

/*
 * The client attendance report: TrelAtendimento set up with the client attendance type and its
 * object name; everything else is inherited.
 */
#include "relationship/urelAtendimentoClientes.h"

#include "relationship/TipoAtendimento.h"

TrelAtendimentoClientes::TrelAtendimentoClientes(TdtmSistema &sistema, TdtmRelvanta &relvanta,
                                                 TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TrelAtendimento(TipoAtendimento::Clientes(), QStringLiteral("relAtendimentoClientes"), sistema, relvanta, fiscaloria,
                      parent)
{
}

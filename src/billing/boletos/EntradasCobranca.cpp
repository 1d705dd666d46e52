/*
 * Builds the inputs for printing the slips of one receivable or one launch: selected by 'F', shown
 * in the viewer ('I'), of kind 'C', with every window field at its default.
 */
#include "billing/boletos/EntradasCobranca.h"

EntradasCobranca EntradasCobranca::DoRecebimento(int idRecebimento)
{
    EntradasCobranca e;
    e.ModoSelecao = u'F';
    e.IdRecebimento = idRecebimento;
    e.AcaoCobranca = u'I';
    e.TipoCobranca = u'C';
    return e;
}

EntradasCobranca EntradasCobranca::DoLancamento(int idLancamento, const QString &tipoLancamento)
{
    EntradasCobranca e;
    e.ModoSelecao = u'F';
    e.IdLancamento = idLancamento;
    e.TipoLancamento = tipoLancamento;
    e.AcaoCobranca = u'I';
    e.TipoCobranca = u'C';
    return e;
}

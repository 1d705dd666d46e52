/*
 * Makes the client attendance window: TipoAtendimento::Clients() picks the datasets, and the
 * registry callback runs TcadClientes modally. The modules are captured by reference, so they must
 * outlive this window.
 */
#include "janelas/atendimento/umovAtendimentoClientes.h"

#include "janelas/clientes/ucadClientes.h"
#include "relationship/atendimento/TipoAtendimento.h"

TmovAtendimentoClientes::TmovAtendimentoClientes(
    TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, TdtmMerka &merka, QWidget *parent)
    : TmovAtendimento(
        TipoAtendimento::Clientes(), QStringLiteral("movAtendimentoClientes"), sistema, relvanta, fiscaloria,
        [&sistema, &fiscaloria, &relvanta, &merka](QWidget *pai) {
            TcadClientes janela(sistema, fiscaloria, relvanta, merka, pai);
            janela.exec();
        },
        parent)
{
}

/*
 * Makes the prospect attendance window: TipoAtendimento::Potenciais() picks the datasets, and the
 * registry callback runs TcadPotenciais modally. The modules are captured by reference, so they
 * must outlive this window.
 */
#include "janelas/atendimento/umovAtendimentoPotenciais.h"

#include "janelas/potenciais/ucadPotenciais.h"
#include "relationship/atendimento/TipoAtendimento.h"

TmovAtendimentoPotenciais::TmovAtendimentoPotenciais(
    TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TmovAtendimento(
        TipoAtendimento::Potenciais(), QStringLiteral("movAtendimentoPotenciais"), sistema, relvanta, fiscaloria,
        [&sistema, &relvanta, &fiscaloria](QWidget *pai) {
            TcadPotenciais janela(sistema, relvanta, fiscaloria, pai);
            janela.exec();
        },
        parent)
{
}

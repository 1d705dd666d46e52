#include "janelas/atendimento/umovAtendimentoPotenciais.h"

#include "relationship/atendimento/TipoAtendimento.h"
#include "janelas/potenciais/ucadPotenciais.h"

TmovAtendimentoPotenciais::TmovAtendimentoPotenciais(TdtmSistema &sistema, TdtmRelvanta &relvanta,
                                                     TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TmovAtendimento(TipoAtendimento::Potenciais(), QStringLiteral("movAtendimentoPotenciais"), sistema, relvanta,
                      fiscaloria,
                      [&sistema, &relvanta, &fiscaloria](QWidget *pai) {
                          TcadPotenciais janela(sistema, relvanta, fiscaloria, pai);
                          janela.exec();
                      },
                      parent)
{
}

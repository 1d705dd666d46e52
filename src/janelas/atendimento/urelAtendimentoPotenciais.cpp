/*
 * The attendance report window with TipoAtendimento::Potenciais() choosing its title, record list
 * and key field.
 */
#include "janelas/atendimento/urelAtendimentoPotenciais.h"

#include "relationship/atendimento/TipoAtendimento.h"

TrelAtendimentoPotenciais::TrelAtendimentoPotenciais(
    TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TrelAtendimento(TipoAtendimento::Potenciais(), QStringLiteral("relAtendimentoPotenciais"), sistema, relvanta,
        fiscaloria, parent)
{
}

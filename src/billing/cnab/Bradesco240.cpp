#include "billing/cnab/Febraban240.h"

// Bradesco, "Layout do Arquivo Padrão CNAB 240 - Cobrança Bradesco" (the
// bank's FEBRABAN 08.4 based manual): the wallet (3 digits) at 38 and the
// 11-digit "nosso número" with its check digit at 46 in segments P and T,
// the agreement (company code) as a number of 20 digits, as in its CNAB
// 400, file layout 084, lot layout 042, density 06250.
namespace Cnab {

namespace {

using T = Tipo;

#define NOSSO_NUMERO_BRADESCO                                                                                          \
    { "carteira", 38, 3, T::Numerico }, { "reservadoBanco", 41, 5, T::Numerico },                                      \
    {                                                                                                                  \
        "nossoNumero", 46, 12, T::Numerico                                                                             \
    }

Banco240 Descricao()
{
    Banco240 b { "237", "BRADESCO" };
    b.ajustes[int(Registro240::HeaderArquivo)] = {
        { "convenio", 33, 20, T::Numerico },
        { "densidade", 167, 5, T::Numerico, "06250" },
    };
    b.ajustes[int(Registro240::HeaderLote)] = {
        { "versaoLote", 14, 3, T::Numerico, "042" },
        { "convenio", 34, 20, T::Numerico },
    };
    b.ajustes[int(Registro240::SegmentoP)] = { NOSSO_NUMERO_BRADESCO };
    b.ajustes[int(Registro240::SegmentoT)] = { NOSSO_NUMERO_BRADESCO };
    b.nomeArquivo = "CBDDMMNN.REM";
    return b;
}

#undef NOSSO_NUMERO_BRADESCO

} // namespace

const Banco240 &Bradesco240()
{
    static const Banco240 banco = Descricao();
    return banco;
}

} // namespace Cnab

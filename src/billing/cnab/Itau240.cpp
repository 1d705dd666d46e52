#include "billing/cnab/Febraban240.h"

// Itaú, "Cobrança Itaú - CNAB 240 - Layout de Arquivos" (the bank's own
// arrangement of the FEBRABAN records): a 4-digit branch and 5-digit account
// with their check digit (DAC) among zeros, the wallet (3) and an 8-digit
// "nosso número" with its DAC, a 10-character document number, the bank's
// own occurrence and refusal codes (shared with its CNAB 400 layout).
namespace Cnab {

namespace {

using T = Tipo;

#define CONTA_ITAU(p)                                                                                                  \
    { "reservadoBanco", p, 1, T::Numerico }, { "agencia", p + 1, 4, T::Numerico },                                     \
        { "reservadoBanco2", p + 5, 1, T::Alfa }, { "reservadoBanco3", p + 6, 7, T::Numerico },                        \
        { "conta", p + 13, 5, T::Numerico }, { "reservadoBanco4", p + 18, 1, T::Alfa },                                \
    {                                                                                                                  \
        "contaDv", p + 19, 1, T::Alfa                                                                                  \
    }

Banco240 Descricao()
{
    Banco240 b { "341", "BANCO ITAU SA" };
    b.exigeConvenio = false;
    b.ajustes[int(Registro240::HeaderArquivo)] = {
        { "reservadoBanco0", 9, 6, T::Alfa },
        { "versaoArquivo", 15, 3, T::Numerico, "040" },
        { "reservadoBanco5", 33, 20, T::Alfa },
        CONTA_ITAU(53),
        { "versaoArquivo2", 164, 3, T::Numerico },
    };
    b.ajustes[int(Registro240::HeaderLote)] = {
        { "versaoLote", 14, 3, T::Numerico, "030" },
        { "reservadoBanco5", 34, 20, T::Alfa },
        CONTA_ITAU(54),
    };
    b.ajustes[int(Registro240::SegmentoP)] = {
        CONTA_ITAU(18),
        { "carteira", 38, 3, T::Numerico },
        { "nossoNumero", 41, 9, T::Numerico },
        { "reservadoBanco5", 50, 8, T::Alfa },
        { "reservadoBanco6", 58, 5, T::Numerico },
        { "seuNumero", 63, 10, T::Identificador },
        { "reservadoBanco7", 73, 5, T::Alfa },
        { "especie", 107, 2, T::Numerico, "01" },
        { "diasBaixa", 225, 2, T::Numerico },
        { "reservadoBanco8", 227, 13, T::Numerico },
    };
    b.ajustes[int(Registro240::SegmentoT)] = {
        CONTA_ITAU(18),
        { "carteira", 38, 3, T::Numerico },
        { "nossoNumero", 41, 9, T::Identificador },
        { "reservadoBanco5", 50, 9, T::Alfa },
        { "seuNumero", 59, 10, T::Identificador },
        { "reservadoBanco6", 69, 5, T::Alfa },
        { "nomePagador", 149, 30, T::Alfa },
        { "reservadoBanco7", 179, 20, T::Alfa },
        { "motivos", 214, 8, T::Alfa },
    };
    b.ocorrencias = OcorrenciasItau();
    b.motivosRecusa = MotivosRecusaItau();
    return b;
}

#undef CONTA_ITAU

} // namespace

const Banco240 &Itau240()
{
    static const Banco240 banco = Descricao();
    return banco;
}

} // namespace Cnab

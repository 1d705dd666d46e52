#include "billing/cnab/Febraban240.h"

// Sicoob, "Layout CNAB 240 - Cobrança Bancária Sicoob" (the bank's manual
// of the FEBRABAN 08.1 layout): the cooperative in the branch's positions,
// blanks in place of the agreement and of the branch/account check digit,
// file layout 081, lot layout 040; the
// "nosso número" (10 digits with its check digit) followed by the
// instalment "01", modality "01" and form "4" (A4 sheet without envelope).
namespace Cnab {

namespace {

using T = Tipo;

Banco240 Descricao()
{
    Banco240 b { "756", "SICOOB" };
    b.exigeConvenio = false;
    b.ajustes[int(Registro240::HeaderArquivo)] = {
        { "reservadoBanco", 33, 20, T::Alfa },
        { "versaoArquivo", 164, 3, T::Numerico, "081" },
    };
    b.ajustes[int(Registro240::HeaderLote)] = {
        { "reservadoBanco", 34, 20, T::Alfa },
    };
    b.ajustes[int(Registro240::SegmentoP)] = {
        { "tipoDocumento", 60, 1, T::Alfa },
        { "nossoNumero", 38, 10, T::Numerico },
        { "parcela", 48, 2, T::Numerico, "01" },
        { "modalidade", 50, 2, T::Numerico, "01" },
        { "formulario", 52, 1, T::Numerico, "4" },
        { "reservadoBanco", 53, 5, T::Alfa },
        { "codigoBaixa", 224, 1, T::Numerico, "0" },
        { "diasBaixa", 225, 3, T::Alfa },
    };
    b.ajustes[int(Registro240::SegmentoT)] = {
        { "nossoNumero", 38, 10, T::Identificador },
        { "reservadoBanco", 48, 10, T::Alfa },
    };
    b.nomeArquivo = "CBRAAAAMMDDNN.REM";
    return b;
}

} // namespace

const Banco240 &Sicoob240()
{
    static const Banco240 banco = Descricao();
    return banco;
}

} // namespace Cnab

#include "billing/cnab/Febraban240.h"

// Caixa Econômica Federal, "Leiaute de Arquivo Eletrônico Padrão CNAB 240 -
// Cobrança Bancária CAIXA - SIGCB": the 6-digit beneficiary code in place of
// the account (zeros around it), the 17-digit "nosso número" (modality and
// number) at 41 in segment P and at 40 in segment T, an 11-character
// document number, "REMESSA-PRODUCAO" in the file header.
namespace Cnab {

namespace {

using T = Tipo;

void Completar(const Remessa &, const TituloRemessa *titulo, Valores &v)
{
    if (titulo)
        v[QLatin1String("codigoBaixa")] = QString::fromLatin1(titulo->diasBaixa > 0 ? "1" : "2");
}

Banco240 Descricao()
{
    Banco240 b { "104", "CAIXA ECONOMICA FEDERAL" };
    b.ajustes[int(Registro240::HeaderArquivo)] = {
        { "reservadoBanco", 33, 20, T::Numerico },
        { "convenio", 59, 6, T::Numerico },
        { "reservadoBanco2", 65, 7, T::Numerico },
        { "reservadoBanco3", 72, 1, T::Numerico },
        { "versaoArquivo", 164, 3, T::Numerico, "050" },
        { "reservadoEmpresa", 192, 20, T::Alfa, "REMESSA-PRODUCAO" },
    };
    b.ajustes[int(Registro240::HeaderLote)] = {
        { "versaoLote", 14, 3, T::Numerico, "030" },
        { "convenio", 34, 6, T::Numerico },
        { "reservadoBanco", 40, 14, T::Alfa },
        { "convenio2", 60, 6, T::Numerico },
        { "modeloPersonalizado", 66, 7, T::Numerico },
        { "reservadoBanco2", 73, 1, T::Numerico },
    };
    b.ajustes[int(Registro240::SegmentoP)] = {
        { "convenio", 24, 6, T::Numerico },
        { "reservadoBanco", 30, 11, T::Numerico },
        { "nossoNumero", 41, 17, T::Numerico },
        { "tipoDocumento", 60, 1, T::Alfa, "2" },
        { "seuNumero", 63, 11, T::Identificador },
        { "reservadoBanco2", 74, 4, T::Alfa },
    };
    b.ajustes[int(Registro240::SegmentoR)] = {
        { "reservadoBanco", 180, 61, T::Alfa },
    };
    b.ajustes[int(Registro240::SegmentoT)] = {
        { "convenio", 24, 6, T::Numerico },
        { "reservadoBanco", 30, 10, T::Alfa },
        { "nossoNumero", 40, 17, T::Identificador },
        { "reservadoBanco2", 57, 1, T::Alfa },
        { "seuNumero", 59, 11, T::Identificador },
        { "reservadoBanco3", 70, 4, T::Alfa },
    };
    b.completar = Completar;
    return b;
}

} // namespace

const Banco240 &Caixa240()
{
    static const Banco240 banco = Descricao();
    return banco;
}

} // namespace Cnab

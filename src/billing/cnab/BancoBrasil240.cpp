#include "billing/cnab/Febraban240.h"

// Banco do Brasil, "Layout de Arquivo Padrão CNAB 240 - Cobrança", version 04
// of the bank's manual (CbrVer04BB): the agreement is split into the
// agreement number, "0014", the wallet and its variation; wallet 17 is
// code 7 in segment P; the occurrence and reason codes are FEBRABAN's.
namespace Cnab {

namespace {

using T = Tipo;

void Completar(const Remessa &remessa, const TituloRemessa *titulo, Valores &v)
{
    if (titulo)
        v[QStringLiteral("codigoCarteira")] = QString::fromLatin1(remessa.beneficiario.carteira == u"17" ? "7" : "1");
}

Banco240 Descricao()
{
    Banco240 b { "001", "BANCO DO BRASIL S.A." };
    b.ajustes[int(Registro240::HeaderArquivo)] = {
        { "convenio", 33, 9, T::Numerico },
        { "cobrancaCedente", 42, 4, T::Numerico, "0014" },
        { "carteira", 46, 2, T::Numerico },
        { "variacaoCarteira", 48, 3, T::Numerico },
        { "reservadoBanco", 51, 2, T::Alfa },
        { "versaoArquivo", 164, 3, T::Numerico, "083" },
    };
    b.ajustes[int(Registro240::HeaderLote)] = {
        { "convenio", 34, 9, T::Numerico },
        { "cobrancaCedente", 43, 4, T::Numerico, "0014" },
        { "carteira", 47, 2, T::Numerico },
        { "variacaoCarteira", 49, 3, T::Numerico },
        { "reservadoBanco", 52, 2, T::Alfa },
        { "versaoLote", 14, 3, T::Numerico, "042" },
    };
    b.ajustes[int(Registro240::SegmentoP)] = {
        { "codigoCarteira", 58, 1, T::Numerico },
        { "tipoDocumento", 60, 1, T::Alfa },
        { "emissaoBoleto", 61, 1, T::Numerico, "2" },
        { "distribuicao", 62, 1, T::Alfa, "2" },
        { "codigoBaixa", 224, 1, T::Numerico, "0" },
        { "diasBaixa", 225, 3, T::Numerico, "000" },
    };
    b.nomeArquivo = "CBDDMMNN.REM";
    b.completar = Completar;
    return b;
}

} // namespace

const Banco240 &BancoBrasil240()
{
    static const Banco240 banco = Descricao();
    return banco;
}

} // namespace Cnab

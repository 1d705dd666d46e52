/*
 * Describes the Santander CNAB 240 layout as a Banco240: the bank's code and name, plus per-record
 * field adjustments laid over the common FEBRABAN 240 description. Descricao builds that
 * description, and Santander240 hands out one shared instance of it. Completar is stored in the
 * description as its completion hook. For each title, it derives the Santander-only values from
 * values already filled in, so it must run after the account's and the title's values are set.
 */
#include "billing/cnab/Febraban240.h"

// Santander, "Layout de Arquivos - Padrão FEBRABAN 240 posições - Cobrança"
// (the bank's CNAB 240 manual, version 8.x): a 15-digit transmission code in
// place of the agreement and account of the headers, a 4-digit branch and
// 9-digit account with the collection account beside them, a 13-digit
// "nosso número", protest code 0 for "do not protest", 3 for the
// beneficiary's profile, no third discount in segment R; the remittance's
// trailers carry only the counts.
namespace Cnab {

namespace {

using T = Tipo;

// Adds the derived Santander fields to the values of one title. With no title it returns at once
// and changes nothing, so the header and trailer values stay as they are.
void Completar(const Remessa &remessa, const TituloRemessa *titulo, Valores &v)
{
    if (!titulo)
        return;
    // Segment P has both the account and the collection account. Here the collection account and
    // its check digit are copied from the account, so both fields carry the same number.
    v[QLatin1String("contaCobranca")] = v.value(QLatin1String("conta"));
    v[QLatin1String("contaCobrancaDv")] = v.value(QLatin1String("contaDv"));
    // Wallet 101 is the "rápida com registro" collection, type 5.
    v[QLatin1String("codigoCarteira")] = QString::fromLatin1(remessa.beneficiario.carteira == u"101" ? "5" : "1");
    // A positive number of days selects code "1"; zero or a negative count gives "0". For example,
    // diasProtesto 5 gives "1" and diasProtesto 0 gives "0". The write-off code works the same
    // way, but uses "3" when there are no days.
    v[QLatin1String("codigoProtesto")] = QString::fromLatin1(titulo->diasProtesto > 0 ? "1" : "0");
    v[QLatin1String("codigoBaixa")] = QString::fromLatin1(titulo->diasBaixa > 0 ? "1" : "3");
}

Banco240 Descricao()
{
    Banco240 b { "033", "BANCO SANTANDER" };
    // Each entry gives a field name, start position, width, type and optional fixed text. The
    // widths chain one after another: 17+1 = 18, 18+15 = 33 and 33+15 = 48. Each field therefore
    // begins where the one before it ends.
    b.ajustes[int(Registro240::HeaderArquivo)] = {
        { "tipoInscricao", 17, 1, T::Numerico },
        { "inscricao", 18, 15, T::Numerico },
        { "convenio", 33, 15, T::Numerico },
        { "reservadoBanco", 48, 25, T::Alfa },
        { "reservadoBanco2", 152, 6, T::Alfa },
        { "versaoArquivo", 164, 3, T::Numerico, "040" },
        { "reservadoBanco3", 167, 5, T::Alfa },
    };
    b.ajustes[int(Registro240::HeaderLote)] = {
        { "versaoLote", 14, 3, T::Numerico, "030" },
        { "reservadoBanco", 34, 20, T::Alfa },
        { "convenio", 54, 15, T::Numerico },
        { "reservadoBanco2", 69, 5, T::Alfa },
        { "reservadoBanco3", 200, 41, T::Alfa },
    };
    b.ajustes[int(Registro240::SegmentoP)] = {
        { "agencia", 18, 4, T::Numerico },
        { "agenciaDv", 22, 1, T::Alfa },
        { "conta", 23, 9, T::Numerico },
        { "contaDv", 32, 1, T::Alfa },
        { "contaCobranca", 33, 9, T::Numerico },
        { "contaCobrancaDv", 42, 1, T::Alfa },
        { "reservadoBanco", 43, 2, T::Alfa },
        { "nossoNumero", 45, 13, T::Numerico },
        { "codigoCarteira", 58, 1, T::Numerico },
        { "emissaoBoleto", 61, 1, T::Alfa },
        { "distribuicao", 62, 1, T::Alfa },
        { "agenciaCobradora", 101, 4, T::Numerico },
        { "agenciaCobradoraDv", 105, 1, T::Numerico },
        { "reservadoBanco2", 106, 1, T::Alfa },
        { "reservadoBanco3", 225, 1, T::Numerico },
        { "diasBaixa", 226, 2, T::Numerico },
        { "moeda", 228, 2, T::Numerico, "00" },
        { "reservadoBanco4", 230, 11, T::Alfa },
    };
    b.ajustes[int(Registro240::SegmentoR)] = {
        { "reservadoBanco0", 42, 24, T::Alfa },
        { "reservadoBanco", 180, 61, T::Alfa },
    };
    b.ajustes[int(Registro240::SegmentoT)] = {
        { "agencia", 18, 4, T::Numerico },
        { "agenciaDv", 22, 1, T::Alfa },
        { "conta", 23, 9, T::Numerico },
        { "contaDv", 32, 1, T::Alfa },
        { "reservadoBanco", 33, 8, T::Alfa },
        { "nossoNumero", 41, 13, T::Identificador },
        { "codigoCarteira", 54, 1, T::Numerico },
        { "seuNumero", 55, 15, T::Identificador },
        { "vencimento", 70, 8, T::Data8 },
        { "valor", 78, 15, T::Dinheiro },
        { "bancoCobrador", 93, 3, T::Numerico },
        { "agenciaCobradora", 96, 4, T::Numerico },
        { "agenciaCobradoraDv", 100, 1, T::Alfa },
        { "idRecebimento", 101, 25, T::Identificador },
        { "moeda", 126, 2, T::Numerico },
        { "tipoInscricaoPagador", 128, 1, T::Numerico },
        { "inscricaoPagador", 129, 15, T::Numerico },
        { "nomePagador", 144, 40, T::Alfa },
        { "contaCobranca", 184, 10, T::Alfa },
        { "tarifa", 194, 15, T::Dinheiro },
        { "motivos", 209, 10, T::Alfa },
        { "reservadoBanco2", 219, 22, T::Alfa },
    };
    // This is a single blank field from position 24 that runs to the end of the record, since
    // 24+217 = 241. The file trailer does the same from position 30, since 30+211 = 241.
    b.trailerLoteRemessa = { { "reservadoBanco", 24, 217, T::Alfa } };
    b.ajustes[int(Registro240::TrailerArquivo)] = { { "reservadoBanco", 30, 211, T::Alfa } };
    // Replaces the common movement code for a change of value with the bank's own code.
    b.movimentos[int(Movimento::AlteracaoValor)] = "31";
    b.completar = Completar;
    return b;
}

} // namespace

const Banco240 &Santander240()
{
    // A function-local static is built on the first call, and C++ makes that initialization
    // thread-safe. Every later call returns the same object, which lives until the program ends.
    static const Banco240 banco = Descricao();
    return banco;
}

} // namespace Cnab

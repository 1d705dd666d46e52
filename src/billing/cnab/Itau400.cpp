/*
 * Describes Itaú's CNAB 400 layout as a Banco400. It covers the remittance's header, detail,
 * optional fine record and trailer, and the return's header, detail and trailer fields. It also
 * holds the bank's shared code tables and a hook that derives values from each title. Descricao
 * builds the description once, through Itau400's function-local static, and every caller gets a
 * reference to that one object. Field entries give name, first position, width, type and an
 * optional fixed value.
 */
#include "billing/cnab/Cnab400.h"

// Itaú, "Cobrança Itaú - CNAB 400 - Layout de arquivos" (the bank's manual
// of its 400-position layout): branch, "00", account and its DAC; the
// wallet number and its code letter ("I" for the wallets the company
// prints); the fine in the optional record "2"; the bank's own occurrence
// and refusal codes, the same as in its CNAB 240.
namespace Cnab {

namespace {

using T = Tipo;

// Covers twelve positions from p: 4-digit branch, two zeros, 5-digit account and its check digit.
// For example, CONTA_ITAU(27) spans 27 to 38 and CONTA_ITAU(18) spans 18 to 29.
#define CONTA_ITAU(p)                                                                                                  \
    { "agencia", p, 4, T::Numerico }, { "zeros", p + 4, 2, T::Numerico }, { "conta", p + 6, 5, T::Numerico },          \
    {                                                                                                                  \
        "contaDv", p + 11, 1, T::Alfa                                                                                  \
    }

// Fills values that come from the title rather than from a plain field: the 8-digit nosso número,
// the first instruction and the interest start date. Each is keyed by its field name in Valores.
void Completar(const Remessa &, const TituloRemessa *titulo, Valores &v)
{
    // Returns without touching the values when no title is given.
    if (!titulo)
        return;
    // The slip's "nosso número" carries its DAC; the remittance takes the 8 digits before it.
    v[QLatin1String("nossoNumero")] = titulo->nossoNumero.left(8);
    // Protest after the days given (instruction 09), else none.
    v[QLatin1String("instrucao1")] = QString::fromLatin1(titulo->diasProtesto > 0 ? "09" : "00");
    // Interest starts the day after the due date, e.g. a title due on the 10th gives the 11th.
    // This applies only when a daily interest above Money() is set; otherwise a null QDate is
    // stored for the Data6 field at 386.
    v[QLatin1String("dataMora")] = titulo->jurosPorDia > Money() ? titulo->vencimento.addDays(1) : QDate();
}

Banco400 Descricao()
{
    Banco400 b { "341", "BANCO ITAU SA" };
    b.exigeConvenio = false;
    b.header = {
        { "tipo", 1, 1, T::Numerico, "0" },
        { "operacao", 2, 1, T::Numerico, "1" },
        { "literalRemessa", 3, 7, T::Alfa, "REMESSA" },
        { "servico", 10, 2, T::Numerico, "01" },
        { "literalServico", 12, 15, T::Alfa, "COBRANCA" },
        CONTA_ITAU(27),
        { "nomeEmpresa", 47, 30, T::Alfa },
        { "banco", 77, 3, T::Numerico },
        { "nomeBanco", 80, 15, T::Alfa },
        { "geracao", 95, 6, T::Data6 },
        { "sequencial", 395, 6, T::Numerico },
    };
    // In the remittance detail, nosso número is 8 digits at 63 to 70, the form Completar produces.
    // The return's detail reads 9 positions at 86 to 94.
    b.detalhe = {
        { "tipo", 1, 1, T::Numerico, "1" },
        { "tipoInscricao", 2, 2, T::Numerico },
        { "inscricao", 4, 14, T::Numerico },
        CONTA_ITAU(18),
        { "instrucaoCancelada", 34, 4, T::Numerico },
        { "idRecebimento", 38, 25, T::Identificador },
        { "nossoNumero", 63, 8, T::Numerico },
        { "quantidadeMoeda", 71, 13, T::Numerico },
        { "carteira", 84, 3, T::Numerico },
        { "codigoCarteira", 108, 1, T::Alfa, "I" },
        { "movimento", 109, 2, T::Numerico },
        { "seuNumero", 111, 10, T::Identificador },
        { "vencimento", 121, 6, T::Data6 },
        { "valor", 127, 13, T::Dinheiro },
        { "banco", 140, 3, T::Numerico },
        { "agenciaCobradora", 143, 5, T::Numerico },
        { "especie", 148, 2, T::Numerico, "01" },
        { "aceite", 150, 1, T::Alfa, "N" },
        { "emissao", 151, 6, T::Data6 },
        { "instrucao1", 157, 2, T::Numerico },
        { "instrucao2", 159, 2, T::Numerico },
        { "juros", 161, 13, T::Dinheiro },
        { "dataDesconto", 174, 6, T::Data6 },
        { "desconto", 180, 13, T::Dinheiro },
        { "iof", 193, 13, T::Dinheiro },
        { "abatimento", 206, 13, T::Dinheiro },
        { "tipoInscricaoPagador", 219, 2, T::Numerico },
        { "inscricaoPagador", 221, 14, T::Numerico },
        { "nomePagador", 235, 30, T::Alfa },
        { "endereco", 275, 40, T::Alfa },
        { "bairro", 315, 12, T::Alfa },
        { "cep", 327, 8, T::Numerico },
        { "cidade", 335, 15, T::Alfa },
        { "uf", 350, 2, T::Alfa },
        { "sacador", 352, 30, T::Alfa },
        { "dataMora", 386, 6, T::Data6 },
        { "diasProtesto", 392, 2, T::Numerico },
        { "sequencial", 395, 6, T::Numerico },
    };
    // Optional record 2 holds the fine. Unlike the other dates of this layout, dataMulta takes 8
    // positions (Data8).
    b.multa = {
        { "tipo", 1, 1, T::Numerico, "2" },
        { "codigoMulta", 2, 1, T::Alfa, "1" }, // a value
        { "dataMulta", 3, 8, T::Data8 },
        { "multa", 11, 13, T::Dinheiro },
        { "sequencial", 395, 6, T::Numerico },
    };
    // Each remittance record ends with its sequence number at 395 to 400.
    b.trailer = { { "tipo", 1, 1, T::Numerico, "9" }, { "sequencial", 395, 6, T::Numerico } };
    // Unlike the remittance records, the return layouts carry no fixed values. They name only the
    // fields to be read.
    b.headerRetorno = {
        CONTA_ITAU(27),
        { "nomeEmpresa", 47, 30, T::Alfa },
        { "geracao", 95, 6, T::Data6 },
        { "sequencia", 109, 5, T::Numerico },
        { "dataCredito", 114, 6, T::Data6 },
    };
    b.detalheRetorno = {
        { "tipoInscricao", 2, 2, T::Numerico },
        { "inscricao", 4, 14, T::Numerico },
        CONTA_ITAU(18),
        { "idRecebimento", 38, 25, T::Identificador },
        { "carteira", 83, 3, T::Numerico },
        { "nossoNumero", 86, 9, T::Identificador },
        { "codigoCarteira", 108, 1, T::Alfa },
        { "movimento", 109, 2, T::Alfa },
        { "dataOcorrencia", 111, 6, T::Data6 },
        { "seuNumero", 117, 10, T::Identificador },
        { "vencimento", 147, 6, T::Data6 },
        { "valor", 153, 13, T::Dinheiro },
        { "tarifa", 176, 13, T::Dinheiro },
        { "iof", 215, 13, T::Dinheiro },
        { "abatimento", 228, 13, T::Dinheiro },
        { "desconto", 241, 13, T::Dinheiro },
        { "valorPago", 254, 13, T::Dinheiro },
        { "juros", 267, 13, T::Dinheiro },
        { "outrosCreditos", 280, 13, T::Dinheiro },
        { "dataCredito", 296, 6, T::Data6 },
        { "nomePagador", 325, 30, T::Alfa },
        { "motivos", 378, 8, T::Alfa },
    };
    // The return trailer is described by its bank code alone (positions 5 to 7).
    b.trailerRetorno = { { "banco", 5, 3, T::Numerico } };
    b.ocorrencias = OcorrenciasItau();
    b.motivosRecusa = MotivosRecusaItau();
    // Installs Completar as the bank's hook for per-title values.
    b.completar = Completar;
    return b;
}

#undef CONTA_ITAU

} // namespace

const Banco400 &Itau400()
{
    static const Banco400 banco = Descricao();
    return banco;
}

} // namespace Cnab

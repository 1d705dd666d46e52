/*
 * Describes Bradesco's CNAB 400 records as data. Descricao fills one Banco400 with the
 * remittance's header, type-1 detail and trailer, the fields read back from the return, the one
 * movement code that differs from the default, and the occurrence and refusal tables. No separate
 * fine record is described, so the fine travels inside the detail: Completar works out a fine code
 * and a percentage of the title's value for positions 66 to 70, along with the protest
 * instructions. Bradesco400 builds the description once and returns that same instance on every
 * call.
 */
#include "billing/cnab/Cnab400.h"

// Bradesco, "Cobrança Bradesco - Layout do Arquivo Remessa/Retorno CNAB 400"
// (the bank's manual of its 400-position layout): the company code in the
// header, the company's identification at the bank (0, wallet, branch,
// account and digit) in the detail, the fine as a percentage, the protest by
// the instructions "06" and its days.
namespace Cnab {

namespace {

using T = Tipo;
using S = Situacao;

// The block shared by the remittance and return details. It holds the company's identification at
// the bank (a zero, the 3-digit wallet, 5-digit branch, 7-digit account and its digit) at 21 to
// 37, then the 25-character receivable key at 38 to 62.
#define CONTA_BRADESCO                                                                                                 \
    { "zero", 21, 1, T::Numerico }, { "carteira", 22, 3, T::Numerico }, { "agencia", 25, 5, T::Numerico },             \
        { "conta", 30, 7, T::Numerico }, { "contaDv", 37, 1, T::Alfa },                                                \
    {                                                                                                                  \
        "idRecebimento", 38, 25, T::Identificador                                                                      \
    }

// Fills the fine and protest fields for each title; a null title leaves the values untouched.
void Completar(const Remessa &, const TituloRemessa *titulo, Valores &v)
{
    if (!titulo)
        return;
    // A fine is written only when both the fine and the title's value are above zero, which also
    // keeps the division below from running with a zero value.
    const bool multa = titulo->multa > Money() && titulo->valor > Money();
    // The code and the percentage follow the same test. The percentage doubles the ratio, adds one
    // and halves it, which rounds half up. A fine of 2.00 on 100.00 gives (400 + 1) / 2 = 200,
    // i.e. 2.00%, and 1.00 on 3.00 gives (6666 + 1) / 2 = 3333. A fine equal to or above the value
    // gives 10000 or more, which needs more than the four positions at 67.
    v[QLatin1String("codigoMulta")] = QString::fromLatin1(multa ? "2" : "0");
    // Hundredths of a percent of the title's value, rounded.
    v[QLatin1String("percentualMulta")]
        = multa ? (titulo->multa.units() * 10000 * 2 / titulo->valor.units() + 1) / 2 : qint64(0);
    // With protest, instruction 06 goes first and the number of days goes in the second
    // instruction. Without protest, both are zero, the second set as the number 0. Terms above 99
    // need more than the two positions of instrucao2.
    const bool protesto = titulo->diasProtesto > 0;
    v[QLatin1String("instrucao1")] = QString::fromLatin1(protesto ? "06" : "00");
    v[QLatin1String("instrucao2")] = qint64(protesto ? titulo->diasProtesto : 0);
}

Banco400 Descricao()
{
    Banco400 b { "237", "BRADESCO" };
    // The agreement takes 20 digits at 27 and the service literal 15 positions. The file's
    // sequence is written at 111 with 7 digits.
    b.header = {
        { "tipo", 1, 1, T::Numerico, "0" },
        { "operacao", 2, 1, T::Numerico, "1" },
        { "literalRemessa", 3, 7, T::Alfa, "REMESSA" },
        { "servico", 10, 2, T::Numerico, "01" },
        { "literalServico", 12, 15, T::Alfa, "COBRANCA" },
        { "convenio", 27, 20, T::Numerico },
        { "nomeEmpresa", 47, 30, T::Alfa },
        { "banco", 77, 3, T::Numerico },
        { "nomeBanco", 80, 15, T::Alfa },
        { "geracao", 95, 6, T::Data6 },
        { "sistema", 109, 2, T::Alfa, "MX" },
        { "sequencia", 111, 7, T::Numerico },
        { "sequencial", 395, 6, T::Numerico },
    };
    // No tipoDetalhe is set, so the default '1' agrees with the literal at position 1. The fine
    // code at 66 and its percentage at 67 come just before the 12-digit nossoNumero at 71.
    b.detalhe = {
        { "tipo", 1, 1, T::Numerico, "1" },
        { "agenciaDebito", 2, 5, T::Numerico },
        { "agenciaDebitoDv", 7, 1, T::Numerico },
        { "razaoDebito", 8, 5, T::Numerico },
        { "contaDebito", 13, 7, T::Numerico },
        { "contaDebitoDv", 20, 1, T::Numerico },
        CONTA_BRADESCO,
        { "bancoDebito", 63, 3, T::Numerico },
        { "codigoMulta", 66, 1, T::Numerico },
        { "percentualMulta", 67, 4, T::Numerico },
        { "nossoNumero", 71, 12, T::Numerico },
        { "descontoDia", 83, 10, T::Numerico },
        { "emissaoBoleto", 93, 1, T::Numerico, "2" },
        { "debitoAutomatico", 94, 1, T::Alfa, "N" },
        { "avisoDebito", 106, 1, T::Numerico, "2" },
        { "movimento", 109, 2, T::Numerico },
        { "seuNumero", 111, 10, T::Identificador },
        { "vencimento", 121, 6, T::Data6 },
        { "valor", 127, 13, T::Dinheiro },
        { "bancoCobranca", 140, 3, T::Numerico },
        { "agenciaDepositaria", 143, 5, T::Numerico },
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
        { "nomePagador", 235, 40, T::Alfa },
        { "endereco", 275, 40, T::Alfa },
        { "mensagem1", 315, 12, T::Alfa },
        { "cep", 327, 8, T::Numerico },
        { "sacador", 335, 60, T::Alfa },
        { "sequencial", 395, 6, T::Numerico },
    };
    // The trailer holds only its type and record number, with no totals.
    b.trailer = { { "tipo", 1, 1, T::Numerico, "9" }, { "sequencial", 395, 6, T::Numerico } };
    // The return header's sequence has 5 digits at 109, not the remittance's 7 at 111, and the
    // header also carries a credit date at 380.
    b.headerRetorno = {
        { "convenio", 27, 20, T::Numerico },
        { "nomeEmpresa", 47, 30, T::Alfa },
        { "geracao", 95, 6, T::Data6 },
        { "sequencia", 109, 5, T::Numerico },
        { "dataCredito", 380, 6, T::Data6 },
    };
    // Unlike the remittance, the return detail reads nossoNumero as an identifier rather than a
    // number, and places the company's document at 2 to 17 before the shared block. The reason
    // field spans ten positions at 319, while each code in motivosRecusa has two.
    b.detalheRetorno = {
        { "tipoInscricao", 2, 2, T::Numerico },
        { "inscricao", 4, 14, T::Numerico },
        CONTA_BRADESCO,
        { "nossoNumero", 71, 12, T::Identificador },
        { "codigoCarteira", 108, 1, T::Numerico },
        { "movimento", 109, 2, T::Alfa },
        { "dataOcorrencia", 111, 6, T::Data6 },
        { "seuNumero", 117, 10, T::Identificador },
        { "vencimento", 147, 6, T::Data6 },
        { "valor", 153, 13, T::Dinheiro },
        { "tarifa", 176, 13, T::Dinheiro },
        { "outrasDespesas", 189, 13, T::Dinheiro },
        { "iof", 215, 13, T::Dinheiro },
        { "abatimento", 228, 13, T::Dinheiro },
        { "desconto", 241, 13, T::Dinheiro },
        { "valorPago", 254, 13, T::Dinheiro },
        { "juros", 267, 13, T::Dinheiro },
        { "outrosCreditos", 280, 13, T::Dinheiro },
        { "dataCredito", 296, 6, T::Data6 },
        { "motivos", 319, 10, T::Alfa },
    };
    b.trailerRetorno = { { "banco", 5, 3, T::Numerico } };
    // Only the value-change movement is replaced; entry, write-off and due-date change keep the
    // defaults 01, 02 and 06.
    b.movimentos[int(Movimento::AlteracaoValor)] = "31";
    // Paid: 06, 15, 16 and 17. Written off: 09 and 10. Registered: 02. Refused: 03 and 24, so a
    // refusal for an irregular CEP also counts as a refused entry.
    b.ocorrencias = {
        { "02", "Entrada confirmada", S::Registrado },
        { "03", "Entrada rejeitada", S::Recusado },
        { "06", "Liquidação normal", S::Pago },
        { "09", "Baixado automaticamente via arquivo", S::Baixado },
        { "10", "Baixado conforme instruções da agência", S::Baixado },
        { "11", "Em ser" },
        { "12", "Abatimento concedido" },
        { "13", "Abatimento cancelado" },
        { "14", "Vencimento alterado" },
        { "15", "Liquidação em cartório", S::Pago },
        { "16", "Título pago em cheque - vinculado", S::Pago },
        { "17", "Liquidação após baixa ou título não registrado", S::Pago },
        { "19", "Confirmação de recebimento da instrução de protesto" },
        { "20", "Confirmação de recebimento da instrução de sustação de protesto" },
        { "22", "Título com pagamento cancelado" },
        { "23", "Entrada do título em cartório" },
        { "24", "Entrada rejeitada por CEP irregular", S::Recusado },
        { "27", "Baixa rejeitada" },
        { "28", "Débito de tarifas/custas" },
        { "29", "Ocorrências do pagador" },
        { "30", "Alteração de outros dados rejeitada" },
        { "32", "Instrução rejeitada" },
        { "33", "Confirmação do pedido de alteração de outros dados" },
        { "34", "Retirado de cartório e manutenção em carteira" },
        { "40", "Estorno de pagamento" },
    };
    // Refusal reasons; a code missing from this list has no text here.
    b.motivosRecusa = {
        { "02", "Código do registro detalhe inválido" },
        { "03", "Código da ocorrência inválida" },
        { "04", "Código de ocorrência não permitida para a carteira" },
        { "05", "Código de ocorrência não numérico" },
        { "07", "Agência/conta/dígito inválido" },
        { "08", "Nosso número inválido" },
        { "09", "Nosso número duplicado" },
        { "10", "Carteira inválida" },
        { "13", "Identificação da emissão do boleto inválida" },
        { "16", "Data de vencimento inválida" },
        { "18", "Vencimento fora do prazo de operação" },
        { "20", "Valor do título inválido" },
        { "21", "Espécie do título inválida" },
        { "22", "Espécie não permitida para a carteira" },
        { "24", "Data de emissão inválida" },
        { "28", "Código do desconto inválido" },
        { "38", "Prazo para protesto inválido" },
        { "44", "Agência do beneficiário não prevista" },
        { "45", "Nome do pagador não informado" },
        { "46", "Tipo/número de inscrição do pagador inválidos" },
        { "47", "Endereço do pagador não informado" },
        { "48", "CEP inválido" },
        { "50", "CEP irregular - banco correspondente" },
        { "63", "Entrada para título já cadastrado" },
        { "65", "Limite excedido" },
    };
    b.completar = Completar;
    return b;
}

#undef CONTA_BRADESCO

} // namespace

// The description is built once on first use and shared by all callers, and the reference stays
// valid for the whole run.
const Banco400 &Bradesco400()
{
    static const Banco400 banco = Descricao();
    return banco;
}

} // namespace Cnab

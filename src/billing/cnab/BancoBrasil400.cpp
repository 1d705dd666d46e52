/*
 * Describes Banco do Brasil's CNAB 400 records as data. Descricao fills one Banco400 with the
 * remittance's header, type-7 detail, optional type-5 fine record and trailer, the fields read
 * from the return's header, detail and trailer, and the bank's occurrence and refusal-reason
 * tables. Completar is attached as the hook that adds the one per-title value the field list
 * cannot express. BancoBrasil400 builds the description once and hands out that same instance on
 * every call.
 */
#include "billing/cnab/Cnab400.h"

// Banco do Brasil, "Cobrança BB - Layout de Arquivo Remessa/Retorno CNAB 400
// - convênios com numeração acima de 1.000.000" (the bank's CBR641
// layout): detail records of type 7 with the 7-digit agreement and the
// 17-digit "nosso número"; the fine in the optional record 5 (service 99);
// protest by instruction 06 with its days, 07 for none.
namespace Cnab {

namespace {

using T = Tipo;
using S = Situacao;

// The account block shared by the remittance detail and the return detail. Both directions
// therefore place the agreement, the 25-character receivable key and the 17-digit "nosso número"
// at positions 2 to 80, and a change here moves them in both at once.
#define CONTA_BB                                                                                                       \
    { "tipoInscricao", 2, 2, T::Numerico }, { "inscricao", 4, 14, T::Numerico }, { "agencia", 18, 4, T::Numerico },    \
        { "agenciaDv", 22, 1, T::Alfa }, { "conta", 23, 8, T::Numerico }, { "contaDv", 31, 1, T::Alfa },               \
        { "convenio", 32, 7, T::Numerico }, { "idRecebimento", 39, 25, T::Identificador },                             \
    {                                                                                                                  \
        "nossoNumero", 64, 17, T::Numerico                                                                             \
    }

// Only the first instruction depends on the title: a protest term above zero selects 06, while
// zero or a negative term selects 07. The remittance argument is not used.
void Completar(const Remessa &, const TituloRemessa *titulo, Valores &v)
{
    // With a null title nothing is set.
    if (titulo)
        v[QLatin1String("instrucao1")] = QString::fromLatin1(titulo->diasProtesto > 0 ? "06" : "07");
}

Banco400 Descricao()
{
    Banco400 b { "001", "BANCODOBRASIL" };
    // Must agree with the literal "7" at position 1 of the detail description below, since the
    // struct's default is '1'.
    b.tipoDetalhe = '7';
    // Every record ends with its six-digit record number at 395, which fills positions 395 to 400
    // of the 400-position line.
    b.header = {
        { "tipo", 1, 1, T::Numerico, "0" },
        { "operacao", 2, 1, T::Numerico, "1" },
        { "literalRemessa", 3, 7, T::Alfa, "REMESSA" },
        { "servico", 10, 2, T::Numerico, "01" },
        { "literalServico", 12, 8, T::Alfa, "COBRANCA" },
        { "agencia", 27, 4, T::Numerico },
        { "agenciaDv", 31, 1, T::Alfa },
        { "conta", 32, 8, T::Numerico },
        { "contaDv", 40, 1, T::Alfa },
        { "zeros", 41, 6, T::Numerico },
        { "nomeEmpresa", 47, 30, T::Alfa },
        { "banco", 77, 3, T::Numerico },
        { "nomeBanco", 80, 15, T::Alfa },
        { "geracao", 95, 6, T::Data6 },
        { "sequencia", 101, 7, T::Numerico },
        { "convenio", 130, 7, T::Numerico }, // the leading agreement
        { "sequencial", 395, 6, T::Numerico },
    };
    // The movement at 109 takes its code from Banco400's default movimentos, because this
    // description replaces none of them.
    b.detalhe = {
        { "tipo", 1, 1, T::Numerico, "7" },
        CONTA_BB,
        { "prestacao", 81, 2, T::Numerico },
        { "grupoValor", 83, 2, T::Numerico },
        { "variacaoCarteira", 92, 3, T::Numerico },
        { "contaCaucao", 95, 1, T::Numerico },
        { "bordero", 96, 6, T::Numerico },
        { "carteira", 107, 2, T::Numerico },
        { "movimento", 109, 2, T::Numerico },
        { "seuNumero", 111, 10, T::Identificador },
        { "vencimento", 121, 6, T::Data6 },
        { "valor", 127, 13, T::Dinheiro },
        { "banco", 140, 3, T::Numerico },
        { "agenciaCobradora", 143, 4, T::Numerico },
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
        { "nomePagador", 235, 37, T::Alfa },
        { "endereco", 275, 40, T::Alfa },
        { "bairro", 315, 12, T::Alfa },
        { "cep", 327, 8, T::Numerico },
        { "cidade", 335, 15, T::Alfa },
        { "uf", 350, 2, T::Alfa },
        { "observacoes", 352, 40, T::Alfa },
        { "diasProtesto", 392, 2, T::Numerico },
        { "sequencial", 395, 6, T::Numerico },
    };
    // This record follows a title's detail only when the title has a fine. It carries the fine as
    // a value (12 positions at 11) with its start date, where Bradesco's detail uses a percentage
    // instead.
    b.multa = {
        { "tipo", 1, 1, T::Numerico, "5" },
        { "servico", 2, 2, T::Numerico, "99" },
        { "codigoMulta", 4, 1, T::Numerico, "1" }, // a value
        { "dataMulta", 5, 6, T::Data6 },
        { "multa", 11, 12, T::Dinheiro },
        { "sequencial", 395, 6, T::Numerico },
    };
    // The trailer holds only its type and record number, with no totals.
    b.trailer = { { "tipo", 1, 1, T::Numerico, "9" }, { "sequencial", 395, 6, T::Numerico } };
    // The return header gives the agreement at 150, whereas the remittance header writes it at
    // 130.
    b.headerRetorno = {
        { "agencia", 27, 4, T::Numerico },
        { "conta", 32, 8, T::Numerico },
        { "nomeEmpresa", 47, 30, T::Alfa },
        { "geracao", 95, 6, T::Data6 },
        { "sequencia", 101, 7, T::Numerico },
        { "convenio", 150, 7, T::Numerico },
    };
    // After the shared account block comes the bank's two-character reason at 87, read as text so
    // it can be looked up in motivosRecusa. Money fields take 13 positions, except the fee, which
    // takes 7.
    b.detalheRetorno = {
        CONTA_BB,
        { "motivos", 87, 2, T::Alfa },
        { "variacaoCarteira", 92, 3, T::Numerico },
        { "carteira", 107, 2, T::Numerico },
        { "movimento", 109, 2, T::Alfa },
        { "dataOcorrencia", 111, 6, T::Data6 },
        { "seuNumero", 117, 10, T::Identificador },
        { "vencimento", 147, 6, T::Data6 },
        { "valor", 153, 13, T::Dinheiro },
        { "dataCredito", 176, 6, T::Data6 },
        { "tarifa", 182, 7, T::Dinheiro },
        { "outrasDespesas", 189, 13, T::Dinheiro },
        { "iof", 215, 13, T::Dinheiro },
        { "abatimento", 228, 13, T::Dinheiro },
        { "desconto", 241, 13, T::Dinheiro },
        { "valorPago", 254, 13, T::Dinheiro },
        { "juros", 267, 13, T::Dinheiro },
        { "outrosCreditos", 280, 13, T::Dinheiro },
    };
    // Only the bank code at position 5 is taken from the return's trailer.
    b.trailerRetorno = { { "banco", 5, 3, T::Numerico } };
    // Maps the movement code read at 109 to its text and, for codes that change the title's state,
    // to a Situacao. Codes 05, 06, 07, 08 and 15 count as paid, 09 and 10 as written off, 02 as
    // registered and 03 as refused.
    b.ocorrencias = {
        { "02", "Confirmação de entrada de título", S::Registrado },
        { "03", "Comando recusado", S::Recusado },
        { "05", "Liquidado sem registro", S::Pago },
        { "06", "Liquidação normal", S::Pago },
        { "07", "Liquidação por conta", S::Pago },
        { "08", "Liquidação por saldo", S::Pago },
        { "09", "Baixa de título", S::Baixado },
        { "10", "Baixa solicitada", S::Baixado },
        { "11", "Títulos em ser" },
        { "12", "Abatimento concedido" },
        { "13", "Abatimento cancelado" },
        { "14", "Alteração de vencimento do título" },
        { "15", "Liquidação em cartório", S::Pago },
        { "19", "Confirmação de instrução de protesto" },
        { "20", "Débito em conta" },
        { "23", "Indicação de encaminhamento a cartório" },
        { "24", "Sustar protesto" },
        { "28", "Manutenção de título vencido" },
        { "44", "Título pago com cheque devolvido" },
        { "46", "Título pago com cheque, aguardando compensação" },
        { "96", "Despesas de protesto" },
        { "97", "Despesas de sustação de protesto" },
        { "98", "Débito de custas antecipadas" },
    };
    // The reason codes for refusals skip numbers, so a code outside this list has no text here.
    b.motivosRecusa = {
        { "01", "Identificação inválida" },
        { "02", "Variação da carteira inválida" },
        { "03", "Valor dos juros por um dia inválido" },
        { "04", "Valor do desconto inválido" },
        { "05", "Espécie de título inválida para a carteira" },
        { "08", "Valor do título inválido" },
        { "09", "Data de vencimento inválida" },
        { "10", "Fora do prazo" },
        { "18", "Endereço do pagador não localizado ou incompleto" },
        { "19", "Código do beneficiário inválido" },
        { "20", "Nome/endereço do cliente não informado" },
        { "21", "Carteira inválida" },
        { "23", "Faixa do nosso número excedida" },
        { "24", "Valor do abatimento inválido" },
        { "27", "Nome do pagador/beneficiário inválido" },
        { "28", "Data do novo vencimento inválida" },
        { "29", "Endereço não informado" },
        { "30", "Registro de título já liquidado" },
        { "33", "Nosso número já existente" },
        { "37", "Data de emissão do título inválida" },
        { "38", "Data do vencimento anterior à data da emissão do título" },
        { "42", "CEP/UF inválido ou não compatíveis" },
        { "46", "Convênio encerrado" },
        { "52", "Abatimento igual ou maior que o valor do título" },
        { "63", "DV do nosso número inválido" },
        { "66", "Número do documento do pagador (CNPJ/CPF) inválido" },
        { "80", "Nosso número inválido" },
        { "82", "CEP do pagador inválido" },
        { "99", "Outros motivos" },
    };
    b.completar = Completar;
    return b;
}

#undef CONTA_BB

} // namespace

// The description is built on the first call only, using C++'s thread-safe initialisation of local
// statics, and the returned reference stays valid until the program ends.
const Banco400 &BancoBrasil400()
{
    static const Banco400 banco = Descricao();
    return banco;
}

} // namespace Cnab

/*
 * Holds Itaú's two code tables, which both its CNAB 240 and CNAB 400 descriptions assign into
 * their ocorrencias and motivosRecusa. Each table is a function-local static vector built on the
 * first call. Each entry pairs a two-digit code with its text and, for occurrences, the situation
 * the return reader gives the title. Entries that name no situation take Codigo's default,
 * Situacao::Outra. Lookups compare codes as exact two-character strings and stop at the first
 * match.
 */
#include "billing/cnab/Febraban240.h"

// Itaú's occurrence codes and refusal reasons, the same in its CNAB 240 and
// CNAB 400 collection layouts ("Cobrança Itaú - CNAB 400 / CNAB 240",
// notes 17 and the table of the 03 occurrence).
namespace Cnab {

using S = Situacao;

// The vector lives for the rest of the program, so the returned reference stays valid. Only codes
// 03 and 60 map to Recusado, which makes Classificar look the record's reason codes up in the
// refusal table. Codes 09, 10, 32 and 47 map to Baixado, which sends them to the write-off table
// instead. Every other code leaves the reason as the occurrence's own text.
const QVector<Codigo> &OcorrenciasItau()
{
    // Classificar decodes these texts with QString::fromUtf8, so this source must stay UTF-8
    // encoded for the accented words to come out right.
    static const QVector<Codigo> codigos = {
        { "02", "Entrada confirmada", S::Registrado },
        { "03", "Entrada rejeitada", S::Recusado },
        { "04", "Alteração de dados acatada" },
        { "05", "Alteração de dados - baixa" },
        { "06", "Liquidação normal", S::Pago },
        { "07", "Liquidação parcial", S::Pago },
        { "08", "Liquidação em cartório", S::Pago },
        { "09", "Baixa simples", S::Baixado },
        { "10", "Baixa por ter sido liquidado", S::Baixado },
        { "11", "Em ser" },
        { "12", "Abatimento concedido" },
        { "13", "Abatimento cancelado" },
        { "14", "Vencimento alterado" },
        { "15", "Baixas rejeitadas" },
        { "16", "Instruções rejeitadas" },
        { "17", "Alteração/exclusão de dados rejeitada" },
        { "19", "Confirmação de recebimento da instrução de protesto" },
        { "20", "Confirmação de recebimento da instrução de sustação de protesto" },
        { "21", "Confirmação de recebimento da instrução de não protestar" },
        { "23", "Título enviado a cartório" },
        { "24", "Instrução de protesto rejeitada/sustada/pendente" },
        { "25", "Alegações do pagador" },
        { "28", "Tarifa de relação das liquidações" },
        { "32", "Baixa por ter sido protestado", S::Baixado },
        { "33", "Custas de protesto" },
        { "47", "Baixa com transferência para desconto", S::Baixado },
        { "57", "Instrução cancelada" },
        { "60", "Entrada rejeitada (carnê)", S::Recusado },
        { "64", "Entrada confirmada com rateio de crédito", S::Registrado },
        { "73", "Confirmação de entrada na cobrança simples", S::Registrado },
    };
    return codigos;
}

// Reasons for a refused entry, used when an occurrence resolves to Recusado. Each two-digit pair
// of the reason string is looked up here, e.g. "0813" gives "08 - Nome do pagador não informado ou
// deslocado; 13 - CEP incompatível com a sigla do estado". A pair missing from this table appears
// as "Motivo NN".
const QVector<Codigo> &MotivosRecusaItau()
{
    static const QVector<Codigo> codigos = {
        { "03", "Agência cobradora: CEP sem atendimento de protesto no momento" },
        { "04", "Sigla do estado inválida" },
        { "05", "Data de vencimento: prazo da operação menor que o mínimo ou maior que o máximo" },
        { "07", "Valor do título maior que 10.000.000,00" },
        { "08", "Nome do pagador não informado ou deslocado" },
        { "09", "Agência encerrada" },
        { "10", "Logradouro não informado ou deslocado" },
        { "11", "CEP não numérico ou inválido" },
        { "12", "Sacador/avalista: nome não informado ou deslocado" },
        { "13", "CEP incompatível com a sigla do estado" },
        { "14", "Nosso número já registrado no cadastro do banco ou fora da faixa" },
        { "15", "Nosso número em duplicidade no mesmo movimento" },
        { "18", "Data de entrada inválida para operar com esta carteira" },
        { "19", "Ocorrência inválida" },
        { "21", "Carteira não aceita depositária correspondente" },
        { "22", "Carteira não permitida" },
        { "26", "Agência/conta não liberada para operar com cobrança" },
        { "27", "CNPJ do beneficiário inapto" },
        { "35", "IOF maior que 5%" },
        { "37", "CNPJ/CPF do pagador não numérico ou igual a zeros" },
        { "42", "Nosso número fora da faixa" },
        { "60", "Valor do abatimento inválido" },
        { "61", "Juros de mora maior que o permitido" },
        { "62", "Valor do desconto maior que o valor do título" },
        { "64", "Data de emissão do título inválida" },
        { "66", "Data de vencimento inválida ou fora do prazo de operação" },
        { "67", "Valor do título/quantidade de moeda inválido" },
        { "68", "Carteira inválida ou não cadastrada no intercâmbio da cobrança" },
    };
    return codigos;
}

} // namespace Cnab

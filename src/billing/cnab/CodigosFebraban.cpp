/*
 * Holds FEBRABAN's shared code lists for collection returns: the movement codes a return reports
 * together with the Situacao each implies, the reasons given for a refusal, and the reasons given
 * for a write-off. Each list is a function-local static, built on its first call and returned by
 * reference, so it is built once and every caller shares the same read-only vector. The codes are
 * kept as two-character strings with their leading zero, exactly as they appear in the file.
 */
#include "billing/cnab/Febraban240.h"

// FEBRABAN's code lists of the "cobrança" service (layout 08.4, notes C044
// and C047): the return's movement codes and the reasons given with them.
namespace Cnab {

using S = Situacao;

// Only six codes change the title's state: 02 registered, 03 refused, 06 and 17 paid, 09 and 25
// written off; the others carry only text. Numbers missing from the sequence, such as 01, 10, 16
// or 18, have no entry.
const QVector<Codigo> &OcorrenciasFebraban()
{
    static const QVector<Codigo> codigos = {
        { "02", "Entrada confirmada", S::Registrado },
        { "03", "Entrada rejeitada", S::Recusado },
        { "04", "Transferência de carteira/entrada" },
        { "05", "Transferência de carteira/baixa" },
        { "06", "Liquidação", S::Pago },
        { "07", "Confirmação do recebimento da instrução de desconto" },
        { "08", "Confirmação do recebimento do cancelamento do desconto" },
        { "09", "Baixa", S::Baixado },
        { "11", "Títulos em carteira (em ser)" },
        { "12", "Confirmação do recebimento da instrução de abatimento" },
        { "13", "Confirmação do recebimento do cancelamento do abatimento" },
        { "14", "Confirmação do recebimento da alteração de vencimento" },
        { "15", "Franco de pagamento" },
        { "17", "Liquidação após baixa ou de título não registrado", S::Pago },
        { "19", "Confirmação do recebimento da instrução de protesto" },
        { "20", "Confirmação do recebimento da sustação de protesto" },
        { "23", "Remessa a cartório" },
        { "24", "Retirada de cartório e manutenção em carteira" },
        { "25", "Protestado e baixado", S::Baixado },
        { "26", "Instrução rejeitada" },
        { "27", "Confirmação do pedido de alteração de outros dados" },
        { "28", "Débito de tarifas/custas" },
        { "29", "Ocorrências do pagador" },
        { "30", "Alteração de dados rejeitada" },
    };
    // Returns the same vector on every call, so its address stays stable for the life of the
    // program.
    return codigos;
}

// Refusal reasons are in code order with gaps; 19, 31 and 35 are among the absent codes. The same
// two digits can mean something else in another list: here 09 is a duplicate nosso número, while
// in MotivosBaixaFebraban it is a write-off ordered by the bank.
const QVector<Codigo> &MotivosRecusaFebraban()
{
    static const QVector<Codigo> codigos = {
        { "01", "Código do banco inválido" },
        { "02", "Código do registro detalhe inválido" },
        { "03", "Código do segmento inválido" },
        { "04", "Código de movimento não permitido para a carteira" },
        { "05", "Código de movimento inválido" },
        { "06", "Tipo/número de inscrição do beneficiário inválidos" },
        { "07", "Agência/conta/DV inválido" },
        { "08", "Nosso número inválido" },
        { "09", "Nosso número duplicado" },
        { "10", "Carteira inválida" },
        { "11", "Forma de cadastramento do título inválida" },
        { "12", "Tipo de documento inválido" },
        { "13", "Identificação da emissão do boleto inválida" },
        { "14", "Identificação da distribuição do boleto inválida" },
        { "15", "Características da cobrança incompatíveis" },
        { "16", "Data de vencimento inválida" },
        { "17", "Data de vencimento anterior à data de emissão" },
        { "18", "Vencimento fora do prazo de operação" },
        { "20", "Valor do título inválido" },
        { "21", "Espécie do título inválida" },
        { "22", "Espécie do título não permitida para a carteira" },
        { "23", "Aceite inválido" },
        { "24", "Data da emissão inválida" },
        { "25", "Data da emissão posterior à data de entrada" },
        { "26", "Código de juros de mora inválido" },
        { "27", "Valor/taxa de juros de mora inválido" },
        { "28", "Código do desconto inválido" },
        { "29", "Valor do desconto maior ou igual ao valor do título" },
        { "30", "Desconto a conceder não confere" },
        { "32", "Valor do IOF inválido" },
        { "33", "Valor do abatimento inválido" },
        { "34", "Valor do abatimento maior ou igual ao valor do título" },
        { "37", "Código para protesto inválido" },
        { "38", "Prazo para protesto inválido" },
        { "39", "Pedido de protesto não permitido para o título" },
        { "42", "Código para baixa/devolução inválido" },
        { "43", "Prazo para baixa/devolução inválido" },
        { "44", "Código da moeda inválido" },
        { "45", "Nome do pagador não informado" },
        { "46", "Tipo/número de inscrição do pagador inválidos" },
        { "47", "Endereço do pagador não informado" },
        { "48", "CEP inválido" },
        { "49", "CEP sem praça de cobrança" },
        { "52", "Unidade da federação inválida" },
        { "57", "Código da multa inválido" },
        { "58", "Data da multa inválida" },
        { "59", "Valor/percentual da multa inválido" },
        { "60", "Movimento para título não cadastrado" },
        { "63", "Entrada para título já cadastrado" },
    };
    return codigos;
}

// Write-off reasons cover codes 09 to 15 only, telling who or what caused the write-off; any other
// code has no entry in this list.
const QVector<Codigo> &MotivosBaixaFebraban()
{
    static const QVector<Codigo> codigos = {
        { "09", "Comandada pelo banco" },
        { "10", "Comandada pelo cliente por arquivo" },
        { "11", "Comandada pelo cliente on-line" },
        { "12", "Decurso de prazo - cliente" },
        { "13", "Decurso de prazo - banco" },
        { "14", "Protestado" },
        { "15", "Título excluído" },
    };
    return codigos;
}

} // namespace Cnab

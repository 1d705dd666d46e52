/*
 * Describes each FEBRABAN CNAB 240 record as a table of fields: name, first position counting from
 * 1, width, type and, where given, a fixed value. A bank's layout is built by laying that bank's
 * adjustments over the matching table. Registro240 values index both the Base array here and
 * Banco240::ajustes, so the two orders must agree. This code also finds a bank description by its
 * code and expands a bank's file-name template from a date and a sequence number.
 */
#include "billing/cnab/Febraban240.h"

// The common part follows FEBRABAN's "Layout Padrão de Arquivos CNAB 240",
// version 08.4 ("cobrança" service, lot layout 040); the banks' manuals
// state their differences from it, which each bank's file lays over these.
namespace Cnab {

namespace {

using T = Tipo;

// Positions 1 to 8 (and 9 to 17 in the details) of every record.
#define CONTROLE_240                                                                                                   \
    { "banco", 1, 3, T::Numerico }, { "lote", 4, 4, T::Numerico },                                                     \
    {                                                                                                                  \
        "tipoRegistro", 8, 1, T::Numerico                                                                              \
    }
// Detail records add the record's number within the lot (9 to 13), the segment letter at 14 as a
// fixed value, and the movement code at 16 and 17. Position 15 has no field here.
#define DETALHE_240(segmento)                                                                                          \
    CONTROLE_240, { "registro", 9, 5, T::Numerico }, { "segmento", 14, 1, T::Alfa, segmento },                         \
    {                                                                                                                  \
        "movimento", 16, 2, T::Numerico                                                                                \
    }
// Covers twenty positions from p: branch (5), its check digit, account (12), its check digit, and
// one digit for the pair. For example, CONTA_240(53) spans 53 to 72, which is why the file
// header's company name starts at 73.
#define CONTA_240(p)                                                                                                   \
    { "agencia", p, 5, T::Numerico }, { "agenciaDv", p + 5, 1, T::Alfa }, { "conta", p + 6, 12, T::Numerico },         \
        { "contaDv", p + 18, 1, T::Alfa },                                                                             \
    {                                                                                                                  \
        "agenciaContaDv", p + 19, 1, T::Alfa                                                                           \
    }

// In the file header, positions without a field here (9 to 17, 133 to 142) are left unnamed by the
// common layout. Banks name some of them in their adjustments, as Itaú does with 9 to 17.
const QVector<Campo> HeaderArquivo = {
    CONTROLE_240,
    { "tipoInscricao", 18, 1, T::Numerico },
    { "inscricao", 19, 14, T::Numerico },
    { "convenio", 33, 20, T::Alfa },
    CONTA_240(53),
    { "nomeEmpresa", 73, 30, T::Alfa },
    { "nomeBanco", 103, 30, T::Alfa },
    { "codigoArquivo", 143, 1, T::Numerico }, // 1 remittance, 2 return
    { "geracao", 144, 8, T::Data8 },
    { "hora", 152, 6, T::Hora6 },
    { "sequencia", 158, 6, T::Numerico },
    { "versaoArquivo", 164, 3, T::Numerico, "084" },
    { "densidade", 167, 5, T::Numerico },
};

// The lot header's account block starts one position later than the file header's (54 to 73). This
// is because its registration number is 15 digits (19 to 33) instead of 14.
const QVector<Campo> HeaderLote = {
    CONTROLE_240,
    { "operacao", 9, 1, T::Alfa }, // R remittance, T return
    { "servico", 10, 2, T::Numerico, "01" },
    { "versaoLote", 14, 3, T::Numerico, "040" },
    { "tipoInscricao", 18, 1, T::Numerico },
    { "inscricao", 19, 15, T::Numerico },
    { "convenio", 34, 20, T::Alfa },
    CONTA_240(54),
    { "nomeEmpresa", 74, 30, T::Alfa },
    { "sequencia", 184, 8, T::Numerico },
    { "geracao", 192, 8, T::Data8 },
    { "dataCredito", 200, 8, T::Data8 },
};

// Segment P is the remittance's title record. Its fixed values (wallet code 1, document type,
// species 02, acceptance N, currency 09) are FEBRABAN's defaults. A bank's adjustment lays its own
// over them, as Itaú does with species 01.
const QVector<Campo> SegmentoP = {
    DETALHE_240("P"),
    CONTA_240(18),
    { "nossoNumero", 38, 20, T::Alfa },
    { "codigoCarteira", 58, 1, T::Numerico, "1" },
    { "cadastramento", 59, 1, T::Numerico, "1" },
    { "tipoDocumento", 60, 1, T::Alfa, "1" },
    { "emissaoBoleto", 61, 1, T::Numerico, "2" },
    { "distribuicao", 62, 1, T::Alfa, "2" },
    { "seuNumero", 63, 15, T::Alfa },
    { "vencimento", 78, 8, T::Data8 },
    { "valor", 86, 15, T::Dinheiro },
    { "agenciaCobradora", 101, 5, T::Numerico },
    { "agenciaCobradoraDv", 106, 1, T::Alfa },
    { "especie", 107, 2, T::Numerico, "02" },
    { "aceite", 109, 1, T::Alfa, "N" },
    { "emissao", 110, 8, T::Data8 },
    { "codigoJuros", 118, 1, T::Numerico },
    { "dataJuros", 119, 8, T::Data8 },
    { "juros", 127, 15, T::Dinheiro },
    { "codigoDesconto", 142, 1, T::Numerico },
    { "dataDesconto", 143, 8, T::Data8 },
    { "desconto", 151, 15, T::Dinheiro },
    { "iof", 166, 15, T::Dinheiro },
    { "abatimento", 181, 15, T::Dinheiro },
    { "idRecebimento", 196, 25, T::Alfa },
    { "codigoProtesto", 221, 1, T::Numerico },
    { "diasProtesto", 222, 2, T::Numerico },
    { "codigoBaixa", 224, 1, T::Numerico },
    { "diasBaixa", 225, 3, T::Numerico },
    { "moeda", 228, 2, T::Numerico, "09" },
    { "contrato", 230, 10, T::Numerico },
};

// Segment Q carries the payer and the guarantor. Each registration number is 15 digits with a
// one-digit type before it.
const QVector<Campo> SegmentoQ = {
    DETALHE_240("Q"),
    { "tipoInscricaoPagador", 18, 1, T::Numerico },
    { "inscricaoPagador", 19, 15, T::Numerico },
    { "nomePagador", 34, 40, T::Alfa },
    { "endereco", 74, 40, T::Alfa },
    { "bairro", 114, 15, T::Alfa },
    { "cep", 129, 8, T::Numerico },
    { "cidade", 137, 15, T::Alfa },
    { "uf", 152, 2, T::Alfa },
    { "tipoInscricaoAvalista", 154, 1, T::Numerico },
    { "inscricaoAvalista", 155, 15, T::Numerico },
    { "nomeAvalista", 170, 40, T::Alfa },
    { "bancoCorrespondente", 210, 3, T::Numerico },
    { "nossoNumeroCorrespondente", 213, 20, T::Alfa },
};

// Segment R holds the second and third discounts and the fine. Banco240::segmentoR tells whether
// the remittance includes it.
const QVector<Campo> SegmentoR = {
    DETALHE_240("R"),
    { "codigoDesconto2", 18, 1, T::Numerico },
    { "dataDesconto2", 19, 8, T::Data8 },
    { "desconto2", 27, 15, T::Dinheiro },
    { "codigoDesconto3", 42, 1, T::Numerico },
    { "dataDesconto3", 43, 8, T::Data8 },
    { "desconto3", 51, 15, T::Dinheiro },
    { "codigoMulta", 66, 1, T::Numerico },
    { "dataMulta", 67, 8, T::Data8 },
    { "multa", 75, 15, T::Dinheiro },
    { "informacaoPagador", 90, 10, T::Alfa },
    { "mensagem3", 100, 40, T::Alfa },
    { "mensagem4", 140, 40, T::Alfa },
    { "ocorrenciaPagador", 200, 8, T::Numerico },
    { "bancoDebito", 208, 3, T::Numerico },
    { "agenciaDebito", 211, 5, T::Numerico },
    { "agenciaDebitoDv", 216, 1, T::Alfa },
    { "contaDebito", 217, 12, T::Numerico },
    { "contaDebitoDv", 229, 1, T::Alfa },
    { "agenciaContaDebitoDv", 230, 1, T::Alfa },
    { "avisoDebito", 231, 1, T::Numerico },
};

// Segment T is the return's title record. Its motivos field (214 to 223) has room for five
// two-digit reason codes, the form Classificar reads.
const QVector<Campo> SegmentoT = {
    DETALHE_240("T"),
    CONTA_240(18),
    { "nossoNumero", 38, 20, T::Alfa },
    { "codigoCarteira", 58, 1, T::Numerico },
    { "seuNumero", 59, 15, T::Alfa },
    { "vencimento", 74, 8, T::Data8 },
    { "valor", 82, 15, T::Dinheiro },
    { "bancoCobrador", 97, 3, T::Numerico },
    { "agenciaCobradora", 100, 5, T::Numerico },
    { "agenciaCobradoraDv", 105, 1, T::Alfa },
    { "idRecebimento", 106, 25, T::Alfa },
    { "moeda", 131, 2, T::Numerico },
    { "tipoInscricaoPagador", 133, 1, T::Numerico },
    { "inscricaoPagador", 134, 15, T::Numerico },
    { "nomePagador", 149, 40, T::Alfa },
    { "contrato", 189, 10, T::Numerico },
    { "tarifa", 199, 15, T::Dinheiro },
    { "motivos", 214, 10, T::Alfa },
};

// Segment U is the return's companion to T. It holds the amounts paid, credited and charged, and
// the occurrence and credit dates.
const QVector<Campo> SegmentoU = {
    DETALHE_240("U"),
    { "juros", 18, 15, T::Dinheiro },
    { "desconto", 33, 15, T::Dinheiro },
    { "abatimento", 48, 15, T::Dinheiro },
    { "iof", 63, 15, T::Dinheiro },
    { "valorPago", 78, 15, T::Dinheiro },
    { "valorLiquido", 93, 15, T::Dinheiro },
    { "outrasDespesas", 108, 15, T::Dinheiro },
    { "outrosCreditos", 123, 15, T::Dinheiro },
    { "dataOcorrencia", 138, 8, T::Data8 },
    { "dataCredito", 146, 8, T::Data8 },
    { "ocorrenciaPagador", 154, 4, T::Alfa },
    { "dataOcorrenciaPagador", 158, 8, T::Data8 },
    { "valorOcorrenciaPagador", 166, 15, T::Dinheiro },
    { "complementoOcorrenciaPagador", 181, 30, T::Alfa },
    { "bancoCorrespondente", 211, 3, T::Numerico },
    { "nossoNumeroCorrespondente", 214, 20, T::Alfa },
};

// Lot trailer: counts take 6 digits and money totals take 17 positions.
const QVector<Campo> TrailerLote = {
    CONTROLE_240,
    { "quantidadeRegistros", 18, 6, T::Numerico },
    { "quantidadeTitulos", 24, 6, T::Numerico },
    { "valorTotal", 30, 17, T::Dinheiro },
    { "quantidadeVinculada", 47, 6, T::Numerico },
    { "valorVinculada", 53, 17, T::Dinheiro },
    { "quantidadeCaucionada", 70, 6, T::Numerico },
    { "valorCaucionada", 76, 17, T::Dinheiro },
    { "quantidadeDescontada", 93, 6, T::Numerico },
    { "valorDescontada", 99, 17, T::Dinheiro },
    { "aviso", 116, 8, T::Alfa },
};

const QVector<Campo> TrailerArquivo = {
    CONTROLE_240,
    { "quantidadeLotes", 18, 6, T::Numerico },
    { "quantidadeRegistros", 24, 6, T::Numerico },
    { "quantidadeContas", 30, 6, T::Numerico },
};

#undef CONTA_240
#undef DETALHE_240
#undef CONTROLE_240

// Indexed by int(Registro240), so the entries must stay in the enum's order. Quantos has no entry,
// so it must never be passed to Campos240, since it would index past both this array and
// Banco240::ajustes.
const QVector<Campo> *const Base[] = {
    &HeaderArquivo,
    &HeaderLote,
    &SegmentoP,
    &SegmentoQ,
    &SegmentoR,
    &SegmentoT,
    &SegmentoU,
    &TrailerLote,
    &TrailerArquivo,
};

} // namespace

// Returns a new vector, built from the common table for the record with the bank's fields for the
// same record laid over it.
QVector<Campo> Campos240(const Banco240 &banco, Registro240 registro)
{
    return Sobrepor(*Base[int(registro)], banco.ajustes[int(registro)]);
}

const Banco240 *Banco240PorCodigo(const QString &codigo)
{
    // Searches the listed descriptions in order, comparing the code as text. A code not in the
    // list gives null.
    for (const Banco240 *b : { &BancoBrasil240() })
        if (codigo == QLatin1String(b->codigo))
            return b;
    return nullptr;
}

// Markers are replaced in a fixed order, with the long ones before their two-letter prefixes.
// Otherwise AAAA would turn into two copies of the short year, and NNNNNN into three copies of NN.
QString NomeArquivo(const char *modelo, const QDate &data, int sequencia)
{
    QString nome = QString::fromLatin1(modelo);
    // QString::replace changes every occurrence of the marker. Any literal letters of the template
    // that spell a marker are therefore replaced too.
    const auto trocar = [&](const char *marca, const QString &valor) { nome.replace(QLatin1String(marca), valor); };
    trocar("AAAA", data.toString(QStringLiteral("yyyy")));
    trocar("DD", data.toString(QStringLiteral("dd")));
    trocar("MM", data.toString(QStringLiteral("MM")));
    trocar("AA", data.toString(QStringLiteral("yy")));
    // The sequence is zero-padded to six digits, e.g. 123 gives "000123", and NN then takes "23".
    // rightJustified does not cut longer numbers, so 1234567 fills NNNNNN with seven digits.
    const QString seq = QString::number(sequencia).rightJustified(6, u'0');
    trocar("NNNNNN", seq);
    trocar("NN", seq.right(2));
    return nome;
}

} // namespace Cnab

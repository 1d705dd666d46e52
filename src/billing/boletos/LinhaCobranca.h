#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

struct ContaCobranca;

// The calculated columns of one selected receivable: the addressee by the
// client's correspondence choice, TX_VENCIMENTO, the slip codes computed
// with the receivable's own bank account, TX_EXTENSO, and the texts of the
// beneficiary (the bank account's holder and CNPJ, else the company's) that
// the layouts print.
namespace LinhaCobranca {

// Every column a row of "Cobranca" has, selected and calculated.
QStringList Campos();

struct Resultado
{
    QVariantMap valores;
    QString erro; // why the slip's codes could not be computed
};

// empresa: the company row (TX_NOME, TX_CNPJ, TX_ENDERECO, ...).
Resultado Calcular(
    const QVariantMap &recebimento, const ContaCobranca &conta, const QVariantMap &empresa, bool contraApresentacao);

// "(cento e vinte e cinco reais e trinta centavos)".
QString Extenso(const QVariant &valor);

// The instructions a bank expects on the slip, from the receivable's rates
// (PR_INSTRUCAO_MULTA, PR_INSTRUCAO_JUROS: the slip's own or the company's,
// VL_DESCONTO_FIXO, PR_BOLETO_DESCONTO_DIA), one a line, followed by the
// receivable's own TL_INSTRUCOES:
//   "Após o vencimento cobrar multa de 2,00% e juros de 0,33% ao dia"
QString Instrucoes(const QVariantMap &recebimento);

} // namespace LinhaCobranca

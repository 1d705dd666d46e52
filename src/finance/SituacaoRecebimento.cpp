/*
 * Maps a receivable's amounts and priority to the situation it is saved with.
 */
#include "finance/SituacaoRecebimento.h"

namespace {

const QString Aberto = QStringLiteral("A");
const QString Baixado = QStringLiteral("B");
constexpr Money Tolerancia = Money::fromCents(5);

} // namespace

QString SituacaoRecebimento(const QString &situacao, const QString &prioridade, const ValoresRecebimento &valores)
{
    if (situacao != Aberto && situacao != Baixado)
        return situacao;
    // Positive when overpaid: document 100.00, discount 5.00, fine 2.00 and interest 1.00 owe
    // 98.00; receiving 98.04 gives 0.04, which settles only under prioridade "S".
    const Money diferenca = valores.recebido - (valores.documento - valores.desconto + valores.multa + valores.juros);
    const bool pago
        = prioridade == QLatin1String("S") ? (diferenca >= -Tolerancia && diferenca <= Tolerancia) : diferenca.isZero();
    return pago ? Baixado : Aberto;
}

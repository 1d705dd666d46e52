/*
 * Sums the unpaid remainder of the open, late rows of a receivables list. The four column indexes
 * are looked up once, and a closed list or a missing column gives zero. Each counted row adds its
 * document value less the amount received, floored at zero, so an overpaid row never lowers what
 * the others owe.
 */
#include "finance/SaldoAtraso.h"

#include "data/Dataset.h"

#include <algorithm>

namespace {

Money valor(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Calculated fields hold Money, while columns read from the database arrive as doubles.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromStoredDouble(v.toDouble());
}

} // namespace

Money SaldoAtraso(const Dataset &recebimentos)
{
    const int situacao = recebimentos.fieldIndex(QStringLiteral("TP_SITUACAO"));
    const int dias = recebimentos.fieldIndex(QStringLiteral("NR_DIAS_ATRASO"));
    const int documento = recebimentos.fieldIndex(QStringLiteral("VL_DOCUMENTO"));
    const int recebido = recebimentos.fieldIndex(QStringLiteral("VL_RECEBIMENTO"));
    Money saldo;
    if (!recebimentos.isActive() || situacao < 0 || dias < 0 || documento < 0 || recebido < 0)
        return saldo;
    for (int linha = 0; linha < recebimentos.recordCount(); ++linha) {
        if (recebimentos.valueAt(linha, situacao).toString() != QLatin1String("A")
            || recebimentos.valueAt(linha, dias).toInt() <= 0)
            continue;
        const Money resta = valor(recebimentos.valueAt(linha, documento)) - valor(recebimentos.valueAt(linha, recebido));
        // A row received 120 on a 100 document adds 0, not -20.
        saldo += std::max(resta, Money());
    }
    return saldo;
}

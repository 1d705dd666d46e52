/*
 * Sums a client's listed debts by reading each row by index after loading them all, and keeps the
 * marked debts' total apart. Valor turns each cell into Money, whatever its stored type, with null
 * read as zero.
 */
#include "billing/cobranca/TotaisCobranca.h"

#include "data/Dataset.h"

namespace {

Money Valor(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    // Any cell not already holding a Money, such as a plain numeric column, is read as a stored
    // double.
    return Money::fromStoredDouble(v.toDouble());
}

} // namespace

TotaisCobranca TotaisCobranca::Calcular(Dataset &debitos)
{
    TotaisCobranca t;
    if (!debitos.isActive())
        return t;
    // Every row is loaded before recordCount is read, so the loop covers the whole listing.
    debitos.fetchAll();
    const int marca = debitos.fieldIndex(QStringLiteral("TP_PRIORIDADE"));
    const int documento = debitos.fieldIndex(QStringLiteral("VL_DOCUMENTO"));
    const int juros = debitos.fieldIndex(QStringLiteral("VL_CALCULO_JUROS"));
    const int multa = debitos.fieldIndex(QStringLiteral("VL_CALCULO_MULTA"));
    const int debito = debitos.fieldIndex(QStringLiteral("VL_CALCULO_DEBITO"));
    t.debitos = debitos.recordCount();
    for (int i = 0; i < t.debitos; ++i) {
        const Money doc = Valor(debitos.valueAt(i, documento));
        t.documentos += doc;
        t.juros += Valor(debitos.valueAt(i, juros));
        t.multas += Valor(debitos.valueAt(i, multa));
        // A debt counts as marked only when TP_PRIORIDADE is exactly "S". Its calculated debt is
        // used, or its document value when the calculated debt is null.
        if (debitos.valueAt(i, marca).toString() == QLatin1String("S")) {
            const QVariant calculado = debitos.valueAt(i, debito);
            t.marcados += calculado.isNull() ? doc : Valor(calculado);
        }
    }
    t.total = t.documentos + t.juros + t.multas;
    return t;
}

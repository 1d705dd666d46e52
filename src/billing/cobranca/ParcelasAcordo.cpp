/*
 * Builds and checks an agreement's payment plan in Money. Validar tests the value, the entry, the
 * number of instalments against a limit, and that every part is at least one cent. Calcular
 * repeats that check with Teto, splits the rest through Partes and adds each instalment's interest
 * with ComJuros. Total adds the entry to the instalments' values.
 */
#include "billing/cobranca/ParcelasAcordo.h"

#include "funcoes/uFuncoes.h"

#include <utility>

namespace {

// base + base x jurosMes / 100 x k, computed exactly and rounded once to
// the cent (halves away from zero).
Money ComJuros(Money base, Money jurosMes, int k)
{
    // jurosMes holds the rate as a percentage, so base × (1 + rate/100 × k) becomes base units ×
    // (escala + rate units × k) / escala, divided by UnitsPerCent to give cents; 128-bit integers
    // keep the product from overflowing. For 100.00 at 2.00 and k = 3 this gives 10600 cents,
    // 106.00.
    const __int128 escala = __int128(Money::UnitsPerWhole) * 100; // a rate's units per whole fraction
    const __int128 numerador = __int128(base.units()) * (escala + __int128(jurosMes.units()) * k);
    const __int128 denominador = escala * Money::UnitsPerCent;
    const __int128 modulo = numerador < 0 ? -numerador : numerador;
    // Rounding works on the magnitude and then restores the sign, so halves go away from zero for
    // negative amounts too.
    const __int128 centavos = (modulo + denominador / 2) / denominador;
    return Money::fromCents(static_cast<std::int64_t>(numerador < 0 ? -centavos : centavos));
}

// The equal part of the rest and the last part, which takes the remainder.
std::pair<Money, Money> Partes(Money resto, int numeroParcelas)
{
    // A rest of 100.00 in 3 parts gives a base of 33.33 and a last part of 100.00 − 66.66 = 33.34.
    const Money base = Arredondar(resto.dividedBy(numeroParcelas));
    return { base, resto - base * (numeroParcelas - 1) };
}

} // namespace

QString ParcelasAcordo::MensagemMaximoParcelas(int maximo)
{
    return QStringLiteral("O acordo pode ter no máximo %1 parcelas (limite da empresa, em Configuração): diminua o "
                          "número de parcelas.")
        .arg(maximo);
}

QString ParcelasAcordo::Validar(Money valor, Money entrada, int numeroParcelas, int maximoParcelas)
{
    // A value of zero or less is refused first; the entry may be anywhere from 0 up to the whole
    // value.
    if (valor <= Money())
        return MensagemValor;
    if (entrada.isNegative() || entrada > valor)
        return MensagemEntrada;
    const Money resto = Arredondar(valor) - Arredondar(entrada);
    // Instalments are needed only when something remains: an entry equal to the value with no
    // instalments passes.
    if (resto > Money() && numeroParcelas < 1)
        return MensagemParcelas;
    // The limit is checked even when nothing remains after the entry.
    if (numeroParcelas > maximoParcelas)
        return MensagemMaximoParcelas(maximoParcelas);
    if (resto > Money()) {
        const auto [base, ultima] = Partes(resto, numeroParcelas);
        // Too many parts for a small rest fail here: 0.02 in 3 parts gives a base of 0.01 and a
        // last part of 0.00.
        if (base < Money::fromCents(1) || ultima < Money::fromCents(1))
            return MensagemParcelaMinima;
    }
    return {};
}

ParcelasAcordo ParcelasAcordo::Calcular(
    Money valor, Money entrada, int numeroParcelas, Money jurosMes, const QDate &primeiroVencimento)
{
    ParcelasAcordo plano;
    // A refused plan comes back with no entry and no instalments.
    if (!Validar(valor, entrada, numeroParcelas, Teto).isEmpty())
        return plano;
    plano.entrada = Arredondar(entrada);
    const Money resto = Arredondar(valor) - plano.entrada;
    // An entry that covers the whole value leaves a plan with that entry only.
    if (resto <= Money())
        return plano;
    const auto [base, ultima] = Partes(resto, numeroParcelas);
    for (int k = 1; k <= numeroParcelas; ++k) {
        Parcela p;
        p.numero = k;
        p.principal = k < numeroParcelas ? base : ultima;
        p.valor = ComJuros(p.principal, jurosMes, k);
        p.vencimento = primeiroVencimento.addMonths(k - 1);
        plano.parcelas << p;
    }
    return plano;
}

Money ParcelasAcordo::Total() const
{
    Money total = entrada;
    for (const Parcela &p : parcelas)
        total += p.valor;
    return total;
}

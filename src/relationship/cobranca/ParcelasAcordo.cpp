/*
 * Validates and builds an agreement's payment plan. The plan is an entry plus instalments that
 * split the rest evenly, and each instalment carries simple monthly interest multiplied by its
 * position.
 */
#include "relationship/cobranca/ParcelasAcordo.h"

#include "billing/uFuncoes.h"

QString ParcelasAcordo::Validar(Money valor, Money entrada, int numeroParcelas)
{
    if (valor <= Money())
        return MensagemValor;
    if (entrada.isNegative() || entrada > valor)
        return MensagemEntrada;
    // Instalments are required only when the rounded entry leaves something to pay.
    if (Arredondar(entrada) < Arredondar(valor) && numeroParcelas < 1)
        return MensagemParcelas;
    return {};
}

ParcelasAcordo ParcelasAcordo::Calcular(Money valor, Money entrada, int numeroParcelas, Money jurosMes,
                                        const QDate &primeiroVencimento)
{
    ParcelasAcordo plano;
    if (!Validar(valor, entrada, numeroParcelas).isEmpty())
        return plano;
    plano.entrada = Arredondar(entrada);
    const Money resto = Arredondar(valor) - plano.entrada;
    if (resto <= Money())
        return plano;
    const Money base = Arredondar(resto.dividedBy(numeroParcelas));
    for (int k = 1; k <= numeroParcelas; ++k) {
        Parcela p;
        p.numero = k;
        // The last instalment takes the rounding remainder: 100.00 in 3 gives 33.33, 33.33 and
        // 33.34.
        p.principal = k < numeroParcelas ? base : resto - base * (numeroParcelas - 1);
        // Interest is principal times rate percent times k; at 2%, the second instalment of 33.33
        // adds 0.6666 times 2, which rounds to 1.33.
        p.valor = p.principal + Arredondar(p.principal.multipliedBy(jurosMes).dividedBy(100) * k);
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

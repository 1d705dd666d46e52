/*
 * Each function works only on the values it is given, in Money. Typed text goes through
 * NumeroDigitado, and the due and remaining amounts are rounded by Arredondar. Verificar walks a
 * Pagamento through its checks and returns the first one that fails, together with the control to
 * focus.
 */
#include "billing/baixa/CalculoBaixa.h"

#include "data/NumeroDigitado.h"
#include "funcoes/uFuncoes.h"

namespace CalculoBaixa {

namespace {

// A null key and a key that converts to 0 both count as not chosen, so text that toInt cannot read
// counts as empty too.
bool Vazio(const QVariant &chave)
{
    return chave.isNull() || chave.toInt() == 0;
}

// These are indexed like the amounts, so the refusal for amount k focuses that amount's own form
// or value control.
const Campo Formas[] = { Campo::Forma1, Campo::Forma2, Campo::Forma3 };
const Campo Valores[] = { Campo::Valor1, Campo::Valor2, Campo::Valor3 };

} // namespace

std::optional<Money> ValorTexto(const QString &texto)
{
    return NumeroDigitado::Ler(texto, NumeroDigitado::Numero);
}

Money ValorDevido(Money multa, Money documento, Money juros, Money taxa, Money desconto)
{
    // Example: fine 2.00 + document 100.00 + interest 0.50 + fee 3.00 - discount 5.00 = 100.50.
    return Arredondar(multa + documento + juros + taxa - desconto);
}

Money ValorRecebido(Money multa, Money juros, Money desconto, Money documento)
{
    // Unlike ValorDevido, the sum is not rounded here.
    return multa + juros - desconto + documento;
}

Money Restante(Money devido, Money pago)
{
    return Arredondar(devido - pago);
}

std::optional<int> DiasProporcionais(const std::optional<QString> &resposta)
{
    if (!resposta)
        return std::nullopt;
    bool ok = false;
    // The answer is trimmed, so " 15 " reads as 15. Zero and negative counts are refused below.
    const int dias = resposta->trimmed().toInt(&ok);
    if (!ok || dias <= 0)
        return std::nullopt;
    return dias;
}

Money Proporcional(Money documento, int dias)
{
    // The multiplication comes before the single division, e.g. 100.00 for 15 days is 1500.00 / 30
    // = 50.00.
    return (documento * dias).dividedBy(30);
}

std::optional<Money> Troco(Money recebido, Money baixado)
{
    // An exact payment gives a change of zero, not nothing.
    if (recebido < baixado)
        return std::nullopt;
    return recebido - baixado;
}

std::optional<Recusa> Verificar(const Pagamento &p)
{
    if (Vazio(p.contaReceita))
        return Recusa { QStringLiteral("Selecione a Conta de Receita"), Campo::ContaReceita };
    for (int k = 0; k < 3; ++k) {
        // A negative amount would let the others add up to more than was paid.
        if (p.valores[k].isNegative())
            return Recusa { QStringLiteral("O Valor Recebido %1 não pode ser negativo").arg(k + 1), Valores[k] };
    }
    const Money soma = p.valores[0] + p.valores[1] + p.valores[2];
    // When all three amounts are zero, the check passes without asking for a receiving account or
    // payment forms.
    if (soma <= Money())
        return std::nullopt;
    if (Vazio(p.contaRecebimento))
        return Recusa { QStringLiteral("Selecione a Conta de Caixa"), Campo::ContaRecebimento };
    for (int k = 0; k < 3; ++k) {
        // A payment form may be left empty only when its amount is zero.
        if (Vazio(p.formas[k]) && p.valores[k] > Money())
            return Recusa { QStringLiteral("Selecione a Forma de Pagamento %1").arg(k + 1), Formas[k] };
    }
    // The sum must equal the amount due exactly. For a due of 100.50, amounts of 60.00 + 40.00 are
    // refused as less.
    if (soma > p.devido)
        return Recusa { QStringLiteral("O valor do recebimento é MAIOR do que o valor TOTAL"), Campo::Valor1 };
    if (soma < p.devido)
        return Recusa { QStringLiteral("O valor do recebimento é MENOR do que o valor TOTAL"), Campo::Valor1 };
    return std::nullopt;
}

} // namespace CalculoBaixa

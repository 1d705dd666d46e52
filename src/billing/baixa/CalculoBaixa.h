#pragma once

#include "data/Money.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// The figures of the settlement of one receivable: the amount due while the
// clerk types, the split over the payment forms, the proportional document
// value, the change, and the checks of the confirmation. Pure functions of
// the values given; nothing here reads a dataset.
namespace CalculoBaixa {

// An amount typed into a field of the settlement, read by the program's rule
// for typed numbers (blank is 0); nothing when it cannot be read.
std::optional<Money> ValorTexto(const QString &texto);

// What the clerk sees as due while typing: fine + document + interest + slip
// fee - discount, to cents.
Money ValorDevido(Money multa, Money documento, Money juros, Money taxa, Money desconto);

// What is saved as received: fine + interest - discount + document (the slip
// fee is left out).
Money ValorRecebido(Money multa, Money juros, Money desconto, Money documento);

// What is left for the next payment form: due - already paid, to cents.
Money Restante(Money devido, Money pago);

// The number of days typed into "Cálculo Proporcional": none when the box
// was cancelled or the answer is not a whole number above zero, so the
// document value is left as it was.
std::optional<int> DiasProporcionais(const std::optional<QString> &resposta);

// The document value for some days of a 30-day month, to four decimals.
Money Proporcional(Money documento, int dias);

// The change for the cash handed over; none when it does not cover the
// amount settled.
std::optional<Money> Troco(Money recebido, Money baixado);

// The controls a refusal puts the focus on.
enum class Campo { ContaReceita, ContaRecebimento, Forma1, Forma2, Forma3, Valor1, Valor2, Valor3 };

struct Recusa
{
    QString mensagem;
    Campo campo;
};

// What the confirmation checks: the accounts and forms (null or 0 when not
// chosen), the three amounts and the amount due.
struct Pagamento
{
    QVariant contaReceita;
    QVariant contaRecebimento;
    std::array<QVariant, 3> formas;
    std::array<Money, 3> valores;
    Money devido;
};

// The first refusal of the confirmation, in the order the clerk meets them;
// none when the settlement may be saved.
std::optional<Recusa> Verificar(const Pagamento &pagamento);

} // namespace CalculoBaixa

/*
 * Turns a receivable's due moment, a reference day and rates into days late and charges.
 * DiasCorridos counts whole calendar days, and DiasAtrasoUteis trims them for weekend due dates.
 * PercentualDe works the exact percentage in 128-bit integers and rounds it half-even to four
 * decimals. Calcular combines these with the weekend trimming and cent rounding, while
 * CalcularCliente uses plain calendar days and keeps four decimals.
 */
#include "finance/EncargosRecebimento.h"

#include "funcoes/uExtenso.h"
#include "funcoes/uFuncoes.h"

namespace {

constexpr qint64 MilissegundosDia = 86400000;
constexpr int TamanhoExtenso = 150;

// numerador / denominador (denominador > 0) to a whole number, ties to even.
std::int64_t DividirParaPar(__int128 numerador, __int128 denominador)
{
    __int128 quociente = numerador / denominador;
    __int128 resto = numerador % denominador;
    // C++ division truncates toward zero, so a negative remainder is moved up by one denominator
    // to floor the quotient: -7/2 gives -3 rest -1, which becomes -4 rest 1.
    if (resto < 0) {
        resto += denominador;
        --quociente;
    }
    const __int128 dobro = resto * 2;
    // Rounds up past half, or at exactly half when the floor is odd: 7/2 floors to 3 rest 1, twice
    // the rest equals 2 and 3 is odd, so 4; -7/2 stays -4 because -4 is even.
    if (dobro > denominador || (dobro == denominador && (quociente % 2 != 0)))
        ++quociente;
    return static_cast<std::int64_t>(quociente);
}

} // namespace

namespace EncargosRecebimento {

// A due date is a calendar day: local midnight may not exist (the first day
// of daylight-saving time), which makes the QDateTime invalid while its day
// is right. Only the day and time read are used.
int DiasCorridos(const QDateTime &vencimento, const QDate &hoje)
{
    if (!vencimento.date().isValid() || !hoje.isValid())
        return 0;
    const qint64 milissegundos
        = vencimento.date().daysTo(hoje) * MilissegundosDia - vencimento.time().msecsSinceStartOfDay();
    // Division truncates toward zero. Due on the 10th at 14:00 with hoje the 12th gives 2 days
    // less 14 hours, so 1. Due on hoje at 14:00 gives minus 14 hours, so 0.
    return int(milissegundos / MilissegundosDia);
}

int DiasAtrasoUteis(const QDateTime &vencimento, const QDate &hoje)
{
    int dias = DiasCorridos(vencimento, hoje);
    // Only positive counts are trimmed, so the result may fall to zero or below: due Saturday at
    // midnight and seen on Monday gives 2 - 2 = 0, not late.
    if (dias > 0) {
        const int diaSemana = vencimento.date().dayOfWeek();
        if (diaSemana == Qt::Saturday)
            dias -= 2;
        else if (diaSemana == Qt::Sunday)
            dias -= 1;
    }
    return dias;
}

Money PercentualDe(Money valor, Money percentual, int fator)
{
    // units(valor) x units(percentual) / 10^4 is the product in units; / 100
    // makes it a percentage.
    const __int128 numerador = __int128(valor.units()) * percentual.units() * fator;
    // The whole product, fator included, is formed in 128 bits and rounded once, with no
    // intermediate rounding.
    return Money::fromUnits(DividirParaPar(numerador, __int128(Money::UnitsPerWhole) * 100));
}

Encargos Calcular(const QDateTime &vencimento, const QDate &hoje, Money documento, Money descontoFixo,
    Money percentualJuros, Money percentualMulta)
{
    Encargos e;
    const int dias = DiasAtrasoUteis(vencimento, hoje);
    // Not late means the trimmed count is zero or less. Then the fixed discount comes off the
    // document and no charges apply; once late, desconto keeps its default and the discount is
    // dropped.
    if (dias <= 0) {
        e.desconto = descontoFixo;
        e.devido = documento - descontoFixo;
        return e;
    }
    e.diasAtraso = dias;
    // Interest is the rate times the days late: a document of 1000 at 1 % for 3 days gives 30.
    // Each charge goes through Arredondar before the sum.
    e.juros = Arredondar(PercentualDe(documento, percentualJuros, dias));
    e.multa = Arredondar(PercentualDe(documento, percentualMulta));
    e.devido = documento + e.juros + e.multa;
    return e;
}

EncargosCliente CalcularCliente(
    const QDateTime &vencimento, const QDate &referencia, Money documento, Money percentualJuros, Money percentualMulta)
{
    EncargosCliente e;
    const int dias = DiasCorridos(vencimento, referencia);
    // A missing or future due date leaves only the document as the debt. A due on the reference
    // day passes with 0 days, so the fine applies and the interest is zero.
    if (!vencimento.date().isValid() || dias < 0) {
        e.debito = documento;
        return e;
    }
    e.diasAtraso = dias;
    e.juros = PercentualDe(documento, percentualJuros, dias);
    e.multa = PercentualDe(documento, percentualMulta);
    e.debito = documento + e.multa + e.juros;
    return e;
}

Money Imposto(Money documento)
{
    return PercentualDe(documento, Money::fromWhole(PercentualImposto));
}

QString ExtensoRecebido(Money recebido)
{
    TExtenso extenso = TExtenso::Financeiro();
    // The amount is spelled without its sign, as a two-place decimal with a comma; the sign
    // survives only as the " negativo" suffix.
    extenso.setNumero(recebido.abs().toPlainString(2, QLatin1Char(',')));
    const QString fim = recebido.isNegative() ? QStringLiteral(" negativo)") : QStringLiteral(")");
    const QString texto = QLatin1Char('(') + extenso.Extenso() + fim;
    // The cut to 150 characters can drop the closing parenthesis of a long amount.
    return texto.left(TamanhoExtenso);
}

} // namespace EncargosRecebimento

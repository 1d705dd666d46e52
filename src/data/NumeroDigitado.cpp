/*
 * Reads numbers typed by the clerk under a Regra, and words the texts shown when one is refused.
 * Ler trims the text, drops an allowed trailing "%" and leading "-", checks the shape with
 * BemFormado, strips the grouping dots and hands the result to Money::parse, which sets the upper
 * limit. FormaEsperada and Recusa word the refusal, and TextoTaxa writes a rate back with two to
 * four decimals.
 */
#include "data/NumeroDigitado.h"

#include <QRegularExpression>

namespace NumeroDigitado {

namespace {

// Digits grouped by "." in threes, or not grouped at all; then, after a
// comma, the decimals. Either side of the comma may be empty, not both.
bool BemFormado(QStringView t, int casas)
{
    // The grouped form is tried first: "1.234.567" matches it, and "1234" matches the ungrouped
    // digits. "12.34" or "1.5" match neither, so they are refused.
    static const QRegularExpression forma(
        QStringLiteral("^(?:(?<inteiro>\\d{1,3}(?:\\.\\d{3})+|\\d*))(?:,(?<decimais>\\d*))?$"));
    const QString texto = t.toString();
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return false;
    const QStringView inteiro = m.capturedView(u"inteiro");
    const QStringView decimais = m.capturedView(u"decimais");
    if (inteiro.isEmpty() && decimais.isEmpty())
        return false;
    // "12," is taken as 12; ",5" as 0,5.
    return decimais.size() <= casas;
}

} // namespace

std::optional<Money> Ler(QStringView texto, Regra regra)
{
    QStringView t = texto.trimmed();
    if (regra.percentual && t.endsWith(QLatin1Char('%')))
        t = t.chopped(1).trimmed();
    if (t.isEmpty())
        return Money();
    bool negativo = false;
    // A "-" is taken only when the rule allows it; otherwise it stays in the text and BemFormado
    // refuses it.
    if (t.front() == QLatin1Char('-') && regra.negativo) {
        negativo = true;
        t = t.mid(1);
    }
    if (!BemFormado(t, regra.casas))
        return std::nullopt;
    // With the dots gone and a bare comma removed or given a leading zero, Money::parse sees plain
    // digits and at most one comma: "1.234," becomes "1234" and ",5" becomes "0,5".
    QString simples = t.toString();
    simples.remove(QLatin1Char('.'));
    if (simples.endsWith(QLatin1Char(',')))
        simples.chop(1);
    if (simples.startsWith(QLatin1Char(',')))
        simples.prepend(QLatin1Char('0'));
    // Money::parse refuses what it cannot hold.
    const std::optional<Money> valor = Money::parse(simples);
    if (!valor)
        return std::nullopt;
    return negativo ? -*valor : *valor;
}

QString FormaEsperada(Regra regra)
{
    if (regra.percentual)
        return regra.casas > 2 ? QStringLiteral("2,25 ou 0,0333") : QStringLiteral("2,25");
    return regra.casas > 2 ? QStringLiteral("1.234,5678 ou 1234,5678") : QStringLiteral("1.234,56 ou 1234,56");
}

QString Recusa(const QString &campo, const QString &texto, Regra regra)
{
    // Uses the singular wording when the field takes one decimal only.
    const QString decimais = regra.casas == 1 ? QStringLiteral("uma casa decimal")
                                              : QStringLiteral("até %1 casas decimais").arg(regra.casas);
    return QStringLiteral("%1: \"%2\" não é um número válido. Digite como %3 (vírgula antes dos decimais, %4%5).")
        .arg(campo, texto.trimmed(), FormaEsperada(regra), decimais,
            regra.negativo ? QString() : QStringLiteral(", sem sinal"));
}

QString TextoTaxa(Money taxa)
{
    QString texto = taxa.toDisplayString(4);
    // Trailing zeros are cut while more than two decimals remain: "2,2500" becomes "2,25",
    // "1,0000" becomes "1,00", and "0,0333" stays as it is.
    while (texto.endsWith(QLatin1Char('0')) && texto.size() - texto.indexOf(QLatin1Char(',')) > 3)
        texto.chop(1);
    return texto;
}

} // namespace NumeroDigitado

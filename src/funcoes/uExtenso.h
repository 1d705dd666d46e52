#pragma once

#include <QString>

// Money amounts in Brazilian Portuguese words ("cento e vinte e cinco reais e
// trinta centavos") for receipts, duplicatas and receivable views.
//
// The amount is given as text: digits with "," as the decimal separator and no
// thousands grouping ("1250,30"). Writing Numero normalises the text to two
// decimals and computes Extenso; writing any of the four names recomputes
// Extenso from the current Numero. Every word of the result is followed by one
// blank, so an amount without cents ends in a blank ("um real ").
//
// Whole parts of up to six digits keep the traditional forms of this component
// ("um mil ", "um mil e doze "). Whole parts of one million up to 2147483647
// are spelled with "milhão"/"milhões" and "bilhão"/"bilhões" in the same style,
// with "de " before the currency for exact millions ("um milhão de reais ").
// Their groups are joined as Portuguese does: "e " only before a last group
// below one hundred or of whole hundreds ("um milhão e cem mil ", "um milhão
// e doze ", but "doze milhões setenta e quatro mil quatrocentos e vinte e
// dois ").
//
// A whole part that is empty, negative, not made of digits only or above
// 2147483647 is refused: setNumero returns false, Extenso becomes empty,
// Numero keeps its earlier text and Erro() carries the Portuguese message.
class TExtenso
{
public:
    static constexpr qint64 MaiorValor = 2147483647;

    // Numero "0,00", Moeda "Real", PluralMoeda "Reais", Fracao "centavo",
    // PluralFracao "centavos", Extenso empty.
    TExtenso();

    // An instance set up like the finance data module's: Moeda "real",
    // PluralMoeda "reais", Fracao "centavo", PluralFracao "centavos" and
    // Numero "1,00" (Extenso "um real ").
    static TExtenso Financeiro();

    QString Numero() const { return m_numero; }
    // Normalises the text ("7" -> "7,00", "12,5" -> "12,50", "3,456" -> "3,45",
    // cut, not rounded) and computes Extenso. A zero amount ("0,00") empties
    // Extenso and leaves Numero as it was. Returns false, with Extenso empty
    // and Numero unchanged, when the amount cannot be written in words.
    bool setNumero(const QString &valor);

    // The last result.
    QString Extenso() const { return m_extenso; }

    // Message of the last refused write of Numero; empty after a good one.
    QString Erro() const { return m_erro; }

    QString Moeda() const { return m_moeda; }
    void setMoeda(const QString &valor);
    QString PluralMoeda() const { return m_pluralMoeda; }
    void setPluralMoeda(const QString &valor);
    QString Fracao() const { return m_fracao; }
    void setFracao(const QString &valor);
    QString PluralFracao() const { return m_pluralFracao; }
    void setPluralFracao(const QString &valor);

private:
    void recalcular();

    QString m_numero;
    QString m_extenso;
    QString m_moeda;
    QString m_pluralMoeda;
    QString m_fracao;
    QString m_pluralFracao;
    QString m_erro;
};

#include "finance/InscricaoEstadual.h"

#include <QHash>
#include <QRegularExpression>

#include <functional>
#include <vector>

// Each state publishes the shapes of its registrations (length, fixed
// leading digits) and how each check digit is computed: a weighted sum of
// some of the digits before it, then a final rule on that sum. The table
// below holds every state's shapes and digits; the helpers are the weighted
// sum and the final rules the states share.
namespace {

using Pesos = std::vector<int>; // weight per position of the registration; 0 leaves it out
using Final = std::function<int(int soma, QStringView ie)>;
using Calculo = std::function<int(QStringView ie)>;

struct Digito
{
    int posicao; // where the check digit stands (0-based)
    Calculo calculo;
};

struct Formato
{
    QRegularExpression forma; // the whole registration without separators
    std::vector<Digito> digitos;
};

int valor(QChar c)
{
    return c.unicode() - u'0';
}

int somaPonderada(QStringView ie, const Pesos &pesos)
{
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i)
        if (pesos[i])
            soma += valor(ie[qsizetype(i)]) * pesos[i];
    return soma;
}

// Weights from 'de' down to 'ate' over consecutive positions starting at
// 'inicio' (earlier positions weigh nothing).
Pesos decrescente(int de, int ate, int inicio = 0)
{
    Pesos p(std::size_t(inicio), 0);
    for (int w = de; w >= ate; --w)
        p.push_back(w);
    return p;
}

Calculo soma(Pesos pesos, Final final)
{
    return [pesos = std::move(pesos), final = std::move(final)](
               QStringView ie) { return final(somaPonderada(ie, pesos), ie); };
}

// The usual modulo 11: remainders 0 and 1 give 0, otherwise 11 minus it.
int modulo11(int s, QStringView = {})
{
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

// 11 minus the remainder, less 10 when that gives 10 or 11.
int modulo11MenosDez(int s, QStringView = {})
{
    const int d = 11 - s % 11;
    return d >= 10 ? d - 10 : d;
}

// The sum times ten, modulo 11; 10 gives 0.
int modulo11VezesDez(int s, QStringView = {})
{
    const int r = s * 10 % 11;
    return r == 10 ? 0 : r;
}

// The remainder's last digit.
int restoModulo11(int s, QStringView = {})
{
    return s % 11 % 10;
}

int modulo10(int s, QStringView = {})
{
    return (10 - s % 10) % 10;
}

int modulo9(int s, QStringView = {})
{
    return s % 9;
}

// Amapá: a constant added to the sum, and the digit for a difference of 11,
// by the range of the registration.
int amapa(int s, QStringView ie)
{
    const int numero = ie.left(8).toInt();
    const int p = numero <= 3017000 ? 5 : numero <= 3019022 ? 9 : 0;
    const int d = numero >= 3017001 && numero <= 3019022 ? 1 : 0;
    const int dv = 11 - (s + p) % 11;
    return dv == 10 ? 0 : dv == 11 ? d : dv;
}

// Goiás: remainder 1 gives 1 only inside a range of old registrations.
int goias(int s, QStringView ie)
{
    const int r = s % 11;
    if (r == 0)
        return 0;
    if (r == 1) {
        const int numero = ie.left(8).toInt();
        return numero >= 10103105 && numero <= 10119997 ? 1 : 0;
    }
    return 11 - r;
}

// Minas Gerais, first digit: a 0 after the municipality code, weights 1 and
// 2 alternating, the digits of the products summed, up to the next ten.
int minasPrimeiro(QStringView ie)
{
    const QString base = ie.left(3) + QLatin1Char('0') + ie.mid(3, 8);
    int soma = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const int produto = valor(base[i]) * (i % 2 ? 2 : 1);
        soma += produto / 10 + produto % 10;
    }
    return modulo10(soma);
}

Formato f(const char *forma, std::vector<Digito> digitos)
{
    return { QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(forma))), std::move(digitos) };
}

// Bahia: the last digit first, over the digits before the first check digit;
// modulo 10 or 11 by the first (eight digits) or second (nine) digit.
std::vector<Formato> bahia()
{
    std::vector<Formato> formatos;
    for (const bool nove : { false, true }) {
        const int n = nove ? 7 : 6; // digits before the check digits
        for (const bool onze : { false, true }) {
            const Final final = onze ? Final(modulo11) : Final(modulo10);
            // the first check digit weighs the base and the second check digit
            Pesos primeiro = decrescente(n + 2, 3);
            primeiro.push_back(0);
            primeiro.push_back(2);
            const QString forma = QStringLiteral("%1%2\\d{7}")
                                      .arg(nove ? QStringLiteral("\\d") : QString(),
                                          onze ? QStringLiteral("[679]") : QStringLiteral("[0-58]"));
            formatos.push_back({ QRegularExpression(QLatin1Char('^') + forma + QLatin1Char('$')),
                { { n + 1, soma(decrescente(n + 1, 2), final) }, { n, soma(primeiro, final) } } });
        }
    }
    return formatos;
}

const QHash<QString, std::vector<Formato>> &estados()
{
    static const QHash<QString, std::vector<Formato>> tabela = [] {
        const Pesos de4a2 { 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
        const Pesos de5a2 { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
        const Pesos de6a2 { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
        const auto nove = [](const char *forma, Final final = modulo11) {
            return f(forma, { { 8, soma(decrescente(9, 2), std::move(final)) } });
        };
        QHash<QString, std::vector<Formato>> t;
        t[QStringLiteral("AC")] = { f("01\\d{11}", { { 11, soma(de4a2, modulo11) }, { 12, soma(de5a2, modulo11) } }) };
        t[QStringLiteral("AL")] = { nove("24\\d{7}", modulo11VezesDez) };
        t[QStringLiteral("AP")] = { nove("03\\d{7}", amapa) };
        t[QStringLiteral("AM")] = { nove("\\d{9}") };
        t[QStringLiteral("BA")] = bahia();
        t[QStringLiteral("CE")] = { nove("\\d{9}") };
        t[QStringLiteral("DF")] = { f("07\\d{11}", { { 11, soma(de4a2, modulo11) }, { 12, soma(de5a2, modulo11) } }) };
        t[QStringLiteral("ES")] = { nove("\\d{9}") };
        t[QStringLiteral("GO")] = { nove("(10|11|15|2\\d)\\d{7}", goias) };
        t[QStringLiteral("MA")] = { nove("12\\d{7}") };
        // Mato Grosso: eleven digits, or nine since the 2014 rule.
        t[QStringLiteral("MT")]
            = { f("\\d{11}", { { 10, soma({ 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }, modulo11) } }), nove("\\d{9}") };
        t[QStringLiteral("MS")] = { nove("(28|50)\\d{7}") };
        t[QStringLiteral("MG")] = { f(
            "\\d{13}", { { 11, minasPrimeiro }, { 12, soma({ 3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 }, modulo11) } }) };
        // Pará: "15", and "75" for registrations issued since October 2024.
        t[QStringLiteral("PA")] = { nove("(15|75)\\d{7}") };
        t[QStringLiteral("PB")] = { nove("\\d{9}") };
        t[QStringLiteral("PR")] = { f("\\d{10}",
            { { 8, soma({ 3, 2, 7, 6, 5, 4, 3, 2 }, modulo11) },
                { 9, soma({ 4, 3, 2, 7, 6, 5, 4, 3, 2 }, modulo11) } }) };
        t[QStringLiteral("PE")]
            = { f("\\d{9}", { { 7, soma(decrescente(8, 2), modulo11) }, { 8, soma(decrescente(9, 2), modulo11) } }),
                  f("\\d{14}", { { 13, soma({ 5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2 }, modulo11MenosDez) } }) };
        t[QStringLiteral("PI")] = { nove("\\d{9}") };
        t[QStringLiteral("RJ")] = { f("\\d{8}", { { 7, soma({ 2, 7, 6, 5, 4, 3, 2 }, modulo11) } }) };
        t[QStringLiteral("RN")] = { nove("20\\d{7}", modulo11VezesDez),
            f("20\\d{8}", { { 9, soma(decrescente(10, 2), modulo11VezesDez) } }) };
        t[QStringLiteral("RS")] = { f("\\d{10}", { { 9, soma({ 2, 9, 8, 7, 6, 5, 4, 3, 2 }, modulo11) } }) };
        t[QStringLiteral("RO")] = { f("\\d{14}", { { 13, soma(de6a2, modulo11MenosDez) } }),
            f("\\d{9}", { { 8, soma(decrescente(6, 2, 3), modulo11MenosDez) } }) };
        t[QStringLiteral("RR")] = { f("24\\d{7}", { { 8, soma({ 1, 2, 3, 4, 5, 6, 7, 8 }, modulo9) } }) };
        t[QStringLiteral("SC")] = { nove("\\d{9}") };
        t[QStringLiteral("SP")] = { f("\\d{12}",
                                        { { 8, soma({ 1, 3, 4, 5, 6, 7, 8, 10 }, restoModulo11) },
                                            { 11, soma({ 3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2 }, restoModulo11) } }),
            // rural producers: "P", eight digits, the check digit, three digits
            f("P\\d{12}", { { 9, soma({ 0, 1, 3, 4, 5, 6, 7, 8, 10 }, restoModulo11) } }) };
        t[QStringLiteral("SE")] = { nove("\\d{9}") };
        t[QStringLiteral("TO")] = { nove("\\d{9}"),
            f("\\d{2}(01|02|03|99)\\d{7}", { { 10, soma({ 9, 8, 0, 0, 7, 6, 5, 4, 3, 2 }, modulo11) } }) };
        return t;
    }();
    return tabela;
}

bool confere(const Formato &formato, const QString &ie)
{
    if (!formato.forma.match(ie).hasMatch())
        return false;
    for (const Digito &d : formato.digitos)
        if (d.calculo(ie) != valor(ie[d.posicao]))
            return false;
    return true;
}

} // namespace

bool InscricaoEstadual::EstadoConhecido(const QString &uf)
{
    return estados().contains(uf);
}

bool InscricaoEstadual::Valida(const QString &uf, const QString &ie)
{
    const auto estado = estados().constFind(uf.trimmed().toUpper());
    if (estado == estados().constEnd())
        return false;
    QString limpa = ie.trimmed().toUpper();
    limpa.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    for (const Formato &formato : *estado)
        if (confere(formato, limpa))
            return true;
    return false;
}

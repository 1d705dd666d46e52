#include "funcoes/uExtenso.h"

#include <QStringView>

namespace {

// Every word carries its trailing blank; index = digit.
constexpr QStringView Unidades[10]
    = { u"", u"um ", u"dois ", u"três ", u"quatro ", u"cinco ", u"seis ", u"sete ", u"oito ", u"nove " };
constexpr QStringView Dezenas[10] = { u"", u"dez ", u"vinte ", u"trinta ", u"quarenta ", u"cinqüenta ", u"sessenta ",
    u"setenta ", u"oitenta ", u"noventa " };
constexpr QStringView Centenas[10] = { u"", u"cem ", u"duzentos ", u"trezentos ", u"quatrocentos ", u"quinhentos ",
    u"seiscentos ", u"setecentos ", u"oitocentos ", u"novecentos " };
constexpr QStringView DezADezenove[10] = { u"dez ", u"onze ", u"doze ", u"treze ", u"quatorze ", u"quinze ",
    u"dezesseis ", u"dezessete ", u"dezoito ", u"dezenove " };

constexpr QStringView E = u"e ";

inline int digito(QChar c)
{
    return c.unicode() - u'0';
}

bool somenteDigitos(QStringView texto)
{
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool somenteZeros(QStringView texto)
{
    for (const QChar c : texto) {
        if (c != u'0')
            return false;
    }
    return true;
}

// Two digits "tu": ten to nineteen, round tens, a lone unit or "tens e units".
void escreverPar(QString &saida, QStringView d)
{
    const int t = digito(d[0]);
    const int u = digito(d[1]);
    if (t == 1) {
        saida += DezADezenove[u];
    } else if (u == 0) {
        saida += Dezenas[t];
    } else if (t == 0) {
        saida += Unidades[u];
    } else {
        saida += Dezenas[t];
        saida += E;
        saida += Unidades[u];
    }
}

// One to three digits. A three-digit group whose hundred is 0 starts with
// "e " ("012" -> "e doze "), which is what joins a low group to "mil ".
void escreverGrupo(QString &saida, QStringView d)
{
    switch (d.size()) {
    case 1:
        saida += Unidades[digito(d[0])];
        break;
    case 2:
        escreverPar(saida, d);
        break;
    case 3: {
        const int h = digito(d[0]);
        const QStringView tu = d.sliced(1);
        if (tu == u"00") {
            saida += Centenas[h];
        } else if (h == 1) {
            saida += u"cento e ";
            escreverPar(saida, tu);
        } else {
            saida += Centenas[h];
            saida += E;
            escreverPar(saida, tu);
        }
        break;
    }
    default:
        break;
    }
}

// Four to six digits: the leading one to three digits, "mil ", the last three.
void escreverMilhares(QString &saida, QStringView d)
{
    const QStringView alto = d.first(d.size() - 3);
    const QStringView baixo = d.last(3);
    if (!somenteZeros(alto)) {
        escreverGrupo(saida, alto);
        saida += u"mil ";
    }
    escreverGrupo(saida, baixo);
}

// One to six digits, as written (leading zeros take part in the wording).
void escreverAteMilhares(QString &saida, QStringView d)
{
    if (d.size() <= 3)
        escreverGrupo(saida, d);
    else
        escreverMilhares(saida, d);
}

// One million or more, group by group with its scale word. Groups of zeros
// are left out; the last group written is joined to the ones before it with
// "e " when it is below one hundred or whole hundreds ("um milhão e cem mil ",
// "um milhão e doze "), never otherwise ("doze milhões setenta e quatro mil
// quatrocentos e vinte e dois ").
void escreverMilhoes(QString &saida, qint64 valor)
{
    struct Grupo
    {
        qint64 valor;
        QStringView singular;
        QStringView plural;
    };
    const Grupo grupos[]
        = { { valor / 1000000000, u"bilhão ", u"bilhões " }, { valor / 1000000 % 1000, u"milhão ", u"milhões " },
              { valor / 1000 % 1000, u"mil ", u"mil " }, { valor % 1000, u"", u"" } };
    int ultimo = 0;
    for (int i = 0; i < 4; ++i) {
        if (grupos[i].valor != 0)
            ultimo = i;
    }
    bool primeiro = true;
    for (int i = 0; i <= ultimo; ++i) {
        const Grupo &grupo = grupos[i];
        if (grupo.valor == 0)
            continue;
        if (!primeiro && i == ultimo && (grupo.valor < 100 || grupo.valor % 100 == 0))
            saida += E;
        escreverGrupo(saida, QString::number(grupo.valor));
        saida += grupo.valor == 1 ? grupo.singular : grupo.plural;
        primeiro = false;
    }
}

} // namespace

TExtenso::TExtenso()
    : m_numero(QStringLiteral("0,00"))
    , m_moeda(QStringLiteral("Real"))
    , m_pluralMoeda(QStringLiteral("Reais"))
    , m_fracao(QStringLiteral("centavo"))
    , m_pluralFracao(QStringLiteral("centavos"))
{
}

TExtenso TExtenso::Financeiro()
{
    TExtenso extenso;
    extenso.setMoeda(QStringLiteral("real"));
    extenso.setPluralMoeda(QStringLiteral("reais"));
    extenso.setFracao(QStringLiteral("centavo"));
    extenso.setPluralFracao(QStringLiteral("centavos"));
    extenso.setNumero(QStringLiteral("1,00"));
    return extenso;
}

bool TExtenso::setNumero(const QString &valor)
{
    // Exactly two decimals: ",00" when there is no comma, extra decimals cut
    // off, missing ones filled with zeros.
    QString v = valor;
    const qsizetype virgula = v.indexOf(u',');
    if (virgula < 0) {
        v += u",00";
    } else {
        const qsizetype decimais = v.size() - virgula - 1;
        if (decimais > 2)
            v.truncate(virgula + 3);
        else if (decimais < 2)
            v += QString(2 - decimais, u'0');
    }

    m_erro.clear();
    if (v == u"0,00") {
        m_extenso.clear();
        return true;
    }

    const qsizetype separador = v.size() - 3;
    const QStringView inteiro = QStringView(v).first(separador);
    const QStringView centavos = QStringView(v).sliced(separador + 1);

    qint64 valorInteiro = 0;
    bool valido = !inteiro.isEmpty() && somenteDigitos(inteiro) && somenteDigitos(centavos);
    for (qsizetype i = 0; valido && i < inteiro.size(); ++i) {
        valorInteiro = valorInteiro * 10 + digito(inteiro[i]);
        valido = valorInteiro <= MaiorValor;
    }
    if (!valido) {
        m_extenso.clear();
        m_erro = QStringLiteral("Valor inválido para escrever por extenso: \"%1\"").arg(valor);
        return false;
    }

    QString palavras;
    palavras.reserve(160);
    if (inteiro.size() <= 6) {
        escreverAteMilhares(palavras, inteiro);
    } else if (valorInteiro < 1000000) {
        // Seven or more characters for less than a million: leading zeros only.
        escreverAteMilhares(palavras, QString::number(valorInteiro));
    } else {
        escreverMilhoes(palavras, valorInteiro);
        if (valorInteiro % 1000000 == 0)
            palavras += u"de ";
    }

    if (valorInteiro != 0 && valorInteiro != 1)
        palavras += m_pluralMoeda;
    else
        palavras += m_moeda;
    palavras += u' ';

    if (centavos != u"00") {
        if (valorInteiro != 0) {
            if (centavos == u"01") {
                palavras += u"e um ";
                palavras += m_fracao;
            } else {
                palavras += E;
                escreverPar(palavras, centavos);
                palavras += m_pluralFracao;
            }
        } else if (centavos == u"01") {
            palavras = QStringLiteral("um ");
            palavras += m_fracao;
        } else {
            palavras.clear();
            escreverPar(palavras, centavos);
            palavras += m_pluralFracao;
        }
    }

    m_extenso = palavras;
    m_numero = v;
    return true;
}

void TExtenso::recalcular()
{
    setNumero(m_numero);
}

void TExtenso::setMoeda(const QString &valor)
{
    m_moeda = valor;
    recalcular();
}

void TExtenso::setPluralMoeda(const QString &valor)
{
    m_pluralMoeda = valor;
    recalcular();
}

void TExtenso::setFracao(const QString &valor)
{
    m_fracao = valor;
    recalcular();
}

void TExtenso::setPluralFracao(const QString &valor)
{
    m_pluralFracao = valor;
    recalcular();
}

#include "funcoes/uFuncoes.h"

namespace {

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool somenteDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (!ehDigito(c))
            return false;
    return true;
}

// Sum of the digits times the weights 2, 3, ..., pesoMaximo, 2, 3, ... taken
// from the rightmost digit leftwards.
qint64 somaPonderada(QStringView digitos, int pesoMaximo)
{
    qint64 soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (!ehDigito(digitos[i]))
            throw DigitoInvalido(digitos.toString());
        soma += (digitos[i].unicode() - u'0') * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

QString digito(int valor)
{
    return QString(QChar(u'0' + valor));
}

// The modulo-11 digit of the tax numbers: remainders 0 and 1 give 0.
QChar digitoModulo11(QStringView digitos, int pesoMaximo)
{
    const int resto = int(somaPonderada(digitos, pesoMaximo) % 11);
    return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

// The digits of a CPF or CNPJ typed with its mask ('9' marks a digit) or as
// the bare digits; empty when the text has neither shape.
QString digitosDoDocumento(const QString &texto, QStringView mascara)
{
    if (texto.size() == mascara.count(u'9'))
        return somenteDigitos(texto) ? texto : QString();
    if (texto.size() != mascara.size())
        return {};
    QString digitos;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const bool lugarDeDigito = mascara[i] == u'9';
        if (lugarDeDigito ? !ehDigito(texto[i]) : texto[i] != mascara[i])
            return {};
        if (lugarDeDigito)
            digitos += texto[i];
    }
    return digitos;
}

// Plain letter for each character from U+00C0 to U+00FF; '*' keeps it.
constexpr char16_t SemAcento[] = u"AAAAA**CEEEEIIII" // À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
                                 u"**OOOOO**UUUU***" // Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
                                 u"aaaaa**ceeeeiiii" // à á â ã ä å æ ç è é ê ë ì í î ï
                                 u"**ooooo**uuuu***"; // ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ

} // namespace

DigitoInvalido::DigitoInvalido(const QString &texto)
    : std::invalid_argument("caractere que não é dígito decimal")
    , m_texto(texto)
{
}

Money Arredondar(Money valor)
{
    return valor.roundedToCents();
}

QString CompletarEspacos(const QString &texto, int largura)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio).rightJustified(largura, u' ');
}

QString RemoverAcentos(const QString &texto)
{
    QString resultado = texto;
    for (QChar &c : resultado) {
        const char16_t codigo = c.unicode();
        if (codigo >= 0xC0 && codigo <= 0xFF && SemAcento[codigo - 0xC0] != u'*')
            c = QChar(SemAcento[codigo - 0xC0]);
    }
    return resultado;
}

QString SomenteNumeros(const QString &texto)
{
    QString resultado;
    for (QChar c : texto)
        if (ehDigito(c))
            resultado += c;
    return resultado;
}

QString SubstituirCaractere(const QString &texto, QChar de, QChar para)
{
    QString resultado = texto;
    return resultado.replace(de, para);
}

bool ValidarCPF(const QString &texto)
{
    const QString d = digitosDoDocumento(texto, u"999.999.999-99");
    // Weights 2..10 and 2..11 never wrap around over nine and ten digits.
    return !d.isEmpty() && digitoModulo11(QStringView(d).left(9), 11) == d[9]
        && digitoModulo11(QStringView(d).left(10), 11) == d[10];
}

bool ValidarCNPJ(const QString &texto)
{
    // The twelve first characters of an alphanumeric CNPJ may be letters;
    // each character counts as its code minus 48 ('0' is 0, 'A' is 17).
    QString c = texto.toUpper();
    if (c.size() == 18) {
        if (c[2] != u'.' || c[6] != u'.' || c[10] != u'/' || c[15] != u'-')
            return false;
        c = c.mid(0, 2) + c.mid(3, 3) + c.mid(7, 3) + c.mid(11, 4) + c.mid(16, 2);
    }
    if (c.size() != 14)
        return false;
    QList<int> valores;
    for (qsizetype i = 0; i < 14; ++i) {
        const bool letra = i < 12 && c[i] >= u'A' && c[i] <= u'Z';
        if (!letra && !ehDigito(c[i]))
            return false;
        valores.append(c[i].unicode() - u'0');
    }
    const auto dv = [&valores](int n) {
        int soma = 0;
        int peso = 2;
        for (int i = n - 1; i >= 0; --i) {
            soma += valores[i] * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    return dv(12) == valores[12] && dv(13) == valores[13];
}

QString CompletarZeros(const QString &texto, int n)
{
    if (n <= 0)
        return {};
    const QString completo = QString(n, u'0') + texto;
    return completo.right(n);
}

QString FatorVencimento(const QDate &data)
{
    static const QDate base(1997, 10, 7);
    static const QDate reinicio(2025, 2, 22);
    if (!data.isValid() || data < base)
        return QStringLiteral("0000");
    const qint64 fator = data < reinicio ? base.daysTo(data) : 1000 + reinicio.daysTo(data) % 9000;
    return QString::number(fator).rightJustified(4, u'0');
}

QString ValorCodigoBarras(Money valor, int largura)
{
    const QString texto = valor.toPlainString(2, u'.');
    const qsizetype ponto = texto.indexOf(u'.');
    return CompletarZeros(texto.left(ponto), largura - 2) + texto.mid(ponto + 1);
}

QString Modulo10(const QString &digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (!ehDigito(digitos[i]))
            throw DigitoInvalido(digitos);
        const int produto = (digitos[i].unicode() - u'0') * peso;
        soma += produto / 10 + produto % 10;
        peso = 3 - peso;
    }
    return digito((10 - soma % 10) % 10);
}

QString Modulo11(const QString &digitos)
{
    const int resto = int(somaPonderada(digitos, 9) % 11);
    return digito(resto < 2 ? 1 : 11 - resto);
}

QString Modulo11Zero(const QString &digitos)
{
    return QString(digitoModulo11(digitos, 9));
}

QString Modulo11Base7(const QString &digitos)
{
    const int resto = int(somaPonderada(digitos, 7) * 10 % 11);
    return resto == 10 ? QStringLiteral("P") : digito(resto);
}

QString InserirDigitoBarras(const QString &s43)
{
    return s43.left(4) + Modulo11(s43) + s43.mid(4);
}

QString LinhaDigitavel(const QString &s44)
{
    const auto campo = [&s44](qsizetype inicio, qsizetype tamanho) -> QString {
        const QString parte = s44.mid(inicio, tamanho);
        return parte + Modulo10(parte);
    };
    const auto comPonto = [](const QString &c) -> QString { return c.left(5) + u'.' + c.mid(5); };
    return comPonto(campo(0, 9)) + u' ' + comPonto(campo(9, 10)) + u' ' + comPonto(campo(19, 10)) + u' '
        + s44.mid(29, 1) + u' ' + s44.mid(30, 14);
}

/*
 * Writes and reads fixed-width records described by lists of Campo. On writing, each value is
 * formatted to its field's kind and width. On reading, the field's bytes are sliced, trimmed and
 * parsed. EscreverRegistro starts from an all-blank record and overwrites each field's span with
 * Formatar's text, giving up at the first value refused. Sobrepor builds a bank's layout before
 * that by laying its fields over a base list. The readers reach fields only by position, with
 * AcharCampo finding a field by name first.
 */
#include "billing/cnab/RegistroFixo.h"

#include "funcoes/uFuncoes.h"

#include <algorithm>

namespace Cnab {

namespace {

bool Sobrepoe(const Campo &a, const Campo &b)
{
    // Spans are compared as half-open ranges. A field at 18 with width 5 (18–22) and one at 22
    // with width 2 share position 22 and overlap. One at 23 does not.
    return a.inicio < b.inicio + b.tamanho && b.inicio < a.inicio + a.tamanho;
}

QString Digitos(qint64 n, int tamanho)
{
    // The number is padded but never cut: 123456 at width 4 stays "123456", and callers detect
    // that by its length.
    return QString::number(n).rightJustified(tamanho, u'0');
}

QString DataTexto(const QDate &data, Tipo tipo)
{
    if (tipo == Tipo::Data8)
        return QString::asprintf("%02d%02d%04d", data.day(), data.month(), data.year());
    // Data6 keeps the last two digits of the year, so 5 March 2024 becomes "050324".
    return QString::asprintf("%02d%02d%02d", data.day(), data.month(), data.year() % 100);
}

QString NaoCabe(const Campo &campo, const QString &valor)
{
    return QStringLiteral("O valor %1 não cabe no campo %2 (%3).")
        .arg(valor, QLatin1String(campo.nome), Posicoes(campo));
}

// The field's text at its width, or an error.
QString Formatar(const Campo &campo, const Valor &valor, QString *erro)
{
    const int n = campo.tamanho;
    switch (campo.tipo) {
    case Tipo::Alfa:
    case Tipo::Identificador: {
        // A missing value, or one that is not text, is formatted as blanks.
        const QString *t = std::get_if<QString>(&valor);
        const QString texto = TextoBancario(t ? *t : QString());
        // Alfa text is cut silently by left(n). Identificador text that is too long sets erro, and
        // EscreverRegistro then discards the returned text.
        if (campo.tipo == Tipo::Identificador && texto.size() > n)
            *erro = NaoCabe(campo, texto);
        return texto.left(n).leftJustified(n, u' ');
    }
    case Tipo::Numerico: {
        QString t;
        if (const qint64 *i = std::get_if<qint64>(&valor))
            t = *i < 0 ? QStringLiteral("-") : Digitos(*i, n);
        else if (const QString *s = std::get_if<QString>(&valor))
            t = s->trimmed().rightJustified(n, u'0');
        for (QChar c : t)
            if (c < u'0' || c > u'9')
                *erro = QStringLiteral("O campo %1 (%2) aceita somente números: %3.")
                            .arg(QLatin1String(campo.nome), Posicoes(campo), t);
        if (t.size() > n)
            *erro = NaoCabe(campo, t);
        return t;
    }
    case Tipo::Data8:
    case Tipo::Data6: {
        const QDate *d = std::get_if<QDate>(&valor);
        if (!d || !d->isValid())
            return QString(n, u'0');
        // Years outside four digits are refused for Data6 as well, although only two digits would
        // be written.
        if (d->year() < 1000 || d->year() > 9999)
            *erro = NaoCabe(campo, d->toString(Qt::ISODate));
        return DataTexto(*d, campo.tipo);
    }
    case Tipo::Hora6: {
        const QTime *h = std::get_if<QTime>(&valor);
        // The text always has six characters, whatever tamanho says.
        return h && h->isValid() ? h->toString(QStringLiteral("HHmmss")) : QString(n, u'0');
    }
    case Tipo::Dinheiro: {
        const Money *m = std::get_if<Money>(&valor);
        // The amount is rounded to cents and converted to a count of cents. A value that is not
        // Money counts as zero.
        const qint64 centavos = m ? m->roundedToCents().units() / Money::UnitsPerCent : 0;
        if (centavos < 0) {
            *erro = QStringLiteral("O campo %1 (%2) não aceita valor negativo.")
                        .arg(QLatin1String(campo.nome), Posicoes(campo));
            return {};
        }
        // For example, 1234.56 becomes 123456 cents, which at width 13 is written as
        // "0000000123456".
        const QString t = Digitos(centavos, n);
        if (t.size() > n)
            *erro = NaoCabe(campo, m->toDisplayString(2));
        return t;
    }
    }
    // This is reached only by a kind the switch does not list, and that field comes out blank.
    return QString(n, u' ');
}

} // namespace

QVector<Campo> Sobrepor(const QVector<Campo> &base, const QVector<Campo> &ajustes)
{
    QVector<Campo> resultado;
    // A base field is dropped when it overlaps any adjustment. The stable sort keeps a base field
    // ahead of an adjustment that starts at the same position.
    for (const Campo &c : base)
        if (std::none_of(ajustes.begin(), ajustes.end(), [&](const Campo &a) { return Sobrepoe(a, c); }))
            resultado << c;
    resultado << ajustes;
    std::stable_sort(
        resultado.begin(), resultado.end(), [](const Campo &a, const Campo &b) { return a.inicio < b.inicio; });
    return resultado;
}

QString TextoBancario(const QString &texto)
{
    // simplified() collapses runs of whitespace into single blanks. Any character still outside
    // printable ASCII after accent removal becomes a blank.
    QString t = RemoverAcentos(texto.simplified()).toUpper();
    for (QChar &c : t)
        if (c.unicode() < 32 || c.unicode() > 126)
            c = u' ';
    return t;
}

QString Posicoes(const Campo &campo)
{
    return QStringLiteral("posições %1 a %2").arg(campo.inicio).arg(campo.inicio + campo.tamanho - 1);
}

QByteArray EscreverRegistro(const QVector<Campo> &campos, int largura, const Valores &valores, QString *erro)
{
    // The record starts as blanks, so positions no field covers stay blank.
    QByteArray registro(largura, ' ');
    for (const Campo &campo : campos) {
        const auto achado = valores.constFind(QLatin1String(campo.nome));
        Valor valor;
        // A fixed value always wins over valores. A name missing from valores gets a default
        // Valor, which is an empty QString.
        if (campo.fixo)
            valor = QString::fromLatin1(campo.fixo);
        else if (achado != valores.constEnd())
            valor = *achado;
        QString falha;
        const QString texto = Formatar(campo, valor, &falha);
        if (!falha.isEmpty()) {
            *erro = falha;
            return {};
        }
        // inicio is 1-based, hence the -1. A field reaching past largura would lengthen the
        // record, and the truncate below cuts it back.
        registro.replace(campo.inicio - 1, campo.tamanho, texto.toLatin1());
    }
    registro.truncate(largura);
    return registro;
}

const Campo *AcharCampo(const QVector<Campo> &campos, const char *nome)
{
    for (const Campo &c : campos)
        if (qstrcmp(c.nome, nome) == 0)
            return &c;
    return nullptr;
}

QByteArrayView Bruto(const QByteArray &registro, const Campo &campo)
{
    // The start and the length are clamped, so a field beyond a short record gives an empty or
    // partial view instead of reading out of range.
    const qsizetype inicio = std::min<qsizetype>(campo.inicio - 1, registro.size());
    return QByteArrayView(registro).sliced(inicio, std::min<qsizetype>(campo.tamanho, registro.size() - inicio));
}

QString Texto(const QByteArray &registro, const Campo &campo)
{
    return QString::fromLatin1(Bruto(registro, campo)).trimmed();
}

std::optional<qint64> Numero(const QByteArray &registro, const Campo &campo)
{
    const QByteArrayView b = Bruto(registro, campo).trimmed();
    // A blank field reads as 0, not as a failure.
    if (b.isEmpty())
        return 0;
    qint64 n = 0;
    for (char c : b) {
        // Refusing once n exceeds 2^58 keeps n * 10 + 9 within qint64. A 20-digit field returns
        // nullopt.
        if (c < '0' || c > '9' || n > (qint64(1) << 58))
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<Money> Dinheiro(const QByteArray &registro, const Campo &campo)
{
    const std::optional<qint64> centavos = Numero(registro, campo);
    if (!centavos)
        return std::nullopt;
    return Money::tryFromCents(*centavos);
}

QDate Data(const QByteArray &registro, const Campo &campo)
{
    // DDMMAAAA or DDMMAA, digits only; anything else is no date.
    const QByteArrayView b = Bruto(registro, campo);
    // The width must match the kind: 6 bytes for Data6 and 8 for every other kind. A blank or
    // partly blank field fails the digit test and gives a null date.
    if (b.size() != (campo.tipo == Tipo::Data6 ? 6 : 8))
        return {};
    int partes[3] = {};
    for (int i = 0; i < b.size(); ++i) {
        if (b[i] < '0' || b[i] > '9')
            return {};
        // Pairs of digits fill the day and then the month, and every digit after that goes to the
        // year: "05032024" gives 5, 3 and 2024.
        int &parte = partes[std::min(i / 2, 2)];
        parte = parte * 10 + (b[i] - '0');
    }
    int ano = partes[2];
    if (campo.tipo == Tipo::Data6)
        ano += ano < 70 ? 2000 : 1900;
    return QDate(ano, partes[1], partes[0]);
}

} // namespace Cnab

/*
 * Escapes and restores text for OOXML cells with the _xHHHH_ form. escapar writes characters XML
 * cannot hold as that code and drops lone surrogates, and desfazer turns each code back into its
 * character.
 */
#include "system/planilhas/EscapeOoxml.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &Sequencia()
{
    static const QRegularExpression sequencia(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    return sequencia;
}

bool Proibido(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF;
}

QString Codigo(char16_t c)
{
    // Four upper-case hex digits; for example, 0x1 becomes "_x0001_".
    return QStringLiteral("_x%1_").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace

QString EscapeOoxml::escapar(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // An underscore that already begins a code is itself escaped, so "_x0041_" becomes
        // "_x005F_x0041_" and desfazer gives back the literal text instead of "A".
        const bool sequencia = c == u'_' && Sequencia().match(texto, i).capturedStart() == i;
        const bool solitario = c.isSurrogate()
            && !(c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            && !(c.isLowSurrogate() && i > 0 && texto.at(i - 1).isHighSurrogate());
        if (sequencia || Proibido(c.unicode()))
            saida += Codigo(c.unicode());
        else if (!solitario)
            saida += c;
    }
    return saida;
}

QString EscapeOoxml::desfazer(const QString &texto)
{
    // Without "_x" no code can be present, so the text is returned unchanged.
    if (!texto.contains(QLatin1String("_x")))
        return texto;
    QString saida;
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = Sequencia().globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        saida += texto.mid(desde, m.capturedStart() - desde);
        saida += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        desde = m.capturedEnd();
    }
    return saida + texto.mid(desde);
}

/*
 * Normalises imported client rows of a TabelaImportacao in place. Each option flag turns on
 * rewrites of certain columns: code, postal code, a combined document, CPF or CNPJ. The helpers
 * reduce a text to its digits, or to upper-case digits and letters, and lay it over a mask whose
 * '9's take the characters in turn. Options run in a fixed order, so a later CPF or CNPJ option
 * overwrites the type set by the document option.
 */
#include "relationship/importacao/FormatacaoImportacao.h"

#include "funcoes/uFuncoes.h"
#include "relationship/importacao/TabelaImportacao.h"

#include <algorithm>

QString FormatacaoImportacao::Mascarar(const QString &caracteres, const QString &mascara)
{
    if (caracteres.isEmpty())
        return {};
    QString resultado;
    qsizetype proximo = 0;
    // Each '9' takes the next character, or a space once the characters run out. Other mask
    // characters are copied, extra characters are dropped and trailing spaces are removed: with
    // mask 99-99, 123 gives 12-3 and 1 gives "1 -".
    for (QChar m : mascara) {
        if (m != u'9')
            resultado += m;
        else
            resultado += proximo < caracteres.size() ? caracteres[proximo++] : QChar(u' ');
    }
    while (resultado.endsWith(u' '))
        resultado.chop(1);
    return resultado;
}

QString FormatacaoImportacao::DigitosELetras(const QString &texto)
{
    QString resultado;
    for (QChar c : texto) {
        // Only ASCII digits and letters are kept, with lower case raised; accented letters,
        // punctuation and spaces are dropped.
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
            resultado += c;
        else if (u >= u'a' && u <= u'z')
            resultado += QChar(char16_t(u - u'a' + u'A'));
    }
    return resultado;
}

bool FormatacaoImportacao::PareceCnpj(const QString &c)
{
    // Fourteen characters whose last two are digits; the first twelve may be letters.
    return c.size() == 14 && c[12].isDigit() && c[13].isDigit();
}

QString FormatacaoImportacao::DigitosCep(const QString &cep)
{
    const QString digitos = SomenteNumeros(cep);
    // A seven-digit code gets its leading zero back; other lengths pass unchanged.
    return digitos.size() == 7 ? QLatin1Char('0') + digitos : digitos;
}

QString FormatacaoImportacao::Codigo(const QString &codigo)
{
    bool ok = false;
    const qlonglong numero = codigo.trimmed().toLongLong(&ok);
    // Text that is not a non-negative whole number is kept as it was, untrimmed. Numbers are
    // zero-padded to five digits, so " 42" gives 00042 and 1234567 stays 1234567.
    if (!ok || numero < 0)
        return codigo;
    return QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
}

void FormatacaoImportacao::Aplicar(TabelaImportacao &tabela) const
{
    for (int linha = 0; linha < tabela.linhas(); ++linha)
        AplicarLinha(tabela, linha);
}

void FormatacaoImportacao::AplicarLinha(TabelaImportacao &t, int l) const
{
    const QString tipo = QStringLiteral("TP_CLIENTE");
    const QString cpf = QStringLiteral("TX_CPF");
    const QString cnpj = QStringLiteral("TX_CNPJ");
    if (formatarCodigo)
        t.definir(l, QStringLiteral("CD_CLIENTE"), Codigo(t.valor(l, QStringLiteral("CD_CLIENTE"))));
    if (formatarCep)
        t.definir(l, QStringLiteral("TX_CEP"), Mascarar(DigitosCep(t.valor(l, QStringLiteral("TX_CEP"))), MascaraCep));
    if (formatarDocumento) {
        const QString documento = DigitosELetras(t.valor(l, QStringLiteral("TX_DOCUMENTO")));
        const bool soDigitos = std::all_of(documento.cbegin(), documento.cend(), [](QChar c) { return c.isDigit(); });
        // Eleven digits mark a CPF (type F); otherwise a CNPJ shape marks type J. Anything else
        // leaves the type and both columns unchanged.
        if (documento.size() == 11 && soDigitos) {
            t.definir(l, tipo, QStringLiteral("F"));
            t.definir(l, cpf, Mascarar(documento, MascaraCpf));
        } else if (PareceCnpj(documento)) {
            t.definir(l, tipo, QStringLiteral("J"));
            t.definir(l, cnpj, Mascarar(documento, MascaraCnpj));
        }
    }
    if (formatarCpf) {
        const QString digitos = SomenteNumeros(t.valor(l, cpf));
        const bool valido = digitos.size() == 11;
        // Unlike the document option, an invalid CPF clears both the type and the CPF column.
        t.definir(l, tipo, valido ? QStringLiteral("F") : QString());
        t.definir(l, cpf, valido ? Mascarar(digitos, MascaraCpf) : QString());
        // The e-mail is trimmed and lower-cased only under the CPF option.
        t.definir(l, QStringLiteral("TX_EMAIL"), t.valor(l, QStringLiteral("TX_EMAIL")).trimmed().toLower());
    }
    if (formatarCnpj) {
        const QString caracteres = DigitosELetras(t.valor(l, cnpj));
        const bool valido = PareceCnpj(caracteres);
        t.definir(l, tipo, valido ? QStringLiteral("J") : QString());
        t.definir(l, cnpj, valido ? Mascarar(caracteres, MascaraCnpj) : QString());
    }
}

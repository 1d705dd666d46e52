/*
 * The receipt is built as lines that each fit the printer's width, then encoded for the printer.
 * Linhas stacks the company header, the clerk and client, a separator, each figure through Par,
 * the payment forms, the cash account, the feed lines and the optional cut. Texto turns those
 * lines into the bytes sent to the printer.
 */
#include "billing/baixa/ReciboBaixa.h"

#include "data/Windows1252.h"
#include "funcoes/uFuncoes.h"

namespace ReciboBaixa {

namespace {

QString CE(const QString &texto, int largura)
{
    return CompletarEspacos(texto, largura);
}

QString Valor(Money valor)
{
    return valor.toDisplayString(2);
}

QString Data(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A caption and its value at the right margin, in one line of the width;
// the caption gives way when both do not fit.
QString Par(const QString &rotulo, const QString &valor, int largura)
{
    // The caption keeps at least one column clear before the value. At width 40, a value of 6
    // characters cuts the caption to 33, and CE fills the value to the remaining width.
    const QString r = rotulo.left(qMax(0, largura - int(valor.size()) - 1));
    return r + CE(valor, largura - int(r.size()));
}

} // namespace

QStringList Linhas(const DadosRecibo &d)
{
    const int w = d.largura;
    const QString telefone = QStringLiteral("TEL: ") + d.empresaTelefone;
    const QString cnpj = QStringLiteral("CNPJ: ") + d.empresaCnpj;
    QStringList l;
    l << RemoverAcentos(d.empresaNome + QStringLiteral(" - ") + d.empresaCidade).left(w);
    // The phone and the CNPJ share one line when both fit with a space between them. Otherwise
    // each gets its own line, cut to the width.
    if (telefone.size() + 1 + cnpj.size() <= w)
        l << telefone + QLatin1Char(' ') + cnpj;
    else
        l << telefone.left(w) << cnpj.left(w);
    l << Par(QStringLiteral("FUNCIONARIO"), RemoverAcentos(d.usuario), w)
      << QString(QStringLiteral("CLIENTE: ") + RemoverAcentos(d.cliente)).left(w)
      << QString(
             d.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral(" - Caixa:") + d.usuario.left(13))
             .left(w)
      << QStringLiteral("    ") + QString(w - 4, QLatin1Char('='))
      << Par(QStringLiteral("Data de pagamento:"), Data(d.agora.date()), w)
      << Par(QStringLiteral("Cobranca doc"), d.numero, w)
      << Par(QStringLiteral("Data de vencimento"), Data(d.vencimento), w)
      << Par(QStringLiteral("Valor dos documentos"), Valor(d.documento), w)
      << Par(QStringLiteral("Valor da mora diaria"), Valor(d.multa), w)
      << Par(QStringLiteral("Valor dos juros"), Valor(d.juros), w)
      << Par(QStringLiteral("Valor desconto"), Valor(d.desconto), w) << Par(QStringLiteral("Taxa"), Valor(d.taxa), w)
      << Par(QStringLiteral("Valor total pago"), Valor(d.recebido), w) << QStringLiteral("Forma de pagamento")
      << Par(d.forma1, Valor(d.valor1), w);
    // The first payment form is always printed. The second and third appear only with a positive
    // amount.
    if (d.valor2 > Money())
        l << Par(d.forma2, Valor(d.valor2), w);
    if (d.valor3 > Money())
        l << Par(d.forma3, Valor(d.valor3), w);
    l << Par(QStringLiteral("Caixa"), d.caixa, w);
    // The cut command follows the feed lines as a line of its own, so Texto ends it with CR LF as
    // well.
    for (int i = 0; i < d.avanco; ++i)
        l << QString();
    if (d.cortar)
        l << ComandoCorte;
    return l;
}

QByteArray Texto(const QStringList &linhas)
{
    QByteArray texto;
    for (const QString &linha : linhas)
        texto += Windows1252::encode(linha) + QByteArrayLiteral("\r\n");
    return texto;
}

} // namespace ReciboBaixa

/*
 * Lays out the payment receipt as text lines and then encodes them in Windows-1252, each ending in
 * CRLF. Most labels plus their padded widths total 48 characters ("Taxa" 4 + 44, "Cobranca doc" 12
 * + 36), so the values line up. Blank feed lines and an optional cut command close the receipt.
 */
#include "finance/ReciboBaixa.h"

#include "billing/uFuncoes.h"
#include "data/Windows1252.h"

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

} // namespace

QStringList Linhas(const DadosRecibo &d)
{
    QStringList l;
    // Company, operator and client names pass through RemoverAcentos. The operator name on the
    // date line, the document number and the payment forms do not.
    l << RemoverAcentos(d.empresaNome + QStringLiteral(" - ") + d.empresaCidade)
      << QStringLiteral("TEL: ") + d.empresaTelefone + QStringLiteral(" CNPJ: ") + d.empresaCnpj
      << QStringLiteral("FUNCIONARIO") + CE(RemoverAcentos(d.usuario), 29)
      << QStringLiteral("CLIENTE: ") + RemoverAcentos(d.cliente)
      << d.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral(" - Caixa:") + d.usuario.left(13)
      << QStringLiteral("    ") + QString(37, QLatin1Char('='))
      << QStringLiteral("Data de pagamento: ") + CE(Data(d.agora.date()), 29)
      << QStringLiteral("Cobranca doc") + CE(d.numero, 36)
      << QStringLiteral("Data de vencimento") + CE(Data(d.vencimento), 30)
      // Widened by two so its amount ends in column 48 like the others.
      << QStringLiteral("Valor dos documentos") + CE(Valor(d.documento), 28)
      << QStringLiteral("Valor da mora diaria") + CE(Valor(d.multa), 28)
      << QStringLiteral("Valor dos juros") + CE(Valor(d.juros), 33)
      << QStringLiteral("Valor desconto") + CE(Valor(d.desconto), 34)
      << QStringLiteral("Taxa") + CE(Valor(d.taxa), 44)
      << QStringLiteral("Valor total pago") + CE(Valor(d.recebido), 32)
      << QStringLiteral("Forma de pagamento") + CE(d.forma1, 30);
    // The second and third payment forms appear only when their amounts are above zero. Each goes
    // on its own padded line with no label.
    if (d.valor2 > Money())
        l << CE(d.forma2, 48);
    if (d.valor3 > Money())
        l << CE(d.forma3, 48);
    l << QStringLiteral("Caixa") + CE(d.caixa, 43);
    // Adds d.avanco empty lines; a zero or negative count adds none.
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

/*
 * Builds the report items of the collection slip layouts, either returning one ReportItem or
 * appending several to the caller's vector. Values are given as expressions of the report's
 * language, such as a quoted literal or a Format call over a field. Text height comes from the
 * point size at 4.5 tenths of a millimetre a point, and texts are elided rather than grown. campo
 * and corte combine boxes, captions, values and dash segments into one framed field or cut line.
 */
#include "report/PecasCobranca.h"

namespace PecasCobranca {

using A = ReportItem::Align;

QString citado(const QString &texto_)
{
    // Each inner quote is doubled so the text stays one literal: d'água becomes 'd''água'.
    QString dentro = texto_;
    return QLatin1Char('\'') + dentro.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

ReportItem texto(int x, int y, int largura, const QString &expressao, double tamanho, bool negrito, A alinhamento)
{
    // The height is 4.5 a point, so 8 points give qRound(36) = 36 and 6 points give 27.
    ReportItem item = ReportItem::makeText(x, y, largura, qRound(tamanho * 4.5), expressao, alinhamento);
    item.font.size = tamanho;
    item.font.bold = negrito;
    item.elide = true;
    return item;
}

ReportItem rotulo(int x, int y, int largura, const QString &texto_, double tamanho)
{
    return texto(x, y, largura, citado(texto_), tamanho);
}

ReportItem caixa(int x, int y, int largura, int altura)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Box;
    item.x = x;
    item.y = y;
    item.width = largura;
    item.height = altura;
    item.penWidth = 2;
    return item;
}

ReportItem linha(int x, int y, int largura)
{
    return ReportItem::makeLine(x, y, largura);
}

void campo(Itens &itens, int x, int y, int largura, int altura, const QString &legenda, const QString &valor_,
    A alinhamento, double tamanho)
{
    itens.push_back(caixa(x, y, largura, altura));
    // The caption keeps a 10 margin on each side inside the box, hence the width less 20.
    itens.push_back(rotulo(x + 10, y + 5, largura - 20, legenda));
    if (!valor_.isEmpty()) {
        // The value sits 5 above the box bottom: a box at y 100 and 80 high with an 8-point value
        // puts it at 100 + 80 - 36 - 5 = 139.
        ReportItem v
            = texto(x + 10, y + altura - qRound(tamanho * 4.5) - 5, largura - 20, valor_, tamanho, true, alinhamento);
        itens.push_back(v);
    }
}

ReportItem codigoBarras(int x, int y)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Barcode;
    item.x = x;
    item.y = y;
    item.width = 1090;
    item.height = 135;
    item.expression = QStringLiteral("[TX_CODIGO_BARRAS]");
    item.narrowBar = 0.267;
    item.ratio = 3.0;
    item.barHeight = 13.494;
    return item;
}

void corte(Itens &itens, int y, int largura, const QString &legenda)
{
    // Dashes 20 long start every 40, so a width of 100 gives dashes at 0, 40 and 80.
    for (int x = 0; x < largura; x += 40)
        itens.push_back(linha(x, y, 20));
    // The caption's 700 wide place ends at the right edge of the band.
    itens.push_back(texto(largura - 700, y + 8, 700, citado(legenda), 6, false, A::Right));
}

QString valor(const char *campo_)
{
    return QStringLiteral("Format([%1], '#,##0.00')").arg(QLatin1String(campo_));
}

QString data(const char *campo_)
{
    return QStringLiteral("Format([%1], 'dd/mm/yyyy')").arg(QLatin1String(campo_));
}

} // namespace PecasCobranca

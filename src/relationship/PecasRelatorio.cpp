/*
 * Builds report items from positions in tenths of a millimetre. texto sets the font and derives
 * the item's height from the font size; rotulo and colunas are built on it. citado turns literal
 * text into a quoted expression. moldura fills the page header and footer of a template.
 */
#include "relationship/PecasRelatorio.h"

namespace PecasRelatorio {

using A = ReportItem::Align;

ReportItem texto(int x, int y, int largura, const QString &expressao, double tamanho, bool negrito, A alinhamento)
{
    // The height is five times the font size: 9 gives 45, 8 gives 40, 13 gives 65.
    ReportItem item = ReportItem::makeText(x, y, largura, qRound(tamanho * 5), expressao, alinhamento);
    item.font.size = tamanho;
    item.font.bold = negrito;
    return item;
}

ReportItem rotulo(int x, int y, int largura, const char *texto_)
{
    return texto(x, y, largura, citado(texto_), 8, true);
}

std::vector<ReportItem> colunas(int y, const std::vector<std::pair<int, QString>> &colunas_, bool negrito,
                                double tamanho)
{
    std::vector<ReportItem> itens;
    int x = 0;
    // Each column starts where the previous one ended and is 10 narrower than its share. Widths
    // 180 and 600 give items at x 0 width 170 and x 180 width 590.
    for (const auto &[largura, expressao] : colunas_) {
        itens.push_back(texto(x, y, largura - 10, expressao, tamanho, negrito));
        x += largura;
    }
    return itens;
}

QString citado(const QString &texto_)
{
    QString dentro = texto_;
    // Quotes inside are doubled: O'Brien becomes 'O''Brien'. A copy is taken because replace
    // changes the string in place.
    return QLatin1Char('\'') + dentro.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString citado(const char *texto_)
{
    return citado(QString::fromUtf8(texto_));
}

void moldura(ReportTemplate &t, const QString &titulo, std::vector<ReportItem> cabecalhos, int alturaCabecalhos)
{
    const int largura = t.page.printableWidth();
    // The company name leaves 500 free on the right; the title is centred across the full width at
    // y 80.
    std::vector<ReportItem> topo{texto(0, 0, largura - 500, QStringLiteral("[Empresa.TX_NOME]"), 13, true),
                                 texto(0, 80, largura, citado(titulo), 12, true, A::Center)};
    for (ReportItem &item : cabecalhos) {
        // Headings move down 160 to sit below the title. The rule then lies at 160 +
        // alturaCabecalhos and the band is 10 taller; with 45, the rule is at 205 and the band
        // 215.
        item.y += 160;
        topo.push_back(item);
    }
    topo.push_back(ReportItem::makeLine(0, 160 + alturaCabecalhos, largura));
    t.pageHeader = ReportBand::make(170 + alturaCabecalhos, topo);
    // Both bands print even on a page with no rows, so the frame is always there.
    t.pageHeader->printWhenEmpty = true;
    // A rule at the top of the footer, the print date on the left and "Página n de m"
    // right-aligned in the last 1000.
    t.pageFooter = ReportBand::make(70, {ReportItem::makeLine(0, 5, largura),
                                         texto(0, 20, 1000, QStringLiteral("Format([PrintDate], 'dd/mm/yyyy')"), 8),
                                         texto(largura - 1000, 20, 1000,
                                               QStringLiteral("'Página ' + [Page] + ' de ' + [PageCount]"), 8,
                                               false, A::Right)});
    t.pageFooter->printWhenEmpty = true;
}

} // namespace PecasRelatorio

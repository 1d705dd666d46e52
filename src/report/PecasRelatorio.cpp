/*
 * Holds the one kit of report pieces the built-in lists, sheets and printed forms are drawn with:
 * helpers that return expressions as text, single items, groups of items, or whole bands and
 * sub-details. List texts are 5 tenths of a millimetre high a point and may grow with queCresce,
 * while form places are 4.5 a point and are elided instead. Bands of growing items set growToFit
 * too, since the renderer lets items grow only inside such bands, and boxes meant to follow that
 * growth set stretchWithBand.
 */
#include "report/PecasRelatorio.h"

#include <algorithm>

namespace PecasRelatorio {

using A = ReportItem::Align;

namespace {

// Builds the text item of both sizes of text, which differ only in the height given and in
// eliding.
ReportItem textoDe(
    int x, int y, int largura, int altura, const QString &expressao, double tamanho, bool negrito, A alinhamento)
{
    ReportItem item = ReportItem::makeText(x, y, largura, altura, expressao, alinhamento);
    item.font.size = tamanho;
    item.font.bold = negrito;
    return item;
}

} // namespace

QString citado(const QString &texto_)
{
    // Each inner quote is doubled so the text stays one literal: d'água becomes 'd''água'.
    QString dentro = texto_;
    return QLatin1Char('\'') + dentro.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString citado(const char *texto_)
{
    return citado(QString::fromUtf8(texto_));
}

QString coluna(const char *nome)
{
    return QStringLiteral("[%1]").arg(QLatin1String(nome));
}

QString valor(const char *coluna_)
{
    return QStringLiteral("Format([%1], '#,##0.00')").arg(QLatin1String(coluna_));
}

QString valorOuBranco(const char *coluna_)
{
    // The mask has three sections, positive, negative and zero, and the zero section is a single
    // blank.
    return QStringLiteral("Format([%1], '#,##0.00;-#,##0.00; ')").arg(QLatin1String(coluna_));
}

QString data(const char *coluna_)
{
    return QStringLiteral("Format([%1], 'dd/mm/yyyy')").arg(QLatin1String(coluna_));
}

ReportItem texto(int x, int y, int largura, const QString &expressao, double tamanho, bool negrito, A alinhamento)
{
    // Height is 5 a point: the default 9 points give 45 and 8 points give 40.
    return textoDe(x, y, largura, qRound(tamanho * 5), expressao, tamanho, negrito, alinhamento);
}

ReportItem textoFixo(int x, int y, int largura, const QString &expressao, double tamanho, bool negrito, A alinhamento)
{
    // Height is 4.5 a point: 8 points give 36 and 6 points give qRound(27) = 27.
    ReportItem item = textoDe(x, y, largura, qRound(tamanho * 4.5), expressao, tamanho, negrito, alinhamento);
    item.elide = true;
    return item;
}

ReportItem rotulo(int x, int y, int largura, const char *texto_)
{
    return texto(x, y, largura, citado(texto_), 8, true);
}

ReportItem legenda(int x, int y, int largura, const QString &texto_, double tamanho)
{
    return textoFixo(x, y, largura, citado(texto_), tamanho);
}

ReportItem queCresce(ReportItem item)
{
    // Wrapping and growing are set together, because a growing item that did not wrap would keep
    // its text on one line.
    item.wordWrap = item.growToFit = true;
    return item;
}

ReportItem linha(int x, int y, int largura)
{
    return ReportItem::makeLine(x, y, largura);
}

ReportItem vertical(int x, int y, int altura)
{
    return ReportItem::makeLine(x, y, 0, altura);
}

ReportItem caixa(int x, int y, int largura, int altura)
{
    ReportItem item = ReportItem::makeLine(x, y, largura, altura);
    item.kind = ReportItem::Kind::Box;
    return item;
}

ReportItem imagem(int x, int y, int largura, int altura, const QString &expressao)
{
    ReportItem item = ReportItem::makeLine(x, y, largura, altura);
    item.kind = ReportItem::Kind::Image;
    item.expression = expressao;
    return item;
}

Itens colunas(int y, const std::vector<std::pair<int, QString>> &colunas_, bool negrito, double tamanho)
{
    Itens itens;
    int x = 0;
    // Each text is 10 narrower than its column so neighbours keep a gap, while x moves by the full
    // width: widths 650 and 400 place columns at 0 and 650.
    for (const auto &[largura, expressao] : colunas_) {
        itens.push_back(texto(x, y, largura - 10, expressao, tamanho, negrito));
        x += largura;
    }
    return itens;
}

ReportBand linhaQueCresce(int altura, Itens itens)
{
    // Only text items can grow, so lines and boxes keep their designed height.
    for (ReportItem &item : itens)
        if (item.kind == ReportItem::Kind::Text)
            item = queCresce(item);
    ReportBand faixa = ReportBand::make(altura, std::move(itens));
    // Without this flag the renderer ignores the items' growToFit and cuts their text to the
    // designed height.
    faixa.growToFit = true;
    return faixa;
}

void moldura(ReportTemplate &t, const QString &titulo, Itens cabecalhos, int alturaCabecalhos)
{
    const int largura = t.page.printableWidth();
    // The company name sits at 0 and the title at 80, both 12 points, leaving room down to 160 for
    // the headings.
    Itens topo { texto(0, 0, largura, QStringLiteral("[Empresa.TX_NOME]"), 12, true),
        texto(0, 80, largura, citado(titulo), 12, true, A::Center) };
    // The headings are designed from 0 and moved under the title: a heading at y 10 lands at 170.
    for (ReportItem &item : cabecalhos) {
        item.y += 160;
        topo.push_back(item);
    }
    // With alturaCabecalhos 50 the rule lies at 210 and the header band is 220 high.
    topo.push_back(linha(0, 160 + alturaCabecalhos, largura));
    t.pageHeader = ReportBand::make(170 + alturaCabecalhos, topo);
    // Both bands print with no data, so an empty report still carries its frame.
    t.pageHeader->printWhenEmpty = true;
    t.pageFooter = ReportBand::make(70,
        { linha(0, 5, largura), texto(0, 20, 1000, data("PrintDate"), 8),
            texto(largura - 1000, 20, 1000, PaginaDeTotal, 8, false, A::Right) });
    t.pageFooter->printWhenEmpty = true;
}

namespace {

bool expressao(const QString &texto_)
{
    // Any bracket or quote makes the text count as an expression, so it is used as it stands
    // instead of being quoted.
    return texto_.contains(QLatin1Char('[')) || texto_.contains(QLatin1Char('\''));
}

// `pessoa` for a person ('F' in the column `tipo`), else `empresa`.
QString porTipo(const char *tipo, const QString &pessoa, const QString &empresa)
{
    return QStringLiteral("IfEqual([%1], 'F', %2, %3)").arg(QLatin1String(tipo), pessoa, empresa);
}

} // namespace

CampoBloco documento(const char *tipo, int x, int linha, int largura)
{
    // Caption and value both test the same column of the same row, so they always agree for that
    // row.
    return { x, linha, largura, porTipo(tipo, citado("CPF"), citado("CNPJ")),
        porTipo(tipo, QStringLiteral("[TX_CPF]"), QStringLiteral("[TX_CNPJ]")) };
}

CampoBloco inscricao(const char *tipo, int x, int linha, int largura)
{
    return { x, linha, largura, porTipo(tipo, citado("RG"), citado("Inscrição Estadual")),
        porTipo(tipo, QStringLiteral("[TX_CI]"), QStringLiteral("[TX_IE]")) };
}

ReportBand bloco(const ReportTemplate &t, const std::vector<CampoBloco> &campos)
{
    Itens itens;
    int linhas = 0;
    for (const CampoBloco &c : campos) {
        // Rows are 90 apart starting at 20, so row 2 puts the caption at 200 and its value 40
        // lower, at 240.
        const int y = 20 + c.linha * 90;
        // Captions and values keep a 20 margin inside the box on each side, hence the width less
        // 40.
        itens.push_back(texto(c.x + 20, y, c.largura - 40, expressao(c.rotulo) ? c.rotulo : citado(c.rotulo), 8, true));
        // A long value takes more lines, the rows below move down.
        itens.push_back(queCresce(texto(
            c.x + 20, y + 40, c.largura - 40, expressao(c.campo) ? c.campo : QStringLiteral("[%1]").arg(c.campo))));
        // The highest row used sets the number of rows, so fields may come in any order and the
        // same row may hold several.
        linhas = std::max(linhas, c.linha + 1);
    }
    // For two rows the box runs from 10 down 200; stretchWithBand lets the renderer lengthen it by
    // the band's growth.
    ReportItem contorno = caixa(0, 10, t.page.printableWidth(), linhas * 90 + 20);
    contorno.stretchWithBand = true;
    itens.push_back(contorno);
    // Two rows make the band 240 high, leaving 30 below the box.
    ReportBand faixa = ReportBand::make(linhas * 90 + 60, itens);
    faixa.growToFit = true;
    return faixa;
}

ReportSubDetail contatos()
{
    ReportSubDetail contatos;
    contatos.pipeline = QStringLiteral("Contatos");
    contatos.header = ReportBand::make(110, { texto(0, 20, 600, citado("Contatos"), 10, true) });
    // The column headings go below the title already in the header band, at y 70.
    for (ReportItem &item : colunas(70,
             { { 650, citado("Nome") }, { 400, citado("Telefone") }, { 400, citado("Celular") },
                 { 450, citado("Setor / Cargo") } },
             true))
        contatos.header->items.push_back(item);
    // Each contact line is 45 high and grows when a name or sector needs more lines.
    contatos.detail = linhaQueCresce(45,
        colunas(0,
            { { 650, coluna("TX_NOME") }, { 400, coluna("TX_COMERCIAL") }, { 400, coluna("TX_CELULAR") },
                { 450, coluna("TX_SETOR") } },
            false));
    return contatos;
}

ReportSubDetail historico(const ReportTemplate &t)
{
    const int largura = t.page.printableWidth();
    ReportSubDetail historico;
    historico.pipeline = QStringLiteral("Historico");
    historico.header = ReportBand::make(110, { texto(0, 20, 600, citado("Histórico"), 10, true) });
    const std::vector<std::pair<int, QString>> cabecalhos = { { 250, citado("Data") }, { 450, citado("Ação") },
        { 450, citado("Atendente") }, { 350, citado("Contato") }, { 400, citado("Situação") } };
    // The headings are appended after the title, at y 70.
    for (ReportItem &item : colunas(70, cabecalhos, true))
        historico.header->items.push_back(item);
    Itens linha_ = colunas(0,
        { { 250, data("DT_HISTORICO") }, { 450, coluna("TX_ACAO") }, { 450, coluna("TX_ATENDENTE") },
            { 350, coluna("TX_CONTATO") }, { 400, coluna("TX_SITUACAO") } },
        false);
    // Each column can grow, so the remarks at y 45 are pushed down below the tallest of them.
    for (ReportItem &item : linha_)
        item = queCresce(item); // the remarks below move down with a long value
    // The remarks start after the date column, at x 250, and take the rest of the page width.
    linha_.push_back(queCresce(texto(250, 45, largura - 250, coluna("TL_OBSERVACOES"), 8)));
    historico.detail = ReportBand::make(95, linha_);
    // The band must grow too, otherwise the renderer would cut the growing texts to their designed
    // height.
    historico.detail.growToFit = true;
    return historico;
}

void campo(Itens &itens, int x, int y, int largura, int altura, const QString &titulo, const QString &valor_,
    A alinhamento, double tamanho)
{
    itens.push_back(caixa(x, y, largura, altura));
    itens.push_back(legenda(x + 10, y + 5, largura - 20, titulo));
    // The value is anchored 5 above the box bottom using 4.5 a point: an 8-point value in a box at
    // 100 and 80 high lands at 139.
    if (!valor_.isEmpty())
        itens.push_back(textoFixo(
            x + 10, y + altura - qRound(tamanho * 4.5) - 5, largura - 20, valor_, tamanho, true, alinhamento));
}

void tracejado(Itens &itens, int x, int y, int comprimento, Qt::Orientation sentido)
{
    // Dashes 20 long every 40; the vertical ones are lines of zero width and height 20.
    for (int d = 0; d < comprimento; d += 40)
        itens.push_back(sentido == Qt::Horizontal ? linha(x + d, y, 20) : vertical(x, y + d, 20));
}

void corte(Itens &itens, int y, int largura, const QString &titulo)
{
    tracejado(itens, 0, y, largura);
    // The caption sits 8 below the dashes, right aligned in the last 700 of the band.
    itens.push_back(textoFixo(largura - 700, y + 8, 700, citado(titulo), 6, false, A::Right));
}

ReportItem codigoBarras(int x, int y)
{
    // makeLine only sets the position and size here; the kind is replaced right after.
    ReportItem item = ReportItem::makeLine(x, y, 1090, 135);
    item.kind = ReportItem::Kind::Barcode;
    item.expression = QStringLiteral("[TX_CODIGO_BARRAS]");
    item.narrowBar = 0.267;
    item.ratio = 3.0;
    item.barHeight = 13.494;
    return item;
}

ReportItem pix(int x, int y, int lado, int altura)
{
    // The width is raised to ReportItem::MinimumPixSide, while the height is kept as given.
    ReportItem item = ReportItem::makeLine(x, y, qMax(lado, ReportItem::MinimumPixSide), altura);
    item.kind = ReportItem::Kind::Pix;
    item.expression = QStringLiteral("[TX_PIX]");
    // The 5-point font is the one the renderer uses for the caption and code lines under the
    // symbol.
    item.font.size = 5;
    return item;
}

} // namespace PecasRelatorio

/*
 * Builds report templates for tests, each with the in-memory data sources it reads. A Fixture
 * pairs a ReportTemplate with its pipelines. run lays the template out through ReportLayout at a
 * fixed print moment and returns the document, plus the layout's errors on request. Small helpers
 * make text, right-aligned, bold and line items, bands and custom pages. byName picks a fixture by
 * the names that names() lists.
 */
#pragma once

// Templates and in-memory data shared by the report tests. Lengths are in
// tenths of a millimetre, as in the template model.

#include "report/FixedPipeline.h"
#include "report/ReportLayout.h"
#include "report/TablePipeline.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <memory>

namespace fixtures {

// One fixed print moment, so [PrintDate] and date masks give the same output on every run.
inline const QDateTime PrintMoment(QDate(2024, 3, 15), QTime(14, 5, 9));

// makeText takes no mask, so the mask is set afterwards; the default empty one is assigned too.
inline ReportItem text(int x, int y, int w, int h, const QString &expression, const QString &mask = {},
    ReportItem::Align align = ReportItem::Align::Left)
{
    ReportItem item = ReportItem::makeText(x, y, w, h, expression, align);
    item.mask = mask;
    return item;
}

inline ReportItem right(int x, int y, int w, int h, const QString &expression, const QString &mask = {})
{
    return text(x, y, w, h, expression, mask, ReportItem::Align::Right);
}

// Takes the item by value and returns a bold copy, so it can wrap any other helper's result.
inline ReportItem bold(ReportItem item)
{
    item.font.bold = true;
    return item;
}

// h defaults to 0, a flat line. barcode reuses line for position and size only, then changes the
// kind.
inline ReportItem line(int x, int y, int w, int h = 0)
{
    return ReportItem::makeLine(x, y, w, h);
}

inline ReportBand band(int height, std::vector<ReportItem> items)
{
    return ReportBand::make(height, std::move(items));
}

// One margin for all four sides; custom(1200, 1000) is 120 by 100 mm with 5 mm margins.
inline ReportPage custom(int width, int height, int margin = 50)
{
    ReportPage page;
    page.paper = ReportPage::Paper::Custom;
    page.customWidth = width;
    page.customHeight = height;
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = margin;
    return page;
}

struct Fixture
{
    ReportTemplate layout;
    // Shared pointers keep the pipelines alive in every copy of a Fixture, such as the one
    // newPages takes from grouping.
    std::vector<std::shared_ptr<ReportPipeline>> owned;

    // Non-owning pointers, in the order of owned, valid while owned holds them.
    std::vector<const ReportPipeline *> pipelines() const
    {
        std::vector<const ReportPipeline *> list;
        for (const auto &p : owned)
            list.push_back(p.get());
        return list;
    }

    // A new ReportLayout is made on every call. errors is written only when a list is passed, and
    // the document is returned either way.
    ReportDocument run(QStringList *errors = nullptr) const
    {
        // this->layout is the template member, which the local name hides.
        ReportLayout layout(this->layout, pipelines());
        layout.setPrintMoment(PrintMoment);
        ReportDocument document;
        layout.run(document);
        if (errors)
            *errors = layout.errors();
        return document;
    }
};

// A one-row source that templates read by qualified name, as in [Empresa.TX_NOME].
inline std::shared_ptr<ReportPipeline> empresa()
{
    return std::make_shared<FixedPipeline>(QStringLiteral("Empresa"),
        FixedPipeline::Values { { QStringLiteral("TX_NOME"), QStringLiteral("Quorvant Cobranças Ltda.") },
            { QStringLiteral("TX_CIDADE"), QStringLiteral("Belo Horizonte") } });
}

inline std::shared_ptr<ReportPipeline> recebimentos()
{
    // Values follow the field list below; document and state are read as Latin-1, names as UTF-8.
    const auto row = [](const char *doc, const char *nome, const char *uf, QDate due, double value) {
        return QVariantList { QString::fromLatin1(doc), QString::fromUtf8(nome), QString::fromLatin1(uf), due, value };
    };
    // Seven rows ordered by state: three MG, one RJ, three SP, so grouping by TX_ESTADO yields
    // three groups. Values include 0.5 and the negative -15.3.
    return std::make_shared<TablePipeline>(QStringLiteral("Recebimentos"),
        QStringList { "CD_DOCUMENTO", "TX_NOME", "TX_ESTADO", "DT_VENCIMENTO", "VL_DOCUMENTO" },
        QList<QVariantList> { row("0001", "Ana Souza", "MG", QDate(2024, 1, 10), 1234.56),
            row("0002", "Bruno Lima", "MG", QDate(2024, 2, 5), 100.0),
            row("0003", "Carla Dias", "MG", QDate(2024, 2, 20), 0.5),
            row("0004", "Davi Rocha", "RJ", QDate(2024, 3, 1), 2500.0),
            row("0005", "Elisa Prado", "SP", QDate(2024, 3, 15), 99.99),
            row("0006", "Fábio Nunes", "SP", QDate(2024, 4, 30), 10000.01),
            row("0007", "Gisele Reis", "SP", QDate(2024, 5, 2), -15.3) });
}

// Receivables grouped by state: page header with the page's first
// document, group header with the group's count and sum, detail with date
// and money masks, group footer total, report total, page footer with the
// page total and "Página N de M".
inline Fixture grouping()
{
    Fixture f;
    f.owned = { recebimentos(), empresa() };
    ReportTemplate &t = f.layout;
    // 1200 less two 50 margins leaves 1100 of usable width, which the full-width lines span.
    t.page = custom(1200, 1000);
    t.pipeline = QStringLiteral("Recebimentos");
    // The header reads [CD_DOCUMENTO] of the current row, so it names the first document printed
    // on each page.
    t.pageHeader = band(100,
        { bold(text(0, 0, 700, 50, "[Empresa.TX_NOME]")), right(700, 0, 400, 50, "'Desde ' + [CD_DOCUMENTO]"),
            line(0, 60, 1100) });
    t.title = band(80,
        { text(0, 0, 600, 50, "'Relação de recebimentos'"),
            right(600, 0, 500, 50, "[PrintDate]", "dd' de 'mmmm' de 'yyyy") });
    ReportGroup byState;
    byState.expression = QStringLiteral("[TX_ESTADO]");
    // The header's Count() and Sum() cover the whole group; for MG that is 3 rows, summing 1234.56
    // + 100 + 0.5 = 1335.06.
    byState.header = band(60,
        { bold(text(0, 0, 700, 50, "'Estado: ' + [TX_ESTADO] + ' (' + Count() + ' títulos)'")),
            right(700, 0, 400, 50, "Sum([VL_DOCUMENTO])", "#,##0.00") });
    byState.footer = band(60,
        { line(700, 0, 400), right(300, 10, 400, 50, "'Total ' + [TX_ESTADO]"),
            right(700, 10, 400, 50, "Sum([VL_DOCUMENTO])", "#,##0.00") });
    t.groups.push_back(byState);
    // [CD_DOCUMENTO] and [Recebimentos.TX_NOME] both read the main pipeline, plain and qualified.
    // The money mask's second section formats -15.3 as -15.30.
    t.detail = band(50,
        { text(0, 0, 150, 50, "[CD_DOCUMENTO]"), text(150, 0, 400, 50, "[Recebimentos.TX_NOME]"),
            text(550, 0, 150, 50, "[DT_VENCIMENTO]", "dd/mm/yy"),
            right(700, 0, 400, 50, "[VL_DOCUMENTO]", "#,##0.00;-#,##0.00") });
    // Over all seven rows: count 7, sum 1335.06 + 2500 + 10084.70 = 13919.76.
    t.summary = band(60,
        { bold(right(300, 10, 400, 50, "'Total geral (' + Count() + ')'")),
            bold(right(700, 10, 400, 50, "Sum([VL_DOCUMENTO])", "#,##0.00")) });
    // Here Sum is the page's total. Format applies the mask inside the longer text, since the
    // item's mask would format the whole string.
    t.pageFooter = band(60,
        { line(0, 0, 1100), text(0, 10, 700, 50, "'Total da página: ' + Format(Sum([VL_DOCUMENTO]), '#,##0.00')"),
            right(700, 10, 400, 50, "'Página ' + [Page] + ' de ' + [PageCount]") });
    return f;
}

inline std::shared_ptr<ReportPipeline> ocorrencias()
{
    // Remarks of three lengths (short, long, and the long one doubled), so rows grow by different
    // amounts when wrapped.
    const QString longa = QStringLiteral("O cliente pediu a segunda via do boleto de março e informou que "
                                         "o pagamento será feito na próxima semana, depois do recebimento do salário.");
    return std::make_shared<TablePipeline>(QStringLiteral("Ocorrencias"), QStringList { "TX_NOME", "TL_OBSERVACOES" },
        QList<QVariantList> { { QStringLiteral("Ana Souza"), QStringLiteral("Ligou cedo.") },
            { QStringLiteral("Bruno Lima"), longa }, { QStringLiteral("Carla Dias"), QString(longa + u' ' + longa) },
            { QStringLiteral("Davi Rocha"), QStringLiteral("Sem observações.") } });
}

// Text that grows: the remarks push the line below them, the band and the
// next rows down; a band taller than the rest of the page is split between
// lines, or moved whole to the next page when kept together.
inline Fixture growing(bool keepTogether)
{
    Fixture f;
    f.owned = { ocorrencias() };
    ReportTemplate &t = f.layout;
    t.page = custom(1000, 900);
    t.pipeline = QStringLiteral("Ocorrencias");
    // The remarks start 5 mm down and are 60 mm wide. With wordWrap and growToFit, the item grows
    // downward to fit long text.
    ReportItem remarks = text(0, 50, 600, 50, "[TL_OBSERVACOES]");
    remarks.wordWrap = true;
    remarks.growToFit = true;
    // 'ao lado' sits beside the remarks at the same top. The line at 110 lies below them, so it is
    // the item pushed down. Band growToFit lets the row exceed its 120.
    ReportBand detail = band(120,
        { bold(text(0, 0, 900, 50, "[TX_NOME]")), remarks, text(620, 50, 280, 50, "'ao lado'"), line(0, 110, 900) });
    detail.growToFit = true;
    detail.keepTogether = keepTogether;
    t.detail = detail;
    return f;
}

// Rows are numbered from 1, and count 0 gives an empty table. The CEP is padded to three digits,
// so row 7 gives 32000-007.
inline std::shared_ptr<ReportPipeline> etiquetas(int count)
{
    auto table = std::make_shared<TablePipeline>(
        QStringLiteral("Etiquetas"), QStringList { "TX_NOME", "TX_ENDERECO", "TX_CIDADE", "TX_ESTADO", "TX_CEP" });
    for (int i = 1; i <= count; ++i)
        table->append({ QStringLiteral("Cliente %1").arg(i), QStringLiteral("Rua %1, %2").arg(i).arg(i * 10),
            QStringLiteral("Contagem"), QStringLiteral("MG"),
            QStringLiteral("32000-%1").arg(i, 3, 10, QLatin1Char('0')) });
    return table;
}

// Mailing labels on Letter paper, three across, the first printed at
// position 4 (the first row of the sheet was used before).
inline Fixture labels(int count = 5)
{
    Fixture f;
    f.owned = { etiquetas(count) };
    ReportTemplate &t = f.layout;
    // Letter paper with a 5 mm left margin, a 12.7 mm top margin, and none on the right or bottom.
    t.page.paper = ReportPage::Paper::Letter;
    t.page.marginLeft = 50;
    t.page.marginTop = 127;
    t.page.marginRight = 0;
    t.page.marginBottom = 0;
    t.pipeline = QStringLiteral("Etiquetas");
    // Each cell is 25.4 mm high, with four 4.5 mm text lines inset 3 mm from its left.
    ReportBand cell = band(254,
        { text(30, 20, 600, 45, "[TX_NOME]"), text(30, 65, 600, 45, "[TX_ENDERECO]"),
            text(30, 110, 600, 45, "[TX_CIDADE] + ' - ' + [TX_ESTADO]"), text(30, 155, 600, 45, "[TX_CEP]") });
    // Three across, starting at position 4: the first row's cells 1 to 3 stay blank, and the first
    // label opens the second row.
    cell.columns = ReportColumns { 3, 667, 20, 4 };
    t.detail = cell;
    return f;
}

// The 44 digits the barcode encodes, inline so each test file shares one definition.
inline const QString SlipDigits = QStringLiteral("23793381286000000123456789012345678901234567");

// Encodes a solid-colour image as PNG bytes in memory, used both as embedded item data and as a
// field value.
inline QByteArray png(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The compensation part of a bank slip: a framed block with the bank logo
// (embedded), the digitable line, the barcode of the 44 digits (narrow bar
// 0.267 mm, ratio 3:1, 13.494 mm high) and a signature read from a field.
inline Fixture barcode()
{
    Fixture f;
    // A single row: the digitable line, SlipDigits, and a PNG that the signature reads through
    // [BL_ASSINATURA].
    f.owned = { std::make_shared<TablePipeline>(QStringLiteral("Cobranca"),
        QStringList { "TX_REPRESENTACAO", "TX_CODIGO_BARRAS", "BL_ASSINATURA" },
        QList<QVariantList> { { QStringLiteral("23793.38128 60000.001234 56789.012345 6 78901234567890"), SlipDigits,
            png(40, 10, Qt::darkBlue) } }) };
    ReportTemplate &t = f.layout;
    // Margin 0, so the items' positions are measured from the page's edge.
    t.page = custom(1720, 1020, 0);
    t.pipeline = QStringLiteral("Cobranca");
    // line() only places and sizes the frame, 162 by 36 mm; kind, pen and fill are then set.
    ReportItem frame = line(50, 20, 1620, 360);
    frame.kind = ReportItem::Kind::Box;
    frame.penWidth = 3;
    frame.fill = QStringLiteral("#f4f4f4");
    ReportItem logo = line(100, 40, 200, 60);
    logo.kind = ReportItem::Kind::Image;
    logo.imageData = png(20, 6, Qt::darkGreen);
    // Unlike the logo's embedded bytes, the signature image comes from the row's field.
    ReportItem signature = line(1300, 200, 300, 75);
    signature.kind = ReportItem::Kind::Image;
    signature.expression = QStringLiteral("[BL_ASSINATURA]");
    signature.keepAspect = false;
    ReportItem bars;
    bars.kind = ReportItem::Kind::Barcode;
    bars.x = 100;
    bars.y = 200;
    bars.width = 1100;
    bars.height = 135;
    bars.expression = QStringLiteral("[TX_CODIGO_BARRAS]");
    // barHeight is in millimetres, 13.494, while the item's box height is 135 tenths, 13.5 mm.
    bars.barHeight = 13.494;
    t.detail = band(400, { frame, logo, bold(text(350, 50, 1300, 60, "[TX_REPRESENTACAO]")), bars, signature });
    return f;
}

// No rows: only the bands that print when empty, with totals of zero; the
// page header, which does not, leaves no room.
inline Fixture empty()
{
    Fixture f;
    // Fields but no rows, so only printWhenEmpty bands appear, and the summary's Count() is 0.
    f.owned
        = { std::make_shared<TablePipeline>(QStringLiteral("Recebimentos"), QStringList { "TX_NOME", "VL_DOCUMENTO" }),
              empresa() };
    ReportTemplate &t = f.layout;
    t.page = custom(1000, 600);
    t.pipeline = QStringLiteral("Recebimentos");
    // Without printWhenEmpty, this header neither prints nor reserves its 60.
    t.pageHeader = band(60, { text(0, 0, 900, 50, "[Empresa.TX_NOME]") });
    t.title = band(60, { text(0, 0, 900, 50, "'Recebimentos'") });
    t.title->printWhenEmpty = true;
    t.detail = band(50, { text(0, 0, 500, 50, "'Nenhum recebimento' + [TX_NOME]") });
    // Marked to print when empty, so the detail's text appears with no rows at all.
    t.detail->printWhenEmpty = true;
    t.summary
        = band(50, { right(0, 0, 900, 50, "'Total (' + Count() + '): ' + Format(Sum([VL_DOCUMENTO]), '#,##0.00')") });
    t.summary->printWhenEmpty = true;
    t.pageFooter = band(50, { right(0, 0, 900, 50, "'Página ' + [Page] + ' de ' + [PageCount]") });
    t.pageFooter->printWhenEmpty = true;
    return f;
}

// A group header that starts a new page for each state, a summary on a page
// of its own.
inline Fixture newPages()
{
    // Starts from a copy of grouping and then drops the title; the page becomes 120 by 150 mm.
    Fixture f = grouping();
    f.layout.title.reset();
    // groups[0] is the state group, the only group grouping adds.
    f.layout.groups[0].header->startNewPage = true;
    f.layout.summary->startNewPage = true;
    f.layout.page = custom(1200, 1500);
    return f;
}

// Each client with its sales (a child pipeline linked by ID_CLIENTE): a
// header and a total line over the client's own sales; a client without
// sales prints only the footer that prints when empty.
inline Fixture subDetail()
{
    Fixture f;
    const QStringList vendasFields { "ID_CLIENTE", "DT_VENDA", "VL_VENDA", "NR_QUANTIDADE" };
    // Sales are not sorted by client, and client 2 has none. Client 1 totals 1500 - 20 = 1480.00
    // over quantity 2; client 3 totals 57.25 over quantity 3.
    f.owned = { std::make_shared<TablePipeline>(QStringLiteral("Clientes"), QStringList { "ID_CLIENTE", "TX_NOME" },
                    QList<QVariantList> { { 1, QStringLiteral("Ana Souza") }, { 2, QStringLiteral("Bruno Lima") },
                        { 3, QStringLiteral("Carla Dias") } }),
        std::make_shared<TablePipeline>(QStringLiteral("Vendas"), vendasFields,
            QList<QVariantList> { { 3, QDate(2024, 1, 5), 50.0, 1 }, { 1, QDate(2024, 2, 1), 1500.0, 3 },
                { 1, QDate(2024, 2, 9), -20.0, -1 }, { 3, QDate(2024, 3, 2), 7.25, 2 } }) };
    ReportTemplate &t = f.layout;
    t.page = custom(1000, 1000);
    t.pipeline = QStringLiteral("Clientes");
    t.detail = band(60, { bold(text(0, 0, 900, 50, "[ID_CLIENTE] + ' - ' + [TX_NOME]")) });
    ReportSubDetail vendas;
    vendas.pipeline = QStringLiteral("Vendas");
    // Each client row takes the Vendas rows whose ID_CLIENTE equals its own.
    vendas.masterField = QStringLiteral("ID_CLIENTE");
    vendas.detailField = QStringLiteral("ID_CLIENTE");
    vendas.header = band(50,
        { text(50, 0, 200, 50, "'Data Venda'"), right(250, 0, 300, 50, "'Valor'"),
            right(550, 0, 200, 50, "'Quant.'") });
    vendas.detail = band(50,
        { text(50, 0, 200, 50, "[DT_VENDA]", "dd/mm/yy"), right(250, 0, 300, 50, "[VL_VENDA]", "#,0.00;-#,0.00"),
            right(550, 0, 200, 50, "[NR_QUANTIDADE]", "#,0;-#,0") });
    vendas.footer = band(60,
        { text(50, 0, 200, 50, "'Total'"), right(250, 0, 300, 50, "Sum([VL_VENDA])", "#,0.00;-#,0.00"),
            right(550, 0, 200, 50, "Sum([NR_QUANTIDADE])", "#,0;-#,0") });
    // Client 2 has no sales, so for it only this footer prints.
    vendas.footer->printWhenEmpty = true;
    t.subDetails.push_back(vendas);
    return f;
}

// Any name not matched below, sub_detail included, gives subDetail.
inline Fixture byName(const QString &name)
{
    if (name == QLatin1String("grouping"))
        return grouping();
    if (name == QLatin1String("growing"))
        return growing(false);
    if (name == QLatin1String("keep_together"))
        return growing(true);
    if (name == QLatin1String("labels"))
        return labels();
    if (name == QLatin1String("labels_none"))
        return labels(0);
    if (name == QLatin1String("barcode"))
        return barcode();
    if (name == QLatin1String("empty"))
        return empty();
    if (name == QLatin1String("new_pages"))
        return newPages();
    return subDetail();
}

// The nine names byName accepts, in the order it checks them.
inline QStringList names()
{
    return { "grouping", "growing", "keep_together", "labels", "labels_none", "barcode", "empty", "new_pages",
        "sub_detail" };
}

} // namespace fixtures

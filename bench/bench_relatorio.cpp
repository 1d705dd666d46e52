// A client list of 10,000 rows and 8 columns on A4 landscape (page header,
// column captions, page footer with "Página N de M", summary total): laid
// out into pages, and laid out and written as PDF. Reports pages per second
// and the peak resident memory of the process (VmHWM).
//
//   bench_relatorio [--rows=N] [benchmark options]

#include "apoio/Medidas.h"
#include "apoio/Principal.h"
#include "report/FixedPipeline.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/TablePipeline.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// clients() reads rowCount each time a benchmark starts, so whatever value it holds by then sets
// the table's size and, with it, the page count.
int rowCount = 10000;

// Builds the in-memory "Clientes" table whose column names the detail cells' [FIELD] expressions
// point at. For row i = 1234 this gives code "001235", city cities[4] "Rio de Janeiro",
// registration 2020-01-01 plus 1234 days, and limit 100 + 237 × 12.35 = 3026.95.
TablePipeline clients()
{
    TablePipeline table(QStringLiteral("Clientes"),
        { "CD_CLIENTE", "TX_NOME", "TX_ENDERECO", "TX_BAIRRO", "TX_CIDADE", "TX_ESTADO", "DT_CADASTRO", "VL_LIMITE" });
    // UTF-8 because of "São Paulo"; rows cycle through the five cities by i % 5.
    static const char *const cities[] = { "Belo Horizonte", "Contagem", "Betim", "São Paulo", "Rio de Janeiro" };
    for (int i = 0; i < rowCount; ++i)
        table.append(
            { QString::number(i + 1).rightJustified(6, u'0'), QStringLiteral("Cliente número %1 da Silva").arg(i),
                QStringLiteral("Rua das Acácias, %1 apto %2").arg(i % 900).arg(i % 40),
                QStringLiteral("Bairro %1").arg(i % 75), QString::fromUtf8(cities[i % 5]), QStringLiteral("MG"),
                QDate(2020, 1, 1).addDays(i % 1500), 100.0 + (i % 997) * 12.35 });
    return table;
}

// Every cell is 45 tall in an 8-point font, which matches the 45-high detail band; right alignment
// is used for the money column and its caption.
ReportItem cell(int x, int width, const QString &expression, const QString &mask = {}, bool right = false)
{
    ReportItem item;
    item.x = x;
    item.width = width;
    item.height = 45;
    item.expression = expression;
    item.mask = mask;
    item.font.size = 8;
    item.align = right ? ReportItem::Align::Right : ReportItem::Align::Left;
    return item;
}

ReportBand band(int height, std::vector<ReportItem> items)
{
    ReportBand b;
    b.height = height;
    b.items = std::move(items);
    return b;
}

ReportTemplate clientList()
{
    ReportTemplate t;
    t.page.orientation = ReportPage::Orientation::Landscape;
    t.pipeline = QStringLiteral("Clientes");
    // These widths add up to 2770, the same span the header (0 + 1500 + 1270) and footer (1770 +
    // 1000) items cover.
    const int widths[] = { 150, 550, 600, 300, 350, 100, 250, 470 };
    const char *const fields[]
        = { "CD_CLIENTE", "TX_NOME", "TX_ENDERECO", "TX_BAIRRO", "TX_CIDADE", "TX_ESTADO", "DT_CADASTRO", "VL_LIMITE" };
    const char *const captions[] = { "Código", "Nome", "Endereço", "Bairro", "Cidade", "UF", "Cadastro", "Limite" };
    std::vector<ReportItem> detail;
    std::vector<ReportItem> header { cell(0, 1500, QStringLiteral("[Empresa.TX_NOME]")),
        cell(1500, 1270, QStringLiteral("'Relação de Clientes'"), {}, true) };
    // x adds each column's width only after that column is placed, so a column starts at the sum
    // of the widths before it. TX_BAIRRO, for example, starts at 150 + 550 + 600 = 1300. Each cell
    // is 10 narrower than its slot, which leaves a gap between columns.
    for (int i = 0, x = 0; i < 8; x += widths[i++]) {
        // Column 7 (VL_LIMITE) gets the money mask and right alignment, and column 6 (DT_CADASTRO)
        // the date mask.
        const bool money = i == 7;
        detail.push_back(cell(x, widths[i] - 10, u'[' + QLatin1String(fields[i]) + u']',
            money        ? QStringLiteral("#,##0.00")
                : i == 6 ? QStringLiteral("dd/mm/yyyy")
                         : QString(),
            money));
        // A caption is a quoted literal set at its column's x and width, at y = 60. That puts it
        // under the company line, and 60 + 45 stays inside the 120-high header band.
        ReportItem caption = cell(x, widths[i] - 10, u'\'' + QString::fromUtf8(captions[i]) + u'\'', {}, money);
        caption.y = 60;
        caption.font.bold = true;
        header.push_back(caption);
    }
    t.pageHeader = band(120, header);
    t.detail = band(45, detail);
    t.summary
        = band(60, { cell(1500, 1270, QStringLiteral("'Total: ' + Format(Sum([VL_LIMITE]), '#,##0.00')"), {}, true) });
    t.pageFooter = band(50,
        { cell(0, 1000, QStringLiteral("[PrintDate] + ' ' + [PrintTime]")),
            cell(1770, 1000, QStringLiteral("'Página ' + [Page] + ' de ' + [PageCount]"), {}, true) });
    return t;
}

// The table, the company pipeline and the template are built before the timed loop, so only
// layout, plus the PDF write when pdf is true, is measured; each iteration lays out into a fresh
// ReportLayout and document.
void run(benchmark::State &state, bool pdf)
{
    const TablePipeline table = clients();
    const FixedPipeline empresa(
        QStringLiteral("Empresa"), { { QStringLiteral("TX_NOME"), QStringLiteral("Quorvant") } });
    const ReportTemplate layout = clientList();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        ReportLayout step(layout, { &table, &empresa });
        ReportDocument document;
        if (!step.run(document))
            state.SkipWithError(qPrintable(step.errors().join(u'\n')));
        // Every iteration writes the same path, so the file left after the loop is the one pdf_MB
        // measures.
        if (pdf && !ReportOutput::writePdf(document, dir.filePath(QStringLiteral("lista.pdf"))))
            state.SkipWithError("PDF not written");
        // Only the last iteration's page count is kept; it is the same each time because the input
        // does not change.
        pages = document.pageCount();
    }
    state.counters["pages"] = pages;
    // kIsRate divides by elapsed time, so three iterations of 300 pages in 1.5 s report 900 / 1.5
    // = 600 pages per second.
    state.counters["pages_per_second"]
        = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
    // The kilobytes are converted to MB. The peak belongs to the whole process, so a later
    // benchmark's figure can include an earlier one's high-water mark.
    state.counters["peak_MB"] = Medidas::picoMemoriaKb() / 1024.0;
    if (pdf)
        state.counters["pdf_MB"] = QFile(dir.filePath(QStringLiteral("lista.pdf"))).size() / 1048576.0;
}

void BM_ListLayout(benchmark::State &state)
{
    run(state, false);
}

void BM_ListToPdf(benchmark::State &state)
{
    run(state, true);
}

// A fixed three iterations on wall-clock time, since writing the PDF includes file I/O that CPU
// time would not count.
BENCHMARK(BM_ListLayout)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    return PrincipalComLinhas(argc, argv, rowCount);
}

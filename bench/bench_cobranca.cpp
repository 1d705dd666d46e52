// 1,000 receivables of "Impressão de Cobrança": each row calculated (payer,
// slip codes, amount in words), laid out with the built-in layouts as bank
// slips (one A4 page each) and as booklets (two a landscape page) and
// written as PDF. Reports slips per second and the peak resident memory of
// the process (VmHWM).
//
//   bench_cobranca [--rows=N] [benchmark options]

#include "apoio/Medidas.h"
#include "apoio/Principal.h"
#include "billing/boletos/ContasCobranca.h"
#include "billing/boletos/LinhaCobranca.h"
#include "billing/boletos/ModelosCobranca.h"
#include "report/FixedPipeline.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/TablePipeline.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Receivables per run, set by --rows through PrincipalComLinhas before any benchmark runs.
int rowCount = 1000;

// A registered account of the given report type, with fixed bank data for collection layout
// 341-109.
ContaCobranca conta(TipoRelatorioCobranca tipo)
{
    ContaCobranca c;
    c.cadastrada = true;
    c.tipo = tipo;
    c.banco = { { "CD_COBRANCA", "341-109" }, { "CD_AGENCIA", "0057" }, { "CD_CONTA", "12345" }, { "CD_CONTA_DV", "7" },
        { "CD_BANCO", "341" }, { "CD_BANCO_DV", "7" }, { "VL_COBRANCA", 2.5 }, { "TX_DESCRICAO", "Itaú Centro" },
        { "TX_TITULAR", "QUORVANT COMERCIO LTDA" }, { "TX_CNPJ", "12.345.678/0001-95" }, { "TX_BANCO", "Banco Itaú" },
        { "TX_LOCALPAGAMENTO_1", "Pagável em qualquer banco até o vencimento" } };
    return c;
}

// Row i: twelve consecutive rows share client i / 12 + 1, instalment i % 12 + 1 of 12, due i % 12
// months after 2026-12-10, amount 100 + (i % 997) * 12.35. Row 25 is client 3, instalment 2, due
// 2027-01-10, 408.75.
QVariantMap recebimento(int i)
{
    return { { "ID_CLIENTE", i / 12 + 1 }, { "TX_NOME", QStringLiteral("Cliente número %1 da Silva").arg(i / 12) },
        { "TX_ENDERECO", QStringLiteral("Rua das Acácias") }, { "NR_NUMERO", i % 900 }, { "TX_BAIRRO", "Centro" },
        { "TX_CIDADE", "Belo Horizonte" }, { "TX_ESTADO", "MG" }, { "TX_CEP", "30110-000" }, { "TP_CLIENTE", "F" },
        { "TX_CPF", "123.456.789-09" }, { "ID_RECEBIMENTO", i + 1 }, { "ID_CONTA_CREDITO", 500 },
        { "CD_CREDITO", QString::number(10000000 + i) }, { "DT_EMISSAO", QDateTime(QDate(2026, 12, 1), QTime()) },
        { "DT_VENCIMENTO", QDateTime(QDate(2026, 12, 10).addMonths(i % 12), QTime()) },
        { "VL_DOCUMENTO", 100.0 + (i % 997) * 12.35 }, { "VL_LIQUIDO", 100.0 + (i % 997) * 12.35 },
        { "NR_PARCELA", i % 12 + 1 }, { "NR_PARCELAS", 12 },
        { "TL_INSTRUCOES", "Não receber após 30 dias do vencimento." } };
}

// Each iteration rebuilds the table of calculated rows, lays it out and writes the PDF, so the
// time covers calculation, layout and output. The company pipeline and field list are built once,
// outside the timed loop.
void run(benchmark::State &state, TipoRelatorioCobranca tipo, const ReportTemplate &layout)
{
    const ContaCobranca c = conta(tipo);
    const QVariantMap empresa { { "TX_NOME", "QUORVANT COMERCIO LTDA" }, { "TX_CIDADE", "Belo Horizonte" } };
    FixedPipeline pplEmpresa(QStringLiteral("Empresa"));
    // A field missing from empresa gets "-".
    for (const char *campo : { "TX_NOME", "TX_ENDERECO", "TX_CIDADE", "TX_ESTADO", "TX_CNPJ" })
        pplEmpresa.setValue(QString::fromLatin1(campo), empresa.value(QString::fromLatin1(campo), QStringLiteral("-")));
    const QStringList campos = LinhaCobranca::Campos();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        TablePipeline cobranca(QStringLiteral("Cobranca"), campos);
        for (int i = 0; i < rowCount; ++i) {
            const QVariantMap v = LinhaCobranca::Calcular(recebimento(i), c, empresa, false).valores;
            QVariantList linha;
            // Values follow LinhaCobranca::Campos(), the column order the table pipeline was
            // created with.
            for (const QString &campo : campos)
                linha.append(v.value(campo));
            cobranca.append(linha);
        }
        ReportLayout step(layout, { &cobranca, &pplEmpresa });
        ReportDocument document;
        if (!step.run(document))
            state.SkipWithError(qPrintable(step.errors().join(u'\n')));
        if (!ReportOutput::writePdf(document, dir.filePath(QStringLiteral("cobranca.pdf"))))
            state.SkipWithError("PDF not written");
        pages = document.pageCount();
    }
    state.counters["pages"] = pages;
    // kIsRate divides by the elapsed time, giving rows per second over all iterations.
    state.counters["slips_per_second"]
        = benchmark::Counter(double(rowCount) * state.iterations(), benchmark::Counter::kIsRate);
    // VmHWM is the peak since the process began, so the second benchmark's figure can reflect the
    // first one's peak.
    state.counters["peak_MB"] = Medidas::picoMemoriaKb() / 1024.0;
    // Size of the PDF from the last iteration; each iteration overwrites the same file.
    state.counters["pdf_MB"] = QFile(dir.filePath(QStringLiteral("cobranca.pdf"))).size() / 1048576.0;
}

void BM_BoletosPdf(benchmark::State &state)
{
    run(state, TipoRelatorioCobranca::Boleto, ModelosCobranca::Boleto());
}

void BM_CarnesPdf(benchmark::State &state)
{
    run(state, TipoRelatorioCobranca::Carne, ModelosCobranca::Carne());
}

// Two iterations each, timed on the wall clock.
BENCHMARK(BM_BoletosPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CarnesPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    return PrincipalComLinhas(argc, argv, rowCount);
}

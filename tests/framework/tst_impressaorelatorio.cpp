/*
 * Generates the grouping fixture as a two-page Report and prints it through ImprimirRelatorio to a
 * PDF printer limited to page 2. The PDF is then read back as text with the pdftotext tool.
 */
#include "framework/ImpressaoRelatorio.h"
#include "report/Report.h"
#include "support/data/Programas.h"
#include "support/report/ReportFixtures.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A report sent to a printer (here one that writes PDF): only the pages of
// the range the print dialog gave.
class TestImpressaoRelatorio : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void intervaloDePaginasDaImpressora();

private:
    static QString pdftotext(const QString &arquivo);
    QTemporaryDir m_dir;
};

QString TestImpressaoRelatorio::pdftotext(const QString &arquivo)
{
    // Without the tool a fixed text is returned, so the printing still runs before the program
    // check at the call site.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return QStringLiteral("<missing>");
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), { arquivo, QStringLiteral("-") });
    // Waits up to two minutes for the conversion.
    processo.waitForFinished(120000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

void TestImpressaoRelatorio::intervaloDePaginasDaImpressora()
{
    const fixtures::Fixture fixture = fixtures::grouping();
    Report report(QStringLiteral("Relação de Recebimentos"));
    report.layout() = fixture.layout;
    for (const ReportPipeline *pipeline : fixture.pipelines())
        report.addPipeline(pipeline);
    report.setPrintMoment(fixtures::PrintMoment);
    QVERIFY2(report.generate(), qPrintable(report.error()));
    // Two pages are needed so that a range of 2 to 2 leaves one out.
    QCOMPARE(report.pageCount(), 2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("printed.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    QVERIFY(ImprimirRelatorio(report.document(), printer));
    const QString text = pdftotext(printer.outputFileName());
    EXIGIR_PROGRAMA("pdftotext", "poppler-utils");
    QVERIFY(text.contains(QStringLiteral("Página 2 de 2")));
    QVERIFY(!text.contains(QStringLiteral("Página 1 de 2")));
    // pdftotext ends each page with a form feed, so exactly one means exactly one page was
    // printed.
    QCOMPARE(text.count(u'\f'), 1);
}

QTEST_MAIN(TestImpressaoRelatorio)
#include "tst_impressaorelatorio.moc"

#include "support/report/ReportFixtures.h"

#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPainter.h"
#include "report/ReportShapedText.h"
#include "support/data/Programas.h"

#include <QPainter>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

// Reports written as PDF and read back with poppler and zbar: paper size,
// text, page numbering and a barcode a scanner decodes.
class TestReportPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void customPaperSize();
    void textAndPageNumbers();
    void barcodeScans();
    void barcodeScansFromImage();
    void textCutAtItsBox_data();
    void textCutAtItsBox();
    void textAlignedInItsBox_data();
    void textAlignedInItsBox();
    void boxPaintedOverEarlierText();
    void shapesReusedAcrossPages();

private:
    QImage pdfPage(const fixtures::Fixture &fixture, const QString &name);
    QString writePdf(const fixtures::Fixture &fixture, const QString &name);
    QString run(const QString &program, const QStringList &arguments);
    QTemporaryDir m_dir;
};

void TestReportPdf::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestReportPdf::writePdf(const fixtures::Fixture &fixture, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QString error;
    if (!ReportOutput::writePdf(fixture.run(), path, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

QString TestReportPdf::run(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return QStringLiteral("<missing>");
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void TestReportPdf::customPaperSize()
{
    const QString info = run(QStringLiteral("pdfinfo"), { writePdf(fixtures::barcode(), QStringLiteral("slip.pdf")) });
    EXIGIR_PROGRAMA("pdfinfo", "poppler-utils");
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // 172 x 102 mm; Qt writes the page box in whole points (half a point is 0.18 mm)
    QVERIFY(qAbs(size.captured(1).toDouble() - 172 / 25.4 * 72) <= 0.5);
    QVERIFY(qAbs(size.captured(2).toDouble() - 102 / 25.4 * 72) <= 0.5);
}

void TestReportPdf::textAndPageNumbers()
{
    const QString path = writePdf(fixtures::grouping(), QStringLiteral("list.pdf"));
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    EXIGIR_PROGRAMA("pdftotext", "poppler-utils");
    for (const char *expected : { "Quorvant Cobranças Ltda.", "Relação de recebimentos", "15 de março de 2024",
             "1.234,56", "-15,30", "Total geral (7)", "13.919,76", "Página 1 de 2", "Página 2 de 2" })
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QCOMPARE(text.count(u'\f'), 2);
}

void TestReportPdf::barcodeScans()
{
    EXIGIR_PROGRAMA("pdftoppm", "poppler-utils");
    EXIGIR_PROGRAMA("zbarimg", "zbar-tools");
    const QString path = writePdf(fixtures::barcode(), QStringLiteral("barcode.pdf"));
    const QString image = m_dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), path,
            image });
    QVERIFY(QFile::exists(image + QStringLiteral(".png")));
    const QString decoded = run(
        QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), image + QStringLiteral(".png") });
    QCOMPARE(decoded.trimmed(), fixtures::SlipDigits);
}

// The painting alone, on an image of 600 dpi as a preview would paint it.
void TestReportPdf::barcodeScansFromImage()
{
    EXIGIR_PROGRAMA("zbarimg", "zbar-tools");
    const ReportDocument document = fixtures::barcode().run();
    const int dotsPerMetre = qRound(600 / 0.0254);
    QImage page(qRound(document.pageSize.width() / 254.0 * 600), qRound(document.pageSize.height() / 254.0 * 600),
        QImage::Format_RGB32);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    page.fill(Qt::white);
    QPainter painter(&page);
    ReportPainter::paintPage(painter, document, 0);
    painter.end();
    const QString path = m_dir.filePath(QStringLiteral("painted.png"));
    QVERIFY(page.save(path));
    QCOMPARE(run(QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), path }).trimmed(),
        fixtures::SlipDigits);
}

// The printer path of the viewer: the same painting, the pages the print
// dialog asked for.
namespace {

// A client list row: a 60-character name in a 30 mm column, the city 10 mm
// to its right, on a 100 x 20 mm page without margins.
fixtures::Fixture clientRow()
{
    fixtures::Fixture f;
    f.owned = { std::make_shared<TablePipeline>(QStringLiteral("Clientes"), QStringList { "TX_NOME", "TX_CIDADE" },
        QList<QVariantList> { { QString(60, u'W'), QStringLiteral("Contagem") } }) };
    f.layout.page = fixtures::custom(1000, 200, 0);
    f.layout.pipeline = QStringLiteral("Clientes");
    f.layout.detail = fixtures::band(
        100, { fixtures::text(0, 0, 300, 50, "[TX_NOME]"), fixtures::text(400, 0, 600, 50, "[TX_CIDADE]") });
    return f;
}

// Whether a dark pixel lies between the two distances from the page's left edge.
bool inkBetween(const QImage &page, double fromMm, double toMm)
{
    const double pixelsPerMm = page.dotsPerMeterX() / 1000.0;
    for (int x = qCeil(fromMm * pixelsPerMm); x < qFloor(toMm * pixelsPerMm); ++x) {
        for (int y = 0; y < page.height(); ++y) {
            if (qGray(page.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

} // namespace

// A text wider than its item is cut at the item's edge, on the screen (the
// preview paints pages as images at the screen's resolution and zoom) and in
// the PDF alike.
void TestReportPdf::textCutAtItsBox_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::newRow("tela") << false;
    QTest::newRow("pdf") << true;
}

void TestReportPdf::textCutAtItsBox()
{
    QFETCH(bool, pdf);
    const fixtures::Fixture fixture = clientRow();
    QImage page;
    if (pdf) {
        EXIGIR_PROGRAMA("pdftoppm", "poppler-utils");
        const QString image = m_dir.filePath(QStringLiteral("row"));
        run(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                writePdf(fixture, QStringLiteral("row.pdf")), image });
        QVERIFY(page.load(image + QStringLiteral(".png")));
        page.setDotsPerMeterX(qRound(150 / 0.0254));
    } else {
        const ReportDocument document = fixture.run();
        const double dpi = 96 * 1.25;
        page = QImage(qRound(document.pageSize.width() / 254.0 * dpi), qRound(document.pageSize.height() / 254.0 * dpi),
            QImage::Format_ARGB32_Premultiplied);
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::TextAntialiasing);
        ReportPainter::paintPage(painter, document, 0);
    }
    QVERIFY(inkBetween(page, 1, 29)); // the name, up to its edge
    QVERIFY(!inkBetween(page, 30.5, 39.5)); // nothing of it beyond
    QVERIFY(inkBetween(page, 40, 70)); // the city, left alone
}

QImage TestReportPdf::pdfPage(const fixtures::Fixture &fixture, const QString &name)
{
    const QString image = m_dir.filePath(name);
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
            writePdf(fixture, name + QStringLiteral(".pdf")), image });
    QImage page(image + QStringLiteral(".png"));
    page.setDotsPerMeterX(qRound(150 / 0.0254));
    return page;
}

namespace {

// A short text in a 50 mm item starting 10 mm from the page's left edge.
fixtures::Fixture alignedRow(ReportItem::Align align)
{
    fixtures::Fixture f;
    f.owned = { std::make_shared<TablePipeline>(
        QStringLiteral("Clientes"), QStringList { "TX_CIDADE" }, QList<QVariantList> { { QStringLiteral("Betim") } }) };
    f.layout.page = fixtures::custom(1000, 200, 0);
    f.layout.pipeline = QStringLiteral("Clientes");
    f.layout.detail = fixtures::band(100, { fixtures::text(100, 0, 500, 50, "[TX_CIDADE]", {}, align) });
    return f;
}

QImage paintedPage(const ReportDocument &document, int index, ReportShapedText &shapes)
{
    const double dpi = 150;
    QImage page(qRound(document.pageSize.width() / 254.0 * dpi), qRound(document.pageSize.height() / 254.0 * dpi),
        QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    ReportPainter::paintPage(painter, document, index, shapes);
    return page;
}

} // namespace

// Left, centred and right-aligned texts end up where their item says, in
// the PDF as on the screen: "Betim" is about 9 mm wide at 10 points.
void TestReportPdf::textAlignedInItsBox_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<ReportItem::Align>("align");
    QTest::addColumn<double>("inkFrom");
    QTest::addColumn<double>("inkTo");
    for (const bool pdf : { false, true }) {
        const char *where = pdf ? "pdf" : "tela";
        QTest::addRow("%s esquerda", where) << pdf << ReportItem::Align::Left << 10.0 << 21.0;
        QTest::addRow("%s centro", where) << pdf << ReportItem::Align::Center << 29.0 << 41.0;
        QTest::addRow("%s direita", where) << pdf << ReportItem::Align::Right << 49.0 << 60.3;
    }
}

void TestReportPdf::textAlignedInItsBox()
{
    QFETCH(bool, pdf);
    QFETCH(ReportItem::Align, align);
    QFETCH(double, inkFrom);
    QFETCH(double, inkTo);
    const fixtures::Fixture fixture = alignedRow(align);
    QImage page;
    if (pdf) {
        EXIGIR_PROGRAMA("pdftoppm", "poppler-utils");
        page = pdfPage(fixture, QStringLiteral("aligned"));
    } else {
        ReportShapedText shapes;
        page = paintedPage(fixture.run(), 0, shapes);
    }
    QVERIFY(!page.isNull());
    QVERIFY(!inkBetween(page, 0, inkFrom));
    QVERIFY(inkBetween(page, inkFrom, inkFrom + 3));
    QVERIFY(inkBetween(page, inkTo - 3, inkTo));
    QVERIFY(!inkBetween(page, inkTo, 100));
}

// Texts are handed to the device together, yet a box filled after them
// still covers them, as the template orders it.
void TestReportPdf::boxPaintedOverEarlierText()
{
    EXIGIR_PROGRAMA("pdftoppm", "poppler-utils");
    fixtures::Fixture fixture = alignedRow(ReportItem::Align::Left);
    ReportItem cover = ReportItem::makeLine(0, 0, 350, 100);
    cover.kind = ReportItem::Kind::Box;
    cover.fill = QStringLiteral("#ffffff");
    cover.penWidth = 0;
    fixture.layout.detail->items.push_back(cover);
    fixture.layout.detail->items.push_back(fixtures::text(400, 0, 500, 50, "'Contagem'"));
    const QImage page = pdfPage(fixture, QStringLiteral("covered"));
    QVERIFY(!page.isNull());
    QVERIFY(!inkBetween(page, 0, 35)); // "Betim" under the white box
    QVERIFY(inkBetween(page, 40, 60)); // the text after the box
}

// Pages painted with the texts shaped for earlier pages look the same as
// pages painted afresh.
void TestReportPdf::shapesReusedAcrossPages()
{
    const ReportDocument document = fixtures::grouping().run();
    QCOMPARE(document.pageCount(), 2);
    ReportShapedText shared;
    paintedPage(document, 0, shared);
    const QImage reused = paintedPage(document, 1, shared);
    ReportShapedText fresh;
    const QImage alone = paintedPage(document, 1, fresh);
    QVERIFY(reused == alone);
}

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"

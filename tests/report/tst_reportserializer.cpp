/*
 * Checks ReportSerializer, which turns a ReportTemplate into JSON text with toText and reads it
 * back with fromText. Every named fixture must survive the round trip equal, lay out the same dump
 * and serialize to the same text again. One fixture's text is compared against a stored golden
 * file, and a template with every property set must read back equal. fromText must refuse each cut
 * of a stored text and each malformed text with an exact Portuguese message, leaving the target
 * template unchanged.
 */
#include "GoldenFile.h"
#include "support/report/ReportFixtures.h"

#include "report/ReportSerializer.h"

#include <QTest>

// The stored form of templates: every fixture comes back equal and lays out
// the same pages; a stored text pins the format; broken texts are refused
// with a message and leave the template as it was.
class TestReportSerializer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void storedForm();
    void everyProperty();
    void survivesCutText();
    void refuses_data();
    void refuses();
};

void TestReportSerializer::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    // One data row per fixture name, so a failure names the fixture it came from.
    for (const QString &name : fixtures::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestReportSerializer::roundTrip()
{
    QFETCH(QString, name);
    const fixtures::Fixture original = fixtures::byName(name);
    const QString text = ReportSerializer::toText(original.layout);
    // Copying the fixture keeps its pipelines, so only the layout is cleared and then filled from
    // the text.
    fixtures::Fixture copy = original;
    copy.layout = ReportTemplate();
    QString error;
    QVERIFY2(ReportSerializer::fromText(text, copy.layout, &error), qPrintable(error));
    // Equal templates are not the whole check. The dumps compare what the layout actually
    // produces, and the last comparison shows that toText gives the same text on a second trip.
    QVERIFY(copy.layout == original.layout);
    QCOMPARE(copy.run().dump(), original.run().dump());
    QCOMPARE(ReportSerializer::toText(copy.layout), text);
}

void TestReportSerializer::storedForm()
{
    // Any change to the stored format shows up as a difference from grouping.json.
    golden::compare(QStringLiteral("grouping.json"), ReportSerializer::toText(fixtures::grouping().layout));
}

void TestReportSerializer::everyProperty()
{
    ReportTemplate report;
    // Properties are set to unusual values: negative x, a negative line height, a zero pen width,
    // a fractional font size and a three-decimal bar height. A property dropped or rounded in
    // either direction then breaks the equality at the end.
    report.page = fixtures::custom(1725, 1025, 0);
    report.page.orientation = ReportPage::Orientation::Landscape;
    report.page.marginTop = 33;
    ReportItem text = fixtures::text(-10, 5, 333, 41, "[X]", "#,0.00", ReportItem::Align::Center);
    text.font = ReportFont { QStringLiteral("DejaVu Serif"), 8.5, true, true, true };
    text.wordWrap = text.growToFit = true;
    ReportItem box = fixtures::line(0, 0, 100, 50);
    box.kind = ReportItem::Kind::Box;
    box.penWidth = 0;
    box.fill = QStringLiteral("#102030");
    box.stretchWithBand = true;
    ReportItem diagonal = fixtures::line(10, 50, 100, -40);
    diagonal.penWidth = 5;
    ReportItem picture = fixtures::line(0, 0, 10, 10);
    picture.kind = ReportItem::Kind::Image;
    picture.imageData = fixtures::png(2, 2, Qt::red);
    picture.keepAspect = false;
    ReportItem bars = fixtures::line(0, 0, 1000, 100);
    bars.kind = ReportItem::Kind::Barcode;
    bars.expression = QStringLiteral("[TX_CODIGO_BARRAS]");
    bars.narrowBar = 0.33;
    bars.ratio = 2.5;
    bars.barHeight = 13.494;
    ReportBand band = fixtures::band(123, { text, box, diagonal, picture, bars });
    // The same band, with all its flags and four columns, fills every band slot, a group and a
    // sub-detail, so each place a band is stored is covered.
    band.growToFit = band.keepTogether = band.startNewPage = band.printWhenEmpty = true;
    band.columns = ReportColumns { 4, 500, 15, 7 };
    report.pipeline = QStringLiteral("Clientes");
    report.title = report.pageHeader = report.summary = report.pageFooter = band;
    report.detail = band;
    report.groups.push_back(ReportGroup { QStringLiteral("[A]"), std::nullopt, band });
    report.subDetails.push_back(ReportSubDetail {
        QStringLiteral("Filhos"), QStringLiteral("ID"), QStringLiteral("ID_PAI"), band, band, std::nullopt });
    ReportTemplate read;
    QString error;
    QVERIFY2(ReportSerializer::fromText(ReportSerializer::toText(report), read, &error), qPrintable(error));
    QVERIFY(read == report);
}

// Every cut of a stored text is refused with a message, but for the one
// that only loses the final line end.
void TestReportSerializer::survivesCutText()
{
    const QString text = ReportSerializer::toText(fixtures::subDetail().layout);
    int refused = 0;
    // Every prefix is tried, from empty up to one character short. For a text of 500 characters
    // that is 500 cuts, of which 499 must be refused, each with a message.
    for (qsizetype n = 0; n < text.size(); ++n) {
        ReportTemplate report;
        QString error;
        if (!ReportSerializer::fromText(text.left(n), report, &error)) {
            QVERIFY(!error.isEmpty());
            ++refused;
        }
    }
    // The one accepted cut is text.left(size - 1), which lacks only the final line end.
    QCOMPARE(refused, int(text.size()) - 1);
}

void TestReportSerializer::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A valid format and version with the object left open, so each row adds one bad property.
    const QString head = QStringLiteral("{\"format\": \"relvanta-report\", \"version\": 1, ");
    const QString invalid = QStringLiteral("Modelo de relatório inválido: ");
    // Text that is not JSON reports the parser's message and the position of the error.
    QTest::newRow("not json") << "object TppReport"
                              << "O modelo de relatório não pôde ser lido: illegal value (posição 1)";
    QTest::newRow("other json") << "{\"name\": 1}"
                                << "O texto não é um modelo de relatório deste programa";
    QTest::newRow("no version") << "{\"format\": \"relvanta-report\"}"
                                << "O modelo de relatório não informa uma versão válida";
    QTest::newRow("newer version") << "{\"format\": \"relvanta-report\", \"version\": 2}"
                                   << "O modelo de relatório é da versão 2, mais nova que a deste programa (1)";
    QTest::newRow("unknown property") << head + "\"colour\": \"red\"}"
                                      << invalid + "colour: propriedade desconhecida 'colour'";
    QTest::newRow("unknown paper") << head + "\"page\": {\"paper\": \"A3\"}}"
                                   << invalid + "page.paper: valor desconhecido 'A3' (use A4, Letter, Custom)";
    QTest::newRow("three margins") << head + "\"page\": {\"margins\": [1, 2, 3]}}"
                                   << invalid
            + "page.margins: quatro medidas esperadas (esquerda, topo, direita, base)";
    QTest::newRow("negative height") << head + "\"detail\": {\"height\": -5}}"
                                     << invalid + "detail.height: valor fora dos limites: -5";
    QTest::newRow("item type") << head + "\"detail\": {\"height\": 5, \"items\": [{\"type\": \"circle\"}]}}"
                               << invalid
            + "detail.items[0].type: valor desconhecido 'circle' (use text, line, box, image, barcode, pix)";
    QTest::newRow("font size") << head
            + "\"title\": {\"items\": [{\"type\": \"text\", \"font\": {\"size\": \"big\"}}]}}"
                               << invalid + "title.items[0].font.size: número esperado";
    // mask is refused on a line item, so properties are checked against the item's kind, not
    // against all kinds.
    QTest::newRow("property of other kind")
        << head + "\"detail\": {\"items\": [{\"type\": \"line\", \"mask\": \"0\"}]}}"
        << invalid + "detail.items[0]: propriedade desconhecida 'mask'";
    QTest::newRow("columns") << head + "\"detail\": {\"columns\": {\"count\": 0}}}"
                             << invalid + "detail.columns.count: valor fora dos limites: 0";
    QTest::newRow("groups") << head + "\"groups\": {}}" << invalid + "groups: lista esperada";
}

void TestReportSerializer::refuses()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Starting from a full template shows that a refused read leaves every field as it was, with
    // nothing half read.
    ReportTemplate report = fixtures::grouping().layout;
    const ReportTemplate before = report;
    QString error;
    QVERIFY(!ReportSerializer::fromText(text, report, &error));
    QCOMPARE(error, message);
    QVERIFY(report == before);
}

QTEST_MAIN(TestReportSerializer)
#include "tst_reportserializer.moc"

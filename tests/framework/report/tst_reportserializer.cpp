/*
 * Checks ReportSerializer in both directions against the shared report fixtures. Each fixture's
 * layout is written to text, read back into an emptied template, and must compare equal, produce
 * the same run dump and write the same text again, so nothing is lost or reordered between the two
 * calls. The grouping fixture's text is matched against a stored golden file. Each malformed text
 * in a table must fail with one exact message while the target template stays untouched.
 */
#include "GoldenFile.h"
#include "ReportFixtures.h"

#include "framework/report/ReportSerializer.h"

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
    void refuses_data();
    void refuses();
};

void TestReportSerializer::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    // One row per fixture name, so a newly added fixture is covered without touching this test.
    for (const QString &name : fixtures::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestReportSerializer::roundTrip()
{
    QFETCH(QString, name);
    const fixtures::Fixture original = fixtures::byName(name);
    const QString text = ReportSerializer::toText(original.layout);
    fixtures::Fixture copy = original;
    // Emptied first, so every property must come from the text; a field the reader skipped would
    // otherwise keep its original value and hide the loss.
    copy.layout = ReportTemplate();
    QString error;
    QVERIFY2(ReportSerializer::fromText(text, copy.layout, &error), qPrintable(error));
    QVERIFY(copy.layout == original.layout);
    // Equal templates could still lay out differently if equality skipped a field, so the pages of
    // both runs are compared too.
    QCOMPARE(copy.run().dump(), original.run().dump());
    // Writing the read copy must reproduce the first text exactly, which keeps the output stable
    // across repeated loads and saves.
    QCOMPARE(ReportSerializer::toText(copy.layout), text);
}

void TestReportSerializer::storedForm()
{
    golden::compare(QStringLiteral("grouping.json"), ReportSerializer::toText(fixtures::grouping().layout));
}

void TestReportSerializer::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A valid header left open with a trailing comma and space: each row below appends one bad
    // property and the closing brace.
    const QString head = QStringLiteral("{\"format\": \"relvanta-report\", \"version\": 1, ");
    const QString invalid = QStringLiteral("Modelo de relatório inválido: ");
    QTest::newRow("not json") << "object TppReport" << "O modelo de relatório não pôde ser lido: illegal value (posição 1)";
    QTest::newRow("other json") << "{\"name\": 1}" << "O texto não é um modelo de relatório deste programa";
    QTest::newRow("no version") << "{\"format\": \"relvanta-report\"}"
                                << "O modelo de relatório não informa uma versão válida";
    QTest::newRow("newer version") << "{\"format\": \"relvanta-report\", \"version\": 2}"
                                   << "O modelo de relatório é da versão 2, mais nova que a deste programa (1)";
    // Errors name the dotted path to the bad value, with list indices where items are involved.
    QTest::newRow("unknown property") << head + "\"colour\": \"red\"}"
                                      << invalid + "colour: propriedade desconhecida 'colour'";
    QTest::newRow("unknown paper") << head + "\"page\": {\"paper\": \"A3\"}}"
                                   << invalid + "page.paper: valor desconhecido 'A3' (use A4, Letter, Custom)";
    QTest::newRow("three margins") << head + "\"page\": {\"margins\": [1, 2, 3]}}"
                                   << invalid + "page.margins: quatro medidas esperadas (esquerda, topo, direita, base)";
    QTest::newRow("negative height") << head + "\"detail\": {\"height\": -5}}"
                                     << invalid + "detail.height: valor fora dos limites: -5";
    QTest::newRow("item type") << head + "\"detail\": {\"height\": 5, \"items\": [{\"type\": \"circle\"}]}}"
                               << invalid + "detail.items[0].type: valor desconhecido 'circle' (use text, line, box, image, barcode)";
    QTest::newRow("font size") << head + "\"title\": {\"items\": [{\"type\": \"text\", \"font\": {\"size\": \"big\"}}]}}"
                               << invalid + "title.items[0].font.size: número esperado";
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
    // Starts from a full fixture rather than an empty template, so any property set before the
    // failure would show in the comparison at the end.
    ReportTemplate report = fixtures::grouping().layout;
    const ReportTemplate before = report;
    QString error;
    QVERIFY(!ReportSerializer::fromText(text, report, &error));
    QCOMPARE(error, message);
    QVERIFY(report == before);
}

QTEST_MAIN(TestReportSerializer)
#include "tst_reportserializer.moc"

/*
 * Checks the band walk, item ids, item property descriptions, stored text and text printing that
 * the report designer relies on. The helpers bandNames and ids collect what ReportBands::forEach
 * visits, and everyBand builds a template that holds every band role. Each test builds a template
 * from the fixtures and then either round-trips it through ReportSerializer::toText and fromText,
 * or runs it through ReportLayout into a ReportDocument and inspects the dump or the primitives.
 * The data-driven tests pair each slot with a _data slot whose rows reach it through QFETCH.
 */
#include "support/report/ReportFixtures.h"

#include "report/ReportBands.h"
#include "report/ReportDocument.h"
#include "report/ReportItemProperties.h"
#include "report/ReportLayout.h"
#include "report/ReportSerializer.h"
#include "report/ReportTextMeasure.h"
#include "report/TablePipeline.h"

#include <QTest>

// What the designer builds on: the one walk over the bands, item ids that
// survive the stored text, and the property descriptions the serializer
// reads and writes through.
class TestReportBands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void walksInPrintingOrder();
    void findsBands();
    void assignsIds();
    void idsInStoredText();
    void textWithoutIdsLoads();
    void layoutErrorNamesTheItem();
    // QtTest runs each _data slot first and then calls the matching slot once for each row it
    // adds.
    void everyDescribedPropertyIsStored_data();
    void everyDescribedPropertyIsStored();
    void refusesUnknownProperty_data();
    void refusesUnknownProperty();
    void textFrameGrowsWithTheText();
    void elidedTextEndsInEllipsis_data();
    void elidedTextEndsInEllipsis();
    void olderStoredTextPrintsCut();
};

namespace {

// Keeps the place names in the order forEach visits the bands, so the result shows both the walk
// order and which bands are present.
QStringList bandNames(const ReportTemplate &report)
{
    QStringList names;
    ReportBands::forEach(report, [&names](const ReportBandPlace &place, const ReportBand &) { names << place.name(); });
    return names;
}

// Lists item ids exactly as they are held, band by band in walk order, so items that have not been
// numbered show whatever id they carry.
QList<int> ids(const ReportTemplate &report)
{
    QList<int> list;
    ReportBands::forEach(report, [&list](const ReportBandPlace &, const ReportBand &band) {
        for (const ReportItem &item : band.items)
            list << item.id;
    });
    return list;
}

// Adds a second, nested group with two empty bands to the grouping fixture and takes the
// subdetails of the subDetail fixture, so that the walk meets twelve bands.
ReportTemplate everyBand()
{
    ReportTemplate t = fixtures::grouping().layout;
    t.groups.push_back(
        ReportGroup { QStringLiteral("[CD_DOCUMENTO]"), fixtures::band(10, {}), fixtures::band(20, {}) });
    t.subDetails = fixtures::subDetail().layout.subDetails;
    return t;
}

} // namespace

// Group headers run from the outer to the inner group and footers from the inner to the outer; the
// subdetail bands follow the detail, and the page footer comes last, after the summary.
void TestReportBands::walksInPrintingOrder()
{
    QCOMPARE(bandNames(everyBand()),
        (QStringList { "Título", "Cabeçalho de página", "Cabeçalho do grupo 1", "Cabeçalho do grupo 2", "Detalhe",
            "Cabeçalho do subdetalhe 1", "Subdetalhe 1", "Rodapé do subdetalhe 1", "Rodapé do grupo 2",
            "Rodapé do grupo 1", "Resumo", "Rodapé de página" }));
    // An empty template has no bands at all, so forEach skips every band that is absent.
    QCOMPARE(bandNames(ReportTemplate()), QStringList());
}

// Single bands are addressed with index -1. An index past the list, such as group 5, or a band
// that has been reset, gives a null pointer.
void TestReportBands::findsBands()
{
    ReportTemplate t = everyBand();
    // Group index 1 is the nested group that everyBand adds.
    QCOMPARE(ReportBands::find(t, { ReportBandRole::GroupFooter, 1 }), &*t.groups[1].footer);
    QCOMPARE(ReportBands::find(t, { ReportBandRole::SubDetail, 0 }), &t.subDetails[0].detail);
    QCOMPARE(ReportBands::find(t, { ReportBandRole::Detail, -1 }), &*t.detail);
    QVERIFY(!ReportBands::find(t, { ReportBandRole::GroupHeader, 5 }));
    t.title.reset();
    QVERIFY(!ReportBands::find(t, { ReportBandRole::Title, -1 }));
}

// After assignIds the ids are unique and nonzero. The first holder of a duplicated id keeps it,
// and lastId reports the highest id assigned.
void TestReportBands::assignsIds()
{
    ReportTemplate t = fixtures::grouping().layout;
    t.detail->items[1].id = 3;
    t.detail->items[2].id = 3; // taken twice: the second gets a new number
    ReportBands::assignIds(t);
    const QList<int> assigned = ids(t);
    QCOMPARE(QSet<int>(assigned.begin(), assigned.end()).size(), assigned.size());
    QVERIFY(!assigned.contains(0));
    QCOMPARE(t.detail->items[1].id, 3);
    QVERIFY(t.detail->items[2].id != 3);
    QCOMPARE(ReportBands::lastId(t), *std::max_element(assigned.begin(), assigned.end()));

    // Assigning again changes nothing.
    const ReportTemplate before = t;
    ReportBands::assignIds(t);
    QVERIFY(t == before);

    // findItem also reports through the optional out pointer where the item lives. Id 0 and an id
    // no item has both give null.
    ReportBandPlace where;
    QCOMPARE(ReportBands::findItem(t, t.detail->items[2].id, &where), &t.detail->items[2]);
    QCOMPARE(where, (ReportBandPlace { ReportBandRole::Detail, -1 }));
    QVERIFY(!ReportBands::findItem(t, 0));
    QVERIFY(!ReportBands::findItem(t, 9999));
}

void TestReportBands::idsInStoredText()
{
    ReportTemplate t = fixtures::grouping().layout;
    ReportBands::assignIds(t);
    const QString text = ReportSerializer::toText(t);
    // This match depends on the writer's key order and spacing: the id follows the type and comes
    // before x.
    QVERIFY(text.contains(QStringLiteral("{\"type\": \"text\", \"id\": 1, \"x\": 0")));
    ReportTemplate read;
    QString error;
    QVERIFY2(ReportSerializer::fromText(text, read, &error), qPrintable(error));
    QVERIFY(read == t);
    QCOMPARE(ids(read), ids(t));
}

// A text stored before items had ids reads as it did: no ids, the same
// text written back, the same pages; the designer numbers the items.
void TestReportBands::textWithoutIdsLoads()
{
    const fixtures::Fixture f = fixtures::grouping();
    const QString stored = ReportSerializer::toText(f.layout);
    // The fixture items carry no ids, and the writer leaves the key out for them.
    QVERIFY(!stored.contains(QStringLiteral("\"id\"")));
    ReportTemplate read;
    QVERIFY(ReportSerializer::fromText(stored, read));
    // Reading and writing back must give the same text, byte for byte.
    QCOMPARE(ReportSerializer::toText(read), stored);
    ReportBands::assignIds(read);
    QVERIFY(!ids(read).contains(0));

    const auto pages = [&f](const ReportTemplate &layout) {
        ReportDocument document;
        ReportLayout run(layout, f.pipelines());
        run.setPrintMoment(fixtures::PrintMoment);
        return run.run(document) ? document.dump() : QString();
    };
    QVERIFY(!pages(f.layout).isEmpty());
    QCOMPARE(pages(read), pages(f.layout));
}

// The error names the band, the item's position counting from 1 (items[1] is reported as item 2)
// and its id after '#', here "Detalhe, item 2 (#42)".
void TestReportBands::layoutErrorNamesTheItem()
{
    fixtures::Fixture f = fixtures::grouping();
    f.layout.detail->items[1].expression = QStringLiteral("[Vendas.TX_NOME]");
    f.layout.detail->items[1].id = 42;
    ReportDocument document;
    ReportLayout run(f.layout, f.pipelines());
    QVERIFY(!run.run(document));
    QVERIFY2(run.errors().join(u'\n').contains(QStringLiteral("Detalhe, item 2 (#42)")),
        qPrintable(run.errors().join(u'\n')));
}

// One row per kind, named by kindNames. The row index is cast to ReportItem::Kind, so kindNames
// must follow the order of the enum.
void TestReportBands::everyDescribedPropertyIsStored_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 0; kind < ReportItemProperties::kindNames().size(); ++kind)
        QTest::newRow(qPrintable(ReportItemProperties::kindNames().at(kind))) << kind;
}

// Each property set away from its default alone comes back from the
// stored text, under its own key.
void TestReportBands::everyDescribedPropertyIsStored()
{
    QFETCH(int, kind);
    using Type = ReportProperty<ReportItem>::Type;
    // Every property starts from a fresh item, so the changed property is the only one that
    // differs from its default.
    for (const ReportProperty<ReportItem> &p : ReportItemProperties::of(ReportItem::Kind(kind))) {
        ReportItem item;
        item.kind = ReportItem::Kind(kind);
        item.id = 7;
        QVariant changed;
        // Each type gets a value that differs from the default: lengths and numbers are shifted
        // from the default, a signed length gets a negative value, a flag is inverted, text and
        // mask share a mask string, and a picture is a 2 by 2 blue PNG.
        switch (p.type) {
        case Type::Length:
            changed = p.get(item).toInt() + 15;
            break;
        case Type::SignedLength:
            changed = -25;
            break;
        case Type::Number:
            changed = p.get(item).toDouble() + 1.5;
            break;
        case Type::Integer:
            changed = p.get(item).toInt() + 1;
            break;
        case Type::Flag:
            changed = !p.get(item).toBool();
            break;
        case Type::Text:
        case Type::Mask:
            changed = QStringLiteral("#,##0.00");
            break;
        case Type::Choice:
            changed = 1;
            break;
        case Type::Picture:
            changed = fixtures::png(2, 2, Qt::blue);
            break;
        }
        p.set(item, changed);
        ReportTemplate t;
        t.detail = fixtures::band(100, { item });
        const QString text = ReportSerializer::toText(t);
        // The property's name must appear quoted in the text; otherwise the property was not
        // written.
        QVERIFY2(text.contains(QStringLiteral("\"%1\"").arg(p.name())), p.key);
        ReportTemplate read;
        QString error;
        QVERIFY2(ReportSerializer::fromText(text, read, &error), qPrintable(error));
        // Both the single value and the whole template must survive the round trip.
        QCOMPARE(p.get(read.detail->items[0]), changed);
        QVERIFY2(read == t, p.key);
    }
}

// Each row holds one item in JSON and the error expected for it, with a path that leads down to
// the offending key, such as detail.items[0].font.size.
void TestReportBands::refusesUnknownProperty_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("error");
    QTest::newRow("mask on a line") << R"({"type": "line", "mask": "0"})"
                                    << "detail.items[0]: propriedade desconhecida 'mask'";
    QTest::newRow("fill on a text") << R"({"type": "text", "fill": "#ffffff"})"
                                    << "detail.items[0]: propriedade desconhecida 'fill'";
    QTest::newRow("unknown font key") << R"({"type": "text", "font": {"weight": 3}})"
                                      << "detail.items[0].font: propriedade desconhecida 'weight'";
    QTest::newRow("font size too small") << R"({"type": "text", "font": {"size": 0.5}})"
                                         << "detail.items[0].font.size: valor fora dos limites: 0.5";
    QTest::newRow("id zero") << R"({"type": "box", "id": 0})"
                             << "detail.items[0].id: valor fora dos limites: 0";
    QTest::newRow("id not whole") << R"({"type": "box", "id": 1.5})"
                                  << "detail.items[0].id: número inteiro esperado";
    QTest::newRow("bad align") << R"({"type": "text", "align": "middle"})"
                               << "detail.items[0].align: valor desconhecido 'middle' (use left, center, right)";
}

void TestReportBands::refusesUnknownProperty()
{
    QFETCH(QString, item);
    QFETCH(QString, error);
    // Wraps the item in an otherwise valid version 1 document with a detail band of height 5, so
    // that the item is the only thing that can be refused.
    const QString text
        = QStringLiteral(R"({"format": "relvanta-report", "version": 1, "detail": {"height": 5, "items": [%1]}})")
              .arg(item);
    ReportTemplate read;
    QString message;
    QVERIFY(!ReportSerializer::fromText(text, read, &message));
    QCOMPARE(message, QStringLiteral("Modelo de relatório inválido: ") + error);
}

// A framed text prints a rectangle around its designed place, as much
// taller as the text grows; without the frame, none.
void TestReportBands::textFrameGrowsWithTheText()
{
    // Two rows: a short text that fits on one line, and a long one that wraps and so makes the
    // item grow.
    auto rows = std::make_shared<TablePipeline>(QStringLiteral("Linhas"), QStringList { QStringLiteral("TX") },
        QList<QVariantList> { { QStringLiteral("curto") },
            { QStringLiteral("um texto longo o bastante para "
                             "ocupar mais de uma linha") } });
    // Sizes are in tenths of a millimetre, and the dump shows millimetres. Width 300 and height 50
    // print as "30.0 5.0", and pen 3 prints as "pen 0.3".
    ReportItem text = fixtures::text(100, 0, 300, 50, QStringLiteral("[TX]"));
    text.wordWrap = text.growToFit = text.frame = true;
    text.penWidth = 3;
    ReportTemplate t;
    t.page = fixtures::custom(1000, 1000);
    t.pipeline = QStringLiteral("Linhas");
    t.detail = fixtures::band(60, { text });
    t.detail->growToFit = true;
    const auto boxes = [&rows](const ReportTemplate &layout) {
        ReportDocument document;
        ReportLayout run(layout, { rows.get() });
        if (!run.run(document))
            return QStringList { run.errors().join(u'\n') };
        QStringList found;
        for (const QString &line : document.dump().split(u'\n')) {
            if (line.trimmed().startsWith(QLatin1String("box")))
                found << line.trimmed();
        }
        return found;
    };
    const QStringList framed = boxes(t);
    // One box per row. The short row keeps the designed 30 by 5 size, while the long row's box is
    // taller, so its size text differs.
    QCOMPARE(framed.size(), 2);
    QVERIFY2(framed[0].contains(QStringLiteral(" 30.0 5.0 pen 0.3")), qPrintable(framed.join(u'\n')));
    QVERIFY2(!framed[1].contains(QStringLiteral(" 30.0 5.0 pen")), qPrintable(framed.join(u'\n')));
    t.detail->items[0].frame = false;
    // Without the frame, neither row prints a box.
    QCOMPARE(boxes(t), QStringList());

    ReportTemplate read;
    // A frame that is off is read back as off.
    QVERIFY(ReportSerializer::fromText(ReportSerializer::toText(t), read));
    QVERIFY(!read.detail->items[0].frame);
    t.detail->items[0].frame = true;
    // The pen is stored in millimetres, directly after the frame flag.
    QVERIFY(ReportSerializer::toText(t).contains(QStringLiteral("\"frame\": true, \"pen\": 0.3")));
}

namespace {

// The texts printed for one row of TX in a 50 mm item of `height` tenths.
QStringList printed(const QString &value, bool elide, bool wordWrap, int height, double *widest = nullptr)
{
    // Builds a one-row pipeline and an item 500 wide at x 100 in a band of height 200, on a 1000
    // by 1000 page.
    TablePipeline rows(QStringLiteral("Linhas"), { QStringLiteral("TX") }, { { value } });
    ReportItem text = fixtures::text(100, 0, 500, height, QStringLiteral("[TX]"));
    text.elide = elide;
    text.wordWrap = wordWrap;
    ReportTemplate t;
    t.page = fixtures::custom(1000, 1000);
    t.pipeline = QStringLiteral("Linhas");
    t.detail = fixtures::band(200, { text });
    ReportDocument document;
    ReportLayout run(t, { &rows });
    // A failed run returns the error text as the only line, so the comparison in the test shows
    // it.
    if (!run.run(document))
        return { run.errors().join(u'\n') };
    QStringList lines;
    ReportTextMeasure measure;
    // Only the first page is read, and only its text primitives. widest is measured with the font
    // the document stores at the primitive's font index.
    for (const ReportPrimitive &p : document.pages.front()) {
        if (p.kind != ReportPrimitive::Kind::Text)
            continue;
        lines << p.text;
        if (widest)
            *widest = qMax(*widest, measure.width(p.text, document.fonts[size_t(p.font)]));
    }
    return lines;
}

} // namespace

// A text item that elides ends a line too wide for it in "…" within its
// width, and the last line it keeps when it holds fewer lines than the
// text needs; a text that fits prints whole, and without the flag a line is
// printed whole (and cut by the painter at the edge).
void TestReportBands::elidedTextEndsInEllipsis_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("elide");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("lines");
    const QString longo = QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA ALBUQUERQUE");
    QTest::newRow("fits") << "ANA" << true << false << 50 << QStringList { "ANA" };
    // A single line that is too wide is cut to fit, and the ellipsis is counted within the 500
    // width.
    QTest::newRow("too wide") << longo << true << false << 50 << QStringList { "MARIA APARECIDA DOS S…" };
    QTest::newRow("too wide, no flag") << longo << false << false << 50 << QStringList { longo };
    // Height 90 holds two lines, so the third line is dropped and the second one ends in the
    // ellipsis.
    QTest::newRow("wrapped, lines left out")
        << longo << true << true << 90 << QStringList { "MARIA APARECIDA DOS", "SANTOS FERREIRA DE…" };
    // This text needs only two lines, so both print whole and neither gets an ellipsis.
    QTest::newRow("wrapped, all lines kept")
        << "ANA MARIA DE SOUZA E SILVA" << true << true << 90 << QStringList { "ANA MARIA DE SOUZA E", "SILVA" };
}

void TestReportBands::elidedTextEndsInEllipsis()
{
    QFETCH(QString, value);
    QFETCH(bool, elide);
    QFETCH(bool, wordWrap);
    QFETCH(int, height);
    QFETCH(QStringList, lines);
    // widest starts at 0 and is raised to the widest printed line. The check applies only when
    // eliding, because without the flag a line may be wider than 500.
    double widest = 0;
    QCOMPARE(printed(value, elide, wordWrap, height, &widest), lines);
    if (elide)
        QVERIFY2(widest <= 500, qPrintable(QString::number(widest)));
}

// Layouts stored before items could elide read as not eliding, and the
// flag is stored only when it is on.
void TestReportBands::olderStoredTextPrintsCut()
{
    // The stored text has no elide key. Its width of 30 is in millimetres, as the stored form
    // uses.
    const QString older = QStringLiteral(R"({"format": "relvanta-report", "version": 1, "detail": {"height": 5, )"
                                         R"("items": [{"type": "text", "width": 30, "height": 5}]}})");
    ReportTemplate read;
    QString error;
    QVERIFY2(ReportSerializer::fromText(older, read, &error), qPrintable(error));
    QVERIFY(!read.detail->items[0].elide);
    // Off is the default, and a flag that is off is not written.
    QVERIFY(!ReportSerializer::toText(read).contains(QStringLiteral("elide")));
    read.detail->items[0].elide = true;
    QVERIFY(ReportSerializer::toText(read).contains(QStringLiteral("\"elide\": true")));
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestReportBands)
#include "tst_reportbands.moc"

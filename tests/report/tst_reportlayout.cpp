/*
 * Runs report fixtures through layout and checks the pages they produce against golden dumps,
 * along with the errors of templates that cannot be laid out. A fixture's run collects errors into
 * a list, and each case here expects either no error or one exact message. The last case checks
 * that a band taller than the page is split between its items across pages.
 */
#include "GoldenFile.h"
#include "support/report/ReportFixtures.h"

#include <QTest>

// Templates with fixture data laid out into pages, compared with the
// reviewed dumps under golden/.
class TestReportLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void golden_data();
    void golden();
    void refusesBrokenTemplates_data();
    void refusesBrokenTemplates();
    void pageWithoutRoom();
    void bandTallerThanPage();
};

void TestReportLayout::golden_data()
{
    QTest::addColumn<QString>("name");
    // There is one row per fixture name, and each is compared with the dump named after it plus
    // .txt.
    for (const QString &name : fixtures::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestReportLayout::golden()
{
    QFETCH(QString, name);
    QStringList errors;
    const ReportDocument document = fixtures::byName(name).run(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    golden::compare(name + QStringLiteral(".txt"), document.dump());
}

void TestReportLayout::refusesBrokenTemplates_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown field") << "[Recebimentos.TX_NOMEX]"
                                   << "Detalhe, item 1: campo desconhecido [Recebimentos.TX_NOMEX]";
    QTest::newRow("unknown pipeline") << "[Clientes.TX_NOME]"
                                      << "Detalhe, item 1: pipeline 'Clientes' não encontrado";
    // The expression is 30 characters long, so the missing ')' is reported at 31.
    QTest::newRow("syntax") << "'Total: ' + Sum([VL_DOCUMENTO]"
                            << "Detalhe, item 1: ')' esperado (posição 31)";
}

void TestReportLayout::refusesBrokenTemplates()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    fixtures::Fixture f = fixtures::grouping();
    // Only the first detail item is replaced. Messages name the band and the 1-based item, and a
    // template with an error yields no pages.
    f.layout.detail->items.front().expression = expression;
    QStringList errors;
    const ReportDocument document = f.run(&errors);
    QCOMPARE(errors, QStringList { message });
    QCOMPARE(document.pageCount(), 0);
}

void TestReportLayout::pageWithoutRoom()
{
    fixtures::Fixture f = fixtures::grouping();
    // A top margin of 900 leaves no height for bands, which is reported as a single page error.
    f.layout.page.marginTop = 900;
    QStringList errors;
    f.run(&errors);
    QCOMPARE(errors, QStringList { "Página: as margens, o cabeçalho e o rodapé não deixam espaço para as bandas" });
}

// A band designed taller than the page is cut between its items and goes
// on over as many pages as it needs.
void TestReportLayout::bandTallerThanPage()
{
    fixtures::Fixture f = fixtures::growing(true);
    std::vector<ReportItem> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(fixtures::text(0, i * 50, 900, 50, QStringLiteral("'linha %1'").arg(i + 1)));
    f.layout.detail = fixtures::band(2000, items);
    QStringList errors;
    const ReportDocument document = f.run(&errors);
    QVERIFY(errors.isEmpty());
    QCOMPARE(document.pageCount(), 4 * 3);
    QCOMPARE(document.pages.front().front().text, QStringLiteral("linha 1"));
    QCOMPARE(document.pages.back().back().text, QStringLiteral("linha 40"));
    // No primitive on any page may end below 850.
    for (const ReportDocument::Page &page : document.pages) {
        for (const ReportPrimitive &p : page)
            QVERIFY(p.y + p.height <= 850);
    }
}

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"

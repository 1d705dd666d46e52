/*
 * Checks the Interleaved 2 of 5 encoder and the symbol width derived from it. The encoder returns
 * one bool per element, true for wide, with bars and spaces alternating from a bar. Input that is
 * not made only of the digits 0-9 gives an empty pattern and a width of zero.
 */
#include "report/ReportBarcode.h"

#include <QTest>

// Interleaved 2 of 5 as printed on bank slips: 44 digits, no check digit.
class TestReportBarcode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void slipOf44Digits();
    void pairPattern();
    void refusesWhatIsNotDigits_data();
    void refusesWhatIsNotDigits();
};

void TestReportBarcode::slipOf44Digits()
{
    const QString digits = QStringLiteral("23793381286000000123456789012345678901234567");
    const std::vector<bool> elements = ReportBarcode::interleaved2of5(digits);
    // start (4) + 22 pairs of 10 + stop (3); bars and spaces alternate from a bar
    QCOMPARE(int(elements.size()), 4 + 22 * 10 + 3);
    // Even indices are bars. Each wide element counts three narrow units here, matching the ratio
    // 3.0 that is passed to symbolWidth.
    int bars = 0;
    int wide = 0;
    int narrowUnits = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        bars += i % 2 == 0;
        wide += elements[i];
        narrowUnits += elements[i] ? 3 : 1;
    }
    // The 227 elements hold 114 bars and 89 wide elements (four per pair plus one in the stop), so
    // the total is 227 + 89 × 2 = 405 narrow units.
    QCOMPARE(bars, 114);
    QCOMPARE(wide, 22 * 4 + 1);
    QCOMPARE(narrowUnits, 405);
    QCOMPARE(std::vector<bool>(elements.begin(), elements.begin() + 4), std::vector<bool>(4, false));
    QCOMPARE(std::vector<bool>(elements.end() - 3, elements.end()), (std::vector<bool> { true, false, false }));
    // 405 units × 0.267 = 108.135, so the width is the narrow width times the unit count, with
    // nothing added around the symbol.
    QCOMPARE(QString::number(ReportBarcode::symbolWidth(digits, 0.267, 3.0), 'f', 3), QStringLiteral("108.135"));
}

void TestReportBarcode::pairPattern()
{
    // "38": 3 = WWNNN in the bars, 8 = WNNWN in the spaces
    const std::vector<bool> elements = ReportBarcode::interleaved2of5(QStringLiteral("38"));
    // Dropping the start and stop leaves the single pair, whose even slots carry the bars of 3 and
    // whose odd slots carry the spaces of 8.
    const std::vector<bool> pair(elements.begin() + 4, elements.end() - 3);
    const std::vector<bool> expected { true, true, true, false, false, false, false, true, false, false };
    QCOMPARE(pair, expected);
    // an odd count gets a leading zero
    QCOMPARE(
        ReportBarcode::interleaved2of5(QStringLiteral("123")), ReportBarcode::interleaved2of5(QStringLiteral("0123")));
}

void TestReportBarcode::refusesWhatIsNotDigits_data()
{
    QTest::addColumn<QString>("digits");
    QTest::newRow("empty") << QString();
    QTest::newRow("letter") << "12a4";
    QTest::newRow("blank inside") << "12 34";
}

void TestReportBarcode::refusesWhatIsNotDigits()
{
    QFETCH(QString, digits);
    QVERIFY(ReportBarcode::interleaved2of5(digits).empty());
    QCOMPARE(ReportBarcode::symbolWidth(digits, 0.267, 3.0), 0.0);
}

QTEST_MAIN(TestReportBarcode)
#include "tst_reportbarcode.moc"

/*
 * Qt tests for Money, an amount held as a signed integer count of units, ten thousand units to the
 * whole, as the parse rows show ("123,45" gives 1234500). Each data-driven slot has a _data method
 * that adds columns and rows, and the slot then runs once per row with the fetched values. The
 * rows cover comma-decimal, dot-grouped text, rounding to cents, display formatting, exact
 * multiplication and conversion to and from stored doubles. They also cover the ±MaximumUnits
 * range, where try* conversions refuse and plain ones hold at the end, and check that every
 * displayed text parses back to the same display.
 */
#include "data/Money.h"

#include <QTest>

class TestMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void roundsHalvesAwayFromZero_data();
    void roundsHalvesAwayFromZero();
    void formats();
    void multipliesExactly();
    void storedDoubleRoundTrip();
    void range_data();
    void range();
    void shownReadsBack_data();
    void shownReadsBack();
};

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qlonglong>("units");
    // A comma is the decimal mark and dots group thousands: 123,45 × 10000 = 1234500 units.
    QTest::newRow("comma decimals") << "123,45" << true << 1234500LL;
    QTest::newRow("grouped") << "1.234.567,8" << true << 12345678000LL;
    // With no comma, "1234.56" takes the dot as the decimal mark, yet "1.234" below takes it as
    // grouping, giving 1234 whole, or 12340000 units.
    QTest::newRow("dot decimals") << "1234.56" << true << 12345600LL;
    QTest::newRow("dot thousands") << "1.234" << true << 12340000LL;
    QTest::newRow("negative") << " -0,5 " << true << -5000LL;
    // Four decimals is the finest unit, so 0,0001 is 1 unit, and a fifth decimal is refused rather
    // than rounded.
    QTest::newRow("four decimals") << "0,0001" << true << 1LL;
    QTest::newRow("five decimals") << "0,00001" << false << 0LL;
    QTest::newRow("letters") << "12a" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("only comma") << "," << false << 0LL;
    // MaximumUnits is 10^18 units, which is 10^14 whole; it is accepted with either sign, and one
    // unit beyond it is refused.
    QTest::newRow("the largest amount") << "100.000.000.000.000,0000" << true << 1000000000000000000LL;
    QTest::newRow("just below it") << "-99.999.999.999.999,9999" << true << -999999999999999999LL;
    QTest::newRow("just above it") << "100.000.000.000.000,0001" << false << 0LL;
    // Leading zeros count toward no digit limit, while twenty significant digits exceed the range.
    QTest::newRow("leading zeros") << "000000000000000000012,5" << true << 125000LL;
    QTest::newRow("twenty digits") << "99999999999999999999" << false << 0LL;
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qlonglong, units);
    const auto m = Money::parse(text);
    QCOMPARE(m.has_value(), valid);
    // units() is read only for valid rows; on refusals the units column is 0 and unused.
    if (valid)
        QCOMPARE(m->units(), units);
}

void TestMoney::roundsHalvesAwayFromZero_data()
{
    QTest::addColumn<qlonglong>("units");
    QTest::addColumn<qlonglong>("rounded");
    // 23450 units is 2,345; the half cent rounds up to 2,35 (23500), and -2,345 rounds down to
    // -2,35.
    QTest::newRow("2.345") << 23450LL << 23500LL;
    QTest::newRow("2.3449") << 23449LL << 23400LL;
    QTest::newRow("-2.345") << -23450LL << -23500LL;
    QTest::newRow("-10.00") << -100000LL << -100000LL;
    // -0,0049 is under half a cent and rounds to zero.
    QTest::newRow("-0.0049") << -49LL << 0LL;
}

void TestMoney::roundsHalvesAwayFromZero()
{
    QFETCH(qlonglong, units);
    QFETCH(qlonglong, rounded);
    QCOMPARE(Money::fromUnits(units).roundedToCents().units(), rounded);
}

void TestMoney::formats()
{
    // 12345678905 units is 1.234.567,8905; the display uses two decimals with dot grouping,
    // rounding 0,8905 to 0,89.
    QCOMPARE(Money::fromUnits(12345678905LL).toDisplayString(), QStringLiteral("1.234.567,89"));
    QCOMPARE(Money::fromUnits(-12345000).toDisplayString(), QStringLiteral("-1.234,50"));
    // 5 units (0,0005) is under half a cent and shows as 0.00 with a dot mark, while 50 units
    // (0,005) is exactly half and rounds away to 0,01.
    QCOMPARE(Money::fromUnits(5).toPlainString(2, QLatin1Char('.')), QStringLiteral("0.00"));
    QCOMPARE(Money::fromUnits(50).toPlainString(2), QStringLiteral("0,01"));
    QCOMPARE(Money::fromWhole(7).toPlainString(0), QStringLiteral("7"));
}

void TestMoney::multipliesExactly()
{
    // 1.234,56 at 2,5 % = 30,864
    const Money rate = Money::fromUnits(25000).dividedBy(100);
    QCOMPARE(Money::fromCents(123456).multipliedBy(rate).units(), 308640LL);
    QCOMPARE((Money::fromCents(10) + Money::fromCents(20)).units(), Money::fromCents(30).units());
}

void TestMoney::storedDoubleRoundTrip()
{
    // As a double, 0.1 + 0.2 lies slightly above 0.3; the conversion rounds to the nearest unit
    // and gives exactly 3000.
    QCOMPARE(Money::fromStoredDouble(0.1 + 0.2).units(), 3000LL);
    QCOMPARE(Money::fromStoredDouble(1234.5678).toStoredDouble(), 1234.5678);
    QCOMPARE(Money::fromStoredDouble(-2.345).units(), -23450LL);
}

void TestMoney::range_data()
{
    QTest::addColumn<int>("conversion");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<qlonglong>("held");
    // The enumerators take 0 to 3, matching the switch cases in range().
    enum { Whole, Cents, Units, Stored };
    const qlonglong max = Money::MaximumUnits;
    // 1234567890123456 whole exceeds 10^14 whole, so tryFromWhole refuses it and fromWhole holds
    // at MaximumUnits.
    QTest::newRow("16-digit whole") << int(Whole) << 1234567890123456.0 << false << max;
    QTest::newRow("largest whole") << int(Whole) << 1e14 << true << max;
    QTest::newRow("negative whole") << int(Whole) << -1e15 << false << -max;
    QTest::newRow("cents") << int(Cents) << 1e17 << false << max;
    QTest::newRow("units") << int(Units) << -9.2e18 << false << -max;
    // As a stored double, 1e15 whole is 10^19 units, past both MaximumUnits and the int64 range.
    QTest::newRow("stored beyond int64") << int(Stored) << 1e15 << false << max;
    QTest::newRow("stored below int64") << int(Stored) << -9.3e14 << false << -max;
    QTest::newRow("stored infinity") << int(Stored) << qInf() << false << max;
    QTest::newRow("stored in range") << int(Stored) << -1234.5 << true << -12345000LL;
}

// Every conversion into an amount refuses a value outside the range
// (try*) or holds it at the range's end; none wraps around.
void TestMoney::range()
{
    QFETCH(int, conversion);
    QFETCH(double, value);
    QFETCH(bool, inRange);
    QFETCH(qlonglong, held);
    // Clamping to ±9.2e18 before the cast keeps the double inside qint64, so the infinity row and
    // the huge values convert without overflow. The Stored case uses the unclamped value instead.
    const auto n = qint64(qBound(-9.2e18, value, 9.2e18));
    std::optional<Money> tried;
    Money plain;
    switch (conversion) {
    case 0:
        tried = Money::tryFromWhole(n);
        plain = Money::fromWhole(n);
        break;
    case 1:
        tried = Money::tryFromCents(n);
        plain = Money::fromCents(n);
        break;
    case 2:
        tried = Money::tryFromUnits(n);
        plain = Money::fromUnits(n);
        break;
    default:
        tried = Money::tryFromStoredDouble(value);
        plain = Money::fromStoredDouble(value);
        break;
    }
    QCOMPARE(tried.has_value(), inRange);
    QCOMPARE(plain.units(), held);
    if (inRange)
        QCOMPARE(tried->units(), held);
    QVERIFY(!Money::tryFromStoredDouble(qQNaN()));
    QCOMPARE(Money::fromStoredDouble(qQNaN()).units(), 0LL);
    // The maximum multiplied by itself holds at the maximum instead of wrapping around.
    QCOMPARE(Money::maximum().multipliedBy(Money::maximum()), Money::maximum());
}

void TestMoney::shownReadsBack_data()
{
    QTest::addColumn<qlonglong>("units");
    QTest::newRow("largest") << qlonglong(Money::MaximumUnits);
    // Shown with fewer than four decimals, 99.999.999.999.999,9999 rounds up to the largest
    // amount, which parse must still accept.
    QTest::newRow("rounds up to the largest") << 999999999999999999LL;
    QTest::newRow("smallest") << -qlonglong(Money::MaximumUnits);
    QTest::newRow("half a cent") << 50LL;
}

// What is shown, at any number of decimals, is an amount parse takes.
void TestMoney::shownReadsBack()
{
    QFETCH(qlonglong, units);
    const Money m = Money::fromUnits(units);
    // decimals runs from 0 to 4, covering every precision down to a single unit.
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const QString shown = m.toDisplayString(decimals);
        const std::optional<Money> back = Money::parse(shown);
        QVERIFY2(back.has_value(), qPrintable(shown));
        QCOMPARE(back->toDisplayString(decimals), shown);
    }
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"

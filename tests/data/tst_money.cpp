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
};

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qlonglong>("units");
    QTest::newRow("comma decimals") << "123,45" << true << 1234500LL;
    QTest::newRow("grouped") << "1.234.567,8" << true << 12345678000LL;
    QTest::newRow("dot decimals") << "1234.56" << true << 12345600LL;
    QTest::newRow("dot thousands") << "1.234" << true << 12340000LL;
    QTest::newRow("negative") << " -0,5 " << true << -5000LL;
    QTest::newRow("four decimals") << "0,0001" << true << 1LL;
    QTest::newRow("five decimals") << "0,00001" << false << 0LL;
    QTest::newRow("letters") << "12a" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("only comma") << "," << false << 0LL;
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qlonglong, units);
    const auto m = Money::parse(text);
    QCOMPARE(m.has_value(), valid);
    if (valid)
        QCOMPARE(m->units(), units);
}

void TestMoney::roundsHalvesAwayFromZero_data()
{
    QTest::addColumn<qlonglong>("units");
    QTest::addColumn<qlonglong>("rounded");
    QTest::newRow("2.345") << 23450LL << 23500LL;
    QTest::newRow("2.3449") << 23449LL << 23400LL;
    QTest::newRow("-2.345") << -23450LL << -23500LL;
    QTest::newRow("-10.00") << -100000LL << -100000LL;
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
    QCOMPARE(Money::fromUnits(12345678905LL).toDisplayString(), QStringLiteral("1.234.567,89"));
    QCOMPARE(Money::fromUnits(-12345000).toDisplayString(), QStringLiteral("-1.234,50"));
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
    QCOMPARE(Money::fromStoredDouble(0.1 + 0.2).units(), 3000LL);
    QCOMPARE(Money::fromStoredDouble(1234.5678).toStoredDouble(), 1234.5678);
    QCOMPARE(Money::fromStoredDouble(-2.345).units(), -23450LL);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"

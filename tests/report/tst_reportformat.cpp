/*
 * Checks ReportFormat::format against number and date masks, and ReportFormat::display for values
 * with no mask. Output uses a decimal comma, dot grouping and Portuguese month and weekday names.
 * Money values come from Money::fromUnits at 10000 units per real, so 12345600 prints as 1.234,56.
 * withoutMask also ties the two functions together: a value that displays as empty must format as
 * empty.
 */
#include "report/ReportFormat.h"

#include "data/Money.h"

#include <QDateTime>
#include <QTest>

// Number and date masks written the Brazilian way.
class TestReportFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void withoutMask_data();
    void withoutMask();
};

namespace {
// Wraps a Money built from units, using the 1/10000 step seen in the rows below.
QVariant money(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}
} // namespace

void TestReportFormat::numbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::newRow("money") << money(12345600) << "#,##0.00"
                           << "1.234,56";
    QTest::newRow("millions") << money(12345678900000) << "#,##0.00"
                              << "1.234.567.890,00";
    // 12350 units are 1,235, and the half rounds up to 1,24; for the negative value it rounds away
    // from zero.
    QTest::newRow("half cent up") << money(12350) << "#,##0.00"
                                  << "1,24";
    QTest::newRow("negative half away") << money(-12350) << "#,##0.00"
                                        << "-1,24";
    QTest::newRow("small") << money(5000) << "#,##0.00"
                           << "0,50";
    // A # before the decimal point prints no digit for a zero integer part.
    QTest::newRow("no leading zero") << money(5000) << "#.00"
                                     << ",50";
    // Sections split by ';' are positive, negative and zero, and the negative section supplies its
    // own sign or parentheses.
    QTest::newRow("negative section") << money(-15300) << "#,0.00;-#,0.00"
                                      << "-1,53";
    QTest::newRow("parentheses") << money(-10000000) << "#,0.00;(#,0.00)"
                                 << "(1.000,00)";
    // 40 units round to 0,00 at two decimals, so the zero section is used; the section is chosen
    // from the rounded value.
    QTest::newRow("zero section") << money(40) << "#,0.00;-#,0.00;'zero'"
                                  << "zero";
    // With no negative section, -0,004 rounds to 0,00 and loses its minus sign.
    QTest::newRow("rounds to zero not negative") << money(-40) << "#,0.00"
                                                 << "0,00";
    QTest::newRow("whole quantity") << QVariant(qint64(-1234)) << "#,0;-#,0"
                                    << "-1.234";
    QTest::newRow("zero padded") << QVariant(qint64(42)) << "00000"
                                 << "00042";
    QTest::newRow("optional decimals") << money(15000) << "0.##"
                                       << "1,5";
    QTest::newRow("prefix and suffix") << money(25000) << "'R$ '#,##0.00' reais'"
                                       << "R$ 2,50 reais";
    // % is copied as a literal, and 2,5 is not multiplied by 100.
    QTest::newRow("percent literal") << money(25000) << "0.0%"
                                     << "2,5%";
    QTest::newRow("six decimals") << money(12345) << "0.000000"
                                  << "1,234500";
}

void TestReportFormat::numbers()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(ReportFormat::format(value, mask), text);
}

void TestReportFormat::dates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    const QDate date(2024, 3, 5);
    const QDateTime moment(date, QTime(9, 7, 3));
    QTest::newRow("dd/mm/yyyy") << QVariant(date) << "dd/mm/yyyy"
                                << "05/03/2024";
    QTest::newRow("dd/mm/yy") << QVariant(date) << "dd/mm/yy"
                              << "05/03/24";
    // Text in apostrophes or double quotes is copied as it stands; mmmm and mmm give the full and
    // the short month name.
    QTest::newRow("spelled") << QVariant(date) << "dd' de 'mmmm' de 'yyyy"
                             << "05 de março de 2024";
    QTest::newRow("double quotes") << QVariant(date) << "d \"de\" mmm"
                                   << "5 de mar";
    QTest::newRow("weekday") << QVariant(date) << "dddd, d/m"
                             << "terça-feira, 5/3";
    // Mask codes are read regardless of case.
    QTest::newRow("upper case") << QVariant(date) << "DD/MM/YYYY"
                                << "05/03/2024";
    // nn is always minutes, while mm means minutes only after an hour code, as the next row shows.
    QTest::newRow("time with nn") << QVariant(moment) << "hh:nn:ss"
                                  << "09:07:03";
    QTest::newRow("minutes after hour") << QVariant(moment) << "dd/mm/yyyy hh:mm"
                                        << "05/03/2024 09:07";
    QTest::newRow("time value") << QVariant(QTime(23, 59, 1)) << "h:nn"
                                << "23:59";
    // An unreadable date in the data prints nothing instead of a name out of the lists.
    QTest::newRow("invalid date, names") << QVariant(QDate()) << "dddd, d 'de' mmmm"
                                         << "";
    // An invalid date or moment gives an empty result for the whole mask, not just for its date
    // parts.
    QTest::newRow("invalid date and time") << QVariant(QDateTime()) << "dd/mm/yyyy hh:nn"
                                           << "";
}

void TestReportFormat::dates()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(ReportFormat::format(value, mask), text);
}

void TestReportFormat::withoutMask_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Without a mask, money drops trailing decimal zeros, giving 1234,5 and 2.
    QTest::newRow("money") << money(12345000) << "1234,5";
    QTest::newRow("whole money") << money(20000) << "2";
    QTest::newRow("integer") << QVariant(qint64(-7)) << "-7";
    QTest::newRow("date") << QVariant(QDate(2024, 12, 31)) << "31/12/2024";
    // A date and time at midnight displays as the date alone.
    QTest::newRow("midnight") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(0, 0))) << "31/12/2024";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(8, 0, 5))) << "31/12/2024 08:00:05";
    QTest::newRow("text keeps mask out") << QVariant(QStringLiteral("Ação")) << "Ação";
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("invalid date") << QVariant(QDate()) << "";
}

void TestReportFormat::withoutMask()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(ReportFormat::display(value), text);
    // Any value that display leaves empty also formats as empty under a number mask, and any other
    // value still prints something.
    QCOMPARE(ReportFormat::format(value, QStringLiteral("#,##0.00")).isEmpty(), text.isEmpty());
}

QTEST_MAIN(TestReportFormat)
#include "tst_reportformat.moc"

/*
 * Qt tests for NumeroDigitado, which reads typed text as a Money according to a kind: Valor, Taxa
 * or Numero. Ler returns an empty optional on refusal and a zero Money for blank text. Recusa
 * builds the refusal message for a field, and TextoTaxa shows a rate in a form that Ler reads back
 * to the same units. The leitura rows come from EntradasNumericas, with one expected result for
 * each kind.
 */
#include "data/NumeroDigitado.h"

#include "support/data/EntradasNumericas.h"

#include <QTest>

// The one reading of typed numbers: amounts, rates and data-aware numbers
// over the texts every page is tried with, the refusal message and how a
// rate is shown.
class TestNumeroDigitado : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leitura_data();
    void leitura();
    void vazioEZero();
    void recusaNomeiaCampoEForma();
    void textoTaxa_data();
    void textoTaxa();
};

void TestNumeroDigitado::leitura_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<qint64>("taxa");
    QTest::addColumn<qint64>("numero");
    for (const EntradasNumericas::Caso &c : EntradasNumericas::Casos())
        QTest::newRow(c.nome) << c.texto << qint64(c.valor) << qint64(c.taxa) << qint64(c.numero);
}

void TestNumeroDigitado::leitura()
{
    QFETCH(QString, texto);
    QFETCH(qint64, valor);
    QFETCH(qint64, taxa);
    QFETCH(qint64, numero);
    // The same text is read under all three kinds, so each row pins down how every kind treats it.
    QCOMPARE(NumeroDigitado::Ler(texto, NumeroDigitado::Valor), EntradasNumericas::Esperado(valor));
    QCOMPARE(NumeroDigitado::Ler(texto, NumeroDigitado::Taxa), EntradasNumericas::Esperado(taxa));
    QCOMPARE(NumeroDigitado::Ler(texto, NumeroDigitado::Numero), EntradasNumericas::Esperado(numero));
}

void TestNumeroDigitado::vazioEZero()
{
    for (const char *texto : { "", "   ", "%" }) {
        // For a rate, blank text and a lone percent sign both read as zero rather than as a
        // refusal.
        QCOMPARE(NumeroDigitado::Ler(QString::fromUtf8(texto), NumeroDigitado::Taxa), std::optional<Money>(Money()));
    }
    QCOMPARE(NumeroDigitado::Ler(u"", NumeroDigitado::Valor), std::optional<Money>(Money()));
    // A missing whole or decimal part is allowed: ",5" is 50 cents and "12," is 12 whole. A
    // separator on its own is refused, and so is a lone minus sign read as a number.
    QCOMPARE(NumeroDigitado::Ler(u",5", NumeroDigitado::Valor), std::optional<Money>(Money::fromCents(50)));
    QCOMPARE(NumeroDigitado::Ler(u"12,", NumeroDigitado::Valor), std::optional<Money>(Money::fromWhole(12)));
    QVERIFY(!NumeroDigitado::Ler(u",", NumeroDigitado::Valor));
    QVERIFY(!NumeroDigitado::Ler(u"-", NumeroDigitado::Numero));
}

void TestNumeroDigitado::recusaNomeiaCampoEForma()
{
    const QString taxa
        = NumeroDigitado::Recusa(QStringLiteral("Juros Dia"), QStringLiteral(" 0.03333 "), NumeroDigitado::Taxa);
    // The message starts with the field name and the typed text, trimmed of its spaces, and goes
    // on to show the accepted form.
    QVERIFY2(taxa.startsWith(QStringLiteral("Juros Dia: \"0.03333\"")), qPrintable(taxa));
    QVERIFY2(taxa.contains(QStringLiteral("0,0333")), qPrintable(taxa));
    const QString valor
        = NumeroDigitado::Recusa(QStringLiteral("Tx.Correio"), QStringLiteral("abc"), NumeroDigitado::Valor);
    QVERIFY2(
        valor.contains(QStringLiteral("Tx.Correio")) && valor.contains(QStringLiteral("1.234,56")), qPrintable(valor));
}

void TestNumeroDigitado::textoTaxa_data()
{
    QTest::addColumn<qint64>("unidades");
    QTest::addColumn<QString>("texto");
    QTest::newRow("duas casas") << qint64(22500) << QStringLiteral("2,25");
    QTest::newRow("inteiro") << qint64(20000) << QStringLiteral("2,00");
    // 333 units is 0,0333; a rate keeps up to four decimals and drops trailing zeros, as 9990
    // shows as 0,999, but never goes below two, as 20000 shows as 2,00.
    QTest::newRow("quatro casas") << qint64(333) << QStringLiteral("0,0333");
    QTest::newRow("três casas") << qint64(9990) << QStringLiteral("0,999");
    QTest::newRow("milhar") << qint64(12345000) << QStringLiteral("1.234,50");
}

void TestNumeroDigitado::textoTaxa()
{
    QFETCH(qint64, unidades);
    QFETCH(QString, texto);
    QCOMPARE(NumeroDigitado::TextoTaxa(Money::fromUnits(unidades)), texto);
    // What is shown is read back as it was.
    QCOMPARE(NumeroDigitado::Ler(texto, NumeroDigitado::Taxa), std::optional<Money>(Money::fromUnits(unidades)));
}

QTEST_MAIN(TestNumeroDigitado)
#include "tst_numerodigitado.moc"

/*
 * Checks TExtenso, which turns an amount typed with a decimal comma into Portuguese words, using
 * configurable singular and plural names for the currency and its hundredths. Each test builds an
 * instance, calls setNumero, and reads back Extenso, Numero and Erro. The data-driven pairs feed
 * their rows through QFETCH into one shared body. The rows pin the stored Numero as well as the
 * words, because a zero or refused amount leaves Numero at its earlier text, and any later name
 * setter recomputes the words from that kept Numero.
 */
#include "funcoes/uExtenso.h"

#include <QTest>

class TestExtenso : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshDefaults();
    void financeInstance();
    void words_data();
    void words();
    void accentedLetters();
    void zeroKeepsEarlierNumero();
    void nameChangeRecomputes_data();
    void nameChangeRecomputes();
    void refused_data();
    void refused();
};

void TestExtenso::freshDefaults()
{
    // A default-constructed instance already holds the amount "0,00" but no words. Extenso stays
    // empty until a setNumero call succeeds, and Erro starts empty.
    const TExtenso e;
    QCOMPARE(e.Numero(), QStringLiteral("0,00"));
    QCOMPARE(e.Moeda(), QStringLiteral("Real"));
    QCOMPARE(e.PluralMoeda(), QStringLiteral("Reais"));
    QCOMPARE(e.Fracao(), QStringLiteral("centavo"));
    QCOMPARE(e.PluralFracao(), QStringLiteral("centavos"));
    QCOMPARE(e.Extenso(), QString());
    QCOMPARE(e.Erro(), QString());

    // The default names are capitalised, so two reads "Reais". The trailing space stands where a
    // cents part would follow.
    TExtenso dois;
    QVERIFY(dois.setNumero(QStringLiteral("2")));
    QCOMPARE(dois.Extenso(), QStringLiteral("dois Reais "));
}

void TestExtenso::financeInstance()
{
    // Financeiro starts at 1,00 with its words already computed, and its names are in lower case,
    // unlike those of the default constructor.
    const TExtenso e = TExtenso::Financeiro();
    QCOMPARE(e.Numero(), QStringLiteral("1,00"));
    QCOMPARE(e.Extenso(), QStringLiteral("um real "));
    QCOMPARE(e.Moeda(), QStringLiteral("real"));
    QCOMPARE(e.PluralMoeda(), QStringLiteral("reais"));
    QCOMPARE(e.Fracao(), QStringLiteral("centavo"));
    QCOMPARE(e.PluralFracao(), QStringLiteral("centavos"));
}

void TestExtenso::words_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("extenso");
    QTest::addColumn<QString>("numeroGuardado");

    // Each row is named after its input. The third column is what Numero must hold afterwards,
    // which differs from the input when decimals are padded or cut, or when a zero amount produces
    // no words.
    const auto row = [](const char *numero, const char *extenso, const char *guardado) {
        QTest::newRow(numero) << QString::fromUtf8(numero) << QString::fromUtf8(extenso) << QString::fromUtf8(guardado);
    };
    // Units, pairs, hundreds and the hundredth.
    row("1,00", "um real ", "1,00");
    // With cents present, the two parts are joined by "e " and the text has no trailing space.
    // With zero cents, the text ends in a space after the currency name.
    row("2,01", "dois reais e um centavo", "2,01");
    row("1,01", "um real e um centavo", "1,01");
    row("0,01", "um centavo", "0,01");
    row("0,50", "cinqüenta centavos", "0,50");
    row("0,05", "cinco centavos", "0,05");
    // Numero keeps the leading zeros of the whole part as typed; only the words follow the value.
    row("00,50", "cinqüenta centavos", "00,50");
    row("125,30", "cento e vinte e cinco reais e trinta centavos", "125,30");
    row("21,10", "vinte e um reais e dez centavos", "21,10");
    row("11,11", "onze reais e onze centavos", "11,11");
    // Exactly one hundred is "cem"; from 101 on the hundreds word becomes "cento".
    row("100,00", "cem reais ", "100,00");
    row("101,00", "cento e um reais ", "101,00");
    row("200,99", "duzentos reais e noventa e nove centavos", "200,99");
    // Thousands, with their traditional "um mil " and "e " before a low group
    // below one hundred.
    row("1000,00", "um mil reais ", "1000,00");
    // When no decimals are given, the stored text gains ",00".
    row("1001", "um mil e um reais ", "1001,00");
    row("1012", "um mil e doze reais ", "1012,00");
    row("1100", "um mil cem reais ", "1100,00");
    row("1250,00", "um mil duzentos e cinqüenta reais ", "1250,00");
    row("100000", "cem mil reais ", "100000,00");
    row("999999,99", "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos",
        "999999,99");
    // Normalisation of the decimals.
    row("7", "sete reais ", "7,00");
    row("12,", "doze reais ", "12,00");
    row("12,5", "doze reais e cinqüenta centavos", "12,50");
    // Extra decimals are cut, not rounded: 3,456 keeps 45 hundredths and is stored as 3,45.
    row("3,456", "três reais e quarenta e cinco centavos", "3,45");
    row("0,999", "noventa e nove centavos", "0,99");
    // Zero: empty words, Numero keeps its earlier text.
    row("0,00", "", "1,00");
    row("0", "", "1,00");
    row("0,001", "", "1,00");
    // Millions and billions.
    row("1000000", "um milhão de reais ", "1000000,00");
    row("2000000,00", "dois milhões de reais ", "2000000,00");
    row("1000000,50", "um milhão de reais e cinqüenta centavos", "1000000,50");
    row("1234567,89",
        "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais "
        "e oitenta e nove centavos",
        "1234567,89");
    row("1000012", "um milhão e doze reais ", "1000012,00");
    // "e " only before a last group below one hundred or of whole hundreds.
    row("1100000", "um milhão e cem mil reais ", "1100000,00");
    row("1000100", "um milhão e cem reais ", "1000100,00");
    row("1200300", "um milhão duzentos mil e trezentos reais ", "1200300,00");
    // Unlike 1000100, the last group 105 is neither below one hundred nor whole hundreds, so no "e
    // " follows "milhão".
    row("1000105", "um milhão cento e cinco reais ", "1000105,00");
    row("12074422", "doze milhões setenta e quatro mil quatrocentos e vinte e dois reais ", "12074422,00");
    row("2005074000", "dois bilhões cinco milhões e setenta e quatro mil reais ", "2005074000,00");
    row("1001000", "um milhão e um mil reais ", "1001000,00");
    row("100000001", "cem milhões e um reais ", "100000001,00");
    row("999999999",
        "novecentos e noventa e nove milhões novecentos e noventa e nove mil "
        "novecentos e noventa e nove reais ",
        "999999999,00");
    row("1000000000", "um bilhão de reais ", "1000000000,00");
    row("2001000000", "dois bilhões e um milhão de reais ", "2001000000,00");
    // 2147483647 is the largest signed 32-bit value and the largest amount accepted; the refused
    // rows show that one more is rejected.
    row("2147483647,99",
        "dois bilhões cento e quarenta e sete milhões quatrocentos e oitenta e três mil "
        "seiscentos e quarenta e sete reais e noventa e nove centavos",
        "2147483647,99");
    // Seven or more characters with leading zeros are read by their value.
    row("0001234567", "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais ", "0001234567,00");
    row("0000100", "cem reais ", "0000100,00");
}

void TestExtenso::words()
{
    QFETCH(QString, numero);
    QFETCH(QString, extenso);
    QFETCH(QString, numeroGuardado);

    // Every row starts from a fresh Financeiro instance, which is why the zero rows expect its
    // 1,00 in Numero.
    TExtenso e = TExtenso::Financeiro();
    QVERIFY(e.setNumero(numero));
    QCOMPARE(e.Extenso(), extenso);
    QCOMPARE(e.Numero(), numeroGuardado);
    // A successful setNumero leaves Erro empty.
    QCOMPARE(e.Erro(), QString());
}

void TestExtenso::accentedLetters()
{
    TExtenso e = TExtenso::Financeiro();
    QVERIFY(e.setNumero(QStringLiteral("3,50")));
    // Spelling the expected text with Unicode escapes checks the accented letters regardless of
    // how the source file is encoded.
    QCOMPARE(e.Extenso(), QStringView(u"tr\u00EAs reais e cinq\u00FCenta centavos").toString());
}

void TestExtenso::zeroKeepsEarlierNumero()
{
    TExtenso e = TExtenso::Financeiro();
    QVERIFY(e.setNumero(QStringLiteral("5,00")));
    // A zero amount still returns true, yet it clears the words and keeps the earlier Numero.
    QVERIFY(e.setNumero(QStringLiteral("0,00")));
    QCOMPARE(e.Extenso(), QString());
    QCOMPARE(e.Numero(), QStringLiteral("5,00"));

    // A later change of a name recomputes from the kept Numero.
    e.setPluralMoeda(QStringLiteral("dólares"));
    QCOMPARE(e.Extenso(), QStringLiteral("cinco dólares "));
}

void TestExtenso::nameChangeRecomputes_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("propriedade");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("extenso");

    // Each row sets one name property after the amount; the words must change only where that name
    // is used.
    QTest::newRow("Moeda") << "1,00"
                           << "Moeda"
                           << "dólar" << QStringLiteral("um dólar ");
    // The singular currency name applies only to exactly one unit, so setting it leaves the words
    // for two unchanged.
    QTest::newRow("Moeda unused in plural") << "2,00"
                                            << "Moeda"
                                            << "dólar" << QStringLiteral("dois reais ");
    QTest::newRow("PluralMoeda") << "2,01"
                                 << "PluralMoeda"
                                 << "dólares" << QStringLiteral("dois dólares e um centavo");
    QTest::newRow("Fracao") << "2,01"
                            << "Fracao"
                            << "cent" << QStringLiteral("dois reais e um cent");
    QTest::newRow("PluralFracao") << "0,50"
                                  << "PluralFracao"
                                  << "cents" << QStringLiteral("cinqüenta cents");
}

void TestExtenso::nameChangeRecomputes()
{
    QFETCH(QString, numero);
    QFETCH(QString, propriedade);
    QFETCH(QString, valor);
    QFETCH(QString, extenso);

    TExtenso e = TExtenso::Financeiro();
    QVERIFY(e.setNumero(numero));
    // Any text other than the first three property names falls through to setPluralFracao.
    if (propriedade == u"Moeda")
        e.setMoeda(valor);
    else if (propriedade == u"PluralMoeda")
        e.setPluralMoeda(valor);
    else if (propriedade == u"Fracao")
        e.setFracao(valor);
    else
        e.setPluralFracao(valor);
    QCOMPARE(e.Extenso(), extenso);
    // Changing a name never touches the stored amount.
    QCOMPARE(e.Numero(), numero);
}

void TestExtenso::refused_data()
{
    QTest::addColumn<QString>("numero");

    // Every input here is rejected: an empty whole part, a sign, letters, a thousands dot, a
    // leading blank, a second comma, or a value above 2147483647, including one beyond any 64-bit
    // integer.
    QTest::newRow("empty whole part") << ",50";
    QTest::newRow("empty text") << "";
    QTest::newRow("negative") << "-5,00";
    QTest::newRow("letter") << "12a";
    QTest::newRow("thousands dot") << "1.234,56";
    QTest::newRow("blank") << " 5";
    QTest::newRow("letter in decimals") << "5,a";
    QTest::newRow("second comma") << "1,2,3";
    QTest::newRow("above 2147483647") << "2147483648";
    QTest::newRow("twenty digits") << "99999999999999999999,00";
}

void TestExtenso::refused()
{
    QFETCH(QString, numero);

    TExtenso e = TExtenso::Financeiro();
    // A valid amount is set first, so the checks below can show what a refusal keeps.
    QVERIFY(e.setNumero(QStringLiteral("2,00")));

    // A refusal returns false and empties Extenso, but leaves Numero at the last accepted amount.
    QVERIFY(!e.setNumero(numero));
    QCOMPARE(e.Extenso(), QString());
    QCOMPARE(e.Numero(), QStringLiteral("2,00"));
    // Erro carries a fixed prefix followed by the refused input between double quotes.
    QVERIFY(e.Erro().startsWith(QStringLiteral("Valor inválido para escrever por extenso: ")));
    QVERIFY(e.Erro().contains(QString(u'"' + numero + u'"')));

    // The next good amount clears the message.
    QVERIFY(e.setNumero(QStringLiteral("3")));
    QCOMPARE(e.Extenso(), QStringLiteral("três reais "));
    QCOMPARE(e.Erro(), QString());
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication and runs the private slots in
// declaration order.
QTEST_GUILESS_MAIN(TestExtenso)
#include "tst_extenso.moc"

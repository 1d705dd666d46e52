/*
 * Feeds InscricaoEstadual::Valida a table of state registrations, each paired with its state code,
 * and checks the boolean it returns. valida_data expands every entry of Validas into one accepted
 * row and up to three rejected variants. It then adds hand-picked rows for input rules the table
 * cannot show. valida runs once per row and compares.
 */
#include "finance/InscricaoEstadual.h"

#include <QTest>

// Registrations of every state, valid as the states publish them, and the
// same ones with a wrong check digit or a wrong length.
class TestInscricaoEstadual : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valida_data();
    void valida();
};

namespace {

// One published example; when ultimoEhDigito is false the final character is not the check digit,
// so no wrong-digit row is built from it.
struct Exemplo
{
    const char *uf;
    const char *ie;
    bool ultimoEhDigito = true; // the last character is a check digit
};

// Each entry must be valid for its state exactly as written, separators included; states listed
// twice cover a second accepted format.
const Exemplo Validas[] = {
    { "AC", "01.004.823/001-12" },
    { "AL", "24000004-8" },
    { "AP", "03.012.345-9" },
    { "AM", "04.145.871-0" },
    { "BA", "123456-63" },
    { "BA", "612345-57" },
    { "BA", "1000003-06" },
    { "CE", "06000001-5" },
    { "DF", "07300001001-09" },
    { "DF", "07 300001 001 09" }, // typed with blanks between groups
    { "ES", "08.000.082-7" },
    { "GO", "10.987.654-7" },
    { "MA", "12000038-5" },
    { "MT", "0013000001-9" },
    { "MT", "13.000.001-9" }, // nine digits, as issued since 2014
    { "MS", "28.300.000-7" },
    { "MG", "062.307.904/0081" },
    { "PA", "15-999999-5" },
    { "PA", "75-999999-6" }, // issued since October 2024
    { "PB", "06000001-5" },
    { "PR", "123.45678-50" },
    { "PE", "0321418-40" },
    { "PE", "18.1.001.0000004-9" },
    { "PI", "012345679" },
    { "RJ", "99.999.99-3" },
    { "RN", "20.040.040-1" },
    { "RN", "20.0.040.040-0" },
    { "RS", "224/3658792" },
    { "RO", "101.62521-3" },
    { "RO", "0000000062521-3" },
    { "RR", "24006628-1" },
    { "SC", "251.040.852" },
    { "SP", "110.042.490.114" },
    { "SP", "P-01100424.3/002", false },
    { "SE", "27123456-3" },
    { "TO", "29.01.022783-6" },
    { "TO", "29.022.783-6" },
    { "TO", "29 022 783 6" },
};

// Works on a copy and adds one to the last character modulo ten, so '3' becomes '4' and '9' wraps
// to '0', always giving a different final digit. Expects a non-empty string ending in a decimal
// digit.
QString trocarUltimoDigito(QString ie)
{
    QChar &c = ie[ie.size() - 1];
    c = QChar(u'0' + (c.unicode() - u'0' + 1) % 10);
    return ie;
}

} // namespace

void TestInscricaoEstadual::valida_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ie");
    QTest::addColumn<bool>("valida");
    // Every entry yields an accepted row, a row with two zeros appended and a row missing its last
    // two characters, plus a wrong-digit row when the flag allows; row names carry the
    // registration so a failure points at its entry.
    for (const Exemplo &e : Validas) {
        const QString uf = QLatin1String(e.uf);
        const QString ie = QString::fromLatin1(e.ie);
        QTest::addRow("%s %s", e.uf, e.ie) << uf << ie << true;
        if (e.ultimoEhDigito)
            QTest::addRow("%s %s dígito errado", e.uf, e.ie) << uf << trocarUltimoDigito(ie) << false;
        QTest::addRow("%s %s comprida", e.uf, e.ie) << uf << ie + QStringLiteral("00") << false;
        QTest::addRow("%s %s curta", e.uf, e.ie) << uf << ie.left(ie.size() - 2) << false;
    }
    // The rules shared by all states: the state code is case-insensitive, separators are optional,
    // a number is checked against the given state only, and an unknown state, an empty string, a
    // word or a letter among the digits is rejected.
    QTest::newRow("minúsculas na UF") << "sp"
                                      << "110.042.490.114" << true;
    QTest::newRow("sem separadores") << "MG"
                                     << "0623079040081" << true;
    QTest::newRow("outro estado") << "RJ"
                                  << "110.042.490.114" << false;
    QTest::newRow("estado desconhecido") << "XX"
                                         << "110.042.490.114" << false;
    QTest::newRow("vazia") << "SP"
                           << "" << false;
    QTest::newRow("ISENTO") << "SP"
                            << "ISENTO" << false;
    QTest::newRow("letra") << "SC"
                           << "251.04A.852" << false;
    // State-specific rejections: a prefix AC fixes, a check digit in the middle of the rural SP
    // form, a type code TO refuses, and a digit changed away from the end.
    QTest::newRow("AC sem o 01") << "AC"
                                 << "02.004.823/001-12" << false;
    QTest::newRow("SP rural dígito errado") << "SP"
                                            << "P-01100424.4/002" << false;
    QTest::newRow("TO tipo inválido") << "TO"
                                      << "29.04.022783-6" << false;
    QTest::newRow("SP segundo dígito errado") << "SP"
                                              << "110.042.491.114" << false;
}

void TestInscricaoEstadual::valida()
{
    QFETCH(QString, uf);
    QFETCH(QString, ie);
    QFETCH(bool, valida);
    QCOMPARE(InscricaoEstadual::Valida(uf, ie), valida);
}

QTEST_GUILESS_MAIN(TestInscricaoEstadual)
#include "tst_inscricaoestadual.moc"

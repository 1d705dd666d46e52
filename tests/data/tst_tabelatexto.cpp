/*
 * Qt tests for TabelaTexto, which reads tab-separated bytes whose first line names the columns.
 * The reader is built from a list of Campo entries, each a column name, a width and an optional
 * type. ler loads the content, after which registros, texto and valor read records by index and
 * column name; on refusal, erro holds the message and no record is kept. The rows feed the same
 * names in UTF-8, with and without a byte order mark, and in a single-byte encoding, with CRLF or
 * LF line ends.
 */
#include "data/TabelaTexto.h"

#include <QDate>
#include <QTest>

// The tab-separated reader shared by the imports: both encodings, both line
// ends, columns by name, widths and typed values, refusals naming the line.
class TestTabelaTexto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leitura_data();
    void leitura();
    void recusas_data();
    void recusas();
};

namespace {

// Widths 5 and 10 cut longer values, while width 0 leaves ID_SEGMENTO and DT_HISTORICO uncut;
// their types make valor return an integer or a QDate.
const QList<TabelaTexto::Campo> Campos = { { QStringLiteral("CD_POTENCIAL"), 5 }, { QStringLiteral("TX_NOME"), 10 },
    { QStringLiteral("ID_SEGMENTO"), 0, TabelaTexto::Tipo::Inteiro },
    { QStringLiteral("DT_HISTORICO"), 0, TabelaTexto::Tipo::Data } };

QByteArray windows1252(const char *texto)
{
    // The literal's bytes pass through unchanged, so "\xE9" stays a single byte instead of
    // becoming a UTF-8 sequence.
    return QByteArray(texto);
}

} // namespace

void TestTabelaTexto::leitura_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QVariant>("segmento");
    QTest::addColumn<QVariant>("data");
    const QStringList nomes = { QStringLiteral("José"), QStringLiteral("Ana") };
    const QVariant data(QDate(2024, 1, 31));
    QTest::newRow("utf-8 com bom, crlf") << QByteArray(
        "\xEF\xBB\xBFTX_NOME\tCD_POTENCIAL\tDT_HISTORICO\r\nJos\xC3\xA9\t1\t31/01/2024\r\nAna\t2\t\r\n")
                                         << nomes << QVariant() << data;
    QTest::newRow("utf-8 sem bom, lf") << QByteArray(
        "TX_NOME\tCD_POTENCIAL\tDT_HISTORICO\nJos\xC3\xA9\t1\t31/01/2024\nAna\t2\n")
                                       << nomes << QVariant() << data;
    // Header names match whatever their case or surrounding spaces, the unknown OUTRA column is
    // skipped, and " 7 " is read as the integer 7.
    QTest::newRow("windows-1252, nomes em minusculas, coluna desconhecida")
        << windows1252("tx_nome\tOUTRA\t cd_potencial \tID_SEGMENTO\r\nJos\xE9\tx\t1\t 7 \r\nAna\ty\t2\r\n") << nomes
        << QVariant(7) << QVariant();
    // Trimming comes before the cut: "  José " becomes "José", while "Ana Maria de Souza" is cut
    // to its first ten characters, "Ana Maria ", keeping the trailing space.
    QTest::newRow("largura cortada e valores aparados")
        << QByteArray("TX_NOME\tCD_POTENCIAL\n  Jos\xC3\xA9 \t1\nAna Maria de Souza\t2\n")
        << QStringList { QStringLiteral("José"), QStringLiteral("Ana Maria ") } << QVariant() << QVariant();
}

// The first record's segment and date are checked; a missing column or an
// empty value gives an empty field.
void TestTabelaTexto::leitura()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, nomes);
    QFETCH(QVariant, segmento);
    QFETCH(QVariant, data);
    TabelaTexto t(Campos);
    QVERIFY2(t.ler(conteudo), qPrintable(t.erro()));
    QCOMPARE(t.registros(), nomes.size());
    for (int r = 0; r < nomes.size(); ++r) {
        QCOMPARE(t.texto(r, QStringLiteral("TX_NOME")), nomes[r]);
        QCOMPARE(t.texto(r, QStringLiteral("CD_POTENCIAL")), QString::number(r + 1));
    }
    QCOMPARE(t.valor(0, QStringLiteral("ID_SEGMENTO")), segmento);
    QCOMPARE(t.valor(0, QStringLiteral("DT_HISTORICO")), data);
    // In every row the second record's date is empty or absent, so valor gives a null QVariant.
    QVERIFY(t.valor(1, QStringLiteral("DT_HISTORICO")).isNull());
}

void TestTabelaTexto::recusas_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("erro");
    QTest::newRow("data invalida")
        << QByteArray("CD_POTENCIAL\tDT_HISTORICO\n1\t31/01/2024\n2\t31/02/2024\n")
        << "Linha 3: \"31/02/2024\" não é uma data válida para o campo DT_HISTORICO (use dd/mm/aaaa).";
    QTest::newRow("inteiro invalido") << QByteArray("ID_SEGMENTO\r\n12a\r\n")
                                      << "Linha 2: \"12a\" não é um número inteiro válido para o campo ID_SEGMENTO.";
}

void TestTabelaTexto::recusas()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, erro);
    TabelaTexto t(Campos);
    QVERIFY(!t.ler(conteudo));
    QCOMPARE(t.erro(), erro);
    // A refused load keeps no records, not even those read before the bad line.
    QCOMPARE(t.registros(), 0);
}

QTEST_GUILESS_MAIN(TestTabelaTexto)
#include "tst_tabelatexto.moc"

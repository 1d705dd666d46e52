#include "Alvos.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/resource.h>

// Every seed and every regression input of the fuzz targets (fuzz/corpus,
// fuzz/regressao) through the parser under test, in the normal build: the
// files that once took the program down (a sheet with cells in its last
// column, millions of empty shared texts, 14,000 nested parentheses, amounts
// beyond the range) are read or refused, within bounded memory.
class TestEntradasExternas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entradas_data();
    void entradas();
};

void TestEntradasExternas::entradas_data()
{
    QTest::addColumn<int>("alvo");
    QTest::addColumn<QString>("arquivo");
    const QDir raiz(QStringLiteral(RELVANTA_PASTA_FUZZ));
    int quantos = 0;
    for (int a = 0; a < int(std::size(AlvosFuzz)); ++a) {
        for (const char *pasta : { "corpus", "regressao" }) {
            const QDir dir(raiz.filePath(QLatin1String(pasta) + QLatin1Char('/') + QLatin1String(AlvosFuzz[a].nome)));
            for (const QString &nome : dir.entryList(QDir::Files, QDir::Name)) {
                QTest::addRow("%s/%s/%s", pasta, AlvosFuzz[a].nome, qPrintable(nome)) << a << dir.filePath(nome);
                ++quantos;
            }
        }
    }
    QVERIFY(quantos > 20);
}

void TestEntradasExternas::entradas()
{
    QFETCH(int, alvo);
    QFETCH(QString, arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    QCOMPARE(
        AlvosFuzz[alvo].executar(reinterpret_cast<const std::uint8_t *>(dados.constData()), std::size_t(dados.size())),
        0);
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    QVERIFY2(uso.ru_maxrss < 500 * 1024, qPrintable(QString::number(uso.ru_maxrss)));
}

QTEST_GUILESS_MAIN(TestEntradasExternas)
#include "tst_entradasexternas.moc"

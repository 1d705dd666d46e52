#include "system/SaidaImpressora.h"

#include "support/data/TempDir.h"

#include <QFile>
#include <QTest>

// Raw text to a receipt printer: a path is a device or file appended to, any
// other name a spooler queue; what cannot be written is reported.
class TestSaidaImpressora : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void caminhoOuFila_data();
    void caminhoOuFila();
    void arquivoRecebeAsViasEmSequencia();
    void falhas_data();
    void falhas();
};

void TestSaidaImpressora::caminhoOuFila_data()
{
    QTest::addColumn<QString>("destino");
    QTest::addColumn<bool>("caminho");
    QTest::newRow("fila") << "caixa1" << false;
    QTest::newRow("fila em maiúsculas") << "LPT1" << false;
    QTest::newRow("dispositivo") << "/dev/usb/lp0" << true;
    QTest::newRow("arquivo relativo") << "./recibo.txt" << true;
}

void TestSaidaImpressora::caminhoOuFila()
{
    QFETCH(QString, destino);
    QFETCH(bool, caminho);
    QCOMPARE(SaidaImpressora::EhCaminho(destino), caminho);
}

void TestSaidaImpressora::arquivoRecebeAsViasEmSequencia()
{
    TempDir pasta;
    const QString arquivo = pasta.file(QStringLiteral("recibo.txt"));
    QVERIFY(SaidaImpressora::Escrever(arquivo, QByteArrayLiteral("VIA 1\r\n")));
    QVERIFY(SaidaImpressora::Escrever(QStringLiteral("  ") + arquivo, QByteArrayLiteral("VIA 2\r\n\x1bw\r\n")));
    QFile lido(arquivo);
    QVERIFY(lido.open(QIODevice::ReadOnly));
    QCOMPARE(lido.readAll(), QByteArrayLiteral("VIA 1\r\nVIA 2\r\n\x1bw\r\n"));
}

void TestSaidaImpressora::falhas_data()
{
    QTest::addColumn<QString>("destino");
    QTest::newRow("sem destino") << "";
    QTest::newRow("pasta inexistente") << "/nao/existe/recibo.txt";
    // No spooler on the machine, or a queue it does not know: either way
    // nothing was printed.
    QTest::newRow("fila desconhecida") << "fila-que-nao-existe-relvanta";
}

void TestSaidaImpressora::falhas()
{
    QFETCH(QString, destino);
    QVERIFY(!SaidaImpressora::Escrever(destino, QByteArrayLiteral("RECIBO\r\n")));
}

QTEST_GUILESS_MAIN(TestSaidaImpressora)
#include "tst_saidaimpressora.moc"

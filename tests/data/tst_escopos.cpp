/*
 * Tests two scope guards over a Dataset on a four-row CLI table that init rebuilds before every
 * test function and cleanup drops after it. DatasetAberto opens a closed dataset for a block and
 * closes only what it opened. SqlTrocada swaps in other SQL for a block, then restores the SQL and
 * the open state and discards unposted edits. The second test runs once with the dataset open and
 * once with it closed.
 */
#include "data/Dataset.h"
#include "data/DatasetAberto.h"
#include "data/SqlTrocada.h"

#include "support/data/TestDatabase.h"

#include <QTest>

// Scopes that windows use on the data modules' shared datasets: open for a
// while, or other SQL for as long as a window is open; both leave the
// dataset as they found it.
class TestEscopos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_db.reset(); }
    void abertoFechaSoOQueAbriu();
    void sqlTrocadaVoltaAoFim_data();
    void sqlTrocadaVoltaAoFim();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestEscopos::init()
{
    m_db = std::make_unique<TestDatabase>(
        QStringLiteral("CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(20), TP_ATIVO CHAR(1));\n"));
    QVERIFY(m_db->created());
    // Odd IDs 1 and 3 get 'S' and even IDs 2 and 4 get 'N', so the active-only query below returns
    // 2 rows.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(m_db->connection().execute("INSERT INTO CLI (ID, TX_NOME, TP_ATIVO) VALUES (?, ?, ?)",
            { i, QStringLiteral("C%1").arg(i), QString(i % 2 ? "S" : "N") }));
}

void TestEscopos::abertoFechaSoOQueAbriu()
{
    Dataset clientes(&m_db->connection());
    clientes.setSql("SELECT * FROM CLI ORDER BY ID");
    {
        DatasetAberto aberto(clientes);
        QVERIFY(aberto.aberto());
        QCOMPARE(aberto->recordCount(), 4);
    }
    // The guard opened the dataset itself, so leaving the block closes it again.
    QVERIFY(!clientes.isActive());

    QVERIFY(clientes.open());
    QVERIFY(clientes.moveTo(2));
    {
        DatasetAberto aberto(clientes);
        QVERIFY(aberto.aberto());
    }
    QVERIFY(clientes.isActive());
    // The dataset was open before the guard, so it stays open and keeps record 2.
    QCOMPARE(clientes.recNo(), 2);
}

void TestEscopos::sqlTrocadaVoltaAoFim_data()
{
    QTest::addColumn<bool>("aberto");
    QTest::newRow("aberto antes") << true;
    QTest::newRow("fechado antes") << false;
}

void TestEscopos::sqlTrocadaVoltaAoFim()
{
    QFETCH(bool, aberto);
    const QString todos = QStringLiteral("SELECT * FROM CLI ORDER BY ID");
    Dataset clientes(&m_db->connection());
    clientes.setSql(todos);
    if (aberto)
        QVERIFY(clientes.open());
    {
        SqlTrocada ativos(clientes, QStringLiteral("SELECT * FROM CLI WHERE TP_ATIVO = 'S' ORDER BY ID"));
        QCOMPARE(clientes.isActive(), aberto);
        if (!aberto)
            QVERIFY(clientes.open());
        QCOMPARE(clientes.recordCount(), 2);
        QVERIFY(clientes.edit());
        // The edit on the first active row, ID 1, is never posted; the count of 'C1' after the
        // block proves it was dropped and not written.
        clientes.setValue("TX_NOME", QStringLiteral("não gravado"));
    }
    QCOMPARE(clientes.sql(), todos);
    QCOMPARE(clientes.isActive(), aberto);
    QCOMPARE(m_db->connection().selectRow("SELECT COUNT(*) FROM CLI WHERE TX_NOME = 'C1'").value(0).toInt(), 1);
    if (aberto)
        QCOMPARE(clientes.recordCount(), 4);
}

QTEST_MAIN(TestEscopos)
#include "tst_escopos.moc"

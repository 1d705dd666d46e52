/*
 * Qt tests for UnidadeTrabalho, which groups the changes made through a connection and its
 * datasets into one transaction. Before each test, init builds a fresh database with two clients,
 * one account and a counter row, and opens a dataset on each data table; cleanup destroys them. A
 * unit is built from the connection and the datasets it covers. confirmar commits, while leaving
 * scope without a commit, or calling desfazer, undoes the database changes and restores the
 * datasets' rows and current position. A second attachment of the same database shows what other
 * connections see.
 */
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "data/UnidadeTrabalho.h"

#include "support/data/TestDatabase.h"

#include <QTest>

// All or nothing: rows posted, changed and deleted through datasets and
// statements in one unit are committed together, or rolled back together
// with the datasets' rows as they were.
class TestUnidadeTrabalho : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void confirmadaGravaTudoDeUmaVez();
    void falhaDesfazTudo_data();
    void falhaDesfazTudo();
    void contadorNaoVoltaAtras();

private:
    int contar(const QString &tabela);
    void mudarTudo();

    // Recreated in init for each test, so no test sees another test's rows.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Dataset> m_clientes;
    std::unique_ptr<Dataset> m_contas;
};

void TestUnidadeTrabalho::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral(
        "CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(20));\n"
        "CREATE TABLE CTA (ID_CONTA INTEGER NOT NULL PRIMARY KEY, ID_CLIENTE INTEGER, TX_CONTA VARCHAR(20));\n"
        "CREATE TABLE CTR (TX_TABELA VARCHAR(20) NOT NULL PRIMARY KEY, NR_ULTIMO INTEGER);\n"));
    QVERIFY(m_db->created());
    QVERIFY(m_db->connection().execute("INSERT INTO CLI (ID, TX_NOME) VALUES (1, 'Ana')"));
    QVERIFY(m_db->connection().execute("INSERT INTO CLI (ID, TX_NOME) VALUES (2, 'Bruno')"));
    QVERIFY(m_db->connection().execute("INSERT INTO CTA (ID_CONTA, ID_CLIENTE, TX_CONTA) VALUES (10, 2, 'B')"));
    // The CLI counter starts at 2, matching the two clients inserted above; contadorNaoVoltaAtras
    // expects 3 after one increment.
    QVERIFY(m_db->connection().execute("INSERT INTO CTR (TX_TABELA, NR_ULTIMO) VALUES ('CLI', 2)"));
    m_clientes = std::make_unique<Dataset>(&m_db->connection());
    m_clientes->setSql("SELECT * FROM CLI ORDER BY ID");
    m_contas = std::make_unique<Dataset>(&m_db->connection());
    m_contas->setSql("SELECT * FROM CTA ORDER BY ID_CONTA");
    QVERIFY(m_clientes->open() && m_contas->open());
}

void TestUnidadeTrabalho::cleanup()
{
    // The datasets are destroyed before the database, since they were built with a pointer to its
    // connection.
    m_contas.reset();
    m_clientes.reset();
    m_db.reset();
}

int TestUnidadeTrabalho::contar(const QString &tabela)
{
    return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

// A new client with its account, the first client renamed, the second
// client's account deleted.
void TestUnidadeTrabalho::mudarTudo()
{
    QVERIFY(m_clientes->append());
    m_clientes->setValue("ID", 3);
    m_clientes->setValue("TX_NOME", QStringLiteral("Carla"));
    QVERIFY(m_clientes->post());
    QVERIFY(m_contas->append());
    m_contas->setValue("ID_CONTA", 30);
    m_contas->setValue("ID_CLIENTE", 3);
    QVERIFY(m_contas->post());
    // moveTo is 1-based over rows ordered by ID, so 1 is Ana here. For accounts it is account 10,
    // since 30 sorts after it.
    QVERIFY(m_clientes->moveTo(1) && m_clientes->edit());
    m_clientes->setValue("TX_NOME", QStringLiteral("Ana Maria"));
    QVERIFY(m_clientes->post());
    QVERIFY(m_contas->moveTo(1) && m_contas->remove());
}

void TestUnidadeTrabalho::confirmadaGravaTudoDeUmaVez()
{
    // Another workstation sees nothing until the unit commits.
    TestDatabase::Attachment outra = m_db->attachAgain();
    // The count goes through the other attachment, so it reflects only committed rows.
    const auto contarNaOutra = [&outra] { return outra->selectRow("SELECT COUNT(*) FROM CLI").value(0).toInt(); };
    {
        UnidadeTrabalho unidade(m_db->connection(), { m_clientes.get(), m_contas.get() });
        QVERIFY(unidade.iniciada());
        mudarTudo();
        // Three posts have been made, yet the other attachment still counts only the two committed
        // clients.
        QCOMPARE(contarNaOutra(), 2);
        QVERIFY(unidade.confirmar());
    }
    // Once the unit's scope ends, the commit is visible: three clients, and only account 30
    // remains.
    QCOMPARE(contarNaOutra(), 3);
    QCOMPARE(contar("CTA"), 1);
    QCOMPARE(m_db->scalar("SELECT TX_NOME FROM CLI WHERE ID = 1").toString(), QStringLiteral("Ana Maria"));
    QCOMPARE(m_clientes->recordCount(), 3);
    QCOMPARE(m_contas->recordCount(), 1);
}

void TestUnidadeTrabalho::falhaDesfazTudo_data()
{
    QTest::addColumn<bool>("comErro");
    QTest::newRow("um comando falhou") << true;
    QTest::newRow("terminou sem confirmar") << false;
}

void TestUnidadeTrabalho::falhaDesfazTudo()
{
    QFETCH(bool, comErro);
    // Bruno is the current row before the unit starts, and after the rollback he must be current
    // again.
    QVERIFY(m_clientes->moveTo(2));
    {
        UnidadeTrabalho unidade(m_db->connection(), { m_clientes.get(), m_contas.get() });
        mudarTudo();
        if (comErro) {
            // A duplicate key: the database refuses it, the unit cannot commit.
            QVERIFY(!m_db->connection().execute("INSERT INTO CLI (ID, TX_NOME) VALUES (1, 'Outra')"));
            // The refused insert records one error, and a unit with a failed statement refuses to
            // commit.
            QCOMPARE(m_db->takeErrors().size(), 1);
            QVERIFY(!unidade.confirmar());
        }
    }
    // Both rows end the same way: the database and both datasets are back to two clients, with Ana
    // not renamed and only account 10 left.
    QCOMPARE(contar("CLI"), 2);
    QCOMPARE(contar("CTA"), 1);
    QCOMPARE(m_db->scalar("SELECT TX_NOME FROM CLI WHERE ID = 1").toString(), QStringLiteral("Ana"));
    QCOMPARE(m_clientes->recordCount(), 2);
    QCOMPARE(m_clientes->value("TX_NOME").toString(), QStringLiteral("Bruno"));
    QVERIFY(m_clientes->moveTo(1));
    QCOMPARE(m_clientes->value("TX_NOME").toString(), QStringLiteral("Ana"));
    QCOMPARE(m_contas->recordCount(), 1);
    QCOMPARE(m_contas->value("ID_CONTA").toInt(), 10);
    // The connection is back to committing each change at once.
    QVERIFY(m_db->connection().execute("INSERT INTO CLI (ID, TX_NOME) VALUES (5, 'Eva')"));
    // A new attachment counts the insert made outside any unit, so that insert was committed at
    // once.
    QCOMPARE(m_db->attachAgain()->selectRow("SELECT COUNT(*) FROM CLI").value(0).toInt(), 3);
}

void TestUnidadeTrabalho::contadorNaoVoltaAtras()
{
    {
        // A unit with no datasets covers only the connection's statements.
        UnidadeTrabalho unidade(m_db->connection());
        // The increment goes through run in WaitingWrite mode. The test expects it to survive
        // desfazer, while the insert of Carla below is undone.
        const bool avancou = m_db->connection().run(Connection::Mode::WaitingWrite, [](Connection::Work &w) {
            SqlStatement &st = w.statement("UPDATE CTR SET NR_ULTIMO = NR_ULTIMO + 1 WHERE TX_TABELA = 'CLI'");
            st.execute(w.status, w.transaction);
            return true;
        });
        QVERIFY(avancou);
        QVERIFY(m_db->connection().execute("INSERT INTO CLI (ID, TX_NOME) VALUES (3, 'Carla')"));
        unidade.desfazer();
    }
    // The counter is at 3 (2 plus one), yet there are still two clients: a number once taken is
    // not given back.
    QCOMPARE(m_db->scalar("SELECT NR_ULTIMO FROM CTR").toInt(), 3);
    QCOMPARE(contar("CLI"), 2);
}

QTEST_MAIN(TestUnidadeTrabalho)
#include "tst_unidadetrabalho.moc"

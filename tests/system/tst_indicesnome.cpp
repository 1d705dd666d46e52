#include "system/IndicesNome.h"

#include "support/data/TestDatabase.h"

#include <QTest>

// The name search's indexes on UPPER(TX_NOME) and the descending ones on
// the name in the lists' order: a database without them gets
// them at start-up, one that has them (or lacks the table) is left as it is,
// and while another workstation holds the table the start goes on at once,
// without an error, and a later start creates them.
class TestIndicesNome : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void criadosOndeFaltam_data();
    void criadosOndeFaltam();
    void outraEstacaoUsandoATabela();
};

namespace {

const QString Tabelas
    = QStringLiteral("CREATE TABLE FSC_CLIENTES (ID_CLIENTE INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(60));\n"
                     "CREATE TABLE CRM_POTENCIAIS (ID_POTENCIAL INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(60));\n");

int indices(TestDatabase &db, const QString &nome)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ? "
                               "AND RDB$EXPRESSION_SOURCE CONTAINING 'UPPER'"),
            { nome })
        .toInt();
}

// The descending indexes on the name in the lists' collation.
int descendentes(TestDatabase &db, const QString &nome)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ? AND RDB$INDEX_TYPE = 1 "
                               "AND RDB$EXPRESSION_SOURCE CONTAINING 'WIN_PTBR'"),
            { nome })
        .toInt();
}

} // namespace

void TestIndicesNome::criadosOndeFaltam_data()
{
    QTest::addColumn<QString>("esquema");
    QTest::addColumn<int>("clientes");
    QTest::addColumn<int>("potenciais");

    QTest::newRow("sem nenhum") << Tabelas << 1 << 1;
    QTest::newRow("um ja criado") << Tabelas
            + "CREATE INDEX IX_FSC_CLIENTES_TX_NOME_UP ON FSC_CLIENTES COMPUTED BY (UPPER(TX_NOME));\n"
                                  << 1 << 1;
    QTest::newRow("sem a tabela dos potenciais")
        << "CREATE TABLE FSC_CLIENTES (ID_CLIENTE INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(60));\n"
        << 1 << 0;
}

void TestIndicesNome::criadosOndeFaltam()
{
    QFETCH(QString, esquema);
    QFETCH(int, clientes);
    QFETCH(int, potenciais);
    TestDatabase db(esquema);
    QVERIFY(db.created());
    QVERIFY(db.connection().execute("INSERT INTO FSC_CLIENTES VALUES (1, 'Ávila')"));
    IndicesNome::Criar(db.connection());
    IndicesNome::Criar(db.connection()); // again: nothing to do
    QCOMPARE(indices(db, "IX_FSC_CLIENTES_TX_NOME_UP"), clientes);
    QCOMPARE(indices(db, "IX_CRM_POTENCIAIS_TX_NOME_UP"), potenciais);
    QCOMPARE(descendentes(db, "IX_FSC_CLIENTES_NOME_PTBR_D"), clientes);
    QCOMPARE(descendentes(db, "IX_CRM_POTENCIAIS_NOME_PTBR_D"), potenciais);
    QVERIFY(db.takeErrors().isEmpty());
    // The index serves the search.
    QCOMPARE(db.scalar("SELECT ID_CLIENTE FROM FSC_CLIENTES WHERE UPPER(TX_NOME) STARTING WITH 'ÁV'").toInt(), 1);
}

void TestIndicesNome::outraEstacaoUsandoATabela()
{
    TestDatabase db(Tabelas);
    QVERIFY(db.created());
    TestDatabase::Attachment outra = db.attachAgain();
    QVERIFY(outra->isOpen());
    // Another workstation is writing to the clients (its unit not committed).
    QVERIFY(outra->beginUnit());
    QVERIFY(outra->execute("INSERT INTO FSC_CLIENTES VALUES (1, 'Ana')"));
    IndicesNome::Criar(db.connection());
    QVERIFY(db.takeErrors().isEmpty());
    QVERIFY(outra->commitUnit());
    outra.reset();
    IndicesNome::Criar(db.connection());
    QCOMPARE(indices(db, "IX_FSC_CLIENTES_TX_NOME_UP"), 1);
    QCOMPARE(indices(db, "IX_CRM_POTENCIAIS_TX_NOME_UP"), 1);
    QVERIFY(db.takeErrors().isEmpty());
}

QTEST_GUILESS_MAIN(TestIndicesNome)
#include "tst_indicesnome.moc"

/*
 * Checks a Dataset that reads its query in batches set by setFetchSizes (a first batch, then one
 * batch at a time) while recordCount is exact from the opening. Browsing, valueAt, locate, edits,
 * refresh, master and detail, filters and units of work must give the same rows as a complete
 * read. init creates a fresh database with PES and ITE before every test and cleanup drops it, so
 * each test fills PES itself through inserirPessoas. The ids helper reads every ID by position
 * without moving the cursor and is compared against sequencia, an inclusive run of IDs.
 */
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "data/UnidadeTrabalho.h"

#include "support/data/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

// A long list read a batch at a time: the count is exact from the opening,
// and browsing, locating, editing, refreshing, details, filters and units
// of work behave as if every row had been read at once. Small batches stand
// for the screens of a list of many thousands.
class TestListaLonga : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest calls init before every data row as well, so each row starts with empty tables.
    void init();
    void cleanup();
    void contagemExataAntesDasLinhas_data();
    void contagemExataAntesDasLinhas();
    void contagemDeConsultasVariadas_data();
    void contagemDeConsultasVariadas();
    void navegacaoAlemDasLinhasLidas_data();
    void navegacaoAlemDasLinhasLidas();
    void localizarLinhaAindaNaoLida_data();
    void localizarLinhaAindaNaoLida();
    void buscaDeTextoComoAComparacaoDoQt_data();
    void buscaDeTextoComoAComparacaoDoQt();
    void alteracoesDuranteALeitura_data();
    void alteracoesDuranteALeitura();
    void leituraVeOBancoComoEraNaAbertura();
    void atualizarEReabrirDuranteALeitura();
    void mestreDetalheEFiltro();
    void desfazerUnidadeDuranteALeitura_data();
    void desfazerUnidadeDuranteALeitura();
    void restoChegaEmSegundoPlano();
    void conexaoQueMudaAsTabelasOuFecha();

private:
    void inserirPessoas(int quantas);
    QList<int> ids(Dataset &ds);
    std::unique_ptr<Dataset> lista(int primeiras = 10, int lote = 7);

    std::unique_ptr<TestDatabase> m_db;
};

namespace {
// More than the default first batch of 10, so rows are still being read after open.
const int Pessoas = 60;

QString nome(int id)
{
    // Three digits, e.g. 5 gives "Pessoa 005". The prefix "pESSOA 05" thus matches IDs 50 to 59,
    // and 50 comes first.
    return QStringLiteral("Pessoa %1").arg(id, 3, 10, QLatin1Char('0'));
}

QList<int> sequencia(int de, int ate)
{
    // Inclusive on both ends; de greater than ate gives an empty list, e.g. sequencia(1, 0).
    QList<int> s;
    for (int i = de; i <= ate; ++i)
        s.append(i);
    return s;
}
} // namespace

void TestListaLonga::init()
{
    m_db = std::make_unique<TestDatabase>(
        QStringLiteral("CREATE TABLE PES (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(40), GR INTEGER);\n"
                       "CREATE TABLE ITE (ID_ITE INTEGER NOT NULL PRIMARY KEY, ID_PES INTEGER);\n"));
    QVERIFY(m_db->created());
}

void TestListaLonga::cleanup()
{
    m_db.reset();
}

void TestListaLonga::inserirPessoas(int quantas)
{
    QVERIFY(m_db->connection().run(Connection::Mode::Write, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(QStringLiteral("INSERT INTO PES (ID, TX_NOME, GR) VALUES (?, ?, ?)"));
        for (int id = 1; id <= quantas; ++id) {
            // GR is id % 2, so odd IDs are in group 1: 30 of 60. A quantas of 0 inserts nothing.
            st.bind(w.status, w.transaction, { id, nome(id), id % 2 });
            st.execute(w.status, w.transaction);
        }
        return true;
    }));
}

// The ids of every row, read by position without moving the cursor.
QList<int> TestListaLonga::ids(Dataset &ds)
{
    QList<int> s;
    // recordCount is asked again at every step, so a count that changes during the loop is
    // followed.
    for (int r = 0; r < ds.recordCount(); ++r)
        s.append(ds.valueAt(r, ds.fieldIndex("ID")).toInt());
    return s;
}

// The defaults, a first batch of 10 and batches of 7, are what most tests use.
std::unique_ptr<Dataset> TestListaLonga::lista(int primeiras, int lote)
{
    auto ds = std::make_unique<Dataset>(&m_db->connection());
    ds->setFetchSizes(primeiras, lote);
    ds->setSql(QStringLiteral("SELECT * FROM PES ORDER BY ID"));
    return ds;
}

void TestListaLonga::contagemExataAntesDasLinhas_data()
{
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("primeiras");
    QTest::addColumn<int>("lote");
    QTest::addColumn<bool>("lendo"); // rows still to come after the opening

    // Up to 10 rows fit in the first batch, so nothing is left to read; a first size of 0 also
    // reads every row at open, as the "todas na abertura" row expects.
    QTest::newRow("vazia") << 0 << 10 << 7 << false;
    QTest::newRow("menos que as primeiras") << 9 << 10 << 7 << false;
    QTest::newRow("tantas quanto as primeiras") << 10 << 10 << 7 << false;
    QTest::newRow("muitas") << Pessoas << 10 << 7 << true;
    QTest::newRow("uma de cada vez") << 25 << 1 << 1 << true;
    QTest::newRow("todas na abertura") << Pessoas << 0 << 7 << false;
}

void TestListaLonga::contagemExataAntesDasLinhas()
{
    QFETCH(int, linhas);
    QFETCH(int, primeiras);
    QFETCH(int, lote);
    QFETCH(bool, lendo);
    inserirPessoas(linhas);
    auto ds = lista(primeiras, lote);
    QSignalSpy reinicios(ds.get(), &Dataset::dataReset);
    QVERIFY(ds->open());
    QCOMPARE(ds->recordCount(), linhas);
    QCOMPARE(ds->isFetching(), lendo);
    // Signals from open are dropped; any reset during the walk would mean the count changed.
    reinicios.clear();
    for (int id = 1; id <= linhas; ++id) {
        QCOMPARE(ds->field("ID").asInteger(), id);
        QCOMPARE(ds->recNo(), id);
        ds->next();
    }
    QVERIFY(ds->eof());
    QCOMPARE(ds->recordCount(), linhas);
    QVERIFY(!ds->isFetching());
    QCOMPARE(reinicios.count(), 0); // the count never changed: nothing to tell a grid
}

void TestListaLonga::contagemDeConsultasVariadas_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("linhas");

    QTest::newRow("ordem no fim") << "SELECT * FROM PES\nORDER BY TX_NOME DESC" << Pessoas;
    // ROWS 5 TO 24 includes both ends: 24 - 5 + 1 = 20 rows.
    QTest::newRow("ordem e faixa") << "SELECT * FROM PES ORDER BY GR, ID ROWS 5 TO 24" << 20;
    QTest::newRow("ordem entre aspas") << "SELECT * FROM PES WHERE TX_NOME <> ' ORDER BY' ORDER BY ID" << Pessoas;
    // The ORDER BY inside the subquery and the trailing comment must not be taken as the outer
    // order; FIRST 30 limits the result to 30 rows.
    QTest::newRow("ordem na subconsulta e comentario")
        << "SELECT * FROM PES WHERE ID IN (SELECT FIRST 30 ID FROM PES ORDER BY ID DESC)\nORDER BY ID -- fim" << 30;
    QTest::newRow("uniao") << "SELECT * FROM PES WHERE GR = 1 UNION ALL SELECT * FROM PES WHERE GR = 0 ORDER BY 1"
                           << Pessoas;
    QTest::newRow("nome de coluna repetido")
        << "SELECT A.ID, B.ID FROM PES A JOIN PES B ON B.ID = A.ID ORDER BY 1" << Pessoas;
}

void TestListaLonga::contagemDeConsultasVariadas()
{
    QFETCH(QString, sql);
    QFETCH(int, linhas);
    inserirPessoas(Pessoas);
    auto ds = lista();
    ds->setSql(sql);
    QVERIFY(ds->open());
    QCOMPARE(ds->recordCount(), linhas);
    int lidas = 0;
    for (ds->first(); !ds->eof(); ds->next())
        ++lidas;
    QCOMPARE(lidas, linhas);
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestListaLonga::navegacaoAlemDasLinhasLidas_data()
{
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<int>("registro");
    QTest::addColumn<int>("id");

    QTest::newRow("ultimo") << "last" << Pessoas << Pessoas;
    QTest::newRow("anterior ao ultimo") << "last prior" << Pessoas - 1 << Pessoas - 1;
    QTest::newRow("ir para") << "moveTo" << 45 << 45;
    QTest::newRow("valor de uma linha sem mover") << "valueAt" << 1 << 1;
}

void TestListaLonga::navegacaoAlemDasLinhasLidas()
{
    QFETCH(QString, movimento);
    QFETCH(int, registro);
    QFETCH(int, id);
    inserirPessoas(Pessoas);
    auto ds = lista();
    QVERIFY(ds->open());
    // Still reading, so every movement below goes past the rows read so far.
    QVERIFY(ds->isFetching());
    if (movimento.startsWith("last"))
        ds->last();
    if (movimento.endsWith("prior"))
        ds->prior();
    if (movimento == "moveTo")
        QVERIFY(ds->moveTo(45));
    if (movimento == "valueAt")
        QCOMPARE(ds->valueAt(52, ds->fieldIndex("TX_NOME")).toString(), nome(53));
    QCOMPARE(ds->recNo(), registro);
    QCOMPARE(ds->field("ID").asInteger(), id);
    // Only a plain last leaves eof set; after prior it is cleared.
    QCOMPARE(ds->eof(), movimento == "last");
    QCOMPARE(ds->recordCount(), Pessoas);
    QCOMPARE(ids(*ds), sequencia(1, Pessoas));
}

void TestListaLonga::localizarLinhaAindaNaoLida_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("semCaixa");
    QTest::addColumn<bool>("parcial");
    QTest::addColumn<int>("id"); // 0: not found

    QTest::newRow("pela chave") << "ID" << QVariant(47) << false << false << 47;
    QTest::newRow("nome inteiro") << "TX_NOME" << QVariant(nome(51)) << false << false << 51;
    QTest::newRow("comeco do nome sem caixa") << "TX_NOME" << QVariant("pESSOA 05") << true << true << 50;
    // Case-sensitive, the lowercase "pessoa" matches no name, since every name starts with
    // "Pessoa".
    QTest::newRow("comeco do nome com caixa") << "TX_NOME" << QVariant("pessoa 05") << false << true << 0;
    QTest::newRow("nenhum") << "TX_NOME" << QVariant("Ninguém") << true << true << 0;
}

void TestListaLonga::localizarLinhaAindaNaoLida()
{
    QFETCH(QString, campo);
    QFETCH(QVariant, valor);
    QFETCH(bool, semCaixa);
    QFETCH(bool, parcial);
    QFETCH(int, id);
    inserirPessoas(Pessoas);
    auto ds = lista();
    QVERIFY(ds->open());
    // Starting at record 3 means a failed locate must leave ID 3 current.
    QVERIFY(ds->moveTo(3));
    QCOMPARE(ds->locate(campo, valor, LocateOptions { semCaixa, parcial }), id > 0);
    QCOMPARE(ds->field("ID").asInteger(), id > 0 ? id : 3);
    QCOMPARE(ds->recordCount(), Pessoas);
    QCOMPARE(ids(*ds), sequencia(1, Pessoas));
}

void TestListaLonga::buscaDeTextoComoAComparacaoDoQt_data()
{
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<bool>("semCaixa");
    QTest::addColumn<bool>("parcial");

    QTest::newRow("acentos sem caixa") << "conceiçÃo" << true << true;
    QTest::newRow("acentos com caixa") << "CONCEIÇÃO" << false << true;
    QTest::newRow("inteiro sem caixa") << "conceição" << true << false;
    QTest::newRow("y com trema maiusculo") << "ÿv" << true << true;
    QTest::newRow("micro e mi grego") << "μ-" << true << true;
    QTest::newRow("s agudo alemao") << "STRASSE" << true << false;
    QTest::newRow("eszett exato") << "straße" << false << false;
    QTest::newRow("euro") << "€ 1" << false << true;
    // An empty prefix matches the first non-null name: "Ana".startsWith("") is true, so row 0 is
    // expected.
    QTest::newRow("vazio") << "" << true << true;
    QTest::newRow("fora do codigo") << "Ω" << true << true;
    QTest::newRow("maior que todos") << "conceição araújo da silva e souza" << true << true;
}

void TestListaLonga::buscaDeTextoComoAComparacaoDoQt()
{
    QFETCH(QString, procurado);
    QFETCH(bool, semCaixa);
    QFETCH(bool, parcial);
    const QStringList nomes = { "Ana", "", "Conceição", "CONCEIÇÃO ARAÚJO", "conceição", "ŸVONE", "ÿvone", "µ-lab",
        "strasse", "Straße", "€ 10", "Ωmega?" };
    for (int i = 0; i < nomes.size(); ++i)
        QVERIFY(m_db->connection().execute("INSERT INTO PES (ID, TX_NOME) VALUES (?, ?)", { i + 1, nomes[i] }));
    QVERIFY(m_db->connection().execute("INSERT INTO PES (ID) VALUES (99)")); // a null name
    // First batch 2 and batches of 3, so almost every name is still unread at open.
    auto ds = lista(2, 3);
    QVERIFY(ds->open());
    // What comparing the decoded texts finds.
    const Qt::CaseSensitivity caixa = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int esperado = -1;
    // The expected row comes from QString comparisons over valueAt, stopping at the first match;
    // the null name of ID 99 is skipped, and -1 means none.
    for (int r = 0; r < ds->recordCount() && esperado < 0; ++r) {
        const QVariant v = ds->valueAt(r, ds->fieldIndex("TX_NOME"));
        const QString t = v.toString();
        if (!v.isNull() && (parcial ? t.startsWith(procurado, caixa) : t.compare(procurado, caixa) == 0))
            esperado = r;
    }
    // Opening again puts the list back at record 1 before the locate.
    QVERIFY(ds->open());
    QCOMPARE(ds->locate("TX_NOME", procurado, LocateOptions { semCaixa, parcial }), esperado >= 0);
    // On failure esperado is -1, std::max gives 0 and recNo must be 1. On success recNo - 1 is the
    // index found.
    QCOMPARE(ds->recNo() - 1, std::max(esperado, 0));
}

void TestListaLonga::alteracoesDuranteALeitura_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QList<int>>("esperados");

    QList<int> incluido = sequencia(1, Pessoas);
    // The inserted row takes position 3 (index 2); a removal at record 3 drops ID 3; an append
    // goes after ID 60.
    incluido.insert(2, 1000);
    QList<int> excluido = sequencia(1, Pessoas);
    excluido.removeAt(2);
    QTest::newRow("alterar") << "edit" << sequencia(1, Pessoas);
    QTest::newRow("inserir") << "insert" << incluido;
    QTest::newRow("excluir") << "remove" << excluido;
    QTest::newRow("acrescentar") << "append" << sequencia(1, Pessoas) + QList<int> { 1000 };
}

void TestListaLonga::alteracoesDuranteALeitura()
{
    QFETCH(QString, operacao);
    QFETCH(QList<int>, esperados);
    inserirPessoas(Pessoas);
    auto ds = lista();
    QVERIFY(ds->open());
    QVERIFY(ds->moveTo(3));
    if (operacao == "remove") {
        QVERIFY(ds->remove());
    } else {
        QVERIFY(operacao == "edit" ? ds->edit() : operacao == "insert" ? ds->insert() : ds->append());
        if (operacao != "edit")
            ds->field("ID").setValue(1000);
        ds->field("TX_NOME").setValue(QStringLiteral("Mudado"));
        QVERIFY(ds->post());
        QCOMPARE(ds->field("TX_NOME").asString(), QStringLiteral("Mudado"));
    }
    QCOMPARE(ds->recordCount(), esperados.size()); // before the rest of the rows came
    // After append the new row is last. Otherwise record 3 is the inserted row, or the row that
    // moved up after the removal.
    QCOMPARE(ds->recNo(), operacao == "append" ? esperados.size() : 3);
    QCOMPARE(ids(*ds), esperados); // every row once: the new one does not come again
    // The database must hold as many rows as the list counts.
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM PES").toInt(), esperados.size());
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestListaLonga::leituraVeOBancoComoEraNaAbertura()
{
    inserirPessoas(Pessoas);
    auto ds = lista();
    QVERIFY(ds->open());
    // Another workstation changes rows the list has not read yet.
    TestDatabase::Attachment outra = m_db->attachAgain();
    QVERIFY(outra);
    QVERIFY(outra->execute("DELETE FROM PES WHERE ID = 50"));
    QVERIFY(outra->execute("INSERT INTO PES (ID, TX_NOME) VALUES (1000, 'Nova')"));
    QVERIFY(outra->execute("UPDATE PES SET TX_NOME = 'Outro' WHERE ID = 40"));
    QCOMPARE(ids(*ds), sequencia(1, Pessoas)); // the rows agree with the count taken
    // Index 39 is ID 40, still with its name from the opening.
    QCOMPARE(ds->valueAt(39, ds->fieldIndex("TX_NOME")).toString(), nome(40));
    // After refresh the changes appear: ID 50 gone, ID 1000 at the end (still 60 rows) and ID 40
    // renamed.
    QVERIFY(ds->refresh());
    QList<int> depois = sequencia(1, Pessoas);
    depois.removeOne(50);
    depois.append(1000);
    QCOMPARE(ds->recordCount(), depois.size());
    QCOMPARE(ids(*ds), depois);
    QCOMPARE(ds->valueAt(39, ds->fieldIndex("TX_NOME")).toString(), QStringLiteral("Outro"));
}

void TestListaLonga::atualizarEReabrirDuranteALeitura()
{
    inserirPessoas(Pessoas);
    auto ds = lista();
    QVERIFY(ds->open());
    QVERIFY(ds->moveTo(5));
    QVERIFY(ds->refresh());
    QCOMPARE(ds->recNo(), 5);
    QCOMPARE(ds->recordCount(), Pessoas);
    // Refresh keeps record 5 and starts reading again, so rows are still coming.
    QVERIFY(ds->isFetching());
    // Switching the SQL while rows are coming: GR 0 keeps the 30 even IDs, from 60 down to 2.
    ds->setSql(QStringLiteral("SELECT * FROM PES WHERE GR = :GR ORDER BY ID DESC"));
    ds->setParam("GR", 0);
    QVERIFY(ds->open());
    QCOMPARE(ds->recordCount(), Pessoas / 2);
    QList<int> pares;
    for (int id = Pessoas; id >= 2; id -= 2)
        pares.append(id);
    QCOMPARE(ids(*ds), pares);
    QVERIFY(ds->open()); // again, while its rows were still coming
    QCOMPARE(ids(*ds), pares);
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestListaLonga::mestreDetalheEFiltro()
{
    inserirPessoas(Pessoas);
    // Person 1 has 40 items, person 2 has 25 and person 3 none; item IDs run from 1 to 65.
    const QList<int> itens = { 40, 25, 0 };
    QVERIFY(m_db->connection().run(Connection::Mode::Write, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(QStringLiteral("INSERT INTO ITE (ID_ITE, ID_PES) VALUES (?, ?)"));
        int id = 0;
        for (int pessoa = 1; pessoa <= itens.size(); ++pessoa) {
            for (int i = 0; i < itens[pessoa - 1]; ++i) {
                st.bind(w.status, w.transaction, { ++id, pessoa });
                st.execute(w.status, w.transaction);
            }
        }
        return true;
    }));
    auto mestre = lista();
    Dataset detalhe(&m_db->connection());
    // With a first batch of 5 and batches of 4, the detail rows of persons 1 and 2 come in several
    // batches.
    detalhe.setFetchSizes(5, 4);
    detalhe.setSql(QStringLiteral("SELECT * FROM ITE WHERE ID_PES = :ID_PES ORDER BY ID_ITE"));
    // Binds the detail parameter ID_PES to the master's ID field.
    detalhe.setMaster(mestre.get(), { { "ID_PES", "ID" } });
    QVERIFY(mestre->open());
    QVERIFY(detalhe.open());
    // Person 2 is visited again after person 3, which has no items, so the detail must refill
    // after being empty.
    for (int pessoa : { 1, 2, 3, 2 }) {
        QVERIFY(mestre->moveTo(pessoa));
        QCOMPARE(detalhe.recordCount(), itens[pessoa - 1]);
        detalhe.last();
        QCOMPARE(detalhe.recNo(), itens[pessoa - 1]);
        for (int r = 0; r < detalhe.recordCount(); ++r)
            QCOMPARE(detalhe.valueAt(r, detalhe.fieldIndex("ID_PES")).toInt(), pessoa);
    }

    QVERIFY(mestre->moveTo(3));
    // The filter keeps GR 1, the 30 odd IDs, so the last row is ID 59.
    mestre->setFilter([](const RecordView &r) { return r.value("GR").toInt() == 1; });
    mestre->setFiltered(true);
    QCOMPARE(mestre->recordCount(), Pessoas / 2);
    // Filtering leaves no rows still to be read.
    QVERIFY(!mestre->isFetching());
    mestre->last();
    QCOMPARE(mestre->field("ID").asInteger(), Pessoas - 1);
    mestre->setFiltered(false);
    QCOMPARE(ids(*mestre), sequencia(1, Pessoas));
}

void TestListaLonga::desfazerUnidadeDuranteALeitura_data()
{
    QTest::addColumn<bool>("leMaisNaUnidade");
    QTest::newRow("sem ler mais linhas") << false;
    QTest::newRow("lendo o resto na unidade") << true;
}

void TestListaLonga::desfazerUnidadeDuranteALeitura()
{
    QFETCH(bool, leMaisNaUnidade);
    inserirPessoas(Pessoas);
    auto ds = lista();
    QVERIFY(ds->open());
    QVERIFY(ds->moveTo(3));
    {
        UnidadeTrabalho unidade(m_db->connection(), { ds.get() });
        QVERIFY(ds->edit());
        ds->field("TX_NOME").setValue(QStringLiteral("Mudado"));
        QVERIFY(ds->post());
        QVERIFY(ds->remove());
        // After the removal 59 rows remain, so index 58 is ID 60; reading it brings in the rest of
        // the rows inside the unit.
        if (leMaisNaUnidade)
            QCOMPARE(ds->valueAt(Pessoas - 2, ds->fieldIndex("ID")).toInt(), Pessoas);
        unidade.desfazer();
    }
    QCOMPARE(ds->recNo(), 3);
    QCOMPARE(ds->field("TX_NOME").asString(), nome(3));
    QCOMPARE(ds->recordCount(), Pessoas);
    QCOMPARE(ids(*ds), sequencia(1, Pessoas));
    QCOMPARE(m_db->scalar("SELECT TX_NOME FROM PES WHERE ID = 3").toString(), nome(3));
}

void TestListaLonga::restoChegaEmSegundoPlano()
{
    inserirPessoas(300);
    // 300 rows in batches of 50 after the first 10.
    auto ds = lista(10, 50);
    QSignalSpy reinicios(ds.get(), &Dataset::dataReset);
    QVERIFY(ds->open());
    QVERIFY(ds->isFetching());
    reinicios.clear();
    // QTRY_VERIFY processes events while it waits, up to its default timeout, and the rest arrives
    // during that time.
    QTRY_VERIFY(!ds->isFetching());
    // The count was known at open, so no reset is raised as the rest arrives.
    QCOMPARE(reinicios.count(), 0);
    QCOMPARE(ds->recNo(), 1);
    QCOMPARE(ids(*ds), sequencia(1, 300));
}

void TestListaLonga::conexaoQueMudaAsTabelasOuFecha()
{
    inserirPessoas(Pessoas);
    auto ds = lista();
    QVERIFY(ds->open());
    // Before the tables change, the rows still to come are read.
    m_db->connection().clearStatements();
    // isFetching is already false, so the rest of the rows was read before clearStatements
    // returned and before the table changes.
    QVERIFY(!ds->isFetching());
    QVERIFY(m_db->connection().executeDirect("ALTER TABLE PES ADD TX_NOVA VARCHAR(5)"));
    QCOMPARE(ids(*ds), sequencia(1, Pessoas));

    // A connection that closes ends the reading; the list keeps what came.
    TestDatabase::Attachment outra = m_db->attachAgain();
    QVERIFY(outra);
    Dataset solta(outra.get());
    solta.setFetchSizes(10, 7);
    solta.setSql(QStringLiteral("SELECT * FROM PES ORDER BY ID"));
    // Opened on the second attachment and still reading when that attachment closes.
    QVERIFY(solta.open());
    QSignalSpy reinicios(&solta, &Dataset::dataReset);
    outra->close();
    // The last row never came, so valueAt returns an empty QVariant and the count falls to the 10
    // rows read. A single dataReset tells a grid of the new count.
    QCOMPARE(solta.valueAt(Pessoas - 1, 0), QVariant());
    QCOMPARE(solta.recordCount(), 10);
    QTRY_COMPARE(reinicios.count(), 1);
    outra.reset();
}

QTEST_GUILESS_MAIN(TestListaLonga)
#include "tst_listalonga.moc"

/*
 * Tests Dataset against a database built fresh for each test from the schema in Esquema. CLI holds
 * typed values, CON holds rows under CLI, GRP serves lookups, and OBR has a required column. init
 * routes the connection's notices into m_avisos, so tests can check the messages shown to the
 * user, while m_db->takeErrors collects database errors. Most tests fill CLI with five clients
 * through inserirClientes and open a Dataset on a SELECT. They drive it through moves, edits,
 * posts and cancels, then compare its state with what plain queries read back.
 */
#include "data/Dataset.h"

#include "support/data/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

#include <ctime>

// The dataset on a real embedded database: typed round trips, browsing,
// locating, editing by key, master and detail, calculated and lookup fields,
// filters, and what happens when the database refuses a change.
class TestDataset : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void valoresVoltamComoForamGravados();
    void diaSemMeiaNoiteLocal();
    void navegacao();
    void localizar_data();
    void localizar();
    void edicaoGravaSoAColunaAlteradaPelaChave();
    void cancelarInclusaoNaoGrava();
    void excluir();
    void filtroLigaEDesliga();
    void mestreDetalhe();
    void camposCalculadosEDeBuscaNaoSaoGravados();
    void chaveDuplicadaVaiAoTratadorEMantemOEstado();
    void abortarAntesDeGravar();
    void colunaNotNullEhObrigatoria();
    void notificacoesSuspensas();
    void parametrosEAtualizarMantemAPosicao();

private:
    // Inserts IDs 1 to 5 named Ana, bruno, Carla, Bruna and Davi, with GR alternating 1, 2, 1, 2,
    // 1. The locating, filtering and master-detail tests rely on these exact values.
    void inserirClientes();
    QStringList m_avisos; // what the datasets told the user
    // Replaced in init and released in cleanup, so no rows pass from one test to the next.
    std::unique_ptr<TestDatabase> m_db;
};

namespace {
// CLI's TX_NOME holds only ten characters, which the round-trip test uses to see truncation. OBR's
// NOT NULL TX_NOME drives the required-column test.
const char *Esquema
    = "CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(10), VL DOUBLE PRECISION,\n"
      " DT TIMESTAMP, TL BLOB SUB_TYPE 1, BL BLOB SUB_TYPE 0, NR NUMERIC(9,2), GR INTEGER);\n"
      "CREATE TABLE CON (ID_CON INTEGER NOT NULL PRIMARY KEY, ID_CLI INTEGER, TX VARCHAR(20));\n"
      "CREATE TABLE GRP (ID_GR INTEGER NOT NULL PRIMARY KEY, TX_GRUPO VARCHAR(20));\n"
      "CREATE TABLE OBR (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(20) NOT NULL, ID_GR INTEGER);\n";
}

void TestDataset::init()
{
    // Cleared because init runs before every test.
    m_avisos.clear();
    m_db = std::make_unique<TestDatabase>(QString::fromLatin1(Esquema));
    QVERIFY(m_db->created());
    // Notices are captured on the connection, so every Dataset opened on it reports into m_avisos.
    m_db->connection().setNoticeHandler([this](const QString &texto) { m_avisos.append(texto); });
}

void TestDataset::cleanup()
{
    m_db.reset();
}

void TestDataset::inserirClientes()
{
    const char *nomes[] = { "Ana", "bruno", "Carla", "Bruna", "Davi" };
    // GR is i % 2 + 1, giving 1 for odd IDs and 2 for even ones.
    for (int i = 0; i < 5; ++i)
        QVERIFY(m_db->connection().execute(
            "INSERT INTO CLI (ID, TX_NOME, GR) VALUES (?, ?, ?)", { i + 1, QString::fromLatin1(nomes[i]), i % 2 + 1 }));
}

void TestDataset::valoresVoltamComoForamGravados()
{
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    // A table with no rows opens empty, and append still works on it.
    QVERIFY(ds.isEmpty());
    QVERIFY(ds.append());
    ds.field("ID").setValue(1);
    ds.field("TX_NOME").setValue(QStringLiteral("Conceição Araújo"));
    // 12345678901 units stored in a DOUBLE PRECISION column must come back unchanged.
    ds.field("VL").setMoney(Money::fromUnits(12345678901LL));
    ds.field("DT").setValue(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    ds.field("TL").setValue(QStringLiteral("observação longa ").repeated(3000));
    // The explicit length of 3 keeps the leading zero byte, where a plain C string would end.
    ds.field("BL").setValue(QByteArray("\x00\x01\xff", 3));
    ds.field("NR").setMoney(Money::fromUnits(1234500));
    QVERIFY(ds.post());
    // After post, the current row already shows the stored, truncated value: the first ten
    // characters, "Conceição ".
    QCOMPARE(ds.field("TX_NOME").asString(), QStringLiteral("Conceição "));

    Dataset lido(&m_db->connection());
    lido.setSql("SELECT * FROM CLI");
    QVERIFY(lido.open());
    QCOMPARE(lido.recordCount(), 1);
    QCOMPARE(lido.field("TX_NOME").asString(), QStringLiteral("Conceição "));
    QCOMPARE(lido.field("VL").asMoney(), Money::fromUnits(12345678901LL));
    QCOMPARE(lido.field("DT").asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    QCOMPARE(lido.field("TL").asString(), QStringLiteral("observação longa ").repeated(3000));
    QCOMPARE(lido.field("BL").asBytes(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(lido.field("NR").asMoney(), Money::fromUnits(1234500));
    // A NULL integer reads as 0 through asInteger, while isNull still tells it apart.
    QVERIFY(lido.field("GR").isNull());
    QCOMPARE(lido.field("GR").asInteger(), 0);
    QVERIFY(m_db->takeErrors().isEmpty());
}

// Under Brasília time 04/11/2018 has no local midnight (daylight-saving
// time began): a day stored at midnight is still written and read as that
// day.
void TestDataset::diaSemMeiaNoiteLocal()
{
    // TZ is changed for the whole process, and tzset applies it. The old value is restored before
    // any QVERIFY, because a failing check returns early and would leave the zone changed for
    // later tests.
    const QByteArray antes = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    const QDate dia(2018, 11, 4);
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    QVERIFY(ds.append());
    ds.field("ID").setValue(1);
    // Results are gathered in variables instead of being checked here, for the same reason.
    bool aceito = ds.field("DT").setValue(QDateTime(dia, QTime(0, 0)));
    bool gravado = ds.post();
    // Given as a day, too.
    aceito = ds.append() && ds.field("ID").setValue(2) && ds.field("DT").setValue(dia) && aceito;
    gravado = ds.post() && gravado;
    // A filter from that day finds both.
    Dataset lido(&m_db->connection());
    // The half-open range uses a datetime for DIA and a plain QDate for DEPOIS, so both kinds of
    // parameter are exercised.
    lido.setSql("SELECT * FROM CLI WHERE DT >= :DIA AND DT < :DEPOIS ORDER BY ID");
    lido.setParam(QStringLiteral("DIA"), QDateTime(dia, QTime(0, 0)));
    lido.setParam(QStringLiteral("DEPOIS"), dia.addDays(1));
    const bool aberto = lido.open();
    const int linhas = lido.recordCount();
    const QDate lidoDia = lido.field("DT").asDateTime().date();
    QList<QTime> horas;
    for (int i = 0; i < linhas; ++i) {
        lido.moveTo(i + 1);
        horas << lido.field("DT").asDateTime().time();
    }
    // An empty saved value is treated as unset, so TZ is removed rather than set to empty.
    if (antes.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", antes);
    tzset();
    QVERIFY(aceito);
    QVERIFY(gravado);
    QVERIFY(aberto);
    QCOMPARE(linhas, 2);
    QCOMPARE(lidoDia, dia);
    QCOMPARE(horas, (QList<QTime> { QTime(0, 0), QTime(0, 0) }));
}

void TestDataset::navegacao()
{
    inserirClientes();
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    QCOMPARE(ds.recordCount(), 5);
    // Opening puts the cursor on record 1 with bof set.
    QVERIFY(ds.bof());
    QCOMPARE(ds.recNo(), 1);
    int vistos = 0;
    // eof is set by next on the last record, so five records are counted and recNo stays at 5.
    while (!ds.eof()) {
        ++vistos;
        ds.next();
    }
    QCOMPARE(vistos, 5);
    QCOMPARE(ds.recNo(), 5);
    ds.prior();
    QCOMPARE(ds.field("ID").asInteger(), 4);
    QVERIFY(!ds.eof() && !ds.bof());
    ds.first();
    // prior on the first record sets bof.
    ds.prior();
    QVERIFY(ds.bof());
    // last sets eof at once, unlike reaching the last record with next.
    ds.last();
    QVERIFY(ds.eof());
    QCOMPARE(ds.field("ID").asInteger(), 5);
    QVERIFY(ds.moveTo(3));
    QCOMPARE(ds.field("ID").asInteger(), 3);
    // moveTo beyond the record count returns false.
    QVERIFY(!ds.moveTo(6));
}

void TestDataset::localizar_data()
{
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<bool>("semCaixa");
    QTest::addColumn<bool>("parcial");
    QTest::addColumn<int>("id");
    // Each row gives the columns and values to match, the case-insensitive and partial options,
    // and the expected ID, where 0 means no match.
    QTest::newRow("exato") << QStringList { "TX_NOME" } << QVariantList { "Carla" } << false << false << 3;
    QTest::newRow("exato respeita caixa")
        << QStringList { "TX_NOME" } << QVariantList { "carla" } << false << false << 0;
    QTest::newRow("sem caixa") << QStringList { "TX_NOME" } << QVariantList { "BRUNO" } << true << false << 2;
    // An exact-case partial match skips bruno (ID 2) and finds Bruna (ID 4). Ignoring case in the
    // next row finds bruno first.
    QTest::newRow("parcial") << QStringList { "TX_NOME" } << QVariantList { "Bru" } << false << true << 4;
    QTest::newRow("parcial sem caixa") << QStringList { "TX_NOME" } << QVariantList { "bru" } << true << true << 2;
    QTest::newRow("duas colunas") << QStringList { "GR", "TX_NOME" } << QVariantList { 2, "Bruna" } << false << false
                                  << 4;
    QTest::newRow("inteiro") << QStringList { "ID" } << QVariantList { 5 } << false << false << 5;
    QTest::newRow("nao encontra") << QStringList { "TX_NOME" } << QVariantList { "Zeca" } << true << true << 0;
}

void TestDataset::localizar()
{
    QFETCH(QStringList, campos);
    QFETCH(QVariantList, valores);
    QFETCH(bool, semCaixa);
    QFETCH(bool, parcial);
    QFETCH(int, id);
    inserirClientes();
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    // Starting on the last record shows that locate finds matches before the cursor, and that a
    // failed search leaves it on ID 5.
    ds.last();
    QCOMPARE(ds.locate(campos, valores, { semCaixa, parcial }), id != 0);
    QCOMPARE(ds.field("ID").asInteger(), id ? id : 5);
}

void TestDataset::edicaoGravaSoAColunaAlteradaPelaChave()
{
    inserirClientes();
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    QVERIFY(ds.locate("ID", 2));
    // Another workstation changes a different column of the same row.
    QVERIFY(m_db->connection().execute("UPDATE CLI SET GR = 9 WHERE ID = 2"));
    QVERIFY(ds.edit());
    QCOMPARE(ds.state(), Dataset::State::Edit);
    ds.field("TX_NOME").setValue(QStringLiteral("Bruno S."));
    // The post writes TX_NOME by the key, so the GR set by the other update survives and other
    // rows stay as they were.
    QVERIFY(ds.post());
    QCOMPARE(ds.state(), Dataset::State::Browse);
    QCOMPARE(m_db->scalar("SELECT TX_NOME FROM CLI WHERE ID = 2").toString(), QStringLiteral("Bruno S."));
    QCOMPARE(m_db->scalar("SELECT GR FROM CLI WHERE ID = 2").toInt(), 9);
    QCOMPARE(m_db->scalar("SELECT TX_NOME FROM CLI WHERE ID = 3").toString(), QStringLiteral("Carla"));
}

void TestDataset::cancelarInclusaoNaoGrava()
{
    inserirClientes();
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    // Inserting at record 2 and cancelling writes nothing: the count stays 5 and the cursor
    // returns to ID 2.
    ds.moveTo(2);
    QVERIFY(ds.insert());
    ds.field("ID").setValue(99);
    // A freshly inserted record starts with null fields.
    QVERIFY(ds.field("TX_NOME").isNull());
    ds.cancel();
    QCOMPARE(ds.state(), Dataset::State::Browse);
    QCOMPARE(ds.recordCount(), 5);
    QCOMPARE(ds.field("ID").asInteger(), 2);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CLI").toInt(), 5);
}

void TestDataset::excluir()
{
    inserirClientes();
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    ds.moveTo(5);
    // Removing the last record moves the cursor to the new last, ID 4. Removing the first moves it
    // to the next, ID 2.
    QVERIFY(ds.remove());
    QCOMPARE(ds.recordCount(), 4);
    QCOMPARE(ds.field("ID").asInteger(), 4);
    ds.first();
    QVERIFY(ds.remove());
    QCOMPARE(ds.field("ID").asInteger(), 2);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CLI").toInt(), 3);
}

void TestDataset::filtroLigaEDesliga()
{
    inserirClientes();
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    // The filter is a predicate over each record and applies only while setFiltered is true. GR 2
    // leaves IDs 2 and 4, and locate cannot reach the hidden ID 3.
    ds.setFilter([](const RecordView &r) { return r.value("GR").toInt() == 2; });
    ds.setFiltered(true);
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.field("ID").asInteger(), 2);
    ds.next();
    QCOMPARE(ds.field("ID").asInteger(), 4);
    QVERIFY(!ds.locate("ID", 3));
    ds.setFiltered(false);
    QCOMPARE(ds.recordCount(), 5);
}

void TestDataset::mestreDetalhe()
{
    inserirClientes();
    for (const auto &[id, cliente] : { std::pair { 10, 1 }, { 11, 2 }, { 12, 2 } })
        QVERIFY(m_db->connection().execute("INSERT INTO CON (ID_CON, ID_CLI) VALUES (?, ?)", { id, cliente }));
    Dataset mestre(&m_db->connection());
    mestre.setSql("SELECT * FROM CLI ORDER BY ID");
    Dataset detalhe(&m_db->connection());
    detalhe.setSql("SELECT * FROM CON WHERE ID_CLI = :ID_CLI ORDER BY ID_CON");
    // Maps the detail parameter ID_CLI to the master's ID, so each master move refreshes the
    // detail rows for the new ID.
    detalhe.setMaster(&mestre, { { "ID_CLI", "ID" } });
    QVERIFY(mestre.open());
    QVERIFY(detalhe.open());
    QCOMPARE(detalhe.recordCount(), 1);
    mestre.next();
    QCOMPARE(detalhe.recordCount(), 2);
    // An appended detail record takes ID_CLI from the current master, here 2.
    QVERIFY(detalhe.append());
    QCOMPARE(detalhe.field("ID_CLI").asInteger(), 2);
    detalhe.field("ID_CON").setValue(13);
    QVERIFY(detalhe.post());
    QCOMPARE(m_db->scalar("SELECT ID_CLI FROM CON WHERE ID_CON = 13").toInt(), 2);
    // Client 3 has no rows in CON. Moving back to client 2 shows three, including the one just
    // posted.
    mestre.next();
    QCOMPARE(detalhe.recordCount(), 0);
    mestre.prior();
    QCOMPARE(detalhe.recordCount(), 3);
}

void TestDataset::camposCalculadosEDeBuscaNaoSaoGravados()
{
    inserirClientes();
    QVERIFY(m_db->connection().execute("INSERT INTO GRP VALUES (1, 'Ouro')"));
    QVERIFY(m_db->connection().execute("INSERT INTO GRP VALUES (2, 'Prata')"));
    Dataset grupos(&m_db->connection());
    grupos.setSql("SELECT * FROM GRP");
    QVERIFY(grupos.open());
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    // Computed per record from ID, so ID 1 gives 2.
    ds.addCalculatedField(
        "NR_DOBRO", FieldKind::Integer, [](const RecordView &r) { return r.value("ID").toInt() * 2; });
    // Takes the record's GR, finds the grupos row whose ID_GR matches and shows its TX_GRUPO. It
    // follows an edit to GR at once.
    ds.addLookupField("TX_GRUPO", "GR", &grupos, "ID_GR", "TX_GRUPO");
    QVERIFY(ds.open());
    QCOMPARE(ds.field("NR_DOBRO").asInteger(), 2);
    QCOMPARE(ds.field("TX_GRUPO").asString(), QStringLiteral("Ouro"));
    // valueAt reads by 0-based row index without moving the cursor: row 1 is ID 2, whose GR 2
    // gives Prata.
    QCOMPARE(ds.valueAt(1, ds.fieldIndex("TX_GRUPO")).toString(), QStringLiteral("Prata"));
    // A calculated field refuses a value.
    QVERIFY(!ds.field("NR_DOBRO").setValue(7));
    QVERIFY(ds.edit());
    ds.field("GR").setValue(2);
    QCOMPARE(ds.field("TX_GRUPO").asString(), QStringLiteral("Prata"));
    QVERIFY(ds.append());
    ds.field("ID").setValue(6);
    QVERIFY(ds.post());
    // ID 6 gives 12. With no database error, neither the calculated nor the lookup field was sent
    // to the table.
    QCOMPARE(ds.field("NR_DOBRO").asInteger(), 12);
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestDataset::chaveDuplicadaVaiAoTratadorEMantemOEstado()
{
    inserirClientes();
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    QVERIFY(ds.append());
    ds.field("ID").setValue(3);
    // ID 3 already exists, so the post fails.
    QVERIFY(!ds.post());
    const QList<DatabaseError> erros = m_db->takeErrors();
    // The failure reaches the error handler once, with the database's code and message lines.
    QCOMPARE(erros.size(), 1);
    QCOMPARE(erros.first().code, 335544665L);
    QVERIFY(!erros.first().lines.isEmpty());
    // The dataset stays in Insert and the row is not added, so correcting the ID and posting again
    // succeeds.
    QCOMPARE(ds.state(), Dataset::State::Insert);
    QCOMPARE(ds.recordCount(), 5);
    ds.field("ID").setValue(30);
    QVERIFY(ds.post());
    QCOMPARE(ds.recordCount(), 6);
}

void TestDataset::colunaNotNullEhObrigatoria()
{
    // A NOT NULL column of the table being written is required; one of a
    // joined table is not.
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT O.*, G.ID_GR AS GRUPO FROM OBR O LEFT JOIN GRP G ON G.ID_GR = O.ID_GR");
    QVERIFY(ds.open());
    QVERIFY(ds.append());
    ds.field("ID").setValue(1);
    // The required check fails before the database is reached: one notice, no database error, and
    // the record stays in Insert.
    QVERIFY(!ds.post());
    QCOMPARE(m_avisos.size(), 1);
    QCOMPARE(m_avisos.first(), QStringLiteral("O campo TX_NOME deve ser preenchido."));
    QVERIFY(m_db->takeErrors().isEmpty());
    QCOMPARE(ds.state(), Dataset::State::Insert);
    ds.field("TX_NOME").setValue(QStringLiteral("Ana"));
    QVERIFY(ds.post());
    QCOMPARE(m_db->connection().selectRow("SELECT COUNT(*) FROM OBR").value(0).toInt(), 1);
    // A successful post adds no notice.
    QCOMPARE(m_avisos.size(), 1);
}

void TestDataset::abortarAntesDeGravar()
{
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI");
    // Aborting from beforePost makes post fail without any notice.
    connect(&ds, &Dataset::beforePost, &ds, [](Dataset *d) {
        if (d->field("TX_NOME").isNull())
            d->abort();
    });
    // GR is made required here, though the table allows NULL in it.
    ds.setRequired("GR");
    QVERIFY(ds.open());
    QVERIFY(ds.append());
    ds.field("ID").setValue(1);
    QVERIFY(!ds.post());
    ds.field("TX_NOME").setValue(QStringLiteral("x"));
    QVERIFY(!ds.post());
    // Only one notice after two failed posts. The first post ended at the abort without reaching
    // the GR check, and the second failed on GR.
    QCOMPARE(m_avisos.size(), 1);
    QCOMPARE(m_avisos.first(), QStringLiteral("O campo GR deve ser preenchido."));
    ds.field("GR").setValue(1);
    QVERIFY(ds.post());
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CLI").toInt(), 1);
}

void TestDataset::notificacoesSuspensas()
{
    inserirClientes();
    Dataset ds(&m_db->connection());
    ds.setSql("SELECT * FROM CLI ORDER BY ID");
    QVERIFY(ds.open());
    QSignalSpy movidas(&ds, &Dataset::currentRowChanged);
    QSignalSpy rolagens(&ds, &Dataset::afterScroll);
    // While controls are disabled, currentRowChanged is held back but afterScroll still fires for
    // each of the four moves. enableControls then sends a single currentRowChanged.
    ds.disableControls();
    while (!ds.eof())
        ds.next();
    QCOMPARE(movidas.count(), 0);
    QCOMPARE(rolagens.count(), 4);
    ds.enableControls();
    QCOMPARE(movidas.count(), 1);
}

void TestDataset::parametrosEAtualizarMantemAPosicao()
{
    inserirClientes();
    Dataset ds(&m_db->connection());
    // Parameter names match regardless of case ("gr" sets :GR), and the quoted ':nao' is not taken
    // as a parameter.
    ds.setSql("SELECT * FROM CLI WHERE GR = :GR AND TX_NOME <> ':nao' ORDER BY ID");
    ds.setParam("gr", 1);
    QVERIFY(ds.open());
    QCOMPARE(ds.recordCount(), 3);
    ds.last();
    // ID 0 sorts first, yet after refresh the cursor stays on ID 5, the same record, now the
    // fourth.
    QVERIFY(m_db->connection().execute("INSERT INTO CLI (ID, TX_NOME, GR) VALUES (0, 'Zero', 1)"));
    QVERIFY(ds.refresh());
    QCOMPARE(ds.recordCount(), 4);
    QCOMPARE(ds.field("ID").asInteger(), 5);
}

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"

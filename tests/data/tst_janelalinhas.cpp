/*
 * Checks that a Dataset given a row window returns the same rows, positions, counts and search
 * results as the same query opened with a window of 0, while rowsHeld never exceeds the window.
 * Each test builds its lists with the lista helper over one database that initTestCase creates
 * once, with 20000 PES rows, the NOM names and an OUT table that one test refills for itself. A
 * test usually opens, moves with first, next, moveTo, last or locate, and then compares recNo,
 * field values and recordCount, calling fetchAll before counting. Every test ends with an empty
 * takeErrors, and tests that change PES leave it as it was because later tests share it.
 */
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "data/UnidadeTrabalho.h"

#include "support/data/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

// A list of many rows that keeps only a window of them in memory (the keys
// of all of them, the rows read by key as they are used): browsing to any
// row, the last one, locating, a name search, editing far down, refreshing
// and undoing a unit of work give what a list holding every row gives,
// while the rows held stay within the window.
class TestJanelaLinhas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void memoriaLimitadaAoPercorrer_data();
    void memoriaLimitadaAoPercorrer();
    void mesmaLinhaQueAListaInteira_data();
    void mesmaLinhaQueAListaInteira();
    void buscaPeloComecoDoNome_data();
    void buscaPeloComecoDoNome();
    void buscaEmQualquerParteDoNome_data();
    void buscaEmQualquerParteDoNome();
    void alterarGravarEAtualizarLaEmbaixo_data();
    void alterarGravarEAtualizarLaEmbaixo();
    void desfazerUnidadeLaEmbaixo();
    void contagemChegaDepoisDaPrimeiraTela();
    // QTest runs the test slots in the order they are declared and finds each _data slot by its
    // name, so linhaExcluidaPorOutraEstacao runs last even though its data slot is declared
    // earlier.
    void linhaExcluidaPorOutraEstacao_data();
    void ultimoAntesDeTodasAsChaves_data();
    void ultimoAntesDeTodasAsChaves();
    void linhaExcluidaPorOutraEstacao();

private:
    std::unique_ptr<Dataset> lista(int janela, const QString &sql = {});

    // One database for the whole class: created in initTestCase and released in cleanupTestCase,
    // so rows changed by one test are seen by the next.
    std::unique_ptr<TestDatabase> m_db;
};

namespace {
// PES holds IDs 1 to this value, and several checks compare counts and walk lengths against it.
const int Pessoas = 20000;
// Used both as the window of the limited lists and as the upper bound checked on rowsHeld.
const int Janela = 500;

QString nome(int id)
{
    // Zero-padded to five digits, e.g. 42 gives "Pessoa 00042", so name order matches ID order. A
    // prefix search for "pessoa 1990" therefore first matches "Pessoa 19900".
    return QStringLiteral("Pessoa %1").arg(id, 5, 10, QLatin1Char('0'));
}

// Names of a search: accents, case and the characters LIKE would take as
// wildcards.
const QStringList Nomes = { "Ávila", "avião", "Çaca", "caça", "100 Algodão", "100% Algodão", "axb", "a_b", "Maria",
    "MARIANA", "mário", "Zé" };
} // namespace

void TestJanelaLinhas::initTestCase()
{
    // Runs once, so the 20000 rows are inserted a single time for every test. NOM also gets an
    // index computed on UPPER(TX_NOME).
    m_db = std::make_unique<TestDatabase>(
        QStringLiteral("CREATE TABLE PES (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(40), GR INTEGER);\n"
                       "CREATE TABLE NOM (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(40));\n"
                       "CREATE INDEX IX_NOM_TX_NOME_UP ON NOM COMPUTED BY (UPPER(TX_NOME));\n"
                       "CREATE TABLE OUT (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(40));\n"));
    QVERIFY(m_db->created());
    // A single write run with prepared statements: each row is a bind followed by an execute on
    // the same statement. QVERIFY requires run to report success.
    QVERIFY(m_db->connection().run(Connection::Mode::Write, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(QStringLiteral("INSERT INTO PES (ID, TX_NOME, GR) VALUES (?, ?, ?)"));
        for (int id = 1; id <= Pessoas; ++id) {
            // GR is id % 7, so groups 0 to 6. The group-ordered query excludes group 3 through its
            // :GR parameter.
            st.bind(w.status, w.transaction, { id, nome(id), id % 7 });
            st.execute(w.status, w.transaction);
        }
        SqlStatement &nomes = w.statement(QStringLiteral("INSERT INTO NOM (ID, TX_NOME) VALUES (?, ?)"));
        for (int i = 0; i < Nomes.size(); ++i) {
            // NOM IDs 1 to 12 follow the order of Nomes, so Nomes[2] ("Çaca") is ID 3, the row the
            // search tests start on and expect to stay on when nothing matches.
            nomes.bind(w.status, w.transaction, { i + 1, Nomes[i] });
            nomes.execute(w.status, w.transaction);
        }
        // Names that start like a search in the list's collation (accents
        // aside) but not in their letters, more than the search looks at
        // first, before one that starts so.
        for (int i = 0; i <= 150; ++i) {
            // For i 0 to 150 this adds 151 rows, IDs 100 to 250: "Avo 000" to "Avo 149", then
            // "Ávore" as ID 250, last in ID order.
            nomes.bind(w.status, w.transaction,
                { 100 + i,
                    i < 150 ? QStringLiteral("Avo %1").arg(i, 3, 10, QLatin1Char('0')) : QStringLiteral("Ávore") });
            nomes.execute(w.status, w.transaction);
        }
        return true;
    }));
}

void TestJanelaLinhas::cleanupTestCase()
{
    m_db.reset();
}

// Window 0 gives the counterpart held whole. An empty sql falls back to PES ordered by ID. The
// list is returned unopened, so callers can still set parameters and fetch sizes before open.
std::unique_ptr<Dataset> TestJanelaLinhas::lista(int janela, const QString &sql)
{
    auto ds = std::make_unique<Dataset>(&m_db->connection());
    ds->setRowWindow(janela);
    ds->setSql(sql.isEmpty() ? QStringLiteral("SELECT * FROM PES ORDER BY ID") : sql);
    return ds;
}

void TestJanelaLinhas::memoriaLimitadaAoPercorrer_data()
{
    QTest::addColumn<QString>("percurso");
    // Three ways of covering the rows: next from first to eof, valueAt from the last row back
    // without moving, and 400 far jumps with moveTo.
    QTest::newRow("linha a linha do comeco ao fim") << "next";
    QTest::newRow("do fim ao comeco sem mover") << "valueAt";
    QTest::newRow("saltos para longe") << "moveTo";
}

void TestJanelaLinhas::memoriaLimitadaAoPercorrer()
{
    QFETCH(QString, percurso);
    auto ds = lista(Janela);
    QVERIFY(ds->open());
    // The window must actually be in use, or the memory bound checked below would prove nothing.
    QVERIFY(ds->readsByKey());
    int maior = 0;
    int vistos = 0;
    if (percurso == "next") {
        for (ds->first(); !ds->eof(); ds->next()) {
            // vistos counts 1, 2, 3... and must equal the ID at each step, so no row is skipped or
            // repeated.
            QCOMPARE(ds->field("ID").asInteger(), ++vistos);
            maior = std::max(maior, ds->rowsHeld());
        }
    } else if (percurso == "valueAt") {
        // Every key is read first; valueAt then reads names from row 19999 down to row 0 without
        // moving the cursor.
        ds->fetchAll();
        for (int r = Pessoas - 1; r >= 0; --r) {
            QCOMPARE(ds->valueAt(r, ds->fieldIndex("TX_NOME")).toString(), nome(r + 1));
            maior = std::max(maior, ds->rowsHeld());
            ++vistos;
        }
    } else {
        for (int passo = 0; passo < 400; ++passo) {
            // The record visited at each step: passo 0 gives 1, passo 1 gives 1 + 7919 = 7920, and
            // passo 3 gives 1 + 23757 % 20000 = 3758. Each result lies between 1 and 20000.
            const int registro = 1 + (passo * 7919) % Pessoas;
            QVERIFY(ds->moveTo(registro));
            QCOMPARE(ds->field("TX_NOME").asString(), nome(registro));
            maior = std::max(maior, ds->rowsHeld());
            // 400 jumps times 50 makes 20000, so the count check after the loop holds for this
            // path too.
            vistos += 50;
        }
    }
    QCOMPARE(vistos, Pessoas);
    // maior is the largest rowsHeld seen at any step, and it is printed if the bound fails.
    QVERIFY2(maior <= Janela, qPrintable(QString::number(maior)));
    QCOMPARE(ds->recordCount(), Pessoas);
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestJanelaLinhas::mesmaLinhaQueAListaInteira_data()
{
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QString>("sql");

    const QString porId = "SELECT * FROM PES ORDER BY ID";
    // With GR set to 3 by the test, this drops one group of the seven and orders by group
    // descending, then by name.
    const QString porGrupo = "SELECT * FROM PES WHERE GR <> :GR ORDER BY GR DESC, TX_NOME";
    // Every movement runs once over the ID order and once over the group and name order, with the
    // order named in the row title.
    for (const QString &sql : { porId, porGrupo }) {
        const QString q = sql == porId ? " (por id)" : " (por grupo e nome)";
        QTest::newRow(qPrintable("ultimo" + q)) << "last" << sql;
        QTest::newRow(qPrintable("ultimo e anterior" + q)) << "last prior" << sql;
        QTest::newRow(qPrintable("ir para longe" + q)) << "moveTo" << sql;
        QTest::newRow(qPrintable("localizar pela chave" + q)) << "locate ID" << sql;
        QTest::newRow(qPrintable("localizar nome inteiro" + q)) << "locate TX_NOME" << sql;
        QTest::newRow(qPrintable("comeco do nome sem caixa" + q)) << "search" << sql;
        QTest::newRow(qPrintable("letra" + q)) << "letter" << sql;
        QTest::newRow(qPrintable("ninguem" + q)) << "nobody" << sql;
    }
}

// Both lists start at record 5 and apply the same movement; they must then agree on recNo, ID, eof
// and count.
void TestJanelaLinhas::mesmaLinhaQueAListaInteira()
{
    QFETCH(QString, movimento);
    QFETCH(QString, sql);
    auto limitada = lista(Janela, sql);
    auto inteira = lista(0, sql);
    for (Dataset *ds : { limitada.get(), inteira.get() }) {
        ds->setParam("GR", 3);
        QVERIFY(ds->open());
        // Starting at record 5 keeps the movements away from both ends of the list.
        QVERIFY(ds->moveTo(5));
        bool achou = true;
        if (movimento.startsWith("last"))
            ds->last();
        // "last prior" runs both branches, because it both starts with "last" and ends with
        // "prior".
        if (movimento.endsWith("prior"))
            ds->prior();
        if (movimento == "moveTo")
            achou = ds->moveTo(17021);
        if (movimento == "locate ID")
            achou = ds->locate("ID", 18888);
        if (movimento == "locate TX_NOME")
            achou = ds->locate("TX_NOME", nome(15555));
        if (movimento == "search")
            achou = ds->locate("TX_NOME", "pESSOA 1911", LocateOptions { true, true });
        if (movimento == "letter")
            achou = ds->locate("TX_NOME", "p", LocateOptions { true, true });
        if (movimento == "nobody")
            achou = !ds->locate("TX_NOME", "Ninguém", LocateOptions { true, true });
        QVERIFY(achou);
    }
    // The bound is checked after the movement, which may have read rows far from the start.
    QVERIFY(limitada->rowsHeld() <= Janela);
    QCOMPARE(limitada->recNo(), inteira->recNo());
    QCOMPARE(limitada->field("ID").asInteger(), inteira->field("ID").asInteger());
    QCOMPARE(limitada->eof(), inteira->eof());
    limitada->fetchAll(); // the count of a list read by key comes with its keys
    QCOMPARE(limitada->recordCount(), inteira->recordCount());
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestJanelaLinhas::buscaPeloComecoDoNome_data()
{
    QTest::addColumn<QString>("digitado");
    // When nothing is found, the row checked is still Nomes[2], where moveTo(3) left the list.
    QTest::addColumn<QString>("achado"); // empty: none

    QTest::newRow("acento sem caixa") << "ávi"
                                      << "Ávila";
    // "AVI" passes over "Ávila" because the accent counts, and it lands on "avião" because case is
    // ignored.
    QTest::newRow("sem acento nao acha o acentuado") << "AVI"
                                                     << "avião";
    QTest::newRow("cedilha minusculo") << "ça"
                                       << "Çaca";
    QTest::newRow("sem cedilha") << "CAÇ"
                                 << "caça";
    QTest::newRow("porcento literal") << "100%"
                                      << "100% Algodão";
    QTest::newRow("sublinhado literal") << "a_"
                                        << "a_b";
    QTest::newRow("primeiro na ordem da lista") << "mari"
                                                << "Maria";
    QTest::newRow("acento no meio") << "MÁR"
                                    << "mário";
    QTest::newRow("aspas") << "Zé'"
                           << "";
    QTest::newRow("fora do codigo do banco") << "Ω"
                                             << "";
    QTest::newRow("nenhum") << "zz"
                            << "";
    // "ávo" must get past the 150 "Avo ..." rows, which start alike but without the accent, to
    // reach "Ávore" (ID 250).
    QTest::newRow("depois de muitos que comecam assim sem acento") << "ávo"
                                                                   << "Ávore";
    // One trailing space in "100 " matches the real space in "100 Algodão". Two trailing spaces
    // after "mari" match nothing in the next row.
    QTest::newRow("espaco no fim") << "100 "
                                   << "100 Algodão";
    QTest::newRow("espacos no fim, nenhum") << "mari  "
                                            << "";
}

void TestJanelaLinhas::buscaPeloComecoDoNome()
{
    QFETCH(QString, digitado);
    QFETCH(QString, achado);
    auto ds = lista(Janela, "SELECT * FROM NOM ORDER BY ID");
    QVERIFY(ds->open());
    QVERIFY(ds->readsByKey());
    QVERIFY(ds->moveTo(3));
    // locate returns true exactly when a name is expected.
    QCOMPARE(ds->locate("TX_NOME", digitado, LocateOptions { true, true }), !achado.isEmpty());
    QCOMPARE(ds->field("TX_NOME").asString(), achado.isEmpty() ? Nomes[2] : achado);
    QVERIFY(m_db->takeErrors().isEmpty());

    // Far down a long list the search reads only the rows about the one found.
    auto longa = lista(Janela);
    QVERIFY(longa->open());
    QVERIFY(longa->locate("TX_NOME", "pessoa 1990", LocateOptions { true, true }));
    // Name order equals ID order, so the first name starting with "pessoa 1990" is ID 19900, which
    // is record 19900.
    QCOMPARE(longa->recNo(), 19900);
    // This bound is tighter than the window: a search reaching record 19900 must not have brought
    // in the rows before it.
    QVERIFY(longa->rowsHeld() <= 200);
}

void TestJanelaLinhas::buscaEmQualquerParteDoNome_data()
{
    QTest::addColumn<QString>("digitado");
    // An empty expected name means locate fails and the list stays on NOM ID 3.
    QTest::addColumn<QString>("achado"); // empty: none

    // With { true, false, true } the search looks for the text anywhere in the name, ignoring
    // case; "LGOD", for instance, is found inside "100 Algodão".
    QTest::newRow("meio sem caixa") << "LGOD"
                                    << "100 Algodão";
    QTest::newRow("porcento literal") << "0%"
                                      << "100% Algodão";
    QTest::newRow("sublinhado literal") << "_b"
                                        << "a_b";
    QTest::newRow("acento conta") << "vIÃ"
                                  << "avião";
    QTest::newRow("aspas") << "é'"
                           << "";
    QTest::newRow("fora do codigo do banco") << "Ω"
                                             << "";
    // "ar" is in both "Maria" (ID 9) and "MARIANA" (ID 10); the expected row is the one that comes
    // first in the list.
    QTest::newRow("primeiro na ordem da lista") << "ar"
                                                << "Maria";
}

void TestJanelaLinhas::buscaEmQualquerParteDoNome()
{
    // The same row in a list read by key (the database searches) as in one
    // held whole.
    QFETCH(QString, digitado);
    QFETCH(QString, achado);
    auto limitada = lista(Janela, "SELECT * FROM NOM ORDER BY ID");
    auto inteira = lista(0, "SELECT * FROM NOM ORDER BY ID");
    for (Dataset *ds : { limitada.get(), inteira.get() }) {
        QVERIFY(ds->open());
        QVERIFY(ds->moveTo(3));
        QCOMPARE(ds->locate("TX_NOME", digitado, LocateOptions { true, false, true }), !achado.isEmpty());
        QCOMPARE(ds->field("TX_NOME").asString(), achado.isEmpty() ? Nomes[2] : achado);
    }
    // Checked afterwards so that the limited list really read by key and did not load NOM whole.
    QVERIFY(limitada->readsByKey());
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestJanelaLinhas::alterarGravarEAtualizarLaEmbaixo_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::newRow("alterar") << "edit";
    QTest::newRow("inserir") << "insert";
    QTest::newRow("excluir") << "remove";
}

void TestJanelaLinhas::alterarGravarEAtualizarLaEmbaixo()
{
    QFETCH(QString, operacao);
    // Record 19000 is far beyond one window from the top.
    const int longe = 19000;
    auto ds = lista(Janela);
    QVERIFY(ds->open());
    QVERIFY(ds->moveTo(longe));
    if (operacao == "remove") {
        QVERIFY(ds->remove());
    } else {
        QVERIFY(operacao == "edit" ? ds->edit() : ds->insert());
        if (operacao == "insert")
            ds->field("ID").setValue(Pessoas + 1);
        ds->field("TX_NOME").setValue(QStringLiteral("Mudado"));
        QVERIFY(ds->post());
    }
    // The count expected after the change: 20001 after insert, 19999 after remove and 20000 after
    // edit.
    const int esperados = Pessoas + (operacao == "insert" ? 1 : operacao == "remove" ? -1 : 0);
    // The ID expected at record 19000 afterwards. The inserted row takes that position with ID
    // 20001, and a removal brings ID 19001 up to it.
    const int id = operacao == "insert" ? Pessoas + 1 : operacao == "remove" ? longe + 1 : longe;
    ds->fetchAll();
    QCOMPARE(ds->recordCount(), esperados);
    // Away to the top and back: the row let go of is read again by its key.
    for (ds->first(); ds->recNo() < 2000; ds->next()) { }
    QVERIFY(ds->moveTo(longe));
    QCOMPARE(ds->field("ID").asInteger(), id);
    QCOMPARE(ds->field("TX_NOME").asString(), operacao == "remove" ? nome(id) : QStringLiteral("Mudado"));
    QVERIFY(ds->rowsHeld() <= Janela);
    // Refreshing stays on the row.
    QVERIFY(ds->refresh());
    QCOMPARE(ds->field("ID").asInteger(), id);
    ds->fetchAll();
    QCOMPARE(ds->recordCount(), esperados);
    // Put back as it was.
    if (operacao == "edit")
        QVERIFY(m_db->connection().execute("UPDATE PES SET TX_NOME = ? WHERE ID = ?", { nome(longe), longe }));
    if (operacao == "insert")
        QVERIFY(m_db->connection().execute("DELETE FROM PES WHERE ID = ?", { id }));
    if (operacao == "remove")
        QVERIFY(m_db->connection().execute(
            "INSERT INTO PES (ID, TX_NOME, GR) VALUES (?, ?, ?)", { longe, nome(longe), longe % 7 }));
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestJanelaLinhas::desfazerUnidadeLaEmbaixo()
{
    auto ds = lista(Janela);
    QVERIFY(ds->open());
    QVERIFY(ds->moveTo(18000));
    {
        // The unit covers the list, so desfazer undoes both the far edit and the removal near the
        // top.
        UnidadeTrabalho unidade(m_db->connection(), { ds.get() });
        QVERIFY(ds->edit());
        ds->field("TX_NOME").setValue(QStringLiteral("Mudado"));
        QVERIFY(ds->post());
        QVERIFY(ds->moveTo(3));
        QVERIFY(ds->remove());
        // desfazer is called before the unit leaves its scope, so the undo happens inside it.
        unidade.desfazer();
    }
    ds->fetchAll();
    QCOMPARE(ds->recordCount(), Pessoas);
    QVERIFY(ds->moveTo(18000));
    QCOMPARE(ds->field("TX_NOME").asString(), nome(18000));
    QVERIFY(ds->moveTo(3));
    QCOMPARE(ds->field("ID").asInteger(), 3);
    // The database is queried too, so the undo must reach the stored rows and not only the list.
    QCOMPARE(m_db->scalar("SELECT TX_NOME FROM PES WHERE ID = 18000").toString(), nome(18000));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM PES").toInt(), Pessoas);
}

void TestJanelaLinhas::contagemChegaDepoisDaPrimeiraTela()
{
    auto ds = lista(Janela);
    ds->setFetchSizes(10, 7); // the keys of a few screens first, then a batch at each turn
    QSignalSpy reinicios(ds.get(), &Dataset::dataReset);
    // With these small sizes open returns while the keys are still being read.
    QVERIFY(ds->open());
    QVERIFY(ds->isFetching());
    const int primeira = ds->rowsKnown();
    QVERIFY(primeira > 0 && primeira < Pessoas);
    QVERIFY(!ds->countKnown());
    QCOMPARE(ds->field("ID").asInteger(), 1);
    // Signals from the opening are dropped, so only resets raised while the remaining keys arrive
    // are counted.
    reinicios.clear();
    // QTRY_VERIFY_WITH_TIMEOUT processes events while it waits, up to 60 seconds, and the
    // remaining keys arrive during that time.
    QTRY_VERIFY_WITH_TIMEOUT(!ds->isFetching(), 60000);
    QVERIFY(ds->countKnown());
    QCOMPARE(ds->rowsKnown(), Pessoas);
    QVERIFY(reinicios.count() > 0); // the grid and the status learn of the count
    QCOMPARE(ds->recNo(), 1);
    ds->last();
    QCOMPARE(ds->field("ID").asInteger(), Pessoas);

    // Whoever asks for the count gets it exact at once (the keys are read).
    QVERIFY(ds->open());
    QVERIFY(!ds->countKnown());
    QCOMPARE(ds->recordCount(), Pessoas);
    QVERIFY(ds->countKnown());
    QCOMPARE(ds->recNo(), 1);
}

void TestJanelaLinhas::linhaExcluidaPorOutraEstacao_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<bool>("lida"); // the row was read before the other workstation deleted it
    QTest::newRow("percorrer") << "next" << false;
    QTest::newRow("alterar a linha lida") << "edit" << true;
    QTest::newRow("alterar a linha nao lida") << "edit" << false;
    QTest::newRow("excluir a linha lida") << "remove" << true;
    QTest::newRow("excluir a linha nao lida") << "remove" << false;
}

void TestJanelaLinhas::linhaExcluidaPorOutraEstacao()
{
    // Rows another workstation deletes after the keys were read: the list
    // drops them (never an empty row), and changing or deleting one tells
    // the clerk, writing nothing (never another row, never a new one).
    QFETCH(QString, operacao);
    QFETCH(bool, lida);
    // The 3000 rows are copied into OUT, and later IDs 1500 and 1501 are deleted behind the list.
    const int linhas = 3000;
    const int excluida = 1500;
    // OUT is emptied first because every data row fills it again.
    QVERIFY(m_db->connection().execute("DELETE FROM OUT"));
    QVERIFY(m_db->connection().execute("INSERT INTO OUT SELECT ID, TX_NOME FROM PES WHERE ID <= ?", { linhas }));
    QStringList avisos;
    // Each notice shown to the user is collected here. The handler captures the local avisos, so
    // it is cleared at the end before that list goes away.
    m_db->connection().setNoticeHandler([&](const QString &texto) { avisos.append(texto); });
    auto ds = lista(Janela, "SELECT * FROM OUT ORDER BY ID");
    QVERIFY(ds->open());
    // Every key is read before the other attachment deletes rows, so the list still holds keys of
    // rows that no longer exist.
    ds->fetchAll();
    QVERIFY(ds->moveTo(excluida));
    if (lida)
        QCOMPARE(ds->field("ID").asInteger(), excluida);
    else
        QVERIFY(ds->moveTo(1)); // and the rows far down let go of
    // first runs in every case. When the row was not read, the loop walks until recNo reaches 700
    // (Janela + 200), checking that no row comes back with a null ID.
    for (ds->first(); !lida && ds->recNo() < Janela + 200; ds->next())
        QVERIFY(!ds->field("ID").isNull());
    QVERIFY(ds->rowsHeld() <= Janela);
    // A second attachment to the same database stands for the other workstation.
    auto outra = m_db->attachAgain();
    QVERIFY(outra);
    QVERIFY(outra->execute("DELETE FROM OUT WHERE ID IN (?, ?)", { excluida, excluida + 1 }));

    if (operacao == "next") {
        int anterior = 0;
        // IDs must rise strictly, skip both deleted rows, end at 3000 and give a count of 2998,
        // without any notice.
        for (ds->first(); !ds->eof(); ds->next()) {
            const int id = ds->field("ID").asInteger();
            QVERIFY2(id > anterior, qPrintable(QString::number(ds->recNo())));
            QVERIFY(id != excluida && id != excluida + 1);
            anterior = id;
        }
        QCOMPARE(anterior, linhas);
        QCOMPARE(ds->recordCount(), linhas - 2);
        QVERIFY(avisos.isEmpty());
    } else {
        QVERIFY(ds->moveTo(excluida));
        if (operacao == "edit") {
            // edit may refuse at once; if it succeeds, post must fail and cancel leaves edit mode.
            // Either way exactly one notice is expected.
            if (ds->edit()) {
                ds->field("TX_NOME").setValue(QStringLiteral("Mudado"));
                QVERIFY(!ds->post());
                ds->cancel();
            }
        } else {
            QVERIFY(!ds->remove());
        }
        QCOMPARE(avisos, QStringList { QStringLiteral("Este registro foi excluído por outro usuário.") });
        // Nothing was written: still 2998 rows, and none named "Mudado".
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM OUT").toInt(), linhas - 2);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM OUT WHERE TX_NOME = 'Mudado'").toInt(), 0);
        // Only a lower bound of 2998 is checked on the count; the walk below requires that no row
        // has a null ID.
        QVERIFY(ds->recordCount() >= linhas - 2);
        for (ds->first(); !ds->eof(); ds->next())
            QVERIFY(!ds->field("ID").isNull());
    }
    m_db->connection().setNoticeHandler({});
    QVERIFY(m_db->takeErrors().isEmpty());
}

void TestJanelaLinhas::ultimoAntesDeTodasAsChaves_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("ordem"); // a column the order gives the same in both lists
    QTest::addColumn<bool>("adiantado"); // the last rows are read before the keys still to come
    QTest::addColumn<int>("localizar"); // a key located after going to the last row (0: none)

    QTest::newRow("por id") << "SELECT * FROM PES ORDER BY ID"
                            << "ID" << true << 0;
    QTest::newRow("por id, localizar longe") << "SELECT * FROM PES ORDER BY ID"
                                             << "ID" << true << 15000;
    QTest::newRow("por grupo e nome") << "SELECT * FROM PES WHERE GR <> :GR ORDER BY GR DESC, TX_NOME"
                                      << "ID" << true << 0;
    // ORDER BY GR alone has ties, so the ID at a given position may differ between the two lists;
    // GR is compared instead.
    QTest::newRow("empates") << "SELECT * FROM PES ORDER BY GR"
                             << "GR" << true << 19999;
    // Explicit ASCENDING, NULLS LAST and a COLLATE clause in the ORDER BY.
    QTest::newRow("nulos e ascendente dito")
        << "SELECT * FROM PES ORDER BY GR ASCENDING NULLS LAST, TX_NOME COLLATE WIN_PTBR DESC"
        << "ID" << true << 0;
    // In these two rows the count is expected to be known right after last; the other rows expect
    // it still unknown.
    QTest::newRow("sem ordem") << "SELECT * FROM PES"
                               << "ID" << false << 0;
    QTest::newRow("poucas chaves por vir") << "SELECT * FROM PES WHERE ID <= 530 ORDER BY ID"
                                           << "ID" << false << 0;
}

void TestJanelaLinhas::ultimoAntesDeTodasAsChaves()
{
    // Going to the last row does not wait for every key: the last rows are
    // read backwards and the keys still to come go before them, the current
    // row staying the same record as they arrive.
    QFETCH(QString, sql);
    QFETCH(QString, ordem);
    QFETCH(bool, adiantado);
    QFETCH(int, localizar);
    auto inteira = lista(0, sql);
    auto ds = lista(Janela, sql);
    // Both lists get the same parameter, fetch sizes and read-ahead. Inside the loop the name
    // lista is the loop variable, not the helper.
    for (Dataset *lista : { ds.get(), inteira.get() }) {
        lista->setParam("GR", 3);
        lista->setFetchSizes(10, 7);
        lista->setLastRowsAhead(true);
        QVERIFY(lista->open());
        lista->last();
    }
    // When the last rows are read ahead, last returns before the count is known.
    QCOMPARE(ds->countKnown(), !adiantado);
    QVERIFY(ds->eof());
    QCOMPARE(ds->field(ordem).asInteger(), inteira->field(ordem).asInteger());
    int id = ds->field("ID").asInteger();
    // Three steps back and one forward must leave eof; last then returns to the same ID, and next
    // from there reaches eof again.
    for (int i = 0; i < 3; ++i)
        ds->prior();
    ds->next();
    QVERIFY(!ds->eof());
    ds->last();
    QCOMPARE(ds->field("ID").asInteger(), id);
    ds->next();
    QVERIFY(ds->eof());
    if (localizar) {
        QVERIFY(ds->locate("ID", localizar));
        QVERIFY(inteira->locate("ID", localizar));
        id = localizar;
    }
    // Waits for the keys still to come; the current row must remain the same record while they
    // arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!ds->isFetching(), 60000);
    QCOMPARE(ds->field("ID").asInteger(), id);
    // Without a locate the current row must be the last record, so recNo equals the count.
    QCOMPARE(ds->recNo(), localizar ? inteira->recNo() : inteira->recordCount());
    QCOMPARE(ds->recordCount(), inteira->recordCount());
    // Every row once, in the list's order.
    QSet<int> ids;
    const int coluna = ds->fieldIndex(ordem);
    for (int r = 0; r < ds->recordCount(); ++r) {
        ids.insert(ds->valueAt(r, ds->fieldIndex("ID")).toInt());
        QCOMPARE(ds->valueAt(r, coluna).toInt(), inteira->valueAt(r, coluna).toInt());
    }
    // Every ID was inserted into a set, so a set as large as the count shows no row was repeated.
    QCOMPARE(ids.size(), inteira->recordCount());
    QVERIFY(ds->rowsHeld() <= Janela);
    QVERIFY(m_db->takeErrors().isEmpty());
}

QTEST_GUILESS_MAIN(TestJanelaLinhas)
#include "tst_janelalinhas.moc"

/*
 * Tests the counter code against a real database file. Each slot builds its own database, either a
 * copy of the suite's empty database through SistemaTeste or a keyless schema through
 * TestDatabase. It then drives the counters through a Contadores object or the system's
 * GerarCodigo, and checks both the value returned and the rows left behind. The lock tests open a
 * second Connection on the same file and hold a counter row, or a reservation, inside that
 * connection's run callback. They call the counter from inside the callback, so the holding
 * transaction is still open. Messages shown to the user are read back from the test prompter.
 */
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "system/Contadores.h"
#include "system/RegrasRegistro.h"
#include "system/RespostaErroBanco.h"

#include "support/data/TestDatabase.h"
#include "support/system/SistemaTeste.h"

#include <QElapsedTimer>
#include <QTest>

// Counters on a shared database: a number is handed out only once its
// increment is committed, a row held by another workstation ends the wait
// with the record-in-use message and writes nothing, and an older database
// holding two rows for one counter goes on numbering.
class TestEsperaContadores : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chavesUnicasNoBancoNovo_data();
    void chavesUnicasNoBancoNovo();
    void commitRecusadoNaoEntregaNumero();
    void linhasDuplicadasContinuamDoMaior_data();
    void linhasDuplicadasContinuamDoMaior();
    void linhaPresaRecusaOPost_data();
    void linhaPresaRecusaOPost();
    void esperaTotalDoAjuste_data();
    void esperaTotalDoAjuste();
};

namespace {

// Counter tables as an older suite database may have them: no keys.
const QString TabelasSemChave = QStringLiteral(
    "CREATE TABLE SIS_CODIGOS (TX_TABELA VARCHAR(60), ID_CODIGO INTEGER, DT_ATUALIZACAO TIMESTAMP);\n"
    "CREATE TABLE SIS_NUMERACAO (TX_TABELA VARCHAR(60), TX_DESCRICAO VARCHAR(60), CD_NUMERACAO VARCHAR(10), "
    "TP_AUTOMATICO VARCHAR(1), ID_USUARIO INTEGER, DT_ATUALIZACAO TIMESTAMP);\n"
    "CREATE TABLE SIS_ACESSOS (ID_ACESSO INTEGER);\n");

// Compared by exact equality in linhaPresaRecusaOPost and esperaTotalDoAjuste, so any change to
// the wording of the record-in-use message must be made here too.
const QString MensagemEmUso = QStringLiteral("Este registro está em uso por outro usuário. Clique OK para continuar");

} // namespace

void TestEsperaContadores::chavesUnicasNoBancoNovo_data()
{
    QTest::addColumn<QString>("insert");
    // Each template is run twice with a different %1, so only the TX_TABELA or TX_USUARIO value
    // repeats between the two inserts.
    QTest::newRow("numeracao") << "INSERT INTO SIS_NUMERACAO (TX_TABELA, ID_USUARIO) VALUES ('DOC', %1)";
    QTest::newRow("usuario") << "INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_USUARIO) VALUES (%1, 'JOSE')";
}

// A new database refuses a second counter row or login of the same name.
void TestEsperaContadores::chavesUnicasNoBancoNovo()
{
    QFETCH(QString, insert);
    SistemaTeste teste;
    teste.copiarBancoVazio();
    Connection c;
    QList<DatabaseError> erros;
    c.setErrorHandler([&](const DatabaseError &e) { erros.append(e); });
    ConnectionSettings cfg;
    cfg.location = teste.caminhoBanco();
    QVERIFY(c.open(cfg));
    QVERIFY(c.execute(insert.arg(10)));
    // The two inserts differ only in the id (10 then 11), so the refusal can only come from the
    // repeated name column.
    QVERIFY(!c.execute(insert.arg(11)));
    // The handler collected every error on the connection: exactly one means the first insert
    // raised none.
    QCOMPARE(erros.size(), 1);
    QVERIFY(erros[0].hasCode(CodigoErroBanco::ChaveDuplicada));
}

void TestEsperaContadores::commitRecusadoNaoEntregaNumero()
{
    // One numbering row for 'DOC' at '00001', on tables without keys, plus the exception the
    // commit trigger raises.
    TestDatabase banco(TabelasSemChave
        + "CREATE EXCEPTION E_FALHA 'falha no commit';\n"
          "INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
          "VALUES ('DOC', '00001', 'S');\n");
    QVERIFY(banco.created());
    Connection &c = banco.connection();
    // Flags the transaction whenever SIS_NUMERACAO is updated; the flag lives only as long as that
    // transaction.
    QVERIFY(c.executeDirect("CREATE TRIGGER T_MARCA FOR SIS_NUMERACAO AFTER UPDATE AS BEGIN "
                            "RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHA', '1'); END"));
    // Fails the commit of any transaction carrying the flag, so the counter's increment runs but
    // can never be committed.
    QVERIFY(c.executeDirect("CREATE TRIGGER T_FALHA ON TRANSACTION COMMIT AS BEGIN "
                            "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'FALHA') = '1') THEN EXCEPTION E_FALHA; END"));
    Contadores contadores(c);
    // A number whose increment was not committed must not be handed out, so the result is empty
    // rather than '00002'.
    QCOMPARE(contadores.GerarNumeracao("DOC", 1), std::nullopt);
    QCOMPARE(banco.takeErrors().size(), 1);
    // The failed commit left the row as it was.
    QCOMPARE(banco.scalar("SELECT CD_NUMERACAO FROM SIS_NUMERACAO").toString(), QStringLiteral("00001"));
}

void TestEsperaContadores::linhasDuplicadasContinuamDoMaior_data()
{
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("valores");
    const QString codigo = "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('DOC', %1);";
    const QString numero
        = "INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) VALUES ('DOC', '%1', 'S');";
    // Codes 3, 7 and 5: the highest is 7, so the two calls give 8 and 9, and only the row that
    // held 7 moves, leaving the list as 3,5,9.
    QTest::newRow("codigos") << codigo.arg(3) + codigo.arg(7) + codigo.arg(5) << "8"
                             << "9"
                             << "SELECT LIST(ID_CODIGO) FROM (SELECT ID_CODIGO FROM SIS_CODIGOS ORDER BY 1)";
    // Two rows share the highest number '00012': the calls give '00013' and '00014', and exactly
    // one of the pair advances, so one '00012' remains.
    QTest::newRow("numeros") << numero.arg("00003") + numero.arg("00012") + numero.arg("00012") << "00013"
                             << "00014"
                             << "SELECT LIST(CD_NUMERACAO) FROM (SELECT CD_NUMERACAO FROM SIS_NUMERACAO ORDER BY 1)";
}

void TestEsperaContadores::linhasDuplicadasContinuamDoMaior()
{
    QFETCH(QString, linhas);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QString, valores);
    // Puts each seeded INSERT at the end of its own line, in the same layout as TabelasSemChave.
    TestDatabase banco(TabelasSemChave + linhas.replace(";", ";\n"));
    QVERIFY(banco.created());
    Contadores contadores(banco.connection());
    const bool codigos = QTest::currentDataTag() == QLatin1String("codigos");
    const auto gerar = [&] {
        // value() throws if GerarNumeracao refuses, so an empty result fails the row instead of
        // comparing an empty string.
        return codigos ? QString::number(contadores.GerarCodigo("DOC")) : contadores.GerarNumeracao("DOC", 1).value();
    };
    QCOMPARE(gerar(), primeiro);
    QCOMPARE(gerar(), segundo);
    // Neither call may raise a database error on the duplicated rows.
    QVERIFY(banco.takeErrors().isEmpty());
    const QString esperado = codigos ? "3,5,9" : "00003,00012,00014";
    QCOMPARE(banco.scalar(valores).toString(), esperado);
}

void TestEsperaContadores::linhaPresaRecusaOPost_data()
{
    QTest::addColumn<QString>("prender");
    QTest::newRow("identificador") << "UPDATE SIS_CODIGOS SET ID_CODIGO = ID_CODIGO WHERE TX_TABELA = 'FSC_CLIENTES'";
    QTest::newRow("numero") << "UPDATE SIS_NUMERACAO SET CD_NUMERACAO = CD_NUMERACAO WHERE TX_TABELA = 'FSC_CLIENTES'";
}

// Another workstation holds the counter's row in an open transaction: the
// new client is not posted, the user is told the record is in use, and no
// row is written (never one with key 0).
void TestEsperaContadores::linhaPresaRecusaOPost()
{
    QFETCH(QString, prender);
    SistemaTeste teste;
    // Keeps the counter's lock wait at one second, so the refusal arrives quickly.
    teste.escreverIni("EsperaBloqueio=1\r\n");
    teste.copiarBancoVazio();
    TdtmSistema *s = teste.iniciar();
    // Both counters of FSC_CLIENTES are seeded, so the data row alone decides which one the other
    // connection holds.
    QVERIFY(s->IBODatabase.execute("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('FSC_CLIENTES', 4)"));
    QVERIFY(s->IBODatabase.execute("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
                                   "VALUES ('FSC_CLIENTES', '00004', 'S')"));
    Dataset clientes(&s->IBODatabase);
    clientes.setSql("SELECT * FROM FSC_CLIENTES");
    // Ties ID_CLIENTE to the SIS_CODIGOS counter and CD_CLIENTE to the SIS_NUMERACAO counter of
    // FSC_CLIENTES, so posting a client needs both rows.
    AplicarRegras(*s, clientes,
        { QStringLiteral("ID_CLIENTE"), QStringLiteral("FSC_CLIENTES"), RegraTabela::Carimbo::UsuarioEData, {},
            QStringLiteral("CD_CLIENTE"), QStringLiteral("FSC_CLIENTES") });
    QVERIFY(clientes.open());

    Connection outra;
    ConnectionSettings cfg;
    cfg.location = teste.caminhoBanco();
    QVERIFY(outra.open(cfg));
    bool postou = true;
    outra.run(Connection::Mode::Write, [&](Connection::Work &w) {
        // Setting a column to itself changes nothing but takes the row's write lock in this
        // still-open transaction.
        SqlStatement &st = w.statement(prender);
        st.bind(w.status, w.transaction, {});
        st.execute(w.status, w.transaction);
        // Append and post run inside the callback, while the lock is held.
        postou = clientes.append() && clientes.post();
        return false; // rolls back, letting the row go
    });
    QVERIFY(!postou);
    // The refused row stays in insert state, so what the user typed is not lost.
    QCOMPARE(clientes.state(), Dataset::State::Insert);
    QVERIFY(!teste.services.prompter->shown.isEmpty());
    for (const ShownMessage &m : teste.services.prompter->shown)
        QCOMPARE(m.text, MensagemEmUso);
    // No client was written, not even one with key 0.
    QCOMPARE(s->IBODatabase.selectRow("SELECT COUNT(*) FROM FSC_CLIENTES").value(0).toInt(), 0);
    QCOMPARE(s->IBODatabase.selectRow("SELECT CD_NUMERACAO FROM SIS_NUMERACAO").value(0).toString(),
        QStringLiteral("00004"));
}

void TestEsperaContadores::esperaTotalDoAjuste_data()
{
    QTest::addColumn<QString>("prender");
    QTest::addColumn<QString>("contador");
    // The row FSC_CLIENTES at 4 is held by the other connection's update.
    QTest::newRow("linha") << "UPDATE SIS_CODIGOS SET ID_CODIGO = ID_CODIGO WHERE TX_TABELA = 'FSC_CLIENTES'"
                           << "FSC_CLIENTES";
    // A counter that does not exist yet is created under the creation lock.
    QTest::newRow("criacao") << "RESERVA"
                             << "NOVO_CONTADOR";
}

// "EsperaBloqueio" is the whole wait for a row or lock another workstation
// holds, not the wait of each attempt: the number is refused within it.
void TestEsperaContadores::esperaTotalDoAjuste()
{
    QFETCH(QString, prender);
    QFETCH(QString, contador);
    constexpr int Segundos = 3;
    SistemaTeste teste;
    teste.escreverIni(QByteArray("EsperaBloqueio=") + QByteArray::number(Segundos) + "\r\n");
    teste.copiarBancoVazio();
    TdtmSistema *s = teste.iniciar();
    QVERIFY(s->IBODatabase.execute("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('FSC_CLIENTES', 4)"));

    Connection outra;
    ConnectionSettings cfg;
    cfg.location = teste.caminhoBanco();
    QVERIFY(outra.open(cfg));
    // Starts at -1, so a callback that never reaches GerarCodigo fails the comparison with 0.
    int codigo = -1;
    qint64 esperou = 0;
    const auto esperar = [&](Connection::Work &w) {
        if (prender != QLatin1String("RESERVA")) {
            SqlStatement &st = w.statement(prender);
            st.bind(w.status, w.transaction, {});
            st.execute(w.status, w.transaction);
        }
        // Only the GerarCodigo call is timed, not the lock taken before it.
        QElapsedTimer relogio;
        relogio.start();
        codigo = s->GerarCodigo(contador);
        esperou = relogio.elapsed();
        return false;
    };
    if (prender == QLatin1String("RESERVA"))
        outra.runReserving({ QStringLiteral("SIS_ACESSOS") }, esperar);
    else
        outra.run(Connection::Mode::Write, esperar);
    // Zero is the refused code.
    QCOMPARE(codigo, 0);
    // Exactly one message is shown for the whole wait, not one per attempt.
    QCOMPARE(teste.services.prompter->texts(), QStringList { MensagemEmUso });
    // 3 × 1000 + 300 = 3300 ms: the configured wait plus a 300 ms margin for the work around it.
    QVERIFY2(esperou <= Segundos * 1000 + 300, qPrintable(QString::number(esperou)));
}

QTEST_MAIN(TestEsperaContadores)
#include "tst_esperacontadores.moc"

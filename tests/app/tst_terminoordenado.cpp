/*
 * Checks that the program ends cleanly on SIGTERM, SIGINT or SIGHUP while a database is open. The
 * test starts this same executable as a child in the "aberto" role, which creates a database,
 * installs the orderly-exit handling, creates a table and waits in the event loop. The parent
 * signals it only after reading "pronto". It then expects a normal exit with code 0 and opens the
 * database again to check the table is still there.
 */
#include "app/TerminoOrdenado.h"
#include "data/Connection.h"

#include "support/data/TempDir.h"
#include "support/framework/ProcessoFilho.h"

#include <QProcess>

#include <csignal>

// Ended from outside (the desktop session closing), the program ends,
// though the embedded engine takes the signals, and what it saved is there.
class TestTerminoOrdenado : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void terminaComOBancoAberto_data();
    void terminaComOBancoAberto();
};

namespace {

int aberto(const QStringList &argumentos)
{
    Connection conexao;
    ConnectionSettings cfg;
    cfg.location = argumentos.value(0);
    // Exit code 2 tells the parent the database could not be created, before anything else runs.
    if (!conexao.create(cfg))
        return 2;
    InstalarTerminoOrdenado();
    conexao.execute(QStringLiteral("CREATE TABLE GRAVADO (ID INTEGER)"));
    // The flush is needed because stdout goes to a pipe, where output is buffered, and the parent
    // waits to read this line.
    std::puts("pronto");
    std::fflush(stdout);
    // The child's exit code is whatever exec returns once the signal ends the loop; the test
    // expects 0.
    const int codigo = QApplication::exec();
    conexao.close();
    return codigo;
}

} // namespace

void TestTerminoOrdenado::terminaComOBancoAberto_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestTerminoOrdenado::terminaComOBancoAberto()
{
    QFETCH(int, sinal);
    TempDir pasta;
    QProcess outro;
    ProcessoFilho::Iniciar(outro, QStringLiteral("aberto"), { pasta.file("relvanta.fdb") });
    QVERIFY(outro.waitForReadyRead(30000));
    QVERIFY(outro.readAllStandardOutput().contains("pronto"));
    QTest::qWait(300); // the child is in its event loop, as a running program is
    ::kill(pid_t(outro.processId()), sinal);
    const bool terminou = outro.waitForFinished(15000);
    // A child that hangs is killed so it does not outlive the test, and the next check still
    // fails.
    if (!terminou)
        outro.kill();
    QVERIFY(terminou);
    QCOMPARE(outro.exitStatus(), QProcess::NormalExit);
    QCOMPARE(outro.exitCode(), 0);
    Connection conexao;
    ConnectionSettings cfg;
    cfg.location = pasta.file("relvanta.fdb");
    QVERIFY(conexao.open(cfg));
    bool ok = false;
    // ok stays false if the GRAVADO table is missing or the database cannot be read.
    conexao.selectRow(QStringLiteral("SELECT COUNT(*) FROM GRAVADO"), {}, &ok);
    QVERIFY(ok);
}

int main(int argc, char **argv)
{
    return ProcessoFilho::Executar<TestTerminoOrdenado>(argc, argv, { { QStringLiteral("aberto"), aberto } });
}

#include "tst_terminoordenado.moc"

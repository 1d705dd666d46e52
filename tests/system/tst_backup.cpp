/*
 * Runs the backup program as a child process, against an embedded database or through a Firebird
 * server. It checks the exit code, the merged output and the copies left in the destination. It
 * also checks the rows each copy holds, by restoring the copy with gbak into a scratch database.
 * The data rows choose the kind of connection, or one of three failing configurations.
 */
#include "data/Connection.h"

#include "support/data/Consulta.h"
#include "support/data/FirebirdServer.h"
#include "support/data/TempDir.h"
#include "support/data/TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTest>

// relvanta-backup on a database in use: embedded beside a working connection,
// and through a Firebird server; every copy restores to what was there, only
// the newest copies stay, and a failure leaves no copy and says so.
class TestBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copiaDeBancoEmUso_data();
    void copiaDeBancoEmUso();
    void falhaNaoDeixaCopia_data();
    void falhaNaoDeixaCopia();
};

namespace {

const char *const Criacao = "CREATE TABLE CLIENTES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));";

struct Execucao
{
    int codigo = -1;
    QString saida;
};

Execucao Backup(const QStringList &argumentos)
{
    QProcess processo;
    // Error text and progress land in one string, which the tests search.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(QStringLiteral(RELVANTA_BACKUP), argumentos);
    // A process still running after two minutes is killed. That makes its exit abnormal, so the
    // code reported is -1.
    if (!processo.waitForFinished(120000))
        processo.kill();
    return { processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
        QString::fromUtf8(processo.readAll()) };
}

QString Ini(TempDir &pasta, const QString &banco, const QString &senha = {})
{
    // The ini names only the database. A password line is written only when a password is given,
    // and the embedded case passes none.
    QByteArray texto = "[Dados]\r\nDir=" + banco.toLocal8Bit() + "\r\n";
    if (!senha.isEmpty())
        texto += "Senha=" + senha.toLocal8Bit() + "\r\n";
    pasta.write(QStringLiteral("sistema.ini"), texto);
    return pasta.file(QStringLiteral("sistema.ini"));
}

QStringList Copias(const QString &destino)
{
    // The list is sorted by name. With copies named by time, the first entry is the oldest copy
    // and the last is the newest.
    return QDir(destino).entryList({ QStringLiteral("relvanta-*.fbk") }, QDir::Files, QDir::Name);
}

// The rows of CLIENTES in the copy, restored apart.
int LinhasRestauradas(const QString &copia)
{
    TempDir pasta;
    const QString banco = pasta.file(QStringLiteral("restaurado.fdb"));
    // The copy is restored into a new file in a scratch folder. -1 marks a failed restore or open,
    // so the row-count comparisons fail.
    if (QProcess::execute(QStringLiteral("gbak"), { QStringLiteral("-c"), copia, banco }) != 0)
        return -1;
    Connection conexao;
    ConnectionSettings cfg;
    cfg.location = banco;
    if (!conexao.open(cfg))
        return -1;
    return Consulta::Contar(conexao, QStringLiteral("CLIENTES"));
}

} // namespace

void TestBackup::copiaDeBancoEmUso_data()
{
    QTest::addColumn<bool>("servidor");
    QTest::newRow("banco local em uso") << false;
    QTest::newRow("pelo servidor") << true;
}

void TestBackup::copiaDeBancoEmUso()
{
    QFETCH(bool, servidor);
    TempDir pasta;
    const QString destino = pasta.file(QStringLiteral("copias"));
    FirebirdServer firebird;
    std::unique_ptr<TestDatabase> local;
    Connection remota;
    // Points at whichever connection the row uses; both candidate connections outlive it.
    Connection *conexao = nullptr;
    QString ini;
    if (servidor) {
        QString erro;
        QVERIFY2(firebird.start(&erro), qPrintable(erro));
        const QString banco = firebird.createDatabase(QStringLiteral("base.fdb"), &erro);
        QVERIFY2(!banco.isEmpty(), qPrintable(erro));
        ConnectionSettings cfg;
        cfg.location = firebird.connectionString(banco);
        cfg.password = firebird.password();
        QVERIFY(remota.open(cfg));
        conexao = &remota;
        ini = Ini(pasta, cfg.location, firebird.password());
    } else {
        local = std::make_unique<TestDatabase>();
        QVERIFY(local->created());
        conexao = &local->connection();
        ini = Ini(pasta, local->path());
    }
    QVERIFY(conexao->execute(QString::fromLatin1(Criacao)));
    // Three nights, one more client each, the connection open all along.
    for (int noite = 1; noite <= 3; ++noite) {
        QVERIFY(Consulta::Inserir(*conexao, QStringLiteral("CLIENTES"),
            { { QStringLiteral("ID"), noite }, { QStringLiteral("NOME"), QStringLiteral("Cliente %1").arg(noite) } }));
        // Keeps two copies. After the third night only the copies of nights two and three remain,
        // holding 2 and 3 clients.
        const Execucao e = Backup({ QStringLiteral("--ini"), ini, QStringLiteral("--destino"), destino,
            QStringLiteral("--copias"), QStringLiteral("2") });
        QVERIFY2(e.codigo == 0, qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("restaurado com sucesso")), qPrintable(e.saida));
        QTest::qWait(1100); // copies are named by the second
    }
    const QStringList copias = Copias(destino);
    QCOMPARE(copias.size(), 2);
    QCOMPARE(LinhasRestauradas(destino + QLatin1Char('/') + copias.last()), 3);
    QCOMPARE(LinhasRestauradas(destino + QLatin1Char('/') + copias.first()), 2);
    // The newest copy must be readable by neither group nor others.
    QCOMPARE(QFile::permissions(destino + QLatin1Char('/') + copias.last()) & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());
}

void TestBackup::falhaNaoDeixaCopia_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("banco inexistente") << "inexistente.fdb" << 1 << "FALHA no backup";
    QTest::newRow("arquivo que nao e banco") << "texto.fdb" << 1 << "FALHA no backup";
    QTest::newRow("sem ini") << "" << 2 << "Não foi encontrado o arquivo de configuração SISTEMA.INI.";
}

void TestBackup::falhaNaoDeixaCopia()
{
    QFETCH(QString, banco);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    TempDir pasta;
    // texto.fdb is written in every row, but only the not-a-database row names it.
    pasta.write(QStringLiteral("texto.fdb"), "não é um banco");
    const QString destino = pasta.file(QStringLiteral("copias"));
    // An empty name points --ini at a file that is never written, which the program answers with
    // exit code 2.
    const QString ini = banco.isEmpty() ? pasta.file(QStringLiteral("ausente.ini")) : Ini(pasta, pasta.file(banco));
    const Execucao e = Backup({ QStringLiteral("--ini"), ini, QStringLiteral("--destino"), destino });
    QCOMPARE(e.codigo, codigo);
    QVERIFY2(e.saida.contains(mensagem), qPrintable(e.saida));
    QCOMPARE(Copias(destino), QStringList());
    // A failure must leave no partial file behind either.
    QVERIFY(QDir(destino).entryList({ QStringLiteral("*.parcial") }, QDir::Files).isEmpty());
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"

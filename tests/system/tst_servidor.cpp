#include "data/Connection.h"

#include "support/data/Consulta.h"
#include "support/data/TempDir.h"
#include "support/data/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

#include <csignal>

// scripts/servidor in its private form: a server of its own on loopback with
// the database placed or created, and the sistema.ini lines it prints reach it.
class TestServidor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void servidorComOBanco_data();
    void servidorComOBanco();
    void origemAusenteRecusada();
};

namespace {

// Result of one run of the script: its exit code and everything it printed.
struct Execucao
{
    // Stays -1 unless the process ended normally, so a crash or a kill after the timeout never
    // looks like success.
    int codigo = -1;
    QString saida;
};

// Listening on port 0 lets the system pick a free port. The QTcpServer is destroyed on return,
// which releases the port for the script to bind.
quint16 PortaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Waits up to 180000 ms, which is three minutes. If the script runs longer it is killed, its exit
// status becomes a crash, and codigo comes back as -1.
Execucao Servidor(const QStringList &argumentos)
{
    QProcess processo;
    // Stderr is merged into the same stream, so error messages such as the one
    // origemAusenteRecusada looks for end up in saida.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("RELVANTA_BUILD_DIR"), QStringLiteral(RELVANTA_PASTA_BUILD));
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(RELVANTA_PASTA_FONTES "/scripts/servidor"), argumentos);
    if (!processo.waitForFinished(180000))
        processo.kill();
    return { processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
        QString::fromUtf8(processo.readAll()) };
}

QString Linha(const QString &saida, const QString &chave)
{
    const QRegularExpressionMatch m
        = QRegularExpression(QLatin1Char('^') + chave + QStringLiteral("=(.*)$"), QRegularExpression::MultilineOption)
              .match(saida);
    return m.captured(1).trimmed();
}

} // namespace

void TestServidor::servidorComOBanco_data()
{
    QTest::addColumn<bool>("origem");
    QTest::newRow("banco novo pelo programa") << false;
    QTest::newRow("arquivo existente colocado") << true;
}

void TestServidor::servidorComOBanco()
{
    QFETCH(bool, origem);
    TempDir pasta;
    QStringList argumentos { QStringLiteral("--raiz"), pasta.file(QStringLiteral("servidor")),
        QStringLiteral("--porta"), QString::number(PortaLivre()), QStringLiteral("--endereco"),
        QStringLiteral("127.0.0.1") };
    // Declared outside the if so the TestDatabase lives until the end of the test, while the
    // server may still use its file.
    std::unique_ptr<TestDatabase> existente;
    if (origem) {
        existente = std::make_unique<TestDatabase>("CREATE TABLE CLIENTES (ID INTEGER NOT NULL PRIMARY KEY);\n"
                                                   "INSERT INTO CLIENTES VALUES (7);");
        QVERIFY(existente->created());
        // The test's own connection is closed before the file is handed to the script with
        // --origem.
        existente->connection().close();
        argumentos << QStringLiteral("--origem") << existente->path();
    }
    const Execucao e = Servidor(argumentos);
    // The pid is read before any check, so the guard below can stop the server even when a later
    // QVERIFY returns early.
    const QString pid = pasta.read(QStringLiteral("servidor/firebird.pid")).trimmed();
    const auto parar = qScopeGuard([&] {
        if (!pid.isEmpty())
            ::kill(pid.toInt(), SIGTERM);
    });
    // The whole script output is the failure message, so a broken run shows what the script
    // printed.
    QVERIFY2(e.codigo == 0, qPrintable(e.saida));
    const QString dir = Linha(e.saida, QStringLiteral("Dir"));
    const QString senha = Linha(e.saida, QStringLiteral("Senha"));
    QVERIFY2(dir.startsWith(QStringLiteral("127.0.0.1/")), qPrintable(e.saida));
    QVERIFY(senha.size() >= 8); // a random one when none is given

    Connection estacao;
    ConnectionSettings cfg;
    cfg.location = dir;
    cfg.password = senha;
    QVERIFY2(estacao.open(cfg), qPrintable(e.saida));
    // The prepared file must keep its row 7. A database the script creates itself must hold
    // exactly one SIS_USUARIOS row.
    if (origem)
        QCOMPARE(Consulta::Valor(estacao, QStringLiteral("SELECT ID FROM CLIENTES")).toInt(), 7);
    else
        QCOMPARE(Consulta::Contar(estacao, QStringLiteral("SIS_USUARIOS")), 1);
    // Same location with the wrong password. The error handler is replaced by one that does
    // nothing, so the expected refusal goes through silently.
    cfg.password = QStringLiteral("errada");
    Connection intruso;
    intruso.setErrorHandler([](const DatabaseError &) {});
    QVERIFY(!intruso.open(cfg));
}

void TestServidor::origemAusenteRecusada()
{
    TempDir pasta;
    const Execucao e = Servidor({ QStringLiteral("--raiz"), pasta.file(QStringLiteral("servidor")),
        QStringLiteral("--origem"), pasta.file(QStringLiteral("nada.fdb")) });
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.saida.contains(QStringLiteral("não existe")), qPrintable(e.saida));
    // No pid file means the script refused before starting a server.
    QVERIFY(!QFile::exists(pasta.file(QStringLiteral("servidor/firebird.pid"))));
}

QTEST_MAIN(TestServidor)
#include "tst_servidor.moc"

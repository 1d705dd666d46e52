/*
 * The test executable also serves as the workstation. main runs estacao when it gets --estacao
 * with a location and password, and runs the Qt tests otherwise. Each test creates the two counter
 * tables with their seed rows and starts several copies of itself at once. It then parses every
 * child's stdout and checks that no identifier or number was handed out twice and that the totals
 * match. Finally it reads the tables to see that the counters ended at the last values.
 */
#include "data/Connection.h"
#include "system/Contadores.h"

#include "support/FakeServices.h"
#include "support/FirebirdServer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Four workstations take identifiers and document numbers from the same two
// counters at the same time, through a Firebird server: every value is handed
// out once, the counters end at the last value, and nobody sees a message.
class TestConcorrencia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quatroEstacoesNoMesmoContador();
    void duasInstanciasNoBancoLocal();

private:
    void criarContadores(const QString &local, const QString &senha);
    void rodarEstacoes(int estacoes, const QString &local, const QString &senha);
};

namespace {

constexpr int Estacoes = 4;
// Identifiers each workstation takes; Numeros is how many document numbers it takes among them.
constexpr int Codigos = 500;
constexpr int Numeros = 100;

// One workstation: prints "C <id>" and "N <number>" lines; exits with 1 when
// the database reported an error.
int estacao(const QString &local, const QString &senha)
{
    FakeServices services;
    Connection conexao;
    int erros = 0;
    conexao.setErrorHandler([&](const DatabaseError &e) {
        ++erros;
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    });
    ConnectionSettings cfg;
    cfg.location = local;
    cfg.password = senha;
    if (!conexao.open(cfg))
        return 1;
    Contadores contadores(conexao);
    for (int i = 0; i < Codigos; ++i) {
        std::printf("C %d\n", contadores.GerarCodigo(QStringLiteral("FSC_CLIENTES")));
        // A number is taken every Codigos / Numeros = 5 identifiers, at i = 0, 5, …, 495, which
        // gives 100 numbers per station.
        if (i % (Codigos / Numeros) == 0)
            std::printf("N %s\n", qPrintable(contadores.GerarNumeracao(QStringLiteral("FSC_CLIENTES"), 1)));
    }
    return erros ? 1 : 0;
}

} // namespace

void TestConcorrencia::criarContadores(const QString &local, const QString &senha)
{
    Connection c;
    ConnectionSettings cfg;
    cfg.location = local;
    cfg.password = senha;
    // A local path is created as a new embedded file. A server location names a database the
    // server has already created, so it is only opened.
    QVERIFY(Connection::isLocalPath(local) ? c.create(cfg) : c.open(cfg));
    QVERIFY(c.executeDirect("CREATE TABLE SIS_CODIGOS (TX_TABELA VARCHAR(60) NOT NULL PRIMARY KEY, "
                            "ID_CODIGO INTEGER, DT_ATUALIZACAO TIMESTAMP)"));
    QVERIFY(c.executeDirect("CREATE TABLE SIS_NUMERACAO (TX_TABELA VARCHAR(60), TX_DESCRICAO VARCHAR(60), "
                            "CD_NUMERACAO VARCHAR(10), TP_AUTOMATICO VARCHAR(1), ID_USUARIO INTEGER, "
                            "DT_ATUALIZACAO TIMESTAMP)"));
    // Both counters exist before the rush, as they do in a working database.
    QVERIFY(c.execute("INSERT INTO SIS_CODIGOS VALUES ('FSC_CLIENTES', 0, CURRENT_TIMESTAMP)"));
    QVERIFY(c.execute("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
                      "VALUES ('FSC_CLIENTES', '00000', 'S')"));
}

void TestConcorrencia::rodarEstacoes(int estacoes, const QString &local, const QString &senha)
{
    QList<QProcess *> processos;
    for (int i = 0; i < estacoes; ++i) {
        // Parented to the test object, so the processes are freed along with it.
        auto *p = new QProcess(this);
        // All children are started before any is waited on, so they compete for the counters at
        // the same time.
        p->start(QCoreApplication::applicationFilePath(), {"--estacao", local, senha});
        processos.append(p);
    }
    QSet<int> codigos;
    QSet<QString> numeros;
    int totalCodigos = 0, totalNumeros = 0;
    for (QProcess *p : processos) {
        QVERIFY(p->waitForFinished(120000));
        const QByteArray erros = p->readAllStandardError();
        // A child passes only with exit code 0 and an empty stderr, since estacao prints each
        // database error there.
        QVERIFY2(p->exitCode() == 0 && erros.isEmpty(), erros.constData());
        for (const QByteArray &linha : p->readAllStandardOutput().split('\n')) {
            if (linha.startsWith("C ")) {
                codigos.insert(linha.mid(2).toInt());
                ++totalCodigos;
            } else if (linha.startsWith("N ")) {
                numeros.insert(QString::fromLatin1(linha.mid(2)));
                ++totalNumeros;
            }
        }
    }
    QCOMPARE(totalCodigos, estacoes * Codigos);
    QCOMPARE(codigos.size(), estacoes * Codigos);
    // 0 was the seeded counter value, so it must never be handed out.
    QVERIFY(!codigos.contains(0));
    QCOMPARE(totalNumeros, estacoes * Numeros);
    QCOMPARE(numeros.size(), estacoes * Numeros);
    // With four stations the last number is 400, padded to "00400", the five-digit width of the
    // seeded "00000".
    const QString ultimo = QString::number(estacoes * Numeros).rightJustified(5, QLatin1Char('0'));
    QVERIFY(numeros.contains(ultimo));

    Connection c;
    ConnectionSettings cfg;
    cfg.location = local;
    cfg.password = senha;
    QVERIFY(c.open(cfg));
    // The identifier counter holds the last value handed out: 4 × 500 = 2000 in the server test, 2
    // × 500 = 1000 locally.
    QCOMPARE(c.selectRow("SELECT ID_CODIGO FROM SIS_CODIGOS").value(0).toInt(), estacoes * Codigos);
    QCOMPARE(c.selectRow("SELECT CD_NUMERACAO FROM SIS_NUMERACAO").value(0).toString(), ultimo);
}

void TestConcorrencia::quatroEstacoesNoMesmoContador()
{
    FirebirdServer servidor;
    QString erro;
    QVERIFY2(servidor.start(&erro), qPrintable(erro));
    const QString banco = servidor.createDatabase(QStringLiteral("contadores.fdb"), &erro);
    QVERIFY2(!banco.isEmpty(), qPrintable(erro));
    const QString local = servidor.connectionString(banco);
    criarContadores(local, servidor.password());
    rodarEstacoes(Estacoes, local, servidor.password());
}

// Two instances of the program on one workstation share the embedded database.
void TestConcorrencia::duasInstanciasNoBancoLocal()
{
    QTemporaryDir pasta;
    const QString local = pasta.filePath(QStringLiteral("local.fdb"));
    criarContadores(local, {});
    rodarEstacoes(2, local, {});
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exactly four arguments are required (program, flag, location, password); an empty password
    // still arrives as its own argument.
    if (argc == 4 && QByteArray(argv[1]) == "--estacao")
        return estacao(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestConcorrencia teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_concorrencia.moc"

#include "data/Connection.h"
#include "data/FirebirdEnvironment.h"
#include "system/EsquemaBanco.h"
#include "system/RespostaErroBanco.h"

#include "support/framework/ProcessoFilho.h"
#include "support/system/SistemaTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Several copies of the program of one user share a local database through
// the embedded engine and its lock folder. While the engine's lock area is
// held by a copy that no longer answers, a copy that starts tells the user
// what happened and what to do within the time limit instead of hanging.
// A copy killed while it holds the database does not stop the others once
// it is gone: they go on and new ones start. What the engine left in the
// lock folder is cleared by the first copy that finds itself alone.
class TestInstanciaMorta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void instanciaMortaNaoTravaAsOutras();

private:
    std::unique_ptr<QProcess> iniciar(const QString &papel, const QStringList &argumentos);
    // The next line the process prints (without its end), waiting at most 30 s.
    QByteArray linha(QProcess &processo);
    // A copy of the program starting: what it showed, and how long it took.
    QList<QByteArray> iniciarPrograma(qint64 *duracao);

    QTemporaryDir m_pasta;
    QString m_firebird;
    QString m_banco;
};

namespace {

constexpr int LimiteSegundos = 3;

void Imprimir(const QByteArray &texto)
{
    std::printf("%s\n", texto.constData());
    std::fflush(stdout);
}

// The engine of this test's processes keeps its configuration and lock
// folder apart from every other program's.
bool PrepararMotor(const QString &pasta)
{
    QString erro;
    if (FirebirdEnvironment::prepare(pasta, &erro))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(erro));
    return false;
}

// --papel criar <pasta> <banco>
int Criar(const QStringList &a)
{
    if (!PrepararMotor(a.value(0)))
        return 2;
    ConnectionSettings cfg;
    cfg.location = a.value(1);
    Connection c;
    return c.create(cfg) && EsquemaBanco::Criar(c) && c.executeDirect(QStringLiteral("CREATE TABLE T (ID INTEGER)"))
        ? 0
        : 1;
}

// --papel segurar <pasta> <banco>: a copy that holds the database and writes
// a row each time it is told to ("trabalhar"), printing "OK".
int Segurar(const QStringList &a)
{
    if (!PrepararMotor(a.value(0)))
        return 2;
    ConnectionSettings cfg;
    cfg.location = a.value(1);
    Connection c;
    if (!c.open(cfg) || !c.execute(QStringLiteral("INSERT INTO T VALUES (?)"), { int(::getpid()) }))
        return 1;
    Imprimir("PRONTO");
    char pedido[32];
    while (std::fgets(pedido, sizeof pedido, stdin)) {
        if (!c.execute(QStringLiteral("INSERT INTO T VALUES (?)"), { int(::getpid()) }))
            return 1;
        Imprimir("OK");
    }
    return 0;
}

// --papel travar <pasta>: a copy of the program (it uses the lock folder)
// stuck inside the engine while holding the engine's start-up lock, until
// its input closes.
int Travar(const QStringList &a)
{
    if (!PrepararMotor(a.value(0)))
        return 2;
    const int fd
        = ::open(QFile::encodeName(a.value(0) + QStringLiteral("/lock/fb_init")).constData(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        return 1;
    Imprimir("PRONTO");
    while (std::getchar() != EOF) { }
    return 0;
}

// --papel pai <pasta> <banco>: starts a holding copy as its own child and
// collects it only when told to ("colher"), as a launcher that is slow to
// notice its child died.
int Pai(const QStringList &a)
{
    const QByteArray programa = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray pasta = QFile::encodeName(a.value(0)), banco = QFile::encodeName(a.value(1));
    // The child reads its own pipe, never written: were it to share this
    // process's input, a "colher" sent just as it is killed could be read
    // by the dying child and lost.
    int entrada[2];
    if (::pipe(entrada) != 0)
        return 1;
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::dup2(entrada[0], STDIN_FILENO);
        ::close(entrada[0]);
        ::close(entrada[1]);
        ::execl(programa.constData(), programa.constData(), "--papel", "segurar", pasta.constData(), banco.constData(),
            static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(entrada[0]);
    Imprimir("PID " + QByteArray::number(qint64(filho)));
    char pedido[32];
    while (std::fgets(pedido, sizeof pedido, stdin)) {
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        Imprimir("COLHIDO");
    }
    return 0;
}

// --papel programa <pasta> <banco>: the program starting on the local
// database with a short time limit; prints "M <text>" for each message.
int Programa(const QStringList &a)
{
    if (!PrepararMotor(a.value(0)))
        return 2;
    int codigo = 0;
    {
        SistemaTeste teste;
        teste.programa.write("sistema.ini",
            "[Dados]\r\nDir=" + QFile::encodeName(a.value(1))
                + "\r\n[Sistema]\r\nAjustarDataHora=0\r\nEsperaConexao=" + QByteArray::number(LimiteSegundos) + "\r\n");
        try {
            teste.iniciar();
        } catch (const ProcessTerminated &) {
            codigo = 3;
        }
        for (const ShownMessage &m : teste.services.prompter->shown)
            Imprimir("M " + m.text.toUtf8().replace('\r', ' '));
        if (codigo != 0)
            // An attach given up is still waiting inside the engine: the
            // program ends at once, as it does when it stops.
            std::_Exit(codigo);
    }
    return codigo;
}

} // namespace

std::unique_ptr<QProcess> TestInstanciaMorta::iniciar(const QString &papel, const QStringList &argumentos)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD"));
    ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
    p->setProcessEnvironment(ambiente);
    ProcessoFilho::Iniciar(*p, papel, argumentos);
    return p;
}

QByteArray TestInstanciaMorta::linha(QProcess &processo)
{
    QElapsedTimer prazo;
    prazo.start();
    while (!processo.canReadLine() && !prazo.hasExpired(30000))
        processo.waitForReadyRead(1000);
    return processo.readLine().trimmed();
}

QList<QByteArray> TestInstanciaMorta::iniciarPrograma(qint64 *duracao)
{
    QElapsedTimer relogio;
    relogio.start();
    std::unique_ptr<QProcess> p = iniciar(QStringLiteral("programa"), { m_firebird, m_banco });
    const bool terminou = p->waitForFinished(30000);
    *duracao = relogio.elapsed();
    if (!terminou) {
        p->kill();
        p->waitForFinished();
        return { "não terminou" };
    }
    QList<QByteArray> linhas = p->readAllStandardOutput().split('\n');
    linhas.removeAll(QByteArray());
    return linhas;
}

void TestInstanciaMorta::instanciaMortaNaoTravaAsOutras()
{
    m_firebird = m_pasta.filePath(QStringLiteral("firebird"));
    m_banco = m_pasta.filePath(QStringLiteral("local.fdb"));
    {
        std::unique_ptr<QProcess> criar = iniciar(QStringLiteral("criar"), { m_firebird, m_banco });
        QVERIFY(criar->waitForFinished(30000));
        QCOMPARE(criar->exitCode(), 0);
    }
    // The lock area held: a copy starting tells the user within the limit.
    qint64 duracao = 0;
    const QString mensagem = RespostaParaErroBanco(CodigoErroBanco::BancoLocalTravado, {}).mensagem;
    {
        std::unique_ptr<QProcess> travada = iniciar(QStringLiteral("travar"), { m_firebird });
        QCOMPARE(linha(*travada), QByteArray("PRONTO"));
        QCOMPARE(iniciarPrograma(&duracao), QList<QByteArray> { "M " + mensagem.toUtf8().replace('\r', ' ') });
        QVERIFY2(duracao < (LimiteSegundos + 5) * 1000, qPrintable(QString::number(duracao)));
        travada->closeWriteChannel();
        QVERIFY(travada->waitForFinished(30000));
    }
    QCOMPARE(iniciarPrograma(&duracao), QList<QByteArray> {});

    // Two copies at work; the second, started by a launcher, is killed and
    // collected: the first goes on and a new copy starts.
    std::unique_ptr<QProcess> viva = iniciar(QStringLiteral("segurar"), { m_firebird, m_banco });
    QCOMPARE(linha(*viva), QByteArray("PRONTO"));
    std::unique_ptr<QProcess> lancador = iniciar(QStringLiteral("pai"), { m_firebird, m_banco });
    const QByteArray pid = linha(*lancador);
    QVERIFY2(pid.startsWith("PID "), pid.constData());
    QCOMPARE(linha(*lancador), QByteArray("PRONTO"));
    QCOMPARE(::kill(pid_t(pid.mid(4).toLongLong()), SIGKILL), 0);
    lancador->write("colher\n");
    QCOMPARE(linha(*lancador), QByteArray("COLHIDO"));
    viva->write("trabalhar\n");
    QCOMPARE(linha(*viva), QByteArray("OK"));
    QCOMPARE(iniciarPrograma(&duracao), QList<QByteArray> {});
    for (QProcess *p : { viva.get(), lancador.get() }) {
        p->closeWriteChannel();
        QVERIFY(p->waitForFinished(30000));
        QCOMPARE(p->exitCode(), 0);
    }

    // Alone, a copy clears what the engine left in the lock folder.
    const QString sobra = m_firebird + QStringLiteral("/lock/fb_lock_sobra");
    QFile arquivo(sobra);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    QCOMPARE(iniciarPrograma(&duracao), QList<QByteArray> {});
    QVERIFY(!QFile::exists(sobra));
}

int main(int argc, char *argv[])
{
    return ProcessoFilho::Executar<TestInstanciaMorta>(argc, argv,
        { { QStringLiteral("criar"), Criar }, { QStringLiteral("segurar"), Segurar },
            { QStringLiteral("travar"), Travar }, { QStringLiteral("pai"), Pai },
            { QStringLiteral("programa"), Programa } });
}

#include "tst_instanciamorta.moc"

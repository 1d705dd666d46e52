// Workstations of one office on one Firebird server: N processes, each a
// workstation with its own user, on a private server on loopback, doing the
// office's work (see estacoes/Operacoes.h) in loops with think times for
// the seconds given. Prints, per operation, the count, p50/p95/p99
// latency, the conflicts met and the errors with the message the user got;
// what the server's monitoring tables showed meanwhile; and the checks of
// the database at the end (estacoes/Verificacao.h). Exits with 1 when an
// operation failed or a check did not pass.
//
//   bench_estacoes N SEGUNDOS [--pensar MS] [--disputa K] [--banco ARQUIVO]
//       MS: the longest think time (2000); K: the workstations pick their
//       clients among the first K only, so they meet over the same rows
//       far more often than an office does (the conflicts' own test)
//       ARQUIVO: a database made by bench_janelas --criar (BancoRealista,
//       5,000 clients or more), copied, to work on instead of a new one
//   bench_estacoes --benchmark_...               (scripts/bench) 5 workstations for 30 s
//   bench_estacoes --preparar <arquivo> <N> <impressora> [existente] (internal)
//   bench_estacoes --estacao <local> <senha> <n> <s> <ms> <pasta> <k>   (internal)

#include "estacoes/Estacao.h"
#include "estacoes/Monitor.h"
#include "estacoes/Mundo.h"
#include "estacoes/Relatorio.h"
#include "estacoes/Verificacao.h"

#include "data/Connection.h"

#include "support/data/FirebirdServer.h"
#include "support/system/EstacaoTeste.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int AmostraMs = 10000;

// How busy the machine is: the load averages of 1, 5 and 15 minutes.
QByteArray Carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
}

// The CPU seconds the private server has used so far: the firebird process
// this one started (its child), from /proc; -1 when it is not found.
double CpuServidor()
{
    const QString nosso = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray linha = stat.readAll();
        const int fim = linha.lastIndexOf(')');
        if (fim < 0 || !linha.mid(linha.indexOf('(') + 1, fim - linha.indexOf('(') - 1).startsWith("firebird"))
            continue;
        // After the name: state, parent, ... utime (14th field) and stime (15th).
        const QList<QByteArray> campos = linha.mid(fim + 2).split(' ');
        if (campos.value(1) == nosso.toLatin1())
            return (campos.value(11).toDouble() + campos.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

int Falhar(const QString &mensagem)
{
    std::fprintf(stderr, "%s\n", qPrintable(mensagem));
    return 2;
}

// A new database, or a copy of the one given completed.
bool Preparar(const QString &arquivo, int estacoes, const QString &pasta, const QString &origem)
{
    if (!origem.isEmpty() && !QFile::copy(origem, arquivo))
        return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--preparar"), arquivo, QString::number(estacoes), pasta + QStringLiteral("/recibos.txt"),
            origem.isEmpty() ? QString() : QStringLiteral("existente") });
    return p.waitForFinished(3600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Execucao
{
    int estacoes = 0;
    int segundos = 0;
    int pensarMs = 2000;
    int disputa = 0; // 0: every client
    QString banco; // a database of BancoRealista's making to work on (a copy)
};

// Starts the workstations, samples the monitoring tables until they end,
// and gathers what they printed.
bool Trabalhar(const Execucao &e, const QString &local, const QString &senha, const QString &pasta,
    Relatorio &relatorio, Monitor &monitor)
{
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int n = 1; n <= e.estacoes; ++n) {
        auto p = std::make_unique<QProcess>();
        p->setStandardOutputFile(QStringLiteral("%1/estacao-%2.txt").arg(pasta).arg(n));
        p->setStandardErrorFile(QStringLiteral("%1/estacao-%2.err").arg(pasta).arg(n));
        p->start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--estacao"), local, senha, QString::number(n), QString::number(e.segundos),
                QString::number(e.pensarMs), pasta, QString::number(e.disputa) });
        estacoes.push_back(std::move(p));
    }
    Connection banco;
    banco.open(EstacaoTeste::Configuracao(local, senha));
    bool ok = true;
    for (auto &p : estacoes) {
        while (!p->waitForFinished(AmostraMs))
            monitor.Amostrar(banco);
    }
    for (int n = 1; n <= e.estacoes; ++n) {
        QProcess &p = *estacoes[size_t(n - 1)];
        QFile saida(QStringLiteral("%1/estacao-%2.txt").arg(pasta).arg(n));
        if (saida.open(QIODevice::ReadOnly))
            relatorio.Ler(saida.readAll());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ok = false;
            QFile erros(QStringLiteral("%1/estacao-%2.err").arg(pasta).arg(n));
            erros.open(QIODevice::ReadOnly);
            std::printf("estação %d terminou com %d: %s\n", n, p.exitCode(), erros.readAll().right(2000).constData());
        }
    }
    return ok;
}

int Principal(const Execucao &e)
{
    FirebirdServer servidor;
    QString erro;
    if (!servidor.start(&erro))
        return Falhar(erro);
    QTemporaryDir pasta;
    const QString arquivo = servidor.folder() + QStringLiteral("data/estacoes.fdb");
    QElapsedTimer relogio;
    relogio.start();
    if (!Preparar(arquivo, e.estacoes, pasta.path(), e.banco))
        return Falhar(QStringLiteral("O banco das estações não foi criado."));
    std::printf("banco criado em %.1f s; %d estações por %d s, pensando até %d ms, entre %d clientes; carga da "
                "máquina %s, %d núcleos\n",
        relogio.restart() / 1000.0, e.estacoes, e.segundos, e.pensarMs, e.disputa > 0 ? e.disputa : Mundo::Clientes,
        Carga().constData(), QThread::idealThreadCount());
    std::fflush(stdout);
    const QString local = servidor.connectionString(arquivo);
    Relatorio relatorio;
    Monitor monitor;
    const double cpuAntes = CpuServidor();
    const bool estacoesOk = Trabalhar(e, local, servidor.password(), pasta.path(), relatorio, monitor);
    const double segundos = relogio.restart() / 1000.0;
    const double cpu = CpuServidor() - cpuAntes;
    std::printf(
        "trabalho em %.1f s; carga da máquina ao fim %s; o servidor usou %.1f s de CPU (%.0f %% de um núcleo)\n",
        segundos, Carga().constData(), cpu, 100.0 * cpu / segundos);
    relatorio.Imprimir();
    std::printf("%s\n", qPrintable(monitor.Resumo()));
    Verificacao::Resultado v;
    {
        Connection banco;
        if (!banco.open(EstacaoTeste::Configuracao(local, servidor.password())))
            return Falhar(QStringLiteral("Sem conexão para as verificações."));
        v = Verificacao::Verificar(banco, relatorio.centavosBaixados());
    }
    Verificacao::Validar(local, servidor.password(), v);
    std::printf("verificações:\n  %s\n", qPrintable(v.linhas.join(QStringLiteral("\n  "))));
    return estacoesOk && v.falhas == 0 && relatorio.erros() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = QApplication::arguments();
    if (a.value(1) == QLatin1String("--preparar"))
        return Mundo::Criar(a.value(2), a.value(3).toInt(), a.value(4), a.value(5) == QLatin1String("existente")) ? 0
                                                                                                                  : 1;
    if (a.value(1) == QLatin1String("--estacao"))
        return Estacao::Rodar({ a.value(2), a.value(3), a.value(4).toInt(), a.value(5).toInt(), a.value(6).toInt(),
            a.value(7), a.value(8).toInt() });
    // From scripts/bench, which gives every benchmark Google Benchmark's
    // options: a short run of a few workstations.
    Execucao e = a.value(1).startsWith(QLatin1String("--benchmark"))
        ? Execucao { 5, 30 }
        : Execucao { a.value(1).toInt(), a.value(2).toInt() };
    for (int i = 3; i + 1 < a.size(); i += 2) {
        if (a[i] == QLatin1String("--pensar"))
            e.pensarMs = a[i + 1].toInt();
        else if (a[i] == QLatin1String("--disputa"))
            e.disputa = a[i + 1].toInt();
        else if (a[i] == QLatin1String("--banco"))
            e.banco = a[i + 1];
    }
    if (e.estacoes < 1 || e.segundos < 1 || e.pensarMs < 4 || e.disputa < 0)
        return Falhar(QStringLiteral("uso: bench_estacoes N SEGUNDOS [--pensar MS] [--disputa K] [--banco ARQUIVO]"));
    return Principal(e);
}

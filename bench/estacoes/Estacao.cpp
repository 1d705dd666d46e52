/*
 * Runs one workstation. It starts the program's modules as this station's own user and times that
 * start, then repeats the steps Operacoes gives for each round until the deadline passes. Each
 * step is timed in wall-clock and process-CPU microseconds and printed, followed by a random think
 * time during which the Qt event loop keeps running. The random generator is seeded from the
 * station number, so a station's think times repeat from run to run, and the same generator is
 * handed to Operacoes.
 */
#include "estacoes/Estacao.h"

#include "estacoes/Mundo.h"
#include "estacoes/Operacoes.h"

#include "support/modulos/ModulosTeste.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

// The CPU this process has used so far (all its threads), in microseconds.
qint64 CpuMicros()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Converts to microseconds: 2 s and 500,000,000 ns give 2,500,000.
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void Imprimir(const QString &operacao, qint64 micros, qint64 cpu, const Operacoes::Desfecho &d)
{
    // int(d.tipo) indexes these four names, so it must stay within 0..3.
    static const char *const nomes[] = { "ok", "conflito", "erro", "nada" };
    QString mensagem = d.mensagem;
    // Newlines are flattened so each measurement stays on a single "M" line for whoever parses the
    // output.
    mensagem.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::printf("M %s %lld %lld %s %s\n", qPrintable(operacao), static_cast<long long>(micros),
        static_cast<long long>(cpu), nomes[int(d.tipo)], qPrintable(mensagem));
    // The "V" line appears only when the outcome carries a nonzero amount.
    if (d.valorCentavos)
        std::printf("V %lld\n", static_cast<long long>(d.valorCentavos));
    // Flushed so every line leaves at once even when stdout is a pipe.
    std::fflush(stdout);
}

// Runs one operation, measures it and prints its line.
void Medir(const QString &nome, const std::function<Operacoes::Desfecho()> &operacao)
{
    QElapsedTimer relogio;
    relogio.start();
    const qint64 cpu = CpuMicros();
    const Operacoes::Desfecho d = operacao();
    Imprimir(nome, relogio.nsecsElapsed() / 1000, CpuMicros() - cpu, d);
}

} // namespace

int Estacao::Rodar(const Parametros &p)
{
    // Station 3, for example, seeds with 3 × 7919 = 23757.
    QRandomGenerator sorte(quint32(p.numero * 7919));
    ModulosTeste modulos;
    ModulosTeste::Opcoes opcoes;
    opcoes.banco = p.banco;
    opcoes.senha = p.senha;
    // This user number matches the ones Mundo::Criar inserts for the stations.
    opcoes.usuario = Mundo::PrimeiroUsuario + p.numero;
    opcoes.contasClientes = false;
    QElapsedTimer inicio;
    inicio.start();
    const qint64 cpu = CpuMicros();
    if (!modulos.iniciar(opcoes))
        return 1;
    Imprimir(QStringLiteral("inicio"), inicio.nsecsElapsed() / 1000, CpuMicros() - cpu, {});
    Operacoes trabalho(modulos, p.pasta, p.numero, p.clientes > 0 ? p.clientes : Mundo::Clientes, sorte);
    const QDeadlineTimer fim(qint64(p.segundos) * 1000);
    // The clerk thinks with the window idle: its event loop runs (a list
    // reads the rest of its keys meanwhile, as on a real desk).
    auto pensar = [&] {
        QEventLoop espera;
        // The wait is uniform between a quarter of pensarMs and pensarMs, so the default 2000
        // gives 500 to 2000 ms.
        QTimer::singleShot(int(sorte.bounded(p.pensarMs / 4, p.pensarMs + 1)), &espera, &QEventLoop::quit);
        espera.exec();
    };
    for (int volta = 0; !fim.hasExpired(); ++volta) {
        for (const Operacoes::Passo &passo : trabalho.Passos(volta)) {
            // The deadline is checked before every step, so a round can stop midway; a step
            // already running still finishes after the deadline.
            if (fim.hasExpired())
                break;
            Medir(passo.nome, passo.executar);
            pensar();
        }
    }
    return 0;
}

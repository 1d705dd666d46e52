/*
 * Shared main of the row-count benchmarks: stores --rows=N in the caller's variable before any
 * benchmark runs, then starts a GUI application and Google Benchmark.
 */
#include "apoio/Principal.h"

#include "apoio/Medidas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int PrincipalComLinhas(int argc, char *argv[], int &linhas)
{
    for (int i = 1; i < argc; ++i) {
        // atoi gives 0 for a non-numeric value, and a later --rows overrides an earlier one.
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            linhas = std::atoi(argv[i] + 7);
    }
    // Offscreen lets the GUI application start without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("rows %d, peak memory before the runs %.1f MB\n", linhas, Medidas::picoMemoriaKb() / 1024.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

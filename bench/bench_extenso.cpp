#include "funcoes/uExtenso.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// A spread of amounts as the slips and receipts pass them: cents only, small
// and medium amounts, thousands with and without cents, and a few millions.
QStringList amostra()
{
    QStringList valores;
    quint32 semente = 12345;
    const auto proximo = [&semente](quint32 limite) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 8) % limite;
    };
    static const quint32 limites[] = { 1, 100, 1000, 10000, 1000000, 2000000000 };
    for (int i = 0; i < 1024; ++i) {
        const quint32 inteiro = proximo(limites[i % 6]);
        const quint32 centavos = proximo(100);
        valores << QString::number(inteiro) + u',' + QString::number(centavos).rightJustified(2, u'0');
    }
    valores << QStringLiteral("1") << QStringLiteral("3,456") << QStringLiteral("12,5");
    return valores;
}

void BM_ExtensoPorSegundo(benchmark::State &state)
{
    const QStringList valores = amostra();
    TExtenso extenso = TExtenso::Financeiro();
    qsizetype i = 0;
    for (auto _ : state) {
        extenso.setNumero(valores.at(i));
        benchmark::DoNotOptimize(extenso.Extenso());
        if (++i == valores.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExtensoPorSegundo);

} // namespace

BENCHMARK_MAIN();

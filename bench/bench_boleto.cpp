/*
 * Times GerarCodigosBoleto for one title across eleven collection layouts. Each iteration takes
 * the next account, cycling through all of them. Items processed equal iterations, so the reported
 * rate is code sets per second.
 */
#include "funcoes/uCodigosBoleto.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One receivable per collection layout, as the slip window meets them.
std::vector<DadosContaCobranca> contasDeCobranca()
{
    const char *codigos[] = { "399-CNR", "409-20", "237-09", "104-SIGCB-CR", "356-20", "033-101", "341-109", "341-198",
        "001-18-4", "001-17-7", "999-01" };
    std::vector<DadosContaCobranca> contas;
    for (const char *codigo : codigos) {
        DadosContaCobranca conta;
        conta.CD_COBRANCA = QString::fromLatin1(codigo);
        conta.CD_AGENCIA = QStringLiteral("1234");
        conta.CD_AGENCIA_DV = QStringLiteral("5");
        conta.CD_CONTA = QStringLiteral("12345");
        conta.CD_CONTA_DV = QStringLiteral("6");
        conta.CD_CONVENIO = QStringLiteral("123456");
        conta.VL_COBRANCA = Money::fromCents(250);
        // The bank code is the first three characters of the layout code: 399 from 399-CNR.
        conta.CD_BANCO = conta.CD_COBRANCA.left(3);
        conta.CD_BANCO_DV = QStringLiteral("0");
        contas.push_back(conta);
    }
    return contas;
}

void BM_GerarCodigosBoleto(benchmark::State &state)
{
    const std::vector<DadosContaCobranca> contas = contasDeCobranca();
    DadosTitulo titulo { QStringLiteral("1234567"), QDate(2025, 6, 10), Money::fromCents(123456) };
    std::size_t i = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the result in use, so the call is not dropped as dead code.
        benchmark::DoNotOptimize(GerarCodigosBoleto(contas[i], titulo));
        // Wraps back to the first account after the eleventh.
        i = (i + 1) % contas.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GerarCodigosBoleto);

} // namespace

BENCHMARK_MAIN();

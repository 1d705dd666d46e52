// Selecting follow-ups: 20,000 clients with 100,000 history rows, the
// clients with a row of one situation in a month, through the attendance
// selection into the client list (a Dataset, read to its last row: the
// selection itself opens it with the first rows and the count), next to the
// same statement run directly on the connection, its rows fetched and
// dropped. The "registros" counters of both must match.

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/NamedParameters.h"
#include "data/SqlStatement.h"
#include "relationship/atendimento/SelecaoAtendimento.h"
#include "relationship/atendimento/TipoAtendimento.h"
#include "system/EsquemaBanco.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <firebird/Interface.h>

namespace {

constexpr int Clientes = 20000;
constexpr int Historicos = 100000;

Connection *g_banco = nullptr;

const FiltroAtendimento Filtro { 20, 0, QDate(2024, 3, 1), QDate(2024, 3, 31), false };

bool gravar(Connection &c, const QString &sql, int total, const std::function<QVector<QVariant>(int)> &linha)
{
    for (int inicio = 1; inicio <= total; inicio += 5000) {
        const bool ok = c.run(Connection::Mode::Write, [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            for (int i = inicio; i < std::min(total + 1, inicio + 5000); ++i) {
                st.bind(w.status, w.transaction, linha(i));
                st.execute(w.status, w.transaction);
            }
            return true;
        });
        if (!ok)
            return false;
    }
    return true;
}

// Five history rows a client over 2024, one of five situations each.
bool preencher(Connection &c)
{
    QRandomGenerator r(20241213);
    return gravar(c,
               QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO) "
                              "VALUES (?, ?, ?, 'Campinas', 'SP')"),
               Clientes,
               [](int i) {
                   return QVector<QVariant> { i, QString::number(i),
                       QStringLiteral("Cliente %1").arg(i, 5, 10, QLatin1Char('0')) };
               })
        && gravar(c,
            QStringLiteral("INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, DT_HISTORICO, "
                           "HR_HISTORICO, ID_ACAO, ID_FUNCIONARIO, ID_SITUACAO) VALUES (?, ?, ?, '09:00', 1, ?, ?)"),
            Historicos, [&r](int i) {
                return QVector<QVariant> { i, (i - 1) % Clientes + 1,
                    QDateTime(QDate(2024, 1, 1).addDays(r.bounded(366)), QTime()), 10 + r.bounded(4),
                    20 + r.bounded(5) };
            });
}

void BM_SelecaoAtendimento(benchmark::State &state)
{
    Dataset lista(g_banco);
    SelecaoAtendimento selecao(TipoAtendimento::Clientes(), lista);
    int linhas = 0;
    for (auto _ : state) {
        if (selecao.Selecionar(Filtro) != SelecaoAtendimento::Resultado::Aberta)
            state.SkipWithError("selection failed");
        // The list opens with its first rows: read to the last one, as the
        // direct statement is.
        lista.fetchAll();
        linhas = lista.recordCount();
    }
    state.counters["registros"] = linhas;
}
BENCHMARK(BM_SelecaoAtendimento)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConsultaDireta(benchmark::State &state)
{
    Dataset parametros(g_banco);
    const QString sql = SelecaoAtendimento::Montar(TipoAtendimento::Clientes(), Filtro, parametros);
    const NamedParameters nomeados = NamedParameters::parse(sql);
    QVector<QVariant> valores;
    for (const QString &nome : nomeados.names)
        valores.append(parametros.param(nome));
    int linhas = 0;
    for (auto _ : state) {
        linhas = 0;
        g_banco->run(Connection::Mode::Read, [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, valores);
            Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
            while (cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK)
                ++linhas;
            cursor->close(&w.status);
            return true;
        });
    }
    state.counters["registros"] = linhas;
}
BENCHMARK(BM_ConsultaDireta)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    Connection banco;
    banco.setErrorHandler([](const DatabaseError &e) { std::fprintf(stderr, "%s\n", qPrintable(e.text())); });
    ConnectionSettings cfg;
    cfg.location = pasta.filePath(QStringLiteral("atendimento.fdb"));
    if (!banco.create(cfg) || !EsquemaBanco::Criar(banco) || !preencher(banco))
        return 1;
    g_banco = &banco;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

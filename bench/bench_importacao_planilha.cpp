// Importing prospects from a spreadsheet: a 10,000-row .xlsx (written here
// with EscritaXlsx) of companies with a contact person each, read into the
// import table and then written through the spreadsheet import's step 3
// (lookup by code over the whole table, record rules, one unit of work per
// row), next to plain INSERTs of the same rows (prospect and contact, one
// transaction per row, keys chosen by the program), in the same run, on the
// same embedded database. Items per second are rows per second; peak_MB is
// the peak resident memory of the process (VmHWM).

#include "apoio/Medidas.h"
#include "apoio/SistemaBench.h"
#include "data/Connection.h"
#include "data/SqlStatement.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Progress.h"
#include "relationship/importacao/ImportacaoPlanilhaPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "system/planilhas/EscritaXlsx.h"
#include "system/udtmSistema.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int Linhas = 10000;

class SemProgresso : public Progress
{
public:
    void start(const QString &, int) override { }
    void advance() override { }
    void setText(const QString &) override { }
    void finish() override { }
};

QString empresa(int n)
{
    return QStringLiteral("EMPRESA %1 COMERCIO LTDA").arg(n, 6, 10, QLatin1Char('0'));
}

QString contato(int n)
{
    return QStringLiteral("CONTATO %1 DA SILVA").arg(n, 6, 10, QLatin1Char('0'));
}

void escreverPlanilha(const QString &caminho)
{
    QVector<Planilha::Linha> linhas = { { "CD_CLIENTE", "TX_EMPRESA", "TX_NOME", "TX_DDD", "TX_TELEFONE", "TX_CARGO",
        "TX_CNPJ", "TX_ENDERECO", "TX_CIDADE", "TX_ESTADO", "TX_CEP", "TX_EMAIL" } };
    for (int n = 1; n <= Linhas; ++n) {
        const QString sufixo = QStringLiteral("%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
        linhas.append(Planilha::Linha { n, empresa(n), contato(n), 81, QStringLiteral("3333-%1").arg(sufixo),
            QStringLiteral("Compras"), QStringLiteral("11.222.333/%1-81").arg(sufixo),
            QStringLiteral("RUA DAS FLORES %1").arg(n), QStringLiteral("RECIFE"), QStringLiteral("PE"),
            QStringLiteral("50000-000"), QStringLiteral("contato%1@empresa.com.br").arg(n) });
    }
    if (!EscritaXlsx::escrever(caminho, linhas))
        qFatal("planilha não gravada");
}

struct Ambiente
{
    Ambiente()
    {
        sistema->IdUsuarioAtual = 1;
        relvanta = std::make_unique<TdtmRelvanta>(*sistema);
        fiscaloria = std::make_unique<TdtmFiscaloria>(*sistema);
        planilha = pasta.filePath(QStringLiteral("potenciais.xlsx"));
        escreverPlanilha(planilha);
    }
    void limpar()
    {
        sistema->IBODatabase.execute(QStringLiteral("DELETE FROM CRM_POTENCIAIS_CONTATOS"));
        sistema->IBODatabase.execute(QStringLiteral("DELETE FROM CRM_POTENCIAIS"));
    }
    SistemaBench base;
    QTemporaryDir &pasta = base.pasta;
    std::unique_ptr<TdtmSistema> &sistema = base.sistema;
    QString planilha;
    std::unique_ptr<TdtmRelvanta> relvanta;
    std::unique_ptr<TdtmFiscaloria> fiscaloria;
    SemProgresso progresso;
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

// Step 1 alone: the .xlsx into the import table.
void BM_LeituraPlanilha(benchmark::State &state)
{
    Ambiente &a = ambiente();
    ImportacaoPlanilhaPotenciais importacao(*a.relvanta, *a.fiscaloria, a.progresso);
    for (auto _ : state) {
        if (!importacao.Ler(a.planilha) || importacao.tabela().linhas() != Linhas)
            state.SkipWithError("planilha não lida");
    }
    state.SetItemsProcessed(state.iterations() * Linhas);
    state.counters["peak_MB"] = Medidas::picoMemoriaKb() / 1024.0;
}
BENCHMARK(BM_LeituraPlanilha)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Step 3 over an empty prospect table: every row a new company with its contact.
void BM_ImportacaoPasso3(benchmark::State &state)
{
    Ambiente &a = ambiente();
    ImportacaoPlanilhaPotenciais importacao(*a.relvanta, *a.fiscaloria, a.progresso);
    importacao.Ler(a.planilha);
    for (auto _ : state) {
        state.PauseTiming();
        a.limpar();
        state.ResumeTiming();
        const auto r = importacao.Importar({});
        if (!r.completo || r.novos != Linhas)
            state.SkipWithError("importação incompleta");
    }
    state.SetItemsProcessed(state.iterations() * Linhas);
    state.counters["peak_MB"] = Medidas::picoMemoriaKb() / 1024.0;
}
BENCHMARK(BM_ImportacaoPasso3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same rows written directly: the prospect and its contact, keys chosen
// by the program, one transaction per row.
void BM_InsertsSimples(benchmark::State &state)
{
    Ambiente &a = ambiente();
    Connection &c = a.sistema->IBODatabase;
    const QString potencial = QStringLiteral(
        "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME, TP_POTENCIAL, TX_CNPJ, TX_ENDERECO, "
        "TX_CIDADE, TX_ESTADO, TX_CEP, TX_EMAIL, TP_SITUACAO, TP_SELECIONADO, DT_CADASTRO, ID_USUARIO, "
        "DT_ATUALIZACAO) VALUES (?, ?, ?, 'J', ?, ?, ?, ?, ?, ?, 'A', 'N', CURRENT_TIMESTAMP, 1, CURRENT_TIMESTAMP)");
    const QString pessoa = QStringLiteral(
        "INSERT INTO CRM_POTENCIAIS_CONTATOS (ID_CONTATO, ID_POTENCIAL, TX_NOME, TX_COMERCIAL, TX_SETOR, ID_USUARIO, "
        "DT_ATUALIZACAO) VALUES (?, ?, ?, ?, 'Compras', 1, CURRENT_TIMESTAMP)");
    for (auto _ : state) {
        state.PauseTiming();
        a.limpar();
        state.ResumeTiming();
        for (int n = 1; n <= Linhas; ++n) {
            const QString fone = QStringLiteral("81 3333-%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
            const bool ok = c.run(Connection::Mode::Write, [&](Connection::Work &w) {
                SqlStatement &p = w.statement(potencial);
                p.bind(w.status, w.transaction,
                    { n, QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), empresa(n),
                        QStringLiteral("11.222.333/%1-81").arg(n % 10000, 4, 10, QLatin1Char('0')),
                        QStringLiteral("RUA DAS FLORES %1").arg(n), QStringLiteral("RECIFE"), QStringLiteral("PE"),
                        QStringLiteral("50000-000"), QStringLiteral("contato%1@empresa.com.br").arg(n) });
                p.execute(w.status, w.transaction);
                SqlStatement &q = w.statement(pessoa);
                q.bind(w.status, w.transaction, { n, n, contato(n), fone });
                q.execute(w.status, w.transaction);
                return true;
            });
            if (!ok)
                state.SkipWithError("insert falhou");
        }
    }
    state.SetItemsProcessed(state.iterations() * Linhas);
    state.counters["peak_MB"] = Medidas::picoMemoriaKb() / 1024.0;
}
BENCHMARK(BM_InsertsSimples)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Registering clients: 1,000 clients created through the client rules (key,
// code, ledger account, address copies and stamps, the client and its
// account in one unit of work) next to plain INSERTs of the same rows (the
// client and its account, one transaction per client), in the same run, on
// the same embedded database. Items per second are clients per second.

#include "apoio/SistemaBench.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "finance/RegrasClientes.h"
#include "finance/udtmFiscaloria.h"
#include "system/udtmSistema.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

// Clients written per iteration; both benchmarks multiply their items processed by it.
constexpr int Clientes = 1000;

// Shared setup. SistemaBench makes the database with one configuration row, then the constructor
// builds the finance module on its system. Members are initialised in declaration order, so base
// and the sistema reference exist before the constructor body runs.
struct Ambiente
{
    Ambiente()
    {
        fiscaloria = std::make_unique<TdtmFiscaloria>(*sistema);
        // Where the chart of accounts has no rules of its own yet, its key.
        if (!fiscaloria->tblPlanoContas) {
            // The key comes from the system's code generator for FSC_PLANOCONTAS and is set right
            // after each insert.
            fiscaloria->tblPlanoContas = sistema->NovoDataset(fiscaloria.get(), QStringLiteral("tblPlanoContas"),
                QStringLiteral("SELECT * FROM FSC_PLANOCONTAS\nORDER BY CD_CLASSIFICACAO, TX_TITULO"));
            QObject::connect(fiscaloria->tblPlanoContas, &Dataset::afterInsert, [this](Dataset *ds) {
                ds->setValue(QStringLiteral("ID_PLANOCONTA"), sistema->GerarCodigo(QStringLiteral("FSC_PLANOCONTAS")));
            });
        }
        if (!fiscaloria->tblConfiguracao)
            fiscaloria->tblConfiguracao = sistema->NovoDataset(
                fiscaloria.get(), QStringLiteral("tblConfiguracao"), QStringLiteral("SELECT * FROM  FSC_CONFIGURACAO"));
        // Set, and tblClientes opened, before any benchmark appends to the client table.
        fiscaloria->CadastroAberto = QStringLiteral("C");
        fiscaloria->tblClientes->open();
    }
    SistemaBench base { { QStringLiteral("INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_ATIVO, "
                                         "CD_CONTA_CLIENTES) VALUES (1, '1', '1.1.03')") } };
    std::unique_ptr<TdtmSistema> &sistema = base.sistema;
    std::unique_ptr<TdtmFiscaloria> fiscaloria;
};

// A function-local static, built by the first benchmark that calls it, after main has made the
// QApplication. Both benchmarks share it, so the second writes into a database the first has
// already filled.
Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

// A six-digit, zero-padded number: nome(42) gives "CLIENTE 000042 DE TESTE".
QString nome(int n)
{
    return QStringLiteral("CLIENTE %1 DE TESTE").arg(n, 6, 10, QLatin1Char('0'));
}

void BM_ClientesPelasRegras(benchmark::State &state)
{
    Dataset &clientes = *ambiente().fiscaloria->tblClientes;
    RegrasClientes &regras = ambiente().fiscaloria->regrasClientes();
    // n keeps growing across iterations, so every name differs; 3 iterations use 0..2,999.
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < Clientes; ++i, ++n) {
            clientes.append();
            clientes.setValue(QStringLiteral("TX_NOME"), nome(n));
            clientes.setValue(QStringLiteral("TX_ENDERECO"), QStringLiteral("RUA DAS FLORES"));
            clientes.setValue(QStringLiteral("NR_NUMERO"), 100 + i);
            clientes.setValue(QStringLiteral("TX_BAIRRO"), QStringLiteral("CENTRO"));
            clientes.setValue(QStringLiteral("TX_CIDADE"), QStringLiteral("RECIFE"));
            clientes.setValue(QStringLiteral("TX_ESTADO"), QStringLiteral("PE"));
            clientes.setValue(QStringLiteral("TX_CEP"), QStringLiteral("50000-000"));
            // A failed save marks the run as errored, but the inner loop still goes on with the
            // remaining clients.
            if (!regras.Gravar())
                state.SkipWithError("cliente não gravado");
        }
    }
    state.SetItemsProcessed(state.iterations() * Clientes);
}
BENCHMARK(BM_ClientesPelasRegras)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same rows written directly: the account and the client with its
// address copies and stamps, keys chosen by the program, one transaction
// per client.
void BM_InsertsSimples(benchmark::State &state)
{
    Connection &c = ambiente().sistema->IBODatabase;
    const QString conta = QStringLiteral(
        "INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, CD_CLASSIFICACAO, TP_CONTA, TP_ORIGEM, TP_ACESSO, "
        "TP_CONTACORRENTE, TP_SITUACAO, ID_USUARIO, DT_ATUALIZACAO) VALUES (?, ?, '1.1.03', 'A', 'D', 'S', 'N', 'A', "
        "0, CURRENT_TIMESTAMP)");
    const QString cliente = QStringLiteral(
        "INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_CADASTRO, TP_SITUACAO, "
        "TP_TABELA, DT_CADASTRO, TP_COB_PRINCIPAL, TP_ENT_PRINCIPAL, TX_ENDERECO, NR_NUMERO, TX_BAIRRO, TX_CIDADE, "
        "TX_ESTADO, TX_CEP, TX_COB_ENDERECO, NR_COB_NUMERO, TX_COB_BAIRRO, TX_COB_CIDADE, TX_COB_ESTADO, TX_COB_CEP, "
        "TX_ENT_ENDERECO, NR_ENT_NUMERO, TX_ENT_BAIRRO, TX_ENT_CIDADE, TX_ENT_ESTADO, TX_ENT_CEP, ID_USUARIO, "
        "DT_ATUALIZACAO) VALUES (?, ?, ?, ?, 'O', 'A', 'A', ?, 'S', 'S', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, 0, CURRENT_TIMESTAMP)");
    // Ids start at 10,000,000 and grow across iterations. The account and the client use the same
    // id, so 3 iterations use 10,000,000..10,002,999 in both tables.
    int id = 10000000;
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    for (auto _ : state) {
        for (int i = 0; i < Clientes; ++i, ++id) {
            const QVector<QVariant> endereco = { QStringLiteral("RUA DAS FLORES"), 100 + i, QStringLiteral("CENTRO"),
                QStringLiteral("RECIFE"), QStringLiteral("PE"), QStringLiteral("50000-000") };
            // The order must match the placeholders: id, code, name, account id and registration
            // date, then the same address three times for the main, billing and delivery columns,
            // 23 values in all.
            QVector<QVariant> valores = { id, QString::number(id), nome(id), id, hoje };
            valores << endereco << endereco << endereco;
            // One write transaction per client holding both inserts, the account before the
            // client.
            const bool ok = c.run(Connection::Mode::Write, [&](Connection::Work &w) {
                SqlStatement &a = w.statement(conta);
                a.bind(w.status, w.transaction, { id, nome(id) });
                a.execute(w.status, w.transaction);
                SqlStatement &b = w.statement(cliente);
                b.bind(w.status, w.transaction, valores);
                b.execute(w.status, w.transaction);
                return true;
            });
            if (!ok)
                state.SkipWithError("insert falhou");
        }
    }
    state.SetItemsProcessed(state.iterations() * Clientes);
}
BENCHMARK(BM_InsertsSimples)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Forced, so QApplication starts without a display whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The bank's files at the size of a month of a collections office, on an
// embedded database: a remittance of 10,000 new slips (chosen, written and
// marked), and a return paying those 10,000 slips (read, matched and
// settled), next to the same 10,000 settlements posted directly in one
// unit of work, without a file. Each run works on a fresh copy of a
// database made once; five repetitions of three runs, reported as their
// mean, median and spread (single runs on a shared machine vary by 10 %).

#include "apoio/Principal.h"
#include "billing/baixa/LiquidacaoBancaria.h"
#include "billing/bancaria/ConfiguracaoCobrancaBancaria.h"
#include "billing/bancaria/RemessaBancaria.h"
#include "billing/bancaria/RetornoBancario.h"
#include "billing/comum/Consultas.h"
#include "data/Connection.h"
#include "data/UnidadeTrabalho.h"
#include "data/ValueConversion.h"
#include "system/EsquemaBanco.h"

#include "support/data/RetornoDeRemessa.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

int Titulos = 10000;
const QDateTime Agora(QDate(2024, 2, 1), QTime(9, 30));

void Falhar(const DatabaseError &e)
{
    qFatal("%s", qPrintable(e.text()));
}

void Configurar(Connection &c, const QString &pasta)
{
    ConfiguracaoCobrancaBancaria g;
    g.idContaBancaria = 1;
    g.layout = Cnab::Layout::Cnab240;
    g.pasta = pasta;
    if (!CobrancaBancaria::Gravar(c, g, 1, Agora).isEmpty())
        qFatal("configuração");
}

// The bank account, a client and the open receivables, then (in a second
// file) the same after their remittance, with its file's bytes.
struct Modelos
{
    QTemporaryDir pasta;
    QString novos;
    QString enviados;
    QByteArray retorno;

    Modelos()
    {
        novos = pasta.filePath(QStringLiteral("novos.fdb"));
        Connection c;
        c.setErrorHandler(Falhar);
        ConnectionSettings cfg;
        cfg.location = novos;
        c.create(cfg);
        EsquemaBanco::Criar(c);
        for (const char *sql :
            { "INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, TX_CNPJ) VALUES (1, 'Comercio Avila Ltda', "
              "'12.345.678/0001-90')",
                "INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, PR_JUROS, PR_MULTA) VALUES (1, 0.33, 2)",
                "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, TX_DESCRICAO, ID_PLANOCONTA, TP_SITUACAO, "
                "TP_COBRANCA, CD_BANCO, CD_BANCO_DV, CD_AGENCIA, CD_AGENCIA_DV, CD_CONTA, CD_CONTA_DV, CD_CARTEIRA, "
                "CD_VARIACAO, CD_COBRANCA, CD_CONVENIO, VL_COBRANCA, ID_FORMA_BOLETO) VALUES (1, 'BB Cobranca', 601, "
                "'A', 'B', '001', '9', '1234', '5', '98765', '4', '17', '019', '001-17-7', '1234567', 2.5, 4)",
                "INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, TP_CLIENTE, TX_CPF, ID_PLANOCONTA, TX_ENDERECO, "
                "TX_BAIRRO, TX_CEP, TX_CIDADE, TX_ESTADO) VALUES (1, 'Carlos Araujo', 'F', '123.456.789-09', 501, "
                "'Rua das Flores 10', 'Centro', '13010-000', 'Campinas', 'SP')" })
            c.execute(QString::fromLatin1(sql));
        {
            UnidadeTrabalho unidade(c);
            for (int i = 1; i <= Titulos; ++i)
                c.execute(
                    QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, "
                                   "ID_CONTA_CREDITO, CD_CREDITO, DT_EMISSAO, DT_VENCIMENTO, VL_DOCUMENTO, "
                                   "TP_RECEBIMENTO, TP_SITUACAO, TP_PRIORIDADE, ID_LANCAMENTO) VALUES (?, 501, 601, "
                                   "?, '2024-01-15', ?, ?, 'R', 'A', 'N', ?)"),
                    { i, QString::number(i), QDateTime(QDate(2024, 2, 1).addDays(i % 60), QTime(0, 0)), 100.0 + i % 500,
                        i });
            unidade.confirmar();
        }
        c.close();
        // The same after the remittance of every slip, and the bank's
        // return paying each of them.
        enviados = pasta.filePath(QStringLiteral("enviados.fdb"));
        QFile::copy(novos, enviados);
        cfg.location = enviados;
        c.open(cfg);
        Configurar(c, pasta.path());
        const RemessaBancaria::Lote lote = RemessaBancaria::Selecionar(c, Agora.date()).value(0);
        const RemessaBancaria::ArquivoEscrito e = RemessaBancaria::Gerar(c, lote, 1, Agora);
        if (!e.ok())
            qFatal("%s", qPrintable(e.erro));
        QFile f(e.caminho);
        f.open(QIODevice::ReadOnly);
        const QList<RetornoDeRemessa::Ocorrencia> pagos(Titulos);
        retorno = RetornoDeRemessa::Gerar(f.readAll(), pagos, 2, QDate(2024, 2, 12));
        c.close();
    }
};

Modelos &modelos()
{
    static Modelos m;
    return m;
}

// A fresh copy of a model, attached, with a folder of its own.
struct Copia
{
    QTemporaryDir pasta;
    Connection conexao;

    explicit Copia(const QString &modelo)
    {
        conexao.setErrorHandler(Falhar);
        const QString arquivo = pasta.filePath(QStringLiteral("banco.fdb"));
        QFile::copy(modelo, arquivo);
        ConnectionSettings cfg;
        cfg.location = arquivo;
        conexao.open(cfg);
        Configurar(conexao, pasta.path());
    }
};

void BM_Remessa(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto copia = std::make_unique<Copia>(modelos().novos);
        state.ResumeTiming();
        const RemessaBancaria::Lote lote = RemessaBancaria::Selecionar(copia->conexao, Agora.date()).value(0);
        const RemessaBancaria::ArquivoEscrito e = RemessaBancaria::Gerar(copia->conexao, lote, 1, Agora);
        if (e.quantidade != Titulos)
            state.SkipWithError("remessa incompleta");
        state.PauseTiming();
        copia.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_Remessa)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Retorno(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto copia = std::make_unique<Copia>(modelos().enviados);
        state.ResumeTiming();
        const RetornoBancario::Resultado r
            = RetornoBancario::Processar(copia->conexao, 1, QStringLiteral("RET.RET"), modelos().retorno, 1, Agora);
        if (r.quantidade(RetornoBancario::Grupo::Pago) != Titulos)
            state.SkipWithError(qPrintable(r.erro.isEmpty() ? QStringLiteral("títulos não pagos") : r.erro));
        state.PauseTiming();
        copia.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_Retorno)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor: the same settlements, the slips' values already known,
// posted one after the other in one unit of work.
void BM_BaixaDireta(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto copia = std::make_unique<Copia>(modelos().enviados);
        Connection &c = copia->conexao;
        QVector<LiquidacaoBancaria::Pagamento> pagamentos;
        for (const QVector<QVariant> &l : Consultas::Linhas(
                 c, QStringLiteral("SELECT ID_RECEBIMENTO, VL_DOCUMENTO FROM FSC_RECEBIMENTOS ORDER BY 1"))) {
            const Money documento = ValueConversion::toMoney(l.value(1));
            pagamentos.append({ l.value(0).toInt(), QDate(2024, 2, 9), QDate(2024, 2, 12), documento,
                Money::fromCents(250), documento + Money::fromCents(250), {}, {}, 4 });
        }
        state.ResumeTiming();
        UnidadeTrabalho unidade(c);
        int baixadas = 0;
        for (const LiquidacaoBancaria::Pagamento &p : pagamentos)
            baixadas += LiquidacaoBancaria::Baixar(c, p, 1, Agora).resultado == LiquidacaoBancaria::Resultado::Baixada;
        unidade.confirmar();
        if (baixadas != Titulos)
            state.SkipWithError("baixas incompletas");
        state.PauseTiming();
        copia.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_BaixaDireta)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char *argv[])
{
    return PrincipalComLinhas(argc, argv, Titulos);
}

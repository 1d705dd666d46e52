/*
 * Tests the collections dashboard's figures against a fixture database. Each test starts a fresh
 * module set holding the fixture rows and prepares the database with the dashboard's index and
 * triggers. It then reads the figures through PainelCobranca::Calcular at one fixed instant. The
 * figuras helper insists that debt figures come from the kept totals. The Debitos helpers render
 * figures as text, so a result read from the kept totals can be compared with one computed
 * directly from the receivables. Later tests change rows by plain SQL, disable a trigger, drop the
 * index and triggers, or write from a second connection on another thread, and check that both
 * sources still agree.
 */
#include "billing/cobranca/SelecaoDevedores.h"
#include "billing/cobranca/TotaisCobranca.h"
#include "billing/painel/PainelCobranca.h"
#include "billing/painel/TotaisDebitos.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "support/data/PainelFixture.h"
#include "support/modulos/ModulosTeste.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <thread>

// The collections dashboard's figures on PainelFixture's rows (seen on
// 31/01/2024), among them rows that must not count.
class TestPainelCobranca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void faixas_data();
    void faixas();
    void aVencer();
    void acordos();
    void agendamentos();
    void recebidosNoMes();
    void faixaSelecionaNaCobranca_data();
    void faixaSelecionaNaCobranca();
    void indiceOndeFalta_data();
    void indiceOndeFalta();
    void totaisSeguemMudancas_data();
    void totaisSeguemMudancas();
    void gatilhoDesligado();
    void montarComOutraEstacaoGravando();

private:
    // Computes the figures at Agora for the given employee. If the computation fails or falls back
    // to the direct source, it stops the whole run, so every test calling it reads the kept
    // totals.
    FigurasPainel figuras(int idFuncionario = 12);
    // Recreated in init and released in cleanup, so each test function gets its own database and
    // no change made by one test reaches the next.
    std::unique_ptr<ModulosTeste> m_modulos;
};

namespace {

// Every Calcular and Montar call in these tests takes this instant, so the ages of debts and the
// month's sums do not depend on the clock.
const QDateTime Agora(QDate(2024, 1, 31), QTime(14, 5, 9));

// Builds a Money from a literal written in a test, such as "165", for comparison with computed
// values.
Money Reais(const char *texto)
{
    return *Money::parse(QString::fromLatin1(texto));
}

// The open debts' figures, range by range, then falling due in 7 and 30 days.
QString Debitos(const std::optional<FigurasPainel> &f)
{
    // A failed calculation becomes the word "falhou", so comparing it with a successful result
    // fails with readable output.
    if (!f)
        return QStringLiteral("falhou");
    QStringList partes;
    // Each sum is written as count then value, e.g. a range of 2 debts totalling 165 gives "2
    // 165,00". The ranges come in order, followed by the 7-day and 30-day sums, all joined with "
    // | ".
    for (const SomaPainel &s : f->atraso)
        partes << QStringLiteral("%1 %2").arg(s.quantidade).arg(s.valor.toDisplayString());
    for (const SomaPainel &s : { f->vencer7, f->vencer30 })
        partes << QStringLiteral("%1 %2").arg(s.quantidade).arg(s.valor.toDisplayString());
    return partes.join(QStringLiteral(" | "));
}

QString Debitos(Connection &banco, FonteDebitos fonte)
{
    // Forces the chosen source for employee 12 at Agora. Direta reads the receivables themselves
    // and Mantida reads the kept totals.
    return Debitos(PainelCobranca::Calcular(banco, Agora, 12, fonte));
}

} // namespace

void TestPainelCobranca::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes = ModulosTeste::Cobranca();
    // The fixture's Criar is handed over as opcoes.antes. If iniciar fails, the test stops here.
    opcoes.antes = &PainelFixture::Criar;
    QVERIFY(m_modulos->iniciar(opcoes));
    // As the main window does: the kept totals' triggers, built on the
    // first dashboard.
    PainelCobranca::PrepararBanco(m_modulos->banco());
}

void TestPainelCobranca::cleanup()
{
    m_modulos.reset();
}

FigurasPainel TestPainelCobranca::figuras(int idFuncionario)
{
    const std::optional<FigurasPainel> f = PainelCobranca::Calcular(m_modulos->banco(), Agora, idFuncionario);
    // A fallback to FonteDebitos::Direta is fatal here, because the tests that call this helper
    // mean to check the kept totals.
    if (!f || f->fonteDebitos != FonteDebitos::Mantida)
        qFatal("the dashboard's figures were not computed from the kept totals");
    return *f;
}

void TestPainelCobranca::faixas_data()
{
    QTest::addColumn<int>("faixa");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<QString>("valor");
    // 1-30: the fixture's 1001, 1002, 1012, 1021, 1031 and the open
    // instalments 3012 of Eva's agreement (16 days) and 3042 of Carlos's (11).
    QTest::newRow("1-30") << 0 << "1 a 30 dias" << 7 << "1.755,00";
    // Row order is the range index passed to both atraso.at and NomeFaixa, so this table must
    // follow PainelCobranca's range order.
    QTest::newRow("31-60") << 1 << "31 a 60 dias" << 2 << "165,00";
    QTest::newRow("61-90") << 2 << "61 a 90 dias" << 2 << "405,00"; // 1011 and 2004
    QTest::newRow("91-180") << 3 << "91 a 180 dias" << 1 << "250,00";
    // Values are compared in display format, with dots for thousands and a comma before the cents,
    // as in "1.000,99".
    QTest::newRow("> 180") << 4 << "Mais de 180 dias" << 2 << "1.000,99";
}

void TestPainelCobranca::faixas()
{
    QFETCH(int, faixa);
    QFETCH(QString, nome);
    QFETCH(int, quantidade);
    QFETCH(QString, valor);
    // The range's sum and its name are read by the same index.
    const SomaPainel soma = figuras().atraso.at(faixa);
    QCOMPARE(PainelCobranca::NomeFaixa(faixa), nome);
    QCOMPARE(soma.quantidade, quantidade);
    QCOMPARE(soma.valor.toDisplayString(), valor);
}

void TestPainelCobranca::aVencer()
{
    const FigurasPainel f = figuras();
    // 7 days: 2012, 2013 and Bruno's instalment due today.
    QCOMPARE(f.vencer7.quantidade, 3);
    QCOMPARE(f.vencer7.valor, Reais("100"));
    // 30 days: those, 2014, 2015, the fixture's 1003 (15/02) and the
    // agreements' 3003, 3013, 3022.
    QCOMPARE(f.vencer30.quantidade, 9);
    QCOMPARE(f.vencer30.valor, Reais("440"));
}

void TestPainelCobranca::acordos()
{
    const FigurasPainel f = figuras();
    QCOMPARE(f.acordosMes.quantidade, 2); // Daniela's and Bruno's
    QCOMPARE(f.acordosMes.valor, Reais("440"));
    QCOMPARE(f.parcelasVencidas, 7);
    QCOMPARE(f.parcelasEmDia, 3);
    QCOMPARE(f.parcelasAtrasadas, 2);
    // Daniela's and Bruno's are kept; Eva's paid one late, Carlos's has one
    // open after its day.
    QCOMPARE(f.acordosComVencidas, 4);
    QCOMPARE(f.acordosEmDia, 2);
    // Here 2 of the 4 agreements with due instalments are kept, and the percentage reads 50.
    QCOMPARE(f.percentualAcordosEmDia(), std::optional<int>(50));
}

void TestPainelCobranca::agendamentos()
{
    QStringList lidos;
    for (const AgendamentosAtendente &a : figuras(12).agendamentos)
        lidos << QStringLiteral("%1 %2 %3 %4").arg(a.idFuncionario).arg(a.nome).arg(a.hoje).arg(a.atrasados);
    // Each entry reads id, name, today's count and overdue count. The last entry has id 0 and an
    // empty name, which leaves two spaces in "0  1 0".
    QCOMPARE(lidos, QStringList({ "12 Caio 1 1", "10 Ana 1 1", "0  1 0" }));
    // Another user's attendant comes first for him.
    QCOMPARE(figuras(10).agendamentos.value(0).nome, QStringLiteral("Ana"));
}

void TestPainelCobranca::recebidosNoMes()
{
    QStringList lidos;
    for (const RecebidoForma &r : figuras().recebidos)
        lidos << QStringLiteral("%1 %2 %3").arg(r.idForma).arg(r.descricao, r.valor.toDisplayString());
    QCOMPARE(lidos, QStringList({ "1 Dinheiro 260,00", "2 Cheque 40,00" }));
}

void TestPainelCobranca::faixaSelecionaNaCobranca_data()
{
    QTest::addColumn<int>("faixa");
    // One row per range, named by NomeFaixa, so adding a range to Faixas adds a case here without
    // editing the table.
    for (int i = 0; i < int(PainelCobranca::Faixas.size()); ++i)
        QTest::addRow("%s", qPrintable(PainelCobranca::NomeFaixa(i))) << i;
}

// The collection window selected on a range lists exactly the range's debts.
void TestPainelCobranca::faixaSelecionaNaCobranca()
{
    QFETCH(int, faixa);
    TdtmFiscaloria &fiscaloria = *m_modulos->fiscaloria;
    // This is the same filter the collection window is given for the range.
    const FiltroCobranca filtro = PainelCobranca::FiltroFaixa(faixa);
    SelecaoDevedores selecao(fiscaloria);
    QCOMPARE(selecao.SelecionarClientes(filtro), SelecaoDevedores::Resultado::Aberta);
    Dataset &clientes = *fiscaloria.tblClientes;
    // fetchAll loads every client before recordCount is read, so the loop visits them all.
    clientes.fetchAll();
    SomaPainel listada;
    for (int i = 0; i < clientes.recordCount(); ++i) {
        // moveTo is 1-based, hence i + 1.
        clientes.moveTo(i + 1);
        // For each client, the debts listed under the filter are totalled by TotaisCobranca from
        // the receivables dataset, and the per-client totals are added up.
        QCOMPARE(selecao.ListarDebitos(filtro, false), SelecaoDevedores::Resultado::Aberta);
        const TotaisCobranca totais = TotaisCobranca::Calcular(*fiscaloria.tblClientesRecebimentos);
        listada.quantidade += totais.debitos;
        listada.valor += totais.documentos;
    }
    const SomaPainel painel = figuras().atraso.at(faixa);
    // The sum over all clients must equal the dashboard's range figure, in count and in value.
    QCOMPARE(listada.quantidade, painel.quantidade);
    QCOMPARE(listada.valor, painel.valor);
}

void TestPainelCobranca::indiceOndeFalta_data()
{
    QTest::addColumn<bool>("outraEstacao");
    QTest::addColumn<int>("feitos");
    // Alone, PrepararBanco recreates the index and both triggers and brings the count back to 3.
    // With a second connection open, it creates none of them.
    QTest::newRow("sozinho") << false << 3;
    QTest::newRow("outra estação conectada") << true << 0;
}

// A database made before the index and the kept totals gets them, but not
// while another workstation is connected; the figures are right either way.
void TestPainelCobranca::indiceOndeFalta()
{
    QFETCH(bool, outraEstacao);
    QFETCH(int, feitos);
    Connection &banco = m_modulos->banco();
    // Adds the count of the index to the count of triggers named CRM_PAINEL_, so 3 means the index
    // plus two triggers. RDB$DATABASE has a single row, so the query returns one value.
    const QString contar = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_FSC_RECEBIMENTOS_DT_RECEB') + "
        "(SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'CRM_PAINEL_') FROM RDB$DATABASE");
    QCOMPARE(banco.selectRow(contar).value(0).toInt(), 3);
    // Drops the index and both triggers, leaving the count at 0.
    for (const char *sql : { "DROP INDEX IX_FSC_RECEBIMENTOS_DT_RECEB", "DROP TRIGGER CRM_PAINEL_RECEBIMENTOS",
             "DROP TRIGGER CRM_PAINEL_CLIENTES" })
        QVERIFY(banco.executeDirect(QString::fromLatin1(sql)));
    // Declared outside the if, so the second connection stays open through PrepararBanco and
    // Calcular and closes only when the test ends.
    Connection outra;
    if (outraEstacao)
        QVERIFY(outra.open(banco.settings()));
    PainelCobranca::PrepararBanco(banco);
    QCOMPARE(banco.selectRow(contar).value(0).toInt(), feitos);
    const std::optional<FigurasPainel> f = PainelCobranca::Calcular(banco, Agora, 12);
    QVERIFY(f);
    // Without the triggers, the figures come from the receivables directly. The first range still
    // holds 7 debts either way.
    QCOMPARE(f->fonteDebitos, outraEstacao ? FonteDebitos::Direta : FonteDebitos::Mantida);
    QCOMPARE(f->atraso.at(0).quantidade, 7);
}

void TestPainelCobranca::totaisSeguemMudancas_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<bool>("muda");
    // Each row holds statements run in order and whether the direct figures should change; muda
    // defaults to true.
    const auto linha = [](const char *nome, std::initializer_list<const char *> comandos, bool muda = true) {
        QStringList sql;
        for (const char *c : comandos)
            sql << QString::fromLatin1(c);
        QTest::newRow(nome) << sql << muda;
    };
    // No statements at all, so the figures before and after must match.
    linha("nada", {}, false);
    linha("débito novo",
        { "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, DT_VENCIMENTO, VL_DOCUMENTO, TP_SITUACAO, "
          "TP_RECEBIMENTO) VALUES (9001, 501, '2024-01-20', 12.34, 'A', 'R')" });
    // A debt with no due date leaves every figure unchanged.
    linha("débito sem vencimento",
        { "INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, VL_DOCUMENTO, TP_SITUACAO, "
          "TP_RECEBIMENTO) VALUES (9002, 501, 12.34, 'A', 'R')" },
        false);
    linha("baixa",
        { "UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-01-31', TP_SITUACAO = 'B' "
          "WHERE ID_RECEBIMENTO = 2001" });
    linha("baixa desfeita",
        { "UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = NULL, TP_SITUACAO = 'A' "
          "WHERE ID_RECEBIMENTO = 2008" });
    linha("valor", { "UPDATE FSC_RECEBIMENTOS SET VL_DOCUMENTO = 151.5 WHERE ID_RECEBIMENTO = 2001" });
    linha("vencimento", { "UPDATE FSC_RECEBIMENTOS SET DT_VENCIMENTO = '2023-07-01' WHERE ID_RECEBIMENTO = 2001" });
    // A column the figures do not read must not change them.
    linha("outra coluna", { "UPDATE FSC_RECEBIMENTOS SET TX_DESCRICAO = 'x' WHERE ID_RECEBIMENTO = 2001" }, false);
    linha("fechado por acordo", { "UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'X' WHERE ID_RECEBIMENTO = 2003" });
    linha(
        "simulação que vira real", { "UPDATE FSC_RECEBIMENTOS SET TP_RECEBIMENTO = 'R' WHERE ID_RECEBIMENTO = 2010" });
    linha("excluído", { "DELETE FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 2005" });
    linha("passado a outra conta", { "UPDATE FSC_RECEBIMENTOS SET ID_CONTA_DEBITO = 999 WHERE ID_RECEBIMENTO = 2006" });
    linha(
        "trazido de outra conta", { "UPDATE FSC_RECEBIMENTOS SET ID_CONTA_DEBITO = 505 WHERE ID_RECEBIMENTO = 2011" });
    // The client cases show that the figures also depend on FSC_CLIENTES through ID_PLANOCONTA.
    // Deleting a client, adding one or moving its account changes them.
    linha("cliente excluído", { "DELETE FROM FSC_CLIENTES WHERE ID_PLANOCONTA = 505" });
    linha("cliente novo numa conta com débitos",
        { "INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (99, 'Novo', 999)" });
    linha("conta do cliente trocada", { "UPDATE FSC_CLIENTES SET ID_PLANOCONTA = 999 WHERE ID_PLANOCONTA = 505" });
    // With another client left on account 505, deleting the rest must change nothing, since the
    // account still has a client.
    linha("dois clientes na conta, um excluído",
        { "INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (98, 'Sócio', 505)",
            "DELETE FROM FSC_CLIENTES WHERE ID_PLANOCONTA = 505 AND ID_CLIENTE <> 98" },
        false);
}

// Whatever writes the receivables or the clients (here plain statements,
// as another program of the suite would), the kept totals give the same
// figures as the receivables themselves, before and after being folded.
void TestPainelCobranca::totaisSeguemMudancas()
{
    QFETCH(QStringList, sql);
    QFETCH(bool, muda);
    Connection &banco = m_modulos->banco();
    QCOMPARE(figuras().fonteDebitos, FonteDebitos::Mantida); // built
    // The directly computed figures, captured as text before the statements run.
    const QString antes = Debitos(banco, FonteDebitos::Direta);
    for (const QString &comando : sql)
        QVERIFY2(banco.executeDirect(comando), qPrintable(comando));
    const QString depois = Debitos(banco, FonteDebitos::Direta);
    // The direct figures must change exactly when the row says so, which shows each case really
    // moves the figures or really does not.
    QCOMPARE(depois != antes, muda);
    // The kept totals, written only by the triggers, must already match before any folding.
    QCOMPARE(Debitos(banco, FonteDebitos::Mantida), depois);
    // Consolidar folds the kept totals, and the figures read from them must stay the same
    // afterwards.
    QVERIFY(TotaisDebitos::Consolidar(banco));
    QCOMPARE(Debitos(banco, FonteDebitos::Mantida), depois);
    // COUNT(*) equal to COUNT(DISTINCT DT_VENCIMENTO) shows that folding merged rows sharing a
    // date. The third column counts rows left with zero titles and zero cents.
    const QVector<QVariant> linhas
        = banco.selectRow(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT DT_VENCIMENTO), SUM(IIF(NR_TITULOS = 0 AND "
                                         "VL_CENTAVOS = 0, 1, 0)) FROM CRM_PAINEL_DEBITOS"));
    QCOMPARE(linhas.value(0).toInt(), linhas.value(1).toInt()); // one row a date
    QCOMPARE(linhas.value(2).toInt(), 0); // none of nothing
}

// A trigger made inactive (changes missed meanwhile): the figures come from
// the receivables, and the totals are built again once it is back.
void TestPainelCobranca::gatilhoDesligado()
{
    Connection &banco = m_modulos->banco();
    QCOMPARE(figuras().atraso.at(1).valor, Reais("165")); // 2001 and 2003
    // With the trigger inactive, the settlement below never reaches the kept totals.
    QVERIFY(banco.executeDirect(QStringLiteral("ALTER TRIGGER CRM_PAINEL_RECEBIMENTOS INACTIVE")));
    QVERIFY(banco.executeDirect(QStringLiteral(
        "UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-01-31', TP_SITUACAO = 'B' WHERE ID_RECEBIMENTO = 2001")));
    // Calcular detects the inactive trigger and reads the receivables, where the range now holds
    // only 15.
    std::optional<FigurasPainel> f = PainelCobranca::Calcular(banco, Agora, 12);
    QVERIFY(f);
    QCOMPARE(f->fonteDebitos, FonteDebitos::Direta);
    QCOMPARE(f->atraso.at(1).valor, Reais("15"));
    QVERIFY(banco.executeDirect(QStringLiteral("ALTER TRIGGER CRM_PAINEL_RECEBIMENTOS ACTIVE")));
    // Reactivating is enough. figuras would abort if the kept totals were not used, and the value
    // shows they now include the missed settlement.
    QCOMPARE(figuras().atraso.at(1).valor, Reais("15"));
}

// Another workstation keeps adding and settling debts while the totals are
// built and folded again and again: each change is counted once.
void TestPainelCobranca::montarComOutraEstacaoGravando()
{
    Connection &banco = m_modulos->banco();
    QCOMPARE(figuras().fonteDebitos, FonteDebitos::Mantida);
    // parar stops the writer; gravados counts its rounds for the loop below; falha receives the
    // writer's database error text.
    std::atomic<bool> parar = false;
    std::atomic<int> gravados = 0;
    QString falha;
    // The writer opens its own connection with the same settings, acting as another workstation.
    std::thread outra([&] {
        Connection c;
        // Errors are stored in falha rather than ending the thread, and a non-empty falha ends the
        // loop.
        c.setErrorHandler([&](const DatabaseError &e) { falha = e.text(); });
        // If the connection cannot open, the thread returns without writing, and the gravados
        // check below fails.
        if (!c.open(banco.settings()))
            return;
        for (int i = 0; !parar && falha.isEmpty(); ++i) {
            // Each round inserts a debt on account 501 with id 10000 + i. It falls due on one of
            // 90 days from 01/12/2023 and is valued between 1.25 and 7.25.
            c.execute(QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, DT_VENCIMENTO, "
                                     "VL_DOCUMENTO, TP_SITUACAO, TP_RECEBIMENTO) VALUES (?, 501, ?, ?, 'A', 'R')"),
                { 10000 + i, QDateTime(QDate(2023, 12, 1).addDays(i % 90), QTime(0, 0)), 1.25 + i % 7 });
            // Odd rounds settle the debt inserted in the round before, e.g. round 3 settles id
            // 10002.
            if (i % 2)
                c.execute(QStringLiteral("UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-01-31', TP_SITUACAO = "
                                         "'B' WHERE ID_RECEBIMENTO = ?"),
                    { 10000 + i - 1 });
            ++gravados;
        }
    });
    int montagens = 0;
    QElapsedTimer relogio;
    relogio.start();
    // Runs at least 30 build-and-fold rounds, and keeps going until the writer has made 300
    // rounds, but stops after 20 seconds. The checks below fail if either minimum was not reached.
    for (int i = 0; (i < 30 || gravados < 300) && relogio.elapsed() < 20000; ++i) {
        // Montar's result is added up, and the loop must reach at least 30 in total.
        montagens += TotaisDebitos::Montar(banco, Agora);
        QVERIFY(TotaisDebitos::Consolidar(banco));
    }
    // The writer is stopped and joined before any check, so falha and gravados are read only after
    // the thread ends.
    parar = true;
    outra.join();
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    QVERIFY(montagens >= 30);
    QVERIFY(gravados >= 300);
    // Once the writer has finished, the kept totals must equal the receivables' figures, with no
    // change missed or counted twice.
    QCOMPARE(Debitos(banco, FonteDebitos::Mantida), Debitos(banco, FonteDebitos::Direta));
}

QTEST_MAIN(TestPainelCobranca)
#include "tst_painelcobranca.moc"

/*
 * Exercises the collection code against a database prepared by the test modules: selecting debtors
 * by filter and by follow-up schedule, computing each debt's interest and fine and the list
 * totals, marking debts, logging calls to the client history, and building payment agreements.
 * Each test function gets fresh modules from init and loses them in cleanup. Most tests start with
 * abrirCliente, which applies fixed rates, selects every client and moves to one, because the
 * marking and agreement classes work on the current client row and its debt list. Agreement tests
 * follow the order the code needs: Simular writes simulated rows, then Confirmar turns them into
 * real debts, takes slip numbers from the bank account counter and closes the chosen debts,
 * changing nothing when another connection has altered them first. Every message goes through the
 * scripted prompter, whose recorded texts and queued answers the tests read and set.
 */
#include "billing/boletos/ConfiguracaoPix.h"
#include "billing/cobranca/Acordo.h"
#include "billing/cobranca/AutorizacaoDesconto.h"
#include "billing/cobranca/DocumentoContaBancaria.h"
#include "billing/cobranca/FormularioAcordo.h"
#include "billing/cobranca/HistoricoCobranca.h"
#include "billing/cobranca/MarcacaoDebitos.h"
#include "billing/cobranca/ParcelasAcordo.h"
#include "billing/cobranca/SelecaoDevedores.h"
#include "billing/cobranca/TaxasCobranca.h"
#include "billing/cobranca/TotaisCobranca.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "funcoes/uPix.h"
#include "relationship/udtmRelvanta.h"
#include "system/SenhaUsuario.h"

#include "support/data/Consulta.h"
#include "support/modulos/ModulosTeste.h"

#include <QTest>

// The collection selections, charges, marks and calls, and the payment
// agreements, on a real database with the fixture of CobrancaFixture.
class TestCobranca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void valorTotal_data();
    void valorTotal();
    void selecao_data();
    void selecao();
    void valorRecusado();
    void agendamento();
    void debitosETotais();
    void aVencerAteAData();
    void alternarMarca();
    void marcarTodosInformaFalhas();
    void ligacaoNoHistorico();
    void limpezaDoHistorico();
    void avisoMulta_data();
    void avisoMulta();
    void parcelas_data();
    void parcelas();
    void valorAcordo();
    void simulacaoComEntrada();
    void documentosNaConfirmacao();
    void confirmacaoFalhaNaoNumera_data();
    void confirmacaoFalhaNaoNumera();
    void limiteDeParcelas_data();
    void limiteDeParcelas();
    void simulacaoSemEntrada();
    void novaSimulacaoSubstitui();
    void codigoNaoNumerico();
    void confirmacao();
    void confirmacaoExigeSimulacaoAtual();
    void descontoExigeJustificativa();
    void falhaNoMeioNadaMuda();
    void apagarSimulacaoAposConfirmar();
    void numerosNaoRepetemNoCliente();
    void documentoDaContaBancaria();
    void autorizacao();
    void formularioComPixDaEntrada();

private:
    // These accessors reach through m_teste, so they are usable only between init and cleanup.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    // The scripted prompter records each message shown, read back through shown and texts(), and
    // answers questions from its answers queue; tests clear shown between steps so that only the
    // latest messages are compared.
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }
    // Reads one value from a query on the test connection, binding valores to its placeholders in
    // order; the tests use it to check what the code under test wrote to the tables.
    QVariant ler(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    // Names of the selected clients, in the order of the client dataset's rows.
    QStringList nomes();
    // Selects every client, moves to the one given and lists its debts at
    // the settings' rates.
    void abrirCliente(int idCliente);
    TermosAcordo termos(int idCliente, const QList<int> &debitos, Money entrada, int parcelas);
    // Client 1's debts 1001 and 1002, entry 100,00 and three instalments at
    // 1,5 %, on the bank account that numbers its slips.
    TermosAcordo termosComBanco();
    // Document counter of bank account 1 as text; it reads 00041 until a confirmation takes slip
    // numbers from it, so an unchanged value shows that no number was taken.
    QString contadorDocumentos()
    {
        return ler("SELECT CD_DOCUMENTO FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 1").toString();
    }

    // Owns every module of one test; the three raw pointers below point into it and are left
    // dangling once cleanup resets it.
    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
};

// Runs before every test function: builds a fresh ModulosTeste for the collection modules and
// caches pointers into it. When a check here fails, Qt Test skips the test function that follows.
void TestCobranca::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    QVERIFY(m_modulos->iniciar(ModulosTeste::Cobranca()));
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
    // Opened here, so every test starts with the configuration table already active.
    QVERIFY(m_fiscaloria->tblConfiguracao->open());
}

void TestCobranca::cleanup()
{
    // Destroying the modules releases every dataset and service of the finished test, so the next
    // init starts without its open tables, recorded prompts or queued answers.
    m_modulos.reset();
}

// Reads TX_NOME from each row by index through valueAt, so the current row is never moved; an
// inactive dataset, as after a refused selection, gives an empty list.
QStringList TestCobranca::nomes()
{
    QStringList lidos;
    Dataset &ds = *m_fiscaloria->tblClientes;
    const int c = ds.fieldIndex(QStringLiteral("TX_NOME"));
    for (int i = 0; ds.isActive() && i < ds.recordCount(); ++i)
        lidos << ds.valueAt(i, c).toString();
    return lidos;
}

// Applies a daily interest of 0,33 % and a 2 % fine, then selects every client. With these rates
// debt 1001, 100,00 and thirty days late, carries 100,00 x 0,33 % x 30 = 9,90 of interest and a
// 2,00 fine, as debitosETotais checks.
void TestCobranca::abrirCliente(int idCliente)
{
    TaxasCobranca { Money::fromUnits(3300), Money::fromWhole(2), QDate(2024, 1, 31) }.Aplicar(*m_fiscaloria);
    // An empty filter selects every client without showing a message.
    QCOMPARE(SelecaoDevedores(*m_fiscaloria).SelecionarClientes({}), SelecaoDevedores::Resultado::Aberta);
    QVERIFY(m_fiscaloria->tblClientes->locate(QStringLiteral("ID_CLIENTE"), idCliente));
    // The debt dataset must be active once the client is found, because the marking and agreement
    // code read the current client's debts from it.
    QVERIFY(m_fiscaloria->tblClientesRecebimentos->isActive());
}

// Builds agreement terms for the given debts. The debt total is set to 1.000,00 whatever the
// listed debts add up to, with no monthly interest, no slip remittance and a 2 % slip fine; tests
// needing more change the fields afterwards.
TermosAcordo TestCobranca::termos(int idCliente, const QList<int> &debitos, Money entrada, int parcelas)
{
    Dataset &c = *m_fiscaloria->tblClientes;
    // Moving to the client first lets its code and plan account be read from the current row.
    c.locate(QStringLiteral("ID_CLIENTE"), idCliente);
    TermosAcordo t;
    t.cliente = { idCliente, c.value(QStringLiteral("CD_CLIENTE")).toString(),
        c.value(QStringLiteral("ID_PLANOCONTA")).toInt() };
    t.debitos = debitos;
    t.valor.debitos = Money::fromWhole(1000);
    t.entrada = entrada;
    t.parcelas = parcelas;
    t.jurosMes = Money();
    // First due date; each later instalment falls due one month after the one before, as
    // simulacaoComEntrada checks.
    t.primeiroVencimento = QDate(2024, 2, 29);
    t.incluirRemessa = false;
    t.multaBoleto = Money::fromWhole(2);
    return t;
}

TermosAcordo TestCobranca::termosComBanco()
{
    TermosAcordo t = termos(1, { 1001, 1002 }, Money::fromWhole(100), 3);
    // With the 100,00 entry, 900,00 is left, so three instalments of 300,00 principal at 1,5 % a
    // month come to 304,50, 309,00 and 313,50.
    t.jurosMes = Money::fromCents(150);
    t.incluirRemessa = true;
    // Account 1 numbers its slips from the counter read by contadorDocumentos and charges a 2,50
    // slip fee; 601 becomes every instalment's credit account.
    t.idContaBancaria = 1;
    t.idPlanoContaBanco = 601;
    t.descricaoBanco = QStringLiteral("Banco Teste");
    return t;
}

void TestCobranca::valorTotal_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceito");
    QTest::addColumn<qint64>("centavos"); // -1: empty
    // An empty text is accepted but gives no value, so a blank filter field sets no bound.
    QTest::newRow("vazio") << "" << true << qint64(-1);
    QTest::newRow("milhar e centavos") << "1.234,56" << true << qint64(123456);
    QTest::newRow("sem milhar") << "1234,56" << true << qint64(123456);
    QTest::newRow("inteiro") << "100" << true << qint64(10000);
    QTest::newRow("só milhar") << "1.000" << true << qint64(100000);
    QTest::newRow("espaços") << "  500,5 " << true << qint64(50050);
    // The comma is the only decimal mark and a dot only groups thousands, so 1.000 is a thousand
    // while 1234.56 and 1.5 are refused.
    QTest::newRow("ponto decimal") << "1234.56" << false << qint64(0);
    QTest::newRow("duas vírgulas") << "1,2,3" << false << qint64(0);
    QTest::newRow("letras") << "12a" << false << qint64(0);
    // Text shaped like SQL is refused by the parser itself, before any query is built.
    QTest::newRow("injeção") << "0) OR (1=1" << false << qint64(0);
    // Negative amounts are refused.
    QTest::newRow("negativo") << "-5" << false << qint64(0);
    // Too large to hold is refused like text that cannot be read, never
    // taken as "not filled".
    QTest::newRow("grande demais") << "1000000000000000" << false << qint64(0);
    QTest::newRow("ponto decimal curto") << "1.5" << false << qint64(0);
}

void TestCobranca::valorTotal()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceito);
    QFETCH(qint64, centavos);
    bool ok = false;
    // LerValor reports acceptance through ok and gives a value only for accepted text that is not
    // empty; both are checked so that an accepted empty text is never taken for zero.
    const std::optional<Money> valor = SelecaoDevedores::LerValor(texto, &ok);
    QCOMPARE(ok, aceito);
    if (aceito && centavos >= 0)
        QCOMPARE(valor, std::optional<Money>(Money::fromCents(centavos)));
    else
        QVERIFY(!valor);
}

void TestCobranca::selecao_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<int>("cliente");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("atrasoDe");
    QTest::addColumn<QString>("atrasoAte");
    QTest::addColumn<bool>("aVencer");
    QTest::addColumn<QString>("valorDe");
    QTest::addColumn<QString>("valorAte");
    QTest::addColumn<QStringList>("esperados");
    // A null QDate leaves that end of the due-date range open, empty strings leave the other
    // filters off, and client 0 means any client.
    const QDate n;
    const QStringList todos { "Alice", "Bruno", "Carlos", "Daniela" };
    QTest::newRow("todos") << n << n << 0 << ""
                           << ""
                           << "" << true << ""
                           << "" << todos;
    QTest::newRow("um cliente") << n << n << 1 << ""
                                << ""
                                << "" << true << ""
                                << "" << QStringList { "Carlos" };
    QTest::newRow("cidade") << n << n << 0 << "Santos"
                            << ""
                            << "" << true << ""
                            << "" << QStringList { "Alice" };
    QTest::newRow("período de vencimento") << QDate(2024, 1, 11) << QDate(2024, 1, 16) << 0 << ""
                                           << ""
                                           << "" << true << ""
                                           << "" << QStringList { "Bruno", "Daniela" };
    QTest::newRow("atraso de 10 a 20 dias") << n << n << 0 << ""
                                            << "10"
                                            << "20" << true << ""
                                            << "" << QStringList { "Bruno", "Carlos", "Daniela" };
    // Both ends of the delay count: client 1, with debts thirty and ten days late, is kept by 10
    // to 20 through its ten-day debt and by 5 to 30 through either one.
    QTest::newRow("atraso de 5 a 30 dias, ambos inclusive")
        << n << n << 0 << ""
        << "5"
        << "30" << true << ""
        << "" << QStringList { "Alice", "Bruno", "Carlos", "Daniela" };
    QTest::newRow("atraso desde 40 dias") << n << n << 0 << ""
                                          << "40"
                                          << "" << true << ""
                                          << "" << QStringList { "Alice" };
    QTest::newRow("atraso até 5 dias") << n << n << 0 << ""
                                       << ""
                                       << "5" << true << ""
                                       << "" << QStringList { "Alice" };
    // An unreadable delay is read as 0 rather than refused, unlike an unreadable value, so the
    // selection still opens with every client.
    QTest::newRow("atraso ilegível conta 0") << n << n << 0 << ""
                                             << "x"
                                             << "" << false << ""
                                             << "" << todos;
    QTest::newRow("valor de 100 a 500") << n << n << 0 << ""
                                        << ""
                                        << "" << true << "100"
                                        << "500" << QStringList { "Carlos" };
    // Value bounds are read like LerValor reads them, thousands separators included.
    QTest::newRow("valor desde 1.000,00") << n << n << 0 << ""
                                          << ""
                                          << "" << true << "1.000,00"
                                          << "" << QStringList { "Bruno" };
    QTest::newRow("valor até 300") << n << n << 0 << ""
                                   << ""
                                   << "" << false << ""
                                   << "300" << QStringList { "Carlos", "Daniela" };
}

void TestCobranca::selecao()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(int, cliente);
    QFETCH(QString, cidade);
    QFETCH(QString, atrasoDe);
    QFETCH(QString, atrasoAte);
    QFETCH(bool, aVencer);
    QFETCH(QString, valorDe);
    QFETCH(QString, valorAte);
    QFETCH(QStringList, esperados);
    const FiltroCobranca filtro { de, ate, cliente, cidade, atrasoDe, atrasoAte, aVencer, valorDe, valorAte };
    QCOMPARE(SelecaoDevedores(*m_fiscaloria).SelecionarClientes(filtro), SelecaoDevedores::Resultado::Aberta);
    QCOMPARE(nomes(), esperados);
    // The city has to reach the database as a bound value: the dataset's SQL text must not contain
    // it.
    QVERIFY(!m_fiscaloria->tblClientes->sql().contains(QLatin1String("Santos")));
    // A successful selection shows no message.
    QVERIFY(prompter().shown.isEmpty());
}

void TestCobranca::valorRecusado()
{
    FiltroCobranca filtro;
    // A thousands group with a single digit makes the value unreadable, so the whole selection is
    // refused with one message and the client dataset stays closed.
    filtro.valorInicial = QStringLiteral("1.234.5,6");
    QCOMPARE(SelecaoDevedores(*m_fiscaloria).SelecionarClientes(filtro), SelecaoDevedores::Resultado::Recusada);
    QCOMPARE(prompter().texts(), QStringList { SelecaoDevedores::MensagemValor });
    QVERIFY(!m_fiscaloria->tblClientes->isActive());
}

void TestCobranca::agendamento()
{
    SelecaoDevedores selecao(*m_fiscaloria);
    // A schedule selection without a situation is refused with MensagemSituacao.
    QCOMPARE(selecao.SelecionarAgendamento({}), SelecaoDevedores::Resultado::Recusada);
    QCOMPARE(prompter().texts(), QStringList { SelecaoDevedores::MensagemSituacao });
    // Situation 20 with no dates lists every client with a follow-up in that situation; adding
    // dates keeps only follow-ups dated inside the range, both days inclusive, so a one-day range
    // still finds one.
    QCOMPARE(selecao.SelecionarAgendamento({ 20, QDate(), QDate() }), SelecaoDevedores::Resultado::Aberta);
    QCOMPARE(nomes(), (QStringList { "Bruno", "Carlos" }));
    QCOMPARE(selecao.SelecionarAgendamento({ 20, QDate(2024, 2, 1), QDate(2024, 2, 5) }),
        SelecaoDevedores::Resultado::Aberta);
    QCOMPARE(nomes(), QStringList { "Carlos" });
    QCOMPARE(selecao.SelecionarAgendamento({ 21, QDate(2024, 1, 10), QDate(2024, 1, 10) }),
        SelecaoDevedores::Resultado::Aberta);
    QCOMPARE(nomes(), QStringList { "Alice" });
}

void TestCobranca::debitosETotais()
{
    abrirCliente(1);
    Dataset &d = *m_fiscaloria->tblClientesRecebimentos;
    // Client 1 has three debts; the first row is debt 1001, 100,00 thirty days late: 9,90 of
    // interest plus the 2,00 fine makes 111,90.
    QCOMPARE(d.recordCount(), 3);
    QCOMPARE(d.value(QStringLiteral("ID_RECEBIMENTO")).toInt(), 1001);
    QCOMPARE(d.value(QStringLiteral("NR_DIAS_ATRASO")).toInt(), 30);
    QCOMPARE(d.value(QStringLiteral("VL_CALCULO_JUROS")).value<Money>(), Money::fromCents(990));
    QCOMPARE(d.value(QStringLiteral("VL_CALCULO_MULTA")).value<Money>(), Money::fromCents(200));
    QCOMPARE(d.value(QStringLiteral("VL_CALCULO_DEBITO")).value<Money>(), Money::fromCents(11190));
    // Documents 350,00; interest 16,50 is 9,90 plus 6,60 on the 200,00 debt ten days late; fines
    // 6,00 are 2,00 plus 4,00, none on the debt not yet due; total 372,50. Nothing is marked yet.
    TotaisCobranca t = TotaisCobranca::Calcular(d);
    QCOMPARE(t.debitos, 3);
    QCOMPARE(t.documentos, Money::fromWhole(350));
    QCOMPARE(t.juros, Money::fromCents(1650));
    QCOMPARE(t.multas, Money::fromCents(600));
    QCOMPARE(t.total, Money::fromCents(37250));
    QCOMPARE(t.marcados, Money());
    QCOMPARE(d.recNo(), 1); // the walk leaves the current row alone

    // Another rate changes the charges.
    TaxasCobranca { Money::fromWhole(1), Money::fromWhole(10), QDate(2024, 1, 31) }.Aplicar(*m_fiscaloria);
    t = TotaisCobranca::Calcular(d);
    QCOMPARE(t.juros, Money::fromWhole(30 + 20));
    QCOMPARE(t.multas, Money::fromWhole(10 + 20)); // none before the due date
}

void TestCobranca::aVencerAteAData()
{
    TaxasCobranca {}.Aplicar(*m_fiscaloria);
    SelecaoDevedores selecao(*m_fiscaloria);
    FiltroCobranca filtro;
    filtro.idCliente = 1;
    // Leaving out debts not yet due drops client 1's third debt.
    filtro.incluirAVencer = false;
    QCOMPARE(selecao.SelecionarClientes(filtro), SelecaoDevedores::Resultado::Aberta);
    QCOMPARE(m_fiscaloria->tblClientesRecebimentos->recordCount(), 2); // not the one to fall due
    // An end date for due dates brings that debt back even with incluirAVencer off, because it
    // falls due before the end date.
    filtro.vencimentoFinal = QDate(2024, 2, 20);
    QCOMPARE(selecao.SelecionarClientes(filtro), SelecaoDevedores::Resultado::Aberta);
    QCOMPARE(m_fiscaloria->tblClientesRecebimentos->recordCount(), 3);
    QCOMPARE(selecao.ListarDebitos(filtro, true), SelecaoDevedores::Resultado::Aberta);
    QCOMPARE(m_fiscaloria->tblClientesRecebimentos->recordCount(), 0);
}

void TestCobranca::alternarMarca()
{
    abrirCliente(1);
    Dataset &d = *m_fiscaloria->tblClientesRecebimentos;
    // moveTo counts rows from 1: row 2 is debt 1002, as the check below confirms.
    d.moveTo(2);
    // The injected clock fixes the time stamped on the marked row.
    m_teste->services.clock->current = QDateTime(QDate(2024, 1, 31), QTime(15, 30));
    MarcacaoDebitos marcas(*m_fiscaloria);
    // Alternar flips TP_PRIORIDADE of the current debt between N and S and writes it to the
    // database with the user id and the clock's time, keeping the row current.
    QVERIFY(marcas.Alternar());
    QCOMPARE(d.value(QStringLiteral("ID_RECEBIMENTO")).toInt(), 1002);
    QCOMPARE(d.value(QStringLiteral("TP_PRIORIDADE")).toString(), QStringLiteral("S"));
    QCOMPARE(
        ler("SELECT TP_PRIORIDADE FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 1002").toString(), QStringLiteral("S"));
    // 7 is the user id the code under test writes; every write checked in this file expects it.
    QCOMPARE(ler("SELECT ID_USUARIO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 1002").toInt(), 7);
    QCOMPARE(ler("SELECT DT_ATUALIZACAO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 1002").toDateTime(),
        QDateTime(QDate(2024, 1, 31), QTime(15, 30)));
    // The marked total of 210,60 is debt 1002 with its charges: 200,00 + 6,60 + 4,00.
    QCOMPARE(TotaisCobranca::Calcular(d).marcados, Money::fromCents(21060));
    QVERIFY(marcas.Alternar());
    QCOMPARE(d.value(QStringLiteral("TP_PRIORIDADE")).toString(), QStringLiteral("N"));
    QCOMPARE(TotaisCobranca::Calcular(d).marcados, Money());
    // The other debts are untouched.
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_PRIORIDADE = 'S'").toInt(), 0);
}

void TestCobranca::marcarTodosInformaFalhas()
{
    abrirCliente(1);
    Dataset &d = *m_fiscaloria->tblClientesRecebimentos;
    // Current row 3 is debt 1003, which must still be current after the list shrinks.
    d.moveTo(3);
    // Another clerk settles one of the listed debts meanwhile.
    QVERIFY(banco().execute("UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-01-31', VL_RECEBIMENTO = 200, "
                            "TP_SITUACAO = 'B' WHERE ID_RECEBIMENTO = 1002"));
    // MarcarTodos returns the ids it could not mark and reports their count in one message; it
    // marks the rest with the user id, while the settled debt stays N and drops out of the
    // refreshed list, leaving two rows.
    const QList<int> falhas = MarcacaoDebitos(*m_fiscaloria).MarcarTodos();
    QCOMPARE(falhas, QList<int> { 1002 });
    QCOMPARE(prompter().texts(), QStringList { MarcacaoDebitos::MensagemNaoMarcados(1) });
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_PRIORIDADE = 'S' AND ID_USUARIO = 7").toInt(), 2);
    QCOMPARE(
        ler("SELECT TP_PRIORIDADE FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 1002").toString(), QStringLiteral("N"));
    QCOMPARE(d.recordCount(), 2);
    QCOMPARE(d.value(QStringLiteral("ID_RECEBIMENTO")).toInt(), 1003);
}

void TestCobranca::ligacaoNoHistorico()
{
    abrirCliente(2);
    // The action, situation and attendant lookups must be open, since the new row's looked-up
    // situation text is checked below.
    QVERIFY(m_relvanta->tblAcoes->open() && m_relvanta->tblSituacoes->open() && m_relvanta->tblAtendentes->open());
    Dataset &h = *m_relvanta->tblClientesHistorico;
    QVERIFY(h.open());
    // Client 2 starts with one history row.
    QCOMPARE(h.recordCount(), 1);
    // Action 30, employee 10, situation 20, contact, note and date, as the columns read back below
    // show; the date goes to DT_HISTORICO.
    LigacaoCobranca ligacao { 30, 10, 20, QStringLiteral("Dona Alice"), QStringLiteral("Paga sexta"),
        QDate(2024, 2, 9) };
    QVERIFY(HistoricoCobranca::Registrar(h, ligacao));
    const QVector<QVariant> linha = banco().selectRow(
        "SELECT ID_CLIENTE, ID_ACAO, ID_FUNCIONARIO, ID_SITUACAO, TX_CONTATO, DT_HISTORICO, HR_HISTORICO, ID_USUARIO "
        "FROM CRM_CLIENTES_HISTORICO WHERE ID_HISTORICO > 5000");
    QCOMPARE(linha.value(0).toInt(), 2);
    QCOMPARE(linha.value(1).toInt(), 30);
    QCOMPARE(linha.value(2).toInt(), 10);
    QCOMPARE(linha.value(3).toInt(), 20);
    QCOMPARE(linha.value(4).toString(), QStringLiteral("Dona Alice"));
    QCOMPARE(linha.value(5).toDate(), QDate(2024, 2, 9));
    // The time is stored as text of hours and minutes.
    QCOMPARE(linha.value(6).toString(), QStringLiteral("14:05"));
    QCOMPARE(linha.value(7).toInt(), 7);
    // After Registrar the dataset's current row is the new one, carrying its situation's
    // description from the lookup.
    QCOMPARE(h.value(QStringLiteral("TX_SITUACAO")).toString(), QStringLiteral("Retornar"));
    // The follow-up is found by the schedule selection.
    QCOMPARE(SelecaoDevedores(*m_fiscaloria).SelecionarAgendamento({ 20, QDate(2024, 2, 9), QDate(2024, 2, 9) }),
        SelecaoDevedores::Resultado::Aberta);
    QCOMPARE(nomes(), QStringList { "Alice" });
}

void TestCobranca::limpezaDoHistorico()
{
    abrirCliente(1);
    Dataset &h = *m_relvanta->tblClientesHistorico;
    QVERIFY(h.open());
    // Registrar given no date still stores one: after the date of A alone is cleared,
    // LimparSemData finds a single row. Client 1 already had one history row, so the dataset holds
    // three.
    QVERIFY(HistoricoCobranca::Registrar(h, { 30, 10, 21, QStringLiteral("A"), {}, {} }));
    QVERIFY(HistoricoCobranca::Registrar(h, { 30, 10, 21, QStringLiteral("B"), {}, {} }));
    QCOMPARE(h.recordCount(), 3);
    h.locate(QStringLiteral("TX_CONTATO"), QStringLiteral("A"));
    QVERIFY(h.edit());
    h.setValue(QStringLiteral("DT_HISTORICO"), QVariant());
    // The row still in edit with its date cleared is the only one deleted, from the dataset and
    // from the table alike.
    QCOMPARE(HistoricoCobranca::LimparSemData(h), 1);
    QCOMPARE(h.recordCount(), 2);
    QCOMPARE(ler("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO WHERE ID_CLIENTE = 1").toInt(), 2);
    QCOMPARE(ler("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO WHERE TX_CONTATO = 'A'").toInt(), 0);
}

void TestCobranca::avisoMulta_data()
{
    QTest::addColumn<QString>("tipo");
    // The fine in hundredths of a percent: 200 is 2 %.
    QTest::addColumn<qint64>("multaCentesimos");
    QTest::addColumn<bool>("aviso");
    // For individuals (F) any fine above 2 % brings a warning, 2,01 % already; companies (J) get
    // none even at 10 %.
    QTest::newRow("pessoa física, 2%") << "F" << qint64(200) << false;
    QTest::newRow("pessoa física, 2,01%") << "F" << qint64(201) << true;
    QTest::newRow("pessoa física, 10%") << "F" << qint64(1000) << true;
    QTest::newRow("pessoa jurídica, 10%") << "J" << qint64(1000) << false;
}

void TestCobranca::avisoMulta()
{
    QFETCH(QString, tipo);
    QFETCH(qint64, multaCentesimos);
    QFETCH(bool, aviso);
    const TaxasCobranca taxas { Money(), Money::fromCents(multaCentesimos), QDate(2024, 1, 31) };
    // AvisoMulta returns the warning text, empty when none is due.
    QCOMPARE(!taxas.AvisoMulta(tipo).isEmpty(), aviso);
}

void TestCobranca::parcelas_data()
{
    QTest::addColumn<qint64>("valor"); // cents
    QTest::addColumn<qint64>("entrada"); // cents
    QTest::addColumn<int>("n");
    QTest::addColumn<qint64>("juros"); // hundredths of a percent a month
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<QList<qint64>>("esperadas"); // cents
    // Without interest, 1.000,00 / 3 is 333,33 each and the cent left over goes to the last
    // instalment.
    QTest::newRow("1.000,00 em 3") << qint64(100000) << qint64(0) << 3 << qint64(0) << QString()
                                   << QList<qint64> { 33333, 33333, 33334 };
    // The entry leaves 900,00, 300,00 of principal each, and the simple monthly interest grows
    // with the instalment number: 300,00 x 1,015 = 304,50, x 1,030 = 309,00, x 1,045 = 313,50.
    QTest::newRow("1.000,00, entrada 100,00, 3 a 1,5%")
        << qint64(100000) << qint64(10000) << 3 << qint64(150) << QString() << QList<qint64> { 30450, 30900, 31350 };
    // 100,00 / 7 = 14,2857 rounds to 14,29 and the last takes what is left: 100,00 - 6 x 14,29 =
    // 14,26.
    QTest::newRow("100,00 em 7") << qint64(10000) << qint64(0) << 7 << qint64(0) << QString()
                                 << QList<qint64> { 1429, 1429, 1429, 1429, 1429, 1429, 1426 };
    // An entry equal to the value needs no instalments and is accepted with none.
    QTest::newRow("entrada é tudo") << qint64(50000) << qint64(50000) << 0 << qint64(0) << QString()
                                    << QList<qint64> {};
    QTest::newRow("entrada acima do valor")
        << qint64(50000) << qint64(50001) << 1 << qint64(0) << ParcelasAcordo::MensagemEntrada << QList<qint64> {};
    QTest::newRow("entrada negativa") << qint64(50000) << qint64(-1) << 1 << qint64(0)
                                      << ParcelasAcordo::MensagemEntrada << QList<qint64> {};
    // A remainder left after the entry with zero instalments is refused.
    QTest::newRow("resto sem parcelas") << qint64(50000) << qint64(10000) << 0 << qint64(0)
                                        << ParcelasAcordo::MensagemParcelas << QList<qint64> {};
    QTest::newRow("valor zero") << qint64(0) << qint64(0) << 1 << qint64(0) << ParcelasAcordo::MensagemValor
                                << QList<qint64> {};
    // The interest is computed exactly and rounded once: 83,33 x 1,0099 is
    // 84,154967, so 84,15.
    QTest::newRow("1.000,00 em 12 a 0,99%")
        << qint64(100000) << qint64(0) << 12 << qint64(99) << QString()
        << QList<qint64> { 8415, 8498, 8580, 8663, 8745, 8828, 8910, 8993, 9075, 9158, 9240, 9327 };
    // No instalment under one cent, the last (the remainder) included.
    QTest::newRow("1,00 em 60") << qint64(100) << qint64(0) << 60 << qint64(0) << ParcelasAcordo::MensagemParcelaMinima
                                << QList<qint64> {};
    // Half a cent each cannot be split: rounded instalments would either exceed the 0,05 or be
    // zero, so the plan is refused like 1,00 in 60 above, where 59 x 0,02 = 1,18 already passes
    // the value. In the case at 0,99 %, the second instalment is 83,33 x 1,0198 = 84,979934, so
    // 84,98, and the last, 83,37 of principal, is 83,37 x 1,1188 = 93,27.
    QTest::newRow("0,05 em 10") << qint64(5) << qint64(0) << 10 << qint64(0) << ParcelasAcordo::MensagemParcelaMinima
                                << QList<qint64> {};
    // A count above the default limit of 60 is refused, with the limit in the message.
    QTest::newRow("999 parcelas") << qint64(100000) << qint64(0) << 999 << qint64(0)
                                  << ParcelasAcordo::MensagemMaximoParcelas(60) << QList<qint64> {};
    // Sixty instalments, the default limit, are accepted: 60,00 gives exactly 1,00 each.
    QTest::newRow("60 parcelas") << qint64(6000) << qint64(0) << 60 << qint64(0) << QString() << QList<qint64>(60, 100);
    // Three cents in three is the smallest even split, one cent each.
    QTest::newRow("0,03 em 3") << qint64(3) << qint64(0) << 3 << qint64(0) << QString() << QList<qint64> { 1, 1, 1 };
}

void TestCobranca::parcelas()
{
    QFETCH(qint64, valor);
    QFETCH(qint64, entrada);
    QFETCH(int, n);
    QFETCH(qint64, juros);
    QFETCH(QString, recusa);
    QFETCH(QList<qint64>, esperadas);
    const Money v = Money::fromCents(valor);
    const Money e = Money::fromCents(entrada);
    // Validar returns the refusal text, empty when the plan is accepted.
    QCOMPARE(ParcelasAcordo::Validar(v, e, n), recusa);
    // Calcular runs even for refused rows, and for those the plan must hold no instalments, since
    // esperadas is empty.
    const ParcelasAcordo plano = ParcelasAcordo::Calcular(v, e, n, Money::fromCents(juros), QDate(2024, 1, 31));
    QList<qint64> lidas;
    Money principal;
    for (const ParcelasAcordo::Parcela &p : plano.parcelas) {
        // units() / UnitsPerCent turns each amount into whole cents for the comparison.
        lidas << p.valor.units() / Money::UnitsPerCent;
        principal += p.principal;
        // Instalment 1 falls due on the start date and each next one a calendar month later,
        // through addMonths.
        QCOMPARE(p.vencimento, QDate(2024, 1, 31).addMonths(p.numero - 1));
    }
    QCOMPARE(lidas, esperadas);
    if (recusa.isEmpty()) {
        // Rounding differences have to land on the last instalment, so the principal plus the
        // entry equals the value to the cent.
        QCOMPARE(principal + plano.entrada, v); // exactly the value, nothing lost to rounding
        // Only without interest does the plan total equal the value.
        if (juros == 0)
            QCOMPARE(plano.Total(), v);
    }
}

void TestCobranca::valorAcordo()
{
    // Debts of 322,50 with a 22,50 discount and two more amounts of 2,50 and 1,50: Valor is 322,50
    // - 22,50 + 2,50 + 1,50 = 304,00, and the discount is 22,50 / 322,50 = 6,9767 %.
    ValorAcordo v { Money::fromCents(32250), Money::fromCents(2250), Money::fromCents(250), Money::fromCents(150) };
    QCOMPARE(v.Validar(), QString());
    QCOMPARE(v.Valor(), Money::fromCents(30400));
    QCOMPARE(v.PercentualDesconto(), Money::fromUnits(69767)); // 6,9767 %
    // 10 % of 322,50 is 32,25.
    QCOMPARE(ValorAcordo::DescontoDoPercentual(Money::fromCents(32250), Money::fromWhole(10)), Money::fromCents(3225));
    // A discount one cent above the debts is refused, and so is one below zero.
    v.desconto = Money::fromCents(32251);
    QCOMPARE(v.Validar(), ValorAcordo::MensagemDesconto);
    v.desconto = Money::fromCents(-1);
    QCOMPARE(v.Validar(), ValorAcordo::MensagemDesconto);
}

void TestCobranca::simulacaoComEntrada()
{
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    const TermosAcordo t = termosComBanco();
    // Simulating twice with the same terms leaves one set of rows, not two: the second run
    // replaces the first.
    for (int vez = 0; vez < 2; ++vez)
        QCOMPARE(acordo.Simular(t), Acordo::Resultado::Feito);
    Dataset &p = *acordo.tblParcelas;
    // The entry plus three instalments; the entry row comes first and its id is the one IdEntrada
    // reports.
    QCOMPARE(p.recordCount(), 4);
    QCOMPARE(p.value(QStringLiteral("ID_RECEBIMENTO")).toInt(), acordo.IdEntrada());
    QCOMPARE(p.value(QStringLiteral("TX_DESCRICAO")).toString(), QStringLiteral("Entrada de Parcelamento de Débito"));
    QCOMPARE(p.value(QStringLiteral("VL_DOCUMENTO")).toDouble(), 100.0);
    QCOMPARE(p.value(QStringLiteral("CD_CREDITO")).toString(), QStringLiteral("ENTRADA ACORDO"));
    // No document number is given at simulation; each row shows DocumentoNaConfirmacao instead.
    QCOMPARE(p.value(Acordo::CampoDocumento).toString(), Acordo::DocumentoNaConfirmacao);
    const double valores[] = { 304.5, 309.0, 313.5 };
    const QDate vencimentos[] = { QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29) };
    for (int k = 0; k < 3; ++k) {
        p.next();
        QCOMPARE(p.value(QStringLiteral("NR_PARCELA")).toInt(), k + 1);
        QCOMPARE(p.value(QStringLiteral("TX_REFERENCIA")).toString(), QStringLiteral("Parcela %1/3").arg(k + 1));
        QCOMPARE(p.value(QStringLiteral("VL_DOCUMENTO")).toDouble(), valores[k]);
        QCOMPARE(p.value(QStringLiteral("DT_VENCIMENTO")).toDate(), vencimentos[k]);
        // The code counts up with the instalment number; numerosNaoRepetemNoCliente shows it
        // continuing across agreements of the same client.
        QCOMPARE(p.value(QStringLiteral("CD_CREDITO")).toString(), QStringLiteral("990%1").arg(k + 1) + "001234");
        QCOMPARE(p.value(Acordo::CampoDocumento).toString(), Acordo::DocumentoNaConfirmacao);
        // The 2,50 slip fee comes from bank account 1.
        QCOMPARE(p.value(QStringLiteral("VL_BOLETO_TAXA")).toDouble(), 2.5);
        QCOMPARE(p.value(QStringLiteral("ID_CONTA_CREDITO")).toInt(), 601);
        // 501 is the debit account of client 1's real debts, three of which the last check counts.
        QCOMPARE(p.value(QStringLiteral("ID_CONTA_DEBITO")).toInt(), 501);
        // S marks a simulated row; confirmed rows carry R.
        QCOMPARE(p.value(QStringLiteral("TP_RECEBIMENTO")).toString(), QStringLiteral("S"));
    }
    // Simulating takes no document number of the bank account.
    QCOMPARE(contadorDocumentos(), QStringLiteral("00041"));
    // Nothing simulated is a debt of the client.
    QCOMPARE(
        ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE ID_CONTA_DEBITO = 501 AND TP_RECEBIMENTO = 'R'").toInt(), 3);
}

void TestCobranca::documentosNaConfirmacao()
{
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    const TermosAcordo t = termosComBanco();
    QCOMPARE(acordo.Simular(t), Acordo::Resultado::Feito);
    // Confirmed with an empty justification, there being no discount, and revenue account 701.
    QCOMPARE(acordo.Confirmar(t, QString(), 701), Acordo::Resultado::Feito);
    // One number a row, consecutive, in the order of the rows: the entry first.
    QCOMPARE(contadorDocumentos(), QStringLiteral("00045"));
    // Ordering by NR_PARCELA with the entry's null taken as 0 puts the entry's number first.
    QCOMPARE(ler("SELECT LIST(CD_CREDITO, ' ') FROM (SELECT CD_CREDITO FROM FSC_RECEBIMENTOS WHERE "
                 "TP_LANCAMENTO = 'DEB' ORDER BY COALESCE(NR_PARCELA, 0))")
                 .toString(),
        QStringLiteral("00042 00043 00044 00045"));
    QCOMPARE(
        ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND VL_BOLETO_TAXA = 2.5").toInt(), 4);
    Dataset &p = *acordo.tblParcelas;
    QStringList mostrados;
    for (p.first(); !p.eof(); p.next())
        mostrados << p.value(Acordo::CampoDocumento).toString();
    // The dataset the user sees is refreshed with the numbers given.
    QCOMPARE(mostrados, (QStringList { "00042", "00043", "00044", "00045" }));

    // An account that does not number its slips keeps the agreement's codes.
    abrirCliente(3);
    Acordo outro(sistema(), *m_fiscaloria);
    // Client 3's debt 1021, with no entry and two instalments, on account 2.
    TermosAcordo carteira = termos(3, { 1021 }, Money(), 2);
    carteira.idContaBancaria = 2;
    QCOMPARE(outro.Simular(carteira), Acordo::Resultado::Feito);
    // On an account that does not number slips, the simulated code is kept through confirmation
    // and the account's counter stays as it was.
    QCOMPARE(outro.tblParcelas->value(Acordo::CampoDocumento).toString(), QStringLiteral("9901003001"));
    QCOMPARE(outro.Confirmar(carteira, QString(), 701), Acordo::Resultado::Feito);
    QCOMPARE(ler("SELECT LIST(CD_CREDITO, ' ') FROM (SELECT CD_CREDITO FROM FSC_RECEBIMENTOS WHERE "
                 "ID_LANCAMENTO = 3 AND TP_LANCAMENTO = 'DEB' ORDER BY NR_PARCELA)")
                 .toString(),
        QStringLiteral("9901003001 9902003001"));
    QCOMPARE(ler("SELECT CD_DOCUMENTO FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 2").toString(),
        QStringLiteral("00007"));
}

void TestCobranca::confirmacaoFalhaNaoNumera_data()
{
    // Each row's message is compared against the end of the last text shown.
    QTest::addColumn<QString>("antes"); // what another clerk did between simulation and confirmation
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("débito fechado por outro")
        << "UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'X' WHERE ID_RECEBIMENTO = 1002"
        << Acordo::MensagemDebitoFechado.arg(QStringLiteral("21/01/2024"));
    QTest::newRow("parcela simulada perdida")
        << "DELETE FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S' AND NR_PARCELA = 2"
        << Acordo::MensagemSimulacaoPerdida;
    // Another workstation holds the bank account's counter for longer than
    // the wait: the confirmation fails at its last step.
    QTest::newRow("contador preso por outra estação")
        << "UPDATE FSC_CONTASBANCARIAS SET VL_COBRANCA = VL_COBRANCA WHERE ID_CONTABANCARIA = 1"
        << "Este registro está em uso por outro usuário. Clique OK para continuar";
}

void TestCobranca::confirmacaoFalhaNaoNumera()
{
    QFETCH(QString, antes);
    QFETCH(QString, mensagem);
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    const TermosAcordo t = termosComBanco();
    QCOMPARE(acordo.Simular(t), Acordo::Resultado::Feito);
    // The other clerk's change, left uncommitted while the confirmation runs.
    Connection outra;
    QVERIFY(outra.open(banco().settings()));
    QVERIFY(outra.beginUnit());
    QVERIFY(outra.execute(antes));
    // A short lock wait makes Confirmar fail on the locked row instead of waiting for the other
    // connection.
    banco().setLockTimeout(1);
    QCOMPARE(acordo.Confirmar(t, QString(), 701), Acordo::Resultado::Falhou);
    // Only the end of the message is compared; QVERIFY2 prints the whole text when the check
    // fails.
    QVERIFY2(prompter().texts().last().endsWith(mensagem), qPrintable(prompter().texts().last()));
    // Whichever step failed, the confirmation is undone as a whole: no document number taken, no
    // real debt written, debt 1001 still open and no simulated row left with a five-digit number.
    QCOMPARE(contadorDocumentos(), QStringLiteral("00041"));
    QVERIFY(!acordo.Confirmado());
    QCOMPARE(
        ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND TP_RECEBIMENTO = 'R'").toInt(), 0);
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 1001 AND TP_SITUACAO = 'A'").toInt(), 1);
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S' AND CD_CREDITO SIMILAR TO "
                 "'[0-9]{5}'")
                 .toInt(),
        0);
    // Releases the other connection's change.
    outra.rollbackUnit();
}

void TestCobranca::limiteDeParcelas_data()
{
    QTest::addColumn<QString>("configuracao"); // NR_MAXIMO_PARCELAS, or "sem coluna"
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<int>("limite"); // 0: accepted
    // Empty and zero settings both mean 60, values above 360 are capped at 360, and a database
    // without the column also gets 60.
    QTest::newRow("vazia: 60 aceitas") << "NULL" << 60 << 0;
    QTest::newRow("vazia: 61 recusadas") << "NULL" << 61 << 60;
    QTest::newRow("12: 12 aceitas") << "12" << 12 << 0;
    QTest::newRow("12: 13 recusadas") << "12" << 13 << 12;
    QTest::newRow("72: 72 aceitas") << "72" << 72 << 0;
    QTest::newRow("zero vale 60") << "0" << 61 << 60;
    QTest::newRow("acima do teto") << "1000" << 361 << 360;
    QTest::newRow("banco sem a coluna") << "sem coluna" << 61 << 60;
}

void TestCobranca::limiteDeParcelas()
{
    QFETCH(QString, configuracao);
    QFETCH(int, parcelas);
    QFETCH(int, limite);
    if (configuracao == QLatin1String("sem coluna"))
        QVERIFY(banco().executeDirect(QStringLiteral("ALTER TABLE CRM_CONFIGURACAO DROP NR_MAXIMO_PARCELAS")));
    else
        QVERIFY(
            banco().execute(QStringLiteral("UPDATE CRM_CONFIGURACAO SET NR_MAXIMO_PARCELAS = %1").arg(configuracao)));
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    TermosAcordo t = termos(1, { 1001 }, Money(), parcelas);
    // At 10.000,00 even 361 instalments stay above one cent, so only the limit can refuse.
    t.valor.debitos = Money::fromWhole(10000);
    QCOMPARE(acordo.Simular(t), limite == 0 ? Acordo::Resultado::Feito : Acordo::Resultado::Recusado);
    // A refusal writes no simulated rows.
    QCOMPARE(
        ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S'").toInt(), limite == 0 ? parcelas : 0);
    if (limite != 0) {
        QCOMPARE(prompter().texts(), QStringList { ParcelasAcordo::MensagemMaximoParcelas(limite) });
        // The message also has to show the limit as a number.
        QVERIFY(prompter().texts().constFirst().contains(QString::number(limite)));
    }
}

void TestCobranca::simulacaoSemEntrada()
{
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    QCOMPARE(acordo.Simular(termos(1, { 1001 }, Money(), 3)), Acordo::Resultado::Feito);
    // Without an entry there is no entry row and IdEntrada is 0.
    QCOMPARE(acordo.IdEntrada(), 0);
    QCOMPARE(acordo.tblParcelas->recordCount(), 3);
    // The three rows add up to the whole 1.000,00, the largest being the last at 333,34.
    QCOMPARE(ler("SELECT SUM(VL_DOCUMENTO) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S'").toDouble(), 1000.0);
    QCOMPARE(ler("SELECT MAX(VL_DOCUMENTO) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S'").toDouble(), 333.34);
    QCOMPARE(ler("SELECT LIST(CD_CREDITO, ' ') FROM (SELECT CD_CREDITO FROM FSC_RECEBIMENTOS WHERE "
                 "TP_RECEBIMENTO = 'S' ORDER BY CD_CREDITO)")
                 .toString(),
        QStringLiteral("9901001234 9902001234 9903001234"));
    QCOMPARE(ler("SELECT TX_DESCRICAO FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S' AND NR_PARCELA = 1").toString(),
        QStringLiteral("Acordo"));
}

void TestCobranca::novaSimulacaoSubstitui()
{
    abrirCliente(1);
    Acordo outro(sistema(), *m_fiscaloria);
    // Another agreement's simulation, for client 3, must outlive everything that follows.
    QCOMPARE(outro.Simular(termos(3, { 1021 }, Money(), 2)), Acordo::Resultado::Feito);
    Acordo acordo(sistema(), *m_fiscaloria);
    QCOMPARE(acordo.Simular(termos(1, { 1001 }, Money(), 3)), Acordo::Resultado::Feito);
    // The second simulation replaces the first for client 1: three rows remain, the entry and two
    // instalments, not six.
    QCOMPARE(acordo.Simular(termos(1, { 1001 }, Money::fromWhole(100), 2)), Acordo::Resultado::Feito);
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S' AND ID_LANCAMENTO = 1").toInt(), 3);
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S' AND ID_LANCAMENTO = 3").toInt(), 2);
    // ApagarSimulacao(1) removes client 1's simulated rows only and empties the agreement's
    // dataset.
    QVERIFY(acordo.ApagarSimulacao(1));
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S' AND ID_LANCAMENTO = 1").toInt(), 0);
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S' AND ID_LANCAMENTO = 3").toInt(), 2);
    QCOMPARE(acordo.tblParcelas->recordCount(), 0);
}

void TestCobranca::codigoNaoNumerico()
{
    abrirCliente(4);
    Acordo acordo(sistema(), *m_fiscaloria);
    // Client 4's code is not numeric, so the simulation is refused, naming the code, and no row is
    // written.
    QCOMPARE(acordo.Simular(termos(4, { 1031 }, Money::fromWhole(10), 2)), Acordo::Resultado::Recusado);
    QCOMPARE(prompter().texts(), QStringList { Acordo::MensagemCodigo.arg(QStringLiteral("ABC")) });
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S'").toInt(), 0);
}

void TestCobranca::confirmacao()
{
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    TermosAcordo t = termos(1, { 1001, 1002 }, Money::fromWhole(100), 3);
    QCOMPARE(acordo.Simular(t), Acordo::Resultado::Feito);
    // Answering No to the confirmation question cancels it; no debt is closed, the only closed one
    // being the fixture's.
    prompter().answers = { MessageAnswer::No };
    QCOMPARE(acordo.Confirmar(t, QString(), 701), Acordo::Resultado::Cancelado);
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_SITUACAO = 'X'").toInt(), 1);
    QCOMPARE(acordo.Confirmar(t, QStringLiteral("Cliente em dia a partir de março"), 701), Acordo::Resultado::Feito);
    QVERIFY(prompter().texts().contains(Acordo::PerguntaConfirmar));
    // The closed debts get situation X and a suffix on their description.
    QCOMPARE(ler("SELECT LIST(TP_SITUACAO || ':' || TX_DESCRICAO, '|') FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO "
                 "IN (1001, 1002)")
                 .toString(),
        QStringLiteral("X:Mensalidade (Liquidado por Acordo)|X:Mensalidade (Liquidado por Acordo)"));
    // Confirming turns the simulated rows into real ones, leaving none marked S.
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S'").toInt(), 0);
    // The entry takes the revenue account as the instalments do.
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND TP_RECEBIMENTO = 'R' AND "
                 "ID_CONTA_RECEITA = 701 AND ID_USUARIO = 7")
                 .toInt(),
        4);
    QCOMPARE(
        ler("SELECT TP_RECEBIMENTO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?", { acordo.IdEntrada() }).toString(),
        QStringLiteral("R"));
    QVERIFY(acordo.Confirmado());
    QCOMPARE(acordo.tblParcelas->recordCount(), 4);
    // Once is enough.
    prompter().shown.clear();
    // A confirmed agreement refuses a second confirmation.
    QCOMPARE(acordo.Confirmar(t, QStringLiteral("x"), 701), Acordo::Resultado::Recusado);
    QCOMPARE(prompter().texts(), QStringList { Acordo::MensagemJaConfirmado });
}

void TestCobranca::confirmacaoExigeSimulacaoAtual()
{
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    TermosAcordo t = termos(1, { 1001 }, Money::fromWhole(100), 3);
    // Confirming before any simulation is refused.
    QCOMPARE(acordo.Confirmar(t, QString(), 701), Acordo::Resultado::Recusado);
    QCOMPARE(acordo.Simular(t), Acordo::Resultado::Feito);
    TermosAcordo mudado = t;
    mudado.entrada = Money::fromWhole(200);
    prompter().shown.clear();
    // Changed terms no longer match the simulation, so confirmation is refused and the debt stays
    // open.
    QCOMPARE(acordo.Confirmar(mudado, QString(), 701), Acordo::Resultado::Recusado);
    QCOMPARE(prompter().texts(), QStringList { Acordo::MensagemSemSimulacao });
    QCOMPARE(
        ler("SELECT TP_SITUACAO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 1001").toString(), QStringLiteral("A"));
}

void TestCobranca::descontoExigeJustificativa()
{
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    TermosAcordo t = termos(1, { 1001 }, Money(), 2);
    t.valor.desconto = Money::fromWhole(50);
    QCOMPARE(acordo.Simular(t), Acordo::Resultado::Feito);
    // The 50,00 discount comes off the 1.000,00, so the simulated rows add up to 950,00.
    QCOMPARE(ler("SELECT SUM(VL_DOCUMENTO) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S'").toDouble(), 950.0);
    // With a discount, a justification of spaces only is refused.
    QCOMPARE(acordo.Confirmar(t, QStringLiteral("  "), 701), Acordo::Resultado::Recusado);
    QCOMPARE(prompter().texts(), QStringList { Acordo::MensagemJustificar });
    // A discount above the 1.000,00 of debts is refused at simulation.
    t.valor.desconto = Money::fromWhole(1001);
    prompter().shown.clear();
    QCOMPARE(acordo.Simular(t), Acordo::Resultado::Recusado);
    QCOMPARE(prompter().texts(), QStringList { ValorAcordo::MensagemDesconto });
}

void TestCobranca::falhaNoMeioNadaMuda()
{
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    TermosAcordo t = termos(1, { 1001, 1002 }, Money::fromWhole(100), 2);
    QCOMPARE(acordo.Simular(t), Acordo::Resultado::Feito);
    // Another clerk puts the second debt into his own agreement meanwhile.
    QVERIFY(banco().execute("UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'X' WHERE ID_RECEBIMENTO = 1002"));
    // The second debt is already closed, so the whole confirmation fails.
    QCOMPARE(acordo.Confirmar(t, QString(), 701), Acordo::Resultado::Falhou);
    // Who closed it comes first, then what became of the agreement.
    QVERIFY2(prompter().texts().last().startsWith(QStringLiteral("Este recebimento já foi liquidado por acordo por ")),
        qPrintable(prompter().texts().last()));
    QVERIFY(prompter().texts().last().endsWith(
        QStringLiteral(".\n\n") + Acordo::MensagemDebitoFechado.arg(QStringLiteral("21/01/2024"))));
    // Debt 1001 stays open and unchanged and the three simulated rows remain, so the agreement can
    // be tried again.
    QCOMPARE(ler("SELECT TP_SITUACAO || TX_DESCRICAO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 1001").toString(),
        QStringLiteral("AMensalidade"));
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S'").toInt(), 3);
    QVERIFY(!acordo.Confirmado());

    // A simulated row lost meanwhile: the debts stay open as well.
    QVERIFY(banco().execute("UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'A' WHERE ID_RECEBIMENTO = 1002"));
    QVERIFY(banco().execute("DELETE FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S' AND NR_PARCELA = 2"));
    QCOMPARE(acordo.Confirmar(t, QString(), 701), Acordo::Resultado::Falhou);
    QCOMPARE(prompter().texts().last(), Acordo::MensagemSimulacaoPerdida);
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_SITUACAO = 'X'").toInt(), 1); // the fixture's
    // Only the deleted row is gone; the other two simulated rows remain.
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'S'").toInt(), 2);
}

void TestCobranca::apagarSimulacaoAposConfirmar()
{
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    TermosAcordo t = termos(1, { 1001 }, Money::fromWhole(100), 2);
    QCOMPARE(acordo.Simular(t), Acordo::Resultado::Feito);
    QCOMPARE(acordo.Confirmar(t, QString(), 701), Acordo::Resultado::Feito);
    const int reais = ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'R'").toInt();
    // After confirming, ApagarSimulacao still succeeds but leaves the real debts alone, and the
    // agreement's dataset keeps its three rows.
    QVERIFY(acordo.ApagarSimulacao(1));
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'R'").toInt(), reais);
    QCOMPARE(acordo.tblParcelas->recordCount(), 3);
}

void TestCobranca::numerosNaoRepetemNoCliente()
{
    abrirCliente(1);
    {
        Acordo primeiro(sistema(), *m_fiscaloria);
        TermosAcordo t = termos(1, { 1001 }, Money(), 2);
        QCOMPARE(primeiro.Simular(t), Acordo::Resultado::Feito);
        QCOMPARE(primeiro.Confirmar(t, QString(), 701), Acordo::Resultado::Feito);
    }
    Acordo segundo(sistema(), *m_fiscaloria);
    // The second agreement's codes go on at 03 and 04 instead of starting again at 01.
    QCOMPARE(segundo.Simular(termos(1, { 1002 }, Money(), 2)), Acordo::Resultado::Feito);
    QCOMPARE(ler("SELECT LIST(CD_CREDITO, ' ') FROM (SELECT CD_CREDITO FROM FSC_RECEBIMENTOS WHERE "
                 "TP_LANCAMENTO = 'DEB' ORDER BY CD_CREDITO)")
                 .toString(),
        QStringLiteral("9901001234 9902001234 9903001234 9904001234"));
}

void TestCobranca::documentoDaContaBancaria()
{
    DocumentoContaBancaria contas(banco());
    DocumentoContaBancaria::Documento d;
    // Proximo takes the next number after account 1's counter of 00041, padded to five digits,
    // along with the account's 2,50 slip fee.
    QCOMPARE(contas.Proximo(1, 7, d), DocumentoContaBancaria::Situacao::Numerado);
    QCOMPARE(d.numero, QStringLiteral("00042"));
    QCOMPARE(d.taxa, Money::fromCents(250));
    // Account 2 does not number slips, and its counter stays as it was.
    QCOMPARE(contas.Proximo(2, 7, d), DocumentoContaBancaria::Situacao::NaoNumera);
    QCOMPARE(ler("SELECT CD_DOCUMENTO FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 2").toString(),
        QStringLiteral("00007"));
    // A counter that is not a number starts again at 00001.
    QVERIFY(banco().execute("UPDATE FSC_CONTASBANCARIAS SET CD_DOCUMENTO = 'X1' WHERE ID_CONTABANCARIA = 1"));
    QCOMPARE(contas.Proximo(1, 7, d), DocumentoContaBancaria::Situacao::Numerado);
    QCOMPARE(d.numero, QStringLiteral("00001"));
    // Past 99999 the number grows longer instead of wrapping.
    QVERIFY(banco().execute("UPDATE FSC_CONTASBANCARIAS SET CD_DOCUMENTO = '99999' WHERE ID_CONTABANCARIA = 1"));
    QCOMPARE(contas.Proximo(1, 7, d), DocumentoContaBancaria::Situacao::Numerado);
    QCOMPARE(d.numero, QStringLiteral("100000"));
}

void TestCobranca::autorizacao()
{
    AutorizacaoDesconto autorizacao(sistema());
    // The fixture's initial code authorizes with no user name; a wrong or empty code does not.
    QVERIFY(autorizacao.Autorizar(QString(), QStringLiteral("5863")));
    QVERIFY(!autorizacao.Autorizar(QString(), QStringLiteral("1234")));
    QVERIFY(!autorizacao.Autorizar(QString(), QString()));
    // DefinirCodigo stores only a hash of the new code; afterwards the new code works and the old
    // one no longer does.
    QVERIFY(autorizacao.DefinirCodigo(QStringLiteral("2468")));
    const QString guardado = ler("SELECT TX_SENHA_AUTORIZACAO FROM CRM_CONFIGURACAO").toString();
    QVERIFY(SenhaUsuario::EhHash(guardado));
    QVERIFY(!guardado.contains(QLatin1String("2468")));
    QVERIFY(autorizacao.Autorizar(QString(), QStringLiteral("2468")));
    QVERIFY(!autorizacao.Autorizar(QString(), QStringLiteral("5863")));

    // A supervisor: a user whose group is granted the right.
    QVERIFY(banco().execute("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO, TX_DESCRICAO) VALUES "
                            "(900, 'CRM_ACORDO_DESCONTO', 'Autorizar desconto de acordo')"));
    QVERIFY(banco().execute("INSERT INTO SIS_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (50, 'Supervisores')"));
    QVERIFY(banco().execute("INSERT INTO SIS_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (51, 'Cobrança')"));
    // Group 50 holds the right with S; group 51 holds it with N, which must not authorize.
    QVERIFY(banco().execute("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (50, 900, 'S')"));
    QVERIFY(banco().execute("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (51, 900, 'N')"));
    QVERIFY(banco().execute(
        "INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_USUARIO, TX_SENHA, ID_GRUPO) VALUES (80, 'SUPER', ?, 50)",
        { SenhaUsuario::GerarHash(QStringLiteral("segredo")) }));
    QVERIFY(banco().execute(
        "INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_USUARIO, TX_SENHA, ID_GRUPO) VALUES (81, 'CLARA', ?, 51)",
        { SenhaUsuario::GerarHash(QStringLiteral("segredo")) }));
    // The user name matches whatever its case.
    QVERIFY(autorizacao.Autorizar(QStringLiteral("super"), QStringLiteral("segredo")));
    QVERIFY(!autorizacao.Autorizar(QStringLiteral("super"), QStringLiteral("errada")));
    QVERIFY(!autorizacao.Autorizar(QStringLiteral("clara"), QStringLiteral("segredo")));
    // A blocked user is refused even with the right password.
    QVERIFY(banco().execute("UPDATE SIS_USUARIOS SET TP_BLOQUEADA = 'S' WHERE ID_USUARIO = 80"));
    QVERIFY(!autorizacao.Autorizar(QStringLiteral("super"), QStringLiteral("segredo")));
}

// The agreement form prints the Pix of its first instalment (the entry) to
// the receiver of the agreement's bank account, the company's here.
void TestCobranca::formularioComPixDaEntrada()
{
    // Gravar returns an empty text on success; the receiver is saved for the company.
    QCOMPARE(ConfiguracaoPix::Gravar(banco(), ConfiguracaoPix::Empresa,
                 { QStringLiteral("cobranca@quorvant.com.br"), QStringLiteral("Quorvant"), QStringLiteral("Santos") },
                 7, QDateTime::currentDateTime()),
        QString());
    abrirCliente(1);
    Acordo acordo(sistema(), *m_fiscaloria);
    QCOMPARE(acordo.Simular(termosComBanco()), Acordo::Resultado::Feito);
    FormularioAcordo formulario(sistema(), *m_fiscaloria->tblClientes, acordo);
    // The report must generate; on failure its error text is printed.
    QVERIFY2(formulario.relatorio().generate(), qPrintable(formulario.relatorio().error()));
    // The expected code comes from the same function, given the entry's 100,00, the receiver's
    // name and city in capitals and the entry's credit code without its space.
    const QString esperado = GerarPixCopiaECola(
        { QStringLiteral("cobranca@quorvant.com.br"), QStringLiteral("QUORVANT"), QStringLiteral("SANTOS"),
            Money::fromWhole(100), QStringLiteral("ENTRADAACORDO"),
            {} }).codigo;
    const QString dump = formulario.relatorio().document().dump();
    // The report dump must hold a qr-m element carrying exactly that code.
    QVERIFY2(dump.contains(QStringLiteral(" qr-m \"") + esperado + u'"'), qPrintable(dump));
}

// QTEST_MAIN creates the application object and runs each private slot in turn, with init before
// it and cleanup after it.
QTEST_MAIN(TestCobranca)
#include "tst_cobranca.moc"

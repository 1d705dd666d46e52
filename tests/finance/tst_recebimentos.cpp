/*
 * Exercises TdtmFiscaloria against an empty database built fresh for each test: init creates the
 * SistemaTeste and then the data module, and cleanup destroys them in the reverse order. Rows are
 * written straight through SQL by configurar and recebimento, then read or changed through the
 * module's Dataset objects, so each test checks what the module computes or writes back rather
 * than what it was given. hoje pins the test clock so overdue days and charges come out the same
 * on every run. Amounts are compared as Money whichever type a column hands back.
 */
#include "data/Dataset.h"
#include "finance/SaldoAtraso.h"
#include "finance/udtmFiscaloria.h"

#include "support/data/Consulta.h"
#include "support/system/SistemaTeste.h"

#include <QTest>

// The receivables of the finance module on a real database: their datasets,
// the defaults of a new receivable, the situation recomputed on save and the
// calculated columns of both receivable lists.
class TestRecebimentos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sqlDosDatasets_data();
    void sqlDosDatasets();
    void novoRecebimentoRecebePadroes_data();
    void novoRecebimentoRecebePadroes();
    void gravarRecalculaSituacao_data();
    void gravarRecalculaSituacao();
    void gravarGuardaCreditoELancamentoInformados();
    void encargosDaLista_data();
    void encargosDaLista();
    void extensoEImpostoDaLista();
    void outrosTiposFicamDeFora();
    void recebimentosDoCliente();
    void saldoEmAtrasoDoCliente();
    void listaDoClientePorJuncaoGravaNoRecebimento();
    void consultasDaLista();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    TdtmFiscaloria &fiscaloria() { return *m_fiscaloria; }
    // Reads the first value of a query's result, used to see what a post actually stored,
    // bypassing the datasets.
    QVariant valor(const QString &sql, const QVector<QVariant> &p = {})
    {
        return Consulta::Valor(sistema().IBODatabase, sql, p);
    }
    bool executar(const QString &sql, const QVector<QVariant> &p = {}) { return sistema().IBODatabase.execute(sql, p); }
    void configurar(double juros, double multa, double descontoDia, double descontoFixo);
    // Sets the test clock's current time to that day at a fixed time of day, so the module's
    // notion of today is under the test's control.
    void hoje(QDate dia) { m_teste->services.clock->current = QDateTime(dia, QTime(14, 5, 9)); }
    // Inserts an open receivable (situation 'A') of type 'R' by default against ledger account 10
    // by default; an invalid due date is stored as NULL.
    int recebimento(QDateTime vencimento, double documento, double descontoFixo = 0, QVariant conta = 10,
        QVariant recebido = {}, const QString &tipo = QStringLiteral("R"));

    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
    // Pre-incremented, so the first row gets 101. It is not reset in init; keys only need to be
    // unique within one fresh database.
    int m_proximo = 100;
};

namespace {

// Builds an expected amount from a decimal literal such as "153.18".
Money M(const char *texto)
{
    return Money::parse(QString::fromLatin1(texto)).value();
}

// A column may return Money or a plain number depending on how the dataset defines it; both become
// Money so comparisons with M(...) work either way.
Money Dinheiro(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromStoredDouble(v.toDouble());
}

// 6 January 2024 is a Saturday.
const QDate Sabado(2024, 1, 6);
// Monday is two days after Sabado and SextaSeguinte six days after it; the charge examples below
// rest on these gaps.
const QDate Segunda(2024, 1, 8);
const QDate SextaSeguinte(2024, 1, 12);

} // namespace

void TestRecebimentos::init()
{
    // A new empty database per test; the module is built afterwards because it takes the system by
    // reference.
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(sistema());
}

void TestRecebimentos::cleanup()
{
    // The module goes first because it refers to the system that m_teste owns.
    m_fiscaloria.reset();
    m_teste.reset();
}

void TestRecebimentos::configurar(double juros, double multa, double descontoDia, double descontoFixo)
{
    QVERIFY(executar("INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, PR_JUROS, PR_MULTA, PR_DESCONTO_DIA, "
                     "PR_DESCONTO_FIXO) VALUES (1, ?, ?, ?, ?)",
        { juros, multa, descontoDia, descontoFixo }));
}

int TestRecebimentos::recebimento(
    QDateTime vencimento, double documento, double descontoFixo, QVariant conta, QVariant recebido, const QString &tipo)
{
    const int id = ++m_proximo;
    const bool ok = executar("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, DT_VENCIMENTO, "
                             "VL_DOCUMENTO, VL_BOLETO_DESCONTO_FIXO, ID_CONTA_DEBITO, VL_RECEBIMENTO, TP_SITUACAO) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, 'A')",
        { id, tipo, vencimento.isValid() ? QVariant(vencimento) : QVariant(), documento, descontoFixo, conta,
            recebido });
    // Zero marks a failed insert; a caller locating by that key would then find nothing.
    return ok ? id : 0;
}

void TestRecebimentos::sqlDosDatasets_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("sql");
    // The SQL is compared character for character, line breaks and the doubled space in the
    // configuration query included, so reformatting a dataset's text fails here.
    QTest::newRow("tblRecebimentos")
        << "tblRecebimentos"
        << "SELECT * FROM FSC_RECEBIMENTOS\nWHERE TP_RECEBIMENTO = 'R'\nORDER BY DT_VENCIMENTO";
    QTest::newRow("tblClientesRecebimentos")
        << "tblClientesRecebimentos"
        << "SELECT * FROM FSC_RECEBIMENTOS\nWHERE ID_CONTA_DEBITO = :ID_PLANOCONTA\nAND TP_RECEBIMENTO='R'";
    QTest::newRow("tblConfiguracao") << "tblConfiguracao"
                                     << "SELECT * FROM  FSC_CONFIGURACAO";
    QTest::newRow("tblTiposRecebimento") << "tblTiposRecebimento"
                                         << "SELECT * FROM FSC_TIPOSRECEBIMENTO\nORDER BY TX_DESCRICAO";
    QTest::newRow("tblTiposDocumentos") << "tblTiposDocumentos"
                                        << "SELECT * FROM FSC_TIPOSDOCUMENTOS\nORDER BY TX_DESCRICAO";
    QTest::newRow("tblMensagens") << "tblMensagens"
                                  << "SELECT * FROM FSC_MENSAGENS\nORDER BY TX_MENSAGEM";
}

void TestRecebimentos::sqlDosDatasets()
{
    QFETCH(QString, nome);
    QFETCH(QString, sql);
    // Datasets are found by object name among the module's children, so each name must match the
    // objectName set on it.
    const Dataset *ds = fiscaloria().findChild<Dataset *>(nome);
    QVERIFY(ds);
    QCOMPARE(ds->sql(), sql);
    // Opening on the empty database shows the server accepts the text, not only that it matches.
    QVERIFY(const_cast<Dataset *>(ds)->open());
}

void TestRecebimentos::novoRecebimentoRecebePadroes_data()
{
    QTest::addColumn<bool>("comConfiguracao");
    QTest::addColumn<bool>("abrirConfiguracao");
    QTest::addColumn<QVariantList>("percentuais"); // juros, multa, desconto dia, desconto fixo
    // The boleto percentages are copied from the configuration only when its dataset is open and
    // holds a row; otherwise they stay zero.
    QTest::newRow("da configuração") << true << true << QVariantList { 0.03, 2.0, 0.05, 5.0 };
    QTest::newRow("configuração fechada") << true << false << QVariantList { 0.0, 0.0, 0.0, 0.0 };
    QTest::newRow("sem configuração") << false << true << QVariantList { 0.0, 0.0, 0.0, 0.0 };
}

void TestRecebimentos::novoRecebimentoRecebePadroes()
{
    QFETCH(bool, comConfiguracao);
    QFETCH(bool, abrirConfiguracao);
    QFETCH(QVariantList, percentuais);
    if (comConfiguracao)
        configurar(0.03, 2, 0.05, 5);
    if (abrirConfiguracao)
        QVERIFY(fiscaloria().tblConfiguracao->open());
    // SIS_CODIGOS holds the last key used for the table; with 41 stored, the appended row must
    // take 42.
    QVERIFY(sistema().IBODatabase.execute(
        "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('FSC_RECEBIMENTOS', 41)"));
    Dataset &r = *fiscaloria().tblRecebimentos;
    QVERIFY(r.open());
    QVERIFY(r.append());
    QCOMPARE(r.value("ID_RECEBIMENTO").toInt(), 42);
    // Each default is checked as "column=value" so a failure message names the column.
    const QStringList padroes { "TP_RECEBIMENTO=R", "TP_SITUACAO=A", "TP_CONFERIDO=N", "TP_CONTABILIZAR=N",
        "TP_CUSTO=N", "TP_LANCAMENTO=FSC" };
    for (const QString &p : padroes)
        QCOMPARE(p.section('=', 0, 0) + '=' + r.value(p.section('=', 0, 0)).toString(), p);
    // The launch date is filled with a day at midnight, with no time of day.
    QCOMPARE(r.value("DT_LANCAMENTO").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    const QStringList colunas { "PR_BOLETO_JUROS", "PR_BOLETO_MULTA", "PR_BOLETO_DESCONTO_DIA",
        "PR_BOLETO_DESCONTO_FIXO" };
    for (int i = 0; i < colunas.size(); ++i)
        QCOMPARE(Dinheiro(r.value(colunas[i])), Money::fromStoredDouble(percentuais[i].toDouble()));
    // A document amount lets the row be posted; the percentages must then be stored as plain
    // numbers equal to the defaults.
    r.setValue("VL_DOCUMENTO", 10.0);
    QVERIFY(r.post());
    for (int i = 0; i < colunas.size(); ++i)
        QCOMPARE(valor("SELECT " + colunas[i] + " FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = 42").toDouble(),
            percentuais[i].toDouble());
}

void TestRecebimentos::gravarRecalculaSituacao_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("prioridade");
    QTest::addColumn<QVariant>("documento");
    QTest::addColumn<QVariant>("recebido");
    QTest::addColumn<QString>("gravada");
    // Situation after post: no document and nothing received settles ('B'); with priority 'S' a
    // shortfall of up to five cents settles (99.95 of 100 does, 99.94 does not); without it 99.99
    // stays open; overpaying with 101 stays open; a settled row with nothing received reopens; 'X'
    // is never changed.
    QTest::newRow("zero sem nada recebido baixa") << "A"
                                                  << "" << QVariant() << QVariant() << "B";
    QTest::newRow("acordo 99,95 baixa") << "A"
                                        << "S" << QVariant(100.0) << QVariant(99.95) << "B";
    QTest::newRow("acordo 99,94 aberto") << "A"
                                         << "S" << QVariant(100.0) << QVariant(99.94) << "A";
    QTest::newRow("sem acordo 99,99 aberto") << "A"
                                             << "N" << QVariant(100.0) << QVariant(99.99) << "A";
    QTest::newRow("101,00 aberto") << "A"
                                   << "" << QVariant(100.0) << QVariant(101.0) << "A";
    QTest::newRow("baixado sem valores volta") << "B"
                                               << "" << QVariant(100.0) << QVariant() << "A";
    QTest::newRow("X fica X") << "X"
                              << "" << QVariant(100.0) << QVariant(100.0) << "X";
}

void TestRecebimentos::gravarRecalculaSituacao()
{
    QFETCH(QString, situacao);
    QFETCH(QString, prioridade);
    QFETCH(QVariant, documento);
    QFETCH(QVariant, recebido);
    QFETCH(QString, gravada);
    // Post must stamp this user id into ID_USUARIO.
    sistema().IdUsuarioAtual = 7;
    Dataset &r = *fiscaloria().tblRecebimentos;
    QVERIFY(r.open());
    QVERIFY(r.append());
    const int id = r.value("ID_RECEBIMENTO").toInt();
    r.setValue("TP_SITUACAO", situacao);
    r.setValue("TP_PRIORIDADE", prioridade);
    r.setValue("VL_DOCUMENTO", documento);
    r.setValue("VL_RECEBIMENTO", recebido);
    r.setValue("DT_RECEBIMENTO", QDateTime(QDate(2024, 1, 30), QTime(0, 0)));
    QVERIFY(r.post());
    // Besides the situation, post fills DT_CREDITO from DT_RECEBIMENTO, ID_LANCAMENTO with the
    // row's own key, and ID_USUARIO and DT_ATUALIZACAO from the current user and the clock.
    const QVector<QVariant> linha = sistema().IBODatabase.selectRow(
        "SELECT TP_SITUACAO, DT_CREDITO, ID_LANCAMENTO, ID_USUARIO, DT_ATUALIZACAO FROM FSC_RECEBIMENTOS "
        "WHERE ID_RECEBIMENTO = ?",
        { id });
    QCOMPARE(linha.value(0).toString(), gravada);
    QCOMPARE(linha.value(1).toDateTime(), QDateTime(QDate(2024, 1, 30), QTime(0, 0)));
    QCOMPARE(linha.value(2).toInt(), id);
    QCOMPARE(linha.value(3).toInt(), 7);
    QCOMPARE(linha.value(4).toDateTime(), m_teste->services.clock->current);

    // A later save finds the amounts again.
    if (situacao == "X")
        return;
    QVERIFY(r.edit());
    // Changing the amount must flip the situation: a settled row paid 1.0 reopens, an open one
    // paid exactly its document settles. Clearing the priority keeps the five-cent tolerance out
    // of it.
    r.setValue("VL_RECEBIMENTO", gravada == "B" ? QVariant(1.0) : documento);
    r.setValue("TP_PRIORIDADE", QString());
    QVERIFY(r.post());
    QCOMPARE(valor("SELECT TP_SITUACAO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?", { id }).toString(),
        gravada == "B" ? "A" : "B");
}

void TestRecebimentos::gravarGuardaCreditoELancamentoInformados()
{
    Dataset &r = *fiscaloria().tblRecebimentos;
    QVERIFY(r.open());
    QVERIFY(r.append());
    const int id = r.value("ID_RECEBIMENTO").toInt();
    // Values given explicitly must survive the post: the credit date is not overwritten by the
    // settlement date, nor the origin key by the row's own key.
    r.setValue("DT_CREDITO", QDateTime(QDate(2024, 1, 29), QTime(0, 0)));
    r.setValue("DT_RECEBIMENTO", QDateTime(QDate(2024, 1, 30), QTime(0, 0)));
    r.setValue("ID_LANCAMENTO", 900);
    r.setValue("TP_LANCAMENTO", QStringLiteral("CRM"));
    QVERIFY(r.post());
    QCOMPARE(
        valor("SELECT DT_CREDITO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?", { id }).toDate(), QDate(2024, 1, 29));
    QCOMPARE(valor("SELECT ID_LANCAMENTO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?", { id }).toInt(), 900);

    // Neither settlement nor credit date: both stay empty; a zero origin
    // becomes the receivable's own key.
    QVERIFY(r.append());
    const int outro = r.value("ID_RECEBIMENTO").toInt();
    r.setValue("ID_LANCAMENTO", 0);
    QVERIFY(r.post());
    QVERIFY(valor("SELECT DT_CREDITO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?", { outro }).isNull());
    QCOMPARE(valor("SELECT ID_LANCAMENTO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?", { outro }).toInt(), outro);
}

void TestRecebimentos::encargosDaLista_data()
{
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<bool>("abrirConfiguracao");
    QTest::addColumn<int>("dias");
    QTest::addColumn<Money>("desconto");
    QTest::addColumn<Money>("juros");
    QTest::addColumn<Money>("multa");
    QTest::addColumn<Money>("devido");
    // With 0.03% interest a day, a 2% fine and a fixed discount of 7.5 on 150: due Saturday and
    // seen the next Friday counts 4 days, as if due the following Monday, so interest is 150 ×
    // 0.0003 × 4 = 0.18, fine 3, owed 153.18. Seen on that Monday it is not late and the discount
    // applies: 150 − 7.5 = 142.5. With the configuration closed the days still count but nothing
    // is charged.
    QTest::newRow("sábado, sexta seguinte")
        << Sabado << SextaSeguinte << true << 4 << M("0") << M("0.18") << M("3") << M("153.18");
    QTest::newRow("sábado, segunda seguinte")
        << Sabado << Segunda << true << 0 << M("7.5") << M("0") << M("0") << M("142.5");
    QTest::newRow("configuração fechada")
        << Sabado << SextaSeguinte << false << 4 << M("0") << M("0") << M("0") << M("150");
}

void TestRecebimentos::encargosDaLista()
{
    QFETCH(QDate, vencimento);
    QFETCH(QDate, dia);
    QFETCH(bool, abrirConfiguracao);
    // The configuration's own fixed discount of 5 plays no part; the list subtracts the 7.5 stored
    // on the receivable.
    configurar(0.03, 2, 0, 5);
    if (abrirConfiguracao)
        QVERIFY(fiscaloria().tblConfiguracao->open());
    hoje(dia);
    recebimento(QDateTime(vencimento, QTime(0, 0)), 150, 7.5);
    Dataset &r = *fiscaloria().tblRecebimentos;
    QVERIFY(r.open());
    QCOMPARE(r.recordCount(), 1);
    // QTEST compares against the data column of the same name.
    QTEST(r.value("NR_DIAS_ATRASO").toInt(), "dias");
    QTEST(Dinheiro(r.value("VL_DESCONTO_ATUAL")), "desconto");
    QTEST(Dinheiro(r.value("VL_JUROS_ATUAL")), "juros");
    QTEST(Dinheiro(r.value("VL_MULTA_ATUAL")), "multa");
    QTEST(Dinheiro(r.value("VL_DEVIDO")), "devido");
    QCOMPARE(r.field("VL_DEVIDO").asMoney(), r.field("VL_DEVIDO").asMoney()); // read twice, same value
}

void TestRecebimentos::extensoEImpostoDaLista()
{
    // The received amount of −12.5 is what TX_EXTENSO spells out, with the sign after the words;
    // the 2% tax is taken on the document amount, 150 giving 3.
    recebimento(QDateTime(Segunda, QTime(0, 0)), 150, 0, 10, -12.5);
    recebimento(QDateTime(), 10.01, 0, 10, 1.0);
    Dataset &r = *fiscaloria().tblRecebimentos;
    QVERIFY(r.open());
    QVERIFY(r.locate("VL_DOCUMENTO", 150.0));
    QCOMPARE(r.value("TX_EXTENSO").toString(), QStringLiteral("(doze reais e cinqüenta centavos negativo)"));
    QCOMPARE(r.value("PR_IMPOSTO").toDouble(), 2.0);
    QCOMPARE(r.field("VL_IMPOSTO").asMoney(), M("3"));
    QVERIFY(r.locate("VL_DOCUMENTO", 10.01));
    QCOMPARE(r.value("TX_EXTENSO").toString(), QStringLiteral("(um real )"));
    // 2% of 10.01 is kept as 0.2002, not rounded to cents.
    QCOMPARE(r.field("VL_IMPOSTO").asMoney(), M("0.2002"));
    QCOMPARE(r.value("NR_DIAS_ATRASO").toInt(), 0); // no due date: never late
    QCOMPARE(r.field("VL_DEVIDO").asMoney(), M("10.01"));
}

void TestRecebimentos::outrosTiposFicamDeFora()
{
    // The client's ledger account 10 matches the receivables' default debit account, which is what
    // ties them to the client list.
    QVERIFY(executar("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (1, 'ANA', 10)"));
    const int nosso = recebimento(QDateTime(Segunda, QTime(0, 0)), 10);
    // Type 'P' and an empty type must be left out of both lists, leaving only the 'R' row.
    recebimento(QDateTime(Segunda, QTime(0, 0)), 20, 0, 10, {}, QStringLiteral("P"));
    recebimento(QDateTime(Segunda, QTime(0, 0)), 30, 0, 10, {}, QString());
    QVERIFY(fiscaloria().tblRecebimentos->open());
    QCOMPARE(fiscaloria().tblRecebimentos->recordCount(), 1);
    QCOMPARE(fiscaloria().tblRecebimentos->value("ID_RECEBIMENTO").toInt(), nosso);
    QVERIFY(fiscaloria().tblClientes->open());
    QVERIFY(fiscaloria().tblClientesRecebimentos->open());
    QCOMPARE(fiscaloria().tblClientesRecebimentos->recordCount(), 1);
    QCOMPARE(fiscaloria().tblClientesRecebimentos->value("ID_RECEBIMENTO").toInt(), nosso);
}

void TestRecebimentos::recebimentosDoCliente()
{
    QVERIFY(executar("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (1, 'ANA', 10)"));
    QVERIFY(executar("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (2, 'BIA', NULL)"));
    QVERIFY(executar("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (3, 'CAU', 30)"));
    hoje(Segunda);
    const int venceHoje = recebimento(QDateTime(Segunda, QTime(0, 0)), 100);
    const int sabado = recebimento(QDateTime(Sabado, QTime(0, 0)), 100);
    const int futuro = recebimento(QDateTime(SextaSeguinte, QTime(0, 0)), 100);
    recebimento(QDateTime(Sabado, QTime(0, 0)), 55, 0, 30);
    recebimento(QDateTime(Sabado, QTime(0, 0)), 77, 0, QVariant());
    // The client list charges with these module percentages, not the configuration table: 1%
    // interest a day and a 2% fine. Due today: fine only, 102. Due Saturday and seen Monday: 2
    // calendar days, interest 100 × 1% × 2 = 2, fine 2, debit 104. Due later: 100.
    fiscaloria().PercentualJuros = M("1");
    fiscaloria().PercentualMulta = M("2");
    fiscaloria().DataReferencia = QDate(); // the default: today

    Dataset &clientes = *fiscaloria().tblClientes;
    Dataset &r = *fiscaloria().tblClientesRecebimentos;
    QVERIFY(clientes.open());
    QVERIFY(r.open());
    QCOMPARE(clientes.value("TX_NOME").toString(), QStringLiteral("ANA"));
    // The detail list follows the current client's ledger account: ANA's account 10 has three
    // receivables; the one on account 30 and the one with no account are not hers.
    QCOMPARE(r.recordCount(), 3);
    struct Esperado
    {
        int id;
        int dias;
        Money juros, multa, debito;
    };
    const Esperado esperados[] = {
        { venceHoje, 0, M("0"), M("2"), M("102") },
        { sabado, 2, M("2"), M("2"), M("104") },
        { futuro, 0, M("0"), M("0"), M("100") },
    };
    for (const Esperado &e : esperados) {
        QVERIFY(r.locate("ID_RECEBIMENTO", e.id));
        QCOMPARE(r.value("NR_DIAS_ATRASO").toInt(), e.dias);
        QCOMPARE(r.field("VL_CALCULO_JUROS").asMoney(), e.juros);
        QCOMPARE(r.field("VL_CALCULO_MULTA").asMoney(), e.multa);
        QCOMPARE(r.field("VL_CALCULO_DEBITO").asMoney(), e.debito);
    }
    // A reference day set by a window (the collection's "Data Cálculo") is
    // the day the charges are computed for, and it is kept.
    fiscaloria().DataReferencia = SextaSeguinte;
    // Refresh recomputes with the new reference day: Saturday to the next Friday is 6 days, and
    // DataReferencia is not reset to today.
    QVERIFY(r.refresh());
    QVERIFY(r.locate("ID_RECEBIMENTO", sabado));
    QCOMPARE(r.value("NR_DIAS_ATRASO").toInt(), 6);
    QCOMPARE(fiscaloria().DataReferencia, SextaSeguinte);

    // Moving the client cursor re-reads the detail list without an explicit refresh.
    QVERIFY(clientes.locate("TX_NOME", QStringLiteral("BIA")));
    QCOMPARE(r.recordCount(), 0); // no ledger account: no receivables
    QVERIFY(clientes.locate("TX_NOME", QStringLiteral("CAU")));
    QCOMPARE(r.recordCount(), 1);
    QCOMPARE(r.field("VL_DOCUMENTO").asMoney(), M("55"));
}

// Only open receivables past their due date count, each by what is still
// owed on it; one due today or later, or settled, counts nothing.
void TestRecebimentos::saldoEmAtrasoDoCliente()
{
    QVERIFY(executar("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (1, 'ANA', 10)"));
    hoje(SextaSeguinte);
    const QDateTime sabado(Sabado, QTime(0, 0));
    // Owed per row: 100; 80 − 30.5 = 49.5; 50 − 70 counts nothing rather than −20; the 1000 is
    // settled; 400 is due today and 500 later; the 900 is on account 11. Total 100 + 49.5 = 149.5.
    recebimento(sabado, 100);
    recebimento(sabado, 80, 0, 10, 30.5);
    recebimento(sabado, 50, 0, 10, 70);
    const int quitado = recebimento(sabado, 1000, 0, 10, 1000);
    QVERIFY(executar("UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'B' WHERE ID_RECEBIMENTO = ?", { quitado }));
    recebimento(QDateTime(SextaSeguinte, QTime(0, 0)), 400);
    recebimento(QDateTime(SextaSeguinte.addDays(3), QTime(0, 0)), 500);
    recebimento(sabado, 900, 0, 11);

    Dataset &r = *fiscaloria().tblClientesRecebimentos;
    QCOMPARE(SaldoAtraso(r), Money()); // not read yet
    QVERIFY(fiscaloria().tblClientes->open());
    QVERIFY(r.open());
    // Six rows belong to account 10, every one but the 900, yet only two of them count toward the
    // balance.
    QCOMPARE(r.recordCount(), 6);
    QCOMPARE(SaldoAtraso(r), M("149.5"));
}

void TestRecebimentos::listaDoClientePorJuncaoGravaNoRecebimento()
{
    QVERIFY(executar("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA) VALUES (1, 'ANA', 10)"));
    const int id = recebimento(QDateTime(Segunda, QTime(0, 0)), 10);
    Dataset &r = *fiscaloria().tblClientesRecebimentos;
    // The detail SQL is replaced by a join of clients and receivables; the edit must still be
    // written to FSC_RECEBIMENTOS alone, leaving the client row untouched.
    r.setSql(
        " SELECT  FSC_RECEBIMENTOS.*  FROM  FSC_CLIENTES, FSC_RECEBIMENTOS  WHERE "
        "FSC_RECEBIMENTOS.ID_CONTA_DEBITO = FSC_CLIENTES.ID_PLANOCONTA  AND FSC_RECEBIMENTOS.TP_RECEBIMENTO = 'R'");
    QVERIFY(r.open());
    QCOMPARE(r.recordCount(), 1);
    QVERIFY(r.edit());
    r.setValue("TP_PRIORIDADE", QStringLiteral("S"));
    QVERIFY(r.post());
    QCOMPARE(valor("SELECT TP_PRIORIDADE FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?", { id }).toString(),
        QStringLiteral("S"));
    QVERIFY(valor("SELECT TX_NOME FROM FSC_CLIENTES WHERE ID_CLIENTE = 1").toString() == QStringLiteral("ANA"));
}

void TestRecebimentos::consultasDaLista()
{
    QVERIFY(executar("INSERT INTO FSC_TIPOSDOCUMENTOS (ID_TIPODOCUMENTO, TX_DESCRICAO) VALUES (3, 'Duplicata')"));
    QVERIFY(executar("INSERT INTO FSC_TIPOSRECEBIMENTO (ID_TIPORECEBIMENTO, TX_DESCRICAO) VALUES (4, 'Mensalidade')"));
    // Account 10 is the debit account named ANA, 11 the credit account and 12 the revenue account
    // that the lookups must name.
    QVERIFY(executar("INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_GRUPO, TP_SITUACAO, "
                     "TP_CONTACORRENTE) VALUES (10, 'ANA', 'A', 'A', 'A', 'N')"));
    QVERIFY(executar("INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_GRUPO, TP_SITUACAO, "
                     "TP_CONTACORRENTE) VALUES (11, 'CAIXA', 'A', 'A', 'A', 'S')"));
    QVERIFY(executar("INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_GRUPO, TP_SITUACAO, "
                     "TP_CONTACORRENTE) VALUES (12, 'VENDAS', 'A', 'R', 'A', 'N')"));
    QVERIFY(executar("INSERT INTO FSC_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (5, 'LOJA', 'A')"));
    QVERIFY(executar("INSERT INTO FSC_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (6, 'Boleto')"));
    // recebimento sets only the debit account, so the other links to each lookup table are set
    // here by UPDATE.
    const int id = recebimento(QDateTime(Segunda, QTime(0, 0)), 10);
    QVERIFY(executar("UPDATE FSC_RECEBIMENTOS SET ID_TIPODOCUMENTO = 3, ID_TIPORECEBIMENTO = 4, "
                     "ID_CONTA_CREDITO = 11, ID_CONTA_RECEITA = 12, ID_CENTROCUSTO = 5, ID_FORMA_CREDITO = 6 "
                     "WHERE ID_RECEBIMENTO = ?",
        { id }));

    struct Consulta
    {
        const char *coluna;
        // Pointer to the module member holding the lookup's source dataset, read for this module
        // through .* in the loop.
        Dataset *TdtmFiscaloria::*origem;
        const char *texto;
    };
    const Consulta consultas[] = {
        { "TX_TIPODOCUMENTO", &TdtmFiscaloria::tblTiposDocumentos, "Duplicata" },
        { "TX_TIPORECEBIMENTO", &TdtmFiscaloria::tblTiposRecebimento, "Mensalidade" },
        { "TX_CLIENTE", &TdtmFiscaloria::tblContasDebito, "ANA" },
        { "TX_CONTACORRENTE", &TdtmFiscaloria::tblContasCorrente, "CAIXA" },
        { "TX_CONTA_RECEITA", &TdtmFiscaloria::tblContasReceitas, "VENDAS" },
        { "TX_CENTROCUSTO", &TdtmFiscaloria::tblCentrosCusto, "LOJA" },
        { "TX_FORMA_CREDITO", &TdtmFiscaloria::tblFormasRecebimento, "Boleto" },
    };
    Dataset &r = *fiscaloria().tblRecebimentos;
    QVERIFY(r.open());
    int conferidas = 0;
    for (const Consulta &c : consultas) {
        Dataset *origem = fiscaloria().*c.origem;
        // The lookup column must exist on the list even when its source dataset is absent.
        QVERIFY(r.fieldIndex(c.coluna) >= 0);
        if (!origem) // a list of the chart of accounts not built in this module
            continue;
        QVERIFY(origem->open());
        QCOMPARE(r.value(c.coluna).toString(), QString::fromUtf8(c.texto));
        ++conferidas;
    }
    // Keeps the loop from passing with every lookup skipped: at least two must have been compared.
    QVERIFY(conferidas >= 2);
}

QTEST_GUILESS_MAIN(TestRecebimentos)
#include "tst_recebimentos.moc"

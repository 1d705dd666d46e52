/*
 * Exercises the finance module's account rules against an empty test database, with user 7 and a
 * fixed test clock. init builds a fresh system and TdtmFiscaloria for each test and writes one
 * configuration row holding the four group codes and the bank-account classification. configurar
 * can rewrite that row later and closes the module's configuration dataset. novaConta appends and
 * posts an account through the module's own plan-of-accounts dataset, so the post-time rules
 * (group, stamp, list rereads) run as they would in the module. The other tests seed tables with
 * direct SQL, open the module's datasets and compare their rows and counts with what the database
 * holds.
 */
#include "data/Dataset.h"
#include "finance/GrupoConta.h"
#include "finance/udtmFiscaloria.h"

#include "support/data/Consulta.h"
#include "support/system/SistemaTeste.h"

#include <QTest>

// The chart of accounts and the bank accounts of the finance module: the
// group of an account, its defaults, key and stamp, the pick lists kept
// current, the cost centres and receiving forms with their details, and the
// ledger account of a bank account.
class TestRegrasContas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void grupoDaClassificacao_data();
    void grupoDaClassificacao();
    void contaNovaRecebeChaveEPadroes();
    void grupoECarimboAoPostar_data();
    void grupoECarimboAoPostar();
    void listasAbertasMostramAContaPostada();
    void titulosDasReceitasEDespesas();
    void centrosCustoAbremOsPais();
    void formasTrazemPrazosETaxas();
    void contaBancaria_data();
    void contaBancaria();
    void soAsListasDaContaRelidas_data();
    void soAsListasDaContaRelidas();
    void indicesDasListasNaPartida();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    // Used below for COUNT(*) results and single-field reads, which the callers turn into numbers
    // or text with toInt or toString.
    QVariant consultar(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    void configurar(const QVector<QVariant> &codigos);
    // Returns the new key, or 0 when the dataset cannot open, append or post, so every caller
    // checks for a key above 0.
    int novaConta(
        const QString &classificacao, const QString &titulo, const QString &contaCorrente = QStringLiteral("N"));

    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmFiscaloria> m_modulo;
};

void TestRegrasContas::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    // User 7 is the value later tests expect to find in the ID_USUARIO stamp columns.
    sistema().IdUsuarioAtual = 7;
    m_modulo = std::make_unique<TdtmFiscaloria>(sistema());
    // Created here only when the module has none, with a SELECT over FSC_CONFIGURACAO, so
    // configurar always has a dataset to close.
    if (!m_modulo->tblConfiguracao)
        m_modulo->tblConfiguracao = sistema().NovoDataset(
            m_modulo.get(), QStringLiteral("tblConfiguracao"), QStringLiteral("SELECT * FROM  FSC_CONFIGURACAO"));
    // Default codes, in column order: groups 1 to 4 for assets, liabilities, revenue and expenses,
    // and 1.1.02 as the classification for bank ledger accounts. Tests that need other codes call
    // configurar again.
    configurar({ "1", "2", "3", "4", "1.1.02" });
}

void TestRegrasContas::cleanup()
{
    // The module is released before the system it was built from.
    m_modulo.reset();
    m_teste.reset();
}

// The group codes (assets, liabilities, revenue, expenses) and the
// classification of bank ledger accounts.
void TestRegrasContas::configurar(const QVector<QVariant> &codigos)
{
    // The table is emptied first so that exactly one row, ID 1, holds the codes.
    QVERIFY(banco().execute(QStringLiteral("DELETE FROM FSC_CONFIGURACAO")));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_ATIVO, "
                                           "CD_CONTA_PASSIVO, CD_CONTA_RECEITAS, CD_CONTA_DESPESAS, "
                                           "CD_CONTA_CONTASBANCARIAS) VALUES (1, ?, ?, ?, ?, ?)"),
        codigos));
    // Closed so that nothing read before the rewrite stays open; the next use has to read the
    // table again and sees the new codes.
    m_modulo->tblConfiguracao->close();
}

int TestRegrasContas::novaConta(const QString &classificacao, const QString &titulo, const QString &contaCorrente)
{
    Dataset &contas = *m_modulo->tblPlanoContas;
    // Opens the dataset only when it is not already active, so a list the test has opened and
    // positioned is kept as it is.
    if (!contas.isActive() && !contas.open())
        return 0;
    if (!contas.append())
        return 0;
    contas.setValue(QStringLiteral("CD_CLASSIFICACAO"), classificacao);
    contas.setValue(QStringLiteral("TX_TITULO"), titulo);
    contas.setValue(QStringLiteral("TP_CONTA"), QStringLiteral("A"));
    contas.setValue(QStringLiteral("TP_CONTACORRENTE"), contaCorrente);
    // The key is read after the post; several tests rely on the dataset staying on the row just
    // posted.
    return contas.post() ? contas.value(QStringLiteral("ID_PLANOCONTA")).toInt() : 0;
}

void TestRegrasContas::grupoDaClassificacao_data()
{
    QTest::addColumn<QString>("classificacao");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("grupo");
    // Codes in the order assets, liabilities, revenue, expenses, matching the four-element list
    // passed to GrupoDaClassificacao.
    const QStringList usuais { "1", "2", "3", "4" };
    QTest::newRow("ativo") << "1.1.01" << usuais << "A";
    QTest::newRow("passivo") << "2.01" << usuais << "P";
    QTest::newRow("receitas") << "3" << usuais << "R";
    QTest::newRow("despesas") << "4.9" << usuais << "D";
    QTest::newRow("nenhum") << "5.1" << usuais << QString();
    QTest::newRow("vazia") << "" << usuais << QString();
    // With an empty classification and four empty codes, every group matches and expenses, checked
    // last, wins. The next rows show the same last-match rule and its limits.
    QTest::newRow("vazia com códigos vazios") << "" << QStringList { "", "", "", "" } << "D";
    // A two-character code gives no group, even though 11.01 begins with 11.
    QTest::newRow("código de dois caracteres") << "11.01" << QStringList { "11", "2", "3", "4" } << QString();
    QTest::newRow("códigos iguais: o último decide") << "1.01" << QStringList { "1", "1", "3", "4" } << "P";
    // Codes are compared case-sensitively: a does not match A.
    QTest::newRow("maiúsculas e minúsculas") << "a.01" << QStringList { "A", "2", "3", "4" } << QString();
    // Codes need not be digits; letters match as well.
    QTest::newRow("letras") << "R.01" << QStringList { "A", "P", "R", "D" } << "R";
}

void TestRegrasContas::grupoDaClassificacao()
{
    QFETCH(QString, classificacao);
    QFETCH(QStringList, codigos);
    QFETCH(QString, grupo);
    const QString obtido = GrupoDaClassificacao(classificacao, { codigos[0], codigos[1], codigos[2], codigos[3] });
    QCOMPARE(obtido, grupo);
    // QString equality treats null and empty strings as equal, so this line checks that "no group"
    // comes back as a null string, not an empty one.
    QCOMPARE(obtido.isNull(), grupo.isNull());
}

void TestRegrasContas::contaNovaRecebeChaveEPadroes()
{
    Dataset &contas = *m_modulo->tblPlanoContas;
    QVERIFY(contas.open());
    QVERIFY(contas.append());
    // append assigns the key at once, taken from the SIS_CODIGOS counter for FSC_PLANOCONTAS, and
    // the module keeps a copy of it in IdPlanoContaGuardado.
    const int chave = contas.value(QStringLiteral("ID_PLANOCONTA")).toInt();
    QVERIFY(chave > 0);
    QCOMPARE(consultar(QStringLiteral("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'FSC_PLANOCONTAS'")).toInt(),
        chave);
    QCOMPARE(m_modulo->IdPlanoContaGuardado, chave);
    const QStringList campos { "TP_CONTACORRENTE", "TP_SITUACAO", "TP_CUSTO", "TP_CONTABILIZAR", "TP_APROPRIACAO" };
    QStringList valores;
    for (const QString &c : campos)
        valores << contas.value(c).toString();
    // Defaults filled in on append, listed in the same order as campos.
    QCOMPARE(valores, QStringList({ "N", "A", "D", "N", "D" }));
    contas.cancel();
    QVERIFY(contas.append());
    QCOMPARE(contas.value(QStringLiteral("ID_PLANOCONTA")).toInt(), chave + 1); // a cancelled key is not reused
    contas.cancel();
}

void TestRegrasContas::grupoECarimboAoPostar_data()
{
    QTest::addColumn<QVector<QVariant>>("codigos");
    QTest::addColumn<QString>("classificacao");
    QTest::addColumn<QVariant>("grupo");
    // The fifth code is the bank-account classification, which these rows do not use.
    const QVector<QVariant> usuais { "1", "2", "3", "4", "1.1.02" };
    QTest::newRow("ativo") << usuais << "1.1.01.0001" << QVariant("A");
    QTest::newRow("despesas") << usuais << "4.2" << QVariant("D");
    QTest::newRow("sem grupo") << usuais << "9.1" << QVariant();
    // Five null codes act like empty ones: an empty classification falls into expenses, just as in
    // grupoDaClassificacao.
    QTest::newRow("vazia com códigos nulos") << QVector<QVariant>(5) << "" << QVariant("D");
    QTest::newRow("código de dois caracteres")
        << QVector<QVariant> { "11", "2", "3", "4", "" } << "11.01" << QVariant();
}

void TestRegrasContas::grupoECarimboAoPostar()
{
    QFETCH(QVector<QVariant>, codigos);
    QFETCH(QString, classificacao);
    QFETCH(QVariant, grupo);
    configurar(codigos);
    const int chave = novaConta(classificacao, QStringLiteral("Conta"));
    QVERIFY(chave > 0);
    const QVector<QVariant> linha = banco().selectRow(
        QStringLiteral("SELECT TP_GRUPO, ID_USUARIO, DT_ATUALIZACAO FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = ?"),
        { chave });
    // Both nullness and text are compared, because toString alone would make a null group and an
    // empty one look the same.
    QCOMPARE(linha.value(0).isNull(), grupo.isNull());
    QCOMPARE(linha.value(0).toString(), grupo.toString());
    QCOMPARE(linha.value(1).toInt(), 7);
    // The stamp must equal the fixed test clock, so it can be compared exactly.
    QCOMPARE(linha.value(2).toDateTime(), m_teste->services.clock->current);

    // A group set by hand is derived again on the next post.
    Dataset &contas = *m_modulo->tblPlanoContas;
    // The dataset is still on the row novaConta posted.
    QCOMPARE(contas.value(QStringLiteral("ID_PLANOCONTA")).toInt(), chave);
    QVERIFY(contas.edit());
    contas.setValue(QStringLiteral("TP_GRUPO"), QStringLiteral("X"));
    QVERIFY(contas.post());
    QCOMPARE(
        consultar(QStringLiteral("SELECT TP_GRUPO FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = ?"), { chave }).toString(),
        grupo.toString());
}

void TestRegrasContas::listasAbertasMostramAContaPostada()
{
    TdtmFiscaloria &m = *m_modulo;
    QVERIFY(m.tblContasDebito->open());
    QVERIFY(m.tblContasCorrente->open());
    QVERIFY(m.tblPlanoContas->open());
    // Both classifications start with code 1, so both accounts are assets; only caixa has
    // TP_CONTACORRENTE set to S.
    const int outra = novaConta(QStringLiteral("1.9"), QStringLiteral("Zeta"));
    const int caixa = novaConta(QStringLiteral("1.1"), QStringLiteral("Alfa"), QStringLiteral("S"));
    QVERIFY(outra > 0 && caixa > 0);
    // The posted row stays current although the list was read again.
    QCOMPARE(m.tblPlanoContas->value(QStringLiteral("ID_PLANOCONTA")).toInt(), caixa);
    QCOMPARE(m.tblPlanoContas->recordCount(), 2);
    QCOMPARE(m.tblContasDebito->recordCount(), 2);
    QCOMPARE(m.tblContasCorrente->recordCount(), 1);
    // Lists that were never opened stay closed after a post; posting does not open them.
    QVERIFY(!m.tblContasCredito->isActive());
    QVERIFY(!m.tblContasReceitas->isActive());

    // An inactive account leaves the lists; one without a group is in none.
    QVERIFY(m.tblPlanoContas->edit());
    // Marks caixa, the current row, inactive; it then drops out of both the debit list and the
    // current-account list.
    m.tblPlanoContas->setValue(QStringLiteral("TP_SITUACAO"), QStringLiteral("I"));
    QVERIFY(m.tblPlanoContas->post());
    QCOMPARE(m.tblContasDebito->recordCount(), 1);
    QCOMPARE(m.tblContasCorrente->recordCount(), 0);
    QVERIFY(novaConta(QStringLiteral("8"), QStringLiteral("Sem grupo"), QStringLiteral("S")) > 0);
    QCOMPARE(m.tblContasDebito->recordCount(), 1);
    QCOMPARE(m.tblContasCorrente->recordCount(), 1);
}

void TestRegrasContas::titulosDasReceitasEDespesas()
{
    QVERIFY(novaConta(QStringLiteral("3.1.01"), QStringLiteral("Vendas")) > 0);
    QVERIFY(novaConta(QStringLiteral("4.1.01"), QStringLiteral("Aluguel")) > 0);
    // Opened after the posts, so both lists read the new accounts from the database.
    QVERIFY(m_modulo->tblContasReceitas->open());
    QVERIFY(m_modulo->tblContasDespesas->open());
    // The title column joins title and classification: Vendas with 3.1.01 gives "Vendas (3.1.01)".
    QCOMPARE(m_modulo->tblContasReceitas->value(QStringLiteral("TX_TITULO_RECEITA")).toString(),
        QStringLiteral("Vendas (3.1.01)"));
    QCOMPARE(m_modulo->tblContasDespesas->value(QStringLiteral("TX_TITULO_DESPESA")).toString(),
        QStringLiteral("Aluguel (4.1.01)"));
    QCOMPARE(consultar(QStringLiteral("SELECT COUNT(*) FROM FSC_PLANOCONTAS WHERE TP_GRUPO = 'R'")).toInt(), 1);
}

void TestRegrasContas::centrosCustoAbremOsPais()
{
    // Centre 3 is inactive; each centre's classification is its id as text.
    for (const auto &[id, titulo, situacao] :
        { std::tuple { 1, "Loja A", "A" }, { 2, "Loja B", "A" }, { 3, "Loja C", "I" } })
        QVERIFY(
            banco().execute(QStringLiteral("INSERT INTO FSC_CENTROSCUSTO (ID_CENTROCUSTO, CD_CLASSIFICACAO, TX_TITULO, "
                                           "TP_SITUACAO) VALUES (?, ?, ?, ?)"),
                { id, QString::number(id), QLatin1String(titulo), QLatin1String(situacao) }));
    TdtmFiscaloria &m = *m_modulo;
    // The parent list stays closed until opening the cost-centre list opens it too.
    QVERIFY(!m.tblCentrosCustoPai->isActive());
    QVERIFY(m.tblCentrosCusto->open());
    QCOMPARE(m.tblCentrosCusto->recordCount(), 2); // the inactive one is not offered
    QVERIFY(m.tblCentrosCustoPai->isActive());
    QCOMPARE(m.tblCentrosCustoPai->recordCount(), 2);
    // The parent list starts on Loja B. Once the cost-centre list moves one row, it sits on centre
    // 1, so it follows the cost-centre list's current row.
    QCOMPARE(m.tblCentrosCustoPai->value(QStringLiteral("TX_TITULO")).toString(), QStringLiteral("Loja B"));
    m.tblCentrosCusto->next();
    QCOMPARE(m.tblCentrosCustoPai->value(QStringLiteral("ID_CENTROCUSTO")).toInt(), 1);
}

void TestRegrasContas::formasTrazemPrazosETaxas()
{
    // RDB$DATABASE is Firebird's one-row system table; selecting from it joined with UNION ALL
    // inserts several rows in one statement.
    QVERIFY(banco().execute(
        QStringLiteral("INSERT INTO FSC_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) "
                       "SELECT 1, 'Boleto' FROM RDB$DATABASE UNION ALL SELECT 2, 'Cartão' FROM RDB$DATABASE")));
    // Only form 2, Cartão, gets a term and a rate.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_FORMASRECEBIMENTO_PRAZOS (ID_ITEM, ID_FORMARECEBIMENTO, "
                                           "ID_PRAZORECEBIMENTO) VALUES (1, 2, 10)")));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_FORMASRECEBIMENTO_TAXAS (ID_ITEM, ID_FORMARECEBIMENTO, "
                                           "PR_TAXA_CREDITO) VALUES (1, 2, 2.5)")));
    // Three terms, of types P, F and X.
    QVERIFY(banco().execute(
        QStringLiteral("INSERT INTO FSC_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO) "
                       "SELECT 10, '30/60', 'P' FROM RDB$DATABASE UNION ALL "
                       "SELECT 11, 'Dia 10', 'F' FROM RDB$DATABASE UNION ALL "
                       "SELECT 12, 'Outro', 'X' FROM RDB$DATABASE")));
    TdtmFiscaloria &m = *m_modulo;
    QVERIFY(m.tblFormasRecebimento->open());
    QVERIFY(m.tblFormasRecebimentoPrazos->open());
    QVERIFY(m.tblFormasRecebimentoTaxas->open());
    // The detail lists follow the current form: Boleto, the first row, has no term.
    QCOMPARE(m.tblFormasRecebimentoPrazos->recordCount(), 0);
    m.tblFormasRecebimento->next();
    QCOMPARE(m.tblFormasRecebimentoPrazos->value(QStringLiteral("ID_PRAZORECEBIMENTO")).toInt(), 10);
    QCOMPARE(m.tblFormasRecebimentoTaxas->value(QStringLiteral("PR_TAXA_CREDITO")).toDouble(), 2.5);
    // Of the three terms, the full list holds two and each of the other two lists holds one.
    for (const auto &[lista, quantos] : { std::pair { m.tblPrazosRecebimento, 2 }, { m.tblPrazosRecebimentoParc, 1 },
             { m.tblPrazosRecebimentoFixo, 1 } }) {
        QVERIFY(lista->open());
        QCOMPARE(lista->recordCount(), quantos);
    }
}

void TestRegrasContas::contaBancaria_data()
{
    QTest::addColumn<QString>("cadastroAberto");
    QTest::addColumn<int>("contaAnterior"); // 0: none; -1: a key naming no account
    QTest::addColumn<int>("contasCriadas");
    QTest::addColumn<QString>("tituloDaConta");

    QTest::newRow("nova conta com o cadastro aberto") << "C" << 0 << 1 << "Banco Um";
    QTest::newRow("conta existente renomeada") << "C" << 1 << 0 << "Banco Um";
    QTest::newRow("conta inexistente intocada") << "C" << -1 << 0 << "";
    QTest::newRow("cadastro fechado: só o carimbo") << "" << 0 << 0 << "";
}

void TestRegrasContas::contaBancaria()
{
    QFETCH(QString, cadastroAberto);
    QFETCH(int, contaAnterior);
    QFETCH(int, contasCriadas);
    QFETCH(QString, tituloDaConta);
    TdtmFiscaloria &m = *m_modulo;
    // contaDoBanco is the ledger key linked to the bank account: a real account, 999 for a key
    // with no account behind it, or 0 for none, which is stored as NULL.
    int contaDoBanco = contaAnterior;
    if (contaAnterior > 0)
        contaDoBanco = novaConta(QStringLiteral("1.1.02"), QStringLiteral("Velho"), QStringLiteral("S"));
    else if (contaAnterior < 0)
        contaDoBanco = 999;
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, TX_DESCRICAO, "
                                           "TP_SITUACAO, ID_PLANOCONTA) VALUES (1, 'Banco Um', 'A', ?)"),
        { contaDoBanco ? QVariant(contaDoBanco) : QVariant() }));
    // Counted before the post, so the count afterwards measures only the accounts the post
    // creates.
    const int antes = consultar(QStringLiteral("SELECT COUNT(*) FROM FSC_PLANOCONTAS")).toInt();
    // Opened now so that the check at the end can find a newly created account already in the
    // list.
    QVERIFY(m.tblContasCorrente->open());

    // With "C" the post creates or renames the ledger account; with an empty value only the stamp
    // and the edited field are written.
    m.CadastroAberto = cadastroAberto;
    QVERIFY(m.tblContasBancarias->open());
    QVERIFY(m.tblContasBancarias->edit());
    // Editing any field and posting runs the post rules; CD_DOCUMENTO shows that the edit itself
    // is also saved.
    m.tblContasBancarias->setValue(QStringLiteral("CD_DOCUMENTO"), QStringLiteral("000124"));
    QVERIFY(m.tblContasBancarias->post());

    QCOMPARE(consultar(QStringLiteral("SELECT COUNT(*) FROM FSC_PLANOCONTAS")).toInt(), antes + contasCriadas);
    const QVector<QVariant> bancaria = banco().selectRow(
        QStringLiteral("SELECT ID_PLANOCONTA, ID_USUARIO, DT_ATUALIZACAO, CD_DOCUMENTO FROM FSC_CONTASBANCARIAS"));
    QCOMPARE(bancaria.value(1).toInt(), 7);
    QCOMPARE(bancaria.value(2).toDateTime(), m_teste->services.clock->current);
    QCOMPARE(bancaria.value(3).toString(), QStringLiteral("000124"));
    // A created account is the current row of tblPlanoContas after the post.
    if (contasCriadas)
        contaDoBanco = m.tblPlanoContas->value(QStringLiteral("ID_PLANOCONTA")).toInt();
    // In the closed case the key stays NULL, which toInt reads as 0.
    QCOMPARE(bancaria.value(0).toInt(), contaDoBanco);
    QCOMPARE(
        consultar(QStringLiteral("SELECT TX_TITULO FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = ?"), { contaDoBanco })
            .toString(),
        tituloDaConta.isEmpty() && contaAnterior > 0 ? QStringLiteral("Velho") : tituloDaConta);
    if (contasCriadas) {
        const QVector<QVariant> conta = banco().selectRow(
            QStringLiteral("SELECT CD_CLASSIFICACAO, TP_CONTA, TP_ORIGEM, TP_ACESSO, TP_CONTACORRENTE, TP_SITUACAO, "
                           "TP_GRUPO FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = ?"),
            { contaDoBanco });
        QStringList valores;
        for (const QVariant &v : conta)
            valores << v.toString();
        // The classification is the configured bank classification 1.1.02, and group A follows
        // from its first code, 1.
        QCOMPARE(valores, QStringList({ "1.1.02", "A", "D", "S", "S", "A", "A" }));
        // Listed at once among the current accounts.
        QVERIFY(m.tblContasCorrente->locate(QStringLiteral("ID_PLANOCONTA"), contaDoBanco));
    }
}

void TestRegrasContas::soAsListasDaContaRelidas_data()
{
    QTest::addColumn<QString>("classificacao");
    QTest::addColumn<QString>("contaCorrente");
    QTest::addColumn<QStringList>("relidas");
    QTest::newRow("conta de cliente") << "1.1.03"
                                      << "N" << QStringList { "tblContasDebito" };
    QTest::newRow("caixa") << "1.1.01"
                           << "S" << QStringList { "tblContasDebito", "tblContasCorrente" };
    QTest::newRow("fornecedor") << "2.1"
                                << "N" << QStringList { "tblContasCredito" };
    QTest::newRow("receita") << "3.1"
                             << "N" << QStringList { "tblContasReceitas" };
    QTest::newRow("despesa") << "4.1"
                             << "N" << QStringList { "tblContasDespesas" };
    // Classification 8 matches no group code, so no list is read again.
    QTest::newRow("sem grupo") << "8"
                               << "N" << QStringList();
}

// A posted account reads again only the open pick lists it belongs to: a
// client's account (one per client) leaves the revenue, expense and current
// account lists alone.
void TestRegrasContas::soAsListasDaContaRelidas()
{
    QFETCH(QString, classificacao);
    QFETCH(QString, contaCorrente);
    QFETCH(QStringList, relidas);
    TdtmFiscaloria &m = *m_modulo;
    QStringList lidas;
    // Each list is opened before the handler is connected, so only the reads caused by the post
    // are recorded.
    for (Dataset *lista :
        { m.tblContasDebito, m.tblContasCredito, m.tblContasReceitas, m.tblContasDespesas, m.tblContasCorrente }) {
        QVERIFY(lista->open());
        // Records the object name of each list that opens again, in order; relidas gives the order
        // expected.
        connect(lista, &Dataset::afterOpen, this, [&lidas](Dataset *ds) { lidas << ds->objectName(); });
    }
    QVERIFY(novaConta(classificacao, QStringLiteral("Nova"), contaCorrente) > 0);
    QCOMPARE(lidas, relidas);
    for (const QString &nome : std::as_const(relidas))
        QCOMPARE(m.findChild<Dataset *>(nome)->recordCount(), 1);
}

// A database made before the account lists had their indexes gets them
// when the finance module starts.
void TestRegrasContas::indicesDasListasNaPartida()
{
    // The module is destroyed first, so the start-up work runs again in the constructor below,
    // this time against the database without the indexes.
    m_modulo.reset();
    const QStringList indices { "IX_FSC_PLANOCONTAS_TP_GRUPO", "IX_FSC_PLANOCONTAS_TP_CONTACOR" };
    const QString existe = QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?");
    for (const QString &indice : indices) {
        // executeDirect runs the DDL; each drop is then confirmed in the RDB$INDICES system table.
        QVERIFY(banco().executeDirect(QStringLiteral("DROP INDEX ") + indice));
        QCOMPARE(consultar(existe, { indice }).toInt(), 0);
    }
    m_modulo = std::make_unique<TdtmFiscaloria>(sistema());
    for (const QString &indice : indices)
        QCOMPARE(consultar(existe, { indice }).toInt(), 1);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestRegrasContas)
#include "tst_regrascontas.moc"

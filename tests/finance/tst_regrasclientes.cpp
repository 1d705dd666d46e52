/*
 * Tests the client rules of the finance module against a real database that is built afresh for
 * each test function. init opens the client table with the registry mode set to 'C', and cleanup
 * destroys the module before the system it was built on. Each test drives the client dataset
 * through append and setValue, then through the rules' Gravar or ApagarCliente or the dataset's
 * own post and remove. It reads the outcome back with single-value SQL through consulta, so it
 * checks what reached the database. The test prompter records the messages shown, and a fixed
 * clock and user id give the stamps known values; each _data function feeds one row per case to
 * the test of the same name.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/InscricaoEstadual.h"
#include "finance/RegrasClientes.h"
#include "finance/VerificacoesCliente.h"
#include "finance/udtmFiscaloria.h"
#include "funcoes/uFuncoes.h"
#include "suite/udtmMerka.h"

#include "support/data/Consulta.h"
#include "support/system/SistemaTeste.h"

#include <QTest>

// The client rules on a real database: defaults, code, the client's ledger
// account written with the client or not at all, address copies, stamps,
// calculated columns, the children, the delete with its children and the
// checks a client window makes.
class TestRegrasClientes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so each one starts with an empty database, a single
    // settings row and the client table open.
    void init();
    void cleanup();
    void novoClienteRecebePadroes();
    void codigoDoCliente_data();
    void codigoDoCliente();
    void contaCriadaComOCliente();
    void situacaoDaConta_data();
    void situacaoDaConta();
    void contaSoComCadastroAberto();
    void contaApagadaComOCliente();
    void gravacaoFalhaSemConta_data();
    void gravacaoFalhaSemConta();
    void apagarComRecebimentosRecusado_data();
    void apagarComRecebimentosRecusado();
    void apagarComFilhosTudoOuNada();
    void copiasDoEndereco_data();
    void copiasDoEndereco();
    void camposCalculados_data();
    void camposCalculados();
    void filhoSalvaClienteNovo();
    void filhoDeClienteRecusado();
    void novoClientePeloDocumento_data();
    void novoClientePeloDocumento();
    void duplicidadeDeNome_data();
    void duplicidadeDeNome();
    void verificacoesDeCampos_data();
    void verificacoesDeCampos();
    void resumoDeCredito_data();
    void resumoDeCredito();

private:
    // These shortcuts dereference the pointers that init fills, so they are valid only between
    // init and cleanup.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    Dataset &clientes() { return *m_fiscaloria->tblClientes; }
    RegrasClientes &regras() { return m_fiscaloria->regrasClientes(); }
    // Returns the texts the test prompter has recorded; tests clear prompter->shown before the
    // step they check, so only that step's messages are compared.
    QStringList mensagens() const;
    // Returns the single value of a query, with the values bound to its ? markers in order.
    QVariant consulta(const QString &sql, const QVector<QVariant> &valores = {});
    // The empty database starts with no accounts, so this count is the number of accounts the
    // client rules have created.
    int contas() { return consulta(QStringLiteral("SELECT COUNT(*) FROM FSC_PLANOCONTAS")).toInt(); }
    // A client posted through the rules; its key.
    int novoCliente(const QString &nome, const QString &situacao = QStringLiteral("A"));
    // Writes a client row straight with SQL, past the rules, so the row gets no account, no
    // defaults and no code. Tests use it to occupy a key or to plant clients that a check must
    // find.
    void inserirCliente(int id, const QString &nome, const QString &cnpj = {}, const QString &situacao = {});

    // Both are created in init and released in cleanup, the module first.
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
};

void TestRegrasClientes::init()
{
    // A new system on an empty database for each test function.
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    // The settings row gives the clients' parent classification '1.1.03', which
    // contaCriadaComOCliente expects on the client's account.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_ATIVO, "
                                           "CD_CONTA_CLIENTES) VALUES (1, '1', '1.1.03')")));
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(sistema());
    TdtmFiscaloria &f = *m_fiscaloria;
    // Until the chart of accounts and the settings have their own rules on
    // the module, the test gives them theirs: the account's key.
    if (!f.tblPlanoContas) {
        f.tblPlanoContas = sistema().NovoDataset(&f, QStringLiteral("tblPlanoContas"),
            QStringLiteral("SELECT * FROM FSC_PLANOCONTAS\nORDER BY "
                           "CD_CLASSIFICACAO, TX_TITULO"));
        // Each appended account row gets its key at once from the system's code generator for
        // FSC_PLANOCONTAS.
        connect(f.tblPlanoContas, &Dataset::afterInsert, this, [this](Dataset *ds) {
            ds->setValue(QStringLiteral("ID_PLANOCONTA"), sistema().GerarCodigo(QStringLiteral("FSC_PLANOCONTAS")));
        });
    }
    // This dataset reads the single settings row inserted above.
    if (!f.tblConfiguracao)
        f.tblConfiguracao = sistema().NovoDataset(
            &f, QStringLiteral("tblConfiguracao"), QStringLiteral("SELECT * FROM  FSC_CONFIGURACAO"));
    // 'C' is the registry mode in which the rules create the client's ledger account;
    // contaSoComCadastroAberto clears it to show that no account is made otherwise.
    f.CadastroAberto = QStringLiteral("C");
    // The table is opened last, once the module has its account and settings datasets.
    QVERIFY(clientes().open());
}

void TestRegrasClientes::cleanup()
{
    // The module goes first because it was built on the system that m_teste owns.
    m_fiscaloria.reset();
    m_teste.reset();
}

QStringList TestRegrasClientes::mensagens() const
{
    return m_teste->services.prompter->texts();
}

QVariant TestRegrasClientes::consulta(const QString &sql, const QVector<QVariant> &valores)
{
    return Consulta::Valor(banco(), sql, valores);
}

// Returns -1 when the append or the save fails, so callers check id > 0. On success the dataset
// stays on the new record, which later steps edit or read.
int TestRegrasClientes::novoCliente(const QString &nome, const QString &situacao)
{
    if (!clientes().append())
        return -1;
    clientes().setValue("TX_NOME", nome);
    clientes().setValue("TP_SITUACAO", situacao);
    // ID_CLIENTE is read after Gravar, once the rules have given the key; the first client in a
    // new database gets 1.
    return regras().Gravar() ? clientes().value("ID_CLIENTE").toInt() : -1;
}

void TestRegrasClientes::inserirCliente(int id, const QString &nome, const QString &cnpj, const QString &situacao)
{
    // An empty cnpj or situacao is bound as QVariant(), which goes in as NULL.
    QVERIFY(banco().execute(
        QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, TX_CNPJ, TP_SITUACAO) VALUES (?, ?, ?, ?)"),
        { id, nome, cnpj.isEmpty() ? QVariant() : cnpj, situacao.isEmpty() ? QVariant() : situacao }));
}

void TestRegrasClientes::novoClienteRecebePadroes()
{
    // A fixed clock and user make the stamps checkable.
    m_teste->services.clock->current = QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15));
    sistema().IdUsuarioAtual = 7;
    const int id = novoCliente(QStringLiteral("MARIA"));
    QCOMPARE(id, 1);
    // Concatenating the five type columns checks them in one value. The situation 'A' comes from
    // novoCliente's default argument; the other four come from the rules.
    QCOMPARE(consulta("SELECT TP_CADASTRO || TP_SITUACAO || TP_TABELA || TP_COB_PRINCIPAL || TP_ENT_PRINCIPAL "
                      "FROM FSC_CLIENTES")
                 .toString(),
        QStringLiteral("OAASS"));
    // DT_CADASTRO keeps only the date (9:30:15 becomes midnight), while DT_ATUALIZACAO keeps the
    // full clock time.
    QCOMPARE(consulta("SELECT DT_CADASTRO FROM FSC_CLIENTES").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    QCOMPARE(consulta("SELECT DT_ATUALIZACAO FROM FSC_CLIENTES").toDateTime(), m_teste->services.clock->current);
    // ID_USUARIO is stamped with the current user id set above.
    QCOMPARE(consulta("SELECT ID_USUARIO FROM FSC_CLIENTES").toInt(), 7);
}

void TestRegrasClientes::codigoDoCliente_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    // An empty code lets the rules draw the next number, formatted to five digits.
    QTest::newRow("automático") << QString() << QStringLiteral("00001");
    // Both rows expect the SIS_NUMERACAO counter at 00001 afterwards, so a typed code still
    // advances the counter.
    QTest::newRow("digitado fica e o contador avança") << QStringLiteral("A-77") << QStringLiteral("A-77");
}

void TestRegrasClientes::codigoDoCliente()
{
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    QVERIFY(clientes().append());
    clientes().setValue("TX_NOME", QStringLiteral("JOÃO"));
    // A code is set only when one is typed, so the automatic row leaves CD_CLIENTE empty for the
    // rules.
    if (!digitado.isEmpty())
        clientes().setValue("CD_CLIENTE", digitado);
    QVERIFY(regras().Gravar());
    QCOMPARE(consulta("SELECT CD_CLIENTE FROM FSC_CLIENTES").toString(), gravado);
    QCOMPARE(consulta("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'FSC_CLIENTES'").toString(),
        QStringLiteral("00001"));
}

void TestRegrasClientes::contaCriadaComOCliente()
{
    const int id = novoCliente(QStringLiteral("PADARIA CENTRAL"));
    QVERIFY(id > 0);
    // The rules write the new account's key back into the client's ID_PLANOCONTA.
    const int conta = consulta("SELECT ID_PLANOCONTA FROM FSC_CLIENTES WHERE ID_CLIENTE = ?", { id }).toInt();
    QVERIFY(conta > 0);
    // Title, classification and the five one-letter type columns in one string: the title is the
    // client's name, and the classification is the clients' parent from the settings row.
    QCOMPARE(consulta("SELECT TX_TITULO || '|' || CD_CLASSIFICACAO || '|' || TP_CONTA || TP_ORIGEM || TP_ACESSO || "
                      "TP_CONTACORRENTE || TP_SITUACAO FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = ?",
                 { conta })
                 .toString(),
        QStringLiteral("PADARIA CENTRAL|1.1.03|ADSNA"));
    // Renamed with the client; a second save creates no other account.
    QVERIFY(clientes().edit());
    clientes().setValue("TX_NOME", QStringLiteral("PADARIA NOVA"));
    QVERIFY(regras().Gravar());
    // One account after two saves: an edit updates the linked account instead of adding another.
    QCOMPARE(contas(), 1);
    QCOMPARE(consulta("SELECT TX_TITULO FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = ?", { conta }).toString(),
        QStringLiteral("PADARIA NOVA"));
}

void TestRegrasClientes::situacaoDaConta_data()
{
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("conta");
    // The account follows the client's situation except for 'B', where a blocked client keeps an
    // active account.
    QTest::newRow("inativo") << QStringLiteral("I") << QStringLiteral("I");
    QTest::newRow("bloqueado mantém ativa") << QStringLiteral("B") << QStringLiteral("A");
    QTest::newRow("ativo") << QStringLiteral("A") << QStringLiteral("A");
}

void TestRegrasClientes::situacaoDaConta()
{
    QFETCH(QString, cliente);
    QFETCH(QString, conta);
    // The client starts inactive, and each row saves it with that row's situation; the account
    // must end up with the expected value.
    QVERIFY(novoCliente(QStringLiteral("FULANO"), QStringLiteral("I")) > 0);
    QVERIFY(clientes().edit());
    clientes().setValue("TP_SITUACAO", cliente);
    QVERIFY(regras().Gravar());
    // The join reaches the client's account through ID_PLANOCONTA; with one client there is one
    // row.
    QCOMPARE(consulta("SELECT P.TP_SITUACAO FROM FSC_PLANOCONTAS P JOIN FSC_CLIENTES C "
                      "ON C.ID_PLANOCONTA = P.ID_PLANOCONTA")
                 .toString(),
        conta);
}

void TestRegrasClientes::contaSoComCadastroAberto()
{
    // With no registry mode the rules save the client but create no account and leave
    // ID_PLANOCONTA NULL.
    m_fiscaloria->CadastroAberto.clear();
    const int id = novoCliente(QStringLiteral("VINDO DE UM POTENCIAL"));
    QVERIFY(id > 0);
    QCOMPARE(contas(), 0);
    QVERIFY(consulta("SELECT ID_PLANOCONTA FROM FSC_CLIENTES").isNull());
    // Its first save in the registry gives it its account.
    m_fiscaloria->CadastroAberto = QStringLiteral("C");
    // Saving the record unchanged under mode 'C' is enough to create the account, titled with the
    // stored name.
    QVERIFY(clientes().edit());
    QVERIFY(regras().Gravar());
    QCOMPARE(contas(), 1);
    QCOMPARE(consulta("SELECT P.TX_TITULO FROM FSC_PLANOCONTAS P JOIN FSC_CLIENTES C "
                      "ON C.ID_PLANOCONTA = P.ID_PLANOCONTA")
                 .toString(),
        QStringLiteral("VINDO DE UM POTENCIAL"));
}

void TestRegrasClientes::contaApagadaComOCliente()
{
    QVERIFY(novoCliente(QStringLiteral("OUTRO")) > 0);
    QVERIFY(novoCliente(QStringLiteral("SAINDO")) > 0);
    QCOMPARE(contas(), 2);
    m_fiscaloria->CadastroAberto.clear(); // the delete does not depend on it
    // remove acts on the current record, 'SAINDO', the last one appended; its account goes with it
    // and 'OUTRO' keeps its own.
    QVERIFY(clientes().remove());
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES").toInt(), 1);
    QCOMPARE(contas(), 1);
    QCOMPARE(consulta("SELECT TX_TITULO FROM FSC_PLANOCONTAS").toString(), QStringLiteral("OUTRO"));
}

// The client's post fails in the database (another workstation took its
// key): the account created for it goes too, however often it is tried.
void TestRegrasClientes::gravacaoFalhaSemConta_data()
{
    // true saves through the rules' Gravar and false through the dataset's own post; both paths
    // must leave no account behind.
    QTest::addColumn<bool>("pelaOperacao");
    QTest::newRow("gravar do módulo") << true;
    QTest::newRow("post da janela, tentado de novo e cancelado") << false;
}

void TestRegrasClientes::gravacaoFalhaSemConta()
{
    QFETCH(bool, pelaOperacao);
    // Key 1 is already taken, and the first client saved through the rules would get key 1, so the
    // new client's insert fails.
    inserirCliente(1, QStringLiteral("JÁ GRAVADO EM OUTRA ESTAÇÃO"));
    QVERIFY(clientes().append());
    clientes().setValue("TX_NOME", QStringLiteral("NOVO"));
    // Two attempts show that a repeated failure also leaves no account. The record stays in insert
    // with no account key, so it can be saved again.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QVERIFY(pelaOperacao ? !regras().Gravar() : !clientes().post());
        QCOMPARE(clientes().state(), Dataset::State::Insert);
        QVERIFY(clientes().value("ID_PLANOCONTA").isNull());
        // Nothing is left waiting: the connection commits at once again.
        QVERIFY(!clientes().connection()->inUnit());
        QCOMPARE(contas(), 0);
    }
    // Cancel drops the unsaved client; only the planted row remains, and it never had an account.
    clientes().cancel();
    QCOMPARE(contas(), 0);
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES").toInt(), 1);
}

void TestRegrasClientes::apagarComRecebimentosRecusado_data()
{
    QTest::addColumn<bool>("pelaOperacao");
    QTest::newRow("apagar do módulo") << true;
    QTest::newRow("remove da janela") << false;
}

void TestRegrasClientes::apagarComRecebimentosRecusado()
{
    QFETCH(bool, pelaOperacao);
    const int id = novoCliente(QStringLiteral("DEVEDOR"));
    const int conta = clientes().value("ID_PLANOCONTA").toInt();
    // A receivable whose debit account is the client's account is the dependency that blocks the
    // delete.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, "
                                           "TP_RECEBIMENTO, VL_DOCUMENTO) VALUES (1, ?, 'R', 10)"),
        { conta }));
    // Cleared so that only the refusal's message is compared.
    m_teste->services.prompter->shown.clear();
    if (pelaOperacao) {
        // Through the rules the refusal shows the dependency message; through remove only the
        // failure is checked.
        QVERIFY(!regras().ApagarCliente());
        QCOMPARE(mensagens(),
            QStringList { "Este registro está sendo utilizado pelo sistema ou contém dependências e "
                          "não pode ser apagado" });
    } else {
        QVERIFY(!clientes().remove());
    }
    // The client, its account and the record in the open dataset all remain.
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES WHERE ID_CLIENTE = ?", { id }).toInt(), 1);
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = ?", { conta }).toInt(), 1);
    QCOMPARE(clientes().recordCount(), 1);
}

// A child that cannot go keeps the client, its other children and its
// account: nothing of the delete happens.
void TestRegrasClientes::apagarComFilhosTudoOuNada()
{
    QVERIFY(novoCliente(QStringLiteral("COM FILHOS")) > 0);
    // Child rows appended here belong to the current client, 'COM FILHOS'.
    Dataset &contatos = *m_fiscaloria->tblClientesContatos;
    QVERIFY(contatos.open());
    for (const char *nome : { "ANA", "BIA" }) {
        QVERIFY(contatos.append());
        contatos.setValue("TX_NOME", QLatin1String(nome));
        QVERIFY(contatos.post());
    }
    Dataset &bancos = *m_fiscaloria->tblClientesBancos;
    QVERIFY(bancos.open());
    QVERIFY(bancos.append());
    // The bank row is posted with nothing typed; the rules fill in its client key and stamps.
    QVERIFY(bancos.post());
    // Another workstation holds the bank reference: its delete fails.
    Connection outra;
    // A second connection to the same database file. Its error handler ignores errors, so a
    // conflict there does not stop the test.
    outra.setErrorHandler([](const DatabaseError &) {});
    ConnectionSettings cfg;
    cfg.location = m_teste->caminhoBanco();
    QVERIFY(outra.open(cfg));
    // The uncommitted update in this open unit holds the bank row, so deleting that row from the
    // test's connection fails.
    QVERIFY(outra.beginUnit());
    QVERIFY(outra.execute(QStringLiteral("UPDATE FSC_CLIENTES_BANCOS SET TX_BANCO = 'X'")));
    // The refusal must undo every part of the delete, whatever order the children are deleted in.
    QVERIFY(!regras().ApagarCliente());
    // The hold is released before the checks.
    outra.rollbackUnit();
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES_CONTATOS").toInt(), 2);
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES").toInt(), 1);
    QCOMPARE(contas(), 1);
    // The open contacts dataset still shows both rows, not only the table.
    QCOMPARE(contatos.recordCount(), 2);
    // Free again, everything goes.
    QVERIFY(regras().ApagarCliente());
    // The client, both child tables and the account are all empty afterwards.
    for (const char *tabela : { "FSC_CLIENTES", "FSC_CLIENTES_CONTATOS", "FSC_CLIENTES_BANCOS", "FSC_PLANOCONTAS" })
        QCOMPARE(consulta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(), 0);
}

void TestRegrasClientes::copiasDoEndereco_data()
{
    QTest::addColumn<QString>("cobranca");
    QTest::addColumn<QString>("entrega");
    QTest::addColumn<QString>("esperado");
    // The expected COB and ENT columns are each joined by '|' and the two are joined by '#';
    // 'null' marks a NULL column.
    const QString principal = QStringLiteral("RUA A|10|SALA 2|CENTRO|RECIFE|PE|50000-000|CONTATO");
    // The copy's own address has no complement, so a copy that keeps it shows the complement as
    // NULL.
    const QString proprio = QStringLiteral("RUA B|5|null|BOA VISTA|OLINDA|PE|53000-000|CONTATO");
    // 'S' makes a copy take the main address over what was typed in it; 'N' keeps the typed
    // values. The typed contact stays in either case.
    QTest::newRow("ambos iguais ao principal") << "S"
                                               << "S" << principal + QLatin1Char('#') + principal;
    QTest::newRow("cobrança própria") << "N"
                                      << "S" << proprio + QLatin1Char('#') + principal;
    QTest::newRow("entrega própria") << "S"
                                     << "N" << principal + QLatin1Char('#') + proprio;
}

void TestRegrasClientes::copiasDoEndereco()
{
    QFETCH(QString, cobranca);
    QFETCH(QString, entrega);
    QFETCH(QString, esperado);
    QVERIFY(clientes().append());
    // The main address is given as column=value pairs, split at the first '='.
    const QStringList principal = { "TX_ENDERECO=RUA A", "NR_NUMERO=10", "TX_COMPLEMENTO=SALA 2", "TX_BAIRRO=CENTRO",
        "TX_CIDADE=RECIFE", "TX_ESTADO=PE", "TX_CEP=50000-000" };
    for (const QString &par : principal)
        clientes().setValue(par.section('=', 0, 0), par.section('=', 1));
    clientes().setValue("TX_NOME", QStringLiteral("ENDEREÇOS"));
    clientes().setValue("TP_COB_PRINCIPAL", cobranca);
    clientes().setValue("TP_ENT_PRINCIPAL", entrega);
    // Both copies first get their own, different address, so a copy that took the main address
    // shows it by its values.
    for (const QString &destino : { QStringLiteral("COB"), QStringLiteral("ENT") }) {
        // %1 is filled with COB or ENT to name the copy's column.
        for (const char *par : { "TX_%1_ENDERECO=RUA B", "NR_%1_NUMERO=5", "TX_%1_BAIRRO=BOA VISTA",
                 "TX_%1_CIDADE=OLINDA", "TX_%1_ESTADO=PE", "TX_%1_CEP=53000-000", "TX_%1_CONTATO=CONTATO" })
            clientes().setValue(
                QString::fromLatin1(par).section('=', 0, 0).arg(destino), QString::fromLatin1(par).section('=', 1));
    }
    QVERIFY(regras().Gravar());
    QStringList partes;
    for (const QString &destino : { QStringLiteral("COB"), QStringLiteral("ENT") }) {
        QStringList valores;
        for (const char *campo : { "TX_%1_ENDERECO", "NR_%1_NUMERO", "TX_%1_COMPLEMENTO", "TX_%1_BAIRRO",
                 "TX_%1_CIDADE", "TX_%1_ESTADO", "TX_%1_CEP", "TX_%1_CONTATO" }) {
            // Each column is read back from the table, one at a time, in the order of the expected
            // string.
            const QVariant v
                = consulta(QStringLiteral("SELECT %1 FROM FSC_CLIENTES").arg(QLatin1String(campo).arg(destino)));
            valores << (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        partes << valores.join('|');
    }
    QCOMPARE(partes.join('#'), esperado);
}

void TestRegrasClientes::camposCalculados_data()
{
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("esperado");
    // Sixty characters, the length the full name is cut to.
    const QString sessenta(60, QLatin1Char('N'));
    // TX_INSCRICAO takes the municipal registration when there is one, otherwise the state one.
    QTest::newRow("inscrição municipal primeiro")
        << QStringList { "TX_IM=123", "TX_IE=456" } << "TX_INSCRICAO" << QVariant("123");
    QTest::newRow("senão a estadual") << QStringList { "TX_IE=456" } << "TX_INSCRICAO" << QVariant("456");
    // Without a trade name the blanks are kept. With one, the name is trimmed and the trade name
    // added in brackets: 'ANA LTDA ' and ' ANINHA' give 'ANA LTDA (ANINHA)'.
    QTest::newRow("nome sem fantasia") << QStringList { "TX_NOME= ANA " } << "TX_NOME_COMPLETO" << QVariant(" ANA ");
    QTest::newRow("nome e fantasia") << QStringList { "TX_NOME=ANA LTDA ", "TX_FANTASIA= ANINHA" } << "TX_NOME_COMPLETO"
                                     << QVariant("ANA LTDA (ANINHA)");
    // Sixty characters followed by ' (F)' would pass 60, so after the cut only the name is left.
    QTest::newRow("cortado a 60") << QStringList { "TX_NOME=" + sessenta, "TX_FANTASIA=F" } << "TX_NOME_COMPLETO"
                                  << QVariant(sessenta);
    // Street, number and complement are joined by blanks. A zero number is left out but its blank
    // stays, which gives 'RUA A '.
    QTest::newRow("endereço com número") << QStringList { "TX_ENDERECO=RUA A", "NR_NUMERO=12", "TX_COMPLEMENTO=AP 1" }
                                         << "TX_ENDERECO_COMPLETO" << QVariant("RUA A 12 AP 1");
    QTest::newRow("número zero fica de fora")
        << QStringList { "TX_ENDERECO=RUA A", "NR_NUMERO=0" } << "TX_ENDERECO_COMPLETO" << QVariant("RUA A ");
    // TX_ESTADOCIVIL spells out the one-letter code; an unknown code gives NULL.
    QTest::newRow("casado") << QStringList { "TP_ESTADOCIVIL=C" } << "TX_ESTADOCIVIL" << QVariant("Casado(a)");
    QTest::newRow("viúvo") << QStringList { "TP_ESTADOCIVIL=V" } << "TX_ESTADOCIVIL" << QVariant("Viúvo(a)");
    QTest::newRow("outros") << QStringList { "TP_ESTADOCIVIL=O" } << "TX_ESTADOCIVIL" << QVariant("Outros");
    QTest::newRow("desconhecido fica nulo") << QStringList { "TP_ESTADOCIVIL=X" } << "TX_ESTADOCIVIL" << QVariant();
}

void TestRegrasClientes::camposCalculados()
{
    QFETCH(QStringList, valores);
    QFETCH(QString, campo);
    QFETCH(QVariant, esperado);
    QVERIFY(clientes().append());
    for (const QString &par : valores)
        clientes().setValue(par.section('=', 0, 0), par.section('=', 1));
    // Gravar followed by refresh reads the calculated columns back as the database holds them.
    QVERIFY(regras().Gravar());
    QVERIFY(clientes().refresh());
    // Nullness is compared first, so a NULL field cannot pass as an empty string.
    QCOMPARE(clientes().value(campo).isNull(), esperado.isNull());
    if (!esperado.isNull())
        QCOMPARE(clientes().value(campo).toString(), esperado.toString());
}

void TestRegrasClientes::filhoSalvaClienteNovo()
{
    m_teste->services.clock->current = QDateTime(QDate(2024, 4, 1), QTime(8, 0));
    sistema().IdUsuarioAtual = 3;
    QVERIFY(clientes().append());
    clientes().setValue("TX_NOME", QStringLiteral("NUNCA SALVO"));
    // Appending to a child while the client is still unsaved makes the rules save the client
    // first.
    for (Dataset *filho :
        { m_fiscaloria->tblClientesContatos, m_fiscaloria->tblClientesComerciais, m_fiscaloria->tblClientesBancos }) {
        QVERIFY(filho->open());
        QVERIFY(filho->append());
        QVERIFY(filho->post());
    }
    // After that save the client dataset is in edit, no longer in insert, and its key is assigned.
    QCOMPARE(clientes().state(), Dataset::State::Edit);
    const int id = clientes().value("ID_CLIENTE").toInt();
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES WHERE ID_CLIENTE = ?", { id }).toInt(), 1);
    // Each child row carries the client key, user 3 and the clock time, and is found by its
    // DT_ATUALIZACAO.
    for (const char *tabela : { "FSC_CLIENTES_CONTATOS", "FSC_CLIENTES_COMERCIAIS", "FSC_CLIENTES_BANCOS" })
        QCOMPARE(consulta(QStringLiteral("SELECT ID_CLIENTE || '|' || ID_USUARIO FROM %1 WHERE DT_ATUALIZACAO = ?")
                              .arg(QLatin1String(tabela)),
                     { m_teste->services.clock->current })
                     .toString(),
            QStringLiteral("%1|3").arg(id));
    // Bank rows draw their key from SIS_CODIGOS; the first one takes 1.
    QCOMPARE(consulta("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'FSC_CLIENTES_BANCOS'").toInt(), 1);
}

void TestRegrasClientes::filhoDeClienteRecusado()
{
    // With key 1 taken, the automatic save of the new client fails.
    inserirCliente(1, QStringLiteral("OCUPA A CHAVE"));
    QVERIFY(clientes().append());
    Dataset &contatos = *m_fiscaloria->tblClientesContatos;
    QVERIFY(contatos.open());
    // The child append is refused, the child stays in browse and nothing is written.
    QVERIFY(!contatos.append());
    QCOMPARE(contatos.state(), Dataset::State::Browse);
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES_CONTATOS").toInt(), 0);
    clientes().cancel();
    // Cancelling the client leaves no account from the failed save.
    QCOMPARE(contas(), 0);
}

void TestRegrasClientes::novoClientePeloDocumento_data()
{
    // Each row gives the text typed at the prompt and the error shown after it (empty when
    // accepted). It also gives the column and formatted value expected in the new record, and the
    // client type.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("tipo");
    // Too short to be either document.
    QTest::newRow("curto demais") << "123"
                                  << "Documento inválido. Digite sem pontos e traços."
                                  << ""
                                  << ""
                                  << "";
    // Dots, hyphen, slash and blanks typed all the same are left out.
    QTest::newRow("com pontuação") << "5299822472-5"
                                   << ""
                                   << "TX_CPF"
                                   << "529.982.247-25"
                                   << "F";
    // A CPF typed already formatted comes out the same.
    QTest::newRow("CPF com pontos") << "529.982.247-25"
                                    << ""
                                    << "TX_CPF"
                                    << "529.982.247-25"
                                    << "F";
    QTest::newRow("curto com pontuação") << "529.982"
                                         << "Documento inválido. Digite sem pontos e traços."
                                         << ""
                                         << ""
                                         << "";
    // The length is right but the number fails the CPF check.
    QTest::newRow("CPF errado") << "52998224700"
                                << "CPF Inválido"
                                << ""
                                << ""
                                << "";
    QTest::newRow("CPF") << "52998224725"
                         << ""
                         << "TX_CPF"
                         << "529.982.247-25"
                         << "F";
    QTest::newRow("CNPJ errado") << "11222333000100"
                                 << "CNPJ Inválido"
                                 << ""
                                 << ""
                                 << "";
    // A valid CNPJ makes a legal person 'J' and is stored formatted.
    QTest::newRow("CNPJ") << "11222333000181"
                          << ""
                          << "TX_CNPJ"
                          << "11.222.333/0001-81"
                          << "J";
    // This CNPJ belongs to an inactive client planted by the test. The active-only filter hides
    // that client, yet the document is still reported as registered.
    QTest::newRow("CNPJ de cliente inativo") << "04252011000110"
                                             << "Este cliente já está cadastrado"
                                             << ""
                                             << ""
                                             << "";
    QTest::newRow("CNPJ alfanumérico de cliente inativo") << "12abc34501de35"
                                                          << "Este cliente já está cadastrado"
                                                          << ""
                                                          << ""
                                                          << "";
    // Letters are accepted in the CNPJ and come out uppercase in the formatted value.
    QTest::newRow("CNPJ alfanumérico") << "ab1cd2ef3gh490"
                                       << ""
                                       << "TX_CNPJ"
                                       << "AB.1CD.2EF/3GH4-90"
                                       << "J";
    QTest::newRow("CNPJ alfanumérico errado") << "12ABC34501DE36"
                                              << "CNPJ Inválido"
                                              << ""
                                              << ""
                                              << "";
    // An empty answer is accepted and starts a client with no document and no type.
    QTest::newRow("sem documento") << ""
                                   << ""
                                   << "TX_NOME"
                                   << ""
                                   << "";
}

void TestRegrasClientes::novoClientePeloDocumento()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, coluna);
    QFETCH(QString, gravado);
    QFETCH(QString, tipo);
    // For the lowercase lettered row, this first confirms that ValidarCNPJ itself accepts a
    // lettered CNPJ, so a failure points to it.
    if (digitado.startsWith(QLatin1String("ab")))
        QVERIFY2(ValidarCNPJ(QStringLiteral("12ABC34501DE35")), "ValidarCNPJ does not take alphanumeric CNPJs");
    // Two inactive clients whose CNPJs the typed documents must match.
    inserirCliente(90, QStringLiteral("INATIVA"), QStringLiteral("04.252.011/0001-10"), QStringLiteral("I"));
    inserirCliente(91, QStringLiteral("INATIVA NOVA"), QStringLiteral("12.ABC.345/01DE-35"), QStringLiteral("I"));
    // The dataset shows only active clients, so finding the inactive ones has to look past what
    // the dataset shows.
    clientes().setFilter([](const RecordView &r) { return r.value(QStringLiteral("TP_SITUACAO")) == "A"; });
    clientes().setFiltered(true);
    // The prompter answers the input box with the row's text.
    m_teste->services.prompter->typed = { digitado };
    m_teste->services.prompter->shown.clear();
    // NovoCliente returns true only when it accepts the document and leaves a new record in
    // insert.
    QCOMPARE(regras().verificacoes().NovoCliente(), mensagem.isEmpty());
    const QStringList caixa = { QStringLiteral("Novo Cliente\nDigite sem pontos e traços o CNPJ ou CPF") };
    // The input box's prompt always comes first, followed by the error when there is one.
    QCOMPARE(mensagens(), mensagem.isEmpty() ? caixa : caixa + QStringList { mensagem });
    QCOMPARE(clientes().state(), mensagem.isEmpty() ? Dataset::State::Insert : Dataset::State::Browse);
    if (!gravado.isEmpty())
        QCOMPARE(clientes().value(coluna).toString(), gravado);
    // TP_CLIENTE is checked on every row and is expected to be empty on refused rows.
    QCOMPARE(clientes().value("TP_CLIENTE").toString(), tipo);
}

void TestRegrasClientes::duplicidadeDeNome_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    // Names match by their start, with case and accents ignored both ways: 'josé da' and 'jose da
    // s' both find 'JOSÉ DA SILVA'.
    QTest::newRow("nome igual no começo, minúsculas e acentos") << "TX_NOME"
                                                                << "josé da"
                                                                << "Nome em DUPLICIDADE: JOSÉ DA SILVA";
    QTest::newRow("nome igual sem os acentos") << "TX_NOME"
                                               << "jose da s"
                                               << "Nome em DUPLICIDADE: JOSÉ DA SILVA";
    // '%' and '_' are taken literally. '50%' does not match '500 CLIENTES' and 'A_C' does not
    // match 'ABC', while 'A_B' finds 'A_B COMÉRCIO'.
    QTest::newRow("percentual literal") << "TX_NOME"
                                        << "50%"
                                        << "";
    QTest::newRow("sublinhado literal") << "TX_NOME"
                                        << "A_C"
                                        << "";
    QTest::newRow("sublinhado que existe") << "TX_NOME"
                                           << "A_B"
                                           << "Nome em DUPLICIDADE: A_B COMÉRCIO";
    // A quote in the name reaches the comparison intact and finds the same name.
    QTest::newRow("aspas") << "TX_NOME"
                           << "O'BRIEN"
                           << "Nome em DUPLICIDADE: O'BRIEN";
    QTest::newRow("nome novo") << "TX_NOME"
                               << "ZULMIRA"
                               << "";
    // The trade name is compared with the other trade names and has its own message.
    QTest::newRow("fantasia") << "TX_FANTASIA"
                              << "pão"
                              << "Nome Fantasia em DUPLICIDADE: PÃO QUENTE";
}

void TestRegrasClientes::duplicidadeDeNome()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    // Five clients saved through the rules; the last one, O'BRIEN, stays current and gets the
    // trade name.
    for (const char *nome : { "JOSÉ DA SILVA", "500 CLIENTES", "ABC", "A_B COMÉRCIO", "O'BRIEN" })
        QVERIFY(novoCliente(QString::fromUtf8(nome)) > 0);
    QVERIFY(clientes().edit());
    clientes().setValue("TX_FANTASIA", QStringLiteral("PÃO QUENTE"));
    QVERIFY(regras().Gravar());
    m_teste->services.prompter->shown.clear();
    // A new record, which the checks compare against the other clients.
    QVERIFY(clientes().append());
    clientes().setValue(campo, digitado);
    if (campo == QLatin1String("TX_NOME"))
        regras().verificacoes().VerificarNome();
    else
        regras().verificacoes().VerificarFantasia();
    QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList { mensagem });
    // Only a new client is compared with the others.
    clientes().cancel();
    // The existing client is edited with the same value and both checks run.
    QVERIFY(clientes().locate("TX_NOME", QStringLiteral("JOSÉ DA SILVA")));
    QVERIFY(clientes().edit());
    clientes().setValue(campo, digitado);
    regras().verificacoes().VerificarNome();
    regras().verificacoes().VerificarFantasia();
    // shown is not cleared, so an unchanged list means neither check added a message for the
    // existing client.
    QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList { mensagem });
}

void TestRegrasClientes::verificacoesDeCampos_data()
{
    // Each row names the check to call, the fields to set, the check's expected result and the one
    // message expected, if any.
    QTest::addColumn<QString>("verificacao");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<bool>("aceito");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("CPF certo") << "documento" << QStringList { "TP_CLIENTE=F", "TX_CPF=529.982.247-25" } << true << "";
    QTest::newRow("CPF errado") << "documento" << QStringList { "TP_CLIENTE=F", "TX_CPF=529.982.247-24" } << false
                                << "CPF Inválido";
    // The document checked follows TP_CLIENTE: 'F' has its CPF checked and 'J' its CNPJ, and the
    // other document is ignored.
    QTest::newRow("CPF de jurídica não é visto")
        << "documento" << QStringList { "TP_CLIENTE=J", "TX_CPF=1" } << true << "";
    QTest::newRow("CNPJ errado") << "documento" << QStringList { "TP_CLIENTE=J", "TX_CNPJ=11.222.333/0001-82" } << false
                                 << "CNPJ Inválido";
    QTest::newRow("CNPJ certo") << "documento" << QStringList { "TP_CLIENTE=J", "TX_CNPJ=11.222.333/0001-81" } << true
                                << "";
    // The state registration is checked only for 'J' and only once a state is set; without
    // TX_ESTADO even a wrong one passes.
    QTest::newRow("inscrição de pessoa física não é vista")
        << "inscricao" << QStringList { "TP_CLIENTE=F", "TX_ESTADO=SP", "TX_IE=1" } << true << "";
    QTest::newRow("inscrição certa") << "inscricao"
                                     << QStringList { "TP_CLIENTE=J", "TX_ESTADO=SP", "TX_IE=110.042.490.114" } << true
                                     << "";
    QTest::newRow("inscrição errada") << "inscricao"
                                      << QStringList { "TP_CLIENTE=J", "TX_ESTADO=SP", "TX_IE=110.042.490.115" }
                                      << false << "Inscrição Estadual Inválida";
    QTest::newRow("inscrição antes do estado")
        << "inscricao" << QStringList { "TP_CLIENTE=J", "TX_IE=110.042.490.115" } << true << "";
    QTest::newRow("CNPJ alfanumérico") << "documento" << QStringList { "TP_CLIENTE=J", "TX_CNPJ=12.ABC.345/01DE-35" }
                                       << true << "";
    // An empty state passes; a state that is set must be a known state code.
    QTest::newRow("estado vazio") << "estado" << QStringList {} << true << "";
    QTest::newRow("estado certo") << "estado" << QStringList { "TX_ESTADO=TO" } << true << "";
    QTest::newRow("estado errado") << "estado" << QStringList { "TX_ESTADO=XX" } << false << "Estado Inválido";
    // Confirmation refuses a client with no name. With a name it returns true, but it warns while
    // main fields such as state and CEP are blank.
    QTest::newRow("sem nome") << "confirmar" << QStringList { "TX_ENDERECO=RUA" } << false
                              << "Não é possível cadastrar um cliente sem o NOME";
    QTest::newRow("campos principais em branco")
        << "confirmar" << QStringList { "TX_NOME=ANA", "TX_ENDERECO=RUA", "TX_BAIRRO=B", "TX_CIDADE=C" } << true
        << "ATENÇÃO: existem campos principais em branco, clique OK para prosseguir.";
    QTest::newRow("tudo preenchido") << "confirmar"
                                     << QStringList { "TX_NOME=ANA", "TX_ENDERECO=RUA", "TX_BAIRRO=B", "TX_CIDADE=C",
                                            "TX_ESTADO=SP", "TX_CEP=01000-000" }
                                     << true << "";
}

void TestRegrasClientes::verificacoesDeCampos()
{
    QFETCH(QString, verificacao);
    QFETCH(QStringList, valores);
    QFETCH(bool, aceito);
    QFETCH(QString, mensagem);
    // For the wrong-registration row, this first confirms that InscricaoEstadual itself rejects
    // the number, so a failure is traced to it.
    if (QString::fromUtf8(QTest::currentDataTag()) == QStringLiteral("inscrição errada"))
        QVERIFY2(!InscricaoEstadual::Valida(QStringLiteral("SP"), QStringLiteral("110042490115")),
            "InscricaoEstadual does not check the registrations");
    QVERIFY(clientes().append());
    for (const QString &par : valores)
        clientes().setValue(par.section('=', 0, 0), par.section('=', 1));
    m_teste->services.prompter->shown.clear();
    VerificacoesCliente &v = regras().verificacoes();
    // Any check name other than documento, inscricao or estado goes to ConfirmarGravacao.
    const bool resultado = verificacao == QLatin1String("documento") ? v.VerificarDocumento()
        : verificacao == QLatin1String("inscricao")                  ? v.VerificarInscricaoEstadual()
        : verificacao == QLatin1String("estado")                     ? v.VerificarEstado()
                                                                     : v.ConfirmarGravacao();
    QCOMPARE(resultado, aceito);
    QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList { mensagem });
}

// Receivables of forms that count against the limit, due from five days
// ago on, reduce the available credit; the balance counts all but 'A'.
void TestRegrasClientes::resumoDeCredito_data()
{
    QTest::addColumn<double>("limite");
    QTest::addColumn<QString>("esperado");
    // The values are available credit, total, average and last purchase, last purchase date and
    // balance. With no limit nothing is computed: the total keeps the 9 set before and the rest
    // stays NULL.
    QTest::newRow("sem limite nada muda") << 0.0 << "null|9|null|null|null|null";
    // Available credit is 1000 - 200.1 - 100 = 699.9. The three sales total 250.5, an average of
    // 83.5. The 30th, the last date, holds 150 + 50.25 = 200.25. The balance is 200.1 + 50 + 70 =
    // 320.1.
    QTest::newRow("com limite") << 1000.0 << "699.9|250.5|83.5|200.25|2024-01-30|320.1";
}

void TestRegrasClientes::resumoDeCredito()
{
    QFETCH(double, limite);
    QFETCH(QString, esperado);
    // 31 January at 10:00 puts the 26th exactly five days back, the earliest due date counted.
    m_teste->services.clock->current = QDateTime(QDate(2024, 1, 31), QTime(10, 0));
    // The suite module that computes the client summary, built on the same system and finance
    // module.
    TdtmMerka merka(sistema(), *m_fiscaloria);
    QVERIFY(novoCliente(QStringLiteral("COMPRADOR")) > 0);
    const int conta = clientes().value("ID_PLANOCONTA").toInt();
    const int id = clientes().value("ID_CLIENTE").toInt();
    // Form 1 counts against the limit ('S') and form 2 does not ('N').
    QVERIFY(banco().execute("INSERT INTO FSC_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TP_LIMITE) VALUES (1, 'S')"));
    QVERIFY(banco().execute("INSERT INTO FSC_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TP_LIMITE) VALUES (2, 'N')"));
    const QString recebimento = QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, "
                                               "ID_FORMA_DEBITO, DT_VENCIMENTO, VL_DOCUMENTO, TP_SITUACAO) "
                                               "VALUES (?, ?, ?, ?, ?, ?)");
    const auto dia = [](int d) { return QDateTime(QDate(2024, 1, d), QTime(0, 0)); };
    QVERIFY(banco().execute(recebimento, { 1, conta, 1, dia(26), 200.1, "N" })); // five days ago: counts
    QVERIFY(banco().execute(recebimento, { 2, conta, 1, dia(25), 50.0, "N" })); // six days ago
    QVERIFY(banco().execute(recebimento, { 3, conta, 2, dia(31), 70.0, "N" })); // form outside the limit
    QVERIFY(banco().execute(recebimento, { 4, conta, 1, dia(31), 100.0, "A" }));
    // The same form on another account, so it is not this client's.
    QVERIFY(banco().execute(recebimento, { 5, conta + 1, 1, dia(31), 1.0, "N" }));
    // 200.1 + 100 reduce the limit; the balance is 200.1 + 50 + 70 (not 'A').
    const QString venda = QStringLiteral("INSERT INTO MRK_VENDAS (ID_VENDA, ID_CLIENTE, DT_VENDA, VL_TOTAL, "
                                         "TP_SITUACAO, TP_MOVIMENTO) VALUES (?, ?, ?, ?, ?, ?)");
    // Only sales 1 to 3 count, each with situation 'F' and movement 'S'. Sale 4 has another
    // situation and sale 5 another movement, so neither of their 1000s appears.
    QVERIFY(banco().execute(venda, { 1, id, dia(10), 50.25, "F", "S" }));
    QVERIFY(banco().execute(venda, { 2, id, dia(30), 150.0, "F", "S" }));
    QVERIFY(banco().execute(venda, { 3, id, dia(30), 50.25, "F", "S" }));
    QVERIFY(banco().execute(venda, { 4, id, dia(31), 1000.0, "X", "S" }));
    QVERIFY(banco().execute(venda, { 5, id, dia(31), 1000.0, "F", "N" }));
    QVERIFY(clientes().edit());
    // The summary is computed into the current record. VL_COMPRAS_TOTAL is preset to 9 to show
    // that the no-limit row leaves it untouched.
    clientes().setValue("VL_LIMITE", limite);
    clientes().setValue("VL_COMPRAS_TOTAL", 9.0);
    merka.AtualizarResumoCliente();
    QStringList valores;
    for (const char *campo : { "VL_DISPONIVEL", "VL_COMPRAS_TOTAL", "VL_COMPRAS_MEDIO", "VL_COMPRAS_ULTIMA" }) {
        const QVariant v = clientes().value(QLatin1String(campo));
        // QString::number prints up to six significant digits with no trailing zeros, which gives
        // 699.9 and 200.25.
        valores << (v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble()));
    }
    const QVariant compra = clientes().value("DT_COMPRA");
    // Only the date part of the last sale, in ISO form.
    valores << (compra.isNull() ? QStringLiteral("null") : compra.toDate().toString(Qt::ISODate));
    const QVariant saldo = clientes().value("VL_SALDO");
    valores << (saldo.isNull() ? QStringLiteral("null") : QString::number(saldo.toDouble()));
    QCOMPARE(valores.join('|'), esperado);
}

QTEST_MAIN(TestRegrasClientes)
#include "tst_regrasclientes.moc"

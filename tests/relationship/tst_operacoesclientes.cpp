/*
 * Drives the client window's operations against a real test database, with modules rebuilt for
 * every test. Each test seeds rows with raw SQL through banco() and reopens tblClientes or the
 * child datasets so they see those rows. It then runs one operation class on the module objects
 * and checks the outcome by querying the tables again. The scripted prompter records the prompts
 * shown and supplies queued answers. bloquearCliente makes writes to one client row fail by
 * holding an uncommitted update on a second connection, which the test must roll back itself.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/CatalogoNomes.h"
#include "relationship/ConversaoClientePotencial.h"
#include "relationship/ExclusaoCliente.h"
#include "relationship/cep/CodigosIbge.h"
#include "relationship/udtmRelvanta.h"
#include "system/MarcacaoRegistros.h"

#include "support/data/Consulta.h"
#include "support/modulos/ModulosTeste.h"

#include <QTest>

// The operations of the client window on a real database: the marks (each
// row saved through the client rules), the delete of a client with its
// children as one unit, the conversion into a prospect as one unit, the
// IBGE codes by city and state, and the names added to the geography
// registries.
class TestOperacoesClientes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void marcas_data();
    void marcas();
    void marcarParaNaLinhaRecusada();
    void apagar_data();
    void apagar();
    void converter_data();
    void converter();
    void codigosIbge_data();
    void codigosIbge();
    void cidadeEscolhida_data();
    void cidadeEscolhida();
    void nomesNovosNosCatalogos_data();
    void nomesNovosNosCatalogos();

private:
    // Thin accessors into the modules built by init; they are valid only from init until cleanup
    // releases them.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    Dataset &clientes() { return *m_fiscaloria->tblClientes; }
    // One scalar result of a parameterised query on the shared connection, the values bound to the
    // ? markers in order.
    QVariant valor(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    // Row count of a whole table, read on the same connection the operations write through.
    int contar(const char *tabela) { return Consulta::Contar(banco(), QLatin1String(tabela)); }
    QStringList mensagens() const;
    // A client saved through the rules (with its ledger account); its key.
    int novoCliente(const QString &nome, const QString &cnpj = {});
    // Contacts, references and history rows of a client.
    void filhos(int idCliente, int contatos, int historicos);
    // Another workstation holds the client's row until the returned
    // connection rolls back.
    std::unique_ptr<Connection> bloquearCliente(int idCliente);

    // Owns everything the test touches; m_teste, m_relvanta and m_fiscaloria point into it and are
    // valid only from init until cleanup resets it.
    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
};

// Runs before every test function and data row, so each starts from newly built modules with user
// 7; nomesNovosNosCatalogos later checks that stamped rows carry ID_USUARIO 7.
void TestOperacoesClientes::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes;
    opcoes.usuario = 7;
    opcoes.modulo.clear();
    QVERIFY(m_modulos->iniciar(opcoes));
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
    // Set before the client table opens; every test relies on tblClientes being open when init
    // returns.
    m_fiscaloria->CadastroAberto = QStringLiteral("C");
    QVERIFY(clientes().open());
}

void TestOperacoesClientes::cleanup()
{
    m_modulos.reset();
}

QStringList TestOperacoesClientes::mensagens() const
{
    // Texts of the prompts recorded by the scripted prompter, oldest first; tests compare whole
    // lists, so one extra prompt fails them.
    return m_teste->services.prompter->texts();
}

// Appends on tblClientes and posts, so the client rules run; the account counts checked in apagar
// show a ledger account is created with the client. Returns -1 when append or post fails,
// otherwise the key read back after post. The new client stays the current row, and the exclusion
// and conversion objects act on that row.
int TestOperacoesClientes::novoCliente(const QString &nome, const QString &cnpj)
{
    if (!clientes().append())
        return -1;
    clientes().setValue("TX_NOME", nome);
    // An empty document is stored as NULL, not as an empty string.
    clientes().setValue("TX_CNPJ", cnpj.isEmpty() ? QVariant() : QVariant(cnpj));
    // Type J, segment 3 and city RECIFE are read back from the converted prospect in converter.
    clientes().setValue("TP_CLIENTE", "J");
    clientes().setValue("ID_SEGMENTO", 3);
    clientes().setValue("TX_CIDADE", "RECIFE");
    return clientes().post() ? clientes().value("ID_CLIENTE").toInt() : -1;
}

void TestOperacoesClientes::filhos(int idCliente, int contatos, int historicos)
{
    // Static, so keys keep growing across calls and never collide with rows inserted earlier;
    // pre-increment makes the first key 501. Example: filhos(outro, 1, 1) takes 501 to 504, then
    // filhos(id, 2, 2) takes 505 to 510.
    static int chave = 500;
    for (int i = 0; i < contatos; ++i)
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CLIENTES_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME, "
                                               "TX_EMAIL, TP_PRINCIPAL) VALUES (?, ?, ?, 'c@x.br', 'S')"),
            { ++chave, idCliente, QStringLiteral("CONTATO %1").arg(i) }));
    // Each history row gets its own day (10, 11, ... January) at midnight; the fixed hour, contact
    // and note are what converter later finds on the prospect's history.
    for (int i = 0; i < historicos; ++i)
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE, "
                                               "DT_HISTORICO, HR_HISTORICO, TX_CONTATO, TL_OBSERVACOES) "
                                               "VALUES (?, ?, ?, '09:05', 'ANA', 'ligou')"),
            { ++chave, idCliente, QDateTime(QDate(2024, 1, 10 + i), QTime(0, 0)) }));
    // One commercial and one bank reference per call whatever the counts, which is why apagar
    // expects 1 + sobra of each.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CLIENTES_COMERCIAIS (ID_REFERENCIA, ID_CLIENTE, "
                                           "TX_EMPRESA) VALUES (?, ?, 'LOJA')"),
        { ++chave, idCliente }));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CLIENTES_BANCOS (ID_REFERENCIA, ID_CLIENTE, TX_BANCO) "
                                           "VALUES (?, ?, 'BANCO')"),
        { ++chave, idCliente }));
    // Reopened so the module's child lists see the rows inserted by SQL. In apagar a refused
    // delete shows 2 contacts and 2 history rows while the tables hold 3 of each, so these lists
    // follow the current client.
    for (Dataset *ds : { m_fiscaloria->tblClientesContatos, m_fiscaloria->tblClientesComerciais,
             m_fiscaloria->tblClientesBancos, m_relvanta->tblClientesHistorico })
        QVERIFY(ds->open());
}

// Returns nullptr if opening, starting the unit or the update fails, so callers must check it. The
// update is never committed; the caller ends it with rollbackUnit after the operation under test,
// leaving the row as it was.
std::unique_ptr<Connection> TestOperacoesClientes::bloquearCliente(int idCliente)
{
    auto outra = std::make_unique<Connection>();
    // Errors on this second connection are discarded, so a failure shows only as the nullptr
    // return.
    outra->setErrorHandler([](const DatabaseError &) {});
    ConnectionSettings cfg;
    cfg.location = m_teste->caminhoBanco();
    if (!outra->open(cfg) || !outra->beginUnit()
        || !outra->execute(
            QStringLiteral("UPDATE FSC_CLIENTES SET TX_FANTASIA = 'OUTRA' WHERE ID_CLIENTE = ?"), { idCliente }))
        return nullptr;
    return outra;
}

// linha is the 1-based row made current before the action and expected current after it. marcas is
// TP_SELECIONADO of clients 1 to 3, with '-' for NULL. contas is how many clients end with a
// ledger account. The seeded marks read "S-N": toggling row 1 gives "N-N", row 2 "SSN" and row 3
// "S-S". Only the toggled row is saved, hence one account.
void TestOperacoesClientes::marcas_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("marcas");
    QTest::addColumn<int>("contas");
    QTest::newRow("marcar todos") << "todos" << 2 << "SSS" << 3;
    QTest::newRow("desmarcar todos") << "nenhum" << 2 << "NNN" << 3;
    QTest::newRow("alternar um marcado") << "alternar" << 1 << "N-N" << 1;
    QTest::newRow("alternar um vazio") << "alternar" << 2 << "SSN" << 1;
    QTest::newRow("alternar um desmarcado") << "alternar" << 3 << "S-S" << 1;
}

// Every row is saved through the client rules: a client without a ledger
// account gets one. The row that was current stays current.
void TestOperacoesClientes::marcas()
{
    QFETCH(QString, acao);
    QFETCH(int, linha);
    QFETCH(QString, marcas);
    QFETCH(int, contas);
    // Inserted by SQL without ID_PLANOCONTA, so any account found afterwards was made by saving
    // the row through the rules; BIA's mark stays NULL to cover the empty case.
    const char *const linhas[][2] = { { "ANA", "S" }, { "BIA", nullptr }, { "CAIO", "N" } };
    for (int i = 0; i < 3; ++i)
        QVERIFY(banco().execute(
            QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, TP_SELECIONADO) VALUES (?, ?, ?)"),
            { i + 1, QLatin1String(linhas[i][0]), linhas[i][1] ? QVariant(QLatin1String(linhas[i][1])) : QVariant() }));
    QVERIFY(clientes().open());
    // moveTo uses the same 1-based numbering that recNo reports at the check below.
    QVERIFY(clientes().moveTo(linha));
    bool ok = false;
    if (acao == "todos")
        ok = MarcacaoRegistros::MarcarTodos(clientes());
    else if (acao == "nenhum")
        ok = MarcacaoRegistros::DesmarcarTodos(clientes());
    else
        ok = MarcacaoRegistros::Alternar(clientes());
    QVERIFY(ok);
    QCOMPARE(clientes().recNo(), linha);
    QString gravadas;
    // One character per client in key order, e.g. "S-N" for the seeded state.
    for (int id = 1; id <= 3; ++id) {
        const QVariant m = valor("SELECT TP_SELECIONADO FROM FSC_CLIENTES WHERE ID_CLIENTE = ?", { id });
        gravadas += m.isNull() ? QStringLiteral("-") : m.toString();
    }
    QCOMPARE(gravadas, marcas);
    // Both the link on the client and the account table itself must match contas, so an account
    // created but left unlinked fails.
    QCOMPARE(valor("SELECT COUNT(*) FROM FSC_CLIENTES WHERE ID_PLANOCONTA IS NOT NULL").toInt(), contas);
    QCOMPARE(contar("FSC_PLANOCONTAS"), contas);
}

// The row the database refuses stops the marking; the rows before it stay
// saved, the rows after it untouched.
void TestOperacoesClientes::marcarParaNaLinhaRecusada()
{
    // Three unmarked clients without ledger accounts; client 2 is then held by a second connection
    // so its save fails during MarcarTodos.
    for (int id = 1; id <= 3; ++id)
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (?, ?)"),
            { id, QStringLiteral("CLIENTE %1").arg(id) }));
    QVERIFY(clientes().open());
    auto outra = bloquearCliente(2);
    QVERIFY(outra);
    // False because the save of row 2 fails.
    QVERIFY(!MarcacaoRegistros::MarcarTodos(clientes()));
    // Ends the other connection's unit so its TX_FANTASIA change never lands.
    outra->rollbackUnit();
    // Key followed by its mark or '-': client 1 was saved marked, client 2 was refused and client
    // 3 was never reached.
    QCOMPARE(valor("SELECT LIST(ID_CLIENTE || COALESCE(TP_SELECIONADO, '-')) FROM "
                   "(SELECT ID_CLIENTE, TP_SELECIONADO FROM FSC_CLIENTES ORDER BY ID_CLIENTE)")
                 .toString(),
        QStringLiteral("1S,2-,3-"));
    // The single account is the one made when client 1 was saved.
    QCOMPARE(contar("FSC_PLANOCONTAS"), 1);
    // The refused row must not be left in edit mode.
    QVERIFY(!clientes().isEditing());
}

// avisos is the full ordered list of prompts. The question always comes first, and a client with
// receipts is refused after it. A locked row adds the database's message before the refusal.
void TestOperacoesClientes::apagar_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("apagado");
    QTest::addColumn<QStringList>("avisos");
    const QString pergunta = ExclusaoCliente::Pergunta;
    const QString recusa = ExclusaoCliente::Recusa;
    QTest::newRow("com filhos") << "livre" << true << QStringList { pergunta };
    QTest::newRow("não confirmado") << "nao" << false << QStringList { pergunta };
    QTest::newRow("com recebimentos") << "recebimentos" << false << QStringList { pergunta, recusa };
    // The database's own message about the row in use comes first.
    QTest::newRow("exclusão do cliente falha")
        << "bloqueado" << false
        << QStringList { pergunta, "Este registro está em uso por outro usuário. Clique OK para continuar", recusa };
}

// Children and client go together or not at all: when the client itself
// cannot go, its children deleted before it come back.
void TestOperacoesClientes::apagar()
{
    // OUTRO, with one contact, one history row and its two references, must survive every case;
    // APAGAR gets two contacts, two history rows and its references.
    QFETCH(QString, caso);
    QFETCH(bool, apagado);
    QFETCH(QStringList, avisos);
    const int outroId = novoCliente(QStringLiteral("OUTRO"));
    filhos(outroId, 1, 1);
    const int id = novoCliente(QStringLiteral("APAGAR"));
    QVERIFY(id > 0);
    filhos(id, 2, 2);
    // A receipt debiting APAGAR's ledger account; the account is read from the current row, which
    // novoCliente left on APAGAR.
    if (caso == "recebimentos")
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, "
                                               "TP_RECEBIMENTO, VL_DOCUMENTO) VALUES (1, ?, 'R', 10)"),
            { clientes().value("ID_PLANOCONTA") }));
    // Queues a No for the question; the other cases queue nothing and still reach the delete.
    if (caso == "nao")
        m_teste->services.prompter->answers << MessageAnswer::No;
    std::unique_ptr<Connection> outra;
    if (caso == "bloqueado")
        QVERIFY((outra = bloquearCliente(id)));
    // Forgets prompts raised while building the fixture, so only those of Confirmar are compared.
    m_teste->services.prompter->shown.clear();

    QCOMPARE(ExclusaoCliente(*m_fiscaloria, *m_relvanta).Confirmar(), apagado);
    if (outra)
        outra->rollbackUnit();
    QCOMPARE(mensagens(), avisos);
    // sobra is 1 when APAGAR survives, and its two-row lists then add 2. Example, refused:
    // contacts 1 + 2 = 3 and clients 1 + 1 = 2. Deleted: every table is back to OUTRO's 1.
    const int sobra = apagado ? 0 : 1;
    QCOMPARE(contar("FSC_CLIENTES"), 1 + sobra);
    QCOMPARE(contar("FSC_PLANOCONTAS"), 1 + sobra);
    QCOMPARE(contar("FSC_CLIENTES_CONTATOS"), 1 + 2 * sobra);
    QCOMPARE(contar("CRM_CLIENTES_HISTORICO"), 1 + 2 * sobra);
    QCOMPARE(contar("FSC_CLIENTES_COMERCIAIS"), 1 + sobra);
    QCOMPARE(contar("FSC_CLIENTES_BANCOS"), 1 + sobra);
    QCOMPARE(clientes().recordCount(), 1 + sobra);
    // After a refusal the current row is APAGAR again, and its child lists show both contacts and
    // both history rows once more.
    if (!apagado) {
        QCOMPARE(clientes().value("ID_CLIENTE").toInt(), id);
        QCOMPARE(m_fiscaloria->tblClientesContatos->recordCount(), 2);
        QCOMPARE(m_relvanta->tblClientesHistorico->recordCount(), 2);
    }
}

// convertido says whether Converter returns a nonzero key; contatos and historicos are the
// client's rows, which a converted prospect must also get.
void TestOperacoesClientes::converter_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("contatos");
    QTest::addColumn<int>("historicos");
    QTest::addColumn<bool>("convertido");
    QTest::newRow("sem contatos nem histórico") << "livre" << 0 << 0 << true;
    QTest::newRow("com contatos e histórico") << "livre" << 2 << 3 << true;
    QTest::newRow("documento de um potencial") << "duplicado" << 1 << 1 << false;
    QTest::newRow("inativar o cliente falha") << "bloqueado" << 2 << 3 << false;
}

// The prospect, its contacts and history and the client's inactivity come
// all together; a prospect with the client's document stops it before it
// begins.
void TestOperacoesClientes::converter()
{
    QFETCH(QString, caso);
    QFETCH(int, contatos);
    QFETCH(int, historicos);
    QFETCH(bool, convertido);
    // The same document as the client's, but without punctuation and under another name; it must
    // still be found although the client stores "12.345.678/0001-95".
    if (caso == "duplicado")
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, TX_NOME, TX_CNPJ) "
                                               "VALUES (90, 'JÁ POTENCIAL', '12345678000195')")));
    const int id = novoCliente(QStringLiteral("CONVERTER"), QStringLiteral("12.345.678/0001-95"));
    QVERIFY(id > 0);
    filhos(id, contatos, historicos);
    std::unique_ptr<Connection> outra;
    if (caso == "bloqueado")
        QVERIFY((outra = bloquearCliente(id)));
    m_teste->services.prompter->shown.clear();

    ConversaoClientePotencial conversao(*m_fiscaloria, *m_relvanta);
    // The new prospect's key, or 0 when nothing was converted.
    const int potencial = conversao.Converter();
    if (outra)
        outra->rollbackUnit();
    QCOMPARE(potencial != 0, convertido);
    // The duplicate inserted above is the only prospect present beforehand.
    const int potenciaisAntes = caso == "duplicado" ? 1 : 0;
    QCOMPARE(contar("CRM_POTENCIAIS"), potenciaisAntes + (convertido ? 1 : 0));
    QCOMPARE(contar("CRM_POTENCIAIS_CONTATOS"), convertido ? contatos : 0);
    QCOMPARE(contar("CRM_POTENCIAIS_HISTORICO"), convertido ? historicos : 0);
    QCOMPARE(valor("SELECT TP_SITUACAO FROM FSC_CLIENTES WHERE ID_CLIENTE = ?", { id }).toString(),
        convertido ? QStringLiteral("I") : QStringLiteral("A"));
    QCOMPARE(valor("SELECT P.TP_SITUACAO FROM FSC_PLANOCONTAS P JOIN FSC_CLIENTES C ON C.ID_PLANOCONTA = "
                   "P.ID_PLANOCONTA WHERE C.ID_CLIENTE = ?",
                 { id })
                 .toString(),
        convertido ? QStringLiteral("I") : QStringLiteral("A"));
    // The client keeps its own contacts and history.
    QCOMPARE(contar("FSC_CLIENTES_CONTATOS"), contatos);
    QCOMPARE(contar("CRM_CLIENTES_HISTORICO"), historicos);
    // The message names the prospect already holding the document.
    if (caso == "duplicado")
        QCOMPARE(
            mensagens(), QStringList { ConversaoClientePotencial::MensagemDuplicado(QStringLiteral("JÁ POTENCIAL")) });
    // The remaining checks read the new prospect by its key.
    if (!convertido)
        return;
    // Fields copied as novoCliente set them; the document keeps its punctuation and the prospect
    // starts active.
    QCOMPARE(valor("SELECT TX_NOME || '|' || TX_CNPJ || '|' || TP_POTENCIAL || '|' || ID_SEGMENTO || '|' || "
                   "TX_CIDADE || '|' || TP_SITUACAO FROM CRM_POTENCIAIS WHERE ID_POTENCIAL = ?",
                 { potencial })
                 .toString(),
        QStringLiteral("CONVERTER|12.345.678/0001-95|J|3|RECIFE|A"));
    // Every copied contact must carry the e-mail and main flag that filhos wrote.
    QCOMPARE(valor("SELECT COUNT(*) FROM CRM_POTENCIAIS_CONTATOS WHERE ID_POTENCIAL = ? AND TX_EMAIL = 'c@x.br' "
                   "AND TP_PRINCIPAL = 'S'",
                 { potencial })
                 .toInt(),
        contatos);
    // Every copied history row keeps the hour, contact and note that filhos wrote.
    QCOMPARE(valor("SELECT COUNT(*) FROM CRM_POTENCIAIS_HISTORICO WHERE ID_POTENCIAL = ? AND HR_HISTORICO = "
                   "'09:05' AND TX_CONTATO = 'ANA' AND TL_OBSERVACOES = 'ligou'",
                 { potencial })
                 .toInt(),
        historicos);
}

// codigo is the client's CD_CIDADE after Verificar; an empty string means NULL, since toString
// turns NULL into empty.
void TestOperacoesClientes::codigosIbge_data()
{
    QTest::addColumn<int>("cliente");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("nome e estado") << 1 << "2513703";
    QTest::newRow("caixa e espaço, estado pela chave") << 2 << "2110203";
    QTest::newRow("sem estado, nome em dois estados") << 3 << "";
    QTest::newRow("nome repetido no mesmo estado") << 4 << "";
    QTest::newRow("nome de outro estado") << 5 << "";
    QTest::newRow("código já certo") << 6 << "2611606";
}

// The same city name in two states: each client gets the code of its own
// state's city; without a state, or with two cities of that name in it,
// the client is left alone.
void TestOperacoesClientes::codigosIbge()
{
    QFETCH(int, cliente);
    QFETCH(QString, codigo);
    // State MA has key 20, and the second SANTA RITA names its state only through that key.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_ESTADOS (ID_ESTADO, TX_NOME) VALUES (20, 'MA')")));
    // Key, name, state text and IBGE code; a null state text makes the city hang on key 20
    // instead. BOM JESUS appears twice in PI with different codes.
    const char *const cidades[][4] = { { "1", "SANTA RITA", "PB", "2513703" },
        { "2", "SANTA RITA", nullptr, "2110203" }, { "3", "BOM JESUS", "PI", "2201903" },
        { "4", "BOM JESUS", "PI", "2201904" }, { "5", "RECIFE", "PE", "2611606" } };
    for (const auto &c : cidades)
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME, TX_ESTADO, ID_ESTADO, "
                                               "CD_IBGE) VALUES (?, ?, ?, ?, ?)"),
            { QString::fromLatin1(c[0]).toInt(), QLatin1String(c[1]), c[2] ? QVariant(QLatin1String(c[2])) : QVariant(),
                c[2] ? QVariant() : QVariant(20), QLatin1String(c[3]) }));
    // City, state and code for clients 1 to 6. Client 2 differs in case and a trailing space and
    // names MA in lower case. Client 3 has no state, client 5 names PB, which has no RECIFE, and
    // client 6 already holds RECIFE's code.
    const char *const linhas[][3]
        = { { "Santa Rita", "PB", nullptr }, { "santa rita ", "ma", nullptr }, { "SANTA RITA", nullptr, nullptr },
              { "BOM JESUS", "PI", nullptr }, { "RECIFE", "PB", nullptr }, { "RECIFE", "PE", "2611606" } };
    for (int i = 0; i < 6; ++i)
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, TX_CIDADE, TX_ESTADO, "
                                               "CD_CIDADE) VALUES (?, ?, ?, ?, ?)"),
            { i + 1, QStringLiteral("C%1").arg(i + 1), QLatin1String(linhas[i][0]),
                linhas[i][1] ? QVariant(QLatin1String(linhas[i][1])) : QVariant(),
                linhas[i][2] ? QVariant(QLatin1String(linhas[i][2])) : QVariant() }));
    QVERIFY(clientes().open());
    // Verificar returns 2, matching clients 1 and 2, the only ones whose code changes; client 6
    // already had the right one.
    QCOMPARE(CodigosIbge(*m_fiscaloria, *m_relvanta).Verificar(), 2);
    QCOMPARE(valor("SELECT CD_CIDADE FROM FSC_CLIENTES WHERE ID_CLIENTE = ?", { cliente }).toString(), codigo);
}

// The row starts with cidade, estado and codigo (empty means NULL) and must end with estadoDepois
// and codigoDepois. Without a state, a name found in one state only fills both state and code,
// while a name in two states fills nothing. A code already given is kept while the state is still
// filled, and a given state lacking the city changes nothing.
void TestOperacoesClientes::cidadeEscolhida_data()
{
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("estadoDepois");
    QTest::addColumn<QString>("codigoDepois");
    QTest::newRow("nome único, sem estado") << "Recife"
                                            << ""
                                            << ""
                                            << "PE"
                                            << "2611606";
    QTest::newRow("nome em dois estados, sem estado") << "SANTA RITA"
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << "";
    QTest::newRow("nome em dois estados, no estado") << "SANTA RITA"
                                                     << "MA"
                                                     << ""
                                                     << "MA"
                                                     << "2110203";
    QTest::newRow("código já dado") << "RECIFE"
                                    << ""
                                    << "123"
                                    << "PE"
                                    << "123";
    QTest::newRow("estado já dado, outro") << "RECIFE"
                                           << "PB"
                                           << ""
                                           << "PB"
                                           << "";
    QTest::newRow("cidade fora do registro") << "NENHUMA"
                                             << ""
                                             << ""
                                             << ""
                                             << "";
}

// The picked city is looked up by its name within the client's state, or
// by its name alone when it is the only one.
void TestOperacoesClientes::cidadeEscolhida()
{
    QFETCH(QString, cidade);
    QFETCH(QString, estado);
    QFETCH(QString, codigo);
    QFETCH(QString, estadoDepois);
    QFETCH(QString, codigoDepois);
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_ESTADOS (ID_ESTADO, TX_NOME) VALUES (20, 'MA')")));
    // The same geography as codigosIbge: SANTA RITA in PB by text and in MA by key 20, and RECIFE
    // only in PE.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME, TX_ESTADO, CD_IBGE) VALUES "
                                           "(1, 'SANTA RITA', 'PB', '2513703')")));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME, ID_ESTADO, CD_IBGE) VALUES "
                                           "(2, 'SANTA RITA', 20, '2110203')")));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME, TX_ESTADO, CD_IBGE) VALUES "
                                           "(3, 'RECIFE', 'PE', '2611606')")));
    // An unsaved new row; cancel at the end discards it, so nothing is written.
    QVERIFY(clientes().append());
    clientes().setValue("TX_CIDADE", cidade);
    clientes().setValue("TX_ESTADO", estado.isEmpty() ? QVariant() : QVariant(estado));
    clientes().setValue("CD_CIDADE", codigo.isEmpty() ? QVariant() : QVariant(codigo));
    // Works on the row being edited, not on saved data.
    CodigosIbge(*m_fiscaloria, *m_relvanta).CidadeEscolhida(clientes());
    QCOMPARE(clientes().value("TX_ESTADO").toString(), estadoDepois);
    QCOMPARE(clientes().value("CD_CIDADE").toString(), codigoDepois);
    clientes().cancel();
}

// linhas is the whole registry after the call: names in order, joined by commas, with '/' and the
// state for cities and '/' and the city key for districts. Matches ignore case. A new name is
// trimmed and keeps its typing, except states, which are upper-cased ("rj" becomes "RJ"). A blank
// name is refused.
void TestOperacoesClientes::nomesNovosNosCatalogos_data()
{
    QTest::addColumn<QString>("catalogo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<bool>("presente");
    QTest::addColumn<QString>("linhas");
    QTest::newRow("país já existe, outra caixa") << "CRM_PAISES"
                                                 << "brasil"
                                                 << ""
                                                 << "" << true << "BRASIL";
    QTest::newRow("país novo") << "CRM_PAISES"
                               << " Argentina "
                               << ""
                               << "" << true << "Argentina,BRASIL";
    QTest::newRow("vazio não entra") << "CRM_PAISES"
                                     << "  "
                                     << ""
                                     << "" << false << "BRASIL";
    QTest::newRow("estado novo em maiúsculas") << "CRM_ESTADOS"
                                               << "rj"
                                               << ""
                                               << "" << true << "RJ,SP";
    QTest::newRow("estado já existe") << "CRM_ESTADOS"
                                      << "sp"
                                      << ""
                                      << "" << true << "SP";
    QTest::newRow("cidade já existe no estado") << "CRM_CIDADES"
                                                << "campinas"
                                                << ""
                                                << "SP" << true << "CAMPINAS/SP";
    QTest::newRow("mesmo nome em outro estado") << "CRM_CIDADES"
                                                << "Campinas"
                                                << ""
                                                << "MG" << true << "CAMPINAS/SP,Campinas/MG";
    QTest::newRow("cidade nova com seu estado") << "CRM_CIDADES"
                                                << "Santos"
                                                << ""
                                                << "SP" << true << "CAMPINAS/SP,Santos/SP";
    QTest::newRow("bairro já existe na cidade") << "CRM_BAIRROS"
                                                << "Centro"
                                                << "Campinas"
                                                << "SP" << true << "CENTRO/910";
    QTest::newRow("bairro novo na cidade") << "CRM_BAIRROS"
                                           << "Cambuí"
                                           << "CAMPINAS"
                                           << "SP" << true << "CENTRO/910,Cambuí/910";
}

// A typed name goes into its registry once, saved by the module's rules,
// and the registry is read again with it.
void TestOperacoesClientes::nomesNovosNosCatalogos()
{
    QFETCH(QString, catalogo);
    QFETCH(QString, nome);
    QFETCH(QString, cidade);
    QFETCH(QString, estado);
    QFETCH(bool, presente);
    QFETCH(QString, linhas);
    // Seed registries: BRASIL, SP (905), CAMPINAS in SP (910) and its district CENTRO (920), all
    // written without a user.
    for (const char *sql : { "INSERT INTO CRM_PAISES (ID_PAIS, TX_NOME) VALUES (901, 'BRASIL')",
             "INSERT INTO CRM_ESTADOS (ID_ESTADO, TX_NOME) VALUES (905, 'SP')",
             "INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME, TX_ESTADO, ID_ESTADO) VALUES (910, 'CAMPINAS', 'SP', 905)",
             "INSERT INTO CRM_BAIRROS (ID_BAIRRO, TX_NOME, ID_CIDADE) VALUES (920, 'CENTRO', 910)" })
        QVERIFY(banco().execute(QLatin1String(sql)));
    CatalogoNomes catalogos(*m_relvanta);
    bool ok = false;
    Dataset *registro = nullptr;
    // SQL fragment appended to TX_NOME in the listing; '' adds nothing for countries and states.
    QString detalhe = QStringLiteral("''");
    if (catalogo == "CRM_PAISES") {
        ok = catalogos.IncluirPais(nome);
        registro = m_relvanta->tblPaises;
    } else if (catalogo == "CRM_ESTADOS") {
        ok = catalogos.IncluirEstado(nome);
        registro = m_relvanta->tblEstados;
    } else if (catalogo == "CRM_CIDADES") {
        ok = catalogos.IncluirCidade(nome, estado);
        registro = m_relvanta->tblCidades;
        detalhe = QStringLiteral("'/' || TX_ESTADO");
        // Every SP city, old or new, must carry state key 905, so a city added under SP is linked
        // to the existing state row.
        QCOMPARE(
            valor("SELECT COUNT(*) FROM CRM_CIDADES WHERE TX_ESTADO = 'SP' AND ID_ESTADO IS DISTINCT FROM 905").toInt(),
            0);
    } else {
        // The district's city is named in either case and found with its state; both district rows
        // list under city key 910.
        ok = catalogos.IncluirBairro(nome, cidade, estado);
        registro = m_relvanta->tblBairros;
        detalhe = QStringLiteral("'/' || ID_CIDADE");
    }
    QCOMPARE(ok, presente);
    // The ordered subquery joined by LIST gives, for example, "CAMPINAS/SP,Santos/SP".
    QCOMPARE(valor(QStringLiteral("SELECT LIST(N) FROM (SELECT TX_NOME || %1 AS N FROM %2 ORDER BY TX_NOME)")
                       .arg(detalhe, catalogo))
                 .toString(),
        linhas);
    // The reopened registry must hold the new or matched name; skipped for the blank case and when
    // the dataset is not open.
    if (presente && !nome.trimmed().isEmpty() && registro->isActive())
        QVERIFY(registro->locate(QStringLiteral("TX_NOME"), nome.trimmed(), { true, false }));
    // Any row stamped with an update date must carry user 7, the user set in init; rows without a
    // date are not counted.
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_USUARIO IS DISTINCT FROM 7 AND "
                                  "DT_ATUALIZACAO IS NOT NULL")
                       .arg(catalogo))
                 .toInt(),
        0);
}

// Generates main; the moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestOperacoesClientes)
#include "tst_operacoesclientes.moc"

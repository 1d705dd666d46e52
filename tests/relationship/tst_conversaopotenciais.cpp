/*
 * Tests two ways of turning prospects into clients against a real database built by ModulosTeste:
 * converting the prospect under the cursor, and converting the whole selected list. Before each
 * test row, init builds fresh modules for user 7, and cleanup drops them afterwards. A test seeds
 * rows with potencialComFilhos, selects the active prospects with listarAtivos, queues any prompt
 * answer on the test prompter, and then runs ConversaoPotencialCliente over the relvanta and
 * fiscaloria modules. Results are checked by counting or reading rows through the Consulta
 * helpers, by the list dataset's record count, and by the texts the prompter showed, read back
 * through mensagens.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/ConversaoPotencialCliente.h"
#include "relationship/SelecaoPotenciais.h"
#include "relationship/udtmRelvanta.h"

#include "support/data/Consulta.h"
#include "support/modulos/ModulosTeste.h"

#include <QTest>

using Linha = QVariantMap;

// Prospects become clients on a real database, through the client rules:
// one prospect with its contacts and history, all or nothing, never a
// second client of the same tax number; or a whole list, matched to the
// clients of the whole table by tax number.
class TestConversaoPotenciais : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void conversaoUnica_data();
    void conversaoUnica();
    void documentoJaCadastrado_data();
    void documentoJaCadastrado();
    void conversaoTudoOuNada_data();
    void conversaoTudoOuNada();
    void conversaoEmLote_data();
    void conversaoEmLote();
    void loteSemPotenciaisOuRecusado_data();
    void loteSemPotenciaisOuRecusado();

private:
    // Every check queries the same connection the modules write through, so the checks see the
    // rows the conversion left.
    Connection &banco() { return m_teste->sistema->IBODatabase; }
    // These are the texts the test prompter showed, in order. Tests compare the whole list, so any
    // extra prompt or notice fails them.
    QStringList mensagens() const;
    QVariant valor(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    // The default condition "1=1" counts the whole table.
    int contar(const QString &tabela, const QString &condicao = QStringLiteral("1=1"))
    {
        return Consulta::Contar(banco(), tabela, condicao);
    }
    // QVERIFY inside a helper returns only from the helper: the test is marked failed but the
    // caller goes on.
    void inserir(const QString &tabela, const Linha &valores);
    // Prospect 1 with two contacts and three history rows; prospect 2 alone.
    void potencialComFilhos(const Linha &extra = {});
    // The database rows of prospect 1 and its children.
    int linhasDoPotencial();
    // This applies the active-prospects selection and puts the cursor on prospect 1, which
    // ConverterAtual then converts.
    void listarAtivos();

    // Owns the system and both modules. The raw pointers below point into it and are valid only
    // between init and cleanup.
    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
};

void TestConversaoPotenciais::init()
{
    // init runs before every data row, so each row starts from new modules and its own database.
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes;
    // User 7 is the current user for everything written in the test.
    opcoes.usuario = 7;
    opcoes.modulo.clear();
    QVERIFY(m_modulos->iniciar(opcoes));
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
}

void TestConversaoPotenciais::cleanup()
{
    // Destroys the modules. The raw pointers dangle until the next init sets them again.
    m_modulos.reset();
}

QStringList TestConversaoPotenciais::mensagens() const
{
    return m_teste->services.prompter->texts();
}

void TestConversaoPotenciais::inserir(const QString &tabela, const Linha &valores)
{
    QVERIFY(m_teste->inserir(tabela, valores));
}

void TestConversaoPotenciais::potencialComFilhos(const Linha &extra)
{
    // These are the default columns of prospect 1. The tests compare the converted client against
    // these values.
    Linha p { { "ID_POTENCIAL", 1 }, { "CD_POTENCIAL", "00001" }, { "TX_NOME", "Padaria Sol Ltda" },
        { "TX_FANTASIA", "Padaria Sol" }, { "TP_SITUACAO", "A" }, { "TP_POTENCIAL", "J" },
        { "TX_ENDERECO", "Rua A, 10" }, { "TX_BAIRRO", "Centro" }, { "TX_CIDADE", "Campinas" }, { "TX_ESTADO", "SP" },
        { "TX_PAIS", "Brasil" }, { "TX_CEP", "13010-000" }, { "TX_TELEFONE", "19 3232-0000" },
        { "TX_EMAIL", "sol@padaria.com" }, { "TX_CNPJ", "11.222.333/0001-81" }, { "TX_MSN", "nao.copiar" },
        { "ID_SEGMENTO", 30 } };
    // Keys in extra replace or add columns of prospect 1. For example, the batch test sets
    // TX_TELEFONE to "" and adds ID_PERFIL 60.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p.insert(it.key(), it.value());
    inserir(QStringLiteral("CRM_POTENCIAIS"), p);
    // Prospect 2 has no children and no tax numbers. It survives a single conversion and is
    // converted along with the list.
    inserir(QStringLiteral("CRM_POTENCIAIS"),
        { { "ID_POTENCIAL", 2 }, { "CD_POTENCIAL", "00002" }, { "TX_NOME", "Zeca" }, { "TP_SITUACAO", "A" } });
    // Contact 1 (Rui) is not the main contact. Contact 2 (Lia) is, and the test expects her as the
    // client's first contact by ID_CONTATO.
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "Rui" }, { "TX_SETOR", "Compras" },
            { "TP_PRINCIPAL", "N" }, { "TP_IMPRESSAO", "S" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 2 }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "Lia" }, { "TX_EMAIL", "lia@padaria.com" },
            { "DT_NASCIMENTO", QDateTime(QDate(1980, 5, 4), QTime(0, 0)) }, { "TP_PRINCIPAL", "S" } });
    // For i = 1..3 this writes dates 2023-10-01..03, times "01:15".."03:15", actions 11..13 and
    // notes "visita 1".."visita 3".
    for (int i = 1; i <= 3; ++i)
        inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"),
            { { "ID_HISTORICO", i }, { "ID_POTENCIAL", 1 },
                { "DT_HISTORICO", QDateTime(QDate(2023, 10, i), QTime(0, 0)) },
                { "HR_HISTORICO", QStringLiteral("0%1:15").arg(i) }, { "ID_ACAO", 10 + i }, { "TX_CONTATO", "Lia" },
                { "TL_OBSERVACOES", QStringLiteral("visita %1").arg(i) }, { "TP_SELECIONADO", "S" } });
}

int TestConversaoPotenciais::linhasDoPotencial()
{
    // Before conversion this counts 1 prospect + 2 contacts + 3 history rows = 6; after a full
    // conversion it counts 0.
    const QString chave = QStringLiteral("ID_POTENCIAL = 1");
    return contar(QStringLiteral("CRM_POTENCIAIS"), chave) + contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS"), chave)
        + contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), chave);
}

void TestConversaoPotenciais::listarAtivos()
{
    // Both QVERIFYs fail the calling test but do not stop it, since they return only from this
    // helper.
    QVERIFY(SelecaoPotenciais(*m_relvanta).Aplicar(SelecaoPotenciais::Item::Ativos));
    QVERIFY(m_relvanta->tblPotenciais->locate(QStringLiteral("ID_POTENCIAL"), 1));
}

void TestConversaoPotenciais::conversaoUnica_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("confirmada") << true;
    QTest::newRow("nao confirmada") << false;
}

// One new client with its ledger account, two contacts (main first) and
// three history rows with their dates and times; the prospect and its five
// child rows are gone, the other prospect stays.
void TestConversaoPotenciais::conversaoUnica()
{
    QFETCH(bool, confirma);
    potencialComFilhos();
    listarAtivos();
    // One queued answer serves the single confirmation prompt.
    m_teste->services.prompter->answers = { confirma ? MessageAnswer::Yes : MessageAnswer::No };

    // ConverterAtual returns true only when the user confirms and everything is written.
    QCOMPARE(ConversaoPotencialCliente(*m_relvanta, *m_fiscaloria).ConverterAtual(), confirma);
    // In both cases exactly one message appears: the confirmation question.
    QCOMPARE(mensagens(), QStringList { ConversaoPotencialCliente::PerguntaConverter });
    QCOMPARE(m_fiscaloria->CadastroAberto, QString());
    // Declining leaves all 6 rows of prospect 1; confirming removes all of them.
    QCOMPARE(linhasDoPotencial(), confirma ? 0 : 6);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_POTENCIAL = 2")), 1);
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES")), confirma ? 1 : 0);
    if (!confirma)
        return;
    // Columns by index: 0 ID_CLIENTE, 1..8 the values compared next, 9 CD_CLIENTE, 10
    // ID_PLANOCONTA.
    const QVector<QVariant> c = banco().selectRow(QStringLiteral(
        "SELECT ID_CLIENTE, TX_NOME, TX_FANTASIA, TP_CLIENTE, TX_CNPJ, TX_CIDADE, TX_EMAIL, ID_SEGMENTO, "
        "TX_COB_ENDERECO, CD_CLIENTE, ID_PLANOCONTA FROM FSC_CLIENTES"));
    // These match columns 1..8 in order. TX_COB_ENDERECO is expected to carry the prospect's
    // TX_ENDERECO, "Rua A, 10".
    const QVariantList esperado { "Padaria Sol Ltda", "Padaria Sol", "J", "11.222.333/0001-81", "Campinas",
        "sol@padaria.com", 30, "Rua A, 10" };
    for (int i = 0; i < esperado.size(); ++i)
        QCOMPARE(c.value(i + 1).toString(), esperado.at(i).toString());
    // The client code is generated, since the prospect's own code is not expected here.
    QVERIFY(!c.value(9).toString().isEmpty());
    // The new client points at a ledger-account row that exists.
    QCOMPARE(
        contar(QStringLiteral("FSC_PLANOCONTAS"), QStringLiteral("ID_PLANOCONTA = %1").arg(c.value(10).toInt())), 1);
    const int cliente = c.value(0).toInt();

    Dataset contatos(&banco());
    contatos.setSql(QStringLiteral("SELECT TX_NOME, TX_EMAIL, DT_NASCIMENTO, TP_PRINCIPAL, TX_SETOR, TP_IMPRESSAO "
                                   "FROM FSC_CLIENTES_CONTATOS WHERE ID_CLIENTE = %1 ORDER BY ID_CONTATO")
                        .arg(cliente));
    QVERIFY(contatos.open());
    QCOMPARE(contatos.recordCount(), 2);
    QCOMPARE(contatos.valueAt(0, 0).toString(), QStringLiteral("Lia"));
    // The birth date stored with a midnight time is read back as that date.
    QCOMPARE(contatos.valueAt(0, 2).toDate(), QDate(1980, 5, 4));
    // The second contact is Rui, with his sector and print flag carried over.
    QCOMPARE(contatos.valueAt(1, 4).toString(), QStringLiteral("Compras"));
    QCOMPARE(contatos.valueAt(1, 5).toString(), QStringLiteral("S"));

    Dataset historico(&banco());
    historico.setSql(QStringLiteral("SELECT DT_HISTORICO, HR_HISTORICO, ID_ACAO, TX_CONTATO, TL_OBSERVACOES "
                                    "FROM CRM_CLIENTES_HISTORICO WHERE ID_CLIENTE = %1 ORDER BY DT_HISTORICO")
                         .arg(cliente));
    QVERIFY(historico.open());
    QCOMPARE(historico.recordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // For i = 0 the row is dated 2023-10-01 with "01:15", action 11, contact Lia and "visita
        // 1".
        QCOMPARE(historico.valueAt(i, 0).toDateTime(), QDateTime(QDate(2023, 10, i + 1), QTime(0, 0)));
        QCOMPARE(historico.valueAt(i, 1).toString(), QStringLiteral("0%1:15").arg(i + 1));
        QCOMPARE(historico.valueAt(i, 2).toInt(), 11 + i);
        QCOMPARE(historico.valueAt(i, 3).toString(), QStringLiteral("Lia"));
        QCOMPARE(historico.valueAt(i, 4).toString(), QStringLiteral("visita %1").arg(i + 1));
    }
    // After the removal, the list opened by listarAtivos holds only prospect 2.
    QCOMPARE(m_relvanta->tblPotenciais->recordCount(), 1);
}

void TestConversaoPotenciais::documentoJaCadastrado_data()
{
    QTest::addColumn<QString>("cpfCliente");
    QTest::addColumn<QString>("cnpjCliente");
    QTest::addColumn<QString>("situacaoCliente");
    QTest::addColumn<bool>("recusado");
    // The client's unmasked CNPJ still matches the prospect's masked one.
    QTest::newRow("mesmo cnpj sem mascara") << ""
                                            << "11222333000181"
                                            << "A" << true;
    // An inactive client blocks the conversion too.
    QTest::newRow("mesmo cnpj de cliente inativo") << ""
                                                   << "11.222.333/0001-81"
                                                   << "I" << true;
    // The client's masked CPF matches the prospect's unmasked 12345678909.
    QTest::newRow("mesmo cpf") << "123.456.789-09"
                               << ""
                               << "A" << true;
    QTest::newRow("outro cnpj") << ""
                                << "99.888.777/0001-00"
                                << "A" << false;
    // A client with no numbers matches nothing, so the prospect is converted.
    QTest::newRow("documentos vazios") << ""
                                       << ""
                                       << "A" << false;
}

// The prospect has CNPJ 11.222.333/0001-81 and CPF 12345678909; a client of
// the whole table with either number (compared by digits and letters) is
// named and nothing is written.
void TestConversaoPotenciais::documentoJaCadastrado()
{
    QFETCH(QString, cpfCliente);
    QFETCH(QString, cnpjCliente);
    QFETCH(QString, situacaoCliente);
    QFETCH(bool, recusado);
    inserir(QStringLiteral("FSC_CLIENTES"),
        { { "ID_CLIENTE", 70 }, { "CD_CLIENTE", "00070" }, { "TX_NOME", "Ana Souza" }, { "TX_CPF", cpfCliente },
            { "TX_CNPJ", cnpjCliente }, { "TP_SITUACAO", situacaoCliente } });
    potencialComFilhos({ { "TX_CPF", "12345678909" } });
    listarAtivos();

    // No answer is queued. In the accepted rows the test expects the conversion to go on with only
    // the prompt shown.
    QCOMPARE(ConversaoPotencialCliente(*m_relvanta, *m_fiscaloria).ConverterAtual(), !recusado);
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES")), recusado ? 1 : 2);
    QCOMPARE(linhasDoPotencial(), recusado ? 6 : 0);
    // Index 0 is the confirmation prompt; the refusal naming client 00070 follows it.
    if (recusado)
        QCOMPARE(mensagens().value(1), QStringLiteral("Já existe um cliente com este CPF/CNPJ: 00070 - Ana Souza"));
    else
        QCOMPARE(mensagens().size(), 1);
}

void TestConversaoPotenciais::conversaoTudoOuNada_data()
{
    QTest::addColumn<QString>("recusa");
    QTest::newRow("cliente") << "cliente";
    QTest::newRow("segundo contato") << "contato";
    QTest::newRow("terceiro historico") << "historico";
    QTest::newRow("remocao do potencial") << "potencial";
}

// A rule refusing any step leaves everything as it was: no client, no
// account, no contact or history of a client, the prospect with its five
// rows, and the lists as they were.
void TestConversaoPotenciais::conversaoTudoOuNada()
{
    QFETCH(QString, recusa);
    potencialComFilhos();
    listarAtivos();
    int vezes = 0;
    // recusar(na) builds a slot that aborts the na-th call it sees. Every slot shares one counter,
    // vezes. For example, recusar(2) on contacts lets Rui's post pass and aborts the second one;
    // recusar(3) on history aborts after two rows were posted.
    const auto recusar = [&vezes](int na) {
        return [&vezes, na](Dataset *ds) {
            if (++vezes == na)
                ds->abort();
        };
    };
    // Using this as the context object ties each connection to the test object. The datasets it
    // hooks are destroyed with the modules at cleanup.
    if (recusa == QLatin1String("cliente"))
        connect(m_fiscaloria->tblClientes, &Dataset::beforePost, this, recusar(1));
    else if (recusa == QLatin1String("contato"))
        connect(m_fiscaloria->tblClientesContatos, &Dataset::beforePost, this, recusar(2));
    else if (recusa == QLatin1String("historico"))
        connect(m_relvanta->tblClientesHistorico, &Dataset::beforePost, this, recusar(3));
    else
        connect(m_relvanta->tblPotenciais, &Dataset::beforeDelete, this, recusar(1));

    // Whichever step is refused, ConverterAtual returns false.
    QVERIFY(!ConversaoPotencialCliente(*m_relvanta, *m_fiscaloria).ConverterAtual());
    // QVERIFY2 names the table that still holds rows.
    for (const char *tabela : { "FSC_CLIENTES", "FSC_PLANOCONTAS", "FSC_CLIENTES_CONTATOS", "CRM_CLIENTES_HISTORICO" })
        QVERIFY2(contar(QLatin1String(tabela)) == 0, tabela);
    QCOMPARE(linhasDoPotencial(), 6);
    // The list still shows both prospects, with the cursor back on prospect 1.
    QCOMPARE(m_relvanta->tblPotenciais->recordCount(), 2);
    QCOMPARE(m_relvanta->tblPotenciais->value(QStringLiteral("ID_POTENCIAL")).toInt(), 1);
    QCOMPARE(m_fiscaloria->CadastroAberto, QString());
}

void TestConversaoPotenciais::conversaoEmLote_data()
{
    QTest::addColumn<QString>("cpfPotencial");
    QTest::addColumn<QString>("cnpjPotencial");
    QTest::addColumn<QString>("cpfCliente");
    QTest::addColumn<QString>("cnpjCliente");
    QTest::addColumn<QString>("nomeCliente");
    QTest::addColumn<QString>("resultado"); // atualiza, novo, deixa
    // This differs from "Padaria Sol Ltda" by a leading blank and by case, yet the test expects it
    // to count as the same name.
    const QString mesmo = QStringLiteral(" padaria SOL ltda");
    const QString outro = QStringLiteral("Ana Souza");
    QTest::newRow("mesmo cpf") << "12345678909"
                               << ""
                               << "123.456.789-09"
                               << "" << mesmo << "atualiza";
    QTest::newRow("cnpj quando cpf vazio") << ""
                                           << "11222333000181"
                                           << ""
                                           << "11.222.333/0001-81" << mesmo << "atualiza";
    // The CPFs differ, but the equal CNPJ alone is enough to update client 70.
    QTest::newRow("cpf diferente, cnpj igual") << "98765432100"
                                               << "11.222.333/0001-81"
                                               << "123.456.789-09"
                                               << "11.222.333/0001-81" << mesmo << "atualiza";
    // A prospect without numbers never matches, so a new client is created.
    QTest::newRow("ambos vazios, novo cliente") << ""
                                                << ""
                                                << ""
                                                << "" << outro << "novo";
    // The numbers match but the name does not, so client 70 and the prospect are both left as they
    // were.
    QTest::newRow("mesmo cpf, outra pessoa") << "12345678909"
                                             << ""
                                             << "123.456.789-09"
                                             << "" << outro << "deixa";
    QTest::newRow("mesmo cnpj, outra empresa") << ""
                                               << "11222333000181"
                                               << ""
                                               << "11.222.333/0001-81" << outro << "deixa";
}

// The list: prospect 1 (the tax numbers of the row, profile 60 that exists
// among client profiles, no telephone) and prospect 2 (no numbers, a profile
// no client profile has). Client 70 exists with a telephone and a contact.
// A client of the same number is updated only when it is the same person
// (the same name); another person's client is left as it was, and so is the
// prospect, listed at the end.
void TestConversaoPotenciais::conversaoEmLote()
{
    QFETCH(QString, cpfPotencial);
    QFETCH(QString, cnpjPotencial);
    QFETCH(QString, cpfCliente);
    QFETCH(QString, cnpjCliente);
    QFETCH(QString, nomeCliente);
    QFETCH(QString, resultado);
    const bool atualiza = resultado == QLatin1String("atualiza");
    const bool deixa = resultado == QLatin1String("deixa");
    inserir(QStringLiteral("CRM_PERFISCLIENTES"), { { "ID_PERFIL", 60 }, { "TX_DESCRICAO", "Varejo" } });
    // Client 70 is inactive and has a telephone and one contact (Gil). An update must keep all
    // three.
    inserir(QStringLiteral("FSC_CLIENTES"),
        { { "ID_CLIENTE", 70 }, { "CD_CLIENTE", "00070" }, { "TX_NOME", nomeCliente }, { "TX_CPF", cpfCliente },
            { "TX_CNPJ", cnpjCliente }, { "TX_TELEFONE", "11 5555-0000" }, { "TP_SITUACAO", "I" } });
    inserir(
        QStringLiteral("FSC_CLIENTES_CONTATOS"), { { "ID_CONTATO", 700 }, { "ID_CLIENTE", 70 }, { "TX_NOME", "Gil" } });
    // The prospect's empty telephone must not overwrite client 70's telephone.
    potencialComFilhos(
        { { "TX_CPF", cpfPotencial }, { "TX_CNPJ", cnpjPotencial }, { "TX_TELEFONE", "" }, { "ID_PERFIL", 60 } });
    QVERIFY(banco().execute(QStringLiteral("UPDATE CRM_POTENCIAIS SET ID_PERFIL = 61 WHERE ID_POTENCIAL = 2")));
    listarAtivos();
    // This snapshots client 70's name, city, trade name and telephone, so the "deixa" rows can
    // prove the client is unchanged.
    const QString clienteAntes = valor(QStringLiteral("SELECT TX_NOME || '|' || COALESCE(TX_CIDADE, '') || '|' || "
                                                      "COALESCE(TX_FANTASIA, '') || '|' || TX_TELEFONE "
                                                      "FROM FSC_CLIENTES WHERE ID_CLIENTE = 70"))
                                     .toString();

    // No answer is queued. The test expects the list to be converted after the single prompt.
    QVERIFY(ConversaoPotencialCliente(*m_relvanta, *m_fiscaloria).ConverterLista());
    QStringList esperadas { QString::fromUtf8(
        "Esta operação irá converter todos os Potenciais em seu banco. Caso queira converter "
        "apenas um pequeno número por favor filtre os Potenciais através da aba \"Selecionar\". "
        "Aperte \"Não\" caso queira cancelar esta operação.") };
    // The left-behind prospect is reported as "prospect code - name: client code - name".
    if (deixa)
        esperadas << ConversaoPotencialCliente::MensagemDeixados(
            { "00001 - Padaria Sol Ltda: cliente 00070 - Ana Souza" });
    QCOMPARE(mensagens(), esperadas);
    // The first message is shown with the Information type.
    QCOMPARE(m_teste->services.prompter->shown.value(0).type, MessageType::Information);
    // Client 70 plus Zeca gives 2 when prospect 1 updates client 70 or is left out; a new client
    // makes 3.
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES")), atualiza || deixa ? 2 : 3);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), deixa ? 1 : 0);
    QCOMPARE(m_relvanta->tblPotenciais->recordCount(), deixa ? 1 : 0);
    if (deixa) {
        // Nothing of one goes into the other.
        QCOMPARE(linhasDoPotencial(), 6);
        QCOMPARE(
            valor(QStringLiteral("SELECT TX_NOME || '|' || COALESCE(TX_CIDADE, '') || '|' || COALESCE(TX_FANTASIA, "
                                 "'') || '|' || TX_TELEFONE FROM FSC_CLIENTES WHERE ID_CLIENTE = 70"))
                .toString(),
            clienteAntes);
        QCOMPARE(contar(QStringLiteral("FSC_CLIENTES_CONTATOS"), QStringLiteral("ID_CLIENTE = 70")), 1);
        QCOMPARE(contar(QStringLiteral("CRM_CLIENTES_HISTORICO"), QStringLiteral("ID_CLIENTE = 70")), 0);
        // Prospect 2 is still converted even when prospect 1 is left.
        QCOMPARE(contar(QStringLiteral("FSC_CLIENTES"), QStringLiteral("TX_NOME = 'Zeca'")), 1);
        return;
    }
    // No prospect contacts or history remain once both prospects were converted.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS")) + contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO")), 0);

    const int padaria
        = valor(QStringLiteral("SELECT ID_CLIENTE FROM FSC_CLIENTES WHERE TX_NOME = 'Padaria Sol Ltda'")).toInt();
    // An update keeps ID_CLIENTE 70; a new client gets another key.
    QCOMPARE(padaria == 70, atualiza);
    const QVector<QVariant> c = banco().selectRow(
        QStringLiteral(
            "SELECT TX_TELEFONE, ID_PERFIL, TX_FANTASIA, TP_SITUACAO FROM FSC_CLIENTES WHERE ID_CLIENTE = ?"),
        { padaria });
    // On update the client's telephone and inactive situation stay; a new client gets an empty
    // telephone and situation "A".
    QCOMPARE(c.value(0).toString(), atualiza ? QStringLiteral("11 5555-0000") : QString());
    QCOMPARE(c.value(1).toInt(), 60);
    QCOMPARE(c.value(2).toString(), QStringLiteral("Padaria Sol"));
    QCOMPARE(c.value(3).toString(), atualiza ? QStringLiteral("I") : QStringLiteral("A"));
    // The updated client has Gil plus Rui and Lia, 3 in all; a new client has only the 2 copied
    // contacts.
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES_CONTATOS"), QStringLiteral("ID_CLIENTE = %1").arg(padaria)),
        atualiza ? 3 : 2);
    QCOMPARE(contar(QStringLiteral("CRM_CLIENTES_HISTORICO"), QStringLiteral("ID_CLIENTE = %1").arg(padaria)), 3);
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES_CONTATOS"), QStringLiteral("ID_CLIENTE = 70")), atualiza ? 3 : 1);
    QVERIFY(valor(QStringLiteral("SELECT ID_PERFIL FROM FSC_CLIENTES WHERE TX_NOME = 'Zeca'")).isNull());
}

void TestConversaoPotenciais::loteSemPotenciaisOuRecusado_data()
{
    QTest::addColumn<bool>("listaVazia");
    QTest::addColumn<bool>("confirma");
    QTest::newRow("lista vazia") << true << true;
    QTest::newRow("nao confirmada") << false << false;
}

void TestConversaoPotenciais::loteSemPotenciaisOuRecusado()
{
    QFETCH(bool, listaVazia);
    QFETCH(bool, confirma);
    potencialComFilhos();
    FiltroPotenciais filtro;
    // A name no prospect has empties the list, and Selecionar then returns false.
    filtro.nome = listaVazia ? QStringLiteral("ninguém") : QString();
    QCOMPARE(SelecaoPotenciais(*m_relvanta).Selecionar(filtro), !listaVazia);
    m_teste->services.prompter->answers = { confirma ? MessageAnswer::Yes : MessageAnswer::No };

    // On an empty list, a confirmed ConverterLista returns true but writes nothing; a declined one
    // returns false.
    QCOMPARE(ConversaoPotencialCliente(*m_relvanta, *m_fiscaloria).ConverterLista(), confirma);
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES")), 0);
    // Both prospects and all 6 rows of prospect 1 stay in either case.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    QCOMPARE(linhasDoPotencial(), 6);
}

QTEST_MAIN(TestConversaoPotenciais)
#include "tst_conversaopotenciais.moc"

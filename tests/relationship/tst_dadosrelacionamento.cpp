/*
 * Tests the relationship data module TdtmRelvanta against a freshly emptied real database. init
 * builds a new SistemaTeste with current user 7, creates the module over it, and inserts one
 * configuration row whose attendant function is 5. cleanup destroys the module before the system
 * it refers to. Tests reach datasets by object name, open a master before its detail, and check
 * what the record rules wrote by reading rows back through Consulta::Valor or selectRow. Keys are
 * compared with the counters in SIS_CODIGOS, and stamps with the test clock's current time.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataSource.h"
#include "relationship/GeografiaRelvanta.h"
#include "relationship/PotenciaisRelvanta.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmTalvo.h"

#include "support/data/Consulta.h"
#include "support/system/SistemaTeste.h"

#include <QTest>

// The relationship module on a real database: its datasets and SQL, the
// record rules (keys from the right counters, defaults, details under an
// unsaved master, stamps), the refusal to delete rows still in use, the
// geography lookups within their parent and the prospect orderings.
class TestRelvanta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sqlDosDatasets_data();
    void sqlDosDatasets();
    void chavesComOsContadores_data();
    void chavesComOsContadores();
    void padroesNaInclusao_data();
    void padroesNaInclusao();
    void detalheSobMestreNovo_data();
    void detalheSobMestreNovo();
    void historicoDoClienteSegueOCliente();
    void cancelarConsomeAChave();
    void codigoDoPotencialNovo_data();
    void codigoDoPotencialNovo();
    void maiorCodigoLidoUmaVez();
    void carimboReescritoSemMudanca();
    void atendenteSemConfiguracaoRecusado();
    void regiaoPorConsulta();
    void apagarEmUsoRecusado_data();
    void apagarEmUsoRecusado();
    void consultasDentroDoPai_data();
    void consultasDentroDoPai();
    void ordenacoesDosPotenciais();
    void fontesDeDados();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    QVariant valor(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    // findChild looks datasets up by object name and returns nullptr when none has that name.
    Dataset *dataset(const QString &nome) { return m_relvanta->findChild<Dataset *>(nome); }
    // This returns the last value the named counter handed out, or 0 when the counter has no row
    // yet.
    int ultimoCodigo(const QString &nome)
    {
        return valor(QStringLiteral("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = ?"), { nome }).toInt();
    }
    // This is the time the module stamps rows with, set through the test clock.
    QDateTime agora() const { return m_teste->services.clock->current; }

    // cleanup resets these members explicitly, module first, rather than relying on the reverse
    // declaration order.
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmRelvanta> m_relvanta;
};

void TestRelvanta::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    // User 7 must appear in the ID_USUARIO stamps written later.
    sistema().IdUsuarioAtual = 7;
    m_relvanta = std::make_unique<TdtmRelvanta>(sistema());
    // Function 5 feeds the atendentes query's :ID_FUNCAO_ATENDENTE and the default ID_FUNCAO of a
    // new attendant. atendenteSemConfiguracaoRecusado deletes this row.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_CONFIGURACAO (ID_CONFIGURACAO, ID_FUNCAO_ATENDENTE) "
                                           "VALUES (100, 5)")));
}

void TestRelvanta::cleanup()
{
    // The module goes first, since it was built over the system that m_teste owns.
    m_relvanta.reset();
    m_teste.reset();
}

void TestRelvanta::sqlDosDatasets_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("sql");
    // The text is compared verbatim, including the "\n" line breaks, so reformatting a dataset's
    // SQL fails this test.
    QTest::newRow("configuracao") << "tblConfiguracao"
                                  << "SELECT * FROM CRM_CONFIGURACAO";
    QTest::newRow("atendentes")
        << "tblAtendentes"
        << "SELECT ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO, ID_USUARIO, DT_ATUALIZACAO\n"
           "FROM TLV_FUNCIONARIOS\nWHERE ID_FUNCAO = :ID_FUNCAO_ATENDENTE\nORDER BY TX_NOME";
    QTest::newRow("acoes") << "tblAcoes"
                           << "SELECT * FROM CRM_ACOES\nORDER BY TX_DESCRICAO";
    QTest::newRow("perfis") << "tblPerfisClientes"
                            << "SELECT * FROM CRM_PERFISCLIENTES\nORDER BY TX_DESCRICAO";
    QTest::newRow("estados") << "tblEstados"
                             << "SELECT * FROM CRM_ESTADOS\nORDER BY TX_NOME";
    // Names sort with their accented initials under their letter.
    QTest::newRow("potenciais") << "tblPotenciais"
                                << "SELECT * FROM CRM_POTENCIAIS\nORDER BY TX_NOME COLLATE WIN_PTBR";
    // TP_PRINCIPAL DESC lists 'S' before 'N', so the main contact comes first.
    QTest::newRow("contatos") << "tblPotenciaisContatos"
                              << "SELECT * FROM CRM_POTENCIAIS_CONTATOS\nWHERE ID_POTENCIAL = :ID_POTENCIAL\n"
                                 "ORDER BY TP_PRINCIPAL DESC";
    QTest::newRow("historico clientes") << "tblClientesHistorico"
                                        << "SELECT * FROM CRM_CLIENTES_HISTORICO\nWHERE ID_CLIENTE = :ID_CLIENTE\n"
                                           "ORDER BY DT_HISTORICO";
    QTest::newRow("historico fornecedores")
        << "tblFornecedoresHistorico"
        << "SELECT * FROM CRM_FORNECEDORES_HISTORICO\nWHERE ID_FORNECEDOR = :ID_FORNECEDOR\nORDER BY DT_HISTORICO";
}

void TestRelvanta::sqlDosDatasets()
{
    QFETCH(QString, nome);
    QFETCH(QString, sql);
    QVERIFY(dataset(nome));
    // Beyond matching the text, opening proves the query runs on the database schema.
    QCOMPARE(dataset(nome)->sql(), sql);
    QVERIFY(dataset(nome)->open());
}

void TestRelvanta::chavesComOsContadores_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("contador");
    // Each entry holds the dataset's object name, its key field and its counter name. The counter
    // is not always the table's name: tblAcoes uses CRM_ACAO.
    const char *const linhas[][3] = {
        { "tblConfiguracao", "ID_CONFIGURACAO", "CRM_CONFIGURACAO" },
        { "tblAtendentes", "ID_FUNCIONARIO", "TLV_FUNCIONARIOS" },
        { "tblAcoes", "ID_ACAO", "CRM_ACAO" },
        { "tblSituacoes", "ID_SITUACAO", "CRM_SITUACOES" },
        { "tblOrigens", "ID_ORIGEM", "CRM_ORIGENS" },
        { "tblSegmentos", "ID_SEGMENTO", "CRM_SEGMENTOS" },
        { "tblAtividades", "ID_ATIVIDADE", "CRM_ATIVIDADES" },
        { "tblPerfisPotenciais", "ID_PERFIL", "CRM_PERFISPOTENCIAIS" },
        { "tblPerfisClientes", "ID_PERFIL", "CRM_PERFISCLIENTES" },
        { "tblPerfisFornecedores", "ID_PERFIL", "CRM_PERFISFORNECEDORES" },
        { "tblRegioes", "ID_REGIAO", "CRM_REGIOES" },
        { "tblPaises", "ID_PAIS", "CRM_PAISES" },
        { "tblEstados", "ID_ESTADO", "CRM_ESTADOS" },
        { "tblCidades", "ID_CIDADE", "CRM_CIDADES" },
        { "tblBairros", "ID_BAIRRO", "CRM_BAIRROS" },
        { "tblPotenciais", "ID_POTENCIAL", "CRM_POTENCIAIS" },
        { "tblPotenciaisContatos", "ID_CONTATO", "CRM_POTENCIAIS_CONTATOS" },
        { "tblPotenciaisHistorico", "ID_HISTORICO", "CRM_POTENCIAIS_HISTORICO" },
        { "tblClientesHistorico", "ID_HISTORICO", "CRM_CLIENTES_HISTORICO" },
        { "tblFornecedoresHistorico", "ID_HISTORICO", "CRM_FORNECEDORES_HISTORICO" },
    };
    for (const auto &l : linhas)
        QTest::newRow(l[0]) << QString::fromLatin1(l[0]) << QString::fromLatin1(l[1]) << QString::fromLatin1(l[2]);
}

// The key comes from the named counter; the posted row carries the user and
// the workstation's time.
void TestRelvanta::chavesComOsContadores()
{
    QFETCH(QString, nome);
    QFETCH(QString, chave);
    QFETCH(QString, contador);
    Dataset *ds = dataset(nome);
    QVERIFY(ds);
    // A detail needs its master open before it can be opened.
    if (ds->master())
        QVERIFY(ds->master()->open());
    QVERIFY(ds->open());
    // append assigns the key at once, before any post.
    QVERIFY(ds->append());
    const int id = ds->value(chave).toInt();
    QVERIFY(id > 0);
    // The counter's stored value equals the key just taken from it.
    QCOMPARE(ultimoCodigo(contador), id);
    QVERIFY(ds->post());
    // Stamps are read from the table the dataset posts to, with that table's key.
    const QString tabela = ds->updateTable();
    const QVector<QVariant> linha = banco().selectRow(
        QStringLiteral("SELECT ID_USUARIO, DT_ATUALIZACAO FROM %1 WHERE %2 = ?").arg(tabela, chave), { id });
    QCOMPARE(linha.value(0).toInt(), 7);
    QCOMPARE(linha.value(1).toDateTime(), agora());
}

void TestRelvanta::padroesNaInclusao_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("esperado");
    // With the clock at 09:05:41, DT_CADASTRO takes the full time, DT_HISTORICO the date at
    // midnight, and HR_HISTORICO "09:05" without seconds.
    const QDateTime agora(QDate(2024, 1, 31), QTime(9, 5, 41));
    const QVariant hoje = QDateTime(QDate(2024, 1, 31), QTime(0, 0));
    QTest::newRow("potencial ativo") << "tblPotenciais"
                                     << "TP_SITUACAO" << QVariant("A");
    QTest::newRow("potencial cadastro") << "tblPotenciais"
                                        << "DT_CADASTRO" << QVariant(agora);
    // This is the attendant function 5 copied from the configuration row.
    QTest::newRow("atendente funcao") << "tblAtendentes"
                                      << "ID_FUNCAO" << QVariant(5);
    QTest::newRow("atendente ativo") << "tblAtendentes"
                                     << "TP_SITUACAO" << QVariant("A");
    for (const char *perfil : { "tblPerfisPotenciais", "tblPerfisClientes", "tblPerfisFornecedores" })
        QTest::newRow(perfil) << perfil << "TP_SITUACAO" << QVariant("A");
    for (const char *historico : { "tblPotenciaisHistorico", "tblClientesHistorico", "tblFornecedoresHistorico" }) {
        QTest::addRow("%s data", historico) << historico << "DT_HISTORICO" << hoje;
        QTest::addRow("%s hora", historico) << historico << "HR_HISTORICO" << QVariant("09:05");
    }
    // A field without a default stays null after append.
    QTest::newRow("sem padrao") << "tblSegmentos"
                                << "TX_DESCRICAO" << QVariant();
}

void TestRelvanta::padroesNaInclusao()
{
    QFETCH(QString, nome);
    QFETCH(QString, campo);
    QFETCH(QVariant, esperado);
    // The clock must be set before append, which is when the defaults are filled.
    m_teste->services.clock->current = QDateTime(QDate(2024, 1, 31), QTime(9, 5, 41));
    Dataset *ds = dataset(nome);
    if (ds->master())
        QVERIFY(ds->master()->open());
    QVERIFY(ds->open());
    QVERIFY(ds->append());
    const QVariant v = ds->value(campo);
    // Null-ness is compared first. An expected null then skips the value comparison.
    QCOMPARE(v.isNull(), esperado.isNull());
    // Date-times are compared as QDateTime; everything else as text, so "A" and 5 compare by their
    // strings.
    if (esperado.typeId() == QMetaType::QDateTime)
        QCOMPARE(v.toDateTime(), esperado.toDateTime());
    else if (!esperado.isNull())
        QCOMPARE(v.toString(), esperado.toString());
    // The defaults alone must be enough for the post to succeed.
    QVERIFY(ds->post());
}

void TestRelvanta::detalheSobMestreNovo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("contato") << "tblPotenciaisContatos";
    QTest::newRow("historico") << "tblPotenciaisHistorico";
}

// A child added while its prospect is still being typed saves the prospect
// first and hangs on its key; the prospect stays in edit.
void TestRelvanta::detalheSobMestreNovo()
{
    QFETCH(QString, nome);
    Dataset *potenciais = m_relvanta->tblPotenciais;
    Dataset *filho = dataset(nome);
    QVERIFY(potenciais->open());
    QVERIFY(filho->open());
    // The new prospect gets its key on append, before it is saved.
    QVERIFY(potenciais->append());
    potenciais->setValue(QStringLiteral("TX_NOME"), QStringLiteral("Padaria Sol"));
    const int id = potenciais->value(QStringLiteral("ID_POTENCIAL")).toInt();
    // Appending a child posts the unsaved prospect first (checked by the query below) and puts the
    // prospect back into Edit.
    QVERIFY(filho->append());
    QCOMPARE(potenciais->state(), Dataset::State::Edit);
    QCOMPARE(valor(QStringLiteral("SELECT TX_NOME FROM CRM_POTENCIAIS WHERE ID_POTENCIAL = ?"), { id }).toString(),
        QStringLiteral("Padaria Sol"));
    // The child takes the key of the prospect just saved.
    QCOMPARE(filho->value(QStringLiteral("ID_POTENCIAL")).toInt(), id);
    QVERIFY(filho->post());
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_POTENCIAL = ?").arg(filho->updateTable()), { id })
                 .toInt(),
        1);
}

void TestRelvanta::historicoDoClienteSegueOCliente()
{
    TdtmFiscaloria fiscaloria(sistema());
    // LigarFinanceiro makes the financial module's client dataset the master of the client
    // history.
    m_relvanta->LigarFinanceiro(fiscaloria);
    QCOMPARE(m_relvanta->tblClientesHistorico->master(), fiscaloria.tblClientes);
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (41, 'Ana')")));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_CLIENTE) "
                                           "VALUES (100, 41)")));
    QVERIFY(fiscaloria.tblClientes->open());
    QVERIFY(m_relvanta->tblClientesHistorico->open());
    // Only client 41's history row is listed under the current client.
    QCOMPARE(m_relvanta->tblClientesHistorico->recordCount(), 1);
    QVERIFY(m_relvanta->tblClientesHistorico->append());
    // A new history row takes ID_CLIENTE from the current client, 41.
    QCOMPARE(m_relvanta->tblClientesHistorico->value(QStringLiteral("ID_CLIENTE")).toInt(), 41);
    QVERIFY(m_relvanta->tblClientesHistorico->post());
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO WHERE ID_CLIENTE = 41")).toInt(), 2);
    // This detaches the master, so tblClientesHistorico no longer points at a dataset that is
    // destroyed with fiscaloria when the function ends.
    m_relvanta->tblClientesHistorico->setMaster(nullptr, {});
}

void TestRelvanta::cancelarConsomeAChave()
{
    Dataset *ds = m_relvanta->tblPotenciais;
    QVERIFY(ds->open());
    QVERIFY(ds->append());
    const int primeiro = ds->value(QStringLiteral("ID_POTENCIAL")).toInt();
    // Cancelling does not give the key back: the next append gets primeiro + 1.
    ds->cancel();
    QVERIFY(ds->append());
    QCOMPARE(ds->value(QStringLiteral("ID_POTENCIAL")).toInt(), primeiro + 1);
}

void TestRelvanta::codigoDoPotencialNovo_data()
{
    QTest::addColumn<QStringList>("existentes"); // codes already in use
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("esperados"); // the codes of two new prospects
    // Codes are the next number, padded to five digits with zeros.
    QTest::newRow("tabela vazia") << QStringList {} << "" << QStringList { "00001", "00002" };
    // Only numeric codes count. "ABC" is passed over and "0009" counts as 9, so the greatest is 17
    // and the next codes are "00018" and "00019".
    QTest::newRow("depois do maior código")
        << QStringList { "17", "ABC", "0009" } << "" << QStringList { "00018", "00019" };
    // The typed "X-1" is kept and is not numeric, so the blank prospect gets 5 + 1 = "00006".
    QTest::newRow("código digitado fica") << QStringList { "5" } << "X-1" << QStringList { "X-1", "00006" };
}

// A prospect posted without a code gets the next of the prospects'
// numbering; a typed one is kept.
void TestRelvanta::codigoDoPotencialNovo()
{
    QFETCH(QStringList, existentes);
    QFETCH(QString, digitado);
    QFETCH(QStringList, esperados);
    int id = 900;
    for (const QString &codigo : existentes)
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME) "
                                               "VALUES (?, ?, 'Antigo')"),
            { ++id, codigo }));
    Dataset *ds = m_relvanta->tblPotenciais;
    QVERIFY(ds->open());
    QStringList gravados;
    for (const QString &codigo : { digitado, QString() }) {
        QVERIFY(ds->append());
        ds->setValue(QStringLiteral("TX_NOME"), QStringLiteral("Novo"));
        // An empty code is set as null, which is what makes the rule fill it.
        ds->setValue(QStringLiteral("CD_POTENCIAL"), codigo.isEmpty() ? QVariant() : QVariant(codigo));
        QVERIFY(ds->post());
        // The code is read from the table, proving it was written and not only shown in the
        // dataset.
        gravados << valor(QStringLiteral("SELECT CD_POTENCIAL FROM CRM_POTENCIAIS WHERE ID_POTENCIAL = ?"),
            { ds->value(QStringLiteral("ID_POTENCIAL")) })
                        .toString();
    }
    QCOMPARE(gravados, esperados);
    // Editing a prospect whose code was erased gives it none.
    QVERIFY(ds->edit());
    ds->setValue(QStringLiteral("CD_POTENCIAL"), QVariant());
    QVERIFY(ds->post());
    QVERIFY(ds->value(QStringLiteral("CD_POTENCIAL")).isNull());
}

// The greatest code is read at the first new prospect of the session (it
// reads every prospect), not at every one saved: the numbering goes on from
// its counter, passing over a code taken meanwhile.
void TestRelvanta::maiorCodigoLidoUmaVez()
{
    Dataset *ds = m_relvanta->tblPotenciais;
    QVERIFY(ds->open());
    QStringList gravados;
    // Trace: the first post gives "00001". Another workstation then adds "50", yet the second post
    // gives "00002", because the greatest code is not read again. After "00003" is inserted, the
    // third post skips the taken code and gives "00004".
    for (int i = 0; i < 3; ++i) {
        QVERIFY(ds->append());
        ds->setValue(QStringLiteral("TX_NOME"), QStringLiteral("Novo"));
        QVERIFY(ds->post());
        gravados << ds->value(QStringLiteral("CD_POTENCIAL")).toString();
        if (i == 2)
            break;
        // Another workstation's prospects: a greater code, then the next one.
        const QString outro = i == 0 ? QStringLiteral("50") : QStringLiteral("00003");
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME) "
                                               "VALUES (?, ?, 'Outra')"),
            { 900 + i, outro }));
    }
    QCOMPARE(gravados, QStringList({ "00001", "00002", "00004" }));
}

void TestRelvanta::carimboReescritoSemMudanca()
{
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_ORIGENS (ID_ORIGEM, TX_DESCRICAO, ID_USUARIO, "
                                           "DT_ATUALIZACAO) VALUES (3, 'Feira', 1, '2020-01-01')")));
    Dataset *ds = m_relvanta->tblOrigens;
    QVERIFY(ds->open());
    // Editing and posting without changing any field still rewrites the stamps, from user 1 and
    // 2020-01-01 to user 7 and the clock's time.
    QVERIFY(ds->edit());
    QVERIFY(ds->post());
    const QVector<QVariant> linha
        = banco().selectRow(QStringLiteral("SELECT ID_USUARIO, DT_ATUALIZACAO FROM CRM_ORIGENS WHERE ID_ORIGEM = 3"));
    QCOMPARE(linha.value(0).toInt(), 7);
    QCOMPARE(linha.value(1).toDateTime(), agora());
}

// Without a configuration row the attendant has no function, which the
// table requires: the post is refused and nothing is written.
void TestRelvanta::atendenteSemConfiguracaoRecusado()
{
    QVERIFY(banco().execute(QStringLiteral("DELETE FROM CRM_CONFIGURACAO")));
    // With the configuration table empty, there is no function to copy into a new attendant.
    QVERIFY(m_relvanta->tblConfiguracao->open());
    Dataset *ds = m_relvanta->tblAtendentes;
    QVERIFY(ds->open());
    QCOMPARE(ds->recordCount(), 0);
    QVERIFY(ds->append());
    QVERIFY(ds->value(QStringLiteral("ID_FUNCAO")).isNull());
    // ID_FUNCAO is left null, and the post is refused.
    QVERIFY(!ds->post());
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TLV_FUNCIONARIOS")).toInt(), 0);
}

void TestRelvanta::regiaoPorConsulta()
{
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_REGIOES (ID_REGIAO, TX_NOME) VALUES (2, 'Sul')")));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_BAIRROS (ID_BAIRRO, TX_NOME, ID_REGIAO) VALUES "
                                           "(1, 'Centro', 2)")));
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_BAIRROS (ID_BAIRRO, TX_NOME) VALUES (2, 'Vila')")));
    // TX_REGIAO is read through the regions, so they are opened before the neighbourhoods.
    QVERIFY(m_relvanta->tblRegioes->open());
    Dataset *ds = m_relvanta->tblBairros;
    QVERIFY(ds->open());
    QVERIFY(ds->locate(QStringLiteral("ID_BAIRRO"), 1));
    QCOMPARE(ds->value(QStringLiteral("TX_REGIAO")).toString(), QStringLiteral("Sul"));
    QVERIFY(ds->locate(QStringLiteral("ID_BAIRRO"), 2));
    // A neighbourhood without a region shows an empty TX_REGIAO.
    QCOMPARE(ds->value(QStringLiteral("TX_REGIAO")).toString(), QString());
}

void TestRelvanta::apagarEmUsoRecusado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("catalogo");
    QTest::addColumn<QString>("uso");
    QTest::newRow("segmento de um potencial")
        << "tblSegmentos"
        << "INSERT INTO CRM_SEGMENTOS (ID_SEGMENTO, TX_DESCRICAO) VALUES (9, 'Varejo')"
        << "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, ID_SEGMENTO) VALUES (1, 9)";
    QTest::newRow("segmento de um cliente")
        << "tblSegmentos"
        << "INSERT INTO CRM_SEGMENTOS (ID_SEGMENTO, TX_DESCRICAO) VALUES (9, 'Varejo')"
        << "INSERT INTO FSC_CLIENTES (ID_CLIENTE, ID_SEGMENTO) VALUES (1, 9)";
    QTest::newRow("situacao de um historico")
        << "tblSituacoes"
        << "INSERT INTO CRM_SITUACOES (ID_SITUACAO, TX_DESCRICAO) VALUES (9, 'Retornar')"
        << "INSERT INTO CRM_FORNECEDORES_HISTORICO (ID_HISTORICO, ID_SITUACAO) VALUES (1, 9)";
    QTest::newRow("acao de um historico") << "tblAcoes"
                                          << "INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (9, 'Visita')"
                                          << "INSERT INTO CRM_CLIENTES_HISTORICO (ID_HISTORICO, ID_ACAO) VALUES (1, 9)";
    QTest::newRow("regiao de uma cidade") << "tblRegioes"
                                          << "INSERT INTO CRM_REGIOES (ID_REGIAO, TX_NOME) VALUES (9, 'Sul')"
                                          << "INSERT INTO CRM_CIDADES (ID_CIDADE, ID_REGIAO) VALUES (1, 9)";
    QTest::newRow("cidade de um bairro") << "tblCidades"
                                         << "INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME) VALUES (9, 'Lages')"
                                         << "INSERT INTO CRM_BAIRROS (ID_BAIRRO, ID_CIDADE) VALUES (1, 9)";
    QTest::newRow("atendente com historico")
        << "tblAtendentes"
        << "INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO, TX_NOME) VALUES (9, 5, 'Rui')"
        << "INSERT INTO CRM_POTENCIAIS_HISTORICO (ID_HISTORICO, ID_FUNCIONARIO) VALUES (1, 9)";
    QTest::newRow("perfil de um potencial")
        << "tblPerfisPotenciais"
        << "INSERT INTO CRM_PERFISPOTENCIAIS (ID_PERFIL, TX_DESCRICAO) VALUES (9, 'A')"
        << "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, ID_PERFIL) VALUES (1, 9)";
    QTest::newRow("funcao com funcionarios")
        << "tblFuncoes"
        << "INSERT INTO TLV_FUNCOES (ID_FUNCAO, TX_DESCRICAO) VALUES (9, 'Caixa')"
        << "INSERT INTO TLV_FUNCIONARIOS (ID_FUNCIONARIO, ID_FUNCAO) VALUES (1, 9)";
}

// A row still named elsewhere stays; once nothing names it, it goes.
void TestRelvanta::apagarEmUsoRecusado()
{
    QFETCH(QString, nome);
    QFETCH(QString, catalogo);
    QFETCH(QString, uso);
    // The suite module, which provides tblFuncoes, lives only for this row.
    TdtmTalvo talvo(sistema());
    // The configuration row gives :ID_FUNCAO_ATENDENTE function 5, so employee 9 of function 5 is
    // listed.
    if (nome == QLatin1String("tblAtendentes"))
        QVERIFY(m_relvanta->tblConfiguracao->open());
    Dataset *ds = nome == QLatin1String("tblFuncoes") ? talvo.tblFuncoes : dataset(nome);
    QVERIFY(banco().execute(catalogo));
    QVERIFY(banco().execute(uso));
    QVERIFY(ds->open());
    QCOMPARE(ds->recordCount(), 1);
    // The refused delete leaves the row both in the dataset and in the table.
    QVERIFY(!ds->remove());
    QCOMPARE(ds->recordCount(), 1);
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(ds->updateTable())).toInt(), 1);

    // Word 2 of the "uso" statement is its table name, e.g. "CRM_POTENCIAIS" from "INSERT INTO
    // CRM_POTENCIAIS (...)".
    const QString tabelaUso = uso.section(QLatin1Char(' '), 2, 2);
    QVERIFY(banco().execute(QStringLiteral("DELETE FROM ") + tabelaUso));
    // Once no row refers to it any more, the same delete succeeds.
    QVERIFY(ds->remove());
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(ds->updateTable())).toInt(), 0);
}

void TestRelvanta::consultasDentroDoPai_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("bairro");
    QTest::addColumn<int>("idCidade");
    QTest::addColumn<int>("idBairro");
    // City 1 is found by its TX_ESTADO text "SC", and its neighbourhood Centro is 11.
    QTest::newRow("sao jose sc") << "SC"
                                 << "São José"
                                 << "Centro" << 1 << 11;
    // City 2 has no TX_ESTADO text. It is found through ID_ESTADO 7, whose name is "SP".
    QTest::newRow("sao jose sp pela chave do estado") << "SP"
                                                      << "São José"
                                                      << "Centro" << 2 << 12;
    // Jardim belongs to city 2, not to the São José of SC, so the neighbourhood lookup returns 0.
    QTest::newRow("bairro de outra cidade") << "SC"
                                            << "São José"
                                            << "Jardim" << 1 << 0;
    // RS has no São José, so both lookups return 0.
    QTest::newRow("cidade de outro estado") << "RS"
                                            << "São José"
                                            << "Centro" << 0 << 0;
    // The upper-case name does not match "São José", so the comparison is exact.
    QTest::newRow("nome exato") << "SC"
                                << "SÃO JOSÉ"
                                << "Centro" << 0 << 0;
}

void TestRelvanta::consultasDentroDoPai()
{
    QFETCH(QString, estado);
    QFETCH(QString, cidade);
    QFETCH(QString, bairro);
    QFETCH(int, idCidade);
    QFETCH(int, idBairro);
    for (const char *sql : { "INSERT INTO CRM_ESTADOS (ID_ESTADO, TX_NOME) VALUES (7, 'SP')",
             "INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME, TX_ESTADO) VALUES (1, 'São José', 'SC')",
             "INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME, ID_ESTADO) VALUES (2, 'São José', 7)",
             "INSERT INTO CRM_CIDADES (ID_CIDADE, TX_NOME, TX_ESTADO) VALUES (3, 'Jardim', 'SP')",
             "INSERT INTO CRM_BAIRROS (ID_BAIRRO, TX_NOME, ID_CIDADE) VALUES (11, 'Centro', 1)",
             "INSERT INTO CRM_BAIRROS (ID_BAIRRO, TX_NOME, ID_CIDADE) VALUES (12, 'Centro', 2)",
             "INSERT INTO CRM_BAIRROS (ID_BAIRRO, TX_NOME, ID_CIDADE) VALUES (13, 'Jardim', 2)" })
        QVERIFY(banco().execute(QString::fromUtf8(sql)));
    GeografiaRelvanta &g = m_relvanta->geografia();
    QCOMPARE(g.IdCidade(estado, cidade), idCidade);
    QCOMPARE(g.IdBairro(estado, cidade, bairro), idBairro);
}

void TestRelvanta::ordenacoesDosPotenciais()
{
    for (const char *sql : { "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, TX_NOME, TX_FANTASIA, CD_POTENCIAL, "
                             "TP_SITUACAO) VALUES (1, 'Alfa', 'Zeta', '00002', 'A')",
             "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, TX_NOME, TX_FANTASIA, CD_POTENCIAL, "
             "TP_SITUACAO) VALUES (2, 'Beta', 'Ypsilon', '00003', 'A')",
             "INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, TX_NOME, TX_FANTASIA, CD_POTENCIAL, "
             "TP_SITUACAO) VALUES (3, 'Gama', 'Xis', '00001', 'I')" })
        QVERIFY(banco().execute(QLatin1String(sql)));
    PotenciaisRelvanta &p = m_relvanta->potenciais();
    Dataset *ds = m_relvanta->tblPotenciais;
    // Order 1, by name, is the initial one.
    QCOMPARE(p.ordem(), 1);
    QVERIFY(ds->open());
    const auto ids = [ds] {
        QList<int> r;
        for (int i = 0; i < ds->recordCount(); ++i)
            r << ds->valueAt(i, ds->fieldIndex(QStringLiteral("ID_POTENCIAL"))).toInt();
        return r;
    };
    // By name: Alfa (1), Beta (2), Gama (3). The inactive prospect 3 is listed because the default
    // query has no WHERE.
    QCOMPARE(ids(), QList<int>({ 1, 2, 3 }));
    QVERIFY(ds->locate(QStringLiteral("ID_POTENCIAL"), 2));
    // Order 2 sorts by trade name: Xis (3), Ypsilon (2), Zeta (1). The cursor stays on prospect 2.
    QVERIFY(p.Ordenar(2));
    QCOMPARE(ids(), QList<int>({ 3, 2, 1 }));
    QCOMPARE(ds->value(QStringLiteral("ID_POTENCIAL")).toInt(), 2);
    // Order 3 descending sorts by code: "00003" (2), "00002" (1), "00001" (3).
    QVERIFY(p.Ordenar(3, true));
    QCOMPARE(ids(), QList<int>({ 2, 1, 3 }));
    // There is no order 4, so Ordenar returns false.
    QVERIFY(!p.Ordenar(4));

    // A selection of the window keeps its WHERE under another order.
    ds->setSql(QStringLiteral("SELECT * FROM CRM_POTENCIAIS WHERE TP_SITUACAO = 'A' ORDER BY TX_NOME"));
    QVERIFY(ds->open());
    // Descending by name among the active prospects gives Beta (2), then Alfa (1).
    QVERIFY(p.Ordenar(1, true));
    QCOMPARE(ids(), QList<int>({ 2, 1 }));
    // Only the ORDER BY is replaced, on its own line, with the collation and direction. The WHERE
    // stays as it was.
    QCOMPARE(ds->sql(),
        QStringLiteral("SELECT * FROM CRM_POTENCIAIS WHERE TP_SITUACAO = 'A'\nORDER BY TX_NOME COLLATE WIN_PTBR DESC"));
}

void TestRelvanta::fontesDeDados()
{
    QCOMPARE(m_relvanta->dtsPotenciais->dataset(), m_relvanta->tblPotenciais);
    QCOMPARE(m_relvanta->dtsPotenciais->objectName(), QStringLiteral("dtsPotenciais"));
    QCOMPARE(m_relvanta->dtsClientesHistorico->dataset(), m_relvanta->tblClientesHistorico);
    // dataSource maps a dataset to its own data source, named "dts" plus the dataset's name.
    QCOMPARE(m_relvanta->dataSource(m_relvanta->tblBairros), m_relvanta->dtsBairros);
    // apresentacao gives a field's display format and input mask: dates show as dd/mm/yyyy, and
    // history hours take a ##:## mask.
    QCOMPARE(m_relvanta->apresentacao(m_relvanta->tblPotenciaisHistorico, QStringLiteral("DT_HISTORICO")).formato,
        QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(m_relvanta->apresentacao(m_relvanta->tblClientesHistorico, QStringLiteral("HR_HISTORICO")).mascara,
        QStringLiteral("##:##"));
}

QTEST_MAIN(TestRelvanta)
#include "tst_dadosrelacionamento.moc"

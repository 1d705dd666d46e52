/*
 * Drives the client window against a real database built by ModulosTeste. Each test puts its rows
 * in with plain SQL through banco(), opens TcadClientes, and acts on it through the navigator,
 * menu actions, widgets and keys. It then checks three things: the dataset state, the messages the
 * scripted prompter showed, and values read back by SQL. Answers to prompts (typed texts, Yes/No)
 * must be queued on the prompter before the action that asks. init builds a new set of modules for
 * every test and cleanup drops the window before them.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataCheckBox.h"
#include "framework/dataaware/DataComboBox.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/DataTextComboBox.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "framework/dataaware/LetterBar.h"
#include "janelas/clientes/CabecalhoCliente.h"
#include "janelas/clientes/PaginaCadastroCliente.h"
#include "janelas/clientes/PaginaEnderecosCliente.h"
#include "janelas/clientes/PaginaFaturamentoCliente.h"
#include "janelas/clientes/PaginaFinanceiroCliente.h"
#include "janelas/clientes/PaginaInformacoesCliente.h"
#include "janelas/clientes/PaginaSelecaoClientes.h"
#include "janelas/clientes/ucadClientes.h"
#include "janelas/comum/PaginaHistorico.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

#include "finance/SelecaoClientes.h"
#include "framework/dataaware/MarkingGrid.h"

#include "relationship/cep/udtmCep.h"

#include "support/data/Consulta.h"
#include "support/framework/Controle.h"
#include "support/framework/ServidorHttp.h"
#include "support/modulos/ModulosTeste.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// The client window on a real database: new clients by their document,
// editing, the address copies, the children's grids, the history, the
// person/company captions, the letter bar, the search choices and the
// window's own mends.
class TestCadClientes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    // Each `_data` slot fills the table of the slot with the same name minus the suffix. QtTest
    // runs that slot once per row, and QFETCH reads the row's columns by name and type.
    void novoClientePeloDocumento_data();
    void novoClientePeloDocumento();
    void edicaoEEnderecos();
    void cnpjAlfanumerico();
    void legendasPessoaEmpresa_data();
    void legendasPessoaEmpresa();
    void contatosEReferencias();
    void historico();
    void listaComAcentosPelaLetra();
    void barraDeLetras_data();
    void barraDeLetras();
    void procurarPor_data();
    void procurarPor();
    void enterNaProcuraMostraOEncontrado();
    void codigoConformeNumeracao_data();
    void codigoConformeNumeracao();
    void limiteDeCredito();
    void emails();
    void emailESiteEmMinusculas();
    void senhaMascarada();
    void selecoesDoMenu_data();
    void selecoesDoMenu();
    void paginaSelecionarEMarcas();
    void marcarTodosNaoCopiaOEndereco();
    void apagarCliente();
    void buscarPeloCep_data();
    void buscarPeloCep();
    void buscarPeloCepEmEdicao_data();
    void buscarPeloCepEmEdicao();
    void converterParaPotencial();
    void listaLidaUmaVezEmOrdemDeNome();
    void listasDeNomesSemReleitura_data();
    void listasDeNomesSemReleitura();
    void contaDoClientePelaChave_data();
    void contaDoClientePelaChave();

private:
    // How many times a dataset is opened (read) from now on.
    static std::shared_ptr<int> contarAberturas(Dataset *ds);
    // These accessors dereference m_teste and the module pointers, which are set only in init.
    // They are valid between init and cleanup, never in a slot's constructor.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    Dataset &clientes() { return *m_fiscaloria->tblClientes; }
    TcadClientes &janela() { return *m_janela; }
    // A control of the window by its name.
    template <class T> T *w(const char *nome) { return Controle<T>(m_janela.get(), nome); }
    // Returns every message text the prompter has shown since init, in order. Tests take
    // `mid(antes)` to keep only what one action showed.
    QStringList mensagens() const;
    QVariant consulta(const QString &sql, const QVector<QVariant> &valores = {});
    void abrirJanela();
    void inserirCliente(
        int id, const QString &nome, const QString &situacao, const QString &cnpj = {}, const QString &fantasia = {});
    // A client typed in the window and confirmed; false when it was not saved.
    bool novoPelaJanela(const QString &documento, const QString &nome);

    // Owns every module. The raw pointers below point into it and die with it in cleanup.
    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
    TdtmMerka *m_merka = nullptr;
    // The window is built anew by abrirJanela in each test that needs it. It holds references to
    // the system and modules, so it must go before them.
    std::unique_ptr<TcadClientes> m_janela;
};

// Runs before every test function and every data row, so no client, counter or queued prompter
// answer carries over from one run to the next.
void TestCadClientes::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    QVERIFY(m_modulos->iniciar());
    // Cached so tests can reach the data modules without going through m_modulos each time.
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
    m_merka = m_modulos->merka.get();
}

void TestCadClientes::cleanup()
{
    // Order matters: the window was built from references into the modules, so resetting m_modulos
    // first would leave it pointing at destroyed data modules.
    m_janela.reset();
    m_modulos.reset();
}

void TestCadClientes::abrirJanela()
{
    // The window takes the system and the three data modules by reference. It reads and writes
    // through their datasets, which is why tests inspect `clientes()` and the `tbl*` members
    // directly.
    m_janela = std::make_unique<TcadClientes>(sistema(), *m_fiscaloria, *m_relvanta, *m_merka);
    m_janela->show();
    // Waiting for exposure lets the work done on show (the "Ativos" list, the captions of the
    // current client) finish before the test looks at it.
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
}

QStringList TestCadClientes::mensagens() const
{
    QStringList textos;
    // Only the text of each ShownMessage is kept. The answer given to it is not part of the
    // result.
    for (const ShownMessage &m : m_teste->services.prompter->shown)
        textos << m.text;
    return textos;
}

QVariant TestCadClientes::consulta(const QString &sql, const QVector<QVariant> &valores)
{
    // Reads one value from a SQL query on the same connection the window uses, so it sees what the
    // window posted.
    return Consulta::Valor(banco(), sql, valores);
}

void TestCadClientes::inserirCliente(
    int id, const QString &nome, const QString &situacao, const QString &cnpj, const QString &fantasia)
{
    // CD_CLIENTE is the id padded to five digits (3 gives "00003"), which the "código" search row
    // relies on. An empty CNPJ or trade name is bound as a null QVariant, so the column stays NULL
    // rather than ''. TP_CLIENTE is always 'J', company.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO, "
                                           "TX_CNPJ, TX_FANTASIA, TP_CLIENTE) VALUES (?, ?, ?, ?, ?, ?, 'J')"),
        { id, QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')), nome, situacao, cnpj.isEmpty() ? QVariant() : cnpj,
            fantasia.isEmpty() ? QVariant() : fantasia }));
}

bool TestCadClientes::novoPelaJanela(const QString &documento, const QString &nome)
{
    // Insert first asks for the document, so the answer must be queued before the trigger. An
    // empty documento is an empty answer, which the window accepts.
    m_teste->services.prompter->typed = { documento };
    // Insert can be refused outright, or the dataset can stay out of edit when the document is
    // rejected. Both count as not saved.
    if (!janela().navPrincipal->trigger(DataNavigator::Button::Insert) || !clientes().isEditing())
        return false;
    // A fixed address is set for every client so the address copies have something to show.
    clientes().setValue("TX_NOME", nome);
    clientes().setValue("TX_ENDERECO", QStringLiteral("RUA DAS FLORES"));
    clientes().setValue("NR_NUMERO", 120);
    clientes().setValue("TX_BAIRRO", QStringLiteral("CENTRO"));
    clientes().setValue("TX_CIDADE", QStringLiteral("CURITIBA"));
    clientes().setValue("TX_ESTADO", QStringLiteral("PR"));
    clientes().setValue("TX_CEP", QStringLiteral("80010-000"));
    // Saved means the Post trigger succeeded and the dataset left edit; a refused post keeps it
    // editing.
    return janela().navPrincipal->trigger(DataNavigator::Button::Post) && !clientes().isEditing();
}

void TestCadClientes::novoClientePeloDocumento_data()
{
    // Columns: the text typed at the prompt, the error expected (empty when the client must be
    // saved), the TP_CLIENTE stored, the column that holds the document, and its stored formatted
    // text.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("pessoa") << "52998224725" << QString() << "F"
                            << "TX_CPF"
                            << "529.982.247-25";
    QTest::newRow("empresa") << "11222333000181" << QString() << "J"
                             << "TX_CNPJ"
                             << "11.222.333/0001-81";
    QTest::newRow("pessoa com pontos") << "529.982.247-25" << QString() << "F"
                                       << "TX_CPF"
                                       << "529.982.247-25";
    QTest::newRow("empresa com pontos") << " 11.222.333/0001-81 " << QString() << "J"
                                        << "TX_CNPJ"
                                        << "11.222.333/0001-81";
    // Lower-case letters in the twelve first places are taken upper-cased and punctuated like a
    // digit CNPJ.
    QTest::newRow("empresa alfanumérica") << "12abc34501de35" << QString() << "J"
                                          << "TX_CNPJ"
                                          << "12.ABC.345/01DE-35";
    // No answer at all is accepted: the client is saved with no type and no CNPJ, so the check
    // reads "|".
    QTest::newRow("sem documento") << QString() << QString() << QString() << "TX_CNPJ" << QString();
    // Three digits fit neither an 11-digit CPF nor a 14-digit CNPJ, so the length message comes
    // before any check digit is tried.
    QTest::newRow("curto") << "123"
                           << "Documento inválido. Digite sem pontos e traços." << QString() << QString() << QString();
    // Eleven digits are taken as a CPF, so a bad check digit yields the CPF message. Fourteen
    // digits yield the CNPJ one.
    QTest::newRow("CPF errado") << "12345678900"
                                << "CPF Inválido" << QString() << QString() << QString();
    QTest::newRow("CNPJ errado") << "11222333000182"
                                 << "CNPJ Inválido" << QString() << QString() << QString();
    // The raw digits typed must match client 900, stored punctuated, so the duplicate check
    // compares the number formatted the same way.
    QTest::newRow("já cadastrado") << "99888777000146"
                                   << "Este cliente já está cadastrado" << QString() << QString() << QString();
}

void TestCadClientes::novoClientePeloDocumento()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, tipo);
    QFETCH(QString, coluna);
    QFETCH(QString, gravado);
    // Client 900 exists in every row, both for "já cadastrado" and so a rejected row can prove
    // nothing was added: the count stays 1.
    inserirCliente(900, QStringLiteral("JÁ EXISTE"), QStringLiteral("A"), QStringLiteral("99.888.777/0001-46"));
    abrirJanela();
    QVERIFY(!janela().grpCabecalho->isEnabled());
    const bool salvo = novoPelaJanela(digitado, QStringLiteral("CLIENTE NOVO"));
    // Whatever the row, the first message is the document question asked by Insert.
    QCOMPARE(mensagens().first(), QStringLiteral("Novo Cliente\nDigite sem pontos e traços o CNPJ ou CPF"));
    if (!mensagem.isEmpty()) {
        QVERIFY(!salvo);
        QVERIFY(mensagens().contains(mensagem));
        QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES").toInt(), 1);
        // After a refusal the header is still disabled: a rejected document never opens the record
        // for editing.
        QVERIFY(!janela().grpCabecalho->isEnabled());
        return;
    }
    QVERIFY(salvo);
    // Once posted, the header and the "Cadastro" page lock again until "Modificar".
    QVERIFY(!janela().grpCabecalho->isEnabled());
    QVERIFY(!janela().pagCadastro->isEnabled());
    // COALESCE on both parts keeps a NULL column from turning the whole concatenation into NULL,
    // so "sem documento" reads "|" instead of no value.
    QCOMPARE(consulta("SELECT COALESCE(TP_CLIENTE, '') || '|' || COALESCE(" + coluna
                 + ", '') FROM FSC_CLIENTES WHERE TX_NOME = 'CLIENTE NOVO'")
                 .toString(),
        tipo + "|" + gravado);
    // A saved document must not also raise the duplicate warning, even with client 900 present.
    QVERIFY(mensagens().filter(QStringLiteral("DUPLICIDADE")).isEmpty());
}

void TestCadClientes::edicaoEEnderecos()
{
    abrirJanela();
    // An empty answer to the document prompt, as in "sem documento", keeps this client free of
    // CPF/CNPJ checks.
    QVERIFY(novoPelaJanela(QString(), QStringLiteral("MERCADO BOM PREÇO")));
    // The copies of the main address show on "&Endereços".
    QCOMPARE(w<DataLineEdit>("edtCobEndereco")->text(), QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(w<DataLineEdit>("edtEntCidade")->text(), QStringLiteral("CURITIBA"));
    QCOMPARE(w<DataTextComboBox>("cbxCobEstado")->currentText(), QStringLiteral("PR"));
    QVERIFY(w<DataCheckBox>("chkCobPrincipal")->isChecked());

    // "Modificar" opens the header and the pages, the focus on the name.
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    QVERIFY(janela().grpCabecalho->isEnabled());
    // Every page of the tab widget must be enabled in edit mode. The object name in the failure
    // message tells which one was not.
    for (QWidget *pagina :
        { static_cast<QWidget *>(janela().pagCadastro), static_cast<QWidget *>(janela().pagInformacoes),
            static_cast<QWidget *>(janela().pagEnderecos), static_cast<QWidget *>(janela().pagFinanceiro),
            static_cast<QWidget *>(janela().pagFaturamento), static_cast<QWidget *>(janela().pagHistorico) })
        QVERIFY2(pagina->isEnabled(), qPrintable(pagina->objectName()));
    QCOMPARE(QApplication::focusWidget(), w<DataLineEdit>("edtNome"));
    clientes().setValue("TX_FANTASIA", QStringLiteral("BOM PREÇO"));
    clientes().setValue("TX_CIDADE", QStringLiteral("LONDRINA"));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    // No WHERE: only one client exists. TX_COB_CIDADE reading LONDRINA shows the billing copy
    // followed the main city on save.
    QCOMPARE(consulta("SELECT TX_FANTASIA || '|' || TX_COB_CIDADE FROM FSC_CLIENTES").toString(),
        QStringLiteral("BOM PREÇO|LONDRINA"));
    QCOMPARE(w<DataLineEdit>("edtCobCidade")->text(), QStringLiteral("LONDRINA"));

    // Confirming without a name is refused with the focus on the name.
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    // A null name makes the post fail. The dataset stays in edit, and it is cancelled so cleanup
    // does not meet a pending record.
    clientes().setValue("TX_NOME", QVariant());
    QVERIFY(!janela().navPrincipal->trigger(DataNavigator::Button::Post));
    QVERIFY(mensagens().contains(QStringLiteral("Não é possível cadastrar um cliente sem o NOME")));
    QVERIFY(clientes().isEditing());
    clientes().cancel();
}

// An alphanumeric CNPJ is shown as stored, and typed letters are taken
// (upper-cased) in its twelve first places.
void TestCadClientes::cnpjAlfanumerico()
{
    // The CNPJ is stored already formatted with letters, so the first check is purely how it is
    // displayed.
    inserirCliente(1, QStringLiteral("LETRAS LTDA"), QStringLiteral("A"), QStringLiteral("12.ABC.345/01DE-35"));
    abrirJanela();
    auto *documento = w<DataLineEdit>("edtDocumento");
    QCOMPARE(documento->text(), QStringLiteral("12.ABC.345/01DE-35"));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    documento->setFocus();
    documento->selectAll();
    // Delete clears the field, and the cursor goes back to the start. The lower-case keys then
    // land in the mask's first places and come out upper-case with the punctuation put in.
    QTest::keyClick(documento, Qt::Key_Delete);
    documento->setCursorPosition(0);
    QTest::keyClicks(documento, QStringLiteral("12abc34501de35"));
    QCOMPARE(documento->text(), QStringLiteral("12.ABC.345/01DE-35"));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    // Letters in the CNPJ must not trip the check-digit test on post.
    QVERIFY(!mensagens().contains(QStringLiteral("CNPJ Inválido")));
    QCOMPARE(consulta("SELECT TX_CNPJ FROM FSC_CLIENTES").toString(), QStringLiteral("12.ABC.345/01DE-35"));
}

void TestCadClientes::legendasPessoaEmpresa_data()
{
    // campos holds, in order, the document field, its edit mask, the registration field and the
    // date field the window binds for that type.
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<QStringList>("legendas");
    QTest::addColumn<QStringList>("campos");
    QTest::newRow("pessoa") << QVariant(QStringLiteral("F"))
                            << QStringList { "Nome", "CPF", "Carteira Identidade", "Data Nascimento" }
                            << QStringList { "TX_CPF", "###.###.###-##", "TX_CI", "DT_NASCIMENTO" };
    QTest::newRow("empresa") << QVariant(QStringLiteral("J"))
                             << QStringList { "Razão Social", "CNPJ", "Inscrição Estadual", "Data de Fundação" }
                             << QStringList { "TX_CNPJ", ">aa.aaa.aaa/aaaa-##", "TX_IE", "DT_FUNDACAO" };
    // A client with no TP_CLIENTE gets the company captions, fields and mask, the same as "J".
    QTest::newRow("sem tipo") << QVariant()
                              << QStringList { "Razão Social", "CNPJ", "Inscrição Estadual", "Data de Fundação" }
                              << QStringList { "TX_CNPJ", ">aa.aaa.aaa/aaaa-##", "TX_IE", "DT_FUNDACAO" };
}

void TestCadClientes::legendasPessoaEmpresa()
{
    QFETCH(QVariant, tipo);
    QFETCH(QStringList, legendas);
    QFETCH(QStringList, campos);
    inserirCliente(1, QStringLiteral("ALGUÉM"), QStringLiteral("A"));
    // No WHERE is needed, as the test has one client. Binding a null QVariant stores NULL for the
    // "sem tipo" row.
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TP_CLIENTE = ?"), { tipo }));
    abrirJanela();
    const QStringList vistas { w<QLabel>("lblNome")->text(), w<QLabel>("lblDocumento")->text(),
        w<QLabel>("lblInscricao")->text(), w<QLabel>("lblData")->text() };
    QCOMPARE(vistas, legendas);
    QCOMPARE((QStringList { w<DataLineEdit>("edtDocumento")->fieldName(), w<DataLineEdit>("edtDocumento")->editMask(),
                 w<DataLineEdit>("edtInscricao")->fieldName(), w<DataLineEdit>("edtData")->fieldName() }),
        campos);
    // Switching the type while editing switches the captions at once.
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    // Index 1 is picked for a person row and 0 otherwise, so the combo always moves to the other
    // type. setCurrentIndex does not emit `activated`, so the signal is emitted by hand, as a user
    // pick would.
    w<DataComboBox>("cbxTipo")->setCurrentIndex(tipo.toString() == QLatin1String("F") ? 1 : 0);
    Q_EMIT w<DataComboBox>("cbxTipo")->activated(w<DataComboBox>("cbxTipo")->currentIndex());
    // Only a change of caption is checked, not its text, since "sem tipo" and "empresa" switch to
    // the same person captions.
    QVERIFY(w<QLabel>("lblDocumento")->text() != legendas.at(1));
    // Either date keeps the date edit's mask.
    QCOMPARE(w<DataLineEdit>("edtData")->editMask(), QStringLiteral("99/99/9999;1;_"));
    // The edit mask string is also applied as a Qt input mask, so the date field keeps a non-empty
    // one.
    QVERIFY(!w<DataLineEdit>("edtData")->inputMask().isEmpty());
    clientes().cancel();
}

void TestCadClientes::contatosEReferencias()
{
    abrirJanela();
    QVERIFY(novoPelaJanela(QString(), QStringLiteral("OFICINA DO ZÉ")));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    // Contacts: the navigator's "Adicionar" adds the row, as the grid's
    // Insert key does, and takes the focus to the grid.
    janela().pcClientes->setCurrentWidget(janela().TabSheet1);
    Dataset &contatos = *m_fiscaloria->tblClientesContatos;
    // The new client starts with no contacts, so the row found later in the database is the one
    // added here.
    QVERIFY(contatos.isEmpty());
    QPushButton *adicionar = w<DataNavigator>("navContatos")->button(DataNavigator::Button::Insert);
    adicionar->setFocus();
    // The focus is first put on the navigator's button, as a click would. After the trigger it
    // must have moved to the contacts grid.
    QVERIFY(w<DataNavigator>("navContatos")->trigger(DataNavigator::Button::Insert));
    QCOMPARE(QApplication::focusWidget(), w<DataGrid>("grdContatos"));
    QCOMPARE(contatos.state(), Dataset::State::Insert);
    contatos.setValue("TX_NOME", QStringLiteral("JOSÉ"));
    QVERIFY(contatos.post());

    // References: Insert adds, Delete removes.
    janela().pcClientes->setCurrentWidget(janela().pagInformacoes);
    w<QTabWidget>("pcInformacoes")->setCurrentWidget(w<QWidget>("tabComerciais"));
    Dataset &comerciais = *m_fiscaloria->tblClientesComerciais;
    w<DataGrid>("grdComerciais")->setFocus();
    // The Insert key on the grid appends a row to its dataset, which is then filled and posted
    // like any other record.
    QTest::keyClick(w<DataGrid>("grdComerciais"), Qt::Key_Insert);
    comerciais.setValue("TX_EMPRESA", QStringLiteral("DISTRIBUIDORA SUL"));
    QVERIFY(comerciais.post());
    Dataset &bancos = *m_fiscaloria->tblClientesBancos;
    // keyClick sends the event straight to grdBancos, so it acts without taking the focus first.
    QTest::keyClick(w<DataGrid>("grdBancos"), Qt::Key_Insert);
    bancos.setValue("TX_BANCO", QStringLiteral("BANCO DO BRASIL"));
    QVERIFY(bancos.post());
    // The child rows are posted before the client, and all three are found in the database under
    // the client's id afterwards.
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    const int id = clientes().value("ID_CLIENTE").toInt();
    QCOMPARE(consulta("SELECT TX_NOME FROM FSC_CLIENTES_CONTATOS WHERE ID_CLIENTE = ?", { id }).toString(),
        QStringLiteral("JOSÉ"));
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES_COMERCIAIS WHERE ID_CLIENTE = ?", { id }).toInt(), 1);
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES_BANCOS WHERE ID_CLIENTE = ?", { id }).toInt(), 1);
    // The Delete key alone removes the commercial reference from the database; no other step
    // follows it.
    QTest::keyClick(w<DataGrid>("grdComerciais"), Qt::Key_Delete);
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES_COMERCIAIS WHERE ID_CLIENTE = ?", { id }).toInt(), 0);
}

void TestCadClientes::historico()
{
    // Action 1 must exist so the history's TX_ACAO lookup can resolve ID_ACAO to its description
    // after post.
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (1, 'LIGAÇÃO')")));
    abrirJanela();
    // The history tab is visible as soon as the window opens, before any client is added.
    QVERIFY(janela().pcClientes->isTabVisible(janela().pcClientes->indexOf(janela().pagHistorico)));
    QVERIFY(novoPelaJanela(QString(), QStringLiteral("PADARIA TRIGO")));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    Dataset &historico = *m_relvanta->tblClientesHistorico;
    QVERIFY(w<DataNavigator>("navHistorico")->trigger(DataNavigator::Button::Insert));
    historico.setValue("ID_ACAO", 1);
    historico.setValue("TX_CONTATO", QStringLiteral("MARIA"));
    QVERIFY(historico.post());
    QCOMPARE(historico.value("TX_ACAO").toString(), QStringLiteral("LIGAÇÃO"));
    // An entry left without a date goes when the grid is left.
    QVERIFY(historico.append());
    historico.setValue("TX_CONTATO", QStringLiteral("SEM DATA"));
    historico.setValue("DT_HISTORICO", QVariant());
    QVERIFY(historico.post());
    // Moving to the first row leaves the dateless entry. ApagarSemData then removes it, leaving
    // only MARIA in the dataset and in CRM_CLIENTES_HISTORICO.
    historico.first();
    janela().pagHistorico->ApagarSemData();
    QCOMPARE(historico.recordCount(), 1);
    QCOMPARE(historico.value("TX_CONTATO").toString(), QStringLiteral("MARIA"));
    const int id = clientes().value("ID_CLIENTE").toInt();
    QCOMPARE(consulta("SELECT TX_CONTATO FROM CRM_CLIENTES_HISTORICO WHERE ID_CLIENTE = ?", { id }).toString(),
        QStringLiteral("MARIA"));
    // The attendants' list offers only the active ones while it is in use.
    janela().pagHistorico->LimitarAtendentes(true);
    QVERIFY(m_relvanta->tblAtendentes->isFiltered());
    janela().pagHistorico->LimitarAtendentes(false);
    QVERIFY(!m_relvanta->tblAtendentes->isFiltered());
    clientes().cancel();
}

// The list sorts accented initials with their letter and lower case with
// upper case (Érica among the E, "ana" first).
void TestCadClientes::listaComAcentosPelaLetra()
{
    // The names go in out of order and mixed in case and accents, so the order seen can only come
    // from the list's own sorting.
    const QStringList nomes { "Zeca", "Érica", "Bruno", "ana", "Eduardo", "Ângela" };
    for (int i = 0; i < nomes.size(); ++i)
        inserirCliente(i + 1, nomes.at(i), QStringLiteral("A"));
    abrirJanela();
    QStringList vistos;
    for (int linha = 0; linha < clientes().recordCount(); ++linha)
        vistos << clientes().valueAt(linha, clientes().fieldIndex(QStringLiteral("TX_NOME"))).toString();
    QCOMPARE(vistos, (QStringList { "ana", "Ângela", "Bruno", "Eduardo", "Érica", "Zeca" }));
}

void TestCadClientes::barraDeLetras_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("esperado");
    // situacao picks which clients the reopened list holds, letra the letter bar button clicked,
    // and esperado the name current after the click.
    QTest::newRow("ativos, B") << "A"
                               << "B"
                               << "BANCA CENTRAL";
    QTest::newRow("ativos, minúscula") << "A"
                                       << "C"
                                       << "casa do pão";
    QTest::newRow("inativos, B") << "I"
                                 << "B"
                                 << "BAZAR ANTIGO";
    // No inactive name starts with Z, so the cursor stays on the first inactive row in name order,
    // ARMAZÉM VELHO.
    QTest::newRow("sem nenhum: fica onde está") << "I"
                                                << "Z"
                                                << "ARMAZÉM VELHO";
}

void TestCadClientes::barraDeLetras()
{
    QFETCH(QString, situacao);
    QFETCH(QString, letra);
    QFETCH(QString, esperado);
    inserirCliente(1, QStringLiteral("ARMAZÉM SOL"), QStringLiteral("A"));
    inserirCliente(2, QStringLiteral("BANCA CENTRAL"), QStringLiteral("A"));
    inserirCliente(3, QStringLiteral("casa do pão"), QStringLiteral("A"));
    inserirCliente(4, QStringLiteral("ARMAZÉM VELHO"), QStringLiteral("I"));
    inserirCliente(5, QStringLiteral("BAZAR ANTIGO"), QStringLiteral("I"));
    abrirJanela();
    // The list's SQL is swapped to one situation ordered by name and reopened, so the letter bar
    // searches only those rows.
    clientes().setSql(
        QStringLiteral("SELECT * FROM FSC_CLIENTES WHERE TP_SITUACAO = '%1'\nORDER BY TX_NOME").arg(situacao));
    QVERIFY(clientes().open());
    // Letter buttons are found by object name, "btnLetra" followed by the letter.
    auto *botao = janela().barLetras->findChild<QToolButton *>(QStringLiteral("btnLetra") + letra);
    QVERIFY(botao);
    botao->click();
    QCOMPARE(clientes().value("TX_NOME").toString(), esperado);
}

void TestCadClientes::procurarPor_data()
{
    // escolha is the id of the button in rgpProcurarPor: 0 name, 1 trade name, 2 code, 4 CNPJ.
    QTest::addColumn<int>("escolha");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    // Lower-case "ma" finds MATRIZ NORTE, so the name search ignores case.
    QTest::newRow("nome") << 0 << "ma"
                          << "MATRIZ NORTE";
    QTest::newRow("fantasia") << 1 << "ZE"
                              << "ZEBU ALIMENTOS";
    // "00003" is the code inserirCliente gives to id 3.
    QTest::newRow("código") << 2 << "00003"
                            << "MATRIZ NORTE";
    // Both ZEBU and ALFA have CNPJs that start with "11.222."; typed with its punctuation, the
    // search must land on ALFA COMÉRCIO.
    QTest::newRow("CNPJ com pontuação") << 4 << "11.222."
                                        << "ALFA COMÉRCIO";
}

void TestCadClientes::procurarPor()
{
    QFETCH(int, escolha);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    inserirCliente(1, QStringLiteral("ZEBU ALIMENTOS"), QStringLiteral("A"), QStringLiteral("11.222.333/0002-62"),
        QStringLiteral("ZE"));
    inserirCliente(2, QStringLiteral("ALFA COMÉRCIO"), QStringLiteral("A"), QStringLiteral("11.222.333/0001-81"),
        QStringLiteral("ALFA"));
    inserirCliente(3, QStringLiteral("MATRIZ NORTE"), QStringLiteral("A"), QStringLiteral("44.555.666/0001-00"),
        QStringLiteral("NORTE"));
    abrirJanela();
    janela().pcClientes->setCurrentWidget(janela().TabSheet2);
    // Choosing what to search by moves the focus into the search box, so the keys that follow go
    // there.
    janela().rgpProcurarPor->button(escolha)->click();
    QCOMPARE(QApplication::focusWidget(), janela().edtProcurar);
    QTest::keyClicks(janela().edtProcurar, digitado);
    QCOMPARE(clientes().value("TX_NOME").toString(), esperado);
    // Enter shows the client.
    QTest::keyClick(janela().edtProcurar, Qt::Key_Return);
    // Return in the search box switches to TabSheet1, where the found client is shown.
    QCOMPARE(janela().pcClientes->currentWidget(), janela().TabSheet1);
}

// Enter in the search box shows the client found on "Cadastro", and
// nothing else happens (no button of the navigator is pressed).
void TestCadClientes::enterNaProcuraMostraOEncontrado()
{
    inserirCliente(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    inserirCliente(2, QStringLiteral("TECIDOS BETA"), QStringLiteral("A"));
    inserirCliente(3, QStringLiteral("ZETA"), QStringLiteral("A"));
    abrirJanela();
    janela().pcClientes->setCurrentWidget(janela().TabSheet2);
    IncrementalSearch *procurar = janela().edtProcurar;
    procurar->setFocus();
    QTest::keyClicks(procurar, QStringLiteral("tec"));
    // "tec" is enough to reach TECIDOS BETA, whose code inserirCliente made "00002".
    QCOMPARE(clientes().value("CD_CLIENTE").toString(), QStringLiteral("00002"));
    QTest::keyClick(procurar, Qt::Key_Return);
    QCOMPARE(janela().pcClientes->currentWidget(), janela().TabSheet1);
    QCOMPARE(clientes().value("CD_CLIENTE").toString(), QStringLiteral("00002"));
    // Return must not put the client in edit, which a navigator button would do.
    QVERIFY(!clientes().isEditing());
    QCOMPARE(w<DataLineEdit>("edtNome")->text(), QStringLiteral("TECIDOS BETA"));
}

void TestCadClientes::codigoConformeNumeracao_data()
{
    // TP_AUTOMATICO 'S' has the window hand out codes; 'N' leaves the code to the user.
    QTest::addColumn<QString>("automatico");
    QTest::newRow("automática") << "S";
    QTest::newRow("manual") << "N";
}

void TestCadClientes::codigoConformeNumeracao()
{
    QFETCH(QString, automatico);
    // The counter row for FSC_CLIENTES holds "00007". With automatic numbering the next client
    // gets "00008".
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO SIS_NUMERACAO (TX_TABELA, TP_AUTOMATICO, CD_NUMERACAO) "
                                           "VALUES ('FSC_CLIENTES', ?, '00007')"),
        { automatico }));
    abrirJanela();
    const DataLineEdit *codigo = w<DataLineEdit>("edtCodigo");
    const bool auto_ = automatico == QLatin1String("S");
    // With automatic numbering the code box is read-only and refuses focus. With manual numbering
    // it is editable and takes StrongFocus.
    QCOMPARE(codigo->isReadOnly(), auto_);
    QCOMPARE(codigo->focusPolicy() == Qt::StrongFocus, !auto_);
    // The empty answer queued here is for the document prompt that Insert asks.
    m_teste->services.prompter->typed = { QString() };
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Insert));
    if (!auto_)
        clientes().setValue("CD_CLIENTE", QStringLiteral("X-1"));
    clientes().setValue("TX_NOME", QStringLiteral("NUMERADO"));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    // One client exists, so no WHERE is needed. A manual code is stored exactly as typed, "X-1".
    QCOMPARE(consulta("SELECT CD_CLIENTE FROM FSC_CLIENTES").toString(),
        auto_ ? QStringLiteral("00008") : QStringLiteral("X-1"));
}

void TestCadClientes::limiteDeCredito()
{
    abrirJanela();
    QVERIFY(novoPelaJanela(QString(), QStringLiteral("LOJA CRÉDITO")));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    PaginaFinanceiroCliente &f = *janela().pagFinanceiro;
    DataLineEdit *limite = w<DataLineEdit>("edtLimite");
    janela().pcClientes->setCurrentWidget(janela().pagFinanceiro);
    limite->setFocus();
    QTest::keyClicks(limite, QStringLiteral("1500,00"));
    // LimiteDeixado is called directly to run the leave handler, and with it the credit summary,
    // without moving the focus away.
    f.LimiteDeixado();
    // The summary ran: nothing owed, the whole limit is available.
    QCOMPARE(w<DataLineEdit>("edtDisponivel")->text(), QStringLiteral("1.500,00"));
    QVERIFY(!f.disponivelEmVermelho());
    // selectAll first so the new text replaces the old limit rather than adding to it.
    limite->selectAll();
    QTest::keyClicks(limite, QStringLiteral("-10,00"));
    f.LimiteDeixado();
    // A negative limit leaves a negative available amount, which is flagged and drawn in red text.
    QVERIFY(f.disponivelEmVermelho());
    QCOMPARE(w<DataLineEdit>("edtDisponivel")->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
}

void TestCadClientes::emails()
{
    abrirJanela();
    QVERIFY(novoPelaJanela(QString(), QStringLiteral("EMAIL LTDA")));
    // The e-mail button stays disabled while the client has no address.
    QVERIFY(!w<QPushButton>("btnEmail")->isEnabled());
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    w<DataLineEdit>("edtEmail")->setFocus();
    QTest::keyClicks(w<DataLineEdit>("edtEmail"), QStringLiteral("Vendas@Email.com.br"));
    // commit writes the editor's text into the field. The mixed-case address arrives in the
    // dataset in lower case.
    QVERIFY(w<DataLineEdit>("edtEmail")->commit());
    QCOMPARE(clientes().value("TX_EMAIL").toString(), QStringLiteral("vendas@email.com.br"));
    QVERIFY(w<QPushButton>("btnEmail")->isEnabled());
    w<QPushButton>("btnEmail")->click();
    Dataset &contatos = *m_fiscaloria->tblClientesContatos;
    QVERIFY(contatos.append());
    contatos.setValue("TX_NOME", QStringLiteral("ANA"));
    contatos.setValue("TX_EMAIL", QStringLiteral("ana@email.com.br"));
    QVERIFY(contatos.post());
    // Sending opens one mailto link for the client and one per contact with an e-mail. The
    // launcher records them in order instead of opening them.
    w<QPushButton>("btnEnviarEmail")->click();
    QCOMPARE(
        m_teste->services.launcher->opened, (QStringList { "mailto:vendas@email.com.br", "mailto:ana@email.com.br" }));
    clientes().cancel();
}

// E-mail and web site typed in capitals are shown and stored in lower case.
void TestCadClientes::emailESiteEmMinusculas()
{
    abrirJanela();
    QVERIFY(novoPelaJanela(QString(), QStringLiteral("PÃO QUENTE")));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    // Both fields go through the same steps: focus, type in capitals, and see the box already
    // showing lower case.
    for (const auto &[nome, texto] :
        { std::pair { "edtEmail", "joao@EXEMPLO.COM" }, { "edtWebSite", "WWW.PAOQUENTE.COM.BR" } }) {
        auto *edicao = w<DataLineEdit>(nome);
        edicao->setFocus();
        QTest::keyClicks(edicao, QLatin1String(texto));
        QCOMPARE(edicao->text(), QString::fromLatin1(texto).toLower());
    }
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    QCOMPARE(consulta("SELECT TX_EMAIL || '|' || TX_WEBSITE FROM FSC_CLIENTES").toString(),
        QStringLiteral("joao@exemplo.com|www.paoquente.com.br"));
}

void TestCadClientes::senhaMascarada()
{
    inserirCliente(1, QStringLiteral("ACESSO WEB"), QStringLiteral("A"));
    // Login and password are set by SQL, so the window's first display shows the stored password
    // as it is.
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TX_LOGIN = 'acesso', TX_SENHA = 's3gr3do'")));
    abrirJanela();
    // The password box opens masked although it holds the real text.
    QCOMPARE(w<DataLineEdit>("edtSenha")->echoMode(), QLineEdit::Password);
    QCOMPARE(w<DataLineEdit>("edtSenha")->text(), QStringLiteral("s3gr3do"));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    // Each click of btnMostrarSenha flips the echo mode, so two clicks come back to Password.
    w<QPushButton>("btnMostrarSenha")->click();
    QCOMPARE(w<DataLineEdit>("edtSenha")->echoMode(), QLineEdit::Normal);
    w<QPushButton>("btnMostrarSenha")->click();
    QCOMPARE(w<DataLineEdit>("edtSenha")->echoMode(), QLineEdit::Password);
    // The password is kept as it was typed.
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    QCOMPARE(consulta("SELECT TX_SENHA FROM FSC_CLIENTES").toString(), QStringLiteral("s3gr3do"));
}

void TestCadClientes::selecoesDoMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("painel");
    QTest::addColumn<QStringList>("nomes");
    // item names the menu action, painel the caption shown after it, and nomes the names it lists,
    // sorted.
    QTest::newRow("ativos") << "mnuAtivos"
                            << "Ativos" << QStringList { "ALFA", "BETA" };
    QTest::newRow("inativos") << "mnuInativos"
                              << "Inativos" << QStringList { "GAMA" };
    QTest::newRow("bloqueados") << "mnuBloqueados"
                                << "Bloqueados" << QStringList { "DELTA" };
    QTest::newRow("sem e-mail") << "mnuSemEmail"
                                << "Sem E-Mail" << QStringList { "BETA" };
    // ALFA alone has a city code, so "sem IBGE" lists the other three whatever their situation,
    // and the caption stays "Ativos".
    QTest::newRow("sem IBGE") << "mnuSemIbge"
                              << "Ativos" << QStringList { "BETA", "DELTA", "GAMA" };
}

void TestCadClientes::selecoesDoMenu()
{
    QFETCH(QString, item);
    QFETCH(QString, painel);
    QFETCH(QStringList, nomes);
    inserirCliente(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    inserirCliente(2, QStringLiteral("BETA"), QStringLiteral("A"));
    inserirCliente(3, QStringLiteral("GAMA"), QStringLiteral("I"));
    inserirCliente(4, QStringLiteral("DELTA"), QStringLiteral("B"));
    // Only client 1 gets an e-mail and an IBGE city code; the others keep NULL in both.
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TX_EMAIL = 'alfa@alfa.com.br', "
                                           "CD_CIDADE = '4106902' WHERE ID_CLIENTE = 1")));
    abrirJanela();
    // "Ativos" is loaded when the window is shown.
    QCOMPARE(janela().pnlSelecao->text(), QStringLiteral("Ativos"));
    // "Ativos" is the checked action before any menu item is chosen.
    QVERIFY(janela().acao(QStringLiteral("mnuAtivos"))->isChecked());
    janela().acao(item)->trigger();
    QStringList vistos;
    // Walking with first/eof/next moves the cursor across the reloaded selection.
    for (clientes().first(); !clientes().eof(); clientes().next())
        vistos << clientes().value("TX_NOME").toString();
    // Sorted before comparing, since the test does not rely on the order the selection returns.
    vistos.sort();
    QCOMPARE(vistos, nomes);
    QCOMPARE(janela().pnlSelecao->text(), painel);
}

void TestCadClientes::paginaSelecionarEMarcas()
{
    inserirCliente(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    inserirCliente(2, QStringLiteral("BETA"), QStringLiteral("I"));
    abrirJanela();
    janela().pcClientes->setCurrentWidget(janela().pagSelecao);
    auto *nome = w<QLineEdit>("edtNomeFiltro");
    // The filter holds a % and a quote and matches nobody. The check looks only for the no-records
    // message.
    nome->setText(QStringLiteral("nenhum%'"));
    w<QPushButton>("btnSelecionar")->click();
    QVERIFY(mensagens().contains(SelecaoClientes::SemRegistros));
    // "et" in lower case picks BETA, an inactive client, so this filter ignores case and
    // situation.
    nome->setText(QStringLiteral("et"));
    w<QPushButton>("btnSelecionar")->click();
    QCOMPARE(clientes().recordCount(), 1);
    QCOMPARE(clientes().value("TX_NOME").toString(), QStringLiteral("BETA"));
    // After a selection from this page the caption reads "Selecionados".
    QCOMPARE(janela().pnlSelecao->text(), QStringLiteral("Selecionados"));
    // A double click toggles the mark, and it is saved.
    auto *grade = w<MarkingGrid>("grdSelecao");
    // Rectangle of the first row's first cell, so the clicks below hit the only row.
    const QRect celula = grade->visualRect(grade->model()->index(0, 0));
    // A single click precedes each double click, and each double click flips TP_SELECIONADO in the
    // database: first to 'S', then back to 'N'.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QCOMPARE(consulta("SELECT TP_SELECIONADO FROM FSC_CLIENTES WHERE ID_CLIENTE = 2").toString(), QStringLiteral("S"));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QCOMPARE(consulta("SELECT TP_SELECIONADO FROM FSC_CLIENTES WHERE ID_CLIENTE = 2").toString(), QStringLiteral("N"));
    janela().acao(QStringLiteral("mnuAtivos"))->trigger();
    w<QPushButton>("btnMarcarTodos")->click();
    // LIST joins id and mark for every marked row. Reading exactly "1S" shows BETA was left
    // unmarked.
    QCOMPARE(
        consulta("SELECT LIST(ID_CLIENTE || TP_SELECIONADO) FROM FSC_CLIENTES WHERE TP_SELECIONADO = 'S'").toString(),
        QStringLiteral("1S"));
}

// Marking and unmarking the whole list with another client shown changes
// the marks only: each client keeps its own address.
void TestCadClientes::marcarTodosNaoCopiaOEndereco()
{
    inserirCliente(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    inserirCliente(2, QStringLiteral("BETA"), QStringLiteral("A"));
    // Two different addresses, BETA with a NULL country, so copying one client's address onto the
    // other would show up.
    QVERIFY(banco().execute(
        QStringLiteral("UPDATE FSC_CLIENTES SET TX_ENDERECO = 'RUA UM', TX_BAIRRO = 'BOA VIAGEM', "
                       "TX_CIDADE = 'RECIFE', TX_ESTADO = 'PE', TX_PAIS = 'BRASIL' WHERE ID_CLIENTE = 1")));
    QVERIFY(
        banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TX_ENDERECO = 'RUA DOIS', TX_BAIRRO = 'PONTA NEGRA', "
                                       "TX_CIDADE = 'NATAL', TX_ESTADO = 'RN', TX_PAIS = NULL WHERE ID_CLIENTE = 2")));
    // One string of every client's address fields, in id order, with NULL turned into '', taken
    // before and after marking to compare.
    const QString enderecos = QStringLiteral(
        "SELECT LIST(ID_CLIENTE || ':' || COALESCE(TX_ENDERECO, '') || '/' || COALESCE(TX_BAIRRO, '') || '/' "
        "|| COALESCE(TX_CIDADE, '') || '/' || COALESCE(TX_ESTADO, '') || '/' || COALESCE(TX_PAIS, ''), ' ') FROM "
        "(SELECT * FROM FSC_CLIENTES ORDER BY ID_CLIENTE)");
    const QString antes = consulta(enderecos).toString();
    abrirJanela();
    // Client 2 is made current so the marks are done while a client other than the first is on
    // screen.
    QVERIFY(clientes().locate("ID_CLIENTE", 2));
    QCOMPARE(w<DataTextComboBox>("cbxCidade")->currentText(), QStringLiteral("NATAL"));
    janela().pcClientes->setCurrentWidget(janela().pagSelecao);
    w<QPushButton>("btnMarcarTodos")->click();
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES WHERE TP_SELECIONADO = 'S'").toInt(), 2);
    w<QPushButton>("btnDesmarcarTodos")->click();
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES WHERE TP_SELECIONADO = 'N'").toInt(), 2);
    // The addresses read the same after marking and unmarking both clients.
    QCOMPARE(consulta(enderecos).toString(), antes);
    // The client shown before marking is still current after it.
    QCOMPARE(clientes().value("ID_CLIENTE").toInt(), 2);
    // Marking must not create city rows as a side effect.
    QCOMPARE(consulta("SELECT COUNT(*) FROM CRM_CIDADES").toInt(), 0);
}

void TestCadClientes::apagarCliente()
{
    abrirJanela();
    QVERIFY(novoPelaJanela(QString(), QStringLiteral("APAGÁVEL")));
    Dataset &contatos = *m_fiscaloria->tblClientesContatos;
    QVERIFY(contatos.append());
    contatos.setValue("TX_NOME", QStringLiteral("CONTATO"));
    QVERIFY(contatos.post());
    // The Yes is queued before Delete, which asks for confirmation first.
    m_teste->services.prompter->answers = { MessageAnswer::Yes };
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Delete));
    QVERIFY(mensagens().contains(QStringLiteral("Todos dados desse CLIENTE serão apagados. Confirma?")));
    // Both counts drop to zero: deleting the client also removed the contact just posted for it.
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES").toInt(), 0);
    QCOMPARE(consulta("SELECT COUNT(*) FROM FSC_CLIENTES_CONTATOS").toInt(), 0);
}

// "Buscar pelo CEP" (F2) against a postal-code service on the loopback:
// an address found fills the client and opens it for editing; anything
// else leaves the client as it was, with the reason.
void TestCadClientes::buscarPeloCep_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<bool>("semServico");
    QTest::addColumn<QString>("mensagem"); // empty: no message, the address is written
    // A found address in the JSON shape the service returns; city "São Paulo" and IBGE code
    // "3550308" are what the client must receive.
    const QByteArray encontrado = R"({"cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar",
        "bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"})";
    QTest::newRow("encontrado") << "01001-000" << 200 << encontrado << false << QString();
    QTest::newRow("não encontrado") << "99999999" << 200 << QByteArray(R"({"erro": "true"})") << false
                                    << QStringLiteral("CEP não encontrado");
    // Seven digits are refused as an invalid CEP before any request is made.
    QTest::newRow("inválido") << "0100100" << 200 << encontrado << false << QStringLiteral("CEP inválido");
    // The service is shut before the lookup, so the request fails. "*" stands for a message whose
    // text is not checked.
    QTest::newRow("sem conexão") << "01001000" << 200 << encontrado << true << QStringLiteral("*");
}

void TestCadClientes::buscarPeloCep()
{
    QFETCH(QString, digitado);
    QFETCH(int, status);
    QFETCH(QByteArray, corpo);
    QFETCH(bool, semServico);
    QFETCH(QString, mensagem);
    // Serves the row's status and body on the loopback. base() is its address, given to TdtmCep
    // through the configuration.
    ServidorHttp servico;
    servico.status = status;
    servico.corpo = corpo;
    ConfiguracaoCep configuracao;
    configuracao.endereco = servico.base();
    configuracao.tempoLimiteMs = 3000;
    TdtmCep cep(configuracao);
    // Closed after its address was read, so the configured lookup finds no service to answer.
    if (semServico)
        servico.fechar();
    inserirCliente(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TX_CEP = '80010-000', TX_CIDADE = 'CURITIBA', "
                                           "TX_COMPLEMENTO = 'SALA 3' WHERE ID_CLIENTE = 1")));
    abrirJanela();
    // Messages shown before the lookup are counted so the checks see only those it produced.
    const int antes = int(m_teste->services.prompter->shown.size());
    m_teste->services.prompter->typed = { digitado };
    janela().acao(QStringLiteral("mnuBuscarCep"))->trigger();
    const QStringList vistos = mensagens().mid(antes);
    QCOMPARE(vistos.value(0), QStringLiteral("Busca de CEP\nInforme o CEP (somente números)"));
    if (mensagem.isEmpty()) {
        // A found address shows only the CEP question, with no other message.
        QCOMPARE(vistos.size(), 1);
        QVERIFY(clientes().isEditing());
        QVERIFY(janela().grpCabecalho->isEnabled());
        QCOMPARE(clientes().value("TX_CEP").toString(), QStringLiteral("01001-000"));
        QCOMPARE(clientes().value("TX_CIDADE").toString(), QStringLiteral("São Paulo"));
        QCOMPARE(clientes().value("CD_CIDADE").toString(), QStringLiteral("3550308"));
        // The complement the service returned ("lado ímpar") does not overwrite the one the client
        // already had.
        QCOMPARE(clientes().value("TX_COMPLEMENTO").toString(), QStringLiteral("SALA 3"));
        // Cancel throws the filled address away, so every row ends with the stored CEP and city
        // unchanged.
        QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Cancel));
    } else {
        QCOMPARE(vistos.size(), 2);
        if (mensagem != QLatin1String("*"))
            QCOMPARE(vistos.at(1), mensagem);
        QVERIFY(!clientes().isEditing());
        // Only "não encontrado" reached the service, once. The invalid CEP is refused before
        // asking, and the closed service records nothing.
        QCOMPARE(servico.caminhos.size(), mensagem == QStringLiteral("CEP não encontrado") ? 1 : 0);
    }
    QCOMPARE(clientes().value("TX_CEP").toString(), QStringLiteral("80010-000"));
    QCOMPARE(consulta(QStringLiteral("SELECT TX_CIDADE FROM FSC_CLIENTES WHERE ID_CLIENTE = 1")).toString(),
        QStringLiteral("CURITIBA"));
}

void TestCadClientes::buscarPeloCepEmEdicao_data()
{
    QTest::addColumn<bool>("novo");
    QTest::newRow("adicionando") << true;
    QTest::newRow("modificando") << false;
}

// F2 while a client is being added or modified fills that client, without
// the pending-changes message; what was typed before stays.
void TestCadClientes::buscarPeloCepEmEdicao()
{
    QFETCH(bool, novo);
    ServidorHttp servico;
    servico.status = 200;
    servico.corpo = R"({"cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar",
        "bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"})";
    ConfiguracaoCep configuracao;
    configuracao.endereco = servico.base();
    configuracao.tempoLimiteMs = 3000;
    // TdtmCep is a local built before the window opens and lives until the test ends, across the
    // lookup.
    TdtmCep cep(configuracao);
    if (!novo)
        inserirCliente(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    abrirJanela();
    if (novo) {
        // The empty answer is for the document prompt that Insert asks.
        m_teste->services.prompter->typed = { QString() };
        QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Insert));
        clientes().setValue("TX_NOME", QStringLiteral("NOVO PELO CEP"));
    } else {
        QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    }
    auto *complemento = w<DataLineEdit>("edtComplemento");
    complemento->setFocus();
    // The complement is typed before F2, so the check after post shows the lookup kept it.
    QTest::keyClicks(complemento, QStringLiteral("SALA 9"));
    const int antes = int(m_teste->services.prompter->shown.size());
    m_teste->services.prompter->typed = { QStringLiteral("01001000") };
    janela().acao(QStringLiteral("mnuBuscarCep"))->trigger();
    // Only the CEP question appears; no message about pending changes interrupts a client already
    // in edit.
    QCOMPARE(mensagens().mid(antes), QStringList { QStringLiteral("Busca de CEP\nInforme o CEP (somente números)") });
    QVERIFY(clientes().isEditing());
    QCOMPARE(clientes().value("TX_CIDADE").toString(), QStringLiteral("São Paulo"));
    // On failure, the prompter's messages are joined into the report to show why the post was
    // refused.
    QVERIFY2(janela().navPrincipal->trigger(DataNavigator::Button::Post), qPrintable(mensagens().join('|')));
    QVERIFY2(!clientes().isEditing(), qPrintable(mensagens().join('|')));
    const QString nome = novo ? QStringLiteral("NOVO PELO CEP") : QStringLiteral("ALFA");
    // The stored row has the service's CEP and city and the complement typed by hand.
    QCOMPARE(consulta(QStringLiteral("SELECT TX_CEP || '|' || TX_CIDADE || '|' || TX_COMPLEMENTO FROM FSC_CLIENTES "
                                     "WHERE TX_NOME = ?"),
                 { nome })
                 .toString(),
        QStringLiteral("01001-000|São Paulo|SALA 9"));
}

// "Converter Cliente para Potencial" asks first, makes one prospect with the
// client's contacts and inactivates the client; the same CPF/CNPJ is not
// converted twice.
void TestCadClientes::converterParaPotencial()
{
    inserirCliente(1, QStringLiteral("ALFA COMERCIO LTDA"), QStringLiteral("A"), QStringLiteral("11.222.333/0001-81"));
    // One main contact for the client; it must be copied to the prospect's contacts.
    QVERIFY(m_teste->inserir(QStringLiteral("FSC_CLIENTES_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_CLIENTE", 1 }, { "TX_NOME", "ANA" }, { "TP_PRINCIPAL", "S" } }));
    abrirJanela();
    auto *prompter = m_teste->services.prompter;
    // Answering No to the confirmation leaves CRM_POTENCIAIS empty.
    prompter->answers = { MessageAnswer::No };
    janela().acao(QStringLiteral("mnuConverterPotencial"))->trigger();
    QCOMPARE(consulta(QStringLiteral("SELECT COUNT(*) FROM CRM_POTENCIAIS")).toInt(), 0);

    prompter->answers = { MessageAnswer::Yes };
    janela().acao(QStringLiteral("mnuConverterPotencial"))->trigger();
    QCOMPARE(
        consulta(QStringLiteral("SELECT TX_NOME FROM CRM_POTENCIAIS WHERE TX_CNPJ = '11.222.333/0001-81'")).toString(),
        QStringLiteral("ALFA COMERCIO LTDA"));
    QCOMPARE(consulta(QStringLiteral("SELECT COUNT(*) FROM CRM_POTENCIAIS_CONTATOS WHERE TX_NOME = 'ANA'")).toInt(), 1);
    QCOMPARE(consulta(QStringLiteral("SELECT TP_SITUACAO FROM FSC_CLIENTES WHERE ID_CLIENTE = 1")).toString(),
        QStringLiteral("I"));

    // The client is made active again and "Ativos" reloaded so it is listed. A second conversion
    // with the same CNPJ is then refused: the message names the client, the prospect count stays 1
    // and the situation stays 'A'.
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TP_SITUACAO = 'A' WHERE ID_CLIENTE = 1")));
    janela().acao(QStringLiteral("mnuAtivos"))->trigger();
    prompter->answers = { MessageAnswer::Yes };
    janela().acao(QStringLiteral("mnuConverterPotencial"))->trigger();
    QVERIFY(mensagens().last().contains(QStringLiteral("ALFA COMERCIO LTDA")));
    QCOMPARE(consulta(QStringLiteral("SELECT COUNT(*) FROM CRM_POTENCIAIS")).toInt(), 1);
    QCOMPARE(consulta(QStringLiteral("SELECT TP_SITUACAO FROM FSC_CLIENTES WHERE ID_CLIENTE = 1")).toString(),
        QStringLiteral("A"));
}

std::shared_ptr<int> TestCadClientes::contarAberturas(Dataset *ds)
{
    // The counter is held by a shared_ptr that the lambda copies, so it outlives this call.
    // Connecting with ds as context drops the connection when ds is destroyed.
    auto aberturas = std::make_shared<int>(0);
    connect(ds, &Dataset::afterOpen, ds, [aberturas] { ++*aberturas; });
    return aberturas;
}

// Opening the window reads the list once, the active clients in name order
// whatever order they were written in; entering "Procurar" and choosing
// "Nome" there read nothing again.
void TestCadClientes::listaLidaUmaVezEmOrdemDeNome()
{
    inserirCliente(1, QStringLiteral("ZULMIRA COSTA"), QStringLiteral("A"));
    inserirCliente(2, QStringLiteral("ÉRICA MENDES"), QStringLiteral("A"));
    inserirCliente(3, QStringLiteral("BRUNO ALVES"), QStringLiteral("I"));
    inserirCliente(4, QStringLiteral("ANTÔNIO LIMA"), QStringLiteral("A"));
    // Connected before the window opens, so the window's first read of the list is counted.
    const auto aberturas = contarAberturas(&clientes());
    abrirJanela();
    QCOMPARE(*aberturas, 1);
    QStringList nomes;
    for (clientes().first(); !clientes().eof(); clientes().next())
        nomes << clientes().value("TX_NOME").toString();
    // BRUNO is inactive and left out. ÉRICA sorts between ANTÔNIO and ZULMIRA, the accent taken
    // with its E.
    QCOMPARE(nomes, QStringList({ "ANTÔNIO LIMA", "ÉRICA MENDES", "ZULMIRA COSTA" }));
    QCOMPARE(w<QLabel>("pnlSelecao")->text(), QStringLiteral("Ativos"));
    janela().pcClientes->setCurrentWidget(janela().TabSheet2);
    // The cursor goes back to the top so the search below has to move it to ZULMIRA.
    clientes().first();
    janela().rgpProcurarPor->button(0)->click();
    QTest::keyClicks(janela().edtProcurar, QStringLiteral("zul"));
    QCOMPARE(clientes().value("TX_NOME").toString(), QStringLiteral("ZULMIRA COSTA"));
    // Still one read: the "Procurar" tab and the name choice searched the list already loaded.
    QCOMPARE(*aberturas, 1);
}

void TestCadClientes::listasDeNomesSemReleitura_data()
{
    // combo is the address combo, lista the object name of the dataset behind it, campo the client
    // column it edits, and valor a new name for that column.
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::newRow("bairro") << "cbxBairro"
                            << "tblBairros"
                            << "TX_BAIRRO"
                            << "VILA IZABEL";
    QTest::newRow("cidade") << "cbxCidade"
                            << "tblCidades"
                            << "TX_CIDADE"
                            << "MARINGÁ";
    QTest::newRow("estado") << "cbxEstado"
                            << "tblEstados"
                            << "TX_ESTADO"
                            << "RJ";
}

// The names the clients use are read when the combo is first entered, not
// when the window opens; a client saved puts its name in the combo, in
// order, without reading the list again (the list groups the whole table).
void TestCadClientes::listasDeNomesSemReleitura()
{
    QFETCH(QString, combo);
    QFETCH(QString, lista);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    inserirCliente(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    inserirCliente(2, QStringLiteral("BETA"), QStringLiteral("A"));
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TX_BAIRRO = 'CENTRO', TX_CIDADE = 'CURITIBA', "
                                           "TX_ESTADO = 'PR' WHERE ID_CLIENTE = 1")));
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET TX_BAIRRO = 'XAXIM', TX_CIDADE = 'UMUARAMA', "
                                           "TX_ESTADO = 'SP' WHERE ID_CLIENTE = 2")));
    abrirJanela();
    auto *nomes = w<DataTextComboBox>(combo.toLatin1().constData());
    // The dataset is found among the window's children by object name.
    auto *ds = janela().findChild<Dataset *>(lista);
    QVERIFY(ds);
    // The list is not open yet and the combo is empty: the names are read only on first entry.
    QVERIFY(!ds->isActive());
    QCOMPARE(nomes->count(), 0);
    const auto aberturas = contarAberturas(ds);
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    nomes->setFocus();
    // Taking the focus in edit reads the list once, giving the two names the clients already use.
    QCOMPARE(*aberturas, 1);
    QCOMPARE(nomes->count(), 2);
    // The new name is set on the current client, which the SQL check reads back as client 1.
    clientes().setValue(campo, valor);
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    QCOMPARE(consulta(QStringLiteral("SELECT %1 FROM FSC_CLIENTES WHERE ID_CLIENTE = 1").arg(campo)).toString(), valor);
    QCOMPARE(*aberturas, 1);
    // The saved name joins the combo in sorted order without a reread. In every row it falls at
    // index 1: VILA IZABEL between CENTRO and XAXIM, MARINGÁ between CURITIBA and UMUARAMA, RJ
    // between PR and SP.
    QCOMPARE(nomes->count(), 3);
    QCOMPARE(nomes->itemText(1), valor);
    // A name already offered is not offered twice.
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    // Posting again with the same value adds no second entry and reads nothing.
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    QCOMPARE(nomes->count(), 3);
    QCOMPARE(*aberturas, 1);
}

void TestCadClientes::contaDoClientePelaChave_data()
{
    QTest::addColumn<bool>("novo");
    QTest::newRow("cliente novo") << true;
    QTest::newRow("cliente modificado") << false;
}

// Saving a client reads and writes its own ledger account by its key: the
// chart of accounts (thousands of client accounts) is not read, and the
// account lists the pages offer are not read again.
void TestCadClientes::contaDoClientePelaChave()
{
    QFETCH(bool, novo);
    // Thirty client accounts, ids 101 to 130, all classified '1.1.03', so a whole chart read would
    // be both needless and detectable.
    for (int i = 1; i <= 30; ++i)
        QVERIFY(banco().execute(
            QStringLiteral("INSERT INTO FSC_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, CD_CLASSIFICACAO, TP_CONTA, "
                           "TP_GRUPO, TP_SITUACAO) VALUES (?, ?, '1.1.03', 'A', 'A', 'A')"),
            { 100 + i, QStringLiteral("CLIENTE %1").arg(i) }));
    // Keys past those the counters hand out to a new client.
    inserirCliente(500, QStringLiteral("ALFA"), QStringLiteral("A"));
    // ALFA is tied to account 115 so the "modificado" row can find its account by key.
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CLIENTES SET ID_PLANOCONTA = 115 WHERE ID_CLIENTE = 500")));
    abrirJanela();
    // The window opens without reading the chart of accounts.
    QVERIFY(!m_fiscaloria->tblPlanoContas->isActive());
    // The counters start after the window opens, so any later read of these account lists would
    // count.
    const auto corrente = contarAberturas(m_fiscaloria->tblContasCorrente);
    const auto receitas = contarAberturas(m_fiscaloria->tblContasReceitas);
    if (novo) {
        const bool ok = novoPelaJanela(QString(), QStringLiteral("BETA"));
        QVERIFY2(ok, qPrintable(mensagens().join(QLatin1Char('|'))));
    } else {
        QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
        clientes().setValue("TX_NOME", QStringLiteral("ALFA E FILHOS"));
        QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    }
    const int conta = clientes().value("ID_PLANOCONTA").toInt();
    QVERIFY(conta != 0);
    // The account's title follows the client's name. A new client gets a new account titled BETA;
    // the edited one has account 115 renamed "ALFA E FILHOS".
    QCOMPARE(
        consulta(QStringLiteral("SELECT TX_TITULO FROM FSC_PLANOCONTAS WHERE ID_PLANOCONTA = ?"), { conta }).toString(),
        clientes().value("TX_NOME").toString());
    // A new client adds one account to the 30; an edited one adds none.
    QCOMPARE(consulta(QStringLiteral("SELECT COUNT(*) FROM FSC_PLANOCONTAS")).toInt(), novo ? 31 : 30);
    QVERIFY(!m_fiscaloria->tblPlanoContas->isActive());
    // Only the client's own account is held in tblContaCliente.
    QCOMPARE(m_fiscaloria->tblContaCliente->recordCount(), 1);
    QCOMPARE(*corrente, 0);
    QCOMPARE(*receitas, 0);
}

// QTEST_MAIN provides main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestCadClientes)
#include "tst_cadclientes.moc"

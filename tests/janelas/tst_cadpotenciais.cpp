/*
 * Qt Test cases for the prospect window, TcadPotenciais, on a database that ModulosTeste sets up
 * with its relvanta and fiscaloria modules. Each case inserts rows through potencial and inserir,
 * opens the window with abrirJanela, and works it through widgets, menu actions from
 * janela().acao, or the datasets directly. It then checks the database through Consulta counts and
 * values, the messages of the scripted prompter and the rows loaded in tblPotenciais. The raw
 * pointers borrow from m_modulos, and cleanup drops the window before the modules it was built on.
 * Dialog answers, chosen files and typed text are queued on the prompter before the action that
 * asks for them.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/ReportPreview.h"
#include "framework/dataaware/DataComboBox.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "framework/dataaware/MarkingGrid.h"
#include "framework/ufrmGauge.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "janelas/comum/PaginaHistorico.h"
#include "janelas/potenciais/CabecalhoPotencial.h"
#include "janelas/potenciais/PaginaCadastroPotencial.h"
#include "janelas/potenciais/PaginaClassificacaoPotencial.h"
#include "janelas/potenciais/PaginaInformacoesPotencial.h"
#include "janelas/potenciais/PaginaSelecaoPotenciais.h"
#include "janelas/potenciais/ucadPotenciais.h"
#include "janelas/potenciais/ucadPotenciaisRegistro.h"
#include "relationship/CatalogacaoEnderecos.h"
#include "relationship/ConversaoPotencialCliente.h"
#include "relationship/ExclusaoPotencial.h"
#include "relationship/RegistroAcaoGrupo.h"
#include "relationship/SelecaoPotenciais.h"
#include "relationship/udtmRelvanta.h"

#include "support/data/Consulta.h"
#include "support/framework/Controle.h"
#include "support/framework/ModalScript.h"
#include "support/framework/Visualizador.h"
#include "support/modulos/ModulosTeste.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using Linha = QVariantMap;

// The prospect window on a real database: new prospects with contacts and
// history, the person/company captions, the menu selections, the selection
// page and its marks, the delete, the address catalogue, the action for a
// group, the prints and the conversions into clients.
class TestCadPotenciais : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void novoPotencial_data();
    void novoPotencial();
    void selecoesDoMenu_data();
    void selecoesDoMenu();
    void paginaSelecionar_data();
    void paginaSelecionar();
    void selecionarSemAcentoNemCadastro();
    void atendentePelaLista();
    void listaComAcentosPelaLetra();
    void marcas();
    void apagar_data();
    void apagar();
    void catalogar();
    void importacoesDeTexto_data();
    void importacoesDeTexto();
    void registroDeAcao_data();
    void registroDeAcao();
    void impressoes_data();
    void impressoes();
    void conversaoUnica_data();
    void conversaoUnica();
    void conversaoEmLote();
    void listaLidaUmaVezEmOrdemDeNome();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    Dataset &potenciais() { return *m_relvanta->tblPotenciais; }
    TcadPotenciais &janela() { return *m_janela; }
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }
    // Looks a child of the open window up by object name through Controle, so abrirJanela has to
    // run first.
    template <class T> T *w(const char *nome) { return Controle<T>(m_janela.get(), nome); }
    // Texts of every message the prompter recorded, in the order they were shown.
    QStringList mensagens() const;
    QVariant valor(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    // The condition is raw SQL text put into the count; the default "1=1" counts the whole table.
    int contar(const QString &tabela, const QString &condicao = QStringLiteral("1=1"))
    {
        return Consulta::Contar(banco(), tabela, condicao);
    }
    void inserir(const QString &tabela, const Linha &valores);
    void potencial(int id, const QString &nome, Linha extra = {});
    void abrirJanela();
    QStringList nomesDaLista() const;
    QString painelVisto() { return janela().pnlSelecao->text(); }

    std::unique_ptr<ModulosTeste> m_modulos;
    // These three point into m_modulos and are not owned; they are valid only between init and
    // cleanup.
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
    std::unique_ptr<TcadPotenciais> m_janela;
};

void TestCadPotenciais::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    QVERIFY(m_modulos->iniciar());
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
}

void TestCadPotenciais::cleanup()
{
    // The window holds references into the modules, so it is destroyed first.
    m_janela.reset();
    m_modulos.reset();
}

QStringList TestCadPotenciais::mensagens() const
{
    QStringList textos;
    for (const ShownMessage &m : m_teste->services.prompter->shown)
        textos << m.text;
    return textos;
}

void TestCadPotenciais::inserir(const QString &tabela, const Linha &valores)
{
    // A failure here returns from this helper only; the test is still marked failed, but the
    // caller goes on.
    QVERIFY2(Consulta::Inserir(banco(), tabela, valores), qPrintable(tabela));
}

void TestCadPotenciais::potencial(int id, const QString &nome, Linha extra)
{
    // The ID, the five-digit zero-padded code (2 gives "00002") and the name always overwrite any
    // value passed in extra; other keys pass through unchanged.
    extra.insert(QStringLiteral("ID_POTENCIAL"), id);
    extra.insert(QStringLiteral("CD_POTENCIAL"), QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')));
    extra.insert(QStringLiteral("TX_NOME"), nome);
    // Prospects are active ("A") unless the caller gave a situation, so the default "Ativos" list
    // includes them.
    if (!extra.contains(QStringLiteral("TP_SITUACAO")))
        extra.insert(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"));
    inserir(QStringLiteral("CRM_POTENCIAIS"), extra);
}

void TestCadPotenciais::abrirJanela()
{
    m_janela = std::make_unique<TcadPotenciais>(sistema(), *m_relvanta, *m_fiscaloria);
    m_janela->show();
    // Waits only for exposure, not activation; atendentePelaLista also activates the window, for
    // its focus steps.
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
}

QStringList TestCadPotenciais::nomesDaLista() const
{
    const Dataset *ds = m_relvanta->tblPotenciais;
    QStringList nomes;
    // Reads every loaded row by index, leaving the dataset cursor where it was.
    for (int i = 0; i < ds->recordCount(); ++i)
        nomes << ds->valueAt(i, ds->fieldIndex(QStringLiteral("TX_NOME"))).toString();
    // Sorted so the checks do not depend on the window's order; the sort is case-sensitive by
    // character code, so expected lists are written in that order.
    nomes.sort();
    return nomes;
}

void TestCadPotenciais::novoPotencial_data()
{
    // 0 gives a person, 1 a company.
    QTest::addColumn<int>("tipo"); // index of "Tipo de Cliente"
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("legendas");
    // Holds the document field, its edit mask, then the second document field.
    QTest::addColumn<QStringList>("documento"); // field, mask, second field
    QTest::addColumn<QString>("coluna");
    QTest::newRow("pessoa") << 0 << "JOANA PRADO" << QStringList { "Nome", "CPF", "Carteira Identidade" }
                            << QStringList { "TX_CPF", "###.###.###-##", "TX_CI" } << "TX_CPF";
    QTest::newRow("empresa") << 1 << "PADARIA AURORA LTDA"
                             << QStringList { "Razão Social", "CNPJ", "Inscrição Estadual" }
                             << QStringList { "TX_CNPJ", ">aa.aaa.aaa/aaaa-##", "TX_IE" } << "TX_CNPJ";
}

// A prospect typed in the window: header and pages open while editing, the
// captions follow the type, a name like another's is warned about, a
// contact is added, entering the history saves the prospect first, and a
// history entry is written.
void TestCadPotenciais::novoPotencial()
{
    QFETCH(int, tipo);
    QFETCH(QString, nome);
    QFETCH(QStringList, legendas);
    QFETCH(QStringList, documento);
    QFETCH(QString, coluna);
    // An existing prospect whose name starts with the typed one, so leaving the name field has to
    // warn about it.
    potencial(90, nome + QStringLiteral(" FILIAL"));
    abrirJanela();
    // Header and registration page stay disabled until editing starts.
    QVERIFY(!janela().grpCabecalho->isEnabled());
    QVERIFY(!janela().pagCadastro->isEnabled());
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Insert));
    QCOMPARE(potenciais().state(), Dataset::State::Insert);
    for (QWidget *parte : { static_cast<QWidget *>(janela().grpCabecalho), static_cast<QWidget *>(janela().pagCadastro),
             static_cast<QWidget *>(janela().pagClassificacao), static_cast<QWidget *>(janela().pagInformacoes),
             static_cast<QWidget *>(janela().pagHistorico) })
        QVERIFY2(parte->isEnabled(), qPrintable(parte->objectName()));
    // Inserting puts the focus on the name field.
    QCOMPARE(QApplication::focusWidget(), w<DataLineEdit>("edtNome"));

    auto *edtNome = w<DataLineEdit>("edtNome");
    // Typed in lower case; the saved row checked below keeps that case.
    QTest::keyClicks(edtNome, nome.toLower());
    // keyClicks never takes the focus away, so the end of editing is signalled by hand.
    Q_EMIT edtNome->editingFinished();
    // The warning names the stored prospect, "<nome> FILIAL", as written.
    QCOMPARE(mensagens().value(0), QStringLiteral("Nome em DUPLICIDADE: ") + nome + QStringLiteral(" FILIAL"));

    auto *cbxTipo = w<DataComboBox>("cbxTipo");
    cbxTipo->setCurrentIndex(tipo);
    // As in the other windows, the type reacts to activated, which setCurrentIndex does not emit.
    Q_EMIT cbxTipo->activated(tipo);
    QCOMPARE((QStringList {
                 w<QLabel>("lblNome")->text(), w<QLabel>("lblDocumento")->text(), w<QLabel>("lblInscricao")->text() }),
        legendas);
    QCOMPARE((QStringList { w<DataLineEdit>("edtDocumento")->fieldName(), w<DataLineEdit>("edtDocumento")->editMask(),
                 w<DataLineEdit>("edtInscricao")->fieldName() }),
        documento);
    // Written straight into the dataset, so the edit mask plays no part in the stored text.
    potenciais().setValue(coluna, tipo == 0 ? QStringLiteral("529.982.247-25") : QStringLiteral("11.222.333/0001-81"));

    // A contact while the prospect is new: the prospect is saved first.
    Dataset &contatos = *m_relvanta->tblPotenciaisContatos;
    QVERIFY(w<DataNavigator>("navContatos")->trigger(DataNavigator::Button::Insert));
    QCOMPARE(contatos.state(), Dataset::State::Insert);
    contatos.setValue("TX_NOME", QStringLiteral("RENATO"));
    contatos.setValue("TX_EMAIL", QStringLiteral("renato@aurora.com.br"));
    QVERIFY(contatos.post());
    // After the contact is posted, the prospect itself is still in editing.
    QVERIFY(potenciais().isEditing());

    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    // Posting disables header and pages again.
    QVERIFY(!janela().grpCabecalho->isEnabled());
    QVERIFY(!janela().pagCadastro->isEnabled());
    const int id = potenciais().value("ID_POTENCIAL").toInt();
    // For the person row this gives "F|joana prado|529.982.247-25"; for the company, "J", its name
    // and the CNPJ.
    const QString gravado
        = QStringList { tipo == 0 ? "F" : "J", nome.toLower(), tipo == 0 ? "529.982.247-25" : "11.222.333/0001-81" }
              .join(QLatin1Char('|'));
    // The document column name is put into the SQL text, so it has to be one of the two columns of
    // the data.
    QCOMPARE(valor("SELECT TP_POTENCIAL || '|' || TX_NOME || '|' || " + coluna
                     + " FROM CRM_POTENCIAIS WHERE ID_POTENCIAL = ?",
                 { id })
                 .toString(),
        gravado);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS"), QStringLiteral("ID_POTENCIAL = %1").arg(id)), 1);

    // Entering the history while a prospect is being added saves it first.
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Insert));
    potenciais().setValue("TX_NOME", QString(nome + QStringLiteral(" 2")));
    // The new prospect already carries its ID while being inserted, and the count of 0 confirms it
    // is not stored yet.
    const int novo = potenciais().value("ID_POTENCIAL").toInt();
    const QString doNovo = QStringLiteral("ID_POTENCIAL = %1").arg(novo);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), doNovo), 0);
    janela().pcClientes->setCurrentWidget(janela().pagHistorico);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), doNovo), 1);
    // Storing on the way into the history leaves the prospect in Edit rather than Insert.
    QCOMPARE(potenciais().state(), Dataset::State::Edit);
    QVERIFY(janela().pagHistorico->isEnabled());
    Dataset &historico = *m_relvanta->tblPotenciaisHistorico;
    QVERIFY(w<DataNavigator>("navHistorico")->trigger(DataNavigator::Button::Insert));
    historico.setValue("TX_CONTATO", QStringLiteral("RENATO"));
    QVERIFY(historico.post());
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    // After the final post, the history page is disabled like the other pages.
    QVERIFY(!janela().pagHistorico->isEnabled());
    QCOMPARE(
        contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), doNovo + QStringLiteral(" AND TX_CONTATO = 'RENATO'")), 1);
}

void TestCadPotenciais::selecoesDoMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("painel");
    QTest::addColumn<QStringList>("nomes");
    // Ana has an e-mail and history; Bruno has neither; Carla's e-mail is empty; Davi and Edu are
    // inactive; Fábio has no e-mail of his own but a contact with one.
    QTest::newRow("ativos") << "mnuAtivos"
                            << "Ativos" << QStringList { "Ana", "Bruno", "Carla", "Fábio" };
    QTest::newRow("inativos") << "mnuInativos"
                              << "Inativos" << QStringList { "Davi", "Edu" };
    // Carla's empty e-mail counts as none.
    QTest::newRow("sem e-mail") << "mnuSemEmail"
                                << "Sem E-Mail" << QStringList { "Bruno", "Carla", "Fábio" };
    // Fábio is listed both with and without e-mail: his own field is empty, while his contact Gil
    // has one.
    QTest::newRow("com e-mail") << "mnuComEmail"
                                << "Com E-Mail" << QStringList { "Ana", "Fábio" };
    // Only Ana has history; the entry with no prospect removes nobody from the list.
    QTest::newRow("sem histórico") << "mnuSemHistorico"
                                   << "Sem Histórico" << QStringList { "Bruno", "Carla", "Fábio" };
}

// Each item of "Selecionar" loads its list and names it in the sixth panel;
// the inactive prospects never come with the e-mail lists, and a history
// entry without prospect does not empty "sem Histórico".
void TestCadPotenciais::selecoesDoMenu()
{
    QFETCH(QString, item);
    QFETCH(QString, painel);
    QFETCH(QStringList, nomes);
    potencial(1, QStringLiteral("Ana"), { { "TX_EMAIL", "ana@x.com" } });
    potencial(2, QStringLiteral("Bruno"));
    potencial(3, QStringLiteral("Carla"), { { "TX_EMAIL", "" } });
    potencial(4, QStringLiteral("Davi"), { { "TP_SITUACAO", "I" } });
    potencial(5, QStringLiteral("Edu"), { { "TP_SITUACAO", "I" }, { "TX_EMAIL", "edu@x.com" } });
    potencial(6, QStringLiteral("Fábio"));
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_POTENCIAL", 6 }, { "TX_NOME", "Gil" }, { "TX_EMAIL", "gil@x.com" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), { { "ID_HISTORICO", 1 }, { "ID_POTENCIAL", 1 } });
    inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), { { "ID_HISTORICO", 2 } });
    abrirJanela();
    QCOMPARE(painelVisto(), QStringLiteral("Ativos"));
    // The list is first switched to "Inativos", so each row's own item has to load its list again
    // rather than keep the startup one; for the "inativos" row this triggers the same item twice.
    janela().acao(QStringLiteral("mnuInativos"))->trigger();
    janela().acao(item)->trigger();
    QCOMPARE(painelVisto(), painel);
    QCOMPARE(nomesDaLista(), nomes);
}

void TestCadPotenciais::paginaSelecionar_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("painel");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("todos, nada preenchido") << "" << 0 << ""
                                            << "Selecionados" << QStringList { "Ana Lima", "Beto Lima", "Caio O'Hara" };
    // Situation index 2 keeps only Beto Lima, the inactive one of the two Limas.
    QTest::newRow("nome e situação") << "lima" << 2 << ""
                                     << "Selecionados" << QStringList { "Beto Lima" };
    // The apostrophe in "o'h" has to match as text and not break the query.
    QTest::newRow("apóstrofo é texto") << "o'h" << 0 << ""
                                       << "Selecionados" << QStringList { "Caio O'Hara" };
    // "santos" in lower case finds the city stored as SANTOS.
    QTest::newRow("cidade") << "" << 0 << "santos"
                            << "Selecionados" << QStringList { "Ana Lima" };
    // "zz" matches nobody, so the list falls back to the active prospects and Beto, who is
    // inactive, is left out.
    QTest::newRow("nada: volta aos ativos") << "zz" << 0 << ""
                                            << "Ativos" << QStringList { "Ana Lima", "Caio O'Hara" };
}

// "&Selecionar" loads the prospects its filters take ("Selecionados");
// none shows the message and brings back the active ones.
void TestCadPotenciais::paginaSelecionar()
{
    QFETCH(QString, nome);
    QFETCH(int, situacao);
    QFETCH(QString, cidade);
    QFETCH(QString, painel);
    QFETCH(QStringList, nomes);
    potencial(1, QStringLiteral("Ana Lima"), { { "TX_CIDADE", "SANTOS" } });
    potencial(2, QStringLiteral("Beto Lima"), { { "TP_SITUACAO", "I" } });
    potencial(3, QStringLiteral("Caio O'Hara"));
    abrirJanela();
    janela().pcClientes->setCurrentWidget(janela().pagSelecao);
    QCOMPARE(w<QComboBox>("cbxSituacaoFiltro")->currentText(), QStringLiteral("Todos"));
    w<QLineEdit>("edtNomeFiltro")->setText(nome);
    w<QComboBox>("cbxSituacaoFiltro")->setCurrentIndex(situacao);
    w<QComboBox>("cbxCidadeFiltro")->setEditText(cidade);
    w<QPushButton>("btnSelecionar")->click();
    QCOMPARE(painelVisto(), painel);
    QCOMPARE(nomesDaLista(), nomes);
    // The no-records message appears exactly in the fallback case.
    QCOMPARE(mensagens().contains(SelecaoPotenciais::MensagemSemRegistros), painel == QLatin1String("Ativos"));
}

// Names typed to select with are compared without regard to accents and
// case, and are never added to the registries.
void TestCadPotenciais::selecionarSemAcentoNemCadastro()
{
    potencial(1, QStringLiteral("Ana"), { { "TX_CIDADE", "São Paulo" }, { "TX_ESTADO", "SP" } });
    potencial(2, QStringLiteral("Beto"), { { "TX_CIDADE", "Santos" }, { "TX_ESTADO", "SP" } });
    // Caio's city has neither accent nor lower case, and his state is in lower case, so the typed
    // "sao paulo" and "sp" have to match both spellings.
    potencial(3, QStringLiteral("Caio"), { { "TX_CIDADE", "SAO PAULO" }, { "TX_ESTADO", "sp" } });
    // Counts of cities, states and neighbourhoods joined as "c/s/b", compared before and after the
    // selection.
    const auto registros = [this] {
        return QStringLiteral("%1/%2/%3")
            .arg(contar(QStringLiteral("CRM_CIDADES")))
            .arg(contar(QStringLiteral("CRM_ESTADOS")))
            .arg(contar(QStringLiteral("CRM_BAIRROS")));
    };
    const QString antes = registros();
    abrirJanela();
    janela().pcClientes->setCurrentWidget(janela().pagSelecao);
    auto *cidade = w<QComboBox>("cbxCidadeFiltro");
    cidade->setFocus();
    QTest::keyClicks(cidade->lineEdit(), QStringLiteral("sao paulo"));
    // Return inside the editable box, where a combo box could take the typed text as a new entry.
    QTest::keyClick(cidade->lineEdit(), Qt::Key_Return);
    auto *estado = w<QComboBox>("cbxEstadoFiltro");
    estado->setFocus();
    QTest::keyClicks(estado->lineEdit(), QStringLiteral("sp"));
    QTest::keyClick(estado->lineEdit(), Qt::Key_Return);
    w<QPushButton>("btnSelecionar")->click();
    // Beto is in Santos, so only Ana and Caio are selected.
    QCOMPARE(nomesDaLista(), (QStringList { "Ana", "Caio" }));
    QCOMPARE(registros(), antes);
}

// "Classificação › Atendente": the attendant chosen in the box's own list
// is the one saved (the list was filled again as the focus came back from
// it, and the choice was lost).
void TestCadPotenciais::atendentePelaLista()
{
    // The settings row ties the attendant box to function 5, which both employees below have.
    inserir(QStringLiteral("CRM_CONFIGURACAO"), { { "ID_CONFIGURACAO", 1 }, { "ID_FUNCAO_ATENDENTE", 5 } });
    inserir(QStringLiteral("TLV_FUNCIONARIOS"),
        { { "ID_FUNCIONARIO", 10 }, { "ID_FUNCAO", 5 }, { "TX_NOME", "Ana" }, { "TP_SITUACAO", "A" } });
    inserir(QStringLiteral("TLV_FUNCIONARIOS"),
        { { "ID_FUNCIONARIO", 11 }, { "ID_FUNCAO", 5 }, { "TX_NOME", "Beto" }, { "TP_SITUACAO", "A" } });
    potencial(1, QStringLiteral("Zeca"));
    abrirJanela();
    janela().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Edit));
    janela().pcClientes->setCurrentWidget(janela().pagClassificacao);
    auto *combo = w<QComboBox>("cbxAtendente");
    combo->setFocus();
    // Lets the focus change run its handlers before the popup opens, as with a real user.
    QApplication::processEvents();
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QAbstractItemView *lista = combo->view();
    // The popup row is found by the box's own text lookup, so it follows whatever order the box
    // filled its list in.
    lista->setCurrentIndex(lista->model()->index(combo->findText(QStringLiteral("Beto")), 0));
    QTest::keyClick(lista, Qt::Key_Return);
    // Return in the view chooses the row and closes the popup; QTRY waits for it to hide.
    QTRY_VERIFY(!lista->isVisible());
    // Lets the focus come back to the box before the current text is checked.
    QApplication::processEvents();
    QCOMPARE(combo->currentText(), QStringLiteral("Beto"));
    QVERIFY(janela().navPrincipal->trigger(DataNavigator::Button::Post));
    // 11 is Beto's employee ID.
    QCOMPARE(valor(QStringLiteral("SELECT ID_ATENDENTE FROM CRM_POTENCIAIS WHERE ID_POTENCIAL = 1")).toInt(), 11);
}

// The list sorts accented initials with their letter (Érica among the E).
void TestCadPotenciais::listaComAcentosPelaLetra()
{
    const QStringList nomes { "Zeca", "Érica", "Bruno", "ana", "Eduardo" };
    for (int i = 0; i < nomes.size(); ++i)
        potencial(i + 1, nomes.at(i));
    abrirJanela();
    const Dataset &ds = potenciais();
    QStringList vistos;
    // Unlike nomesDaLista, this reads the rows in the order loaded, without sorting.
    for (int linha = 0; linha < ds.recordCount(); ++linha)
        vistos << ds.valueAt(linha, ds.fieldIndex(QStringLiteral("TX_NOME"))).toString();
    // "ana" comes first despite its lower-case initial, and Érica sorts among the E names, so the
    // order ignores case as well as accents.
    QCOMPARE(vistos, (QStringList { "ana", "Bruno", "Eduardo", "Érica", "Zeca" }));
}

// A double click switches the mark of a row; "Marcar Todos" and "Desmarcar
// Todos" mark the whole list loaded, saved in the database, and change
// nothing else (the address shown for the current row stays its own).
void TestCadPotenciais::marcas()
{
    potencial(1, QStringLiteral("Ana"),
        { { "TX_BAIRRO", "BOA VIAGEM" }, { "TX_CIDADE", "RECIFE" }, { "TX_ESTADO", "PE" }, { "TX_PAIS", "BRASIL" } });
    potencial(2, QStringLiteral("Bruno"),
        { { "TP_SELECIONADO", "S" }, { "TX_BAIRRO", "PONTA NEGRA" }, { "TX_CIDADE", "NATAL" }, { "TX_ESTADO", "RN" } });
    potencial(3, QStringLiteral("Carla"), { { "TP_SITUACAO", "I" } });
    abrirJanela();
    janela().pcClientes->setCurrentWidget(janela().pagSelecao);
    auto *grade = w<MarkingGrid>("grdSelecao");
    // A mark of NULL reads as '-', so an unmarked row and a row marked 'N' can be told apart.
    const auto marca = [this](int id) {
        return valor("SELECT COALESCE(TP_SELECIONADO, '-') FROM CRM_POTENCIAIS WHERE ID_POTENCIAL = ?", { id })
            .toString();
    };
    // The grid lists the active prospects in name order, so rows 0 and 1 are Ana and Bruno; Carla
    // is inactive and not loaded.
    for (int linha : { 0, 1 }) {
        const QModelIndex celula = grade->model()->index(linha, 0);
        grade->setCurrentIndex(celula);
        // A click, then the double click, as the mouse gives them.
        const QPoint ponto = grade->visualRect(celula).center();
        QTest::mousePress(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    }
    // Ana goes from unmarked to 'S' and Bruno from 'S' to 'N': each double click switches the mark
    // once.
    QCOMPARE(marca(1) + marca(2), QStringLiteral("SN"));
    w<QPushButton>("btnMarcarTodos")->click();
    // Carla, not in the loaded list, keeps her unmarked '-'.
    QCOMPARE(marca(1) + marca(2) + marca(3), QStringLiteral("SS-"));
    w<QPushButton>("btnDesmarcarTodos")->click();
    QCOMPARE(marca(1) + marca(2) + marca(3), QStringLiteral("NN-"));
    // Joins every prospect's neighbourhood, city, state and country into one string in ID order,
    // with empty text for NULL.
    const QString geografia = QStringLiteral(
        "SELECT LIST(ID_POTENCIAL || ':' || COALESCE(TX_BAIRRO, '') || '/' || COALESCE(TX_CIDADE, '') || '/' "
        "|| COALESCE(TX_ESTADO, '') || '/' || COALESCE(TX_PAIS, ''), ' ') FROM "
        "(SELECT * FROM CRM_POTENCIAIS ORDER BY ID_POTENCIAL)");
    QCOMPARE(
        valor(geografia).toString(), QStringLiteral("1:BOA VIAGEM/RECIFE/PE/BRASIL 2:PONTA NEGRA/NATAL/RN/ 3:///"));
    // No city was catalogued by marking.
    QCOMPARE(contar(QStringLiteral("CRM_CIDADES")), 0);
}

void TestCadPotenciais::apagar_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("restantes");
    QTest::newRow("sim") << int(MessageAnswer::Yes) << 0;
    // With No, all eight rows of prospect 1 remain: the prospect, its two contacts and its five
    // history entries.
    QTest::newRow("não") << int(MessageAnswer::No) << 8;
}

// "Apagar" asks its question; yes takes the prospect with its five history
// entries and two contacts, no leaves all eight rows.
void TestCadPotenciais::apagar()
{
    QFETCH(int, resposta);
    QFETCH(int, restantes);
    potencial(1, QStringLiteral("Ana"));
    potencial(2, QStringLiteral("Bruno"));
    for (int i = 1; i <= 2; ++i)
        inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
            { { "ID_CONTATO", i }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "C" } });
    for (int i = 1; i <= 5; ++i)
        inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), { { "ID_HISTORICO", i }, { "ID_POTENCIAL", 1 } });
    abrirJanela();
    // Makes prospect 1 the current row, so the delete is aimed at Ana and not Bruno.
    QVERIFY(potenciais().locate(QStringLiteral("ID_POTENCIAL"), 1));
    // The queued answer is given to the confirmation question.
    prompter().answers = { MessageAnswer(resposta) };
    janela().navPrincipal->trigger(DataNavigator::Button::Delete);
    QCOMPARE(mensagens().value(0), ExclusaoPotencial::Pergunta);
    const QString doUm = QStringLiteral("ID_POTENCIAL = 1");
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), doUm) + contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS"), doUm)
            + contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), doUm),
        restantes);
    // Bruno is never touched, so one prospect is left after Yes and two after No.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), restantes == 0 ? 1 : 2);
}

// "Catalogar ..." through its menu item: the progress window carries the
// item's text and a step per prospect; two cities of one state get a
// "Centro" each.
void TestCadPotenciais::catalogar()
{
    potencial(1, QStringLiteral("Ana"),
        { { "TX_BAIRRO", "CENTRO" }, { "TX_CIDADE", "CAMPINAS" }, { "TX_ESTADO", "SP" }, { "TX_PAIS", "BRASIL" } });
    potencial(2, QStringLiteral("Bruno"),
        { { "TX_BAIRRO", "CENTRO" }, { "TX_CIDADE", "SANTOS" }, { "TX_ESTADO", "SP" }, { "TX_PAIS", "BRASIL" } });
    abrirJanela();
    QAction *item = janela().acao(QStringLiteral("mnuCatalogar"));
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("Catalogar Bairros, Cidades, Estados e Países"));
    item->trigger();
    // The progress window is still a child of the window after the action returns, which lets its
    // final state be read.
    auto *progresso = janela().findChild<TfrmGauge *>();
    QVERIFY(progresso);
    QCOMPARE(progresso->windowTitle(), item->text());
    // One step per prospect: two prospects give a maximum of 2.
    QCOMPARE(progresso->pbProgresso->maximum(), 2);
    // The label keeps the last prospect handled, its padded code then its name.
    QCOMPARE(progresso->lblMensagem->text(), QStringLiteral("00002 - Bruno"));
    // One country and one state serve both cities, while each city gets its own "CENTRO".
    QCOMPARE(contar(QStringLiteral("CRM_PAISES")), 1);
    QCOMPARE(contar(QStringLiteral("CRM_ESTADOS")), 1);
    QCOMPARE(contar(QStringLiteral("CRM_CIDADES")), 2);
    QCOMPARE(contar(QStringLiteral("CRM_BAIRROS"), QStringLiteral("TX_NOME = 'CENTRO'")), 2);
    // The join checks that one of the two "CENTRO" rows belongs to SANTOS.
    QCOMPARE(contar(QStringLiteral("CRM_BAIRROS B JOIN CRM_CIDADES C ON C.ID_CIDADE = B.ID_CIDADE"),
                 QStringLiteral("C.TX_NOME = 'SANTOS'")),
        1);
    // The imports and the export come with the window.
    for (const char *nome :
        { "mnuImportarPotenciais", "mnuImportarContatos", "mnuImportarHistorico", "mnuListaPotenciais" })
        QVERIFY2(janela().acao(QLatin1String(nome))->isEnabled(), nome);
}

void TestCadPotenciais::importacoesDeTexto_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QString>("dialogo"); // the file dialog's title
    QTest::addColumn<QString>("titulo"); // of the progress window
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("linhas"); // of the table afterwards
    // Tab-separated text with a header row and CRLF line ends; code 00001 matches the existing
    // Ana, and 00007 is new.
    QTest::newRow("potenciais") << "mnuImportarPotenciais"
                                << QByteArray("CD_POTENCIAL\tTX_NOME\tTP_SITUACAO\r\n00001\tAna Paula\tA\r\n"
                                              "00007\tCarla\tA\r\n")
                                << "Importar Clientes Potenciais"
                                << "Importação de Clientes Potenciais"
                                << "CRM_POTENCIAIS" << 3;
    // Both contacts point at the codes of the two seeded prospects.
    QTest::newRow("contatos") << "mnuImportarContatos"
                              << QByteArray("CD_POTENCIAL\tTX_NOME\r\n00001\tRita\r\n00002\tLuis\r\n")
                              << "Importar Contatos de Clientes Potenciais"
                              << "Importação de Contatos de Clientes Potenciais"
                              << "CRM_POTENCIAIS_CONTATOS" << 2;
    QTest::newRow("histórico") << "mnuImportarHistorico"
                               << QByteArray("CD_POTENCIAL\tDT_HISTORICO\tTX_ACAO\r\n00001\t10/02/2024\tVisita\r\n"
                                             "00002\t11/02/2024\tVisita\r\n")
                               << "Importar Histórico de Clientes Potenciais"
                               << "Importação de Histórico"
                               << "CRM_POTENCIAIS_HISTORICO" << 2;
}

// The three text imports of "Ferramentas": the file dialog, the progress
// window of each, the rows written, the list read again and the message at
// the end. A cancelled dialog does nothing.
void TestCadPotenciais::importacoesDeTexto()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, arquivo);
    QFETCH(QString, dialogo);
    QFETCH(QString, titulo);
    QFETCH(QString, tabela);
    QFETCH(int, linhas);
    inserir(QStringLiteral("CRM_CONFIGURACAO"), { { "ID_CONFIGURACAO", 1 }, { "ID_FUNCAO_ATENDENTE", 5 } });
    inserir(QStringLiteral("SIS_CODIGOS"), { { "TX_TABELA", "CRM_POTENCIAIS" }, { "ID_CODIGO", 100 } });
    potencial(1, QStringLiteral("Ana"));
    potencial(2, QStringLiteral("Bruno"));
    abrirJanela();
    QAction *acao = janela().acao(item);
    acao->trigger();
    // No file is queued in the prompter yet, so this trigger is the cancelled dialog; its title
    // and filter are recorded as one message and nothing is read.
    QCOMPARE(mensagens(), QStringList { dialogo + "\nArquivo Texto (*.txt)|*.txt" });
    // The cancelled import leaves only the two seeded prospects, and the other tables empty.
    QCOMPARE(contar(tabela), tabela == QLatin1String("CRM_POTENCIAIS") ? 2 : 0);

    // The file is written and queued as the dialog's answer before the second trigger.
    m_teste->programa.write("importar.txt", arquivo);
    prompter().files = { m_teste->programa.file("importar.txt") };
    QString visto;
    // The zero timer fires at the first event processing, which has to happen while the import is
    // running for the progress window to be found; otherwise visto stays empty and the next check
    // fails.
    QTimer::singleShot(0, m_janela.get(), [&] {
        if (auto *gauge = janela().findChild<TfrmGauge *>())
            visto = gauge->windowTitle();
    });
    acao->trigger();
    QCOMPARE(visto, titulo);
    QCOMPARE(contar(tabela), linhas);
    // The summary also counts every record of the file.
    QVERIFY2(mensagens().last().startsWith(QStringLiteral("Importação concluída.\n2 registro(s) gravado(s).\n"
                                                          "2 registro(s) no arquivo: ")),
        qPrintable(mensagens().last()));
    // Only the prospect import reloads the list, which now shows the renamed and the new prospect.
    if (item == QLatin1String("mnuImportarPotenciais"))
        QCOMPARE(nomesDaLista(), (QStringList { "Ana Paula", "Bruno", "Carla" }));
    // Once done, the progress window is gone or hidden.
    QVERIFY(!janela().findChild<TfrmGauge *>() || !janela().findChild<TfrmGauge *>()->isVisible());
}

void TestCadPotenciais::registroDeAcao_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("linhas");
    QTest::newRow("sem data: recusado") << "" << 0;
    // Two entries, for Ana and Bruno; Carla is inactive and outside the list.
    QTest::newRow("com data") << "15/03/2024" << 2;
}

// "Potenciais - Registro de Ação" over the active list: an empty date is
// refused with its message; a date writes an entry for every prospect with
// the action chosen and the remarks.
void TestCadPotenciais::registroDeAcao()
{
    QFETCH(QString, data);
    QFETCH(int, linhas);
    inserir(QStringLiteral("CRM_ACOES"), { { "ID_ACAO", 4 }, { "TX_DESCRICAO", "MALA DIRETA" } });
    potencial(1, QStringLiteral("Ana"));
    potencial(2, QStringLiteral("Bruno"));
    potencial(3, QStringLiteral("Carla"), { { "TP_SITUACAO", "I" } });
    abrirJanela();
    // The dialog is built directly over the module, with the window as parent, rather than opened
    // from a menu.
    TcadPotenciaisRegistro registro(*m_relvanta, m_janela.get());
    QCOMPARE(registro.windowTitle(), QStringLiteral("Potenciais - Registro de Ação"));
    // The day is offered.
    QCOMPARE(registro.findChild<QLineEdit *>(QStringLiteral("edtData"))->text(),
        m_teste->services.clock->now().date().toString(QStringLiteral("dd/MM/yyyy")));
    registro.findChild<QLineEdit *>(QStringLiteral("edtData"))->setText(data);
    auto *acao = registro.findChild<QComboBox *>(QStringLiteral("cbxAcao"));
    acao->setCurrentIndex(acao->findText(QStringLiteral("MALA DIRETA")));
    registro.findChild<QPlainTextEdit *>(QStringLiteral("memObservacoes"))
        ->setPlainText(QStringLiteral("Folheto de março"));
    // Registrar returns true only when it writes entries.
    QCOMPARE(registro.Registrar(), linhas > 0);
    QCOMPARE(mensagens().contains(RegistroAcaoGrupo::MensagemSemData), linhas == 0);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO")), linhas);
    // Every entry carries action 4 and the typed date, and belongs to one of the two active
    // prospects.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"),
                 QStringLiteral("ID_ACAO = 4 AND DT_HISTORICO = '2024-03-15' AND ID_POTENCIAL IN (1, 2)")),
        linhas);
}

void TestCadPotenciais::impressoes_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("posicao");
    QTest::addColumn<int>("paginas");
    // A viewer is always opened first; the row for the labels expects the dialog after it.
    QTest::addColumn<bool>("registro"); // the group action opens after the labels
    QTest::newRow("relação") << "mnuRelacaoPotenciais" << QStringList() << 2 << false;
    QTest::newRow("ficha") << "mnuFichaPotencial" << QStringList() << 1 << false;
    // The position list is the text typed at the prompter's input; positions 3 and 7 of the same
    // 25 labels give one and two pages.
    QTest::newRow("etiquetas de nomes da posição 3") << "mnuEtiquetasNomes" << QStringList { "3" } << 1 << true;
    QTest::newRow("etiquetas de nomes, duas folhas") << "mnuEtiquetasNomes" << QStringList { "7" } << 2 << true;
    QTest::newRow("etiquetas de contatos") << "mnuEtiquetasContatos" << QStringList { "1" } << 1 << true;
}

// Each item of "Impressão" opens the report viewer on its pages; the labels
// then open "Potenciais - Registro de Ação" over the marked prospects.
void TestCadPotenciais::impressoes()
{
    QFETCH(QString, item);
    QFETCH(QStringList, posicao);
    QFETCH(int, paginas);
    QFETCH(bool, registro);
    // Forty prospects in Campinas, of which the first 25 are marked; the contact is flagged to be
    // printed.
    for (int i = 1; i <= 40; ++i)
        potencial(i, QStringLiteral("Potencial %1").arg(i, 2, 10, QLatin1Char('0')),
            { { "TX_ENDERECO", QStringLiteral("Rua %1").arg(i) }, { "TX_CIDADE", "Campinas" },
                { "TP_SELECIONADO", i <= 25 ? "S" : "N" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "Rui" }, { "TP_IMPRESSAO", "S" } });
    abrirJanela();
    prompter().typed = posicao;
    // Stays -1 if the viewer never opens.
    int vistas = -1;
    QString aberto;
    // Each step handles the next modal window in turn: first the viewer, where pages are counted,
    // then the action dialog after labels.
    ModalScript roteiro;
    roteiro.then(Visualizador::ContarPaginas(vistas));
    if (registro)
        roteiro.then([&](QWidget *janela) {
            aberto = janela->windowTitle();
            ModalScript::click(janela, "btnNaoRegistrar");
        });
    janela().acao(item)->trigger();
    // Fails if a scripted window never opened.
    QVERIFY(roteiro.finished());
    QCOMPARE(vistas, paginas);
    if (registro) {
        QCOMPARE(aberto, QStringLiteral("Potenciais - Registro de Ação"));
        // After the labels, the list holds just the 25 marked prospects.
        QCOMPARE(potenciais().recordCount(), 25);
    }
}

void TestCadPotenciais::conversaoUnica_data()
{
    QTest::addColumn<int>("resposta");
    // "11222333000181" is the prospect's CNPJ without punctuation, so the clash has to be found
    // despite the formatting.
    QTest::addColumn<QString>("cnpjCliente"); // a client already there
    QTest::addColumn<bool>("recusarContato");
    // All the clients afterwards: the existing one stays when the prospect is refused because of
    // it.
    QTest::addColumn<int>("clientes");
    QTest::newRow("confirmada") << int(MessageAnswer::Yes) << "" << false << 1;
    QTest::newRow("não confirmada") << int(MessageAnswer::No) << "" << false << 0;
    QTest::newRow("CNPJ de cliente") << int(MessageAnswer::Yes) << "11222333000181" << false << 1;
    QTest::newRow("contato recusado: nada") << int(MessageAnswer::Yes) << "" << true << 0;
}

// "Converter Potencial para Cliente": asks first; the prospect becomes a
// client with its contacts and history and goes; a CPF/CNPJ of a client is
// refused naming it; a step refused leaves everything as it was.
void TestCadPotenciais::conversaoUnica()
{
    QFETCH(int, resposta);
    QFETCH(QString, cnpjCliente);
    QFETCH(bool, recusarContato);
    QFETCH(int, clientes);
    if (!cnpjCliente.isEmpty())
        inserir(QStringLiteral("FSC_CLIENTES"),
            { { "ID_CLIENTE", 70 }, { "CD_CLIENTE", "00070" }, { "TX_NOME", "Aurora Matriz" },
                { "TX_CNPJ", cnpjCliente } });
    potencial(1, QStringLiteral("Padaria Aurora"), { { "TP_POTENCIAL", "J" }, { "TX_CNPJ", "11.222.333/0001-81" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "Rui" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_HISTORICO"),
        { { "ID_HISTORICO", 1 }, { "ID_POTENCIAL", 1 }, { "DT_HISTORICO", QDate(2024, 2, 1) },
            { "HR_HISTORICO", "10:00" } });
    abrirJanela();
    // Aborting before the client contact is posted stands in for a step that fails mid-conversion;
    // the checks below then expect nothing changed at all.
    if (recusarContato)
        connect(m_fiscaloria->tblClientesContatos, &Dataset::beforePost, this, [](Dataset *ds) { ds->abort(); });
    prompter().answers = { MessageAnswer(resposta) };
    janela().acao(QStringLiteral("mnuConverterPotencial"))->trigger();
    QCOMPARE(mensagens().value(0), ConversaoPotencialCliente::PerguntaConverter);
    // The prospect converts only with Yes, no clashing client and no refused contact.
    const bool convertido = resposta == int(MessageAnswer::Yes) && cnpjCliente.isEmpty() && !recusarContato;
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES"), QStringLiteral("TX_NOME = 'Padaria Aurora'")), convertido ? 1 : 0);
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES")), clientes);
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES_CONTATOS")), convertido ? 1 : 0);
    QCOMPARE(
        contar(QStringLiteral("CRM_CLIENTES_HISTORICO"), QStringLiteral("HR_HISTORICO = '10:00'")), convertido ? 1 : 0);
    // Unless converted, the prospect, its contact and its history entry, three rows, are all left.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")) + contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS"))
            + contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO")),
        convertido ? 0 : 3);
    // The second message names the client found by its code and name.
    if (!cnpjCliente.isEmpty())
        QCOMPARE(mensagens().value(1),
            ConversaoPotencialCliente::MensagemJaCliente(QStringLiteral("00070"), QStringLiteral("Aurora Matriz")));
}

// "Converter Múltiplos Potenciais para Cliente" over the list shown: after
// its question, a prospect of an existing client's CNPJ (written otherwise)
// updates that client with its filled values; the other becomes a new client.
void TestCadPotenciais::conversaoEmLote()
{
    // The client's CNPJ is stored as digits only, while prospect 1 below has it with punctuation.
    inserir(QStringLiteral("FSC_CLIENTES"),
        { { "ID_CLIENTE", 70 }, { "CD_CLIENTE", "00070" }, { "TX_NOME", "Aurora Matriz" },
            { "TX_CNPJ", "11222333000181" }, { "TX_TELEFONE", "(19) 3333-0000" } });
    potencial(
        1, QStringLiteral("Padaria Aurora"), { { "TX_CNPJ", "11.222.333/0001-81" }, { "TX_CIDADE", "Campinas" } });
    potencial(2, QStringLiteral("Mercado Sol"), { { "TX_CNPJ", "44.555.666/0001-00" } });
    // Inactive, so outside the list shown and never converted.
    potencial(3, QStringLiteral("Inativo Fora"), { { "TP_SITUACAO", "I" } });
    abrirJanela();
    prompter().answers = { MessageAnswer::Yes };
    janela().acao(QStringLiteral("mnuConverterMultiplos"))->trigger();
    QCOMPARE(mensagens().value(0), ConversaoPotencialCliente::PerguntaConverterTodos());
    // "Padaria Aurora" has the CNPJ of another client ("Aurora Matriz"): it
    // is left and listed, the client is not touched.
    QCOMPARE(mensagens().value(1),
        ConversaoPotencialCliente::MensagemDeixados({ "00001 - Padaria Aurora: cliente 00070 - Aurora Matriz" }));
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES")), 2);
    // The client keeps its empty city and its phone, so nothing of Padaria Aurora was copied into
    // it.
    QCOMPARE(valor("SELECT TX_NOME || '|' || COALESCE(TX_CIDADE, '') || '|' || TX_TELEFONE FROM FSC_CLIENTES "
                   "WHERE ID_CLIENTE = 70")
                 .toString(),
        QStringLiteral("Aurora Matriz||(19) 3333-0000"));
    QCOMPARE(contar(QStringLiteral("FSC_CLIENTES"), QStringLiteral("TX_NOME = 'Mercado Sol'")), 1);
    // Padaria Aurora and the inactive prospect remain; Mercado Sol left the prospect table as it
    // became a client.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("TX_NOME = 'Padaria Aurora'")), 1);
}

// Opening the window reads the list once, the active prospects in name
// order whatever order they were written in; entering "Procurar" and
// choosing "Nome" there read nothing again.
void TestCadPotenciais::listaLidaUmaVezEmOrdemDeNome()
{
    potencial(1, QStringLiteral("ZULMIRA COSTA"));
    potencial(2, QStringLiteral("ÉRICA MENDES"));
    potencial(3, QStringLiteral("BRUNO ALVES"), { { QStringLiteral("TP_SITUACAO"), QStringLiteral("I") } });
    potencial(4, QStringLiteral("ANTÔNIO LIMA"));
    // Held through a shared pointer so the lambda's copy keeps the counter alive for as long as
    // the connection lasts.
    auto aberturas = std::make_shared<int>(0);
    connect(&potenciais(), &Dataset::afterOpen, this, [aberturas] { ++*aberturas; });
    abrirJanela();
    QCOMPARE(*aberturas, 1);
    QStringList nomes;
    // Walks the dataset with its cursor: the inactive BRUNO is missing, and ANTÔNIO comes before
    // ÉRICA despite the accents.
    for (potenciais().first(); !potenciais().eof(); potenciais().next())
        nomes << potenciais().value("TX_NOME").toString();
    QCOMPARE(nomes, QStringList({ "ANTÔNIO LIMA", "ÉRICA MENDES", "ZULMIRA COSTA" }));
    QCOMPARE(painelVisto(), QStringLiteral("Ativos"));
    // The search starts from the first row, so a match has to move the cursor to ZULMIRA.
    potenciais().first();
    janela().pcClientes->setCurrentWidget(janela().TabSheet2);
    janela().rgpProcurarPor->button(0)->click();
    QTest::keyClicks(janela().edtProcurar, QStringLiteral("zul"));
    QCOMPARE(potenciais().value("TX_NOME").toString(), QStringLiteral("ZULMIRA COSTA"));
    // Still one open, so the search moved within the list already loaded.
    QCOMPARE(*aberturas, 1);
}

QTEST_MAIN(TestCadPotenciais)
#include "tst_cadpotenciais.moc"

/*
 * Drives the client and prospect attendance windows and their report windows through the same
 * checks. A bool picks the kind: false builds the client classes and true the prospect ones. init
 * builds fresh modules over the AtendimentoFixture data, and cleanup destroys the report window,
 * then the attendance window, then the modules. Controls are found by object name through w, which
 * looks in the report window when one is open and otherwise in the attendance window, so each test
 * holds only one of the two. Results are read back from the list and history datasets of the
 * chosen TipoAtendimento and from the texts the test prompter recorded.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/ReportPreview.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "janelas/atendimento/umovAtendimentoClientes.h"
#include "janelas/atendimento/umovAtendimentoPotenciais.h"
#include "janelas/atendimento/urelAtendimentoClientes.h"
#include "janelas/atendimento/urelAtendimentoPotenciais.h"
#include "janelas/clientes/ucadClientes.h"
#include "janelas/comum/PaginaHistorico.h"
#include "janelas/potenciais/ucadPotenciais.h"
#include "relationship/SelecaoPotenciais.h"
#include "relationship/atendimento/TipoAtendimento.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

#include "support/data/AtendimentoFixture.h"
#include "support/framework/Controle.h"
#include "support/framework/ModalScript.h"
#include "support/framework/Visualizador.h"
#include "support/modulos/ModulosTeste.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// The attendance windows and the attendance report windows on a real
// database with the fixture of AtendimentoFixture: the selections as the
// attendant makes them, opening a record on its history, a follow-up
// scheduled and found again, the registry window and back, the prints, the
// closing; the report windows' defaults, refusals and viewer.
class TestAtendimento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void selecionar_data();
    void selecionar();
    void selecaoVaziaAvisa();
    void abrirRegistro_data();
    void abrirRegistro();
    void retorno();
    void cadastroEVolta_data();
    void cadastroEVolta();
    void imprimirRelacao_data();
    void imprimirRelacao();
    void relatorio_data();
    void relatorio();
    void atendentePelaLista_data();
    void atendentePelaLista();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    // Maps the kind flag to the shared TipoAtendimento descriptor, true meaning prospects; every
    // helper below takes the same flag, so a test written once runs for both kinds.
    const TipoAtendimento &tipo(bool p) { return p ? TipoAtendimento::Potenciais() : TipoAtendimento::Clientes(); }
    // The list dataset is fetched through the descriptor on every call rather than kept, so each
    // assertion reads it as it stands after the last click.
    Dataset &lista(bool p) { return *tipo(p).Lista(*m_relvanta, *m_fiscaloria); }
    Dataset &historico(bool p) { return *tipo(p).Historico(*m_relvanta); }
    TmovAtendimento &abrir(bool p);
    // A control of the window open (attendance or report), by name.
    template <class T> T *w(const char *nome)
    {
        // A report window takes precedence: relatorio and the report case of atendentePelaLista
        // set m_relatorio and open no attendance window, so the lookup must go there.
        QWidget *janela = m_relatorio ? static_cast<QWidget *>(m_relatorio.get()) : m_janela.get();
        return Controle<T>(janela, nome);
    }
    void escolher(QComboBox *combo, int id);
    QStringList nomes(bool p);
    QStringList mensagens() const;
    // Shows the viewer the next modal step meets and tells its page count.
    static void contarPaginas(ModalScript &roteiro, int &paginas);

    // Owns the modules; m_teste and the three module pointers below point into it and are only
    // meaningful between init and cleanup.
    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
    TdtmMerka *m_merka = nullptr;
    // The windows are owned here so that cleanup can destroy them before the modules they were
    // built from.
    std::unique_ptr<TmovAtendimento> m_janela;
    std::unique_ptr<TrelAtendimento> m_relatorio;
};

void TestAtendimento::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes;
    opcoes.antes = &AtendimentoFixture::Criar;
    // The fixture is passed in opcoes.antes so that it runs inside iniciar; a failed start ends
    // init at this check, before the pointers are taken.
    QVERIFY(m_modulos->iniciar(opcoes));
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
    m_merka = m_modulos->merka.get();
}

void TestAtendimento::cleanup()
{
    // The report goes first, then the attendance window, and only then the modules both windows
    // were constructed with.
    m_relatorio.reset();
    m_janela.reset();
    m_modulos.reset();
}

TmovAtendimento &TestAtendimento::abrir(bool p)
{
    // Assigning a new window destroys any window already held. The two constructors take the data
    // modules in different orders.
    if (p)
        m_janela = std::make_unique<TmovAtendimentoPotenciais>(sistema(), *m_relvanta, *m_fiscaloria);
    else
        m_janela = std::make_unique<TmovAtendimentoClientes>(sistema(), *m_fiscaloria, *m_relvanta, *m_merka);
    m_janela->show();
    m_janela->activateWindow();
    // Waiting for activation matters because escolher and atendentePelaLista give focus to
    // controls, and focus only lands in an active window.
    QTest::qWaitForWindowActive(m_janela.get());
    return *m_janela;
}

void TestAtendimento::escolher(QComboBox *combo, int id)
{
    // Focus goes to the box and pending events run before the index changes, as they would for an
    // attendant; selecionar relies on a chosen attendant then unticking chkTodos. An id the box
    // lacks makes findData return -1, and setCurrentIndex(-1) clears the box.
    combo->setFocus();
    QApplication::processEvents();
    combo->setCurrentIndex(combo->findData(id));
}

QStringList TestAtendimento::nomes(bool p)
{
    QStringList lidos;
    Dataset &ds = lista(p);
    // An inactive dataset yields an empty list rather than an error, so a list never opened can
    // still be compared with a later one.
    for (int i = 0; ds.isActive() && i < ds.recordCount(); ++i)
        lidos << ds.valueAt(i, ds.fieldIndex(QStringLiteral("TX_NOME"))).toString();
    return lidos;
}

QStringList TestAtendimento::mensagens() const
{
    QStringList textos;
    // Every text shown since the modules were built, in order; tests that loop over both kinds
    // clear the record themselves between passes.
    for (const ShownMessage &m : m_teste->services.prompter->shown)
        textos << m.text;
    return textos;
}

void TestAtendimento::contarPaginas(ModalScript &roteiro, int &paginas)
{
    // paginas keeps its -1 until the step actually runs, so a viewer that never opens fails the
    // later comparison with 1.
    roteiro.then(Visualizador::ContarPaginas(paginas));
}

void TestAtendimento::selecionar_data()
{
    QTest::addColumn<bool>("potenciais");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<int>("atendente"); // 0: "Todos"
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("semHistorico");
    QTest::addColumn<QList<int>>("esperados"); // empty: refused
    // The first five cases run for both kinds; the two Sem Histórico cases are added only for
    // prospects, because selecionar checks that chkSemHistorico is visible in the prospect window
    // alone.
    for (bool p : { false, true }) {
        // The prefix keeps apart the row names of the two passes.
        const QString k = p ? QStringLiteral("potenciais: ") : QStringLiteral("clientes: ");
        // esperados lists fixture ids in grid order, so { 2, 1 } checks the order of the rows as
        // well as which ones are present.
        QTest::newRow(qPrintable(k + "situação com Todos")) << p << 20 << 0 << ""
                                                            << "" << false << QList<int> { 2, 1 };
        QTest::newRow(qPrintable(k + "só a data inicial")) << p << 20 << 0 << "15/03/2024"
                                                           << "" << false << QList<int> { 2 };
        QTest::newRow(qPrintable(k + "só a data final")) << p << 20 << 0 << ""
                                                         << "20/02/2024" << false << QList<int> { 2 };
        QTest::newRow(qPrintable(k + "um atendente")) << p << 20 << 11 << ""
                                                      << "" << false << QList<int> { 2 };
        // Situation 0 leaves the situation box untouched, so this is the refusal case: esperados
        // is empty.
        QTest::newRow(qPrintable(k + "sem situação")) << p << 0 << 0 << ""
                                                      << "" << false << QList<int> {};
    }
    // Here situation 0 is not refused: with Sem Histórico ticked the prospect selection runs
    // without a situation and still finds record 4.
    QTest::newRow("potenciais: Sem Histórico sozinho") << true << 0 << 0 << ""
                                                       << "" << true << QList<int> { 4 };
    QTest::newRow("potenciais: Sem Histórico num período") << true << 0 << 0 << "01/03/2024"
                                                           << "31/03/2024" << true << QList<int> { 4, 3 };
}

// "&Selecionar" as the attendant fills the tab: the records of the
// selection in the grid, by name; no situation: "SELECIONE A SITUAÇÃO", the
// focus on the box and the list as it was.
void TestAtendimento::selecionar()
{
    QFETCH(bool, potenciais);
    QFETCH(int, situacao);
    QFETCH(int, atendente);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(bool, semHistorico);
    QFETCH(QList<int>, esperados);
    TmovAtendimento &j = abrir(potenciais);
    // A fresh window starts with chkTodos ticked.
    QVERIFY(w<QCheckBox>("chkTodos")->isChecked());
    QCOMPARE(w<QCheckBox>("chkSemHistorico")->isVisibleTo(&j), potenciais);
    // Taken before any change, so the refusal case can show that the list was left as it was.
    const QStringList antes = nomes(potenciais);
    if (situacao)
        escolher(w<QComboBox>("cbxSituacao"), situacao);
    if (atendente) {
        escolher(w<QComboBox>("cbxAtendente"), atendente);
        QVERIFY(!w<QCheckBox>("chkTodos")->isChecked());
    }
    // Empty dates are set too, so a row's blank period is exactly what the window reads.
    w<QLineEdit>("edtInicio")->setText(inicio);
    w<QLineEdit>("edtFim")->setText(fim);
    w<QCheckBox>("chkSemHistorico")->setChecked(semHistorico);
    QTest::mouseClick(w<QPushButton>("btnSelecionar"), Qt::LeftButton);
    // An empty expectation marks a refusal: a single message, focus back on the situation box and
    // the list unchanged.
    if (esperados.isEmpty()) {
        QCOMPARE(mensagens(), QStringList { QStringLiteral("SELECIONE A SITUAÇÃO") });
        QCOMPARE(QApplication::focusWidget(), w<QComboBox>("cbxSituacao"));
        QCOMPARE(nomes(potenciais), antes);
        return;
    }
    QStringList esperadosNomes;
    // Names come from the fixture by id, so the comparison below checks both the records and their
    // order.
    for (int id : esperados)
        esperadosNomes << AtendimentoFixture::Nome(potenciais, id);
    QCOMPARE(nomes(potenciais), esperadosNomes);
    // The grid's model has to match the dataset row for row.
    QCOMPARE(w<DataGrid>("grdSelecao")->model()->rowCount(), esperados.size());
    QVERIFY(mensagens().isEmpty());
}

// A selection that finds nothing says so instead of leaving an empty grid.
void TestAtendimento::selecaoVaziaAvisa()
{
    // Both kinds run in one test, so each pass ends by resetting the window and clearing the
    // prompter's record; otherwise the second pass would also see the first pass's message.
    for (bool p : { false, true }) {
        abrir(p);
        escolher(w<QComboBox>("cbxSituacao"), 20);
        w<QLineEdit>("edtInicio")->setText(QStringLiteral("01/01/2030"));
        w<QLineEdit>("edtFim")->setText(QStringLiteral("31/01/2030"));
        QTest::mouseClick(w<QPushButton>("btnSelecionar"), Qt::LeftButton);
        QCOMPARE(w<DataGrid>("grdSelecao")->model()->rowCount(), 0);
        QCOMPARE(mensagens(), QStringList { SelecaoPotenciais::MensagemSemRegistros });
        m_janela.reset();
        m_teste->services.prompter->shown.clear();
    }
}

void TestAtendimento::abrirRegistro_data()
{
    // pai is the record's fixture id and esperado the ID_HISTORICO the history must land on. The
    // third row picks the record whose matching row is the first of two, so landing on the last
    // matching row would fail.
    QTest::addColumn<bool>("potenciais");
    QTest::addColumn<int>("pai");
    QTest::addColumn<int>("esperado");
    QTest::newRow("clientes: não é a primeira") << false << 1 << 102;
    QTest::newRow("potenciais: não é a primeira") << true << 1 << 102;
    QTest::newRow("potenciais: a primeira de duas") << true << 2 << 103;
}

// A double-click on a record opens "Atendimento" on its first history row
// of the chosen situation, with the record's data above.
void TestAtendimento::abrirRegistro()
{
    QFETCH(bool, potenciais);
    QFETCH(int, pai);
    QFETCH(int, esperado);
    TmovAtendimento &j = abrir(potenciais);
    escolher(w<QComboBox>("cbxSituacao"), 20);
    QTest::mouseClick(w<QPushButton>("btnSelecionar"), Qt::LeftButton);
    // The record is made current in the list dataset so that recNo gives its grid row.
    QVERIFY(lista(potenciais).locate(tipo(potenciais).chave, pai));
    // The history is moved to its last row beforehand, so the check after the double-click only
    // passes if opening the record repositions it.
    historico(potenciais).last();
    // recNo counts from 1 and model rows count from 0, hence the minus one; column 1 is simply a
    // cell of that row.
    const QModelIndex linha = w<DataGrid>("grdSelecao")->model()->index(lista(potenciais).recNo() - 1, 1);
    // The signal is emitted directly rather than with a mouse double-click, so the row need not be
    // visible on screen.
    Q_EMIT w<DataGrid>("grdSelecao")->doubleClicked(linha);
    QCOMPARE(w<QTabWidget>("pcAtendimento")->currentWidget(), w<QWidget>("tabAtendimento"));
    QCOMPARE(historico(potenciais).value(QStringLiteral("ID_HISTORICO")).toInt(), esperado);
    QCOMPARE(w<DataLineEdit>("edtNome")->text(), AtendimentoFixture::Nome(potenciais, pai));
}

// A follow-up: on the record's history a row for a later day with the
// situation of the follow-up; back on "Selecionar" the record leaves a
// selection it no longer matches only when its rows say so, and the next
// selection by that situation and day finds it. Closing the window puts the
// list's default statement back.
void TestAtendimento::retorno()
{
    // Both kinds run in one test; the window is reset at the end of each pass so that the next
    // abrir builds a new one.
    for (bool p : { false, true }) {
        TmovAtendimento &j = abrir(p);
        escolher(w<QComboBox>("cbxSituacao"), 20);
        QTest::mouseClick(w<QPushButton>("btnSelecionar"), Qt::LeftButton);
        QVERIFY(lista(p).locate(tipo(p).chave, 2));
        // AbrirAtual opens the record made current just above, which brings its history up.
        j.AbrirAtual();
        Dataset &h = historico(p);
        const int antes = h.recordCount();
        QVERIFY(h.append());
        // The appended row comes with its time already filled in, and that is checked before the
        // follow-up's own fields are set.
        QCOMPARE(h.value(QStringLiteral("HR_HISTORICO")).toString(), QStringLiteral("14:05"));
        h.setValue(QStringLiteral("DT_HISTORICO"), QDateTime(QDate(2024, 5, 6), QTime()));
        h.setValue(QStringLiteral("ID_ACAO"), 30);
        h.setValue(QStringLiteral("ID_FUNCIONARIO"), 10);
        // The follow-up's situation, 22, differs from the 20 used for the selection, so the new
        // row alone decides what the later selection finds.
        h.setValue(QStringLiteral("ID_SITUACAO"), 22);
        h.setValue(QStringLiteral("TX_CONTATO"), QStringLiteral("Recepção"));
        QVERIFY(h.post());
        QCOMPARE(h.recordCount(), antes + 1);
        w<QTabWidget>("pcAtendimento")->setCurrentWidget(w<QWidget>("tabSelecionar"));
        // Back on the selection tab, the earlier selection still holds both records: adding the
        // follow-up did not drop record 2 from it.
        QCOMPARE(nomes(p).size(), 2);
        escolher(w<QComboBox>("cbxSituacao"), 22);
        w<QLineEdit>("edtInicio")->setText(QStringLiteral("06/05/2024"));
        w<QLineEdit>("edtFim")->setText(QStringLiteral("06/05/2024"));
        // A new selection by the follow-up's situation and day must find that one record and no
        // other.
        QTest::mouseClick(w<QPushButton>("btnSelecionar"), Qt::LeftButton);
        QCOMPARE(nomes(p), QStringList { AtendimentoFixture::Nome(p, 2) });
        j.close();
        // Closing has to put back the default statement that the selections replaced.
        QCOMPARE(lista(p).sql(), tipo(p).sqlPadrao);
        m_janela.reset();
    }
}

void TestAtendimento::cadastroEVolta_data()
{
    QTest::addColumn<bool>("potenciais");
    QTest::newRow("clientes") << false;
    QTest::newRow("potenciais") << true;
}

// The registry window opened from "Atendimento" lists its own "Ativos"; on
// return the attendance selection and its current record are back.
void TestAtendimento::cadastroEVolta()
{
    QFETCH(bool, potenciais);
    TmovAtendimento &j = abrir(potenciais);
    escolher(w<QComboBox>("cbxSituacao"), 20);
    QTest::mouseClick(w<QPushButton>("btnSelecionar"), Qt::LeftButton);
    QVERIFY(lista(potenciais).locate(tipo(potenciais).chave, 1));
    j.AbrirAtual();
    int vistos = -1;
    QString titulo;
    ModalScript roteiro;
    // The step runs on the registry window that the click below opens; it reads what it needs
    // while that window is up and then closes it, so the click can return.
    roteiro.then([&](QWidget *janela) {
        titulo = janela->windowTitle();
        // Read while the registry window is open: at that point the list dataset holds the
        // registry's four records, not the two selected.
        vistos = lista(potenciais).recordCount();
        janela->close();
    });
    QTest::mouseClick(w<QPushButton>("btnCadastro"), Qt::LeftButton);
    QVERIFY(roteiro.finished());
    QCOMPARE(titulo, potenciais ? QStringLiteral("Potenciais") : QStringLiteral("Clientes"));
    QCOMPARE(vistos, 4);
    // After the return, the selection is back in its order, with record 1 still current and shown
    // in edtNome.
    QCOMPARE(nomes(potenciais),
        (QStringList { AtendimentoFixture::Nome(potenciais, 2), AtendimentoFixture::Nome(potenciais, 1) }));
    QCOMPARE(lista(potenciais).value(tipo(potenciais).chave).toInt(), 1);
    QCOMPARE(w<DataLineEdit>("edtNome")->text(), AtendimentoFixture::Nome(potenciais, 1));
}

void TestAtendimento::imprimirRelacao_data()
{
    // The same rows as cadastroEVolta, one for each kind.
    cadastroEVolta_data();
}

// "Imprimir Relação": the list report of the kind over the selection.
void TestAtendimento::imprimirRelacao()
{
    QFETCH(bool, potenciais);
    TmovAtendimento &j = abrir(potenciais);
    escolher(w<QComboBox>("cbxSituacao"), 20);
    QTest::mouseClick(w<QPushButton>("btnSelecionar"), Qt::LeftButton);
    int paginas = -1;
    ModalScript roteiro;
    // The step is registered before the click because the print opens its viewer modally, and the
    // click only returns once that step has closed it.
    contarPaginas(roteiro, paginas);
    QTest::mouseClick(w<QPushButton>("btnImprimir"), Qt::LeftButton);
    QVERIFY(roteiro.finished());
    QCOMPARE(paginas, 1);
}

void TestAtendimento::relatorio_data()
{
    QTest::addColumn<bool>("potenciais");
    QTest::addColumn<QString>("desmarcar"); // the box unticked with nothing chosen
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("clientes: visualizar") << false << ""
                                          << "";
    QTest::newRow("potenciais: visualizar") << true << ""
                                            << "";
    QTest::newRow("ação sem escolha") << false << "chkAcao"
                                      << "SELECIONE A AÇÃO";
    QTest::newRow("situação sem escolha") << true << "chkSituacao"
                                          << "SELECIONE A SITUAÇÃO";
    QTest::newRow("cliente sem escolha") << false << "chkRegistro"
                                         << "SELECIONE O CLIENTE";
    QTest::newRow("atendente sem escolha") << true << "chkAtendente"
                                           << "SELECIONE O ATENDENTE";
}

// The report window: this month up to today, "Sintético", every "Todos"
// ticked; "&Visualizar" shows the report, or refuses a box unticked with
// nothing chosen.
void TestAtendimento::relatorio()
{
    QFETCH(bool, potenciais);
    QFETCH(QString, desmarcar);
    QFETCH(QString, mensagem);
    if (potenciais)
        m_relatorio = std::make_unique<TrelAtendimentoPotenciais>(sistema(), *m_relvanta, *m_fiscaloria);
    else
        m_relatorio = std::make_unique<TrelAtendimentoClientes>(sistema(), *m_relvanta, *m_fiscaloria);
    TrelAtendimento *janela = m_relatorio.get();
    janela->show();
    // Both the title and the group caption come from the descriptor, so one set of checks covers
    // both kinds.
    QCOMPARE(janela->windowTitle(), tipo(potenciais).tituloRelatorio);
    QCOMPARE(w<QGroupBox>("grpRegistro")->title(), tipo(potenciais).grupoRegistro);
    QCOMPARE(w<QLineEdit>("edtInicio")->text(), QStringLiteral("01/01/2024"));
    QCOMPARE(w<QLineEdit>("edtFim")->text(), QStringLiteral("31/01/2024"));
    QVERIFY(w<QRadioButton>("rbSintetico")->isChecked());
    for (QCheckBox *c : { w<QCheckBox>("chkAcao"), w<QCheckBox>("chkSituacao"), w<QCheckBox>("chkRegistro"),
             w<QCheckBox>("chkAtendente") })
        QVERIFY(c->isChecked());
    QCOMPARE(w<QComboBox>("cbxRegistro")->count(), 5);
    int paginas = -1;
    ModalScript roteiro;
    // A refusal needs only a box unticked with nothing chosen. The preview case instead clears
    // both dates and picks Analítico, so the report is shown with no period and the detailed
    // layout.
    if (!desmarcar.isEmpty()) {
        w<QCheckBox>(qPrintable(desmarcar))->setChecked(false);
    } else {
        w<QLineEdit>("edtInicio")->clear();
        w<QLineEdit>("edtFim")->clear();
        w<QRadioButton>("rbAnalitico")->setChecked(true);
        // The viewer step is registered only for the preview; in a refusal no modal window may
        // appear, which the empty roteiro.seen confirms.
        contarPaginas(roteiro, paginas);
    }
    QTest::mouseClick(w<QPushButton>("btnVisualizar"), Qt::LeftButton);
    if (!desmarcar.isEmpty()) {
        QCOMPARE(mensagens(), QStringList { mensagem });
        QCOMPARE(roteiro.seen, QStringList {});
        return;
    }
    QVERIFY(roteiro.finished());
    QCOMPARE(paginas, 1);
    QVERIFY(mensagens().isEmpty());
}

void TestAtendimento::atendentePelaLista_data()
{
    // The report case runs only with the prospect report window.
    QTest::addColumn<bool>("relatorio");
    QTest::addColumn<bool>("potenciais");
    QTest::newRow("atendimento a clientes") << false << false;
    QTest::newRow("atendimento a potenciais") << false << true;
    QTest::newRow("relatório de potenciais") << true << true;
}

// The attendant chosen in the box's own list stays chosen (the list was
// filled again as the focus came back from it, and the choice was lost).
void TestAtendimento::atendentePelaLista()
{
    QFETCH(bool, relatorio);
    QFETCH(bool, potenciais);
    QWidget *janela = nullptr;
    if (relatorio) {
        m_relatorio = std::make_unique<TrelAtendimentoPotenciais>(sistema(), *m_relvanta, *m_fiscaloria);
        janela = m_relatorio.get();
        janela->show();
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela));
    } else {
        janela = &abrir(potenciais);
    }
    auto *combo = w<QComboBox>("cbxAtendente");
    // The choice is made in the box's own popup list and confirmed with Return, so focus leaves
    // the box for its list and comes back; this is the path on which the list used to be filled
    // again.
    combo->setFocus();
    QApplication::processEvents();
    combo->showPopup();
    // QTRY_VERIFY polls until the popup's view is shown, rather than assuming it appears at once.
    QTRY_VERIFY(combo->view()->isVisible());
    QAbstractItemView *lista = combo->view();
    // Attendant 11's row is looked up in the box rather than taken as a fixed index.
    lista->setCurrentIndex(lista->model()->index(combo->findData(11), 0));
    QTest::keyClick(lista, Qt::Key_Return);
    QTRY_VERIFY(!lista->isVisible());
    // The events queued as focus returns are run before the checks, so a refill would already have
    // happened by then.
    QApplication::processEvents();
    QCOMPARE(combo->currentText(), QStringLiteral("Beto"));
    QCOMPARE(combo->currentData().toInt(), 11);
    QVERIFY(!w<QCheckBox>(relatorio ? "chkAtendente" : "chkTodos")->isChecked());
    Q_UNUSED(janela);
}

QTEST_MAIN(TestAtendimento)
#include "tst_atendimento.moc"

/*
 * Tests the base windows TmstMaster, TmstLista and TmstCadastro, with their data navigator, on a
 * system started from an empty database. init builds a fresh system for every test, makes user 1
 * current, creates the region dataset keyed on ID_REGIAO and opens the users table. regioes fills
 * CRM_REGIOES and its counter and opens the dataset, so each test calls it before handing the
 * dataset to a window's data source. Questions and warnings are checked through the test
 * prompter's list of shown messages, with canned answers queued beforehand. The real
 * WidgetPrompter boxes are instead driven by a zero-delay timer that runs once the modal box is
 * up.
 */
#include "data/SqlStatement.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/services/Prompter.h"
#include "framework/umstCadastro.h"
#include "framework/umstLista.h"
#include "framework/umstMaster.h"
#include "system/RegrasRegistro.h"

#include "support/system/SistemaTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// The three base windows: keys, the guards of pending changes, delete and
// cancel questions, the record count and the last change in the status bar,
// the identification text and the current form of the error log.
class TestFormularios : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void masterEnterEEsc_data();
    void masterEnterEEsc();
    void listaContaRegistrosEMostraAlteracao();
    void listaRecusaFecharComPendencias();
    void listaApagar_data();
    void listaApagar();
    void cadastroGuardaNavegacao();
    void cadastroCancelarPergunta_data();
    void cadastroCancelarPergunta();
    void cadastroAtualizarComPendencias();
    void cadastroCortaNomeEMostraIdentificacao();
    void perguntaDestrutivaPadraoNao_data();
    void perguntaDestrutivaPadraoNao();
    void caixaCurtaMostraOTitulo();
    void focoAposEdicaoNuncaEmApagar_data();
    void focoAposEdicaoNuncaEmApagar();

private:
    void regioes(int quantas);
    QStringList mensagens() const;
    // Returns the navigator's own result: false when the window's guard refuses the action.
    // Several tests assert on that value rather than on the dataset.
    bool clicar(DataNavigator *nav, DataNavigator::Button botao) { return nav->trigger(botao); }

    std::unique_ptr<SistemaTeste> m_teste;
    // Set in init from iniciarVazio; every test uses it after init has run.
    TdtmSistema *s = nullptr;
    // Created closed in init and opened only by regioes, so a test that never calls regioes works
    // on a closed dataset.
    Dataset *m_regioes = nullptr;
};

void TestFormularios::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    s = m_teste->iniciarVazio();
    // Matches ID_USUARIO 1 written on every region row, and the user renamed in
    // cadastroCortaNomeEMostraIdentificacao.
    s->IdUsuarioAtual = 1;
    m_regioes = s->NovoDataset(
        s, QStringLiteral("tblRegioes"), QStringLiteral("SELECT * FROM CRM_REGIOES ORDER BY ID_REGIAO"));
    AplicarRegras(*s, *m_regioes, { QStringLiteral("ID_REGIAO"), QStringLiteral("CRM_REGIOES") });
    // The status panels show the name of user 1. cadastroCortaNomeEMostraIdentificacao refreshes
    // this table after renaming that user and sees the new name.
    QVERIFY(s->tblUsuarios->open());
}

void TestFormularios::cleanup()
{
    m_teste.reset();
}

void TestFormularios::regioes(int quantas)
{
    // All rows go in one write transaction. A single prepared statement is rebound for each row,
    // and returning true lets the run commit.
    QVERIFY(s->IBODatabase.run(Connection::Mode::Write, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(
            "INSERT INTO CRM_REGIOES (ID_REGIAO, TX_NOME, ID_USUARIO, DT_ATUALIZACAO) VALUES (?, ?, 1, ?)");
        for (int i = 1; i <= quantas; ++i) {
            st.bind(
                w.status, w.transaction, { i, QStringLiteral("Região %1").arg(i), m_teste->services.clock->current });
            st.execute(w.status, w.transaction);
        }
        return true;
    }));
    // The counter starts at the highest id inserted, so a region added later does not reuse an
    // existing key.
    QVERIFY(s->IBODatabase.execute(
        "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('CRM_REGIOES', ?)", { quantas }));
    // Opened only after the commit, so the dataset sees every inserted row.
    QVERIFY(m_regioes->open());
}

QStringList TestFormularios::mensagens() const
{
    return m_teste->services.prompter->texts();
}

void TestFormularios::masterEnterEEsc_data()
{
    QTest::addColumn<QString>("foco");
    QTest::addColumn<bool>("fecha");
    // Esc closes the window from a plain line edit or a plain combo, but not from a multi-line
    // memo or from a control whose "tag" property is 1.
    QTest::newRow("campo") << "edit" << true;
    QTest::newRow("memo") << "memo" << false;
    QTest::newRow("tag 1") << "tag" << false;
    QTest::newRow("combo") << "combo" << true;
    QTest::newRow("combo tag 1") << "comboTag" << false;
}

void TestFormularios::masterEnterEEsc()
{
    QFETCH(QString, foco);
    QFETCH(bool, fecha);
    TmstMaster janela(QStringLiteral("frmTeste"));
    QCOMPARE(s->FormularioAtual, QStringLiteral("frmTeste"));
    auto *primeiro = new QLineEdit(janela.conteudo());
    auto *segundo = new QLineEdit(janela.conteudo());
    auto *memo = new QPlainTextEdit(janela.conteudo());
    auto *marcado = new QLineEdit(janela.conteudo());
    // The tag 1 marks a control whose Esc must not close the window.
    marcado->setProperty("tag", 1);
    auto *combo = new QComboBox(janela.conteudo());
    combo->addItems({ QStringLiteral("A"), QStringLiteral("B") });
    auto *comboMarcado = new QComboBox(janela.conteudo());
    comboMarcado->setProperty("tag", 1);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    primeiro->setFocus();
    // Enter in a line edit moves the focus to the next control, here the second edit, as Tab
    // would.
    QTest::keyClick(primeiro, Qt::Key_Return);
    QVERIFY(segundo->hasFocus());
    // Enter on a button presses it.
    auto *botao = new QPushButton(QStringLiteral("OK"), janela.conteudo());
    botao->show();
    int pressionado = 0;
    connect(botao, &QPushButton::clicked, this, [&pressionado] { ++pressionado; });
    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Return);
    QCOMPARE(pressionado, 1);
    // The button is clicked once and keeps the focus, unlike a text field.
    QVERIFY(botao->hasFocus());

    const QHash<QString, QWidget *> controles { { "edit", segundo }, { "memo", memo }, { "tag", marcado },
        { "combo", combo }, { "comboTag", comboMarcado } };
    QWidget *alvo = controles.value(foco);
    if (foco == QLatin1String("combo")) {
        // An ordinary combo hands the focus on with Enter, as a text field does.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Return);
        // comboMarcado was created right after combo, so it is the next control in the focus
        // chain.
        QVERIFY(comboMarcado->hasFocus());
    }
    alvo->setFocus();
    QTest::keyClick(alvo, Qt::Key_Escape);
    // Compares "closed" with the expected flag, so both a wrong close and a wrong stay fail.
    QCOMPARE(!janela.isVisible(), fecha);
}

void TestFormularios::listaContaRegistrosEMostraAlteracao()
{
    regioes(1234);
    TmstLista lista(QStringLiteral("cadRegioes"));
    QCOMPARE(s->FormularioAtual, QStringLiteral("cadRegioes"));
    lista.dtsDB->setDataset(m_regioes);
    // The count uses a dot as the thousands separator: 1234 shows as "1.234".
    QCOMPARE(lista.pnlRegistros->text(), QStringLiteral("Registros: 1.234"));
    // The user's name and the update time of the current record.
    QCOMPARE(lista.pnlAlteracao->text(), QStringLiteral("MASTER - 31/01/2024 14:05:09"));
    // The count must stay the same after moving to the last record.
    m_regioes->last();
    QCOMPARE(lista.pnlRegistros->text(), QStringLiteral("Registros: 1.234"));

    // Esc is the grid's: the list stays open.
    lista.show();
    QVERIFY(QTest::qWaitForWindowActive(&lista));
    // Esc goes to the grid, not to the window's close.
    QTest::keyClick(lista.grdLista, Qt::Key_Escape);
    QVERIFY(lista.isVisible());
}

void TestFormularios::listaRecusaFecharComPendencias()
{
    regioes(2);
    TmstLista lista(QStringLiteral("cadRegioes"));
    lista.dtsDB->setDataset(m_regioes);
    // Two columns: Enter past the last cell would save the row.
    lista.grdLista->setColumns({ GridColumn { QStringLiteral("TX_NOME"), QStringLiteral("Nome"), 40 },
        GridColumn { QStringLiteral("ID_REGIAO"), QStringLiteral("Código"), 10 } });
    lista.show();
    QVERIFY(QTest::qWaitForWindowActive(&lista));
    // Insert puts the focus in the grid rather than in a separate form.
    QVERIFY(clicar(lista.navPrincipal, DataNavigator::Button::Insert));
    // The new row is typed straight into the grid.
    QVERIFY(lista.grdLista->hasFocus());
    // The unshifted N becomes "n", the first letter of "norte", since the key that opens the
    // editor is also typed into it.
    QTest::keyClick(lista.grdLista, Qt::Key_N); // the first key opens the cell's editor
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("orte"));
    // Return closes the cell's editor and writes its text to the dataset.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate closes its editor through the event queue
    QCOMPARE(m_regioes->value("TX_NOME").toString(), QStringLiteral("norte"));
    // The insert is still pending, so close is refused and the window stays up.
    QVERIFY(!lista.close());
    QVERIFY(lista.isVisible());
    // The list's message has no final period, while the cadastro's has one; both are compared
    // exactly.
    QCOMPARE(mensagens(), QStringList { "Existem alterações pendentes, clique em CONFIRMAR ou CANCELAR" });
    QVERIFY(clicar(lista.navPrincipal, DataNavigator::Button::Cancel));
    // After the cancel there is nothing pending, so the same close succeeds.
    QVERIFY(lista.close());
}

void TestFormularios::listaApagar_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("semChave");
    QTest::addColumn<int>("restantes");
    QTest::addColumn<QStringList>("vistas");
    const QString pergunta = "Deseja apagar este registro?";
    QTest::newRow("nao") << int(MessageAnswer::No) << false << 2 << QStringList { pergunta };
    QTest::newRow("sim") << int(MessageAnswer::Yes) << false << 1 << QStringList { pergunta };
    // A key column that does not exist makes the delete fail after "Sim", so the second message
    // appears and both rows remain.
    QTest::newRow("falha") << int(MessageAnswer::Yes) << true << 2
                           << QStringList { pergunta,
                                  "Este registro está sendo utilizado pelo sistema e não pode ser apagado" };
}

void TestFormularios::listaApagar()
{
    QFETCH(int, resposta);
    QFETCH(bool, semChave);
    QFETCH(int, restantes);
    QFETCH(QStringList, vistas);
    regioes(2);
    if (semChave)
        m_regioes->setKeyFields({ QStringLiteral("SEM_COLUNA") });
    TmstLista lista(QStringLiteral("cadRegioes"));
    lista.dtsDB->setDataset(m_regioes);
    // Queued before the click and consumed by the delete question.
    m_teste->services.prompter->answers = { MessageAnswer(resposta) };
    clicar(lista.navPrincipal, DataNavigator::Button::Delete);
    // Only the first messages are compared, so anything shown after them does not fail the row.
    QCOMPARE(mensagens().mid(0, vistas.size()), vistas);
    QCOMPARE(s->IBODatabase.selectRow("SELECT COUNT(*) FROM CRM_REGIOES").value(0).toInt(), restantes);
    // The dataset and the table must agree on what is left.
    QCOMPARE(m_regioes->recordCount(), restantes);
}

void TestFormularios::cadastroGuardaNavegacao()
{
    regioes(3);
    TmstCadastro cadastro(QStringLiteral("cadRegioes"));
    cadastro.dtsDB->setDataset(m_regioes);
    QVERIFY(clicar(cadastro.navPrincipal, DataNavigator::Button::Insert));
    m_regioes->setValue("TX_NOME", QStringLiteral("Nova"));
    for (auto botao : { DataNavigator::Button::First, DataNavigator::Button::Last, DataNavigator::Button::Delete })
        QVERIFY(!clicar(cadastro.navPrincipal, botao) || botao == DataNavigator::Button::Delete);
    QCOMPARE(m_regioes->state(), Dataset::State::Insert);
    QCOMPARE(m_regioes->value("TX_NOME").toString(), QStringLiteral("Nova"));
    const QString pendentes = "Existem alterações pendentes, clique em CONFIRMAR ou CANCELAR.";
    // One pending-changes message for each of the three buttons.
    QCOMPARE(mensagens(), QStringList({ pendentes, pendentes, pendentes }));
    QCOMPARE(m_teste->services.prompter->shown.first().type, MessageType::Confirmation);
    // Closing is refused while the insert is pending.
    QVERIFY(!cadastro.close());
    QVERIFY(clicar(cadastro.navPrincipal, DataNavigator::Button::Post));
    // Three seeded rows plus the posted one.
    QCOMPARE(m_regioes->recordCount(), 4);
    QVERIFY(clicar(cadastro.navPrincipal, DataNavigator::Button::First));
    // With nothing pending, navigation works again.
    QCOMPARE(m_regioes->recNo(), 1);
}

void TestFormularios::cadastroCancelarPergunta_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("cancelou");
    QTest::newRow("nao") << int(MessageAnswer::No) << false;
    QTest::newRow("sim") << int(MessageAnswer::Yes) << true;
}

void TestFormularios::cadastroCancelarPergunta()
{
    QFETCH(int, resposta);
    QFETCH(bool, cancelou);
    regioes(1);
    TmstCadastro cadastro(QStringLiteral("cadRegioes"));
    cadastro.dtsDB->setDataset(m_regioes);
    QVERIFY(clicar(cadastro.navPrincipal, DataNavigator::Button::Edit));
    m_regioes->setValue("TX_NOME", QStringLiteral("Mudada"));
    m_teste->services.prompter->answers = { MessageAnswer(resposta) };
    // The click's result follows the answer: "Não" leaves the edit running and returns false.
    QCOMPARE(clicar(cadastro.navPrincipal, DataNavigator::Button::Cancel), cancelou);
    QCOMPARE(mensagens(), QStringList { "Deseja cancelar as modificações?" });
    QCOMPARE(m_regioes->isEditing(), !cancelou);
    // "Sim" restores the stored name, and "Não" keeps the typed one.
    QCOMPARE(m_regioes->value("TX_NOME").toString(), cancelou ? QStringLiteral("Região 1") : QStringLiteral("Mudada"));
}

void TestFormularios::cadastroAtualizarComPendencias()
{
    regioes(1);
    TmstCadastro cadastro(QStringLiteral("cadRegioes"));
    cadastro.dtsDB->setDataset(m_regioes);
    QVERIFY(clicar(cadastro.navPrincipal, DataNavigator::Button::Edit));
    // Refresh would discard the edit, so it is refused with the pending message.
    QVERIFY(!clicar(cadastro.navPrincipal, DataNavigator::Button::Refresh));
    QCOMPARE(mensagens(), QStringList { "Existem alterações pendentes, clique em CONFIRMAR ou CANCELAR." });
    QVERIFY(m_regioes->isEditing());
}

void TestFormularios::cadastroCortaNomeEMostraIdentificacao()
{
    QVERIFY(s->IBODatabase.execute("UPDATE SIS_USUARIOS SET TX_NOME = 'MASTER DA SILVA SAURO' WHERE ID_USUARIO = 1"));
    QVERIFY(s->IBODatabase.execute("INSERT INTO NRM_IDENTIFICACOES (ID_IDENTIFICACAO, TX_FORMULARIO, "
                                   "TX_IDENTIFICACAO) VALUES (1, 'Regiões', 'FQ-07 rev. 2')"));
    QVERIFY(s->tblUsuarios->refresh());
    regioes(1);
    TmstCadastro cadastro(QStringLiteral("cadRegioes"));
    cadastro.setWindowTitle(QStringLiteral("Regiões"));
    cadastro.dtsDB->setDataset(m_regioes);
    // The cadastro panel cuts the name to 12 characters, "MASTER DA SI", while the list below
    // shows it whole.
    QCOMPARE(cadastro.pnlStatus[1]->text(), QStringLiteral("MASTER DA SI - 31/01/2024 14:05:09"));
    TmstLista lista(QStringLiteral("cadRegioes"));
    lista.dtsDB->setDataset(m_regioes);
    QCOMPARE(lista.pnlAlteracao->text(), QStringLiteral("MASTER DA SILVA SAURO - 31/01/2024 14:05:09"));
    cadastro.show();
    QVERIFY(QTest::qWaitForWindowActive(&cadastro));
    // The identification appears only after the window is shown.
    QCOMPARE(cadastro.pnlStatus[4]->text(), QStringLiteral("FQ-07 rev. 2"));
    // The first tab is the current one.
    QCOMPARE(cadastro.pcClientes->currentWidget(), cadastro.TabSheet1);
}

void TestFormularios::perguntaDestrutivaPadraoNao_data()
{
    QTest::addColumn<int>("botoes");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<int>("resposta");
    QTest::newRow("pergunta comum, Enter")
        << int(MessageButtons::YesNo) << int(Qt::Key_Return) << "&Sim" << int(MessageAnswer::Yes);
    QTest::newRow("destrutiva, Enter") << int(MessageButtons::YesNoDefaultNo) << int(Qt::Key_Return) << "&Não"
                                       << int(MessageAnswer::No);
    // Esc on a destructive question also answers "Não".
    QTest::newRow("destrutiva, Esc") << int(MessageButtons::YesNoDefaultNo) << int(Qt::Key_Escape) << "&Não"
                                     << int(MessageAnswer::No);
}

// A question whose "Sim" destroys something answers "Não" to Enter.
void TestFormularios::perguntaDestrutivaPadraoNao()
{
    QFETCH(int, botoes);
    QFETCH(int, tecla);
    QFETCH(QString, padrao);
    QFETCH(int, resposta);
    QWidget dono;
    dono.show();
    QVERIFY(QTest::qWaitForWindowActive(&dono));
    QString visto;
    // A zero-delay timer fires inside the modal box's event loop, when the box is the active modal
    // widget. It reads the default button and then presses the key.
    QTimer::singleShot(0, this, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        // An empty text when the box has no default button, which fails the comparison.
        visto = caixa->defaultButton() ? caixa->defaultButton()->text() : QString();
        QTest::keyClick(caixa, Qt::Key(tecla));
    });
    WidgetPrompter perguntas;
    QCOMPARE(
        int(perguntas.message(MessageType::Confirmation, QStringLiteral("Apagar?"), MessageButtons(botoes))), resposta);
    QCOMPARE(visto, padrao);
}

// A message of one word still leaves the title bar room for the program's
// name beside the window manager's icon and buttons.
void TestFormularios::caixaCurtaMostraOTitulo()
{
    QWidget dono;
    dono.show();
    QVERIFY(QTest::qWaitForWindowActive(&dono));
    int largura = 0;
    int titulo = 0;
    QTimer::singleShot(0, this, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        QFont fonte = caixa->font();
        fonte.setBold(true);
        // The title's width in bold, measured before the box is closed.
        titulo = QFontMetrics(fonte).horizontalAdvance(caixa->windowTitle());
        largura = caixa->width();
        QTest::keyClick(caixa, Qt::Key_Return);
    });
    // Set before the message so the box's title carries the program's name.
    QCoreApplication::setApplicationName(QStringLiteral("Relvanta"));
    WidgetPrompter().message(MessageType::Information, QStringLiteral("Autorizado!"), MessageButtons::Ok);
    QVERIFY(titulo > 0);
    // The box must be at least 150 px wider than its title text, to leave room for the window
    // manager's icon and buttons.
    QVERIFY2(largura >= titulo + 150, qPrintable(QStringLiteral("%1 / %2").arg(largura).arg(titulo)));
}

void TestFormularios::focoAposEdicaoNuncaEmApagar_data()
{
    QTest::addColumn<int>("fim");
    QTest::newRow("confirmar") << int(DataNavigator::Button::Post);
    QTest::newRow("cancelar") << int(DataNavigator::Button::Cancel);
}

// After "Confirmar" or "Cancelar" the focus goes to the first field of the
// page, not to the next button ("Apagar"), and the delete question answers
// "Não" to Enter.
void TestFormularios::focoAposEdicaoNuncaEmApagar()
{
    QFETCH(int, fim);
    regioes(2);
    TmstCadastro cadastro(QStringLiteral("cadRegioes"));
    // Created before the window is shown, as the first field on the first page.
    auto *campo = new QLineEdit(cadastro.TabSheet1);
    cadastro.dtsDB->setDataset(m_regioes);
    cadastro.show();
    QVERIFY(QTest::qWaitForWindowActive(&cadastro));
    QVERIFY(clicar(cadastro.navPrincipal, DataNavigator::Button::Edit));
    m_regioes->setValue("TX_NOME", QStringLiteral("Mudada"));
    // The Confirmar or Cancelar button of this row.
    QPushButton *botao = cadastro.navPrincipal->button(DataNavigator::Button(fim));
    botao->setFocus();
    QVERIFY(botao->hasFocus());
    botao->click();
    QVERIFY(!m_regioes->isEditing());
    // Focus goes to the page's first field rather than to the button that follows.
    QCOMPARE(QApplication::focusWidget(), campo);
    // With the field disabled, the focus must go elsewhere, but never to Apagar and never to
    // nothing.
    campo->setEnabled(false);
    QVERIFY(clicar(cadastro.navPrincipal, DataNavigator::Button::Edit));
    botao->setFocus();
    botao->click();
    QVERIFY(QApplication::focusWidget() != cadastro.navPrincipal->button(DataNavigator::Button::Delete));
    QVERIFY(QApplication::focusWidget() != nullptr);

    QVERIFY(clicar(cadastro.navPrincipal, DataNavigator::Button::Delete));
    // The delete question is destructive, so Enter on it answers "Não".
    QCOMPARE(m_teste->services.prompter->shown.last().buttons, MessageButtons::YesNoDefaultNo);
}

QTEST_MAIN(TestFormularios)
#include "tst_formularios.moc"

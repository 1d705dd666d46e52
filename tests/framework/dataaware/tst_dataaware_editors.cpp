/*
 * Exercises each kind of bound editor against the client table of a real embedded database. init
 * gives every test a fresh Base, a DataSource over its clients and a window with one editor per
 * column. Each test drives the editors with real key events. It then checks the dataset field, the
 * stored column read back through Base::gravado, and the messages the fake prompter captured.
 * Data-driven cases pair a _data function that supplies rows with the test that consumes them.
 */
#include "framework/dataaware/DataCheckBox.h"
#include "framework/dataaware/DataComboBox.h"
#include "framework/dataaware/DataDateEdit.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataLookupComboBox.h"
#include "framework/dataaware/DataMemo.h"
#include "framework/dataaware/DataMoneyEdit.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/DataTextComboBox.h"
#include "framework/dataaware/EditMask.h"
#include "framework/dataaware/LowerCaseValidator.h"

#include "ClientesTeste.h"

#include <QSignalSpy>
#include <QVBoxLayout>

using namespace ClientesTeste;

// Bound editors on a real dataset: they show the current row, follow moves,
// write back (on focus out, on commit and before the dataset posts) and
// refuse what is not a value of their field.
class TestDataEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void mostramALinhaESeguemOsMovimentos();
    void textoDigitadoVaiAoCampoAoPerderOFoco();
    void textoPendenteVaiAoCampoAntesDeGravar();
    void escapeDescartaOTexto();
    void semEdicaoAutomaticaNaoMudaNada();
    void conjuntoVazioGanhaLinhaAoDigitar();
    void mascaraConvertida_data();
    void mascaraConvertida();
    void mascaraGuardaOTextoFormatado();
    void caixaDeMarcacaoGravaSN();
    void listaFixaGravaOCodigo();
    void listaDeBuscaGravaAChave();
    void dataDigitada_data();
    void dataDigitada();
    void dataInvalidaImpedeAGravacao();
    void valorEmReais();
    void memo();
    void origemAgrupaAsNotificacoes();
    void percursoComControlesDesligadosNaoCopiaOQueSeVe();
    void textoPendenteNaoVaiParaOutraLinha();
    void conversaoDoDigitadoVaiAoCampo_data();
    void conversaoDoDigitadoVaiAoCampo();

private:
    std::unique_ptr<Base> m_base;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<QWidget> m_janela;
    // These are raw pointers to children of m_janela; the layout reparents each editor to the
    // window, so resetting m_janela in cleanup deletes them.
    DataLineEdit *m_nome = nullptr;
    DataLineEdit *m_cpf = nullptr;
    // Bound to the lookup field TX_GRUPO, which the editors only display; mostramALinha and
    // textoDigitado check that typing into it changes nothing.
    DataLineEdit *m_grupo = nullptr;
    DataCheckBox *m_ativo = nullptr;
    DataComboBox *m_situacao = nullptr;
    DataLookupComboBox *m_grupoLista = nullptr;
    DataDateEdit *m_nascimento = nullptr;
    DataMoneyEdit *m_limite = nullptr;
    DataMemo *m_obs = nullptr;
};

void TestDataEditors::init()
{
    m_base = std::make_unique<Base>();
    m_source = std::make_unique<DataSource>(&m_base->clientes);
    m_janela = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_janela.get());
    DataSource *s = m_source.get();
    layout->addWidget(m_nome = new DataLineEdit(s, "TX_NOME"));
    layout->addWidget(m_cpf = new DataLineEdit(s, "TX_CPF"));
    // The mask is written in the source syntax that EditMask::toInputMask converts;
    // mascaraConvertida checks the conversion on its own.
    m_cpf->setEditMask("999.999.999-99;1;_");
    layout->addWidget(m_grupo = new DataLineEdit(s, "TX_GRUPO"));
    layout->addWidget(m_ativo = new DataCheckBox("Ativo", s, "FL_ATIVO"));
    layout->addWidget(m_situacao = new DataComboBox(s, "CD_SITUACAO"));
    // Labels are shown and codes are stored, in pairs by position: "Ativo" goes with A and
    // "Inativo" goes with I.
    m_situacao->setOptions({ "Ativo", "Inativo" }, { "A", "I" });
    layout->addWidget(m_grupoLista = new DataLookupComboBox(s, "GR"));
    // The list shows TX_GRUPO from the grupos rows and writes the matching ID_GR into GR.
    m_grupoLista->setLookup(&m_base->grupos, "ID_GR", "TX_GRUPO");
    layout->addWidget(m_nascimento = new DataDateEdit(s, "DT_NASC"));
    layout->addWidget(m_limite = new DataMoneyEdit(s, "VL_LIMITE"));
    layout->addWidget(m_obs = new DataMemo(s, "TX_OBS"));
    m_janela->show();
    m_janela->activateWindow();
    // Focus moves and key clicks need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
}

void TestDataEditors::cleanup()
{
    // Teardown is reverse order of construction, so no editor outlives its source and the source
    // does not outlive the dataset.
    m_janela.reset();
    m_source.reset();
    m_base.reset();
}

void TestDataEditors::mostramALinhaESeguemOsMovimentos()
{
    QCOMPARE(m_nome->text(), QStringLiteral("Ana"));
    QCOMPARE(m_cpf->text(), QStringLiteral("111.222.333-44"));
    QCOMPARE(m_grupo->text(), QStringLiteral("Ouro"));
    QVERIFY(m_ativo->isChecked());
    QCOMPARE(m_situacao->currentText(), QStringLiteral("Ativo"));
    QCOMPARE(m_grupoLista->currentText(), QStringLiteral("Ouro"));
    // There are three items, one per GRP row.
    QCOMPARE(m_grupoLista->count(), 3);
    QCOMPARE(m_nascimento->text(), QStringLiteral("15/03/1980"));
    QCOMPARE(m_limite->text(), QStringLiteral("1.234,56"));
    QCOMPARE(m_obs->toPlainText(), QStringLiteral("primeira"));

    m_base->clientes.next();
    QCOMPARE(m_nome->text(), QStringLiteral("Bruno"));
    QCOMPARE(m_cpf->displayText(), QStringLiteral("___.___.___-__"));
    QVERIFY(!m_ativo->isChecked()); // NULL counts as "N"
    QCOMPARE(m_situacao->currentText(), QStringLiteral("Inativo"));
    QCOMPARE(m_grupoLista->currentText(), QStringLiteral("Prata"));
    // A NULL date shows only the mask's blanks.
    QCOMPARE(m_nascimento->displayText(), QStringLiteral("__/__/____"));
    // A NULL money value shows empty text, not zero.
    QCOMPARE(m_limite->text(), QString());
    QCOMPARE(m_obs->toPlainText(), QString());

    m_base->clientes.last();
    QCOMPARE(m_nome->text(), QStringLiteral("Davi"));
    m_base->clientes.prior();
    // The row before Davi is Carlos: a limit of 1000000 gains separators and two decimals, and a
    // NULL CD_SITUACAO selects no option.
    QCOMPARE(m_limite->text(), QStringLiteral("1.000.000,00"));
    QCOMPARE(m_situacao->currentIndex(), -1);

    // Closing the dataset clears the editors.
    m_base->clientes.close();
    QCOMPARE(m_nome->text(), QString());
}

void TestDataEditors::textoDigitadoVaiAoCampoAoPerderOFoco()
{
    m_nome->setFocus();
    m_nome->selectAll();
    digitar(m_nome, QStringLiteral("Conceição"));
    // Typing alone puts the dataset into Edit, but the field keeps its old value until the editor
    // writes.
    QCOMPARE(m_base->clientes.state(), Dataset::State::Edit);
    QCOMPARE(m_base->clientes.field("TX_NOME").asString(), QStringLiteral("Ana")); // not yet
    // Losing focus is what writes the text into the field.
    m_limite->setFocus();
    QCOMPARE(m_base->clientes.field("TX_NOME").asString(), QStringLiteral("Conceição"));
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("TX_NOME", 1).toString(), QStringLiteral("Conceição"));

    // commit() writes without leaving the editor; a lookup field is shown only.
    m_nome->selectAll();
    // keyClicks sends events straight to the widget, so this works even though focus moved to
    // m_limite above.
    QTest::keyClicks(m_nome, "Ana Maria");
    QVERIFY(m_nome->commit());
    QCOMPARE(m_base->clientes.field("TX_NOME").asString(), QStringLiteral("Ana Maria"));
    // cancel drops the committed "Ana Maria", and the editor reloads "Conceição", which was posted
    // earlier.
    m_base->clientes.cancel();
    QCOMPARE(m_nome->text(), QStringLiteral("Conceição"));
    QTest::keyClicks(m_grupo, "x");
    QCOMPARE(m_grupo->text(), QStringLiteral("Ouro"));
    QCOMPARE(m_base->clientes.state(), Dataset::State::Browse);
}

void TestDataEditors::textoPendenteVaiAoCampoAntesDeGravar()
{
    m_nome->setFocus();
    m_nome->selectAll();
    QTest::keyClicks(m_nome, "Ana Paula");
    // Posting the dataset directly still pulls in the editor's uncommitted text, though the editor
    // never lost focus.
    QVERIFY(m_base->clientes.post()); // the dataset itself, not through the source
    QCOMPARE(m_base->gravado("TX_NOME", 1).toString(), QStringLiteral("Ana Paula"));

    // Moving posts as well, with the text.
    m_nome->selectAll();
    QTest::keyClicks(m_nome, "Ana Lia");
    // Moving the dataset posts the pending text to row 1 first; only then does the editor show row
    // 2.
    m_base->clientes.next();
    QCOMPARE(m_base->gravado("TX_NOME", 1).toString(), QStringLiteral("Ana Lia"));
    QCOMPARE(m_nome->text(), QStringLiteral("Bruno"));
}

void TestDataEditors::escapeDescartaOTexto()
{
    m_nome->setFocus();
    QTest::keyClicks(m_nome, "xyz");
    // Escape restores the field's value, so the later commit has nothing new to write.
    QTest::keyClick(m_nome, Qt::Key_Escape);
    QCOMPARE(m_nome->text(), QStringLiteral("Ana"));
    QVERIFY(m_nome->commit());
    QCOMPARE(m_base->clientes.field("TX_NOME").asString(), QStringLiteral("Ana"));
}

void TestDataEditors::semEdicaoAutomaticaNaoMudaNada()
{
    // With auto edit off, neither typing nor clicking in Browse changes a control: the box stays
    // checked for Ana's 'S'.
    m_source->setAutoEdit(false);
    QTest::keyClicks(m_nome, "xyz");
    QCOMPARE(m_nome->text(), QStringLiteral("Ana"));
    m_ativo->click();
    QVERIFY(m_ativo->isChecked());
    QCOMPARE(m_base->clientes.state(), Dataset::State::Browse);

    // Once the dataset is put in Edit explicitly, typing goes through.
    QVERIFY(m_base->clientes.edit());
    m_nome->selectAll();
    QTest::keyClicks(m_nome, "Ana B");
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("TX_NOME", 1).toString(), QStringLiteral("Ana B"));

    m_nome->setReadOnly(true);
    QTest::keyClicks(m_nome, "z");
    QCOMPARE(m_nome->text(), QStringLiteral("Ana B"));
}

void TestDataEditors::conjuntoVazioGanhaLinhaAoDigitar()
{
    // The query matches no rows, so the editors start blank and typing appends a row.
    m_base->clientes.setSql("SELECT * FROM CLI WHERE ID > 100");
    QVERIFY(m_base->clientes.open());
    QCOMPARE(m_nome->text(), QString());
    QTest::keyClicks(m_nome, "Novo");
    QCOMPARE(m_base->clientes.state(), Dataset::State::Insert);
    QVERIFY(m_nome->commit());
    // ID is a NOT NULL key that no editor is bound to, so the test sets it before posting.
    m_base->clientes.field("ID").setValue(101);
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("TX_NOME", 101).toString(), QStringLiteral("Novo"));
}

void TestDataEditors::mascaraConvertida_data()
{
    // Each row pairs a mask in the editors' syntax with the QLineEdit input mask expected from it;
    // the "branco proprio" row shows its own blank character '*' carried into the suffix, and an
    // empty mask stays empty.
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("qt");
    QTest::newRow("CPF") << "999.999.999-99"
                         << "000.000.000-00;_";
    QTest::newRow("CNPJ") << "99.999.999/9999-99"
                          << "00.000.000/0000-00;_";
    QTest::newRow("CEP") << "99999-999"
                         << "00000-000;_";
    QTest::newRow("telefone") << "(99) 9999-9999"
                              << "(00) 0000-0000;_";
    QTest::newRow("data com literais") << "!99/99/0000;1;_"
                                       << "00/00/9999;_";
    QTest::newRow("branco proprio") << "00000;0;*"
                                    << "99999;*";
    QTest::newRow("letras") << ">LL-ll<>a\\A"
                            << ">AA-aa!n\\A;_";
    QTest::newRow("sem mascara") << ""
                                 << "";
}

void TestDataEditors::mascaraConvertida()
{
    QFETCH(QString, mascara);
    QFETCH(QString, qt);
    QCOMPARE(EditMask::toInputMask(mascara), qt);
}

void TestDataEditors::mascaraGuardaOTextoFormatado()
{
    // Row 2 has a NULL CPF, so home(false) puts the cursor on the first blank and the eleven
    // digits fill the positions, skipping the literals.
    m_base->clientes.next();
    m_cpf->setFocus();
    m_cpf->home(false);
    QTest::keyClicks(m_cpf, "12345678909");
    QVERIFY(m_cpf->commit());
    // The stored text keeps the mask's literal dots and dash.
    QCOMPARE(m_base->clientes.field("TX_CPF").asString(), QStringLiteral("123.456.789-09"));
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("TX_CPF", 2).toString(), QStringLiteral("123.456.789-09"));

    // Erasing everything gives NULL.
    m_cpf->selectAll();
    // A mask left with only blanks commits NULL rather than the literals.
    QTest::keyClick(m_cpf, Qt::Key_Delete);
    QVERIFY(m_cpf->commit());
    QVERIFY(m_base->clientes.field("TX_CPF").isNull());
}

void TestDataEditors::caixaDeMarcacaoGravaSN()
{
    // Ana's 'S' turns into 'N' as soon as the box is clicked, with no focus change.
    m_ativo->click();
    QCOMPARE(m_base->clientes.field("FL_ATIVO").asString(), QStringLiteral("N"));
    QVERIFY(!m_ativo->isChecked());
    QVERIFY(m_source->post());
    m_base->clientes.next(); // NULL
    QVERIFY(!m_ativo->isChecked());
    // Clicking an unchecked box on Bruno's NULL row writes 'S'.
    m_ativo->click();
    QCOMPARE(m_base->clientes.field("FL_ATIVO").asString(), QStringLiteral("S"));
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("FL_ATIVO", 1).toString(), QStringLiteral("N"));
    QCOMPARE(m_base->gravado("FL_ATIVO", 2).toString(), QStringLiteral("S"));

    // After the post the dataset is in Browse; a read-only box ignores the click and does not
    // start an edit.
    m_ativo->setReadOnly(true);
    m_ativo->click();
    QVERIFY(m_ativo->isChecked());
    QCOMPARE(m_base->clientes.state(), Dataset::State::Browse);
}

void TestDataEditors::listaFixaGravaOCodigo()
{
    m_situacao->setFocus();
    // Down moves from Ativo (index 0) to Inativo and writes its code at once.
    QTest::keyClick(m_situacao, Qt::Key_Down);
    QCOMPARE(m_situacao->currentText(), QStringLiteral("Inativo"));
    QCOMPARE(m_base->clientes.field("CD_SITUACAO").asString(), QStringLiteral("I"));
    QCOMPARE(m_situacao->currentCode().toString(), QStringLiteral("I"));
    // Delete clears the field to NULL and leaves no option selected.
    QTest::keyClick(m_situacao, Qt::Key_Delete);
    QVERIFY(m_base->clientes.field("CD_SITUACAO").isNull());
    QCOMPARE(m_situacao->currentIndex(), -1);
    // Down from no selection picks the first option.
    QTest::keyClick(m_situacao, Qt::Key_Down);
    QCOMPARE(m_situacao->currentText(), QStringLiteral("Ativo"));
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("CD_SITUACAO", 1).toString(), QStringLiteral("A"));

    // A read-only list ignores both Down and Delete and does not start an edit.
    m_situacao->setReadOnly(true);
    QTest::keyClick(m_situacao, Qt::Key_Down);
    QTest::keyClick(m_situacao, Qt::Key_Delete);
    QCOMPARE(m_situacao->currentText(), QStringLiteral("Ativo"));
    QCOMPARE(m_base->clientes.state(), Dataset::State::Browse);
}

void TestDataEditors::listaDeBuscaGravaAChave()
{
    m_grupoLista->setFocus();
    // Moving from Ouro to Prata stores Prata's key 2 in GR, and TX_GRUPO is recomputed from it.
    QTest::keyClick(m_grupoLista, Qt::Key_Down);
    QCOMPARE(m_grupoLista->currentText(), QStringLiteral("Prata"));
    QCOMPARE(m_base->clientes.field("GR").asInteger(), 2);
    QCOMPARE(m_grupo->text(), QStringLiteral("Prata")); // the lookup field follows
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("GR", 1).toInt(), 2);

    // The list follows its dataset.
    QVERIFY(m_base->grupos.append());
    // The new group gets ID 4; grupos is ordered by ID_GR, so it lands last in the list and the
    // current choice is kept.
    m_base->grupos.field("ID_GR").setValue(4);
    m_base->grupos.field("TX_GRUPO").setValue(QStringLiteral("Diamante"));
    QVERIFY(m_base->grupos.post());
    QCOMPARE(m_grupoLista->count(), 4);
    QCOMPARE(m_grupoLista->itemText(3), QStringLiteral("Diamante"));
    QCOMPARE(m_grupoLista->currentText(), QStringLiteral("Prata"));
}

void TestDataEditors::dataDigitada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("data");
    QTest::newRow("com barras") << "31/01/2024" << QDate(2024, 1, 31);
    // Bare digits fill the mask around its slashes; 2024 is a leap year, so February 29 is valid.
    QTest::newRow("so digitos") << "29022024" << QDate(2024, 2, 29);
    // An empty entry gives a NULL date, not an error.
    QTest::newRow("vazia") << "" << QDate();
}

void TestDataEditors::dataDigitada()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, data);
    m_nascimento->setFocus();
    m_nascimento->selectAll();
    // Clearing first makes the typed characters start at the first position of the mask.
    QTest::keyClick(m_nascimento, Qt::Key_Delete);
    QTest::keyClicks(m_nascimento, digitado);
    m_nome->setFocus();
    QCOMPARE(m_base->clientes.field("DT_NASC").asDate(), data);
    QCOMPARE(m_base->clientes.field("DT_NASC").isNull(), data.isNull());
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("DT_NASC", 1).toDate(), data);
    // A valid or empty date shows no message.
    QVERIFY(m_base->services.prompter->shown.isEmpty());
}

void TestDataEditors::dataInvalidaImpedeAGravacao()
{
    const QString mensagem = QStringLiteral("'31/02/2024' não é uma data válida.");
    m_nascimento->setFocus();
    m_nascimento->selectAll();
    QTest::keyClicks(m_nascimento, "31022024");
    // Leaving the editor rejects 31/02/2024 with one error and keeps the old date 1980-03-15 in
    // the field.
    m_nome->setFocus();
    auto &mostradas = m_base->services.prompter->shown;
    QCOMPARE(mostradas.size(), 1);
    QCOMPARE(mostradas.first().text, mensagem);
    QCOMPARE(mostradas.first().type, MessageType::Error);
    QCOMPARE(m_base->clientes.field("DT_NASC").asDate(), QDate(1980, 3, 15));

    // The post re-reads the bad text, shows the error again and stays in Edit, so nothing reaches
    // the database.
    QVERIFY(!m_base->clientes.post());
    QCOMPARE(mostradas.size(), 2);
    QCOMPARE(m_base->clientes.state(), Dataset::State::Edit);
    QCOMPARE(m_base->gravado("DT_NASC", 1).toDate(), QDate(1980, 3, 15));

    m_nascimento->selectAll();
    // A valid date typed over the bad text lets the post through.
    QTest::keyClicks(m_nascimento, "01022024");
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("DT_NASC", 1).toDate(), QDate(2024, 2, 1));
}

void TestDataEditors::valorEmReais()
{
    m_base->clientes.next(); // NULL
    m_limite->setFocus();
    // The editor drops the letter while typing, so "12a34,5" arrives as "1234,5".
    QTest::keyClicks(m_limite, "12a34,5");
    QCOMPARE(m_limite->text(), QStringLiteral("1234,5"));
    m_nome->setFocus();
    // On focus out, 1234,5 is stored as 123450 cents and redisplayed with a thousands separator
    // and two decimals.
    QCOMPARE(m_base->clientes.field("VL_LIMITE").asMoney(), Money::fromCents(123450));
    QCOMPARE(m_limite->text(), QStringLiteral("1.234,50"));

    m_limite->selectAll();
    QTest::keyClicks(m_limite, "1.234,56");
    QVERIFY(m_limite->commit());
    QVERIFY(m_source->post());
    // The column is DOUBLE PRECISION, so the stored value is compared in cents through
    // Money::fromStoredDouble.
    QCOMPARE(Money::fromStoredDouble(m_base->gravado("VL_LIMITE", 2).toDouble()), Money::fromCents(123456));

    m_limite->selectAll();
    QTest::keyClicks(m_limite, "1,2,3");
    // Two commas make the text invalid: commit fails and the prompter shows the text it refused.
    QVERIFY(!m_limite->commit());
    QCOMPARE(m_base->services.prompter->shown.last().text, QStringLiteral("'1,2,3' não é um valor válido."));
    m_limite->selectAll();
    // Empty text commits NULL.
    QTest::keyClick(m_limite, Qt::Key_Delete);
    QVERIFY(m_limite->commit());
    QVERIFY(m_base->clientes.field("VL_LIMITE").isNull());
}

void TestDataEditors::memo()
{
    m_obs->setFocus();
    // The cursor is moved to the end so that Return and the new text are appended after
    // "primeira".
    m_obs->moveCursor(QTextCursor::End);
    QTest::keyClick(m_obs, Qt::Key_Return);
    digitar(m_obs, QStringLiteral("segunda linha, não a última"));
    QCOMPARE(m_base->clientes.state(), Dataset::State::Edit);
    m_nome->setFocus();
    QVERIFY(m_source->post());
    // The line break typed with Return is stored as '\n'.
    QCOMPARE(m_base->gravado("TX_OBS", 1).toString(), QStringLiteral("primeira\nsegunda linha, não a última"));
    m_base->clientes.next();
    QCOMPARE(m_obs->toPlainText(), QString());
}

void TestDataEditors::origemAgrupaAsNotificacoes()
{
    QSignalSpy registros(m_source.get(), &DataSource::recordChanged);
    QSignalSpy reinicios(m_source.get(), &DataSource::dataReset);
    // A refresh yields one dataReset and one recordChanged.
    QVERIFY(m_base->clientes.refresh());
    QCOMPARE(reinicios.count(), 1);
    QCOMPARE(registros.count(), 1);
    m_base->clientes.next();
    QCOMPARE(registros.count(), 2);
    QVERIFY(m_base->clientes.edit());
    // An edit followed by a cancel adds only one recordChanged.
    m_base->clientes.cancel();
    QCOMPARE(registros.count(), 3);

    m_source->setEnabled(false); // the controls go blank
    // Disabling the source emits once to blank the controls; while it is disabled, moves emit
    // nothing.
    QCOMPARE(registros.count(), 4);
    m_base->clientes.next();
    QCOMPARE(registros.count(), 4);
    QCOMPARE(m_nome->text(), QString());
    m_source->setEnabled(true);
    // Re-enabling reloads the current row, which two next calls have made Carla.
    QCOMPARE(m_nome->text(), QStringLiteral("Carla"));
}

// A walk over the rows with the controls disabled (marking every row, say)
// edits and posts each row while the controls still show the first one: no
// row gets the values shown for another.
void TestDataEditors::percursoComControlesDesligadosNaoCopiaOQueSeVe()
{
    // The combo is created after init and added to the layout, which gives it the window as
    // parent; Carla, Carlos and Davi are not among its names.
    auto *nomeLista = new DataTextComboBox(m_source.get(), "TX_NOME");
    nomeLista->setNames({ "Ana", "Bruno", "Zeca" });
    m_janela->layout()->addWidget(nomeLista);
    QCOMPARE(nomeLista->currentText(), QStringLiteral("Ana"));
    Dataset &clientes = m_base->clientes;
    // With controls disabled, the loop edits and posts every row while the controls still show
    // Ana.
    clientes.disableControls();
    for (clientes.first(); !clientes.eof(); clientes.next()) {
        QVERIFY(clientes.edit());
        QVERIFY(clientes.setValue("CD_SITUACAO", "X"));
        QVERIFY(clientes.post());
    }
    // Moving back to the first row before enabling makes the controls reload Ana, the row they
    // will write to.
    clientes.first();
    clientes.enableControls();
    // Names stay per row, only Carlos keeps a NULL GR (Ana's 1 was not copied), and all five rows
    // got 'X'.
    const QVariant nomes = m_base->db.scalar("SELECT LIST(TX_NOME, ',') FROM (SELECT TX_NOME FROM CLI ORDER BY ID)");
    QCOMPARE(nomes.toString(), QStringLiteral("Ana,Bruno,Carla,Carlos,Davi"));
    QCOMPARE(m_base->db.scalar("SELECT COUNT(*) FROM CLI WHERE GR IS NULL").toInt(), 1);
    QCOMPARE(m_base->db.scalar("SELECT COUNT(*) FROM CLI WHERE CD_SITUACAO = 'X'").toInt(), 5);

    // Once the controls are back, what is typed goes to the row they show.
    nomeLista->setFocus();
    nomeLista->lineEdit()->selectAll();
    // The typed name goes to row 1, the row the controls now show.
    QTest::keyClicks(nomeLista->lineEdit(), "Zeca");
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("TX_NOME", 1).toString(), QStringLiteral("Zeca"));
}

// Text left in a control is not written into a row the dataset moved to
// while its controls were disabled; the controls take their text back when
// they are enabled.
void TestDataEditors::textoPendenteNaoVaiParaOutraLinha()
{
    Dataset &clientes = m_base->clientes;
    clientes.disableControls();
    clientes.next();
    m_nome->setText(QStringLiteral("Outro"));
    m_nome->setModified(true);
    // While controls are disabled, the source will not start an edit for the control's modified
    // text.
    QVERIFY(!m_source->enterEdit());
    QVERIFY(clientes.edit());
    QVERIFY(clientes.setValue("CD_SITUACAO", "X"));
    QVERIFY(clientes.post());
    clientes.enableControls();
    // Bruno's row keeps its name although the editor held "Outro" when the row was posted, and
    // enabling replaces that text with the row's value.
    QCOMPARE(m_base->gravado("TX_NOME", 2).toString(), QStringLiteral("Bruno"));
    QCOMPARE(m_nome->text(), QStringLiteral("Bruno"));
    // With controls enabled again, the source starts an edit for the control.
    QVERIFY(m_source->enterEdit());
}

void TestDataEditors::conversaoDoDigitadoVaiAoCampo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("termina em maiúscula") << "joao@EXEMPLO.COM"
                                          << "joao@exemplo.com";
    QTest::newRow("só maiúsculas") << "WWW.PAOQUENTE.COM"
                                   << "www.paoquente.com";
    QTest::newRow("termina em minúscula") << "Vendas@Email.com"
                                          << "vendas@email.com";
}

// What a control makes of the typed text (lower case here) is what is
// stored, whatever the last key typed.
void TestDataEditors::conversaoDoDigitadoVaiAoCampo()
{
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    // The validator is parented to m_nome, so it is deleted with the editor in cleanup.
    m_nome->setValidator(new LowerCaseValidator(m_nome));
    m_nome->setFocus();
    m_nome->selectAll();
    QTest::keyClicks(m_nome, digitado);
    // The validator lowers the text as it is typed, whatever case the last key had.
    QCOMPARE(m_nome->text(), gravado);
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("TX_NOME", 1).toString(), gravado);
    // After the post the editor still shows the converted text, not what was typed.
    QCOMPARE(m_nome->text(), gravado);
}

QTEST_MAIN(TestDataEditors)
#include "tst_dataaware_editors.moc"

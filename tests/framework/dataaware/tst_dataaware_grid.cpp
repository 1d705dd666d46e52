/*
 * Tests the table model and the grid that show the `clientes` dataset. Each test gets a fresh
 * `Base`, a `DataSource` over its `clientes` dataset, and a shown, focused `DataGrid` whose model
 * is read back through `tableModel()`. The tests reach the data in three ways: through the model's
 * `data`/`setData`, through key and mouse events on the grid, and through calls on the dataset
 * itself. They then check both the grid's current cell and the values stored, which `gravado`
 * reads back by ID. The five seed rows keep row index = `recNo` − 1, and `recNo` is ID.
 */
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/DatasetTableModel.h"
#include "framework/dataaware/LookupDelegate.h"

#include "ClientesTeste.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

using namespace ClientesTeste;

// The table model and the grid over a real dataset: texts in the Brazilian
// formats, editing in place, check-box and lookup columns, the grid's row
// following the dataset's cursor and back, Enter, appending on Down.
class TestDataGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textos_data();
    void textos();
    void editarCelulaMoveOCursorEGrava();
    void textoInvalidoRecusado();
    void colunaDeMarcacao();
    void colunaDeBusca();
    void linhaNovaNoFim();
    void gradeSegueOCursorEViceVersa();
    void enterVaiParaAProximaColuna();
    void enterNoEditorGravaEAvanca();
    void espacoMarcaACelula();
    void descerNaUltimaLinhaAcrescenta();
    void tituloClicadoInformaOCampo();
    void cemMilLinhas();
    void listaLongaPorChaveCresceNaGrade();
    void celulasComMascara();

private:
    // Builds the seven columns used by most tests, in the model's column order 0 to 6. The fourth
    // brace value on `ID` makes column 0 refuse edits. `TX_OBS` has no title, so its header falls
    // back to the field name.
    QList<GridColumn> colunas() const;
    std::unique_ptr<Base> m_base;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<DataGrid> m_grade;
    DatasetTableModel *m_modelo = nullptr;
};

QList<GridColumn> TestDataGrid::colunas() const
{
    // The grid shows `TX_GRUPO` from the `grupos` lookup. Edits store the matching `ID_GR` into
    // this dataset's `GR` field, which `colunaDeBusca` checks.
    GridColumn grupo { "TX_GRUPO", "Grupo", 90 };
    grupo.keyField = "GR";
    grupo.lookup = &m_base->grupos;
    grupo.lookupKey = "ID_GR";
    grupo.lookupDisplay = "TX_GRUPO";
    GridColumn ativo { "FL_ATIVO", "Ativo" };
    ativo.checkBox = true;
    // Only `TX_NOME` and `grupo` set a width; `textos` checks the 120 of column 1.
    return { GridColumn { "ID", "Código", 50, true }, GridColumn { "TX_NOME", "Nome", 120 },
        GridColumn { "DT_NASC", "Nascimento" }, GridColumn { "VL_LIMITE", "Limite" }, grupo, ativo,
        GridColumn { "TX_OBS" } };
}

// Runs before every test, so each one starts on the first of five rows in Browse state with no
// prompts shown.
void TestDataGrid::init()
{
    m_base = std::make_unique<Base>();
    m_source = std::make_unique<DataSource>(&m_base->clientes);
    m_grade = std::make_unique<DataGrid>(m_source.get());
    m_grade->setColumns(colunas());
    m_modelo = m_grade->tableModel();
    m_grade->resize(700, 300);
    m_grade->show();
    m_grade->activateWindow();
    // Key clicks only reach the grid once its window is active, so a failed wait stops the test
    // here rather than later on a missed key.
    QVERIFY(QTest::qWaitForWindowActive(m_grade.get()));
    m_grade->setFocus();
}

// Destroys in the reverse order of construction, because the grid was built on the source and the
// source on `m_base`'s dataset.
void TestDataGrid::cleanup()
{
    m_grade.reset();
    m_source.reset();
    m_base.reset();
}

// Each row picks a cell and its expected display text. Dates show as dd/MM/yyyy. Money uses "."
// for thousands and "," before two decimals. A NULL date or lookup shows as empty text, and a
// check-box column shows no text at all.
void TestDataGrid::textos_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::newRow("inteiro") << 0 << 0 << "1";
    QTest::newRow("texto") << 0 << 1 << "Ana";
    QTest::newRow("data") << 0 << 2 << "15/03/1980";
    QTest::newRow("data nula") << 1 << 2 << "";
    // 1234.56 stored becomes "1.234,56"; the million case shows that every group of three gets a
    // dot.
    QTest::newRow("valor") << 0 << 3 << "1.234,56";
    QTest::newRow("valor com milhar") << 3 << 3 << "1.000.000,00";
    QTest::newRow("centavos") << 2 << 3 << "0,50";
    QTest::newRow("busca") << 2 << 4 << "Bronze";
    QTest::newRow("busca nula") << 3 << 4 << "";
    QTest::newRow("marcacao sem texto") << 0 << 5 << "";
    QTest::newRow("memo") << 0 << 6 << "primeira";
}

void TestDataGrid::textos()
{
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(QString, texto);
    // Every data row also rechecks the shape: 5 rows by 7 columns, a titled and an untitled
    // header, the set width, and money right-aligned.
    QCOMPARE(m_modelo->rowCount(), 5);
    QCOMPARE(m_modelo->columnCount(), 7);
    QCOMPARE(m_modelo->index(linha, coluna).data().toString(), texto);
    QCOMPARE(m_modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    QCOMPARE(m_modelo->headerData(6, Qt::Horizontal).toString(), QStringLiteral("TX_OBS"));
    QCOMPARE(m_grade->columnWidth(1), 120);
    QCOMPARE(m_modelo->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}

void TestDataGrid::editarCelulaMoveOCursorEGrava()
{
    // Column 0 is built read-only, so its flags lack `ItemIsEditable`, and `setData` on it fails
    // further down.
    QVERIFY(!(m_modelo->flags(m_modelo->index(0, 0)) & Qt::ItemIsEditable)); // read-only column
    QVERIFY(m_modelo->flags(m_modelo->index(0, 1)) & Qt::ItemIsEditable);
    // `EditRole` gives the same dd/MM/yyyy text that the editor starts with.
    QCOMPARE(m_modelo->index(2, 2).data(Qt::EditRole).toString(), QStringLiteral("31/12/2001"));
    // Writing a cell first moves the dataset to that row: row 2 is recNo 3. It then puts the
    // dataset in Edit. Nothing is stored yet.
    QVERIFY(m_modelo->setData(m_modelo->index(2, 1), QStringLiteral("Carla M.")));
    QCOMPARE(m_base->clientes.recNo(), 3);
    QCOMPARE(m_base->clientes.state(), Dataset::State::Edit);
    QCOMPARE(m_modelo->index(2, 1).data().toString(), QStringLiteral("Carla M."));
    QVERIFY(m_modelo->setData(m_modelo->index(2, 2), QStringLiteral("01/02/2003")));
    // "2.000,5" parses to 2000.50 and displays with two decimals. It is later stored as 200050
    // cents.
    QVERIFY(m_modelo->setData(m_modelo->index(2, 3), QStringLiteral("2.000,5")));
    QCOMPARE(m_modelo->index(2, 3).data().toString(), QStringLiteral("2.000,50"));
    QVERIFY(!m_modelo->setData(m_modelo->index(2, 0), 99));

    // Editing another row posts this one first.
    QVERIFY(m_modelo->setData(m_modelo->index(3, 1), QStringLiteral("Carlos M.")));
    // Moving the edit to row 3 posted the pending row ID 3 with all three fields, before switching
    // the cursor to recNo 4.
    QCOMPARE(m_base->gravado("TX_NOME", 3).toString(), QStringLiteral("Carla M."));
    QCOMPARE(m_base->gravado("DT_NASC", 3).toDate(), QDate(2003, 2, 1));
    QCOMPARE(Money::fromStoredDouble(m_base->gravado("VL_LIMITE", 3).toDouble()), Money::fromCents(200050));
    QCOMPARE(m_base->clientes.recNo(), 4);
    QCOMPARE(m_grade->currentIndex().row(), 3);
}

// Text that does not parse is refused before the dataset enters Edit. A message goes to the
// prompter, naming the text and the kind of value expected.
void TestDataGrid::textoInvalidoRecusado()
{
    QVERIFY(!m_modelo->setData(m_modelo->index(0, 2), QStringLiteral("32/01/2024")));
    QCOMPARE(m_base->services.prompter->shown.size(), 1);
    QCOMPARE(m_base->services.prompter->shown.first().text, QStringLiteral("'32/01/2024' não é uma data válida."));
    QVERIFY(!m_modelo->setData(m_modelo->index(0, 3), QStringLiteral("dez reais")));
    QCOMPARE(m_base->services.prompter->shown.last().text, QStringLiteral("'dez reais' não é um valor válido."));
    QCOMPARE(m_base->clientes.state(), Dataset::State::Browse);
    // An empty string is accepted and makes the field NULL rather than being refused as a bad
    // date.
    QVERIFY(m_modelo->setData(m_modelo->index(0, 2), QString()));
    QVERIFY(m_base->clientes.field("DT_NASC").isNull());
}

// Column 5 answers only through `CheckStateRole`. "S" reads as checked, and both NULL and other
// values read as unchecked. Checking writes "S" and unchecking writes "N".
void TestDataGrid::colunaDeMarcacao()
{
    const QModelIndex ana = m_modelo->index(0, 5);
    const QModelIndex bruno = m_modelo->index(1, 5);
    QVERIFY(m_modelo->flags(ana) & Qt::ItemIsUserCheckable);
    QVERIFY(!(m_modelo->flags(ana) & Qt::ItemIsEditable));
    QCOMPARE(ana.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(bruno.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked)); // NULL
    QVERIFY(m_modelo->setData(bruno, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(m_base->clientes.field("FL_ATIVO").asString(), QStringLiteral("S"));
    // Changing Ana's row while Bruno's is in Edit posts Bruno (ID 2) first, as with text cells.
    QVERIFY(m_modelo->setData(ana, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(m_base->gravado("FL_ATIVO", 2).toString(), QStringLiteral("S"));
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("FL_ATIVO", 1).toString(), QStringLiteral("N"));
}

// Row 1 (Bruno) holds `GR` 2, which displays as "Prata". The lookup delegate's combo lists the
// three groups. Choosing index 2 writes key 3, whose display is "Bronze".
void TestDataGrid::colunaDeBusca()
{
    const QModelIndex celula = m_modelo->index(1, 4);
    QCOMPARE(celula.data(Qt::EditRole).toInt(), 2);
    QVERIFY(m_modelo->flags(celula) & Qt::ItemIsEditable);
    auto *delegado = qobject_cast<LookupDelegate *>(m_grade->itemDelegateForColumn(4));
    QVERIFY(delegado);
    // The editor is built and driven directly through the delegate's three calls, in the order a
    // view uses them: create, load, then store.
    std::unique_ptr<QWidget> editor(delegado->createEditor(m_grade->viewport(), {}, celula));
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    delegado->setEditorData(combo, celula);
    QCOMPARE(combo->currentText(), QStringLiteral("Prata"));
    combo->setCurrentIndex(2);
    delegado->setModelData(combo, m_modelo, celula);
    QCOMPARE(m_base->clientes.field("GR").asInteger(), 3);
    QCOMPARE(celula.data().toString(), QStringLiteral("Bronze"));
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("GR", 2).toInt(), 3);
}

// A row appended to the dataset appears as one extra model row after the last one, flagged as the
// insert row, with the grid following it. Cancel removes it, and the grid goes back to row 0,
// where the cursor stood.
void TestDataGrid::linhaNovaNoFim()
{
    QSignalSpy inseridas(m_modelo, &QAbstractItemModel::rowsInserted);
    QVERIFY(m_base->clientes.append());
    QCOMPARE(inseridas.count(), 1);
    QCOMPARE(m_modelo->rowCount(), 6);
    QCOMPARE(m_modelo->currentRow(), 5);
    QVERIFY(m_modelo->isInsertRow(5));
    QCOMPARE(m_grade->currentIndex().row(), 5);
    m_base->clientes.cancel();
    QCOMPARE(m_modelo->rowCount(), 5);
    QCOMPARE(m_grade->currentIndex().row(), 0);

    QVERIFY(m_base->clientes.append());
    QVERIFY(m_modelo->setData(m_modelo->index(5, 1), QStringLiteral("Eva")));
    // `ID` is set straight on the dataset, which the grid has no editable column for, so the post
    // can store a row with its key.
    m_base->clientes.field("ID").setValue(6);
    QCOMPARE(m_modelo->index(5, 1).data().toString(), QStringLiteral("Eva"));
    QVERIFY(m_source->post());
    QCOMPARE(m_modelo->rowCount(), 6);
    QCOMPARE(m_modelo->index(5, 0).data().toString(), QStringLiteral("6"));
    QCOMPARE(m_base->gravado("TX_NOME", 6).toString(), QStringLiteral("Eva"));
}

// The link runs both ways. Dataset moves set the grid's current row (recNo 4 → row 3), and grid
// moves set `recNo` (row 1 → recNo 2). A Down key keeps the column, so `currentField` stays
// `TX_NOME`.
void TestDataGrid::gradeSegueOCursorEViceVersa()
{
    QCOMPARE(m_grade->currentIndex().row(), 0);
    QVERIFY(m_base->clientes.moveTo(4));
    QCOMPARE(m_grade->currentIndex().row(), 3);
    m_grade->setCurrentIndex(m_modelo->index(1, 1));
    QCOMPARE(m_base->clientes.recNo(), 2);
    QTest::keyClick(m_grade.get(), Qt::Key_Down);
    QCOMPARE(m_base->clientes.recNo(), 3);
    QCOMPARE(m_grade->currentField(), QStringLiteral("TX_NOME"));
    m_base->clientes.last();
    QCOMPARE(m_grade->currentIndex().row(), 4);

    // In row-select mode the dataset's moves select the whole row and the grid opens no editors.
    m_grade->setRowSelect(true);
    m_base->clientes.first();
    QVERIFY(m_grade->selectionModel()->isRowSelected(0, {}));
    QCOMPARE(m_grade->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Enter, including keypad Enter, moves one column right. From the last column (6) it wraps to
// column 0 of the next row, which also moves the dataset to recNo 2.
void TestDataGrid::enterVaiParaAProximaColuna()
{
    m_grade->setCurrentIndex(m_modelo->index(0, 5));
    QTest::keyClick(m_grade.get(), Qt::Key_Return);
    QCOMPARE(m_grade->currentIndex(), m_modelo->index(0, 6));
    QTest::keyClick(m_grade.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_grade->currentIndex(), m_modelo->index(1, 0)); // on to the next row
    QCOMPARE(m_base->clientes.recNo(), 2);
}

// Ctrl+A selects the editor's old text so the typed text replaces it. Return writes the text into
// the field, moves one column right and gives focus back to the grid.
void TestDataGrid::enterNoEditorGravaEAvanca()
{
    m_grade->setCurrentIndex(m_modelo->index(1, 1));
    m_grade->edit(m_grade->currentIndex());
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != m_grade.get());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    digitar(editor, QStringLiteral("Bruno Araújo"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate closes its editor through the event queue
    QCOMPARE(m_base->clientes.field("TX_NOME").asString(), QStringLiteral("Bruno Araújo"));
    QCOMPARE(m_grade->currentIndex(), m_modelo->index(1, 2));
    QCOMPARE(QApplication::focusWidget(), m_grade.get());

    // A cell still being edited is written before the dataset posts.
    m_grade->edit(m_grade->currentIndex());
    // The editor is left open with unwritten text. Posting the dataset must take that text first,
    // or DT_NASC would be stored unchanged.
    editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "02/03/1990");
    QVERIFY(m_base->clientes.post());
    QCOMPARE(m_base->gravado("DT_NASC", 2).toDate(), QDate(1990, 3, 2));
    QCOMPARE(m_base->gravado("TX_NOME", 2).toString(), QStringLiteral("Bruno Araújo"));

    // Here the open editor holds an impossible date. The post tries to write it, fails with the
    // date message, and leaves the dataset in Edit with nothing stored.
    m_grade->edit(m_grade->currentIndex());
    editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "31/02/1990");
    QVERIFY(m_modelo->setData(m_modelo->index(1, 1), QStringLiteral("Bruno A.")));
    QVERIFY(!m_base->clientes.post());
    QCOMPARE(m_base->services.prompter->shown.last().text, QStringLiteral("'31/02/1990' não é uma data válida."));
    QCOMPARE(m_base->clientes.state(), Dataset::State::Edit);
}

// Space on a check-box cell flips it like a click. Once the grid is read-only, Space changes
// nothing, so the field keeps "S".
void TestDataGrid::espacoMarcaACelula()
{
    m_grade->setCurrentIndex(m_modelo->index(1, 5));
    QTest::keyClick(m_grade.get(), Qt::Key_Space);
    QCOMPARE(m_base->clientes.field("FL_ATIVO").asString(), QStringLiteral("S"));
    m_grade->setReadOnly(true);
    QTest::keyClick(m_grade.get(), Qt::Key_Space);
    QCOMPARE(m_base->clientes.field("FL_ATIVO").asString(), QStringLiteral("S"));
}

// Down on the last row appends only after `setAppendOnDown(true)`. An untouched new row is not
// posted by Down and is dropped by Up. A typed-into row is posted by Down, and a new one is
// appended after it. Escape cancels that second one: 7 rows become 6.
void TestDataGrid::descerNaUltimaLinhaAcrescenta()
{
    m_base->clientes.last();
    QTest::keyClick(m_grade.get(), Qt::Key_Down);
    QCOMPARE(m_base->clientes.state(), Dataset::State::Browse); // off by default

    m_grade->setAppendOnDown(true);
    QTest::keyClick(m_grade.get(), Qt::Key_Down);
    QCOMPARE(m_base->clientes.state(), Dataset::State::Insert);
    QCOMPARE(m_grade->currentIndex().row(), 5);
    QTest::keyClick(m_grade.get(), Qt::Key_Down); // nothing typed: stays
    QCOMPARE(m_modelo->rowCount(), 6);
    QTest::keyClick(m_grade.get(), Qt::Key_Up); // nothing typed: the new row goes
    QCOMPARE(m_base->clientes.state(), Dataset::State::Browse);
    QCOMPARE(m_modelo->rowCount(), 5);
    QCOMPARE(m_grade->currentIndex().row(), 4);

    QTest::keyClick(m_grade.get(), Qt::Key_Down);
    m_base->clientes.field("ID").setValue(7);
    m_base->clientes.field("TX_NOME").setValue(QStringLiteral("Fábio"));
    QTest::keyClick(m_grade.get(), Qt::Key_Down); // posts and appends again
    QCOMPARE(m_base->gravado("TX_NOME", 7).toString(), QStringLiteral("Fábio"));
    QCOMPARE(m_base->clientes.state(), Dataset::State::Insert);
    QCOMPARE(m_modelo->rowCount(), 7);
    QTest::keyClick(m_grade.get(), Qt::Key_Escape);
    QCOMPARE(m_modelo->rowCount(), 6);
}

// Clicks the middle of the "Nome" header section. The grid reports the field name of that column
// and leaves the row order as it was.
void TestDataGrid::tituloClicadoInformaOCampo()
{
    QSignalSpy titulos(m_grade.get(), &DataGrid::titleClicked);
    QHeaderView *cabecalho = m_grade->horizontalHeader();
    const int x = cabecalho->sectionViewportPosition(1) + cabecalho->sectionSize(1) / 2;
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(x, cabecalho->height() / 2));
    QCOMPARE(titulos.count(), 1);
    QCOMPARE(titulos.first().first().toString(), QStringLiteral("TX_NOME"));
    QCOMPARE(m_modelo->index(0, 1).data().toString(), QStringLiteral("Ana")); // not sorted
}

// Adds IDs 100 to 100099 (100000 rows) to the 5 seed rows, 100005 in all. The last row is ID
// 100099 with limit 100099 / 100.0 = 1000.99, shown as "1.000,99". From row 5 on, ID = row + 95,
// so row 50000 is ID 50095.
void TestDataGrid::cemMilLinhas()
{
    QVERIFY(m_base->db.connection().executeDirect(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 100100) DO BEGIN "
        "INSERT INTO CLI (ID, TX_NOME, VL_LIMITE) VALUES (:I, 'Cliente ' || :I, :I / 100.0); I = I + 1; END END"));
    QVERIFY(m_base->clientes.refresh());
    QCOMPARE(m_modelo->rowCount(), 100005);
    QCOMPARE(m_modelo->index(100004, 1).data().toString(), QStringLiteral("Cliente 100099"));
    QCOMPARE(m_modelo->index(100004, 3).data().toString(), QStringLiteral("1.000,99"));
    m_base->clientes.last();
    QCOMPARE(m_grade->currentIndex().row(), 100004);
    m_grade->setCurrentIndex(m_modelo->index(50000, 1));
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 50095);
}

// A long list read by key: the grid shows the rows known while the keys
// arrive and grows to the whole list; far rows are read by key and the
// rows held stay within the window.
void TestDataGrid::listaLongaPorChaveCresceNaGrade()
{
    QVERIFY(m_base->db.connection().executeDirect(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 100100) DO BEGIN "
        "INSERT INTO CLI (ID, TX_NOME, VL_LIMITE) VALUES (:I, 'Cliente ' || :I, :I / 100.0); I = I + 1; END END"));
    // A 500-row window with fetch sizes of 10 and 100 makes the refresh read by key. The model
    // first counts only `rowsKnown()` and grows by inserted rows as more keys arrive.
    m_base->clientes.setRowWindow(500);
    m_base->clientes.setFetchSizes(10, 100);
    QVERIFY(m_base->clientes.refresh());
    QVERIFY(m_base->clientes.readsByKey());
    QVERIFY(m_modelo->rowCount() < 100005);
    QCOMPARE(m_modelo->rowCount(), m_base->clientes.rowsKnown());
    QCOMPARE(m_modelo->index(2, 1).data().toString(), QStringLiteral("Carla"));
    // Waits up to 60 seconds for all 100005 keys to arrive before checking the far rows.
    QTRY_COMPARE_WITH_TIMEOUT(m_modelo->rowCount(), 100005, 60000);
    QCOMPARE(m_modelo->index(100004, 1).data().toString(), QStringLiteral("Cliente 100099"));
    QCOMPARE(m_modelo->index(100004, 3).data().toString(), QStringLiteral("1.000,99"));
    // Ctrl+End moves the grid to the last row and the dataset with it.
    QTest::keyClick(m_grade.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 100099);
    QCOMPARE(m_grade->currentIndex().row(), 100004);
    m_grade->setCurrentIndex(m_modelo->index(50000, 1));
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 50095);
    // `grab()` paints the visible rows around row 50000. Reading them must still keep at most 500
    // rows held.
    m_grade->grab();
    QVERIFY(m_base->clientes.rowsHeld() <= 500);
    // ID 50095 was inserted without `GR`, so its lookup is empty. Seed row ID 3 still resolves to
    // "Bronze".
    QCOMPARE(m_base->clientes.value("TX_GRUPO").toString(), QString()); // lookups as before
    QVERIFY(m_base->clientes.locate("ID", 3));
    QCOMPARE(m_base->clientes.value("TX_GRUPO").toString(), QStringLiteral("Bronze"));
}

// Cells take masks as edits do: the date mask, or another ("Hora" takes
// digits only, "20/12" becomes "20:12"); a cell left blank is empty.
void TestDataGrid::celulasComMascara()
{
    // Replaces the columns with three: a plain name, a date with the grid's date mask, and
    // `TX_CPF` under an explicit mask.
    GridColumn hora { "TX_CPF", "Hora", 60 };
    hora.editMask = QStringLiteral("!99:99;1;_");
    GridColumn nascimento { "DT_NASC", "Nascimento", 100 };
    nascimento.editMask = GridColumn::MascaraData;
    m_grade->setColumns({ GridColumn { "TX_NOME", "Nome", 120 }, nascimento, hora });
    // Opens the editor on a cell and returns its input mask, or a text starting with "<" when the
    // focused widget is not a line edit. It then clears the old text and types from the first
    // position before Return, so a mask fills from its start.
    const auto editar = [this](int linha, int coluna, const QString &texto) {
        m_grade->setCurrentIndex(m_modelo->index(linha, coluna));
        m_grade->edit(m_grade->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor)
            return QStringLiteral("<sem editor: %1>")
                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nada");
        const QString mascara = editor->inputMask();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        return mascara;
    };
    const QString mascaraData = editar(0, 1, QStringLiteral("31012024"));
    QVERIFY2(!mascaraData.isEmpty() && !mascaraData.startsWith(u'<'), qPrintable(mascaraData));
    QCOMPARE(m_modelo->index(0, 1).data().toString(), QStringLiteral("31/01/2024"));
    const QString mascaraHora = editar(0, 2, QStringLiteral("20/12"));
    QVERIFY2(!mascaraHora.isEmpty() && !mascaraHora.startsWith(u'<'), qPrintable(mascaraHora));
    QCOMPARE(m_modelo->index(0, 2).data().toString(), QStringLiteral("20:12"));
    // The name column has no mask, so an empty return here means a plain line edit was found.
    QVERIFY(editar(0, 0, QStringLiteral("Ana")).isEmpty()); // no mask of its own
    m_base->clientes.post();
    QCOMPARE(m_base->gravado("DT_NASC", 1).toDate(), QDate(2024, 1, 31));
    QCOMPARE(m_base->gravado("TX_CPF", 1).toString(), QStringLiteral("20:12"));
    // Erasing the masked cell leaves only the mask's blanks. After posting, the field is NULL
    // rather than ":".
    editar(0, 2, QString());
    m_base->clientes.post();
    QVERIFY(m_base->gravado("TX_CPF", 1).isNull());
}

QTEST_MAIN(TestDataGrid)
#include "tst_dataaware_grid.moc"

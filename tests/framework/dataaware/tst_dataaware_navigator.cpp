/*
 * Tests `DataNavigator`, the button bar, in two uses. Each test builds a window with a
 * `DataLineEdit` on `TX_NOME` and a navigator, both on one `DataSource` over `clientes`. Button
 * states are read as a ten-character string, in `allButtons()` order. Actions run by mouse clicks
 * or `trigger()`, which returns false when the button is disabled or its check refuses. The last
 * test also builds a second navigator over a `QTableView` and an in-memory model, and compares its
 * buttons with the dataset navigator's.
 */
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"

#include "ClientesTeste.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace ClientesTeste;
using Button = DataNavigator::Button;

// The navigator's buttons follow the dataset's state and position, run the
// standard actions, and let the window check or replace them. Over a table
// view's in-memory rows the same buttons follow the current row and the
// cell being typed into.
class TestDataNavigator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void botoesPorEstado_data();
    void botoesPorEstado();
    void legendasENomes();
    void movimentos();
    void confirmarGravaOTextoDoEditor();
    void verificacaoPodeImpedir();
    void acaoDaJanelaSubstituiAPadrao();
    void conjuntoFechadoOuVazio();
    void sobreUmaGrade_data();
    void sobreUmaGrade();

private:
    QString habilitados() const;
    static QString habilitados(const DataNavigator &nav);
    std::unique_ptr<Base> m_base;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<QWidget> m_janela;
    DataNavigator *m_nav = nullptr;
    DataLineEdit *m_nome = nullptr;
};

// The line edit and the navigator are added to a layout owned by `m_janela`, so resetting
// `m_janela` in `cleanup` destroys both before the source.
void TestDataNavigator::init()
{
    m_base = std::make_unique<Base>();
    m_source = std::make_unique<DataSource>(&m_base->clientes);
    m_janela = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_janela.get());
    layout->addWidget(m_nome = new DataLineEdit(m_source.get(), "TX_NOME"));
    layout->addWidget(m_nav = new DataNavigator(m_source.get()));
    m_janela->show();
    m_janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
}

void TestDataNavigator::cleanup()
{
    m_janela.reset();
    m_source.reset();
    m_base.reset();
}

// The enabled buttons by their first letters: "PAPUAMCCAA" with "-" for disabled ones.
QString TestDataNavigator::habilitados() const
{
    return habilitados(*m_nav);
}

// One character per button, in `allButtons()` order: the caption's first letter when enabled, "-"
// otherwise.
QString TestDataNavigator::habilitados(const DataNavigator &nav)
{
    QString out;
    for (Button b : DataNavigator::allButtons())
        out += nav.button(b)->isEnabled() ? nav.button(b)->text().left(1) : QStringLiteral("-");
    return out;
}

void TestDataNavigator::botoesPorEstado_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("esperado");
    // Browse-state strings start with the four moves, enabled by position. Adicionar, Modificar,
    // Apagar and Atualizar are on, and Confirmar and Cancelar are off. Both Edit and Insert flip
    // this, leaving only Confirmar and Cancelar on.
    QTest::newRow("na primeira") << "primeira"
                                 << "--PÚAM--AA";
    QTest::newRow("no meio") << "meio"
                             << "PAPÚAM--AA";
    QTest::newRow("na ultima") << "ultima"
                               << "PA--AM--AA";
    QTest::newRow("editando") << "editando"
                              << "------CC--";
    QTest::newRow("incluindo") << "incluindo"
                               << "------CC--";
    QTest::newRow("depois de gravar") << "gravado"
                                      << "PAPÚAM--AA";
}

void TestDataNavigator::botoesPorEstado()
{
    QFETCH(QString, situacao);
    QFETCH(QString, esperado);
    Dataset &ds = m_base->clientes;
    if (situacao == "meio") {
        ds.next();
    } else if (situacao == "ultima") {
        ds.last();
    } else if (situacao == "editando") {
        QVERIFY(ds.edit());
    } else if (situacao == "incluindo") {
        QVERIFY(ds.append());
    } else if (situacao == "gravado") {
        // After `post` the dataset returns to Browse on recNo 2, so the buttons match the
        // middle-row case.
        ds.moveTo(2);
        QVERIFY(ds.edit());
        QVERIFY(ds.post());
    }
    QCOMPARE(habilitados(), esperado);
}

void TestDataNavigator::legendasENomes()
{
    const QStringList legendas { "Primeiro", "Anterior", "Próximo", "Último", "Adicionar", "Modificar", "Confirmar",
        "Cancelar", "Apagar", "Atualizar" };
    const QStringList nomes { "btnPrimeiro", "btnAnterior", "btnProximo", "btnUltimo", "btnAdicionar", "btnModificar",
        "btnConfirmar", "btnCancelar", "btnApagar", "btnAtualizar" };
    for (int i = 0; i < legendas.size(); ++i) {
        auto *b = m_nav->findChild<QPushButton *>(nomes.at(i));
        QVERIFY2(b, qPrintable(nomes.at(i)));
        QCOMPARE(b->text(), legendas.at(i));
    }
    // Hidden buttons still exist: `button()` returns them, but they are not visible in the window.
    m_nav->setVisibleButtons({ Button::First, Button::Post });
    QVERIFY(!m_nav->button(Button::Next)->isVisibleTo(m_janela.get()));
    QVERIFY(m_nav->button(Button::Post)->isVisibleTo(m_janela.get()));
}

void TestDataNavigator::movimentos()
{
    // `acted` fires once per action that ran, carrying its `Button`. The refused Prior does not
    // add to the three moves.
    QSignalSpy acoes(m_nav, &DataNavigator::acted);
    QTest::mouseClick(m_nav->button(Button::Last), Qt::LeftButton);
    QCOMPARE(m_base->clientes.recNo(), 5);
    QTest::mouseClick(m_nav->button(Button::Prior), Qt::LeftButton);
    QCOMPARE(m_base->clientes.recNo(), 4);
    QTest::mouseClick(m_nav->button(Button::First), Qt::LeftButton);
    QCOMPARE(m_base->clientes.recNo(), 1);
    QVERIFY(!m_nav->trigger(Button::Prior)); // disabled
    QCOMPARE(acoes.count(), 3);
    QCOMPARE(acoes.last().first().value<Button>(), Button::First);
    QVERIFY(m_nav->trigger(Button::Next));
    QCOMPARE(m_nome->text(), QStringLiteral("Bruno"));
}

// Typing into the bound editor puts the dataset in Edit at once. Post through `trigger` stores the
// editor's text even though focus never left it.
void TestDataNavigator::confirmarGravaOTextoDoEditor()
{
    m_nome->setFocus();
    m_nome->selectAll();
    QTest::keyClicks(m_nome, "Ana Clara");
    QCOMPARE(habilitados(), QStringLiteral("------CC--"));
    QVERIFY(m_nav->trigger(Button::Post)); // the focus stays in the editor
    QCOMPARE(m_base->gravado("TX_NOME", 1).toString(), QStringLiteral("Ana Clara"));

    m_nome->selectAll();
    QTest::keyClicks(m_nome, "Ana Beatriz");
    // Cancel discards "Ana Beatriz" and restores the last posted value in the editor.
    QTest::mouseClick(m_nav->button(Button::Cancel), Qt::LeftButton);
    QCOMPARE(m_nome->text(), QStringLiteral("Ana Clara"));
    QCOMPARE(m_base->clientes.state(), Dataset::State::Browse);

    QTest::mouseClick(m_nav->button(Button::Insert), Qt::LeftButton);
    QCOMPARE(m_nome->text(), QString());
    // The new row needs its `ID` set on the dataset before the post can store it as ID 8.
    m_base->clientes.field("ID").setValue(8);
    m_nome->setFocus();
    QTest::keyClicks(m_nome, "Gil");
    QTest::mouseClick(m_nav->button(Button::Post), Qt::LeftButton); // takes the focus
    QCOMPARE(m_base->gravado("TX_NOME", 8).toString(), QStringLiteral("Gil"));
}

// The check given to `setBeforeAction` runs before the action, and a false result skips it. It is
// asked once per `trigger`. After the allowed delete of Ana, the cursor lands on Bruno.
void TestDataNavigator::verificacaoPodeImpedir()
{
    bool permitir = false;
    int perguntas = 0;
    m_nav->setBeforeAction(Button::Delete, [&] {
        ++perguntas;
        return permitir;
    });
    QVERIFY(!m_nav->trigger(Button::Delete));
    QCOMPARE(perguntas, 1);
    QCOMPARE(m_base->db.scalar("SELECT COUNT(*) FROM CLI").toInt(), 5);
    permitir = true;
    QVERIFY(m_nav->trigger(Button::Delete));
    QCOMPARE(m_base->db.scalar("SELECT COUNT(*) FROM CLI").toInt(), 4);
    QCOMPARE(m_nome->text(), QStringLiteral("Bruno"));

    // A pending-changes guard on moves.
    m_nav->setBeforeAction(Button::Next, [this] { return !m_source->isEditing(); });
    QVERIFY(m_nav->trigger(Button::Edit));
    QVERIFY(!m_nav->trigger(Button::Next)); // disabled while editing anyway
    QVERIFY(m_nav->trigger(Button::Cancel));
    QVERIFY(m_nav->trigger(Button::Next));
    QCOMPARE(m_nome->text(), QStringLiteral("Carla"));
}

// `setAction` replaces the default delete: the count of rows in CLI stays at 5. An empty function
// restores the default, which deletes.
void TestDataNavigator::acaoDaJanelaSubstituiAPadrao()
{
    int apagados = 0;
    m_nav->setAction(Button::Delete, [&] { ++apagados; });
    QVERIFY(m_nav->trigger(Button::Delete));
    QCOMPARE(apagados, 1);
    QCOMPARE(m_base->db.scalar("SELECT COUNT(*) FROM CLI").toInt(), 5);
    m_nav->setAction(Button::Delete, {});
    QVERIFY(m_nav->trigger(Button::Delete));
    QCOMPARE(apagados, 1);
    QCOMPARE(m_base->db.scalar("SELECT COUNT(*) FROM CLI").toInt(), 4);
}

// A closed dataset or no dataset disables every button. An open but empty one leaves only
// Adicionar and Atualizar.
void TestDataNavigator::conjuntoFechadoOuVazio()
{
    m_base->clientes.close();
    QCOMPARE(habilitados(), QStringLiteral("----------"));
    m_base->clientes.setSql("SELECT * FROM CLI WHERE ID > 100");
    QVERIFY(m_base->clientes.open());
    QCOMPARE(habilitados(), QStringLiteral("----A----A"));
    m_source->setDataset(nullptr);
    QCOMPARE(habilitados(), QStringLiteral("----------"));
}

void TestDataNavigator::sobreUmaGrade_data()
{
    QTest::addColumn<int>("linha"); // -1: typing into the first row's cell
    QTest::addColumn<QString>("esperado");
    QTest::newRow("na primeira") << 0 << "--PÚ----A-";
    QTest::newRow("no meio") << 1 << "PAPÚ----A-";
    QTest::newRow("na ultima") << 2 << "PA------A-";
    QTest::newRow("digitando") << -1 << "------CC--";
}

// The same buttons (captions and names) as over a dataset, those of a grid
// shown in their order; "Apagar" removes the row, "Cancelar" drops what was
// typed.
void TestDataNavigator::sobreUmaGrade()
{
    QFETCH(int, linha);
    QFETCH(QString, esperado);
    // Three rows by two columns with text only in column 0. The navigator gets the view itself
    // rather than a `DataSource`.
    QStandardItemModel modelo(3, 2);
    for (int i = 0; i < 3; ++i)
        modelo.setItem(i, 0, new QStandardItem(QStringLiteral("Linha %1").arg(i + 1)));
    auto *grade = new QTableView(m_janela.get());
    grade->setModel(&modelo);
    m_janela->layout()->addWidget(grade);
    auto *nav = new DataNavigator(grade, m_janela.get());
    m_janela->layout()->addWidget(nav);
    QStringList mostrados;
    // Walks the navigator's layout in order, so the comparison checks the order the buttons are
    // shown in, not only which ones.
    auto *fila = static_cast<QBoxLayout *>(nav->layout());
    for (int i = 0; i < fila->count(); ++i) {
        auto *b = qobject_cast<QPushButton *>(fila->itemAt(i)->widget());
        if (b && b->isVisibleTo(nav))
            mostrados << b->text();
    }
    QCOMPARE(
        mostrados, (QStringList { "Primeiro", "Anterior", "Próximo", "Último", "Apagar", "Confirmar", "Cancelar" }));
    for (Button b : DataNavigator::allButtons()) {
        QCOMPARE(nav->button(b)->text(), m_nav->button(b)->text());
        QCOMPARE(nav->button(b)->objectName(), m_nav->button(b)->objectName());
    }

    // A row of −1 means row 0 with an open editor. Its text is set without being committed, so
    // Cancel must close the editor and leave "Linha 1" in the model.
    grade->setCurrentIndex(modelo.index(qMax(linha, 0), 0));
    if (linha < 0) {
        grade->edit(grade->currentIndex());
        QVERIFY(nav->editingCell());
        auto *editor = grade->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Descartado"));
    }
    // Over a grid, Adicionar, Modificar and Atualizar stay off. Apagar is on whenever a row is
    // current, and only an open editor turns on Confirmar and Cancelar.
    QCOMPARE(habilitados(*nav), esperado);
    if (linha < 0) {
        QVERIFY(nav->trigger(Button::Cancel));
        QVERIFY(!nav->editingCell());
        QCOMPARE(modelo.item(0, 0)->text(), QStringLiteral("Linha 1"));
        return;
    }
    QVERIFY(nav->trigger(Button::Delete));
    QCOMPARE(modelo.rowCount(), 2);
    // After the delete, the current row stays at the same index, except that deleting the last of
    // three rows (2) lands on the new last row, 1.
    QCOMPARE(grade->currentIndex().row(), qMin(linha, 1));
}

QTEST_MAIN(TestDataNavigator)
#include "tst_dataaware_navigator.moc"

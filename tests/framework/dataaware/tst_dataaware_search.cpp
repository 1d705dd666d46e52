/*
 * Tests `IncrementalSearch` on `TX_NOME`. Each keystroke moves the dataset to the first row whose
 * name starts with the typed text, ignoring case. It shows that name with the untyped remainder
 * selected, while `typedText()` keeps only what was typed. Backspace first removes the completion.
 * A miss leaves the row unchanged and emits `notFound`, and `setContaining(true)` matches anywhere
 * in the name without completing.
 */
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/IncrementalSearch.h"

#include "ClientesTeste.h"

#include <QSignalSpy>

using namespace ClientesTeste;

// Typing in the search box moves the dataset to the first row starting with
// the text and completes it, the rest selected.
class TestIncrementalSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void completaEEstreita();
    void apagarNaoCompleta();
    void semResultadoFicaOndeEstava();
    void contemEmQualquerParte();

private:
    std::unique_ptr<Base> m_base;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<IncrementalSearch> m_busca;
};

void TestIncrementalSearch::init()
{
    m_base = std::make_unique<Base>();
    m_source = std::make_unique<DataSource>(&m_base->clientes);
    m_busca = std::make_unique<IncrementalSearch>(m_source.get(), "TX_NOME");
    m_busca->show();
    m_busca->setFocus();
}

void TestIncrementalSearch::cleanup()
{
    m_busca.reset();
    m_source.reset();
    m_base.reset();
}

void TestIncrementalSearch::completaEEstreita()
{
    // "Car" matches Carla (ID 3) before Carlos. Adding "lo" narrows to Carlos (ID 4), with only
    // "s" selected.
    QTest::keyClicks(m_busca.get(), "Car");
    QCOMPARE(m_busca->text(), QStringLiteral("Carla"));
    QCOMPARE(m_busca->selectedText(), QStringLiteral("la"));
    QCOMPARE(m_busca->typedText(), QStringLiteral("Car"));
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 3);

    QTest::keyClicks(m_busca.get(), "lo");
    QCOMPARE(m_busca->text(), QStringLiteral("Carlos"));
    QCOMPARE(m_busca->selectedText(), QStringLiteral("s"));
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 4);

    m_busca->clear();
    // Completing keeps the case of what was typed: "b" plus "runo" gives "bruno".
    QTest::keyClicks(m_busca.get(), "b"); // without regard to case
    QCOMPARE(m_busca->text(), QStringLiteral("bruno"));
    QCOMPARE(m_busca->selectedText(), QStringLiteral("runo"));
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 2);
}

void TestIncrementalSearch::apagarNaoCompleta()
{
    QTest::keyClicks(m_busca.get(), "Carlo");
    QCOMPARE(m_busca->text(), QStringLiteral("Carlos"));
    // The first Backspace deletes the selected "s" and leaves "Carlo". The second deletes a typed
    // character and is not completed again, so "Carl" is kept while the dataset stays on ID 3.
    QTest::keyClick(m_busca.get(), Qt::Key_Backspace); // the completion goes
    QCOMPARE(m_busca->text(), QStringLiteral("Carlo"));
    QTest::keyClick(m_busca.get(), Qt::Key_Backspace);
    QCOMPARE(m_busca->text(), QStringLiteral("Carl"));
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 3);
}

void TestIncrementalSearch::semResultadoFicaOndeEstava()
{
    QSignalSpy nada(m_busca.get(), &IncrementalSearch::notFound);
    QTest::keyClicks(m_busca.get(), "Da");
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 5);
    QTest::keyClicks(m_busca.get(), "x");
    QCOMPARE(m_busca->text(), QStringLiteral("Dax"));
    QCOMPARE(nada.count(), 1);
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 5);
}

void TestIncrementalSearch::contemEmQualquerParte()
{
    // Asked for, the search finds the text anywhere in the name, without
    // regard to case, and completes nothing.
    m_busca->setContaining(true);
    QTest::keyClicks(m_busca.get(), "RL");
    QCOMPARE(m_busca->text(), QStringLiteral("RL"));
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 3);
    QTest::keyClicks(m_busca.get(), "o");
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 4);
    QSignalSpy nada(m_busca.get(), &IncrementalSearch::notFound);
    // No name contains "RL%", so "%" is matched as a plain character and the search stays on ID 4.
    QTest::keyClicks(m_busca.get(), "%");
    QCOMPARE(nada.count(), 1);
    QCOMPARE(m_base->clientes.field("ID").asInteger(), 4);
}

QTEST_MAIN(TestIncrementalSearch)
#include "tst_dataaware_search.moc"

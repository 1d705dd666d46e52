/*
 * Runs the second-start check once per answer and window state: a first InstanciaUnica, registered
 * with a window, then a second under the same name, whose Continuar must ask exactly once and
 * return the expected value.
 */
#include "app/InstanciaUnica.h"

#include "support/framework/FakeServices.h"

#include <QTest>
#include <QWidget>

// A second start of the program finds the first: "Não" brings the first
// instance's window forward and ends the new one; "Sim" goes on.
class TestInstanciaUnica : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void segundaPartida_data();
    void segundaPartida();
};

void TestInstanciaUnica::segundaPartida_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("continua");
    QTest::addColumn<bool>("maximizada");
    QTest::newRow("nao traz a primeira") << int(MessageAnswer::No) << false << false;
    QTest::newRow("nao traz a primeira maximizada") << int(MessageAnswer::No) << false << true;
    QTest::newRow("sim abre outra") << int(MessageAnswer::Yes) << true << false;
}

void TestInstanciaUnica::segundaPartida()
{
    QFETCH(int, resposta);
    QFETCH(bool, continua);
    QFETCH(bool, maximizada);
    FakeServices services;
    // The process id in the name keeps separate test runs from finding each other's instance.
    const QString nome = QStringLiteral("relvanta-teste-%1").arg(QCoreApplication::applicationPid());
    QWidget janela;
    // Showing maximised before minimising lets the test check that the window comes back maximised
    // rather than normal.
    if (maximizada)
        janela.showMaximized();
    janela.showMinimized();
    InstanciaUnica primeira(nome);
    QVERIFY(primeira.Continuar());
    primeira.DefinirJanela(&janela);
    QVERIFY(services.prompter->shown.isEmpty());

    // The fake prompter gives this answer to the second instance's question.
    services.prompter->answers = { MessageAnswer(resposta) };
    InstanciaUnica segunda(nome);
    QCOMPARE(segunda.Continuar(), continua);
    QCOMPARE(services.prompter->shown.size(), 1);
    QCOMPARE(
        services.prompter->shown.first().text, QStringLiteral("O RELVANTA já está aberto, deseja abrir novamente?"));
    if (!continua) {
        // QTRY_VERIFY retries for a while, since the window may be restored only after events are
        // processed.
        QTRY_VERIFY(!janela.isMinimized());
        QCOMPARE(janela.isMaximized(), maximizada);
        QVERIFY(janela.isVisible());
    } else
        QVERIFY(janela.isMinimized());
}

QTEST_MAIN(TestInstanciaUnica)
#include "tst_instanciaunica.moc"

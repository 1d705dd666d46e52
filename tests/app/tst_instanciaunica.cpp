#include "app/InstanciaUnica.h"

#include "support/FakeServices.h"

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
    QTest::newRow("nao traz a primeira") << int(MessageAnswer::No) << false;
    QTest::newRow("sim abre outra") << int(MessageAnswer::Yes) << true;
}

void TestInstanciaUnica::segundaPartida()
{
    QFETCH(int, resposta);
    QFETCH(bool, continua);
    FakeServices services;
    const QString nome = QStringLiteral("relvanta-teste-%1").arg(QCoreApplication::applicationPid());
    QWidget janela;
    janela.showMinimized();
    InstanciaUnica primeira(nome);
    QVERIFY(primeira.Continuar());
    primeira.DefinirJanela(&janela);
    QVERIFY(services.prompter->shown.isEmpty());

    services.prompter->answers = {MessageAnswer(resposta)};
    InstanciaUnica segunda(nome);
    QCOMPARE(segunda.Continuar(), continua);
    QCOMPARE(services.prompter->shown.size(), 1);
    QCOMPARE(services.prompter->shown.first().text,
             QStringLiteral("O RELVANTA já está aberto, deseja abrir novamente?"));
    if (!continua)
        QTRY_VERIFY(!janela.isMinimized());
    else
        QVERIFY(janela.isMinimized());
}

QTEST_MAIN(TestInstanciaUnica)
#include "tst_instanciaunica.moc"

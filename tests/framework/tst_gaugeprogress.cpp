#include "framework/services/Services.h"
#include "framework/ufrmGauge.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

// The progress window's "Cancelar": the work sees the stop between two of
// its steps, the window stays until the work ends, and while it runs the
// other windows take no input.
class TestGaugeProgress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cancelarEntreDoisPassos_data();
    void cancelarEntreDoisPassos();
    void outrasJanelasSemEntrada();
    void progressoComNovaJanela();
    void progressoDoProgramaSemCancelar();
};

void TestGaugeProgress::cancelarEntreDoisPassos_data()
{
    QTest::addColumn<int>("como"); // 0 the button, 1 Esc, 2 closing the window
    QTest::newRow("botão") << 0;
    QTest::newRow("esc") << 1;
    QTest::newRow("fechar") << 2;
}

// The user's stop arrives while the window shows a step (the events of a
// step are processed there); the work stops at the next check.
void TestGaugeProgress::cancelarEntreDoisPassos()
{
    QFETCH(int, como);
    QPointer<TfrmGauge> gauge = new TfrmGauge;
    // A failed check leaves no running window behind to block the next test.
    const auto fim = qScopeGuard([&gauge] {
        if (gauge)
            gauge->finish();
    });
    QCOMPARE(gauge->btnCancelar->text(), QStringLiteral("Cancelar"));
    gauge->start(QStringLiteral("Importando"), 10);
    QVERIFY(!gauge->cancelled());
    QVERIFY(!gauge->isModal());
    QTimer::singleShot(0, gauge, [gauge, como] {
        if (como == 0)
            QTest::mouseClick(gauge->btnCancelar, Qt::LeftButton);
        else if (como == 1) {
            QApplication::setActiveWindow(gauge);
            gauge->btnCancelar->setFocus();
            QTest::keyClick(gauge->btnCancelar, Qt::Key_Escape);
        } else
            gauge->close();
    });
    int passos = 0;
    while (!gauge->cancelled() && passos < 10) {
        gauge->advance();
        ++passos;
    }
    QVERIFY(passos < 10);
    QVERIFY(gauge->cancelled());
    QVERIFY(!gauge->btnCancelar->isEnabled());
    // Still there while the work goes on; it closes when the work ends.
    QVERIFY(gauge->isVisible());
    gauge->finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gauge.isNull());
}

void TestGaugeProgress::outrasJanelasSemEntrada()
{
    QWidget outra;
    auto *botao = new QPushButton(QStringLiteral("Outro"), &outra);
    outra.show();
    int cliques = 0;
    connect(botao, &QPushButton::clicked, [&cliques] { ++cliques; });
    auto *gauge = new TfrmGauge;
    gauge->start(QStringLiteral("Importando"), 2);
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(cliques, 0);
    gauge->finish();
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(cliques, 1);
}

// A Progress that opens a window of its caption at each start and keeps
// the user's stop after the window has gone.
void TestGaugeProgress::progressoComNovaJanela()
{
    QWidget pai;
    GaugeProgress progresso(&pai, QStringLiteral("Importação de Clientes Potenciais"));
    progresso.start(QStringLiteral("Importando Clientes"), 3);
    QPointer<TfrmGauge> janela = progresso.window();
    QVERIFY(janela);
    QCOMPARE(janela->parentWidget(), &pai);
    QCOMPARE(janela->windowTitle(), QStringLiteral("Importação de Clientes Potenciais"));
    QCOMPARE(janela->lblMensagem->text(), QStringLiteral("Importando Clientes"));
    progresso.advance();
    progresso.setText(QStringLiteral("Importando Clientes: 33,33%"));
    QCOMPARE(janela->pbProgresso->value(), 1);
    QCOMPARE(janela->lblMensagem->text(), QStringLiteral("Importando Clientes: 33,33%"));
    janela->btnCancelar->click();
    QVERIFY(progresso.cancelled());
    progresso.finish();
    QVERIFY(!progresso.window());
    QVERIFY(progresso.cancelled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(janela.isNull());

    progresso.start(QStringLiteral("De novo"), 1);
    QVERIFY(!progresso.cancelled());
    QVERIFY(progresso.window() != nullptr);
}

// The program's progress (the creation of a database) is the same window,
// of the program's name, without "Cancelar": that work cannot stop.
void TestGaugeProgress::progressoDoProgramaSemCancelar()
{
    QCoreApplication::setApplicationName(QStringLiteral("Relvanta"));
    Progress &progresso = Services::progress();
    progresso.start(QStringLiteral("Criando o banco de dados"), 2);
    TfrmGauge *janela = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *gauge = qobject_cast<TfrmGauge *>(w); gauge && gauge->isVisible())
            janela = gauge;
    QVERIFY(janela);
    const QPointer<TfrmGauge> aberta = janela;
    QCOMPARE(janela->windowTitle(), QStringLiteral("Relvanta"));
    QCOMPARE(janela->lblMensagem->text(), QStringLiteral("Criando o banco de dados"));
    QVERIFY(!janela->btnCancelar->isVisible());
    progresso.advance();
    QCOMPARE(janela->pbProgresso->value(), 1);
    progresso.finish();
    QVERIFY(!progresso.cancelled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(aberta.isNull());
}

QTEST_MAIN(TestGaugeProgress)
#include "tst_gaugeprogress.moc"

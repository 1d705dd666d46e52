/*
 * Builds the collections dashboard over test modules loaded with PainelFixture's rows. It waits
 * until the calculation has sent its figures, then checks what is shown and where clicks lead. The
 * controller is created inside abrir with m_acoes, so each click test fills its callback before
 * calling abrir. The callbacks open the real collection or attendance window themselves and record
 * the selected clients' names for comparison.
 */
#include "billing/cobranca/AcoesCobranca.h"
#include "billing/painel/CalculoPainel.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "janelas/atendimento/umovAtendimentoClientes.h"
#include "janelas/cobranca/JanelaCobranca.h"
#include "janelas/painel/ControlePainel.h"
#include "janelas/painel/GraficoAtraso.h"
#include "janelas/painel/PainelPrincipal.h"
#include "system/udtmSistema.h"

#include "support/data/PainelFixture.h"
#include "support/janelas/Janelas.h"
#include "support/modulos/ModulosTeste.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QtCharts/QBarSet>
#include <QtCharts/QStackedBarSeries>

// The main window's collections dashboard on PainelFixture's rows, seen by
// the user of attendant 12 (Caio) on 31/01/2024: computed on its own
// thread, shown with or without amounts by the user's right, and clicked
// through to the collection and attendance windows.
class TestPainel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void direitos_data();
    void direitos();
    void barraAbreCobranca_data();
    void barraAbreCobranca();
    void linhaAbreAtendimento();

private:
    TdtmSistema &sistema() { return m_modulos->sistema(); }
    // The dashboard in a window, its figures computed.
    void abrir();
    static QStringList nomes(Dataset &lista);

    std::unique_ptr<ModulosTeste> m_modulos;
    std::unique_ptr<QMainWindow> m_janela;
    ControlePainel *m_controle = nullptr;
    // The callbacks here capture a test's locals by reference. init resets them, so none of them
    // reaches the next test.
    ControlePainel::Acoes m_acoes;
};

void TestPainel::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes = ModulosTeste::Cobranca();
    // The fixture's rows are created through the options' antes hook, which iniciar receives.
    opcoes.antes = &PainelFixture::Criar;
    QVERIFY(m_modulos->iniciar(opcoes));
    // The current user is attendant 12 in group 1. direitos links its new right to group 1, and
    // linhaAbreAtendimento expects 12 from the first row.
    sistema().IdFuncionarioAtual = 12;
    sistema().IdGrupoAtual = 1;
    m_acoes = {};
}

void TestPainel::cleanup()
{
    // The window goes first: it owns the controller, which works on the modules' system.
    m_janela.reset();
    m_modulos.reset();
}

void TestPainel::abrir()
{
    m_janela = std::make_unique<QMainWindow>();
    m_janela->resize(1280, 900);
    // The window is the controller's parent, so the window deletes it; m_controle is only a
    // pointer to it.
    m_controle = new ControlePainel(sistema(), m_acoes, m_janela.get());
    m_janela->setCentralWidget(m_controle->painel());
    // The spy is attached before Atualizar, so a Calculado sent quickly from the calculation
    // thread is still caught. wait runs the event loop for up to 60 seconds until it arrives.
    QSignalSpy calculado(&m_controle->calculo(), &CalculoPainel::Calculado);
    m_controle->Atualizar();
    QVERIFY(calculado.wait(60000));
    Janelas::Mostrar(*m_janela);
}

QStringList TestPainel::nomes(Dataset &lista)
{
    QStringList lidos;
    // Every row is fetched first so the count covers the whole list. TX_NOME is then collected in
    // list order.
    lista.fetchAll();
    for (int i = 0; i < lista.recordCount(); ++i)
        lidos << lista.valueAt(i, lista.fieldIndex(QStringLiteral("TX_NOME"))).toString();
    return lidos;
}

void TestPainel::direitos_data()
{
    QTest::addColumn<QString>("acesso"); // the group's TP_ACESSO on the collection module
    QTest::addColumn<QString>("vencer7");
    QTest::addColumn<QString>("faixa");
    QTest::addColumn<bool>("recebidos");
    // With "S" each figure carries its amount and the received frame shows. With "N" the same
    // counts come without amounts, for example "3 títulos" instead of "3 títulos\nR$ 100,00".
    QTest::newRow("permitido") << "S"
                               << "3 títulos\nR$ 100,00"
                               << "1 a 30 dias\nR$ 1.755,00\n7 títulos" << true;
    QTest::newRow("recusado") << "N"
                              << "3 títulos"
                              << "1 a 30 dias\n7 títulos" << false;
}

void TestPainel::direitos()
{
    QFETCH(QString, acesso);
    QFETCH(QString, vencer7);
    QFETCH(QString, faixa);
    QFETCH(bool, recebidos);
    Connection &banco = sistema().IBODatabase;
    // Access 900 carries the dashboard's right and is granted to group 1, the current group, with
    // the row's TP_ACESSO.
    QVERIFY(banco.execute(QStringLiteral("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (900, ?)"),
        { ControlePainel::DireitoCobranca }));
    QVERIFY(banco.execute(
        QStringLiteral("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (1, 900, ?)"),
        { acesso }));
    // Read again, as at a login.
    sistema().tblAcessos->close();
    sistema().tblGruposAcessos->close();
    abrir();
    PainelPrincipal &painel = *m_controle->painel();
    QCOMPARE(painel.lblVencer7->text(), vencer7);
    QCOMPARE(painel.grfAtraso->Rotulo(0), faixa);
    // The frame around the received figure is what is hidden. isVisibleTo judges it against the
    // dashboard rather than the screen.
    QCOMPARE(painel.lblRecebidos->parentWidget()->isVisibleTo(&painel), recebidos);
    QCOMPARE(painel.lblAtualizado->text(), QStringLiteral("Atualizado às 14:05"));
    // Every figure has a name for screen readers.
    QCOMPARE(painel.lblVencer7->accessibleName(), QStringLiteral("A vencer em 7 dias"));
    // The chart's description starts with the first range's label, its lines joined by ", ". When
    // access is allowed it reads "1 a 30 dias, R$ 1.755,00, 7 títulos".
    QVERIFY(painel.grfAtraso->accessibleDescription().startsWith(QString(faixa).replace(u'\n', QStringLiteral(", "))));
}

void TestPainel::barraAbreCobranca_data()
{
    // The range index is counted from 0. An empty upper bound marks the open-ended last range, as
    // in "mais de 180" at index 4.
    QTest::addColumn<int>("faixa");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QStringList>("clientes");
    QTest::newRow("1 a 30") << 0 << "1"
                            << "30" << QStringList { "Alice", "Bruno", "Carlos", "Daniela", "Eva" };
    QTest::newRow("61 a 90") << 2 << "61"
                             << "90" << QStringList { "Alice", "Eva" };
    QTest::newRow("mais de 180") << 4 << "181"
                                 << "" << QStringList { "Eva" };
}

// A click on a bar opens "Cobrança Telefônica" with the range's selection made.
void TestPainel::barraAbreCobranca()
{
    QFETCH(int, faixa);
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(QStringList, clientes);
    QStringList selecionados;
    QStringList campos;
    // The callback builds the collection window and applies the range itself. It records the
    // selected clients and the two delay fields, plus "A Vencer" when that box is checked; the
    // expectation is that the box is unchecked.
    m_acoes.abrirCobranca = [&](QWidget *pai, const FiltroCobranca &filtro) {
        TmovCobranca janela(sistema(), *m_modulos->relvanta, *m_modulos->fiscaloria, AcoesCobranca {}, pai);
        janela.show();
        janela.SelecionarFaixa(filtro);
        selecionados = nomes(*m_modulos->fiscaloria->tblClientes);
        const auto campo = [&](const char *nome) { return janela.findChild<QLineEdit *>(QLatin1String(nome))->text(); };
        campos << campo("edtAtrasoInicial") << campo("edtAtrasoFinal")
               << (janela.findChild<QCheckBox *>(QStringLiteral("edtAVencer"))->isChecked() ? "A Vencer" : "");
    };
    abrir();
    GraficoAtraso &grafico = *m_controle->painel()->grfAtraso;
    QStackedBarSeries *serie = grafico.serie();
    // The click lands half way up set faixa's bar at x = faixa. For "61 a 90" that is set 2's
    // value at index 2, halved, mapped from chart values to the scene and then to viewport pixels.
    const QPointF meio
        = grafico.chart()->mapToPosition(QPointF(faixa, serie->barSets().at(faixa)->at(faixa) / 2), serie);
    QTest::mouseClick(grafico.viewport(), Qt::LeftButton, {}, grafico.mapFromScene(grafico.chart()->mapToScene(meio)));
    QCOMPARE(campos, QStringList({ de, ate, "" }));
    QCOMPARE(selecionados, clientes);
}

// A row of follow-ups opens "Atendimento a Clientes" on the attendant's
// clients with pending follow-ups; the user's own attendant comes first.
void TestPainel::linhaAbreAtendimento()
{
    int escolhido = -1;
    QStringList selecionados;
    m_acoes.abrirAgendamentos = [&](QWidget *pai, int idFuncionario) {
        escolhido = idFuncionario;
        TmovAtendimentoClientes janela(sistema(), *m_modulos->fiscaloria, *m_modulos->relvanta, *m_modulos->merka, pai);
        janela.SelecionarPor(
            [&](Dataset &lista) { return PainelCobranca::MontarAgendados(idFuncionario, QDate(2024, 1, 31), lista); });
        selecionados = nomes(*m_modulos->fiscaloria->tblClientes);
    };
    abrir();
    QTableWidget &grade = *m_controle->painel()->grdAgendamentos;
    // Row 0 is the user's attendant, Caio, and the row for clients with no attendant comes third.
    QCOMPARE(grade.item(0, 0)->text(), QStringLiteral("Caio"));
    QCOMPARE(grade.item(2, 0)->text(), QStringLiteral("Sem atendente"));
    // Row 0 is clicked in its second column and row 1 in its first, so both columns open the
    // window. They select Alice and Daniela for attendant 12, then Alice and Carlos for attendant
    // 10.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualItemRect(grade.item(0, 1)).center());
    QCOMPARE(escolhido, 12);
    QCOMPARE(selecionados, QStringList({ "Alice", "Daniela" }));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualItemRect(grade.item(1, 0)).center());
    QCOMPARE(escolhido, 10);
    QCOMPARE(selecionados, QStringList({ "Alice", "Carlos" }));
}

QTEST_MAIN(TestPainel)
#include "tst_painel.moc"

/*
 * Tests the settlement window and the change window over the BaixaFixture database, driving them
 * as a clerk would. Results are read back from the window's controls and straight from
 * FSC_RECEBIMENTOS. JanelaBaixaTeste holds the test system, the data module and the open window:
 * init starts it, cleanup closes it, and abrir opens the window on a receivable by key. Text goes
 * in through digitar so that focus and key events reach the data-aware edits, and combo choices go
 * through escolher, which also emits activated as a real pick does. Modal windows opened by a
 * button or by Baixar are handled by ModalScript steps registered before the call.
 */
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataLookupComboBox.h"
#include "janelas/baixa/ucadAssinantesBaixa.h"
#include "janelas/baixa/ucadAssinantesTroco.h"

#include "support/framework/Controle.h"
#include "support/framework/ModalScript.h"
#include "support/janelas/JanelaBaixaTeste.h"
#include "support/system/BaixaFixture.h"
#include "support/system/SistemaTeste.h"

#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

// The settlement and change windows on a real database, as the clerk uses
// them: a receivable paid in full, paid on a proportional document value,
// split over two forms, a negative amount refused, the change with enough
// and with too little cash, cancelling, the receiving account of an
// agreement's entry, and the window opened on a receivable by its key.
class TestBaixa : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aoMostrar();
    void baixaCompleta();
    void baixaProporcional_data();
    void baixaProporcional();
    void divisaoEmDuasFormas();
    void valorNegativoRecusado();
    void cancelarDescarta();
    void contaRecebimentoDaEntrada_data();
    void contaRecebimentoDaEntrada();
    void recebimentoSemDataDeBaixa();
    void baixarPelaChave();
    void trocoInsuficiente();
    void trocoPelaJanela();

private:
    TdtmSistema &sistema() { return *m_baixa.teste->sistema; }
    Dataset &recebimentos() { return *m_baixa.fiscaloria->tblRecebimentos; }
    TcadAssinantesBaixa &abrir(int id = BaixaFixture::Recebimento);
    static void escolher(QComboBox *combo, int id);
    static void digitar(QLineEdit *campo, const QString &texto);
    void preencherContas();
    QVariant coluna(const char *campo, int id = BaixaFixture::Recebimento)
    {
        // Reads one column from the database rather than from the dataset the window edits, so it
        // shows only what was posted. The column name is formatted into the statement, the id is
        // bound as a parameter, and value(0) takes the single selected column.
        return sistema()
            .IBODatabase
            .selectRow(
                QStringLiteral("SELECT %1 FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?").arg(QLatin1String(campo)),
                { id })
            .value(0);
    }

    // Holds the test system, the data module and the window for one test; it is started in init
    // and closed in cleanup.
    JanelaBaixaTeste m_baixa;
};

namespace {

// A control of a window, by name.
template <class T> T *C(QWidget *janela, const char *nome)
{
    return Controle<T>(janela, nome);
}

} // namespace

void TestBaixa::init()
{
    QVERIFY(m_baixa.iniciar());
}

void TestBaixa::cleanup()
{
    m_baixa.encerrar();
}

TcadAssinantesBaixa &TestBaixa::abrir(int id)
{
    return m_baixa.abrir(id, false);
}

void TestBaixa::escolher(QComboBox *combo, int id)
{
    // A missing id fails with the id in the message instead of silently clearing the box.
    const int indice = combo->findData(id);
    QVERIFY2(indice >= 0, qPrintable(QString::number(id)));
    combo->setCurrentIndex(indice);
    // activated is emitted by hand because setCurrentIndex alone emits only currentIndexChanged,
    // and the window may react to user picks only.
    Q_EMIT combo->activated(indice);
}

void TestBaixa::digitar(QLineEdit *campo, const QString &texto)
{
    // Focus comes first so the edit's focus handling runs, and select-all makes the first typed
    // character replace the old text. Characters are then sent one at a time as key events so that
    // the edit's own input handling sees each one.
    campo->setFocus();
    campo->selectAll();
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void TestBaixa::preencherContas()
{
    // The three choices every confirm here needs: the revenue account, the cash desk as receiving
    // account, and form 1 for the first payment.
    escolher(C<DataLookupComboBox>(m_baixa.janela.get(), "cbxContaReceita"), BaixaFixture::ContaReceita);
    escolher(C<DataLookupComboBox>(m_baixa.janela.get(), "cbxContaRecebimento"), BaixaFixture::ContaCaixa);
    escolher(C<DataLookupComboBox>(m_baixa.janela.get(), "cbxForma1"), 1);
}

void TestBaixa::aoMostrar()
{
    abrir();
    QCOMPARE(m_baixa.janela->windowTitle(), QStringLiteral("Baixa de Recebimentos"));
    // The window opens ready to edit, with Confirmar and Cancelar shown and Fechar hidden.
    QVERIFY(C<QWidget>(m_baixa.janela.get(), "pnlBaixa")->isEnabled());
    QVERIFY(C<QPushButton>(m_baixa.janela.get(), "btnConfirmar")->isVisible());
    QVERIFY(C<QPushButton>(m_baixa.janela.get(), "btnCancelar")->isVisible());
    QVERIFY(!C<QPushButton>(m_baixa.janela.get(), "btnFechar")->isVisible());
    QCOMPARE(m_baixa.janela->mnuPrincipal->actions().first()->text(), QStringLiteral("&Opções"));
    QCOMPARE(m_baixa.janela->mnuCalculoProporcional->text(), QStringLiteral("Cálculo &Proporcional"));
    // A settlement date: the document is not changed, the discount is the
    // settlement's, the revenue account comes first.
    QVERIFY(C<DataLineEdit>(m_baixa.janela.get(), "edtValorDocumento")->isReadOnly());
    QVERIFY(C<DataLineEdit>(m_baixa.janela.get(), "edtVencimento")->isReadOnly());
    QCOMPARE(C<DataLineEdit>(m_baixa.janela.get(), "edtDesconto")->fieldName(), QStringLiteral("VL_DESCONTO"));
    QVERIFY(!C<DataLineEdit>(m_baixa.janela.get(), "edtMulta")->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), C<DataLookupComboBox>(m_baixa.janela.get(), "cbxContaReceita"));
    // On opening, the amount due and the first form's value both show the whole amount.
    QCOMPARE(C<DataLineEdit>(m_baixa.janela.get(), "edtDevido")->text(), QStringLiteral("103,80"));
    QCOMPARE(C<DataLineEdit>(m_baixa.janela.get(), "edtValor1")->text(), QStringLiteral("103,80"));
    // The status bar first shows the printer's name and switches to the receipt file's path once a
    // receiving account is chosen.
    QCOMPARE(m_baixa.janela->stbStatus()->currentMessage(), sistema().Impressora40.nome);
    escolher(C<DataLookupComboBox>(m_baixa.janela.get(), "cbxContaRecebimento"), BaixaFixture::ContaCaixa);
    QCOMPARE(m_baixa.janela->stbStatus()->currentMessage(), m_baixa.teste->programa.file(QStringLiteral("recibo.txt")));
}

void TestBaixa::baixaCompleta()
{
    abrir();
    // Typing the fine again recomputes the amount due with the slip fee.
    digitar(C<DataLineEdit>(m_baixa.janela.get(), "edtMulta"), QStringLiteral("2,00"));
    QCOMPARE(C<DataLineEdit>(m_baixa.janela.get(), "edtDevido")->text(), QStringLiteral("103,80"));
    preencherContas();
    QCOMPARE(C<DataLineEdit>(m_baixa.janela.get(), "edtValor1")->text(), QStringLiteral("103,80"));
    // Confirming must show no message, accept and hide the window, and disable the panel.
    C<QPushButton>(m_baixa.janela.get(), "btnConfirmar")->click();
    QCOMPARE(m_baixa.teste->services.prompter->texts(), QStringList());
    QCOMPARE(m_baixa.janela->result(), int(QDialog::Accepted));
    QVERIFY(!m_baixa.janela->isVisible());
    QVERIFY(!C<QWidget>(m_baixa.janela.get(), "pnlBaixa")->isEnabled());
    QCOMPARE(coluna("TP_SITUACAO").toString(), QStringLiteral("B"));
    // The stored received value (102,30) and the first form's value (103,80) differ by 1,50, so
    // both columns are checked separately.
    QCOMPARE(coluna("VL_RECEBIMENTO").toDouble(), 102.3);
    QCOMPARE(coluna("VL_FORMA_1").toDouble(), 103.8);
    QCOMPARE(coluna("ID_FORMA_CREDITO_1").toInt(), 1);
    QCOMPARE(coluna("ID_CONTA_CREDITO").toInt(), BaixaFixture::ContaCaixa);
    QCOMPARE(coluna("ID_CONTA_RECEITA").toInt(), BaixaFixture::ContaReceita);
}

void TestBaixa::baixaProporcional_data()
{
    // dias is what the prompter types into the proportional box; pago is the value then typed into
    // the first form.
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<double>("documento");
    QTest::addColumn<double>("recebido");
    // With 15 days the document drops from 100 to 50 and the received value from 102,3 to 52,3,
    // both by 50.
    QTest::newRow("15 dias") << "15"
                             << "53,80" << 50.0 << 52.3;
    // Cancelling the box (it gives back "0") leaves the document whole.
    QTest::newRow("cancelado") << "0"
                               << "103,80" << 100.0 << 102.3;
}

void TestBaixa::baixaProporcional()
{
    QFETCH(QString, dias);
    QFETCH(QString, pago);
    QFETCH(double, documento);
    QFETCH(double, recebido);
    abrir();
    // The test prompter answers the input box with the row's text; the texts check then shows the
    // box was asked exactly once.
    m_baixa.teste->services.prompter->typed = QStringList { dias };
    m_baixa.janela->mnuCalculoProporcional->trigger();
    QCOMPARE(m_baixa.teste->services.prompter->texts(), QStringList { "Cálculo Proporcional\nNúmero de Dias" });
    preencherContas();
    digitar(C<DataLineEdit>(m_baixa.janela.get(), "edtValor1"), pago);
    C<QPushButton>(m_baixa.janela.get(), "btnConfirmar")->click();
    // Still a single text after confirming, so the confirm added no message.
    QCOMPARE(m_baixa.teste->services.prompter->texts().size(), 1);
    QCOMPARE(m_baixa.janela->result(), int(QDialog::Accepted));
    QCOMPARE(coluna("VL_DOCUMENTO").toDouble(), documento);
    QCOMPARE(coluna("VL_RECEBIMENTO").toDouble(), recebido);
    QCOMPARE(coluna("TP_SITUACAO").toString(), QStringLiteral("B"));
}

void TestBaixa::divisaoEmDuasFormas()
{
    abrir();
    digitar(C<DataLineEdit>(m_baixa.janela.get(), "edtJuros"), QStringLiteral("0,30"));
    preencherContas();
    digitar(C<DataLineEdit>(m_baixa.janela.get(), "edtValor1"), QStringLiteral("60,00"));
    // Moving focus on to the next form fills its value with what is left: 103,80 − 60,00 = 43,80,
    // and after typing 40,00 the third gets 43,80 − 40,00 = 3,80.
    C<DataLookupComboBox>(m_baixa.janela.get(), "cbxForma2")->setFocus();
    QCOMPARE(C<DataLineEdit>(m_baixa.janela.get(), "edtValor2")->text(), QStringLiteral("43,80"));
    digitar(C<DataLineEdit>(m_baixa.janela.get(), "edtValor2"), QStringLiteral("40,00"));
    C<DataLookupComboBox>(m_baixa.janela.get(), "cbxForma3")->setFocus();
    QCOMPARE(C<DataLineEdit>(m_baixa.janela.get(), "edtValor3")->text(), QStringLiteral("3,80"));
    // The second form was not chosen.
    C<QPushButton>(m_baixa.janela.get(), "btnConfirmar")->click();
    // Confirm stops at the missing form: one message, focus on cbxForma2, the window still open
    // and the receivable still in edit.
    QCOMPARE(m_baixa.teste->services.prompter->texts(), QStringList { "Selecione a Forma de Pagamento 2" });
    QCOMPARE(QApplication::focusWidget(), C<DataLookupComboBox>(m_baixa.janela.get(), "cbxForma2"));
    QVERIFY(m_baixa.janela->isVisible());
    QVERIFY(recebimentos().isEditing());
}

void TestBaixa::valorNegativoRecusado()
{
    abrir();
    preencherContas();
    // Both forms are chosen, so only the sign of the second value is left to refuse; 150,00 and
    // −47,70 add up to 102,30.
    escolher(C<DataLookupComboBox>(m_baixa.janela.get(), "cbxForma2"), 2);
    digitar(C<DataLineEdit>(m_baixa.janela.get(), "edtValor1"), QStringLiteral("150,00"));
    digitar(C<DataLineEdit>(m_baixa.janela.get(), "edtValor2"), QStringLiteral("-47,70"));
    C<QPushButton>(m_baixa.janela.get(), "btnConfirmar")->click();
    QCOMPARE(m_baixa.teste->services.prompter->texts(), QStringList { "O Valor Recebido 2 não pode ser negativo" });
    QCOMPARE(QApplication::focusWidget(), C<DataLineEdit>(m_baixa.janela.get(), "edtValor2"));
    QVERIFY(m_baixa.janela->isVisible());
    QVERIFY(recebimentos().isEditing());
    // Nothing was posted: the stored situation is still A.
    QCOMPARE(coluna("TP_SITUACAO").toString(), QStringLiteral("A"));
}

void TestBaixa::cancelarDescarta()
{
    abrir();
    preencherContas();
    digitar(C<DataLineEdit>(m_baixa.janela.get(), "edtMulta"), QStringLiteral("9,00"));
    // Cancel discards the typed fine: the dataset leaves edit mode with its earlier 2,0, and
    // neither the fine nor the revenue account reached the database.
    C<QPushButton>(m_baixa.janela.get(), "btnCancelar")->click();
    QCOMPARE(m_baixa.janela->result(), int(QDialog::Rejected));
    QVERIFY(!recebimentos().isEditing());
    QCOMPARE(recebimentos().value(QStringLiteral("VL_MULTA")).toDouble(), 2.0);
    QVERIFY(coluna("ID_CONTA_RECEITA").isNull());
    QCOMPARE(coluna("VL_MULTA").toDouble(), 2.0);
}

void TestBaixa::contaRecebimentoDaEntrada_data()
{
    // negar takes a right away from the clerk before opening; conta is the receivable's stored
    // receiving account, a null QVariant meaning none; habilitada says whether cbxContaRecebimento
    // can be changed. The rows expect it locked only when the right is missing and an account is
    // already set.
    QTest::addColumn<bool>("negar");
    QTest::addColumn<QVariant>("conta");
    QTest::addColumn<bool>("habilitada");
    QTest::newRow("sem direito, entrada sem conta") << true << QVariant() << true;
    QTest::newRow("sem direito, com conta") << true << QVariant(BaixaFixture::ContaBanco) << false;
    QTest::newRow("com direito") << false << QVariant(BaixaFixture::ContaBanco) << true;
}

void TestBaixa::contaRecebimentoDaEntrada()
{
    QFETCH(bool, negar);
    QFETCH(QVariant, conta);
    QFETCH(bool, habilitada);
    if (negar)
        QVERIFY(BaixaFixture::NegarDireito(sistema(), 901, QStringLiteral("OND.01.01.20.01")));
    // The account is written straight into the table so that the window loads it on opening.
    QVERIFY(sistema().IBODatabase.execute(
        QStringLiteral("UPDATE FSC_RECEBIMENTOS SET ID_CONTA_CREDITO = ? WHERE ID_RECEBIMENTO = ?"),
        { conta, BaixaFixture::Recebimento }));
    abrir();
    QCOMPARE(C<DataLookupComboBox>(m_baixa.janela.get(), "cbxContaRecebimento")->isEnabled(), habilitada);
    if (!habilitada)
        return;
    // The clerk without the right settles the entry on the cash desk.
    preencherContas();
    // In the enabled rows preencherContas picked the cash desk, and that choice has to be stored
    // over the bank account or the null.
    C<QPushButton>(m_baixa.janela.get(), "btnConfirmar")->click();
    QCOMPARE(m_baixa.janela->result(), int(QDialog::Accepted));
    QCOMPARE(coluna("ID_CONTA_CREDITO").toInt(), BaixaFixture::ContaCaixa);
}

void TestBaixa::recebimentoSemDataDeBaixa()
{
    // With this right denied and the receivable not yet settled, the document fields become
    // editable, the discount edit switches to the fixed slip discount, and every settlement field
    // is locked.
    QVERIFY(BaixaFixture::NegarDireito(sistema(), 902, QStringLiteral("OND.01.01.29")));
    abrir(BaixaFixture::RecebimentoAberto);
    QVERIFY(!C<DataLineEdit>(m_baixa.janela.get(), "edtVencimento")->isReadOnly());
    QVERIFY(!C<DataLineEdit>(m_baixa.janela.get(), "edtValorDocumento")->isReadOnly());
    QVERIFY(!C<DataLineEdit>(m_baixa.janela.get(), "edtDocumento")->isReadOnly());
    QCOMPARE(
        C<DataLineEdit>(m_baixa.janela.get(), "edtDesconto")->fieldName(), QStringLiteral("VL_BOLETO_DESCONTO_FIXO"));
    QVERIFY(!C<DataLineEdit>(m_baixa.janela.get(), "edtDesconto")->isReadOnly());
    QVERIFY(C<DataLineEdit>(m_baixa.janela.get(), "edtMulta")->isReadOnly());
    QCOMPARE(C<DataLineEdit>(m_baixa.janela.get(), "edtMulta")->focusPolicy(), Qt::NoFocus);
    QVERIFY(C<DataLineEdit>(m_baixa.janela.get(), "edtJuros")->isReadOnly());
    QVERIFY(C<DataLineEdit>(m_baixa.janela.get(), "edtValor1")->isReadOnly());
    QVERIFY(C<DataLookupComboBox>(m_baixa.janela.get(), "cbxForma1")->isReadOnly());
    QVERIFY(C<DataLineEdit>(m_baixa.janela.get(), "edtDataRecebimento")->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), C<DataLineEdit>(m_baixa.janela.get(), "edtVencimento"));
    // Typing the fine changes nothing due while there is no settlement date.
    QVERIFY(recebimentos().value(QStringLiteral("VL_RECEBIMENTO")).isNull());
}

void TestBaixa::baixarPelaChave()
{
    ModalScript roteiro;
    // Baixar opens the window modally on the given key; this step checks what it shows, then fills
    // and confirms it.
    roteiro.then([this](QWidget *janela) {
        auto *baixa = qobject_cast<TcadAssinantesBaixa *>(janela);
        QVERIFY(baixa);
        QCOMPARE(C<DataLineEdit>(baixa, "edtDataRecebimento")->text(), QStringLiteral("31/01/2024"));
        QCOMPARE(C<DataLineEdit>(baixa, "edtValor1")->text(), QStringLiteral("90,00"));
        escolher(C<DataLookupComboBox>(baixa, "cbxContaReceita"), BaixaFixture::ContaReceita);
        escolher(C<DataLookupComboBox>(baixa, "cbxContaRecebimento"), BaixaFixture::ContaCaixa);
        escolher(C<DataLookupComboBox>(baixa, "cbxForma1"), 1);
        C<QPushButton>(baixa, "btnConfirmar")->click();
    });
    // Baixar returns the dialog's result: Accepted after the step confirms, and Rejected for a key
    // the fixture does not have.
    QCOMPARE(TcadAssinantesBaixa::Baixar(*m_baixa.fiscaloria, BaixaFixture::RecebimentoAberto), int(QDialog::Accepted));
    QVERIFY(roteiro.finished());
    QCOMPARE(coluna("TP_SITUACAO", BaixaFixture::RecebimentoAberto).toString(), QStringLiteral("B"));
    QCOMPARE(coluna("VL_RECEBIMENTO", BaixaFixture::RecebimentoAberto).toDouble(), 90.0);
    QCOMPARE(TcadAssinantesBaixa::Baixar(*m_baixa.fiscaloria, 9999), int(QDialog::Rejected));
}

void TestBaixa::trocoInsuficiente()
{
    // The change window on its own, with 102,30 settled and the received amount still to be typed.
    TcadAssinantesTroco troco(Money::parse(u"102,30").value());
    troco.show();
    QVERIFY(QTest::qWaitForWindowActive(&troco));
    QCOMPARE(troco.windowTitle(), QStringLiteral("Troco"));
    QCOMPARE(C<QLineEdit>(&troco, "edtBaixado")->text(), QStringLiteral("102,30"));
    QVERIFY(C<QLineEdit>(&troco, "edtBaixado")->isReadOnly());
    QCOMPARE(C<QLineEdit>(&troco, "edtBaixado")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(QApplication::focusWidget(), C<QLineEdit>(&troco, "edtRecebido"));
    digitar(C<QLineEdit>(&troco, "edtRecebido"), QStringLiteral("100,00"));
    // Moving focus to OK triggers the check: 100,00 against 102,30 gives the shortfall message
    // with 2,30 and leaves the change empty.
    C<QPushButton>(&troco, "btnOK")->setFocus();
    QCOMPARE(m_baixa.teste->services.prompter->texts(), QStringList { "Valor Recebido insuficiente: faltam 2,30" });
    QCOMPARE(C<QLineEdit>(&troco, "edtTroco")->text(), QString());
    digitar(C<QLineEdit>(&troco, "edtRecebido"), QStringLiteral("120,00"));
    C<QPushButton>(&troco, "btnOK")->setFocus();
    // 120,00 − 102,30 = 17,70, and no new message is added.
    QCOMPARE(C<QLineEdit>(&troco, "edtTroco")->text(), QStringLiteral("17,70"));
    QCOMPARE(m_baixa.teste->services.prompter->texts().size(), 1);
    C<QPushButton>(&troco, "btnOK")->click();
    QCOMPARE(troco.result(), int(QDialog::Accepted));
}

void TestBaixa::trocoPelaJanela()
{
    abrir();
    ModalScript roteiro;
    roteiro.then([](QWidget *janela) {
        auto *troco = qobject_cast<TcadAssinantesTroco *>(janela);
        QVERIFY(troco);
        QCOMPARE(C<QLineEdit>(troco, "edtBaixado")->text(), QStringLiteral("103,80"));
        // Here the text is set directly and CalcularTroco called in place of typing and moving
        // focus: 110,00 − 103,80 = 6,20.
        C<QLineEdit>(troco, "edtRecebido")->setText(QStringLiteral("110,00"));
        troco->CalcularTroco();
        QCOMPARE(C<QLineEdit>(troco, "edtTroco")->text(), QStringLiteral("6,20"));
        C<QPushButton>(troco, "btnOK")->click();
    });
    C<QPushButton>(m_baixa.janela.get(), "btnTroco")->click();
    QVERIFY(roteiro.finished());
    // Accepting the change window leaves the receivable still in edit in the settlement window.
    QVERIFY(recebimentos().isEditing());
}

QTEST_MAIN(TestBaixa)
#include "tst_baixa.moc"

/*
 * Exercises three bank-collection windows on a fresh database. Each test starts from `init`, which
 * builds an empty system, loads the collection fixture, sets the current user id to 7 and creates
 * a temporary folder. `configurar` saves account 1's settings directly with that folder, so the
 * remittance and return tests have a layout and a place for files. The keyboard test instead saves
 * through the window and reads the stored configuration back with `CobrancaBancaria::Ler`.
 * Screenshots are written only when the `RELVANTA_CAPTURAS` environment variable names a folder.
 */
#include "billing/bancaria/ConfiguracaoCobrancaBancaria.h"
#include "billing/bancaria/RemessaBancaria.h"
#include "data/Connection.h"
#include "janelas/bancaria/JanelaCobrancaBancaria.h"
#include "janelas/bancaria/JanelaRemessaBancaria.h"
#include "janelas/bancaria/JanelaRetornoBancario.h"

#include "support/data/CobrancaBancariaFixture.h"
#include "support/data/RetornoDeRemessa.h"
#include "support/data/TempDir.h"
#include "support/system/SistemaTeste.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The windows of "Cobrança" for the bank's files, offscreen on a real
// database: the account's settings typed from the keyboard and saved (or
// refused with the message), the remittance's preview and its file, the
// return files of the account's folder processed with what each did.
class TestJanelasCobrancaBancaria : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void configuracaoPeloTeclado_data();
    void configuracaoPeloTeclado();
    void remessaEPreviaDosTitulos();
    void retornoDaPastaDaConta();

private:
    // Valid only between `init` and `cleanup`, because the connection belongs to the system that
    // `m_teste` owns.
    Connection &banco() { return m_teste->sistema->IBODatabase; }
    void configurar();
    TempDir &pasta() { return *m_pastaTeste; }
    // Empty when the variable is unset, and each test then skips its screenshot.
    QString capturas() const { return qEnvironmentVariable("RELVANTA_CAPTURAS"); }

    // Reset in `cleanup`. `m_pastaTeste` is not reset there; the next `init` replaces it, which
    // also discards the previous folder object.
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TempDir> m_pastaTeste;
};

void TestJanelasCobrancaBancaria::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    // A failed `QVERIFY` returns from `init`, so the fixture is created only in a system that
    // started empty.
    QVERIFY(m_teste->iniciarVazio());
    QVERIFY(CobrancaBancariaFixture::Criar(banco()));
    // The same id 7 is passed to `Gravar` and `Gerar` elsewhere in the tests.
    m_teste->sistema->IdUsuarioAtual = 7;
    m_pastaTeste = std::make_unique<TempDir>();
}

void TestJanelasCobrancaBancaria::cleanup()
{
    m_teste.reset();
}

void TestJanelasCobrancaBancaria::configurar()
{
    ConfiguracaoCobrancaBancaria c;
    c.idContaBancaria = 1;
    c.layout = Cnab::Layout::Cnab240;
    c.pasta = pasta().path();
    // The test expects an empty message back, so any text returned here fails the test.
    QCOMPARE(CobrancaBancaria::Gravar(banco(), c, 7, QDateTime::currentDateTime()), QString());
}

void TestJanelasCobrancaBancaria::configuracaoPeloTeclado_data()
{
    QTest::addColumn<bool>("comPasta");
    QTest::addColumn<QString>("mensagem");
    // Each row is saved once with the folder typed and once without it; the second is refused with
    // the message that asks for the folder.
    QTest::newRow("gravada") << true << QStringLiteral("Configuração de cobrança bancária gravada.");
    QTest::newRow("sem pasta") << false << QStringLiteral("Informe a pasta dos arquivos de remessa e retorno.");
}

void TestJanelasCobrancaBancaria::configuracaoPeloTeclado()
{
    QFETCH(bool, comPasta);
    QFETCH(QString, mensagem);
    JanelaCobrancaBancaria janela(*m_teste->sistema);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    const auto filho = [&janela](const char *nome) { return janela.findChild<QWidget *>(QLatin1String(nome)); };
    auto *cbxConta = static_cast<QComboBox *>(filho("cbxConta"));
    QWidget *cbxLayout = filho("cbxLayout");
    QWidget *edtPasta = filho("edtPasta");
    QWidget *edtDiasProtesto = filho("edtDiasProtesto");
    QWidget *edtJuros = filho("edtJuros");
    auto *btnGravar = static_cast<QPushButton *>(filho("btnGravar"));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Configuração de Cobrança Bancária"));
    // The fixture's account is already selected when the window opens, so the test types only the
    // other fields.
    QCOMPARE(cbxConta->currentText(), QStringLiteral("BB Cobrança"));
    QVERIFY(filho("lblPadrao")
                ->property("text")
                .toString()
                .contains(QStringLiteral("juros de 0,33% ao dia, multa de 2,00%")));
    // Only the keyboard: the layout chosen by the arrow, the fields by Tab.
    cbxLayout->setFocus();
    // One Down press moves the layout from its starting entry to CNAB 240.
    QTest::keyClick(cbxLayout, Qt::Key_Down);
    QCOMPARE(static_cast<QComboBox *>(cbxLayout)->currentText(), QStringLiteral("CNAB 240"));
    // Each Tab moves to the next field in tab order. The two values typed here are read back as
    // `convenio` ("7654321") and `carteira` ("17").
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7654321"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Checks that the tab order reaches the folder field right after those two fields.
    QCOMPARE(QApplication::focusWidget(), edtPasta);
    if (comPasta)
        QTest::keyClicks(edtPasta, pasta().path());
    edtDiasProtesto->setFocus();
    QTest::keyClicks(edtDiasProtesto, QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Two Tabs from the protest-days field must land on the interest field, so exactly one
    // focusable widget sits between them.
    QCOMPARE(QApplication::focusWidget(), edtJuros);
    // The comma is the decimal separator. "0,5" is read back as `Money::fromUnits(5000)`.
    QTest::keyClicks(edtJuros, QStringLiteral("0,5"));
    if (comPasta && !capturas().isEmpty())
        janela.grab().save(capturas() + QStringLiteral("/configuracao-cobranca-bancaria.png"));
    btnGravar->setFocus();
    // Space on the focused button presses it, so saving also happens through the keyboard only.
    QTest::keyClick(btnGravar, Qt::Key_Space);
    // The prompter records every message shown; exactly one is expected, either the confirmation
    // or the refusal.
    QCOMPARE(m_teste->services.prompter->texts(), QStringList { mensagem });
    const ConfiguracaoCobrancaBancaria c = CobrancaBancaria::Ler(banco(), 1);
    // After a refusal nothing is stored for account 1, so its layout stays unset.
    if (!comPasta) {
        QVERIFY(!c.layout);
        return;
    }
    QCOMPARE(c.layout, std::optional(Cnab::Layout::Cnab240));
    QCOMPARE(c.convenio, QStringLiteral("7654321"));
    QCOMPARE(c.carteira, QStringLiteral("17"));
    QCOMPARE(c.pasta, pasta().path());
    QCOMPARE(c.diasProtesto, 5);
    QCOMPARE(c.percentualJuros, std::optional(Money::fromUnits(5000)));
    // The penalty field was left blank and stays unset rather than zero.
    QVERIFY(!c.percentualMulta);
}

void TestJanelasCobrancaBancaria::remessaEPreviaDosTitulos()
{
    configurar();
    JanelaRemessaBancaria janela(*m_teste->sistema);
    janela.show();
    // A single account node holds the fixture's four titles, which the totals label sums to
    // 660,00.
    QCOMPARE(janela.trvTitulos->topLevelItemCount(), 1);
    QTreeWidgetItem *conta = janela.trvTitulos->topLevelItem(0);
    QCOMPARE(conta->text(0), QStringLiteral("BB Cobrança"));
    QCOMPARE(conta->childCount(), 4);
    QCOMPARE(conta->child(0)->text(0), QStringLiteral("Carlos Araújo"));
    QCOMPARE(janela.lblTotais->text(), QStringLiteral("1 conta(s), 4 título(s), valor total 660,00"));
    if (!capturas().isEmpty())
        janela.grab().save(capturas() + QStringLiteral("/gerar-remessa.png"));
    const QVector<RemessaBancaria::ArquivoEscrito> escritos = janela.Gerar(false);
    // One file is expected because one account had titles.
    QCOMPARE(escritos.size(), 1);
    QVERIFY2(escritos.first().ok(), qPrintable(escritos.first().erro));
    QVERIFY(QFileInfo::exists(escritos.first().caminho));
    QVERIFY(m_teste->services.prompter->texts().first().contains(QStringLiteral("com 4 título(s), valor 660,00")));
    // After generation the account node has no titles left and the button is disabled, so the same
    // titles are not offered again.
    QCOMPARE(janela.trvTitulos->topLevelItem(0)->childCount(), 0);
    QVERIFY(!janela.btnGerar->isEnabled());
}

void TestJanelasCobrancaBancaria::retornoDaPastaDaConta()
{
    configurar();
    // `value(0)` takes the first lot selected for that date; if none was selected it yields a
    // default-constructed lot.
    RemessaBancaria::Lote lote = RemessaBancaria::Selecionar(banco(), QDate(2024, 2, 1)).value(0);
    const RemessaBancaria::ArquivoEscrito e = RemessaBancaria::Gerar(banco(), lote, 7, QDateTime::currentDateTime());
    QVERIFY2(e.ok(), qPrintable(e.erro));
    QFile remessa(e.caminho);
    QVERIFY(remessa.open(QIODevice::ReadOnly));
    // The second of the four occurrences gets these codes; the others are left default.
    RetornoDeRemessa::Ocorrencia recusado;
    recusado.movimento = "03";
    recusado.motivos = "48";
    pasta().write(QStringLiteral("RETORNO.RET"),
        RetornoDeRemessa::Gerar(remessa.readAll(), { {}, recusado, {}, {} }, 3, QDate(2024, 2, 12)));
    // A file that is not a return, which the window must list and reject without stopping the
    // other file.
    pasta().write(QStringLiteral("OUTRO.RET"), "isto não é um retorno\r\n");
    JanelaRetornoBancario janela(*m_teste->sistema);
    janela.show();
    QCOMPARE(janela.lstArquivos->count(), 2);
    QCOMPARE(janela.lstArquivos->item(1)->text(), pasta().file(QStringLiteral("RETORNO.RET")));
    // Results come back in the order of the list, so the first result is OUTRO.RET's refusal.
    const QVector<RetornoBancario::Resultado> r = janela.Processar(false);
    QCOMPARE(r.size(), 2);
    QVERIFY(!r.at(0).ok());
    QVERIFY(r.at(1).ok());
    const QString texto = janela.txtResultado->toPlainText();
    QVERIFY2(texto.contains(QStringLiteral("Arquivo OUTRO.RET recusado.")), qPrintable(texto));
    // Three of the four occurrences are reported paid, and the paid amount matches the titles'
    // value.
    QVERIFY2(texto.contains(QStringLiteral("Pago: 3 título(s), valor 357,50, pago 357,50")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("(confere)")), qPrintable(texto));
    if (!capturas().isEmpty())
        janela.grab().save(capturas() + QStringLiteral("/processar-retorno.png"));
    // The processed file is unchecked; the refused one stays checked.
    QCOMPARE(janela.lstArquivos->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(janela.lstArquivos->item(0)->checkState(), Qt::Checked);
    QVERIFY(janela.btnRelatorio->isEnabled());
}

QTEST_MAIN(TestJanelasCobrancaBancaria)
#include "tst_janelascobrancabancaria.moc"

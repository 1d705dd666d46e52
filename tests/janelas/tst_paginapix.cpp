/*
 * Drives the Pix page of the settings window over an empty test system that holds one bank
 * account, picking an account, typing a key and pressing save. It then reads back through
 * ConfiguracaoPix what was stored. init builds the modules for each data row, and cleanup drops
 * them in the reverse order. The message shown to the clerk is checked through the prompter's
 * recorded texts.
 */
#include "billing/boletos/ConfiguracaoPix.h"
#include "data/Connection.h"
#include "janelas/registros/PaginaPix.h"
#include "janelas/registros/ucadConfiguracao.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmTalvo.h"

#include "support/data/Consulta.h"
#include "support/system/SistemaTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The page "Pix" of "Configuração": what the clerk types for the company
// or a bank account, checked and saved as the BR Code takes it, with the
// company's options; a wrong key is refused with its message.
class TestPaginaPix : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void gravar_data();
    void gravar();

private:
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmTalvo> m_talvo;
    std::unique_ptr<TdtmRelvanta> m_relvanta;
};

void TestPaginaPix::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    TdtmSistema *s = m_teste->iniciarVazio();
    // The rows named "Banco do Centro" find this account by its description in cbxConta.
    QVERIFY(s->IBODatabase.execute(
        "INSERT INTO FSC_CONTASBANCARIAS (ID_CONTABANCARIA, TX_DESCRICAO) VALUES (3, 'Banco do Centro')"));
    m_talvo = std::make_unique<TdtmTalvo>(*s);
    m_relvanta = std::make_unique<TdtmRelvanta>(*s);
}

void TestPaginaPix::cleanup()
{
    // The modules are released before the system they were built on.
    m_relvanta.reset();
    m_talvo.reset();
    m_teste.reset();
}

void TestPaginaPix::gravar_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("mensagem"); // what the clerk is told
    // This is empty when the key is refused: the account must then hold no key, and the checks
    // after the key are skipped.
    QTest::addColumn<QString>("gravada"); // the key stored for the account
    // Punctuation is dropped from the stored key: "11.222.333/0001-81" is stored as
    // "11222333000181". For the phone, the spaces, brackets and hyphen go but the leading plus
    // stays.
    QTest::newRow("empresa, CNPJ") << "Empresa (todas as contas)"
                                   << "11.222.333/0001-81"
                                   << "Configurações do Pix gravadas."
                                   << "11222333000181";
    QTest::newRow("conta, telefone") << "Banco do Centro"
                                     << "+55 (41) 99988-7766"
                                     << "Configurações do Pix gravadas."
                                     << "+5541999887766";
    // A CPF-shaped key whose check digits fail is refused, with its reason as the only message.
    QTest::newRow("chave inválida") << "Banco do Centro"
                                    << "123.456.789-00"
                                    << "Chave Pix inválida: os dígitos verificadores do CPF não conferem."
                                    << "";
}

void TestPaginaPix::gravar()
{
    QFETCH(QString, conta);
    QFETCH(QString, chave);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravada);
    TcadConfiguracao janela(*m_teste->sistema, *m_relvanta->tblConfiguracao, *m_talvo->tblFuncoes);
    janela.show();
    janela.pcConfiguracao->setCurrentWidget(janela.pagPix);
    PaginaPix &p = *janela.pagPix;
    // The account is chosen by its text. A text that is not in the list gives -1, which leaves no
    // item selected.
    p.cbxConta->setCurrentIndex(p.cbxConta->findText(conta));
    QTest::keyClicks(p.edtChave, chave);
    p.edtNome->setText(QStringLiteral("Quorvant Cobranças Ltda"));
    p.edtCidade->setText(QStringLiteral("Curitiba"));
    p.chkBoletos->setChecked(true);
    p.edtMensagem->setPlainText(QStringLiteral("Oi {nome}, Pix: {pix}"));
    // A screenshot of the filled page is taken before saving, only when RELVANTA_CAPTURAS names a
    // folder and the row stores a key.
    const QString capturas = qEnvironmentVariable("RELVANTA_CAPTURAS");
    if (!capturas.isEmpty() && !gravada.isEmpty())
        janela.grab().save(capturas + QStringLiteral("/configuracao-pix.png"));
    p.btnGravarPix->click();
    // Exactly one message is expected after the click: either the success text or the reason for
    // the refusal.
    QCOMPARE(m_teste->services.prompter->texts(), QStringList { mensagem });
    Connection &banco = m_teste->sistema->IBODatabase;
    const int id = p.cbxConta->currentData().toInt();
    QCOMPARE(ConfiguracaoPix::Ler(banco, id).chave, gravada);
    if (gravada.isEmpty())
        return;
    // The name is stored upper-case without accents, and the edit is rewritten to match it.
    QCOMPARE(ConfiguracaoPix::Ler(banco, id).nome, QStringLiteral("QUORVANT COBRANCAS LTDA"));
    QCOMPARE(p.edtNome->text(), QStringLiteral("QUORVANT COBRANCAS LTDA"));
    // The boletos option and the message template are read with no account id.
    QCOMPARE(ConfiguracaoPix::LerOpcoes(banco).boletos, true);
    QCOMPARE(ConfiguracaoPix::Mensagem(banco), QStringLiteral("Oi {nome}, Pix: {pix}"));
}

QTEST_MAIN(TestPaginaPix)
#include "tst_paginapix.moc"

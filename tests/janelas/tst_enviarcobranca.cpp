/*
 * Drives the "Enviar cobrança" actions of the TmovCobranca window against the Cobranca test
 * modules. init adjusts the seeded data so client 1's receivables are bank slips on plan account
 * 601, saves the company's Pix configuration and opens the window on client 1 with receivable 1001
 * as the current row. Each test presses a send button. debitoPorWhatsAppECopia lets a ModalScript
 * handle the DialogoEnviarCobranca dialog, while parcelaSemAcordoConfirmado checks the refusals
 * that stop the dialog from opening. Outcomes are read from the launcher's opened links, the
 * clipboard, the prompter's messages and the client history table.
 */
#include "billing/boletos/ConfiguracaoPix.h"
#include "billing/cobranca/AcoesCobranca.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "janelas/cobranca/DialogoEnviarCobranca.h"
#include "janelas/cobranca/JanelaCobranca.h"
#include "relationship/udtmRelvanta.h"
#include "system/udtmSistema.h"

#include "support/data/Consulta.h"
#include "support/framework/Controle.h"
#include "support/framework/ModalScript.h"
#include "support/modulos/ModulosTeste.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

// "Enviar cobrança" of "Cobrança Telefônica", as the clerk uses it: the
// current debt opens the dialog with its Pix and digitable line, each way of
// sending works from its button and writes the client's history; an
// instalment of an agreement not yet confirmed is refused with a message.
class TestEnviarCobranca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void debitoPorWhatsAppECopia();
    void parcelaSemAcordoConfirmado();

private:
    TdtmSistema &sistema() { return *m_modulos->teste.sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    QVariant ler(const QString &sql) { return Consulta::Valor(banco(), sql); }
    // Finds a control of the cobrança window by object name, so it is only valid after init has
    // built m_janela.
    template <typename T> T *c(const char *nome) { return Controle<T>(m_janela.get(), nome); }

    std::unique_ptr<ModulosTeste> m_modulos;
    std::unique_ptr<TmovCobranca> m_janela;
};

void TestEnviarCobranca::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    QVERIFY(m_modulos->iniciar(ModulosTeste::Cobranca()));
    // The employee id that the history rows must carry, checked by the count query in
    // debitoPorWhatsAppECopia.
    sistema().IdFuncionarioAtual = 10;
    // Carlos's debts on bank account 1, which prints Itaú slips; the
    // company receives by Pix.
    for (const char *sql : { "UPDATE FSC_CLIENTES SET TX_CELULAR = '(19) 99876-5432' WHERE ID_CLIENTE = 1",
             "UPDATE FSC_RECEBIMENTOS SET CD_CREDITO = CAST(ID_RECEBIMENTO AS VARCHAR(10)), ID_CONTA_CREDITO = 601",
             "UPDATE FSC_PLANOCONTAS SET CD_CLASSIFICACAO = '1.1.2', TP_CONTACORRENTE = 'S', TP_SITUACAO = 'A' "
             "WHERE ID_PLANOCONTA = 601",
             "UPDATE FSC_CONFIGURACAO SET CD_CONTA_CONTASBANCARIAS = '1.1.2', CD_CONTA_CONTASCAIXA = '1.1.1'",
             "UPDATE FSC_CONTASBANCARIAS SET TP_COBRANCA = 'B', CD_COBRANCA = '341-109', CD_AGENCIA = '1234', "
             "CD_AGENCIA_DV = '5', CD_CONTA = '12345', CD_CONTA_DV = '6', CD_BANCO = '341', CD_BANCO_DV = '7' "
             "WHERE ID_CONTABANCARIA = 1" })
        QVERIFY2(banco().execute(QString::fromUtf8(sql)), sql);
    // Gravar returns an empty string when it succeeds. Any other text is its error and fails the
    // comparison.
    QCOMPARE(ConfiguracaoPix::Gravar(banco(), ConfiguracaoPix::Empresa,
                 { QStringLiteral("11.222.333/0001-81"), QStringLiteral("Quorvant"), QStringLiteral("Santos") }, 7,
                 QDateTime::currentDateTime()),
        QString());
    m_janela
        = std::make_unique<TmovCobranca>(sistema(), *m_modulos->relvanta, *m_modulos->fiscaloria, AcoesCobranca {});
    m_janela->show();
    // Visualizar loads the client list, which must happen before tblClientes can be positioned on
    // client 1.
    c<QPushButton>("btnVisualizar")->click();
    QVERIFY(m_modulos->fiscaloria->tblClientes->locate(QStringLiteral("ID_CLIENTE"), 1));
    m_janela->AbrirCliente();
    // Receivable 1001 becomes the current debt, the one that btnEnviarDebito sends.
    QVERIFY(m_modulos->fiscaloria->tblClientesRecebimentos->locate(QStringLiteral("ID_RECEBIMENTO"), 1001));
}

void TestEnviarCobranca::cleanup()
{
    m_janela.reset();
    m_modulos.reset();
}

void TestEnviarCobranca::debitoPorWhatsAppECopia()
{
    QString pix;
    QString linha;
    ModalScript roteiro;
    roteiro.then([&](QWidget *janela) {
        auto *dialogo = qobject_cast<DialogoEnviarCobranca *>(janela);
        QVERIFY(dialogo);
        pix = dialogo->edtPix->toPlainText();
        linha = dialogo->lblDocumento->text();
        const QString imagem = qEnvironmentVariable("RELVANTA_CAPTURAS");
        if (!imagem.isEmpty()) {
            dialogo->grab().save(imagem + QStringLiteral("/enviar-cobranca.png"));
            // Only when capture is requested by the environment variable does the test save images
            // of the dialog and the screen. The wait lets the screen repaint first.
            QTest::qWait(200);
            QGuiApplication::primaryScreen()->grabWindow(0).save(imagem + QStringLiteral("/enviar-cobranca-tela.png"));
        }
        dialogo->btnWhatsApp->click();
        dialogo->btnCopiar->click();
        // Enviados lists the ways used, in click order.
        QCOMPARE(dialogo->Enviados(),
            (QList<EnvioCobranca::Meio> { EnvioCobranca::Meio::WhatsApp, EnvioCobranca::Meio::AreaTransferencia }));
        dialogo->btnFechar->click();
    });
    c<QPushButton>("btnEnviarDebito")->click();
    QVERIFY(roteiro.finished());
    // The debt with its charges on 31/01/2024: 100,00 + 10,23 interest + 2,00 fine.
    QVERIFY2(pix.startsWith(QStringLiteral("00020126360014br.gov.bcb.pix01141122233300018152040000530398654")),
        qPrintable(pix));
    QVERIFY2(linha.contains(QStringLiteral("Linha digitável: 34191.")), qPrintable(linha));
    const QStringList abertos = m_modulos->teste.services.launcher->opened;
    QCOMPARE(abertos.size(), 1);
    // The link uses the client's cell number with the country code 55 added and only digits kept,
    // and the message text percent-encoded.
    QVERIFY(abertos.first().startsWith(QStringLiteral("https://wa.me/5519998765432?text=Ol%C3%A1%2C%20Carlos%21")));
    // The Pix payload is embedded percent-encoded in the message text.
    QVERIFY(abertos.first().contains(QString::fromLatin1(QUrl::toPercentEncoding(pix))));
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Pix Copia e Cola: ") + pix));
    // Each way of sending writes its own history row under the "Enviar cobrança" action for
    // employee 10, so two clicks give two rows.
    QCOMPARE(ler("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO H JOIN CRM_ACOES A ON A.ID_ACAO = H.ID_ACAO WHERE "
                 "H.ID_CLIENTE = 1 AND A.TX_DESCRICAO = 'Enviar cobrança' AND H.ID_FUNCIONARIO = 10")
                 .toInt(),
        2);
    QVERIFY(m_modulos->teste.services.prompter->texts().isEmpty());
}

void TestEnviarCobranca::parcelaSemAcordoConfirmado()
{
    c<QPushButton>("btnEnviarParcela")->click();
    // With no agreement simulated there is nothing to send, so a single message is shown.
    QCOMPARE(m_modulos->teste.services.prompter->texts(), QStringList { "Não há parcelas para enviar." });
    // A simulated instalment has no document yet.
    Dataset &debitos = *m_modulos->fiscaloria->tblClientesRecebimentos;
    // Marks debts 1 and 2, the debts the simulated agreement is built from.
    for (int linha : { 1, 2 }) {
        debitos.moveTo(linha);
        m_janela->AlternarMarca();
    }
    c<QTabWidget>("pageCobranca")->setCurrentWidget(c<QWidget>("TabSheet2"));
    c<QLineEdit>("edtEntrada")->setText(QStringLiteral("22,50"));
    c<QLineEdit>("edtParcelas")->setText(QStringLiteral("3"));
    c<QLineEdit>("edtJurosAcordo")->setText(QStringLiteral("0"));
    c<QCheckBox>("edtIncluirRemessa")->setChecked(false);
    c<QPushButton>("btnRecebimentos")->click();
    // Four rows: the down payment plus three instalments.
    QCOMPARE(c<QAbstractItemView>("grdParcelas")->model()->rowCount(), 4);
    c<QPushButton>("btnEnviarParcela")->click();
    // The prompter keeps earlier messages, so the new refusal is appended after the first.
    QCOMPARE(m_modulos->teste.services.prompter->texts(),
        (QStringList { "Não há parcelas para enviar.", "Confirme o acordo antes de enviar as parcelas." }));
    // No link was opened by either refused attempt.
    QVERIFY(m_modulos->teste.services.launcher->opened.isEmpty());
}

QTEST_MAIN(TestEnviarCobranca)
#include "tst_enviarcobranca.moc"

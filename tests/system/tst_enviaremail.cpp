/*
 * Tests sending mail at three levels: LerConfiguracaoEmail reading SIS_INTERNET and SIS_EMPRESA,
 * EnviarEmail choosing direct SMTP or the desktop mail client, and the report viewer's panel that
 * writes the PDF and sends it. init starts an empty system and resets the SMTP limits, and cleanup
 * kills any local server a test started. Real deliveries go to a local Python debugging server
 * whose printed output is read back through saidaServidor. Failures are checked through the texts
 * the fake prompter recorded, and client launches through the fake launcher's started list.
 */
#include "framework/EnvioEmail.h"
#include "framework/ReportPreview.h"
#include "framework/WindowContext.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "funcoes/uFuncoes.h"
#include "report/TablePipeline.h"
#include "system/udtmSistema.h"

#include "support/system/SistemaTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QToolButton>

// E-mail: straight to the company's SMTP server when one is set (a local
// aiosmtpd server on loopback here), otherwise to the desktop's mail client;
// the error paths end within their limits while the window keeps answering;
// and the report viewer's panel sends relatorio.pdf.
class TestEnviarEmail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void servidorDaConfiguracao_data();
    void servidorDaConfiguracao();
    void semServidorVaiParaOClienteDeEmail();
    void semClienteDeEmail();
    void clienteDeEmailNaoInicia();
    void smtpEntregaComOPdfAnexado();
    void smtpServidorFechado();
    void smtpServidorMudoTemLimite();
    void senhaNuncaVaiSemTls();
    void semRemetenteNadaSai();
    void visualizadorPreencheOPainel();
    void visualizadorEnviaORelatorio();
    void visualizadorComServidorFora();
    void visualizadorComPastaDoProgramaSomenteLeitura();
    void visualizadorValidaEnderecoENomeiaOAnexo();

private:
    void configurarSmtp(const QString &servidor, const QString &usuario = {}, const QString &senha = {},
        const QString &conta = QStringLiteral("cobranca@quorvant.com.br"));
    // A local test server; the port it listens on.
    int iniciarServidor();
    // The server's output once it has printed `mensagens` messages.
    QString saidaServidor(int mensagens);
    // Asks the system for a free loopback port and releases it at once; tests use the port either
    // to start a server or as a closed port where connections are refused.
    static int portaLivre();
    QString escrever(const QString &nome, const QByteArray &conteudo);
    QStringList mensagens() const;

    // Owns the system; s points into it and is valid only from init until cleanup resets this.
    std::unique_ptr<SistemaTeste> m_teste;
    TdtmSistema *s = nullptr;
    // Set only by iniciarServidor, so cleanup and the SMTP tests depend on that call.
    std::unique_ptr<QProcess> m_servidor;
    // Output gathered across calls, so saidaServidor(2) still counts the first message.
    QByteArray m_saida;
};

void TestEnviarEmail::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    s = m_teste->iniciarVazio();
    // Each test starts from default limits; some tests shorten them.
    PrazosEnvioEmail() = PrazosSmtp {};
}

void TestEnviarEmail::cleanup()
{
    // Only tests that started a server have a process; killing and waiting keeps it from outliving
    // the test.
    if (m_servidor) {
        m_servidor->kill();
        m_servidor->waitForFinished(10000);
        m_servidor.reset();
    }
    m_saida.clear();
    m_teste.reset();
}

int TestEnviarEmail::portaLivre()
{
    QTcpServer livre;
    // Port 0 lets the system choose; the listener closes when livre goes out of scope, so the
    // returned port has no listener.
    livre.listen(QHostAddress::LocalHost, 0);
    return livre.serverPort();
}

int TestEnviarEmail::iniciarServidor()
{
    const int porta = portaLivre();
    m_servidor = std::make_unique<QProcess>();
    // Merged so everything the server prints arrives on the one channel readAll reads.
    m_servidor->setProcessChannelMode(QProcess::MergedChannels);
    // -u keeps Python's output unbuffered so each message shows up as soon as it is printed; the
    // server listens on loopback at the chosen port.
    m_servidor->start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
            QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(porta), QStringLiteral("-c"),
            QStringLiteral("aiosmtpd.handlers.Debugging") });
    // 0 signals failure; callers assert porta > 0.
    if (!m_servidor->waitForStarted(10000))
        return 0;
    // Ready once it takes a connection.
    for (int tentativa = 0; tentativa < 200; ++tentativa) {
        QTcpSocket teste;
        teste.connectToHost(QHostAddress::LocalHost, quint16(porta));
        if (teste.waitForConnected(1000)) {
            // Waiting for the greeting shows the server is actually serving, not just accepting.
            teste.waitForReadyRead(5000); // the greeting
            teste.disconnectFromHost();
            return porta;
        }
        if (m_servidor->state() != QProcess::Running)
            return 0;
        QThread::msleep(50);
    }
    return 0;
}

QString TestEnviarEmail::saidaServidor(int mensagens)
{
    // Takes what has arrived, then waits in 10 s slices until the output holds `mensagens` END
    // MESSAGE markers; if the server goes quiet the loop stops and the shorter text is returned
    // for the caller's checks to fail on.
    m_saida += m_servidor->readAll();
    while (m_saida.count("END MESSAGE") < mensagens && m_servidor->waitForReadyRead(10000))
        m_saida += m_servidor->readAll();
    return QString::fromUtf8(m_saida);
}

void TestEnviarEmail::configurarSmtp(
    const QString &servidor, const QString &usuario, const QString &senha, const QString &conta)
{
    // Updates every SIS_INTERNET row; an empty user or password is stored as NULL, not as an empty
    // string.
    QVERIFY(s->IBODatabase.execute(QStringLiteral("UPDATE SIS_INTERNET SET TX_EMAIL_SMTP = ?, TX_EMAIL_CONTA = ?, "
                                                  "TX_EMAIL_USUARIO = ?, TX_EMAIL_SENHA = ?"),
        { servidor, conta, usuario.isEmpty() ? QVariant() : usuario, senha.isEmpty() ? QVariant() : senha }));
}

QString TestEnviarEmail::escrever(const QString &nome, const QByteArray &conteudo)
{
    m_teste->programa.write(nome, conteudo);
    // Returns the full path of the written file.
    return m_teste->programa.file(nome);
}

QStringList TestEnviarEmail::mensagens() const
{
    QStringList textos;
    for (const ShownMessage &m : std::as_const(m_teste->services.prompter->shown))
        textos.append(m.text);
    return textos;
}

void TestEnviarEmail::servidorDaConfiguracao_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<int>("portaEmpresa");
    QTest::addColumn<QString>("url");
    QTest::newRow("padrao") << "smtp.quorvant.com.br" << 0 << "smtp://smtp.quorvant.com.br:587";
    QTest::newRow("porta da empresa") << "smtp.quorvant.com.br" << 2525 << "smtp://smtp.quorvant.com.br:2525";
    QTest::newRow("porta no servidor") << "smtp.quorvant.com.br:25" << 2525 << "smtp://smtp.quorvant.com.br:25";
    QTest::newRow("tls direto") << "smtp.quorvant.com.br" << 465 << "smtps://smtp.quorvant.com.br:465";
    QTest::newRow("smtps") << "smtps://smtp.quorvant.com.br" << 0 << "smtps://smtp.quorvant.com.br:465";
    QTest::newRow("ipv6") << "[::1]:2525" << 0 << "smtp://[::1]:2525";
}

void TestEnviarEmail::servidorDaConfiguracao()
{
    QFETCH(QString, servidor);
    QFETCH(int, portaEmpresa);
    QFETCH(QString, url);
    // Also gives the company an address so the configuration counts as filled.
    QVERIFY(s->IBODatabase.execute(
        QStringLiteral("UPDATE SIS_EMPRESA SET TX_EMAIL_SMTP_PORTA = ?, TX_EMAIL = 'contato@quorvant.com.br'"),
        { portaEmpresa ? QVariant(portaEmpresa) : QVariant() }));
    configurarSmtp(servidor, QStringLiteral("usuario"));
    const ConfiguracaoEmail c = LerConfiguracaoEmail(s->IBODatabase);
    QVERIFY(c.preenchida());
    QCOMPARE(c.usuario, QStringLiteral("usuario"));
    QCOMPARE(c.remetente, QStringLiteral("cobranca@quorvant.com.br"));
    QCOMPARE(c.nomeRemetente, QStringLiteral("NOME DA EMPRESA"));
    QCOMPARE(EnvioSmtp(c).url(), url);

    // Without its own server SIS_INTERNET gives way to SIS_EMPRESA's account.
    configurarSmtp(QString());
    QVERIFY(!LerConfiguracaoEmail(s->IBODatabase).preenchida());
    // With TX_EMAIL_CONTA NULL, the user becomes the sender.
    QVERIFY(s->IBODatabase.execute(QStringLiteral("UPDATE SIS_EMPRESA SET TX_EMAIL_SMTP = 'mail.empresa.com.br', "
                                                  "TX_EMAIL_CONTA = NULL, TX_EMAIL_USUARIO = 'conta@empresa.com.br'")));
    const ConfiguracaoEmail empresa = LerConfiguracaoEmail(s->IBODatabase);
    QCOMPARE(empresa.servidor, QStringLiteral("mail.empresa.com.br"));
    QCOMPARE(empresa.remetente, QStringLiteral("conta@empresa.com.br"));
}

void TestEnviarEmail::semServidorVaiParaOClienteDeEmail()
{
    // Never written, so it must be dropped from the command line.
    const QString ausente = m_teste->programa.file(QStringLiteral("nao-existe.pdf"));
    const QString anexo = escrever(QStringLiteral("anexo.pdf"), "%PDF-1.4\n");
    QVERIFY(EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("Relação de Clientes"), QStringLiteral("Segue o relatório."), true, { ausente, anexo }));
    // Only the existing file is attached, and the recipient comes last.
    QCOMPARE(m_teste->services.launcher->started,
        QStringList { QStringLiteral("xdg-email --utf8 --subject Relação de Clientes --body Segue o relatório. "
                                     "--attach ")
            + anexo + QStringLiteral(" cliente@exemplo.com.br") });
    QVERIFY(mensagens().isEmpty());

    // Not sent directly: the mail client shows it, even with a server set.
    configurarSmtp(QStringLiteral("127.0.0.1:%1").arg(portaLivre()));
    // The port has no listener, so a direct attempt would fail with a message; the empty message
    // list shows none was made.
    QVERIFY(EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("A"), QStringLiteral("B"), false));
    QCOMPARE(m_teste->services.launcher->started.size(), 2);
    QCOMPARE(m_teste->services.launcher->started.last(),
        QStringLiteral("xdg-email --utf8 --subject A --body B cliente@exemplo.com.br"));
    QVERIFY(mensagens().isEmpty());
}

void TestEnviarEmail::semClienteDeEmail()
{
    // With xdg-email missing, EnviarEmail returns false without launching anything or showing a
    // message.
    m_teste->services.launcher->missing = QStringList { QStringLiteral("xdg-email") };
    QVERIFY(!EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("A"), QStringLiteral("B")));
    QVERIFY(m_teste->services.launcher->started.isEmpty());
    QVERIFY(mensagens().isEmpty());
}

void TestEnviarEmail::clienteDeEmailNaoInicia()
{
    // The launch fails, so exactly one error message with a code is shown.
    m_teste->services.launcher->succeed = false;
    QVERIFY(!EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("A"), QStringLiteral("B")));
    QCOMPARE(mensagens(), QStringList { QStringLiteral("Ocorreu um erro inesperado!\rCódigo: 2") });
    QCOMPARE(m_teste->services.prompter->shown.first().type, MessageType::Error);
}

void TestEnviarEmail::smtpEntregaComOPdfAnexado()
{
    const int porta = iniciarServidor();
    QVERIFY2(porta > 0, "aiosmtpd não iniciou");
    configurarSmtp(QStringLiteral("127.0.0.1:%1").arg(porta));
    const QString ausente = m_teste->programa.file(QStringLiteral("nao-existe.pdf"));
    // Holds a non-ASCII letter, so the attachment must not go through a text conversion.
    const QByteArray pdf("%PDF-1.4\n% relatório de teste\n%%EOF\n");
    const QString anexo = escrever(QStringLiteral("relatorio.pdf"), pdf);
    QVERIFY(EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("Relação de Clientes"), QStringLiteral("Segue o relatório.\nAtenciosamente,\nCobrança"), true,
        { ausente, anexo }));
    QVERIFY(mensagens().isEmpty());
    QVERIFY(m_teste->services.launcher->started.isEmpty());
    const QString saida = saidaServidor(1);
    QCOMPARE(saida.count(QStringLiteral("END MESSAGE")), 1);
    // Subject as base64 UTF-8 in an encoded word, body as quoted-printable so "ó" appears as its
    // UTF-8 bytes =C3=B3, and the attachment in base64, compared on its first 40 characters.
    for (const QString &esperado : QStringList { QStringLiteral("To: <cliente@exemplo.com.br>"),
             QStringLiteral("From: NOME DA EMPRESA <cobranca@quorvant.com.br>"),
             QString(QStringLiteral("Subject: =?UTF-8?B?")
                 + QString::fromLatin1(QStringLiteral("Relação de Clientes").toUtf8().toBase64())),
             QStringLiteral("Content-Type: text/plain; charset=UTF-8"),
             QStringLiteral("Content-Transfer-Encoding: quoted-printable"), QStringLiteral("Segue o relat=C3=B3rio."),
             QStringLiteral("Cobran=C3=A7a"), QStringLiteral("Content-Type: application/pdf"),
             QStringLiteral("filename=\"relatorio.pdf\""), QStringLiteral("Content-Transfer-Encoding: base64"),
             QString::fromLatin1(pdf.toBase64().left(40)) })
        QVERIFY2(saida.contains(esperado), qPrintable(esperado + QStringLiteral("\n---\n") + saida));
    QCOMPARE(saida.count(QStringLiteral("filename=")), 1); // the missing file is left out
}

void TestEnviarEmail::smtpServidorFechado()
{
    // Nothing listens on the port, so the connection is refused.
    configurarSmtp(QStringLiteral("127.0.0.1:%1").arg(portaLivre()));
    QVERIFY(!EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("A"), QStringLiteral("B")));
    QCOMPARE(mensagens(), QStringList { QStringLiteral("Ocorreu um erro inesperado!\rCódigo: 7") });
}

void TestEnviarEmail::smtpServidorMudoTemLimite()
{
    // Takes the connection and never says a word.
    QTcpServer mudo;
    QVERIFY(mudo.listen(QHostAddress::LocalHost, 0));
    configurarSmtp(QStringLiteral("127.0.0.1:%1").arg(mudo.serverPort()));
    // Shortened limits so the wait ends well inside the 10-second bound checked below.
    PrazosEnvioEmail() = PrazosSmtp { 2, 2, 10 };
    bool atendeu = false;
    // Queued, so it runs only if the event loop turns while EnviarEmail is waiting.
    QMetaObject::invokeMethod(
        this, [&] { atendeu = true; }, Qt::QueuedConnection);
    QElapsedTimer relogio;
    relogio.start();
    QVERIFY(!EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("A"), QStringLiteral("B")));
    QVERIFY(relogio.elapsed() < 10000);
    QVERIFY(atendeu); // events went on being handled while it waited
    QCOMPARE(mensagens(), QStringList { QStringLiteral("Ocorreu um erro inesperado!\rCódigo: 28") });
}

void TestEnviarEmail::senhaNuncaVaiSemTls()
{
    const int porta = iniciarServidor();
    QVERIFY2(porta > 0, "aiosmtpd não iniciou");
    const QString senha = QStringLiteral("segredo-da-conta-123");
    // A user and a password over a plain connection.
    configurarSmtp(QStringLiteral("127.0.0.1:%1").arg(porta), QStringLiteral("cobranca"), senha);
    QVERIFY(!EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("A"), QStringLiteral("B")));
    // The server offers no STARTTLS: nothing is sent.
    QCOMPARE(mensagens(), QStringList { QStringLiteral("Ocorreu um erro inesperado!\rCódigo: 64") });
    // Killing first lets readAll return all the server printed; the password must appear neither
    // as plain text nor in base64.
    m_servidor->kill();
    m_servidor->waitForFinished(10000);
    const QString saida = QString::fromUtf8(m_servidor->readAll());
    QVERIFY(!saida.contains(QStringLiteral("END MESSAGE")));
    QVERIFY(!saida.contains(senha));
    QVERIFY(!saida.contains(QString::fromLatin1(senha.toUtf8().toBase64())));
}

void TestEnviarEmail::semRemetenteNadaSai()
{
    // Listening but never accepting; waitForNewConnection returning false shows no connection was
    // even attempted.
    QTcpServer servidor;
    QVERIFY(servidor.listen(QHostAddress::LocalHost, 0));
    // Account "cobranca" and company address "financeiro" both lack "@", so no sender can be
    // found.
    configurarSmtp(QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort()), QStringLiteral("cobranca"), QString(),
        QStringLiteral("cobranca"));
    QVERIFY(s->IBODatabase.execute(QStringLiteral("UPDATE SIS_EMPRESA SET TX_EMAIL = 'financeiro'")));
    PrazosEnvioEmail() = PrazosSmtp { 2, 2, 10 };
    QVERIFY(!EnviarEmail(LerConfiguracaoEmail(s->IBODatabase), QStringLiteral("cliente@exemplo.com.br"),
        QStringLiteral("A"), QStringLiteral("B")));
    QCOMPARE(mensagens(),
        QStringList { QStringLiteral("Não há endereço de remetente para enviar o e-mail.\r"
                                     "Informe o e-mail da conta de envio (com \"@\") nas "
                                     "configurações de e-mail da empresa.") });
    QVERIFY(!servidor.waitForNewConnection(200));
    QVERIFY(m_teste->services.launcher->started.isEmpty());
}

namespace {

// A report of one row per name shown in the viewer, as a window shows it.
struct RelatorioNoVisualizador
{
    // One-row pipeline "Linhas" with a TX_NOME column holding "Ana", bound to a 50-high detail
    // band with the given items.
    explicit RelatorioNoVisualizador(const QString &titulo, const std::vector<ReportItem> &itens = {})
        : linhas(QStringLiteral("Linhas"), { QStringLiteral("TX_NOME") }, { { QStringLiteral("Ana") } })
        , relatorio(titulo)
    {
        relatorio.layout().pipeline = QStringLiteral("Linhas");
        relatorio.layout().detail = ReportBand {};
        relatorio.layout().detail->height = 50;
        relatorio.layout().detail->items = itens;
        // Registered by pointer: linhas is declared first and v last, so the viewer is destroyed
        // before the report and the pipeline.
        relatorio.addPipeline(&linhas);
        v = std::make_unique<TfrmVisualizarRelatorio>(relatorio, *WindowContext::current());
        v->show();
        // Calls the timer's slot directly rather than waiting for it to fire.
        v->tmrShowTimer();
    }

    // Opens the mail panel and types the recipient.
    void enderecar(const QString &endereco) const
    {
        v->btnEmail->click();
        v->edtEnderecoDestinatario->setText(endereco);
    }

    TablePipeline linhas;
    Report relatorio;
    std::unique_ptr<TfrmVisualizarRelatorio> v;
};

} // namespace

void TestEnviarEmail::visualizadorPreencheOPainel()
{
    // The panel fills its recipient fields from these system fields, and its subject from the
    // report title.
    s->EmailNomeDestinatario = QStringLiteral("Ana Souza");
    s->EmailEnderecoDestinatario = QStringLiteral("ana@exemplo.com.br");
    const RelatorioNoVisualizador relatorio(QStringLiteral("Relação de Teste"));
    TfrmVisualizarRelatorio &v = *relatorio.v;
    QVERIFY(!v.pnlEmail->isVisibleTo(&v));
    v.btnEmail->click();
    QVERIFY(v.pnlEmail->isVisibleTo(&v));
    QCOMPARE(v.edtNomeDestinatario->text(), QStringLiteral("Ana Souza"));
    QCOMPARE(v.edtEnderecoDestinatario->text(), QStringLiteral("ana@exemplo.com.br"));
    QCOMPARE(v.edtAssunto->text(), QStringLiteral("Relação de Teste"));
    v.btnEmail->click();
    QVERIFY(!v.pnlEmail->isVisibleTo(&v));

    // Without an address nothing is written nor sent.
    v.btnEmail->click();
    v.edtEnderecoDestinatario->clear();
    v.btnEnviar->click();
    QCOMPARE(mensagens(), QStringList { QStringLiteral("Informe o e-mail do destinatário.") });
    // No PDF is written and no client is launched before the address is checked.
    QVERIFY(!QFileInfo::exists(s->DiretorioSistema + QStringLiteral("relatorio.pdf")));
    QVERIFY(m_teste->services.launcher->started.isEmpty());
    QVERIFY(v.close());
}

void TestEnviarEmail::visualizadorEnviaORelatorio()
{
    const int porta = iniciarServidor();
    QVERIFY2(porta > 0, "aiosmtpd não iniciou");
    configurarSmtp(QStringLiteral("127.0.0.1:%1").arg(porta));
    ReportItem nome;
    nome.width = 900;
    nome.height = 45;
    nome.expression = QStringLiteral("[TX_NOME]");
    const QString arquivo = s->DiretorioSistema + QStringLiteral("relatorio.pdf");
    // A stale file that the send must overwrite with a real PDF.
    m_teste->programa.write(QStringLiteral("relatorio.pdf"), "arquivo anterior");

    RelatorioNoVisualizador relatorio(QStringLiteral("Relação Enviada"), { nome });
    TfrmVisualizarRelatorio &v = *relatorio.v;
    TablePipeline &linhas = relatorio.linhas;
    relatorio.enderecar(QStringLiteral("cliente@exemplo.com.br"));
    v.memMensagem->setPlainText(QStringLiteral("Segue o relatório."));
    bool recusouFechar = false;
    // Queued, so it runs inside the send's event loop; it proves the window reports busy and
    // refuses to close.
    QMetaObject::invokeMethod(
        &v, [&] { recusouFechar = v.Ocupado() && !v.close(); }, Qt::QueuedConnection);
    v.btnEnviar->click();
    QVERIFY(recusouFechar); // the window was busy, and answering, while the mail went out
    QCOMPARE(mensagens(), QStringList { QStringLiteral("Email enviado com sucesso") });
    QFile pdf(arquivo);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF-"));
    pdf.close();
    QString saida = saidaServidor(1);
    QVERIFY(saida.contains(QStringLiteral("filename=\"relatorio.pdf\"")));
    QVERIFY(saida.contains(QStringLiteral("Subject: =?UTF-8?B?")
        + QString::fromLatin1(QStringLiteral("Relação Enviada").toUtf8().toBase64())));
    QVERIFY(saida.contains(QStringLiteral("JVBERi0"))); // "%PDF-" in base64

    // Sending again replaces the file beside the program.
    linhas.append({ QStringLiteral("Bruno") });
    QVERIFY(v.Gerar());
    v.btnEnviar->click();
    QCOMPARE(mensagens().size(), 2);
    QCOMPARE(mensagens().last(), QStringLiteral("Email enviado com sucesso"));
    saida = saidaServidor(2);
    QCOMPARE(saida.count(QStringLiteral("END MESSAGE")), 2);
    QCOMPARE(QDir(s->DiretorioSistema).entryList({ QStringLiteral("relatorio*.pdf") }),
        QStringList { QStringLiteral("relatorio.pdf") });
    QVERIFY(!v.Ocupado());
    QVERIFY(v.close());
}

void TestEnviarEmail::visualizadorComServidorFora()
{
    configurarSmtp(QStringLiteral("127.0.0.1:%1").arg(portaLivre()));
    const RelatorioNoVisualizador relatorio(QStringLiteral("Relação Não Enviada"));
    TfrmVisualizarRelatorio &v = *relatorio.v;
    relatorio.enderecar(QStringLiteral("cliente@exemplo.com.br"));
    v.btnEnviar->click();
    // The SMTP error, then the viewer's own failure notice; afterwards the PDF remains, the window
    // is no longer busy and Enviar is enabled again.
    QCOMPARE(mensagens(),
        (QStringList {
            QStringLiteral("Ocorreu um erro inesperado!\rCódigo: 7"), QStringLiteral("Problema no envio do Email") }));
    QVERIFY(QFileInfo::exists(s->DiretorioSistema + QStringLiteral("relatorio.pdf")));
    QVERIFY(!v.Ocupado());
    QVERIFY(v.btnEnviar->isEnabled());
    QVERIFY(v.close());
}

// The program's folder cannot be written (a path through a file stands for
// it, since permission bits do not stop root): relatorio.pdf goes to the
// per-user folder the error log falls back to, and is sent from there.
void TestEnviarEmail::visualizadorComPastaDoProgramaSomenteLeitura()
{
    const TempDir dadosUsuario;
    // Points XDG_DATA_HOME at a temporary folder; the guard restores the old value, or unsets it
    // if there was none.
    const QByteArray xdgAnterior = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QDir::cleanPath(dadosUsuario.path()).toUtf8());
    const auto restaurar = qScopeGuard([&] {
        if (xdgAnterior.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", xdgAnterior);
    });
    // A regular file where the folder should be, so writing under it fails.
    m_teste->programa.write(QStringLiteral("somente-leitura"), "um arquivo, não uma pasta");
    s->DiretorioSistema = m_teste->programa.file(QStringLiteral("somente-leitura/"));

    const RelatorioNoVisualizador relatorio(QStringLiteral("Relação Sem Pasta"));
    TfrmVisualizarRelatorio &v = *relatorio.v;
    relatorio.enderecar(QStringLiteral("cliente@exemplo.com.br"));
    v.btnEnviar->click();
    QCOMPARE(mensagens(), QStringList { QStringLiteral("Email enviado com sucesso") });
    // The per-user fallback location under XDG_DATA_HOME.
    const QString arquivo = dadosUsuario.file(QStringLiteral("Quorvant/Relvanta/relatorio.pdf"));
    QFile pdf(arquivo);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF-"));
    // No server is configured here, so the mail client gets the fallback path as its attachment.
    QCOMPARE(m_teste->services.launcher->started.size(), 1);
    const QString iniciado = m_teste->services.launcher->started.first();
    QVERIFY2(iniciado.contains(QStringLiteral("--attach ") + arquivo), qPrintable(iniciado));
    QVERIFY(v.close());
}

// An address without "@" is refused before anything is written; a report
// that names its PDF after its document (a slip) is sent under that name.
void TestEnviarEmail::visualizadorValidaEnderecoENomeiaOAnexo()
{
    RelatorioNoVisualizador relatorio(QStringLiteral("Cobrança Boletos Itaú"));
    relatorio.relatorio.setAttachmentName(QStringLiteral("boleto_00012345.pdf"));
    TfrmVisualizarRelatorio &v = *relatorio.v;
    const QString arquivo = s->DiretorioSistema + QStringLiteral("boleto_00012345.pdf");
    // No "@", empty domain, domain without a dot, and a space in the local part.
    for (const QString &errado : { QStringLiteral("maria sem arroba"), QStringLiteral("maria@"),
             QStringLiteral("maria@exemplo"), QStringLiteral("ma ria@exemplo.com") }) {
        relatorio.enderecar(errado);
        v.btnEnviar->click();
        QCOMPARE(mensagens().last(), QStringLiteral("O e-mail do destinatário não é válido: %1").arg(errado));
        v.btnEmail->click(); // hides the panel again
    }
    QVERIFY(!QFileInfo::exists(arquivo));
    QVERIFY(m_teste->services.launcher->started.isEmpty());

    relatorio.enderecar(QStringLiteral("maria@exemplo.com.br"));
    v.btnEnviar->click();
    QCOMPARE(mensagens().last(), QStringLiteral("Email enviado com sucesso"));
    QVERIFY(QFileInfo::exists(arquivo));
    // The attachment name set on the report replaces the default relatorio.pdf.
    QVERIFY(!QFileInfo::exists(s->DiretorioSistema + QStringLiteral("relatorio.pdf")));
    QCOMPARE(m_teste->services.launcher->started.size(), 1);
    QVERIFY2(m_teste->services.launcher->started.first().contains(QStringLiteral("--attach ") + arquivo),
        qPrintable(m_teste->services.launcher->started.first()));
    QVERIFY(!m_teste->services.launcher->started.first().contains(QStringLiteral("OUTLOOK"), Qt::CaseInsensitive));
    QVERIFY(v.close());
}

QTEST_MAIN(TestEnviarEmail)
#include "tst_enviaremail.moc"

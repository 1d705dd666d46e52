/*
 * Exercises the Pix collection features against the test modules' database, from plain string
 * helpers up to full sendings. Table-driven tests feed template filling, mobile-number parsing and
 * the WhatsApp link and compare the resulting strings. The settings tests save through
 * ConfiguracaoPix and read back through its fallback from a bank account to the company row. The
 * sending tests build a document with documentoCarlos, which saves the company key first, and pass
 * it to EnvioCobranca::Enviar with a medium and the dataset from historico(). They then inspect
 * the launcher, prompter, SMTP output or clipboard, and the newest history row. Each test function
 * gets its own ModulosTeste, made in init and dropped in cleanup.
 */
#include "billing/boletos/ConfiguracaoPix.h"
#include "billing/cobranca/EnvioCobranca.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "funcoes/uPix.h"
#include "relationship/udtmRelvanta.h"
#include "system/EsquemaBanco.h"

#include "support/data/Consulta.h"
#include "support/data/ServidorSmtp.h"
#include "support/modulos/ModulosTeste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

// The Pix settings and "Enviar cobrança" on a real database with the
// collection fixture: the message, the mobile number, the WhatsApp link
// through the launcher, the e-mail through a local SMTP server, the
// clipboard, and the history row of every sending.
class TestEnvioCobranca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void preencher_data();
    void preencher();
    void celular_data();
    void celular();
    void linkWhatsApp();
    void configuracaoPorConta();
    void configuracaoRecusada_data();
    void configuracaoRecusada();
    void bancoSemTabela();
    void whatsAppComHistorico();
    void semCelularNadaEnviado();
    void emailComPdfEHistorico();
    void areaTransferencia();
    void documentoDoRecebimento();

private:
    // The system module of the current ModulosTeste; valid only between init and cleanup, since
    // m_modulos is reset after each test.
    TdtmSistema &sistema() { return *m_modulos->teste.sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    // Single-value query on the test database, used for counts and lookups that the API under test
    // does not expose.
    QVariant ler(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    // Client 1 (Carlos) with the company's Pix and the history open on him.
    DocumentoCobranca documentoCarlos();
    // Positions the clients table on client 1 before opening the history dataset, so the dataset
    // handed to Enviar is the one tied to that client.
    Dataset &historico();
    // The history rows written by the sending: action, attendant, contact, time.
    QString ultimoHistorico();

    // Recreated for every test function, so the Pix settings, history rows and launcher or
    // prompter records of one test are not seen by the next.
    std::unique_ptr<ModulosTeste> m_modulos;
};

namespace {

// Given formatted with punctuation; the saved and read-back key is its 14 digits only,
// "11222333000181".
const QString ChaveEmpresa = QStringLiteral("11.222.333/0001-81");

// Document with no client, contact or history, for the pure template tests; 123456789 cents and a
// leap-day due date exercise thousands grouping and date formatting.
DocumentoCobranca documentoSimples()
{
    DocumentoCobranca d;
    d.nome = QStringLiteral("Carlos Sá");
    d.valor = Money::fromCents(123456789);
    d.vencimento = QDate(2024, 2, 29);
    d.documento = QStringLiteral("00041-7");
    d.linhaDigitavel = QStringLiteral("34191.09008 00041.712345 12345.678901 2 96580000123456");
    d.pix = QStringLiteral("000201PIX");
    return d;
}

// The text of a quoted-printable body, soft line breaks joined.
QString decodificarQp(const QString &texto)
{
    // Soft line breaks ("=" at line end, CRLF or LF) are removed before decoding so that an escape
    // split across lines is joined again.
    QByteArray bruto = texto.toUtf8();
    bruto.replace("=\r\n", "").replace("=\n", "");
    QByteArray saida;
    for (int i = 0; i < bruto.size(); ++i) {
        // A "=" not followed by two hex digits, or too near the end, is copied as it is.
        if (bruto[i] == '=' && i + 2 < bruto.size()) {
            bool ok = false;
            const int byte = bruto.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                // Bytes are gathered first and converted to UTF-8 only at the end, so a two-byte
                // escape such as "=C3=A7" becomes "ç" rather than two stray characters.
                saida += char(byte);
                i += 2;
                continue;
            }
        }
        saida += bruto[i];
    }
    return QString::fromUtf8(saida);
}

} // namespace

void TestEnvioCobranca::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    QVERIFY(m_modulos->iniciar(ModulosTeste::Cobranca()));
    // The attendant id written into each history row; ultimoHistorico expects it as its third
    // field, "10".
    sistema().IdFuncionarioAtual = 10;
}

void TestEnvioCobranca::cleanup()
{
    m_modulos.reset();
}

void TestEnvioCobranca::preencher_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<bool>("semPix");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("todos os campos")
        << "Olá, {nome}! R$ {valor} vence em {vencimento}.\nPix: {pix}\nLinha: {linha}" << false
        << "Olá, Carlos Sá! R$ 1.234.567,89 vence em 29/02/2024.\nPix: 000201PIX\nLinha: 34191.09008 00041.712345 "
           "12345.678901 2 96580000123456";
    // With an empty Pix the whole "Pix: {pix}" line, including its line break, is dropped rather
    // than left as an empty label.
    QTest::newRow("sem Pix, a linha dele sai")
        << "Olá, {nome}!\nPix: {pix}\nLinha: {linha}" << true
        << "Olá, Carlos Sá!\nLinha: 34191.09008 00041.712345 12345.678901 2 96580000123456";
    // Each occurrence of a placeholder is replaced, not only the first.
    QTest::newRow("campo repetido") << "{nome} / {nome}" << false << "Carlos Sá / Carlos Sá";
}

void TestEnvioCobranca::preencher()
{
    QFETCH(QString, modelo);
    QFETCH(bool, semPix);
    QFETCH(QString, esperado);
    DocumentoCobranca d = documentoSimples();
    if (semPix)
        d.pix.clear();
    QCOMPARE(EnvioCobranca::Preencher(modelo, d), esperado);
}

void TestEnvioCobranca::celular_data()
{
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("erro");
    // The refusal text quotes the phone exactly as typed, masks and all, through %1.
    const QString invalido
        = QStringLiteral("O celular do cliente (%1) não é um celular brasileiro: informe o DDD e os 9 "
                         "dígitos do número, começando por 9.");
    QTest::newRow("com máscara") << "(11) 98765-4321"
                                 << "11987654321"
                                 << "";
    // "+55 21 99876-5432" loses the country code and the mask, leaving DDD plus nine digits:
    // "21998765432".
    QTest::newRow("com +55") << "+55 21 99876-5432"
                             << "21998765432"
                             << "";
    // A leading zero before the DDD is dropped: "011 98765-4321" becomes "11987654321".
    QTest::newRow("com zero da operadora") << "011 98765-4321"
                                           << "11987654321"
                                           << "";
    QTest::newRow("fixo") << "(11) 3333-4444"
                          << "" << invalido.arg("(11) 3333-4444");
    QTest::newRow("sem DDD") << "98765-4321"
                             << "" << invalido.arg("98765-4321");
    // Eleven digits but the number starts with 8, so it is refused like a landline.
    QTest::newRow("sem o nove") << "(11) 88765-4321"
                                << "" << invalido.arg("(11) 88765-4321");
    // A lone space counts as no mobile at all, so blanks are ignored before the number is checked.
    QTest::newRow("vazio") << " "
                           << ""
                           << "O cliente não tem celular cadastrado.";
}

void TestEnvioCobranca::celular()
{
    QFETCH(QString, telefone);
    QFETCH(QString, numero);
    QFETCH(QString, erro);
    const EnvioCobranca::Celular lido = EnvioCobranca::LerCelular(telefone);
    QCOMPARE(lido.numero, numero);
    QCOMPARE(lido.erro, erro);
}

void TestEnvioCobranca::linkWhatsApp()
{
    // The number is prefixed with 55, and the text is percent-encoded as UTF-8: "á" becomes
    // %C3%A1, a line break becomes %0A, and "&", "#" and "*" are escaped as well. Left bare, "&"
    // and "#" would cut the text parameter short.
    QCOMPARE(EnvioCobranca::LinkWhatsApp(QStringLiteral("11987654321"), QStringLiteral("Olá, Ana!\nR$ 1,00 & *** #1")),
        QStringLiteral(
            "https://wa.me/5511987654321?text=Ol%C3%A1%2C%20Ana%21%0AR%24%201%2C00%20%26%20%2A%2A%2A%20%231"));
}

void TestEnvioCobranca::configuracaoPorConta()
{
    const QDateTime agora(QDate(2024, 1, 31), QTime(14, 5));
    // Before anything is saved, neither account 1 nor the company has a key, so the receiver is
    // empty.
    QCOMPARE(ConfiguracaoPix::Recebedor(banco(), 1).chave, QString());
    QCOMPARE(ConfiguracaoPix::Gravar(banco(), ConfiguracaoPix::Empresa,
                 { ChaveEmpresa, QStringLiteral("Quorvant Cobranças Ltda"), QStringLiteral("São Paulo") }, 7, agora),
        QString());
    QCOMPARE(ConfiguracaoPix::Gravar(banco(), 2,
                 { QStringLiteral("Caixa@Quorvant.com.br"), QStringLiteral("Quorvant"), QStringLiteral("Santos") }, 7,
                 agora),
        QString());
    // Account 1 has none of its own: the company's serves it.
    const RecebedorPix conta1 = ConfiguracaoPix::Recebedor(banco(), 1);
    // The receiver is normalised on save: the key is kept as digits only, and the name and city
    // are upper-cased without accents ("Cobranças" becomes "COBRANCAS", "São" becomes "SAO").
    QCOMPARE(conta1.chave, QStringLiteral("11222333000181"));
    QCOMPARE(conta1.nome, QStringLiteral("QUORVANT COBRANCAS LTDA"));
    QCOMPARE(conta1.cidade, QStringLiteral("SAO PAULO"));
    // An e-mail key is lower-cased.
    QCOMPARE(ConfiguracaoPix::Recebedor(banco(), 2).chave, QStringLiteral("caixa@quorvant.com.br"));
    // Removing the account's key brings the company's back.
    QCOMPARE(ConfiguracaoPix::Gravar(banco(), 2, {}, 7, agora), QString());
    QCOMPARE(ConfiguracaoPix::Recebedor(banco(), 2).chave, QStringLiteral("11222333000181"));
    // The options stay in the company's row beside its key.
    QVERIFY(ConfiguracaoPix::GravarOpcoes(banco(), { true, QStringLiteral("Oi {nome}") }, 7, agora));
    QCOMPARE(ConfiguracaoPix::LerOpcoes(banco()).boletos, true);
    QCOMPARE(ConfiguracaoPix::Mensagem(banco()), QStringLiteral("Oi {nome}"));
    // Reading account 0 returns the company row, which is where Gravar with
    // ConfiguracaoPix::Empresa stored it; the user id 7 from the save is checked on that same row.
    QCOMPARE(ConfiguracaoPix::Ler(banco(), 0).chave, QStringLiteral("11222333000181"));
    QCOMPARE(ler("SELECT ID_USUARIO FROM CRM_PIX WHERE ID_CONTABANCARIA = 0").toInt(), 7);
}

void TestEnvioCobranca::configuracaoRecusada_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("erro");
    QTest::newRow("CPF errado") << "111.111.111-12"
                                << "Loja"
                                << "Recife"
                                << "Chave Pix inválida: os dígitos verificadores do CPF não conferem.";
    QTest::newRow("telefone sem +55") << "+1 212 555 0100"
                                      << "Loja"
                                      << "Recife"
                                      << "Chave Pix inválida: o telefone deve ter +55, o DDD e o número.";
    // This key passes the checks, so the missing name is what gets reported; the city row below
    // uses it the same way.
    QTest::newRow("sem nome") << "52998224725"
                              << ""
                              << "Recife"
                              << "Informe o nome do recebedor do Pix.";
    QTest::newRow("sem cidade") << "52998224725"
                                << "Loja"
                                << "  "
                                << "Informe a cidade do recebedor do Pix.";
}

void TestEnvioCobranca::configuracaoRecusada()
{
    QFETCH(QString, chave);
    QFETCH(QString, nome);
    QFETCH(QString, cidade);
    QFETCH(QString, erro);
    QCOMPARE(ConfiguracaoPix::Gravar(banco(), 1, { chave, nome, cidade }, 7, QDateTime::currentDateTime()), erro);
    // A refused save writes nothing, so the account still reads with an empty key.
    QCOMPARE(ConfiguracaoPix::Ler(banco(), 1).chave, QString());
}

// A database made before the settings: read as empty, the first save
// creates the table.
void TestEnvioCobranca::bancoSemTabela()
{
    banco().clearStatements();
    // Dropping the table simulates an older database; TemTabela confirms it is gone before the
    // reads are tried.
    QVERIFY(banco().executeDirect(QStringLiteral("DROP TABLE CRM_PIX")));
    QVERIFY(!EsquemaBanco::TemTabela(banco(), QStringLiteral("CRM_PIX")));
    QCOMPARE(ConfiguracaoPix::Recebedor(banco(), 1).chave, QString());
    // Without the table the message falls back to ConfiguracaoPix::MensagemPadrao rather than
    // failing.
    QCOMPARE(ConfiguracaoPix::Mensagem(banco()), ConfiguracaoPix::MensagemPadrao);
    QCOMPARE(ConfiguracaoPix::Gravar(banco(), 0, { ChaveEmpresa, QStringLiteral("Loja"), QStringLiteral("Recife") }, 7,
                 QDateTime::currentDateTime()),
        QString());
    // The save to the company row created the table, and account 1, with no key of its own, now
    // falls back to it.
    QCOMPARE(ConfiguracaoPix::Recebedor(banco(), 1).chave, QStringLiteral("11222333000181"));
}

DocumentoCobranca TestEnvioCobranca::documentoCarlos()
{
    // QCOMPARE returns from the function it sits in on failure, which a function returning
    // DocumentoCobranca cannot do, so it is wrapped in a void lambda; the failure is still
    // recorded for the test.
    [&] {
        QCOMPARE(
            ConfiguracaoPix::Gravar(banco(), 0, { ChaveEmpresa, QStringLiteral("Quorvant"), QStringLiteral("Santos") },
                7, QDateTime::currentDateTime()),
            QString());
    }();
    DocumentoCobranca d;
    d.idCliente = 1;
    d.nome = QStringLiteral("Carlos");
    d.celular = QStringLiteral("(19) 99876-5432");
    d.email = QStringLiteral("carlos@cliente.com.br");
    d.valor = Money::fromCents(10000);
    d.vencimento = QDate(2024, 1, 1);
    d.documento = QStringLiteral("1001");
    QString erro;
    // The Pix code is generated from the saved company receiver and this document's data, so the
    // company row must be written first; errors come back through erro.
    d.pix = EnvioCobranca::PixDoDocumento(sistema(), 1, d, &erro);
    [&] { QCOMPARE(erro, QString()); }();
    return d;
}

Dataset &TestEnvioCobranca::historico()
{
    m_modulos->fiscaloria->tblClientes->open();
    m_modulos->fiscaloria->tblClientes->locate(QStringLiteral("ID_CLIENTE"), 1);
    Dataset &h = *m_modulos->relvanta->tblClientesHistorico;
    h.open();
    return h;
}

QString TestEnvioCobranca::ultimoHistorico()
{
    // FIRST 1 with ORDER BY ID_HISTORICO DESC picks the newest history row; joining CRM_ACOES
    // turns the action id into its description.
    const QVector<QVariant> linha = banco().selectRow(QStringLiteral(
        "SELECT FIRST 1 H.ID_CLIENTE, A.TX_DESCRICAO, H.ID_FUNCIONARIO, H.TX_CONTATO, H.HR_HISTORICO, "
        "CAST(H.DT_HISTORICO AS DATE) FROM CRM_CLIENTES_HISTORICO H JOIN CRM_ACOES A ON A.ID_ACAO = H.ID_ACAO "
        "ORDER BY H.ID_HISTORICO DESC"));
    QStringList partes;
    for (const QVariant &v : linha)
        partes << (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                ? v.toDate().toString(u"dd/MM/yyyy")
                : v.toString());
    return partes.join(u'|');
}

void TestEnvioCobranca::whatsAppComHistorico()
{
    const DocumentoCobranca d = documentoCarlos();
    // A real Pix code from PixDoDocumento, not a short placeholder, so the message and link carry
    // the full code.
    QVERIFY(d.pix.startsWith(QStringLiteral("00020126")));
    QVERIFY(EnvioCobranca::Enviar(sistema(), EnvioCobranca::Meio::WhatsApp, d, historico()));
    const QStringList abertos = m_modulos->teste.services.launcher->opened;
    QCOMPARE(abertos.size(), 1);
    // The message is rebuilt here from the default template; with no linhaDigitavel set, the slip
    // line is left out.
    const QString mensagem = EnvioCobranca::Preencher(ConfiguracaoPix::MensagemPadrao, d);
    QVERIFY(mensagem.contains(u"Olá, Carlos! Segue a cobrança de R$ 100,00, com vencimento em 01/01/2024."));
    QVERIFY(mensagem.contains(QStringLiteral("Pix Copia e Cola: ") + d.pix));
    QVERIFY(!mensagem.contains(QStringLiteral("Linha digitável"))); // no slip
    // The launcher must receive exactly this link: the number with 55 in front and the message
    // encoded as QUrl::toPercentEncoding would encode it.
    QCOMPARE(abertos.first(),
        QStringLiteral("https://wa.me/5519998765432?text=") + QString::fromLatin1(QUrl::toPercentEncoding(mensagem)));
    QCOMPARE(ultimoHistorico(), QStringLiteral("1|Enviar cobrança|10|WhatsApp|14:05|31/01/2024"));
    // The action is created once.
    QVERIFY(EnvioCobranca::Enviar(sistema(), EnvioCobranca::Meio::WhatsApp, d, historico()));
    // A second sending reuses the "Enviar cobrança" action rather than adding another, while each
    // sending adds its own history row.
    QCOMPARE(ler("SELECT COUNT(*) FROM CRM_ACOES WHERE TX_DESCRICAO = 'Enviar cobrança'").toInt(), 1);
    QCOMPARE(ler("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO WHERE TX_CONTATO = 'WhatsApp'").toInt(), 2);
}

void TestEnvioCobranca::semCelularNadaEnviado()
{
    DocumentoCobranca d = documentoCarlos();
    d.celular = QStringLiteral("(19) 3232-1000");
    const int antes = ler("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO").toInt();
    // A landline makes Enviar return false; the error from LerCelular is shown through the
    // prompter, nothing is launched and no history row is written.
    QVERIFY(!EnvioCobranca::Enviar(sistema(), EnvioCobranca::Meio::WhatsApp, d, historico()));
    QCOMPARE(m_modulos->teste.services.prompter->texts(),
        QStringList { "O celular do cliente ((19) 3232-1000) não é um celular brasileiro: informe o DDD e os 9 dígitos "
                      "do número, começando por 9." });
    QVERIFY(m_modulos->teste.services.launcher->opened.isEmpty());
    QCOMPARE(ler("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO").toInt(), antes);
}

void TestEnvioCobranca::emailComPdfEHistorico()
{
    ServidorSmtp servidor;
    const int porta = servidor.iniciar();
    // The test needs the local SMTP server to be running and a usable port to send to.
    QVERIFY2(porta > 0, "aiosmtpd não iniciou");
    // Points the system's mail settings at the local server as host:port, with a sender account,
    // so that Enviar uses it.
    QVERIFY(banco().execute(
        QStringLiteral("UPDATE SIS_INTERNET SET TX_EMAIL_SMTP = ?, TX_EMAIL_CONTA = 'cobranca@quorvant.com.br'"),
        { QStringLiteral("127.0.0.1:%1").arg(porta) }));
    DocumentoCobranca d = documentoCarlos();
    // The attachment has to exist on disk; its file name is expected back in the filename
    // parameter.
    d.pdf = sistema().DiretorioSistema + QStringLiteral("parcela_1001.pdf");
    QFile pdf(d.pdf);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4 parcela");
    pdf.close();
    QVERIFY(EnvioCobranca::Enviar(sistema(), EnvioCobranca::Meio::Email, d, historico()));
    const QString saida = servidor.saida(1);
    // The body is quoted-printable, so it is decoded before searching for the Pix line; the
    // subject is checked as a UTF-8 base64 encoded word instead.
    const QString texto = decodificarQp(saida);
    for (const QString &esperado : { QStringLiteral("To: <carlos@cliente.com.br>"),
             QString(QStringLiteral("Subject: =?UTF-8?B?")
                 + QString::fromLatin1(QStringLiteral("Cobrança - vencimento 01/01/2024").toUtf8().toBase64())),
             QStringLiteral("filename=\"parcela_1001.pdf\""), QString(QStringLiteral("Pix Copia e Cola: ") + d.pix) })
        QVERIFY2(texto.contains(esperado), qPrintable(esperado + "\n---\n" + texto.left(3000)));
    QCOMPARE(ultimoHistorico(), QStringLiteral("1|Enviar cobrança|10|E-mail|14:05|31/01/2024"));
}

void TestEnvioCobranca::areaTransferencia()
{
    DocumentoCobranca d = documentoCarlos();
    d.linhaDigitavel = QStringLiteral("34191.09008 00041.712345 12345.678901 2 96580000010000");
    QVERIFY(EnvioCobranca::Enviar(sistema(), EnvioCobranca::Meio::AreaTransferencia, d, historico()));
    // The clipboard gets only the payment lines, Pix first and then the slip line, not the
    // greeting template.
    QCOMPARE(QGuiApplication::clipboard()->text(),
        QStringLiteral("Pix Copia e Cola: ") + d.pix
            + QStringLiteral("\nLinha digitável: 34191.09008 00041.712345 12345.678901 2 96580000010000"));
    QCOMPARE(ultimoHistorico(), QStringLiteral("1|Enviar cobrança|10|Copiar e colar|14:05|31/01/2024"));
}

// The receivable printed by its account into a PDF, with the Pix of the debt
// with its charges.
void TestEnvioCobranca::documentoDoRecebimento()
{
    // Called only for its side effect of saving the company Pix key, name and city, which the
    // generated code below must match.
    documentoCarlos();
    // Debt 1001 on bank account 1, which prints Itaú slips.
    for (const char *sql : { "UPDATE FSC_CLIENTES SET TX_CELULAR = '(19) 99876-5432' WHERE ID_CLIENTE = 1",
             "UPDATE FSC_RECEBIMENTOS SET CD_CREDITO = '1001', ID_CONTA_CREDITO = 601 WHERE ID_RECEBIMENTO = 1001",
             "UPDATE FSC_PLANOCONTAS SET CD_CLASSIFICACAO = '1.1.2', TP_CONTACORRENTE = 'S', TP_SITUACAO = 'A' "
             "WHERE ID_PLANOCONTA = 601",
             "UPDATE FSC_CONFIGURACAO SET CD_CONTA_CONTASBANCARIAS = '1.1.2', CD_CONTA_CONTASCAIXA = '1.1.1'",
             "UPDATE FSC_CONTASBANCARIAS SET TP_COBRANCA = 'B', CD_COBRANCA = '341-109', CD_AGENCIA = '1234', "
             "CD_AGENCIA_DV = '5', CD_CONTA = '12345', CD_CONTA_DV = '6', CD_BANCO = '341', CD_BANCO_DV = '7' "
             "WHERE ID_CONTABANCARIA = 1" })
        QVERIFY2(banco().execute(QString::fromUtf8(sql)), sql);
    const QString pasta = sistema().DiretorioSistema + QStringLiteral("envios");
    const std::optional<DocumentoCobranca> d
        = EnvioCobranca::DoRecebimento(sistema(), *m_modulos->fiscaloria, 1001, Money::fromCents(10533), pasta);
    // If no document comes back, whatever was shown through the prompter is printed to explain
    // why.
    QVERIFY2(d, qPrintable(m_modulos->teste.services.prompter->texts().join(u'\n')));
    QCOMPARE(d->idCliente, 1);
    QCOMPARE(d->celular, QStringLiteral("(19) 99876-5432"));
    QCOMPARE(d->vencimento, QDate(2024, 1, 1));
    // 54 characters is the length of a spaced line such as the one in documentoSimples: groups of
    // 11, 12, 12, 1 and 14 plus four spaces.
    QCOMPARE(d->linhaDigitavel.size(), 54);
    QCOMPARE(d->valor, Money::fromCents(10533));
    QVERIFY2(QFile(d->pdf).size() > 0, qPrintable(d->pdf));
    QVERIFY(d->pdf.startsWith(pasta));
    // The expected code is built directly from the company receiver, the amount with charges and
    // the document number, so DoRecebimento must use those same values.
    QCOMPARE(d->pix,
        GerarPixCopiaECola({ ChaveEmpresa, QStringLiteral("Quorvant"), QStringLiteral("Santos"),
                               Money::fromCents(10533), d->documento, {} })
            .codigo);
}

QTEST_MAIN(TestEnvioCobranca)
#include "tst_enviocobranca.moc"

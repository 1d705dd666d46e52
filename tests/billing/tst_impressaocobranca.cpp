/*
 * Tests ImpressaoCobranca without a window, each on a fresh empty database: configurar seeds a
 * settings row, bank account 500 (layout 341-109) and client 1 with an e-mail. Helpers insert plan
 * accounts, bank accounts, clients and receivables, whose ids count up from 101. impressao()
 * builds an instance whose display callback records, for each report shown, its template name, the
 * rows of its "Cobranca" pipeline and optionally an exported PDF. Tests then compare those
 * captures, the prompter's messages and the instance's Exibidos, Falhas and Enviados lists. Some
 * tests render the PDF with pdftoppm and read barcodes or QR codes back with zbarimg, or send mail
 * through a local SMTP server.
 */
#include "billing/boletos/ConfiguracaoPix.h"
#include "billing/boletos/ImpressaoCobranca.h"
#include "billing/boletos/LinhaCobranca.h"
#include "billing/boletos/ModelosCobranca.h"
#include "finance/udtmFiscaloria.h"
#include "framework/PastaUsuario.h"
#include "funcoes/uCodigosBoleto.h"
#include "funcoes/uPix.h"
#include "report/Report.h"
#include "report/ReportPipeline.h"
#include "report/ReportTemplateStore.h"
#include "system/udtmSistema.h"

#include "support/data/Programas.h"
#include "support/data/ServidorSmtp.h"
#include "support/data/TempDir.h"
#include "support/data/TextoPdf.h"
#include "support/report/TextosCortados.h"
#include "support/system/SistemaTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

// "Impressão de Cobrança" without a window on a real database: the
// selection, the calculated columns, the report chosen by the receiving
// account, the slips printed and their barcodes read back from the PDF,
// runs mixing accounts, failed codes and the e-mail of the slips.
class TestImpressaoCobranca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so each one starts on an empty system with the counter and
    // captures reset.
    void init();
    void cleanup();
    void selecao_data();
    void selecao();
    void nadaSelecionado();
    void relatorioPelaConta_data();
    void relatorioPelaConta();
    void contaNaoCadastradaListada();
    void colunasCalculadas();
    void destinatarioPelaCorrespondencia_data();
    void destinatarioPelaCorrespondencia();
    void contraApresentacaoMantemFator();
    void descontoVazioContaZero();
    void contasMisturadasCadaUmaComASua();
    void codigoInvalidoListadoSemImprimir();
    void codigoDeBarrasLidoDoPdf_data();
    void codigoDeBarrasLidoDoPdf();
    void modelosGuardadosPeloNome();
    void comprovanteDeEntrega();
    void nomeArquivoSeguro_data();
    void nomeArquivoSeguro();
    void emailComPdfAnexado_data();
    void emailComPdfAnexado();
    void emailSemDestinatario();
    void emailComServidorForaAvisaProblema();
    void emailDeVariosClientesCadaUmNoSeu();
    void papelSemCortesComInstrucoes_data();
    void papelSemCortesComInstrucoes();
    void carneComZonaDeSilencio();
    void parcelasOferecemOClienteEONomeDoAnexo();
    void pixNosDocumentos_data();
    void pixNosDocumentos();

private:
    // One record per report handed to the viewer, appended in the order the reports are shown.
    struct Captura
    {
        // The report's template name, which tests compare with names like "Cobrança Boletos
        // <account description>".
        QString nome;
        // One map per row of the "Cobranca" pipeline, keyed by field name; stays empty when the
        // report has no such pipeline.
        QList<QVariantMap> linhas;
        // Path of the exported PDF, set only when impressao was called with gerarPdf true.
        QString pdf;
    };
    // Returns false when the insert fails; the helpers below wrap it in QVERIFY so a bad fixture
    // stops the test.
    bool inserir(const QString &tabela, const QVariantMap &valores) { return m_teste->inserir(tabela, valores); }
    void configurar();
    void contaCorrente(int id, const QString &classificacao, const QString &titulo, const QString &situacao = "A");
    void contaBancaria(int idPlano, const QString &descricao, const QString &tipo, const DadosContaCobranca &d);
    void cliente(int id, const QString &nome, const QVariantMap &extra = {});
    // Returns the new receivable's id, or 0 when the insert failed, so a QCOMPARE against an
    // expected id catches it.
    int recebimento(int idCliente, int idConta, const QString &documento, const QVariantMap &extra = {});
    ImpressaoCobranca impressao(bool gerarPdf = false);
    // The texts the test prompter has shown so far, in order; tests compare them whole or check
    // the first or last.
    QStringList mensagens() const { return m_teste->services.prompter->texts(); }
    static QString decodificar(const QString &pdf, int dpi, double topoMm);
    void configurarSmtp(int porta);

    // Owns the test system; m_fiscaloria is built on *m_teste->sistema and must not outlive it.
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
    QList<Captura> m_capturas;
    // Last receivable id handed out; recebimento pre-increments it, so the first receivable of
    // each test gets 101.
    int m_proximo = 100;
};

namespace {

// Default due date of every receivable, also fed to GerarCodigosBoleto when the tests work out the
// expected codes.
const QDate Vencimento(2026, 12, 20);

// Every account shares agency, account and agreement numbers, so only the layout code, bank and
// check digit tell them apart. VL_COBRANCA of 250 cents is the 2,50 that appears later as the gap
// between VL_DOCUMENTO and the amount charged: 250,00 becomes 252,50.
DadosContaCobranca dadosConta(const QString &codigo, const QString &banco, const QString &dv)
{
    DadosContaCobranca d;
    d.CD_COBRANCA = codigo;
    d.CD_AGENCIA = QStringLiteral("1234");
    d.CD_AGENCIA_DV = QStringLiteral("5");
    d.CD_CONTA = QStringLiteral("12345");
    d.CD_CONTA_DV = QStringLiteral("6");
    d.CD_CONVENIO = QStringLiteral("123456");
    d.VL_COBRANCA = Money::fromCents(250);
    d.CD_BANCO = banco;
    d.CD_BANCO_DV = dv;
    return d;
}

// Collects one field from each row in row order; a row lacking the field contributes an empty
// string, so the list length always equals the row count.
QStringList coluna(const QList<QVariantMap> &linhas, const char *campo)
{
    QStringList valores;
    for (const QVariantMap &l : linhas)
        valores.append(l.value(QLatin1String(campo)).toString());
    return valores;
}

// Pipeline values may arrive as Money or as the stored double, so both are turned into Money
// before the Money comparisons.
Money dinheiro(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromStoredDouble(v.toDouble());
}

} // namespace

void TestImpressaoCobranca::init()
{
    // Creates the system first and builds the fiscal module on top of it; TdtmFiscaloria needs the
    // system to exist.
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(*m_teste->sistema);
    m_capturas.clear();
    // Resets the counter so ids are predictable; selecao checks that its first receivable is 101.
    m_proximo = 100;
    // Seeds the shared fixture every test assumes: settings, account 500 and client 1.
    configurar();
}

void TestImpressaoCobranca::cleanup()
{
    // Released before m_teste because it refers to the system that m_teste owns.
    m_fiscaloria.reset();
    m_teste.reset();
}

void TestImpressaoCobranca::configurar()
{
    // Classification 1.1.1 marks cash accounts and 1.1.2 bank accounts; relatorioPelaConta shows
    // that an account under any other classification gets no report.
    QVERIFY(inserir("FSC_CONFIGURACAO",
        { { "ID_CONFIGURACAO", 1 }, { "CD_CONTA_CONTASCAIXA", "1.1.1" }, { "CD_CONTA_CONTASBANCARIAS", "1.1.2" } }));
    // Plan account 500 and its bank row form the receiving account for most receivables below.
    contaCorrente(500, "1.1.2", "Banco Itaú");
    contaBancaria(500, "Itaú Centro", "B", dadosConta("341-109", "341", "7"));
    // Client 1 has an e-mail, which the mail tests expect to be used as the recipient.
    cliente(1, "ANA SOUZA", QVariantMap { { "TX_EMAIL", "ana@exemplo.com.br" } });
}

void TestImpressaoCobranca::contaCorrente(
    int id, const QString &classificacao, const QString &titulo, const QString &situacao)
{
    // Every plan account is analytic and a current account; only the status varies, and
    // contaNaoCadastradaListada passes "I" to make an account count as not set up.
    QVERIFY(inserir("FSC_PLANOCONTAS",
        { { "ID_PLANOCONTA", id }, { "CD_CLASSIFICACAO", classificacao }, { "TX_TITULO", titulo }, { "TP_CONTA", "A" },
            { "TP_CONTACORRENTE", "S" }, { "TP_SITUACAO", situacao } }));
}

void TestImpressaoCobranca::contaBancaria(
    int idPlano, const QString &descricao, const QString &tipo, const DadosContaCobranca &d)
{
    // The plan account id doubles as the bank row id, so each plan account has at most one bank
    // row. Fee and codes come from the DadosContaCobranca passed in; TP_COBRANCA is the tipo
    // argument that selects the report kind.
    QVERIFY(inserir("FSC_CONTASBANCARIAS",
        { { "ID_CONTABANCARIA", idPlano }, { "ID_PLANOCONTA", idPlano }, { "TX_DESCRICAO", descricao },
            { "TP_COBRANCA", tipo }, { "CD_COBRANCA", d.CD_COBRANCA }, { "CD_AGENCIA", d.CD_AGENCIA },
            { "CD_AGENCIA_DV", d.CD_AGENCIA_DV }, { "CD_CONTA", d.CD_CONTA }, { "CD_CONTA_DV", d.CD_CONTA_DV },
            { "CD_CONVENIO", d.CD_CONVENIO }, { "VL_COBRANCA", d.VL_COBRANCA.toStoredDouble() },
            { "CD_BANCO", d.CD_BANCO }, { "CD_BANCO_DV", d.CD_BANCO_DV }, { "TX_TITULAR", "QUORVANT COMERCIO LTDA" },
            { "TX_CNPJ", "12.345.678/0001-95" }, { "TX_BANCO", QString("Banco " + descricao) },
            { "TX_LOCALPAGAMENTO_1", "Pagável em qualquer banco" }, { "TX_LOCALPAGAMENTO_2", "até o vencimento" } }));
}

void TestImpressaoCobranca::cliente(int id, const QString &nome, const QVariantMap &extra)
{
    // The client's plan account is 10 times its id, matching ID_CONTA_DEBITO in recebimento;
    // client 3 therefore uses account 30.
    QVariantMap v { { "ID_CLIENTE", id }, { "TX_NOME", nome }, { "ID_PLANOCONTA", 10 * id }, { "TP_CLIENTE", "F" },
        { "TX_CPF", "123.456.789-09" }, { "TX_COB_ENDERECO", "Rua das Acácias" }, { "NR_COB_NUMERO", 120 },
        { "TX_COB_BAIRRO", "Centro" }, { "TX_COB_CIDADE", "Belo Horizonte" }, { "TX_COB_ESTADO", "MG" },
        { "TX_COB_CEP", "30110-000" } };
    // Keys in extra replace the defaults, which is how tests change the person type, the mailing
    // choice or the city.
    v.insert(extra);
    QVERIFY(inserir("FSC_CLIENTES", v));
}

int TestImpressaoCobranca::recebimento(int idCliente, int idConta, const QString &documento, const QVariantMap &extra)
{
    const int id = ++m_proximo;
    // Defaults: an open receivable ("A") of 250,00 issued on 1 December and due on Vencimento,
    // debiting the client's account and crediting idConta.
    QVariantMap v { { "ID_RECEBIMENTO", id }, { "TP_RECEBIMENTO", "R" }, { "TP_SITUACAO", "A" },
        { "ID_CONTA_DEBITO", 10 * idCliente }, { "ID_CONTA_CREDITO", idConta }, { "CD_CREDITO", documento },
        { "DT_EMISSAO", QDateTime(QDate(2026, 12, 1), QTime()) }, { "DT_VENCIMENTO", QDateTime(Vencimento, QTime()) },
        { "VL_DOCUMENTO", 250.0 }, { "TX_DESCRICAO", "Mensalidade" } };
    // Extra values override the defaults: for example CD_CREDITO set to null, a settlement date or
    // another due date.
    v.insert(extra);
    return inserir("FSC_RECEBIMENTOS", v) ? id : 0;
}

ImpressaoCobranca TestImpressaoCobranca::impressao(bool gerarPdf)
{
    // Unlike the pipeline, the instance is set to print ('I') cobrança ('C'); tests override these
    // fields or replace Entradas entirely.
    ImpressaoCobranca i(*m_teste->sistema, *m_fiscaloria);
    i.Entradas.AcaoCobranca = u'I';
    i.Entradas.TipoCobranca = u'C';
    // The callback stands in for the viewer: it records what would be shown instead of opening a
    // window.
    i.setExibicao([this, gerarPdf](Report &r) {
        Captura c { r.templateName(), {}, {} };
        // The pipeline may be missing; the loop is guarded so a report without it yields a capture
        // with no rows.
        const ReportPipeline *p = r.pipeline(QStringLiteral("Cobranca"));
        for (int linha = 0; p && linha < p->rowCount(); ++linha) {
            QVariantMap valores;
            for (const QString &campo : p->fields())
                valores.insert(campo, p->value(linha, campo));
            c.linhas.append(valores);
        }
        if (gerarPdf) {
            // The file name is indexed by the number of earlier captures, so every report of a run
            // gets its own PDF.
            c.pdf = m_teste->programa.file(QStringLiteral("captura%1.pdf").arg(m_capturas.size()));
            // A failing QVERIFY returns from the lambda alone, so that capture is never appended
            // and later size checks fail too.
            QVERIFY2(r.generate(), qPrintable(r.error()));
            QVERIFY(r.exportPdf(c.pdf));
        }
        m_capturas.append(c);
    });
    return i;
}

// The first page rendered at dpi, the strip of 30 mm from topoMm down, as
// zbarimg reads it.
QString TestImpressaoCobranca::decodificar(const QString &pdf, int dpi, double topoMm)
{
    // With -singlefile, pdftoppm writes exactly prefixo + ".png", which zbarimg then reads.
    const QString prefixo = pdf + QStringLiteral("-pagina");
    // Millimetres to pixels: 30 mm at 600 dpi is 30·600/25.4 = 708.66, rounded to 709; 297 mm
    // becomes 7016.
    const auto px = [dpi](double mm) { return QString::number(qRound(mm * dpi / 25.4)); };
    QProcess render;
    // Renders page 1 only, in gray, cropped to a strip 297 mm wide and 30 mm high starting topoMm
    // from the top of the page.
    render.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"), QStringLiteral("0"),
            QStringLiteral("-y"), px(topoMm), QStringLiteral("-W"), px(297), QStringLiteral("-H"), px(30),
            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefixo });
    // Returns a marker string instead of failing, so the caller's QCOMPARE prints it next to the
    // expected code.
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return QStringLiteral("pdftoppm falhou");
    QProcess zbar;
    zbar.start(
        QStringLiteral("zbarimg"), { QStringLiteral("-q"), QStringLiteral("--raw"), prefixo + QStringLiteral(".png") });
    if (!zbar.waitForFinished(60000))
        return QStringLiteral("zbarimg não terminou");
    // --raw prints only the symbol's data; with -q and the trim, a single readable symbol yields
    // exactly its digits.
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

void TestImpressaoCobranca::configurarSmtp(int porta)
{
    // Updates every SIS_INTERNET row, pointing the mail server at the local port with a fixed
    // sender account.
    QVERIFY(m_teste->sistema->IBODatabase.execute(
        QStringLiteral("UPDATE SIS_INTERNET SET TX_EMAIL_SMTP = ?, TX_EMAIL_CONTA = 'cobranca@quorvant.com.br'"),
        { QStringLiteral("127.0.0.1:%1").arg(porta) }));
}

// ---------------------------------------------------------------------------

void TestImpressaoCobranca::selecao_data()
{
    // 'F' selects by receivable or launch, 'S' by period and account; any other mode selects all
    // open receivables, as the last row shows.
    QTest::addColumn<QChar>("modo");
    QTest::addColumn<int>("idRecebimento");
    QTest::addColumn<int>("idLancamento");
    QTest::addColumn<bool>("porCliente");
    QTest::addColumn<QString>("ordem");
    QTest::addColumn<QStringList>("documentos");
    // Receivables: 101 "1001" (Ana, launch 7 DEB, 20/12), 102 "1002" (Ana, launch 7
    // DEB, 20/01), 103 "1003" (Bia, launch 7 CRE), 104 without a document, 105
    // with an empty one, 106 "1006" settled, 107 "1007" another account.
    QTest::newRow("recebimento vence lancamento") << QChar(u'F') << 101 << 7 << false << "" << QStringList { "1001" };
    // Launch 7 with type DEB takes 1001 and 1002 but not 1003, whose type is CRE.
    QTest::newRow("lancamento do tipo") << QChar(u'F') << 0 << 7 << false << "" << QStringList { "1001", "1002" };
    // Order "I" reverses the due-date order: 1002 (20/01) before 1001 (20/12).
    QTest::newRow("lancamento decrescente") << QChar(u'F') << 0 << 7 << false << "I" << QStringList { "1002", "1001" };
    // A receivable without a document, with an empty one or already settled is never printed, even
    // when asked for by id.
    QTest::newRow("sem documento nunca") << QChar(u'F') << 104 << 0 << false << "" << QStringList {};
    QTest::newRow("documento vazio nunca") << QChar(u'F') << 105 << 0 << false << "" << QStringList {};
    QTest::newRow("recebido nunca") << QChar(u'F') << 106 << 0 << false << "" << QStringList {};
    // The period 01/12–20/01 on account 500 takes all three of its open documents; 1007 falls
    // inside the period but belongs to account 501.
    QTest::newRow("periodo e conta") << QChar(u'S') << 0 << 0 << false << "" << QStringList { "1001", "1002", "1003" };
    // Adding client 1 drops 1003, which belongs to client 2.
    QTest::newRow("periodo, conta e cliente") << QChar(u'S') << 0 << 0 << true << "" << QStringList { "1001", "1002" };
    // Without a mode, every open receivable with a document is taken across accounts, 1007
    // included; 104, 105 and 106 still are not.
    QTest::newRow("sem modo tudo") << QChar(u' ') << 0 << 0 << false << ""
                                   << QStringList { "1001", "1002", "1003", "1007" };
}

void TestImpressaoCobranca::selecao()
{
    QFETCH(QChar, modo);
    QFETCH(int, idRecebimento);
    QFETCH(int, idLancamento);
    QFETCH(bool, porCliente);
    QFETCH(QString, ordem);
    QFETCH(QStringList, documentos);
    // Client 2 and plan account 501 must exist before receivables and the bank row refer to them.
    cliente(2, "BIA LIMA");
    contaCorrente(501, "1.1.2", "Outro banco");
    const QVariantMap deb { { "ID_LANCAMENTO", 7 }, { "TP_LANCAMENTO", "DEB" } };
    // Pins the id numbering that the data rows rely on: the next receivables are 102 to 107, in
    // this order.
    QCOMPARE(recebimento(1, 500, "1001", deb), 101);
    QVariantMap d2 = deb;
    d2.insert("DT_VENCIMENTO", QDateTime(QDate(2027, 1, 20), QTime()));
    recebimento(1, 500, "1002", d2);
    recebimento(2, 500, "1003", QVariantMap { { "ID_LANCAMENTO", 7 }, { "TP_LANCAMENTO", "CRE" } });
    // An empty document in the argument, then overridden with a null CD_CREDITO through extra.
    recebimento(1, 500, {}, QVariantMap { { "CD_CREDITO", QVariant() } });
    recebimento(1, 500, "");
    // A settlement date makes this receivable count as received.
    recebimento(1, 500, "1006", QVariantMap { { "DT_RECEBIMENTO", QDateTime(QDate(2026, 12, 5), QTime()) } });
    contaBancaria(501, "Outro", "B", dadosConta("237-09", "237", "2"));
    // Due on 25/12, inside the period, so only the account keeps it out of the 'S' rows.
    recebimento(1, 501, "1007", QVariantMap { { "DT_VENCIMENTO", QDateTime(QDate(2026, 12, 25), QTime()) } });

    ImpressaoCobranca i = impressao();
    i.Entradas.ModoSelecao = modo;
    i.Entradas.IdRecebimento = idRecebimento;
    i.Entradas.IdLancamento = idLancamento;
    // The launch type is always DEB; it matters only for the rows that select by launch.
    i.Entradas.TipoLancamento = QStringLiteral("DEB");
    i.Entradas.OrdemCobranca = ordem;
    // Account and period apply in mode 'S'; the other rows show they do not narrow 'F' or the
    // blank mode.
    i.Entradas.IdContaCorrente = 500;
    i.Entradas.DataInicial = QDate(2026, 12, 1);
    i.Entradas.DataFinal = QDate(2027, 1, 20);
    if (porCliente)
        i.Entradas.IdCliente = 1;
    i.Visualizar();
    QStringList obtidos;
    // Documents are concatenated across every report shown, in display order, so the comparison
    // also checks the ordering.
    for (const auto &c : std::as_const(m_capturas))
        obtidos += coluna(c.linhas, "CD_CREDITO");
    // The warning appears exactly when nothing is selected; otherwise no message is shown.
    QCOMPARE(mensagens(),
        documentos.isEmpty() ? QStringList { "Não existem cobranças para serem impressas." } : QStringList());
    QCOMPARE(obtidos, documentos);
}

void TestImpressaoCobranca::nadaSelecionado()
{
    ImpressaoCobranca i = impressao();
    // An id with no receivable, so the selection is empty.
    i.Entradas = EntradasCobranca::DoRecebimento(999);
    // Visualizar returns false when there is nothing to print.
    QVERIFY(!i.Visualizar());
    QCOMPARE(mensagens(), QStringList { "Não existem cobranças para serem impressas." });
    QCOMPARE(m_teste->services.prompter->shown.first().type, MessageType::Warning);
    // The display callback was never called.
    QVERIFY(m_capturas.isEmpty());
}

void TestImpressaoCobranca::relatorioPelaConta_data()
{
    QTest::addColumn<QString>("classificacao");
    QTest::addColumn<QString>("tipoCobranca");
    QTest::addColumn<QChar>("tipo");
    QTest::addColumn<QString>("modelo");
    // Cash accounts use the cash row's description in the name; bank accounts use the kind
    // ("Boletos", "Carnês", "Formulário") plus the bank description.
    QTest::newRow("caixa") << "1.1.1"
                           << "" << QChar(u'C') << "Cobrança Recibo Caixa da Loja";
    QTest::newRow("boletos") << "1.1.2"
                             << "B" << QChar(u'C') << "Cobrança Boletos Conta 77";
    QTest::newRow("carnes") << "1.1.2"
                            << "C" << QChar(u'C') << "Cobrança Carnês Conta 77";
    QTest::newRow("formulario") << "1.1.2"
                                << "F" << QChar(u'C') << "Cobrança Formulário Conta 77";
    // Collection type "N" and a classification outside 1.1.1/1.1.2 both produce no report and no
    // message.
    QTest::newRow("banco sem cobranca") << "1.1.2"
                                        << "N" << QChar(u'C') << "";
    QTest::newRow("outra classificacao") << "1.1.9"
                                         << "B" << QChar(u'C') << "";
    // Asking for 'D' prints a duplicata even from a booklet account.
    QTest::newRow("duplicata") << "1.1.2"
                               << "C" << QChar(u'D') << "Cobrança Duplicata Conta 77";
}

void TestImpressaoCobranca::relatorioPelaConta()
{
    QFETCH(QString, classificacao);
    QFETCH(QString, tipoCobranca);
    QFETCH(QChar, tipo);
    QFETCH(QString, modelo);
    contaCorrente(77, classificacao, "Conta 77");
    // A cash account needs an FSC_CONTASCAIXA row; a bank account needs a bank row with the
    // tipoCobranca under test.
    if (classificacao == "1.1.1")
        QVERIFY(inserir("FSC_CONTASCAIXA",
            { { "ID_CONTACAIXA", 3 }, { "ID_PLANOCONTA", 77 }, { "TX_DESCRICAO", "Caixa da Loja" } }));
    else
        contaBancaria(77, "Conta 77", tipoCobranca, dadosConta("237-09", "237", "2"));
    const int id = recebimento(1, 77, "123");
    ImpressaoCobranca i = impressao();
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    i.Entradas.TipoCobranca = tipo;
    int paginas = 0;
    // Replaces the capturing callback: here only the generated page count matters.
    i.setExibicao([&paginas](Report &r) {
        QVERIFY2(r.generate(), qPrintable(r.error()));
        paginas = r.pageCount();
    });
    // Visualizar still returns true in the rows where no report is produced, with no message.
    QVERIFY(i.Visualizar());
    QCOMPARE(mensagens(), QStringList());
    QCOMPARE(i.Exibidos(), modelo.isEmpty() ? QStringList() : QStringList { modelo });
    // One receivable fits on one page; without a report the callback never runs and the count
    // stays 0.
    QCOMPARE(paginas, modelo.isEmpty() ? 0 : 1);
}

// A row whose account is not set up is listed with the reason; the rows of
// the other accounts print.
void TestImpressaoCobranca::contaNaoCadastradaListada()
{
    // Status "I" on the plan account makes its receivables fail with MensagemContaNaoCadastrada,
    // although a bank row exists.
    contaCorrente(600, "1.1.2", "Encerrada", "I");
    contaBancaria(600, "Encerrada", "B", dadosConta("237-09", "237", "2"));
    recebimento(1, 500, "1");
    recebimento(1, 600, "2");
    ImpressaoCobranca i = impressao();
    // 'X' is neither 'F' nor 'S', so both open receivables are selected.
    i.Entradas.ModoSelecao = u'X';
    // Returns true because one receivable still printed.
    QVERIFY(i.Visualizar());
    QCOMPARE(i.Falhas().size(), 1);
    QCOMPARE(i.Falhas()[0].documento, QStringLiteral("2"));
    QCOMPARE(i.Falhas()[0].erro, ImpressaoCobranca::MensagemContaNaoCadastrada);
    // A single message lists the failure by its document.
    QCOMPARE(mensagens().size(), 1);
    QVERIFY2(mensagens().first().contains(QStringLiteral("Documento 2")), qPrintable(mensagens().join('|')));
    QCOMPARE(m_capturas.size(), 1);
}

void TestImpressaoCobranca::colunasCalculadas()
{
    // 125,30 in parcel 2 of 5, to check the amount in words and the "2/5" text.
    const int id = recebimento(
        1, 500, "12345678", QVariantMap { { "VL_DOCUMENTO", 125.30 }, { "NR_PARCELA", 2 }, { "NR_PARCELAS", 5 } });
    ImpressaoCobranca i = impressao();
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    QVERIFY(i.Visualizar());
    QCOMPARE(m_capturas.size(), 1);
    // The template name comes from the bank account's description.
    QCOMPARE(m_capturas[0].nome, QStringLiteral("Cobrança Boletos Itaú Centro"));
    const QVariantMap l = m_capturas[0].linhas.value(0);
    QCOMPARE(l.value("TX_EXTENSO").toString(), QStringLiteral("(cento e vinte e cinco reais e trinta centavos)"));
    QCOMPARE(l.value("TX_VENCIMENTO").toString(), QStringLiteral("20/12/2026"));
    QCOMPARE(l.value("TX_COBRANCA_NOME").toString(), QStringLiteral("ANA SOUZA"));
    QCOMPARE(l.value("TX_COBRANCA_DOCUMENTO").toString(), QStringLiteral("123.456.789-09"));
    QCOMPARE(l.value("NR_COBRANCA_NUMERO").toInt(), 120);
    QCOMPARE(l.value("TX_PARCELA").toString(), QStringLiteral("2/5"));
    QCOMPARE(l.value("TX_BENEFICIARIO_LINHA").toString(),
        QStringLiteral("QUORVANT COMERCIO LTDA - CNPJ: 12.345.678/0001-95"));
    // The barcode's amount is the document's 125,30 (12530 cents), without the 2,50 fee.
    const CodigosBoleto esperado
        = GerarCodigosBoleto(dadosConta("341-109", "341", "7"), { "12345678", Vencimento, Money::fromCents(12530) });
    QCOMPARE(l.value("TX_CODIGO_BARRAS").toString(), esperado.TX_CODIGO_BARRAS);
    QCOMPARE(l.value("TX_REPRESENTACAO").toString(), esperado.TX_REPRESENTACAO);
    QCOMPARE(l.value("TX_NOSSO_NUMERO").toString(), esperado.TX_NOSSO_NUMERO);
    QCOMPARE(l.value("TX_AGENCIA_CODIGO").toString(), esperado.TX_AGENCIA_CODIGO);
    // The bank code is shown with its check digit, "341" and "7" giving "341-7".
    QCOMPARE(l.value("CD_BANCO").toString(), QStringLiteral("341-7"));
    QCOMPARE(l.value("TX_CODIGO_BANCO").toString(), QStringLiteral("341-7"));
    // The viewer's e-mail panel is offered the client of a single slip
    // while it is open, and nobody after.
    QVERIFY(m_teste->sistema->EmailEnderecoDestinatario.isEmpty());
}

void TestImpressaoCobranca::destinatarioPelaCorrespondencia_data()
{
    QTest::addColumn<QString>("correspondencia");
    QTest::addColumn<QString>("tipoCliente");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<int>("numero");
    // An empty or "A" choice uses the client's own data; a legal entity ("J") shows its CNPJ
    // instead of the CPF.
    QTest::newRow("vazio, pessoa fisica") << ""
                                          << "F"
                                          << "ANA SOUZA"
                                          << "123.456.789-09"
                                          << "Belo Horizonte" << 120;
    QTest::newRow("A, pessoa juridica") << "A"
                                        << "J"
                                        << "ANA SOUZA"
                                        << "98.765.432/0001-10"
                                        << "Belo Horizonte" << 120;
    // Father, mother and responsible person supply name, CPF and city from their own fields; the
    // number is 0 because those people have no number field.
    QTest::newRow("pai") << "P"
                         << "F"
                         << "JOSE SOUZA"
                         << "111.111.111-11"
                         << "Contagem" << 0;
    QTest::newRow("mae") << "M"
                         << "F"
                         << "MARIA SOUZA"
                         << "222.222.222-22"
                         << "Betim" << 0;
    QTest::newRow("responsavel") << "R"
                                 << "F"
                                 << "RUI COSTA"
                                 << "333.333.333-33"
                                 << "Sabará" << 0;
    // An unknown choice leaves the recipient fields empty.
    QTest::newRow("outro") << "X"
                           << "F"
                           << ""
                           << ""
                           << "" << 0;
}

void TestImpressaoCobranca::destinatarioPelaCorrespondencia()
{
    QFETCH(QString, correspondencia);
    QFETCH(QString, tipoCliente);
    QFETCH(QString, nome);
    QFETCH(QString, documento);
    QFETCH(QString, cidade);
    QFETCH(int, numero);
    // Client 3 carries every alternative person, so only TP_CORRESPONDENCIA decides which one is
    // printed.
    cliente(3, "ANA SOUZA",
        { { "TP_CORRESPONDENCIA", correspondencia }, { "TP_CLIENTE", tipoCliente }, { "TX_CNPJ", "98.765.432/0001-10" },
            { "TX_PAI_NOME", "JOSE SOUZA" }, { "TX_PAI_CPF", "111.111.111-11" }, { "TX_PAI_CIDADE", "Contagem" },
            { "TX_MAE_NOME", "MARIA SOUZA" }, { "TX_MAE_CPF", "222.222.222-22" }, { "TX_MAE_CIDADE", "Betim" },
            { "TX_RESP_NOME", "RUI COSTA" }, { "TX_RESP_CPF", "333.333.333-33" }, { "TX_RESP_CIDADE", "Sabará" } });
    const int id = recebimento(3, 500, "55");
    ImpressaoCobranca i = impressao();
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    QVERIFY(i.Visualizar());
    const QVariantMap l = m_capturas.value(0).linhas.value(0);
    QCOMPARE(l.value("TX_COBRANCA_NOME").toString(), nome);
    QCOMPARE(l.value("TX_COBRANCA_DOCUMENTO").toString(), documento);
    QCOMPARE(l.value("TX_COBRANCA_CIDADE").toString(), cidade);
    QCOMPARE(l.value("NR_COBRANCA_NUMERO").toInt(), numero);
}

void TestImpressaoCobranca::contraApresentacaoMantemFator()
{
    const int id = recebimento(1, 500, "12345678");
    ImpressaoCobranca i = impressao();
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    // Prints "CONTRA APRESENTAÇÃO" in place of the date.
    i.Entradas.ContraApresentacao = true;
    QVERIFY(i.Visualizar());
    const QVariantMap l = m_capturas.value(0).linhas.value(0);
    QCOMPARE(l.value("TX_VENCIMENTO").toString(), QStringLiteral("CONTRA APRESENTAÇÃO"));
    // The barcode is still computed with the real due date, so the due-date factor inside it is
    // unchanged.
    const CodigosBoleto esperado
        = GerarCodigosBoleto(dadosConta("341-109", "341", "7"), { "12345678", Vencimento, Money::fromWhole(250) });
    QCOMPARE(l.value("TX_CODIGO_BARRAS").toString(), esperado.TX_CODIGO_BARRAS);
}

void TestImpressaoCobranca::descontoVazioContaZero()
{
    // An agreement's instalment has no slip discount at all.
    const int semDesconto = recebimento(1, 500, "1", QVariantMap { { "VL_BOLETO_DESCONTO_FIXO", QVariant() } });
    // Due a day later so that it sorts second by due date.
    const int comDesconto = recebimento(1, 500, "2",
        QVariantMap {
            { "VL_BOLETO_DESCONTO_FIXO", 10.0 }, { "DT_VENCIMENTO", QDateTime(Vencimento.addDays(1), QTime()) } });
    ImpressaoCobranca i = impressao();
    i.Entradas.ModoSelecao = u'X';
    QVERIFY(i.Visualizar());
    const QList<QVariantMap> linhas = m_capturas.value(0).linhas;
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas[0].value("ID_RECEBIMENTO").toInt(), semDesconto);
    // Net value 250,00 − 0 = 250,00 for the null discount.
    QCOMPARE(dinheiro(linhas[0].value("VL_LIQUIDO")), Money::fromWhole(250));
    // Amount charged 250,00 + 2,50 fee from dadosConta = 252,50.
    QCOMPARE(dinheiro(linhas[0].value("VL_COBRADO")), Money::fromCents(25250));
    QCOMPARE(linhas[1].value("ID_RECEBIMENTO").toInt(), comDesconto);
    // 250,00 − 10,00 = 240,00.
    QCOMPARE(dinheiro(linhas[1].value("VL_LIQUIDO")), Money::fromWhole(240));
}

void TestImpressaoCobranca::contasMisturadasCadaUmaComASua()
{
    // Two more receiving accounts, one of them a booklet account, alongside account 500.
    contaCorrente(501, "1.1.2", "Bradesco");
    const DadosContaCobranca bradesco = dadosConta("237-09", "237", "2");
    contaBancaria(501, "Bradesco Savassi", "B", bradesco);
    contaCorrente(502, "1.1.2", "Santander");
    const DadosContaCobranca santander = dadosConta("033-102", "033", "7");
    contaBancaria(502, "Santander Praça", "C", santander);
    recebimento(1, 500, "11111111");
    // Due dates one day apart fix the order: 500, 501, 502, then 500 again.
    recebimento(1, 501, "22222222", QVariantMap { { "DT_VENCIMENTO", QDateTime(Vencimento.addDays(1), QTime()) } });
    recebimento(1, 502, "33333333", QVariantMap { { "DT_VENCIMENTO", QDateTime(Vencimento.addDays(2), QTime()) } });
    recebimento(1, 500, "44444444", QVariantMap { { "DT_VENCIMENTO", QDateTime(Vencimento.addDays(3), QTime()) } });
    ImpressaoCobranca i = impressao();
    i.Entradas.ModoSelecao = u'X';
    QVERIFY(i.Visualizar());
    // One report per account, in order of first appearance; the last receivable joins the first
    // report instead of opening a fourth.
    QCOMPARE(i.Exibidos(),
        (QStringList {
            "Cobrança Boletos Itaú Centro", "Cobrança Boletos Bradesco Savassi", "Cobrança Carnês Santander Praça" }));
    QCOMPARE(coluna(m_capturas[0].linhas, "CD_CREDITO"), (QStringList { "11111111", "44444444" }));
    // Pairs each captured row with the account whose data must have produced its codes.
    const QList<std::pair<DadosContaCobranca, QVariantMap>> esperados { { dadosConta("341-109", "341", "7"),
                                                                            m_capturas[0].linhas[0] },
        { dadosConta("341-109", "341", "7"), m_capturas[0].linhas[1] }, { bradesco, m_capturas[1].linhas.value(0) },
        { santander, m_capturas[2].linhas.value(0) } };
    for (const auto &[conta, linha] : esperados) {
        // The expected codes use the row's own document and due date with the 250,00 document
        // value.
        const DadosTitulo titulo { linha.value("CD_CREDITO").toString(), linha.value("DT_VENCIMENTO").toDate(),
            Money::fromWhole(250) };
        const CodigosBoleto codigos = GerarCodigosBoleto(conta, titulo);
        QCOMPARE(linha.value("TX_CODIGO_BARRAS").toString(), codigos.TX_CODIGO_BARRAS);
        QCOMPARE(linha.value("TX_AGENCIA_CODIGO").toString(), codigos.TX_AGENCIA_CODIGO);
        // A bank slip barcode starts with the three-digit bank code, so each row shows that its
        // own account was used.
        QCOMPARE(linha.value("TX_CODIGO_BARRAS").toString().left(3), conta.CD_BANCO);
    }
    QCOMPARE(mensagens(), QStringList());
}

void TestImpressaoCobranca::codigoInvalidoListadoSemImprimir()
{
    const int bom = recebimento(1, 500, "12345678");
    // A document with a non-digit character, due a day later; its codes fail to compute.
    recebimento(1, 500, "12-A", QVariantMap { { "DT_VENCIMENTO", QDateTime(Vencimento.addDays(1), QTime()) } });
    ImpressaoCobranca i = impressao();
    i.Entradas.ModoSelecao = u'X';
    QVERIFY(i.Visualizar());
    QCOMPARE(m_capturas.size(), 1);
    // The failing row is left out of the report instead of being printed with empty codes.
    QCOMPARE(m_capturas[0].linhas.size(), 1);
    QCOMPARE(m_capturas[0].linhas[0].value("ID_RECEBIMENTO").toInt(), bom);
    QCOMPARE(i.Falhas().size(), 1);
    QCOMPARE(i.Falhas()[0].documento, QStringLiteral("12-A"));
    QVERIFY(!i.Falhas()[0].erro.isEmpty());
    QCOMPARE(mensagens().size(), 1);
    QVERIFY2(mensagens()[0].startsWith("As cobranças abaixo não foram impressas:\rDocumento 12-A - ANA SOUZA: "),
        qPrintable(mensagens()[0]));
}

void TestImpressaoCobranca::codigoDeBarrasLidoDoPdf_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("dpi");
    // Each pair is a collection layout code and its bank; every layout is printed and read back.
    const std::tuple<const char *, const char *> layouts[] = { { "399-CNR", "399" }, { "399-REG", "399" },
        { "409-20", "409" }, { "409-06", "409" }, { "237-06", "237" }, { "237-09", "237" }, { "104-SIGCB-CR", "104" },
        { "104-SIGCB-SR", "104" }, { "356-20", "356" }, { "356-42", "356" }, { "356-57", "356" }, { "033-101", "033" },
        { "033-102", "033" }, { "341-109", "341" }, { "341-112", "341" }, { "341-175", "341" }, { "341-198", "341" },
        { "001-18-4", "001" }, { "001-18-6", "001" }, { "001-17-7", "001" }, { "001-18-7", "001" } };
    for (const auto &[codigo, banco] : layouts)
        QTest::newRow(qPrintable(QStringLiteral("boleto %1").arg(codigo))) << codigo << banco << "B" << 600;
    QTest::newRow("boleto 300 dpi") << "341-109"
                                    << "341"
                                    << "B" << 300;
    QTest::newRow("carne 341-109") << "341-109"
                                   << "341"
                                   << "C" << 600;
    QTest::newRow("carne 104-SIGCB-SR") << "104-SIGCB-SR"
                                        << "104"
                                        << "C" << 600;
    QTest::newRow("carne 300 dpi") << "237-09"
                                   << "237"
                                   << "C" << 300;
}

void TestImpressaoCobranca::codigoDeBarrasLidoDoPdf()
{
    QFETCH(QString, codigo);
    QFETCH(QString, banco);
    QFETCH(QString, tipo);
    QFETCH(int, dpi);
    // Fails rather than skips, so a missing tool never lets the test pass silently.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        QFAIL("zbarimg (zbar-tools) e pdftoppm (poppler-utils) são necessários: scripts/bootstrap os instala");
    // Check digit "0" for every bank; the expected codes are computed from this same data.
    const DadosContaCobranca conta = dadosConta(codigo, banco, "0");
    contaCorrente(700, "1.1.2", "Conta");
    contaBancaria(700, QString("Conta " + codigo), tipo, conta);
    // 1234,56 gives a ten-digit amount field inside the barcode.
    const int id = recebimento(1, 700, "1234567", QVariantMap { { "VL_DOCUMENTO", 1234.56 } });
    ImpressaoCobranca i = impressao(true);
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    QVERIFY(i.Visualizar());
    QCOMPARE(mensagens(), QStringList());
    QCOMPARE(m_capturas.size(), 1);
    const CodigosBoleto esperado = GerarCodigosBoleto(conta, { "1234567", Vencimento, Money::fromCents(123456) });
    // Checks that the layout itself yields a valid 44-digit code, so a mismatch below points at
    // printing or reading.
    QVERIFY(esperado.erro.isEmpty());
    QCOMPARE(esperado.TX_CODIGO_BARRAS.size(), 44);
    // The symbol lies near the foot of the slip page, a third down the booklet page.
    QCOMPARE(decodificar(m_capturas[0].pdf, dpi, tipo == "B" ? 255 : 80), esperado.TX_CODIGO_BARRAS);
}

void TestImpressaoCobranca::modelosGuardadosPeloNome()
{
    // A cash account so that two distinct templates, slip and receipt, are stored.
    contaCorrente(77, "1.1.1", "Caixa");
    QVERIFY(inserir(
        "FSC_CONTASCAIXA", { { "ID_CONTACAIXA", 3 }, { "ID_PLANOCONTA", 77 }, { "TX_DESCRICAO", "Caixa da Loja" } }));
    const int boleto = recebimento(1, 500, "12345678");
    const int recibo = recebimento(1, 77, "2");
    ReportTemplateStore &store = *m_teste->sistema->pplRelatorios;
    ImpressaoCobranca i = impressao();
    QList<ReportTemplateStore::Outcome> resultados;
    // Loads the stored layout by the report's name, or stores the built-in one when none exists,
    // before generating.
    i.setExibicao([&](Report &r) {
        resultados.append(store.loadOrCreate(r));
        QVERIFY2(r.generate(), qPrintable(r.error()));
        QVERIFY(r.pageCount() >= 1);
    });
    // Slip, receipt, slip: the first two create their templates and the third finds the slip's
    // template already stored.
    for (int id : { boleto, recibo, boleto }) {
        i.Entradas = EntradasCobranca::DoRecebimento(id);
        QVERIFY(i.Visualizar());
    }
    QCOMPARE(resultados,
        (QList<ReportTemplateStore::Outcome> { ReportTemplateStore::Outcome::Created,
            ReportTemplateStore::Outcome::Created, ReportTemplateStore::Outcome::Loaded }));
    // What was stored under each name equals the built-in model for that kind.
    for (const auto &[nome, modelo] : { std::pair { "Cobrança Boletos Itaú Centro", TipoRelatorioCobranca::Boleto },
             std::pair { "Cobrança Recibo Caixa da Loja", TipoRelatorioCobranca::Recibo } }) {
        QVERIFY2(store.locate(QString::fromUtf8(nome)), nome);
        Report lido;
        QVERIFY(lido.loadLayout(store.text()));
        QVERIFY(lido.layout() == ImpressaoCobranca::Modelo(modelo));
    }
    // Every built-in layout survives its stored form.
    for (auto tipo :
        { TipoRelatorioCobranca::Carne, TipoRelatorioCobranca::Formulario, TipoRelatorioCobranca::Duplicata }) {
        Report r;
        r.layout() = ImpressaoCobranca::Modelo(tipo);
        Report lido;
        QVERIFY(lido.loadLayout(r.saveLayout()));
        QVERIFY(lido.layout() == r.layout());
    }
}

void TestImpressaoCobranca::comprovanteDeEntrega()
{
    cliente(2, "BIA LIMA");
    recebimento(1, 500, "1");
    recebimento(2, 500, "2");
    ImpressaoCobranca i = impressao(true);
    i.Entradas.ModoSelecao = u'X';
    // The delivery receipt gathers the receivables of every client into one "Cobrança Recibo"
    // report.
    i.Entradas.Comprovante = true;
    QVERIFY(i.Visualizar());
    QCOMPARE(i.Exibidos(), QStringList { "Cobrança Recibo" });
    QCOMPARE(coluna(m_capturas[0].linhas, "TX_NOME"), (QStringList { "ANA SOUZA", "BIA LIMA" }));
}

void TestImpressaoCobranca::nomeArquivoSeguro_data()
{
    QTest::addColumn<QString>("nossoNumero");
    QTest::addColumn<QString>("arquivo");
    // Slashes, backslashes, colons and dots become '_': "../../" turns into six underscores after
    // "boleto_", giving seven in a row.
    QTest::newRow("itau") << "109/12345678-0"
                          << "boleto_109_12345678-0.pdf";
    QTest::newRow("caminho") << "../../etc/passwd"
                             << "boleto_______etc_passwd.pdf";
    QTest::newRow("barra invertida") << "09\\1:2"
                                     << "boleto_09_1_2.pdf";
    // Digits and '-' are kept as they are.
    QTest::newRow("digitos") << "00000000123"
                             << "boleto_00000000123.pdf";
}

void TestImpressaoCobranca::nomeArquivoSeguro()
{
    QFETCH(QString, nossoNumero);
    QFETCH(QString, arquivo);
    QCOMPARE(ImpressaoCobranca::NomeArquivo(nossoNumero), arquivo);
}

void TestImpressaoCobranca::emailComPdfAnexado_data()
{
    QTest::addColumn<bool>("programaSemEscrita");
    QTest::newRow("ao lado do programa") << false;
    // An installed program: its folder (or the machine's, holding
    // sistema.ini) cannot be written; the user's data folder is used.
    QTest::newRow("pasta do usuario") << true;
}

void TestImpressaoCobranca::emailComPdfAnexado()
{
    QFETCH(bool, programaSemEscrita);
    // Test mode moves QStandardPaths locations into test folders, so the user data folder used
    // below is a throwaway.
    QStandardPaths::setTestModeEnabled(programaSemEscrita);
    // Restores normal paths however the test ends.
    const auto normal = qScopeGuard([] { QStandardPaths::setTestModeEnabled(false); });
    TempDir naoPasta;
    QString pasta = m_teste->sistema->DiretorioSistema + "boletos/";
    if (programaSemEscrita) {
        // A plain file where the program folder would be, so that "boletos/" can never be created
        // under it.
        naoPasta.write("arquivo", "não é uma pasta");
        m_teste->sistema->DiretorioSistema = naoPasta.file("arquivo") + "/";
        // The expected fallback: the boletos folder under the user's data folder.
        pasta = PastaDadosUsuario() + "boletos/";
    }
    ServidorSmtp servidor;
    const int porta = servidor.iniciar();
    // The port is only positive when the local SMTP server started.
    QVERIFY2(porta > 0, "aiosmtpd não iniciou");
    configurarSmtp(porta);
    const int id = recebimento(1, 500, "12345678");
    ImpressaoCobranca i = impressao();
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    // 'E' sends by e-mail instead of showing the report.
    i.Entradas.AcaoCobranca = u'E';
    i.Entradas.EmailDestinatario = QStringLiteral("financeiro@cliente.com.br");
    i.Entradas.EmailAssunto = QStringLiteral("Boleto de dezembro");
    i.Entradas.EmailMensagem = QStringLiteral("Segue o boleto.");
    QVERIFY(i.Visualizar());
    QCOMPARE(mensagens(), QStringList { "Email enviado com sucesso" });
    // The file is named from the slip's nosso número, the "/" replaced by '_' as in
    // nomeArquivoSeguro.
    const QString arquivo = pasta + "boleto_109_12345678-4.pdf";
    QCOMPARE(i.Enviados(), QStringList { arquivo });
    QFile pdf(arquivo);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray conteudo = pdf.readAll();
    // The saved file is a real PDF, and its contents are what was attached.
    QVERIFY(conteudo.startsWith("%PDF"));
    const QString saida = servidor.saida(1);
    // Checks recipient, MIME type, attachment name, and that the first 40 base64 characters of the
    // saved file appear in the message.
    for (const QString &esperado : { QStringLiteral("To: <financeiro@cliente.com.br>"),
             QStringLiteral("Content-Type: application/pdf"), QStringLiteral("filename=\"boleto_109_12345678-4.pdf\""),
             QString::fromLatin1(conteudo.toBase64().left(40)) })
        QVERIFY2(saida.contains(esperado), qPrintable(esperado + "\n---\n" + saida.left(3000)));
    // Sending bypasses the display callback entirely.
    QVERIFY(m_capturas.isEmpty()); // nothing through the viewer
    // The file lives in the user data folder, outside the test's temporary folder, so it is
    // removed here.
    if (programaSemEscrita)
        QFile::remove(arquivo);
}

void TestImpressaoCobranca::emailSemDestinatario()
{
    const int id = recebimento(1, 500, "12345678");
    ImpressaoCobranca i = impressao();
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    // E-mail without a recipient stops before building anything, with an error message and a false
    // result.
    i.Entradas.AcaoCobranca = u'E';
    QVERIFY(!i.Visualizar());
    QCOMPARE(mensagens(), QStringList { "Informe o e-mail do destinatário." });
    QCOMPARE(m_teste->services.prompter->shown.first().type, MessageType::Error);
}

void TestImpressaoCobranca::emailComServidorForaAvisaProblema()
{
    // A free port with nothing listening, so the connection fails.
    configurarSmtp(ServidorSmtp::portaLivre());
    const int id = recebimento(1, 500, "12345678");
    ImpressaoCobranca i = impressao();
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    i.Entradas.AcaoCobranca = u'E';
    i.Entradas.EmailDestinatario = QStringLiteral("financeiro@cliente.com.br");
    QVERIFY(!i.Visualizar());
    QVERIFY(i.Enviados().isEmpty());
    // The failure is the last message and an error; success is never reported.
    QCOMPARE(mensagens().last(), QStringLiteral("Problema no envio do Email"));
    QCOMPARE(m_teste->services.prompter->shown.last().type, MessageType::Error);
    QVERIFY(!mensagens().contains("Email enviado com sucesso"));

    // A slip that cannot be computed gives no attachment: never success.
    m_teste->services.prompter->shown.clear();
    // A document whose codes cannot be computed; the same instance is reused with only the
    // receivable id changed.
    const int invalido = recebimento(1, 500, "9/9");
    i.Entradas.IdRecebimento = invalido;
    QVERIFY(!i.Visualizar());
    // With no attachment produced, the send is reported as a failure.
    QCOMPARE(mensagens().first(), QStringLiteral("Problema no envio do Email"));
}

void TestImpressaoCobranca::emailDeVariosClientesCadaUmNoSeu()
{
    ServidorSmtp servidor;
    const int porta = servidor.iniciar();
    QVERIFY2(porta > 0, "aiosmtpd não iniciou");
    configurarSmtp(porta);
    // Client 2 gets its own address so each client's mail can be told apart.
    cliente(2, "BIA LIMA", QVariantMap { { "TX_EMAIL", "bia@exemplo.com.br" } });
    recebimento(1, 500, "11111111");
    recebimento(2, 500, "22222222");
    // Ana's second receivable, a month later, goes into her single message rather than a third
    // one.
    recebimento(1, 500, "33333333", QVariantMap { { "DT_VENCIMENTO", QDateTime(Vencimento.addMonths(1), QTime()) } });
    ImpressaoCobranca i = impressao();
    i.Entradas.ModoSelecao = u'X';
    i.Entradas.AcaoCobranca = u'E';
    // Given, yet each client is sent to their own address; the check further down shows this
    // address never appears.
    i.Entradas.EmailDestinatario = QStringLiteral("terceiro@exemplo.com.br");
    QVERIFY(i.Visualizar());
    QCOMPARE(mensagens(), QStringList { "Email enviado com sucesso" });
    // Two files sent, one per client.
    QCOMPARE(i.Enviados().size(), 2);
    const QString saida = servidor.saida(2);
    QCOMPARE(saida.count("END MESSAGE"), 2);
    QVERIFY(saida.contains("To: <ana@exemplo.com.br>"));
    QVERIFY(saida.contains("To: <bia@exemplo.com.br>"));
    QVERIFY(!saida.contains("terceiro@exemplo.com.br"));
}

void TestImpressaoCobranca::papelSemCortesComInstrucoes_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("banco");
    // Slip and booklet, each with two bank names.
    QTest::newRow("boleto, Caixa") << "B"
                                   << "Caixa Econômica Federal";
    QTest::newRow("boleto, Brasil") << "B"
                                    << "Banco do Brasil S.A.";
    QTest::newRow("carnê, Caixa") << "C"
                                  << "Caixa Econômica Federal";
    QTest::newRow("carnê, Brasil") << "C"
                                   << "Banco do Brasil S.A.";
}

// A slip and a booklet as the bank prints them: its whole name, the two
// lines of the place of payment one under the other, the fine and interest
// of the settings (the agreement's instalments carry none of their own)
// and the receivable's discount in the instructions, and no text cut.
void TestImpressaoCobranca::papelSemCortesComInstrucoes()
{
    QFETCH(QString, tipo);
    QFETCH(QString, banco);
    const QString local1 = QStringLiteral("PAGÁVEL PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O LIMITE");
    const QString local2 = QStringLiteral("APÓS O VENCIMENTO, SOMENTE NAS AGÊNCIAS DO BANCO");
    // Fine and interest from the settings appear in the instructions as "2,00%" and "0,33% ao
    // dia".
    QVERIFY(m_teste->sistema->IBODatabase.execute(
        QStringLiteral("UPDATE FSC_CONFIGURACAO SET PR_MULTA = 2, PR_JUROS = 0.33")));
    contaCorrente(700, "1.1.2", "Conta");
    contaBancaria(700, "Conta", tipo, dadosConta("104-SIGCB-SR", "104", "0"));
    // Long bank name and place-of-payment lines, to find any text the layout cuts.
    QVERIFY(m_teste->sistema->IBODatabase.execute(
        QStringLiteral("UPDATE FSC_CONTASBANCARIAS SET TX_BANCO = ?, TX_LOCALPAGAMENTO_1 = ?, "
                       "TX_LOCALPAGAMENTO_2 = ? WHERE ID_PLANOCONTA = 700"),
        { banco, local1, local2 }));
    // 59 letters; the column holds 60.
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA ALBUQUERQUE");
    cliente(2, nome, { { "TX_COB_CIDADE", "SÃO JOSÉ DOS CAMPOS" } });
    // The receivable's own discount of 12,50 must appear in the instructions.
    const int id = recebimento(2, 700, "1234567", { { "VL_BOLETO_DESCONTO_FIXO", 12.5 } });
    // Built directly, not through impressao(), because the callback here generates, measures and
    // exports on its own.
    ImpressaoCobranca i(*m_teste->sistema, *m_fiscaloria);
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    QStringList cortados;
    QString texto;
    i.setExibicao([&](Report &r) {
        QVERIFY2(r.generate(), qPrintable(r.error()));
        // Lists texts that do not fit their boxes in the generated document; the test expects
        // none.
        cortados = TextosCortados(r.document());
        const QString pdf = m_teste->programa.file(QStringLiteral("papel.pdf"));
        QVERIFY(r.exportPdf(pdf));
        texto = TextoPdf::Linhas(pdf);
    });
    QVERIFY(i.Visualizar());
    QCOMPARE(mensagens(), QStringList());
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'\n')));
    // Checked only after the cut-text check, so that part still runs without pdftotext.
    EXIGIR_PROGRAMA("pdftotext", "poppler-utils");
    const QStringList linhas = texto.split(u'\n');
    // The first extracted line containing the text, or an empty string when none does.
    const auto linhaCom = [&linhas](const QString &trecho) {
        for (const QString &l : linhas)
            if (l.contains(trecho))
                return l;
        return QString();
    };
    QVERIFY2(!linhaCom(QStringLiteral("Após o vencimento cobrar multa de 2,00% e juros de 0,33% ao dia")).isEmpty(),
        qPrintable(texto));
    QVERIFY2(!linhaCom(QStringLiteral("Até o vencimento conceder desconto de R$ 12,50")).isEmpty(), qPrintable(texto));
    QVERIFY2(!linhaCom(local1).isEmpty(), qPrintable(texto));
    QVERIFY2(!linhaCom(local2).isEmpty(), qPrintable(texto));
    // The two place-of-payment lines must come out as separate lines, not joined into one.
    QVERIFY2(!linhaCom(local1).contains(local2), qPrintable(linhaCom(local1)));
    QVERIFY2(!linhaCom(nome).isEmpty(), qPrintable(texto));
}

// The booklet's barcode keeps ten narrow bars of white on each side and
// stays clear of the rule cut below it.
void TestImpressaoCobranca::carneComZonaDeSilencio()
{
    const ReportTemplate carne = ModelosCobranca::Carne();
    const std::vector<ReportItem> &itens = carne.detail->items;
    const auto codigo = std::find_if(
        itens.begin(), itens.end(), [](const ReportItem &i) { return i.kind == ReportItem::Kind::Barcode; });
    QVERIFY(codigo != itens.end());
    // narrowBar is in millimetres and positions in tenths of a millimetre: a 0.25 mm bar gives
    // 0.25·10·10 = 25 tenths of clear space.
    const double silencio = codigo->narrowBar * 10 * 10; // ten narrow bars, in tenths of a millimetre
    // With the same 0.25 mm bar the symbol is 405·2.5 = 1012.5, rounded to 1013 tenths wide.
    const int largura = qRound(405 * codigo->narrowBar * 10); // 44 digits: 405 narrow bars
    const int topo = codigo->y;
    // The bar height is in millimetres, so it is scaled to tenths before being added to the top.
    const int base = codigo->y + qRound(codigo->barHeight * 10);
    for (const ReportItem &i : itens) {
        if (i.kind != ReportItem::Kind::Line && i.kind != ReportItem::Kind::Box)
            continue;
        // Widths and heights may be negative, so each rule or box is normalised to its extent.
        const int x1 = std::min(i.x, i.x + i.width), x2 = std::max(i.x, i.x + i.width);
        const int y1 = std::min(i.y, i.y + i.height), y2 = std::max(i.y, i.y + i.height);
        // The item overlaps the code's height band, so it lies to one side of the code.
        const bool aoLado = y2 > topo && y1 < base;
        if (aoLado && x2 <= codigo->x)
            QVERIFY2(codigo->x - x2 >= silencio, qPrintable(QStringLiteral("à esquerda: %1").arg(codigo->x - x2)));
        if (aoLado && x1 >= codigo->x + largura)
            QVERIFY2(x1 - codigo->x - largura >= silencio, qPrintable(QStringLiteral("à direita")));
        const bool acimaOuAbaixo = x2 > codigo->x && x1 < codigo->x + largura;
        // An item below the code must start at least 20 tenths (2 mm) under its foot.
        if (acimaOuAbaixo && y1 >= base)
            QVERIFY2(y1 - base >= 20, qPrintable(QStringLiteral("abaixo: %1").arg(y1 - base)));
        // No rule or box may overlap the code's own rectangle.
        QVERIFY2(!(aoLado && acimaOuAbaixo), qPrintable(QStringLiteral("sobre o código: %1,%2").arg(i.x).arg(i.y)));
    }
}

// An agreement's instalments are one client's: the viewer's mail panel is
// offered the client while it is open, and the PDF it sends is named after
// the first slip's nosso número.
void TestImpressaoCobranca::parcelasOferecemOClienteEONomeDoAnexo()
{
    // Two instalments of launch 44 of type "ACO" for client 1, with distinct documents.
    for (int parcela : { 1, 2 })
        recebimento(1, 500, QStringLiteral("990%1000001").arg(parcela),
            { { "ID_LANCAMENTO", 44 }, { "TP_LANCAMENTO", "ACO" }, { "NR_PARCELA", parcela }, { "NR_PARCELAS", 2 } });
    ImpressaoCobranca i(*m_teste->sistema, *m_fiscaloria);
    i.Entradas = EntradasCobranca::DoLancamento(44, QStringLiteral("ACO"));
    QString nome, endereco, anexo, nossoNumero;
    // Reads the mail recipient while the report is open, which is when the viewer's panel would
    // see it.
    i.setExibicao([&](Report &r) {
        nome = m_teste->sistema->EmailNomeDestinatario;
        endereco = m_teste->sistema->EmailEnderecoDestinatario;
        anexo = r.attachmentName();
        // The first row's nosso número, which the attachment name must follow.
        nossoNumero = r.pipeline(QStringLiteral("Cobranca"))->value(0, QStringLiteral("TX_NOSSO_NUMERO")).toString();
    });
    QVERIFY(i.Visualizar());
    QCOMPARE(nome, QStringLiteral("ANA SOUZA"));
    QCOMPARE(endereco, QStringLiteral("ana@exemplo.com.br"));
    QVERIFY(!nossoNumero.isEmpty());
    QCOMPARE(anexo, ImpressaoCobranca::NomeArquivo(nossoNumero));
    QVERIFY(anexo.startsWith(QStringLiteral("boleto_")));
    // The recipient is cleared once the viewer closes.
    QVERIFY(m_teste->sistema->EmailEnderecoDestinatario.isEmpty());
}

// The company's static Pix on the booklet always, on the bank slip only when
// the company asks for it: the QR Code of a 300-dpi render of the page reads
// back as exactly the row's code (the amount charged, the nosso número).
void TestImpressaoCobranca::pixNosDocumentos_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("nosBoletos");
    QTest::addColumn<bool>("impresso");
    // A booklet always carries the Pix; a duplicata printed from a booklet account does too.
    QTest::newRow("carnê") << "C" << false << true;
    QTest::newRow("duplicata") << "D" << false << true; // a booklet account printed as duplicata
    // On a bank slip, only the company option decides.
    QTest::newRow("boleto, opção ligada") << "B" << true << true;
    QTest::newRow("boleto, opção desligada") << "B" << false << false;
}

void TestImpressaoCobranca::pixNosDocumentos()
{
    QFETCH(QString, tipo);
    QFETCH(bool, nosBoletos);
    QFETCH(bool, impresso);
    EXIGIR_PROGRAMA("pdftoppm", "poppler-utils");
    EXIGIR_PROGRAMA("zbarimg", "zbar-tools");
    Connection &banco = m_teste->sistema->IBODatabase;
    // Gravar returns an empty string when the company's Pix key, name and city are saved.
    QCOMPARE(ConfiguracaoPix::Gravar(banco, ConfiguracaoPix::Empresa,
                 { QStringLiteral("+55 31 98877-6655"), QStringLiteral("Quorvant Comércio"),
                     QStringLiteral("Belo Horizonte") },
                 1, QDateTime::currentDateTime()),
        QString());
    QVERIFY(ConfiguracaoPix::GravarOpcoes(banco, { nosBoletos, {} }, 1, QDateTime::currentDateTime()));
    contaCorrente(700, "1.1.2", "Conta");
    const bool duplicata = tipo == QLatin1String("D");
    // The duplicata case uses a booklet account and asks for 'D' below.
    contaBancaria(
        700, QStringLiteral("Conta Pix"), duplicata ? QStringLiteral("C") : tipo, dadosConta("341-109", "341", "7"));
    const int id = recebimento(1, 700, "1234567", QVariantMap { { "VL_DOCUMENTO", 1234.56 } });
    ImpressaoCobranca i = impressao(true);
    i.Entradas = EntradasCobranca::DoRecebimento(id);
    if (duplicata)
        i.Entradas.TipoCobranca = u'D';
    QVERIFY(i.Visualizar());
    QCOMPARE(m_capturas.size(), 1);
    const QVariantMap &linha = m_capturas[0].linhas.first();
    // The code uses the phone without punctuation, name and city upper-cased without accents, the
    // amount charged of 1234,56 + 2,50 = 1237,06, and the nosso número as identifier. Empty when
    // no Pix is printed.
    const QString esperado
        = impresso ? GerarPixCopiaECola(
              { QStringLiteral("+5531988776655"), QStringLiteral("QUORVANT COMERCIO"), QStringLiteral("BELO HORIZONTE"),
                  Money::fromCents(123706), linha.value("TX_NOSSO_NUMERO").toString(),
                  {} }).codigo
                   : QString();
    QCOMPARE(linha.value("TX_PIX").toString(), esperado);
    const QString prefixo = m_capturas[0].pdf + QStringLiteral("-pix");
    QProcess render;
    // The full first page at 300 dpi, with no crop, because the QR code may sit anywhere.
    render.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
            QStringLiteral("-png"), m_capturas[0].pdf, prefixo });
    QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
    QProcess zbar;
    // Only QR codes are decoded, so the slip's barcode never shows up in the output.
    zbar.start(QStringLiteral("zbarimg"),
        { QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"),
            prefixo + QStringLiteral(".png") });
    QVERIFY(zbar.waitForFinished(60000));
    // When no Pix is printed, nothing must be read, matching the empty expected code.
    QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), esperado);
}

// Generates main(), which builds a Qt application and runs every private slot in declaration
// order.
QTEST_MAIN(TestImpressaoCobranca)
#include "tst_impressaocobranca.moc"

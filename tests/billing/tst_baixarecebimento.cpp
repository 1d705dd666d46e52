/*
 * Drives the settlement of one receivable from start to finish, on a database that SistemaTeste
 * starts empty and BaixaFixture fills with accounts, payment forms and receivables. TdtmFiscaloria
 * owns the receivables Dataset, and BaixaRecebimento works on that Dataset's current row. Tests
 * write fields straight into the Dataset, call the BaixaRecebimento step under test, then read the
 * saved columns back with SQL, which skips any edit still pending. Every message box goes through
 * the test services' prompter, which records each text shown and returns scripted answers or typed
 * input in order. The pure rules of CalculoBaixa (change and the confirmation checks) are also
 * called directly, with no row at all.
 */
#include "billing/baixa/BaixaRecebimento.h"
#include "billing/baixa/CalculoBaixa.h"
#include "billing/baixa/ReciboBaixa.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"

#include "support/data/Consulta.h"
#include "support/system/BaixaFixture.h"
#include "support/system/SistemaTeste.h"

#include <QFile>
#include <QTest>

// The settlement of a receivable without a window, on a real database: the
// amount due and the split while typing, the proportional value, the change,
// every check of the confirmation with its message, the row saved with its
// receipt number, the receipt written to a file printer, and the rights.
class TestBaixaRecebimento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void devidoEnquantoDigita();
    void divisaoDosValores();
    void proporcional_data();
    void proporcional();
    void troco_data();
    void troco();
    void verificacoes_data();
    void verificacoes();
    void recusaMantemEdicao();
    void baixaCompletaSemRecibo();
    void baixaComRecibo();
    void reciboPerguntado_data();
    void reciboPerguntado();
    void reciboSegueNumeracaoCompartilhada();
    void reciboSemCorteNaImpressoraDaEstacao();
    void falhaNaImpressao();
    void direitos_data();
    void direitos();
    void posicionarEPreparar();
    void posicionarLeSoORecebimento_data();
    void posicionarLeSoORecebimento();

private:
    // Both helpers dereference objects built in init, so they are only valid between init and
    // cleanup.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    // This is the same Dataset that BaixaRecebimento edits. What a test sets here is what
    // Confirmar checks and saves.
    Dataset &recebimentos() { return *m_fiscaloria->tblRecebimentos; }
    // Reads from the database, not from the Dataset, so a value set on the row but not yet saved
    // is not seen here.
    QVariant valor(const QString &sql, const QVector<QVariant> &p = {})
    {
        return Consulta::Valor(sistema().IBODatabase, sql, p);
    }
    // Reads one column of the fixture's receivable as it was saved. The column name is pasted into
    // the SQL text, so only literal names from these tests are passed in.
    QVariant coluna(const char *campo)
    {
        return valor(
            QStringLiteral("SELECT %1 FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?").arg(QLatin1String(campo)),
            { BaixaFixture::Recebimento });
    }
    // Fills what a confirmation needs: the fixture's receipt account and cash account, then up to
    // three payment forms with their amounts. Unused forms stay null and their amounts stay "0",
    // which the checks accept as an empty slot (see row "forma vazia sem valor").
    void pagar(QVariant forma1, const char *valor1, QVariant forma2 = {}, const char *valor2 = "0",
        QVariant forma3 = {}, const char *valor3 = "0");
    // Returns the whole content of the file that the fixture gave to the cash account as its
    // printer. It is empty when the file was never created, and tests take that as nothing
    // printed.
    QByteArray impresso();

    // Holds the empty database, the program folder and the scripted prompter. It is rebuilt for
    // each test, so no test sees another's rows or answers.
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
    // Built on *m_fiscaloria and holds on to it, so it has to be destroyed before m_fiscaloria.
    std::unique_ptr<BaixaRecebimento> m_baixa;
    // A path inside the test program's folder, handed to the fixture as the cash account's
    // printer. A receipt printed there lands as a plain file.
    QString m_impressora;
};

namespace {

// Parses an amount written with a decimal comma, such as "102,30". It assumes the text parses, so
// only literals known to be valid are passed.
Money M(const char *texto)
{
    return Money::parse(QString::fromLatin1(texto)).value();
}

// Wraps the amount in a QVariant, the form Dataset::setValue takes. Saved columns come back as
// doubles, which is why the reads go through Money::fromStoredDouble or compare doubles.
QVariant V(const char *texto)
{
    return QVariant::fromValue(M(texto));
}

} // namespace

// Every test starts from a fresh database, with the fixture's receivable found and put in edit.
void TestBaixaRecebimento::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    // Group and user are set before anything else is built. The receipt prints the operator's name
    // on two of its lines.
    sistema().IdGrupoAtual = 1;
    sistema().NomeUsuarioAtual = QStringLiteral("Conceição Operadora da Silva");
    // The file does not exist until something is printed to it. impresso relies on this to tell
    // "nothing printed".
    m_impressora = m_teste->programa.file(QStringLiteral("recibo.txt"));
    // The fixture rows must exist before TdtmFiscaloria and BaixaRecebimento are built on top of
    // them. A failed fixture or a failed Posicionar fails init, and the test does not run.
    QVERIFY(BaixaFixture::Criar(sistema().IBODatabase, m_impressora));
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(sistema());
    m_baixa = std::make_unique<BaixaRecebimento>(*m_fiscaloria);
    QVERIFY(m_baixa->Posicionar(BaixaFixture::Recebimento));
}

// Tears down in the reverse order of init. BaixaRecebimento puts the shared Dataset's statement
// back when it is destroyed (see posicionarLeSoORecebimento), so it must go while TdtmFiscaloria
// and the database still exist.
void TestBaixaRecebimento::cleanup()
{
    m_baixa.reset();
    m_fiscaloria.reset();
    m_teste.reset();
}

void TestBaixaRecebimento::pagar(
    QVariant forma1, const char *valor1, QVariant forma2, const char *valor2, QVariant forma3, const char *valor3)
{
    Dataset &r = recebimentos();
    r.setValue(QStringLiteral("ID_CONTA_RECEITA"), BaixaFixture::ContaReceita);
    r.setValue(QStringLiteral("ID_CONTA_CREDITO"), BaixaFixture::ContaCaixa);
    r.setValue(QStringLiteral("ID_FORMA_CREDITO"), forma1);
    r.setValue(QStringLiteral("ID_FORMA_CREDITO_2"), forma2);
    r.setValue(QStringLiteral("ID_FORMA_CREDITO_3"), forma3);
    r.setValue(QStringLiteral("VL_FORMA_1"), V(valor1));
    r.setValue(QStringLiteral("VL_FORMA_2"), V(valor2));
    r.setValue(QStringLiteral("VL_FORMA_3"), V(valor3));
}

QByteArray TestBaixaRecebimento::impresso()
{
    QFile arquivo(m_impressora);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return arquivo.readAll();
}

void TestBaixaRecebimento::devidoEnquantoDigita()
{
    // The amount due shown counts the slip fee; the amount saved does not.
    m_baixa->RecalcularDevido(QStringLiteral("2,00"), QStringLiteral("0,30"), QStringLiteral("0"));
    // The 1,50 gap between the 103,80 shown and the 102,30 later saved is the slip fee. The
    // receipt prints it on its "Taxa" line.
    QCOMPARE(m_baixa->Valor(QStringLiteral("VL_RECEBIMENTO")), M("103,80"));
    // Interest that cannot be read is never taken as 0: the row's 0,30 counts.
    m_baixa->RecalcularDevido(QStringLiteral("2,00"), QStringLiteral("abc"), QStringLiteral("1,004"));
    // With the unreadable interest replaced by the row's 0,30, the third argument comes off the
    // due: 103,80 − 1,004 = 102,796, which gives 102,80 in cents.
    QCOMPARE(m_baixa->Valor(QStringLiteral("VL_RECEBIMENTO")), M("102,80"));
    // An empty third argument leaves the due at 103,80. IniciarPrimeiroValor then copies that
    // figure into the first amount paid.
    m_baixa->RecalcularDevido(QStringLiteral("2,00"), QStringLiteral("0,30"), QString());
    m_baixa->IniciarPrimeiroValor();
    QCOMPARE(m_baixa->Valor(QStringLiteral("VL_FORMA_1")), M("103,80"));

    // The amounts paid add up to what is shown due; what is saved as
    // received leaves the slip fee out.
    pagar(1, "102,30");
    // 102,30 is the amount that will be saved, but it is short of the 103,80 shown. The sum check
    // therefore refuses it with the MENOR message.
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Recusada);
    QCOMPARE(m_teste->services.prompter->texts().last(),
        QStringLiteral("O valor do recebimento é MENOR do que o valor TOTAL"));
    pagar(1, "103,80");
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Baixada);
    // The saved VL_RECEBIMENTO leaves out the 1,50 fee, while VL_FORMA_1 keeps the 103,80 actually
    // paid. A Baixada result also sets TP_SITUACAO to B.
    QCOMPARE(Money::fromStoredDouble(coluna("VL_RECEBIMENTO").toDouble()), M("102,30"));
    QCOMPARE(Money::fromStoredDouble(coluna("VL_FORMA_1").toDouble()), M("103,80"));
    QCOMPARE(coluna("TP_SITUACAO").toString(), QStringLiteral("B"));
}

void TestBaixaRecebimento::divisaoDosValores()
{
    recebimentos().setValue(QStringLiteral("VL_RECEBIMENTO"), V("102,30"));
    recebimentos().setValue(QStringLiteral("VL_FORMA_1"), V("60,00"));
    // Puts into the second amount what the first leaves of VL_RECEBIMENTO: 102,30 − 60,00 = 42,30.
    // DividirAposSegundo then does the same for the third: 102,30 − 60,00 − 40,00 = 2,30.
    m_baixa->DividirAposPrimeiro();
    QCOMPARE(m_baixa->Valor(QStringLiteral("VL_FORMA_2")), M("42,30"));
    recebimentos().setValue(QStringLiteral("VL_FORMA_2"), V("40,00"));
    m_baixa->DividirAposSegundo();
    QCOMPARE(m_baixa->Valor(QStringLiteral("VL_FORMA_3")), M("2,30"));
}

void TestBaixaRecebimento::proporcional_data()
{
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<bool>("mudou");
    // The expected values fit 90,00 spread over 30 days, which is 3,00 a day: 15 days give 45,00
    // and 7 days give 21,00.
    QTest::newRow("15 dias de 90,00") << "15"
                                      << "45,00" << true;
    QTest::newRow("7 dias de 90,00") << "7"
                                     << "21,00" << true;
    // The box gives back its starting value "0" when it is cancelled.
    QTest::newRow("cancelado") << "0"
                               << "90,00" << false;
    // Any answer that is not a positive whole number returns false and leaves VL_DOCUMENTO at
    // 90,00. Cancelling and typing zero both feed the text "0", so the two rows take the same
    // path.
    QTest::newRow("zero") << "0"
                          << "90,00" << false;
    QTest::newRow("negativo") << "-3"
                              << "90,00" << false;
    QTest::newRow("texto") << "abc"
                           << "90,00" << false;
}

void TestBaixaRecebimento::proporcional()
{
    QFETCH(QString, resposta);
    QFETCH(QString, documento);
    QFETCH(bool, mudou);
    recebimentos().setValue(QStringLiteral("VL_DOCUMENTO"), V("90,00"));
    m_teste->services.prompter->typed = QStringList { resposta };
    QCOMPARE(m_baixa->CalculoProporcional(), mudou);
    // The prompt text is checked even when nothing changes, so the input box is shown in every
    // case before the answer is judged.
    QCOMPARE(m_teste->services.prompter->texts().last(), QStringLiteral("Cálculo Proporcional\nNúmero de Dias"));
    QCOMPARE(m_baixa->Valor(QStringLiteral("VL_DOCUMENTO")), Money::parse(documento).value());
}

void TestBaixaRecebimento::troco_data()
{
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QString>("baixado");
    QTest::addColumn<QString>("troco"); // empty: not enough
    // 120,00 − 102,30 = 17,70 of change. An exact payment gives 0,00 rather than no value, and a
    // short payment gives no value at all rather than negative change.
    QTest::newRow("troco") << "120,00"
                           << "102,30"
                           << "17,70";
    QTest::newRow("exato") << "102,30"
                           << "102,30"
                           << "0,00";
    QTest::newRow("insuficiente") << "100,00"
                                  << "102,30"
                                  << "";
}

void TestBaixaRecebimento::troco()
{
    QFETCH(QString, recebido);
    QFETCH(QString, baixado);
    QFETCH(QString, troco);
    // Both texts are dereferenced without a check, so every row holds amounts that parse.
    const std::optional<Money> t = CalculoBaixa::Troco(*Money::parse(recebido), *Money::parse(baixado));
    QCOMPARE(t.has_value(), !troco.isEmpty());
    if (t)
        QCOMPARE(*t, *Money::parse(troco));
}

void TestBaixaRecebimento::verificacoes_data()
{
    using C = CalculoBaixa::Campo;
    // Each row builds a CalculoBaixa::Pagamento and checks it against a due of 102,30, with no
    // database involved. campo is only compared when a refusal is expected, so accepted rows carry
    // 0.
    QTest::addColumn<QVariant>("receita");
    QTest::addColumn<QVariant>("caixa");
    QTest::addColumn<QVariantList>("formas");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QString>("mensagem"); // empty: accepted
    QTest::addColumn<int>("campo");
    const QVariant nulo;
    // Forms 1, 2 and 3 are present in every row that is about the amounts, so only the amounts
    // decide those rows.
    const QVariantList tres { 1, 2, 3 };
    QTest::newRow("sem conta de receita") << nulo << QVariant(30) << tres << QStringList { "102,30", "0", "0" }
                                          << "Selecione a Conta de Receita" << int(C::ContaReceita);
    QTest::newRow("sem conta de caixa") << QVariant(20) << nulo << tres << QStringList { "102,30", "0", "0" }
                                        << "Selecione a Conta de Caixa" << int(C::ContaRecebimento);
    QTest::newRow("sem forma 1") << QVariant(20) << QVariant(30) << QVariantList { nulo, 2, 3 }
                                 << QStringList { "102,30", "0", "0" } << "Selecione a Forma de Pagamento 1"
                                 << int(C::Forma1);
    // A form is only required where its amount is not zero. Here form 2 is null with 2,30 on it,
    // and 100,00 + 2,30 matches the due.
    QTest::newRow("sem forma 2") << QVariant(20) << QVariant(30) << QVariantList { 1, nulo, 3 }
                                 << QStringList { "100,00", "2,30", "0" } << "Selecione a Forma de Pagamento 2"
                                 << int(C::Forma2);
    // The integer 0 counts as no form, the same as null.
    QTest::newRow("sem forma 3") << QVariant(20) << QVariant(30) << QVariantList { 1, 2, 0 }
                                 << QStringList { "50,00", "50,00", "2,30" } << "Selecione a Forma de Pagamento 3"
                                 << int(C::Forma3);
    // Null forms 2 and 3 with zero amounts are accepted, because 102,30 on form 1 alone matches
    // the due.
    QTest::newRow("forma vazia sem valor") << QVariant(20) << QVariant(30) << QVariantList { 1, nulo, nulo }
                                           << QStringList { "102,30", "0", "0" } << "" << 0;
    // 50,00 + 50,00 + 2,29 = 102,29, one cent under the due. The field handed back to the user is
    // the first amount, even though the third is the one that is off.
    QTest::newRow("menor") << QVariant(20) << QVariant(30) << tres << QStringList { "50,00", "50,00", "2,29" }
                           << "O valor do recebimento é MENOR do que o valor TOTAL" << int(C::Valor1);
    // 50,00 + 50,00 + 2,31 = 102,31, one cent over, again reported on the first amount.
    QTest::newRow("maior") << QVariant(20) << QVariant(30) << tres << QStringList { "50,00", "50,00", "2,31" }
                           << "O valor do recebimento é MAIOR do que o valor TOTAL" << int(C::Valor1);
    QTest::newRow("exato") << QVariant(20) << QVariant(30) << tres << QStringList { "50,00", "50,00", "2,30" } << ""
                           << 0;
    // All three amounts at zero pass with no cash account, no forms, and no match with the 102,30
    // due.
    QTest::newRow("tudo zero sem caixa nem formas")
        << QVariant(20) << nulo << QVariantList { nulo, nulo, nulo } << QStringList { "0", "0", "0" } << "" << 0;
    // A negative amount would let the others add up to more than was paid.
    QTest::newRow("negativo na forma 2") << QVariant(20) << QVariant(30) << tres
                                         << QStringList { "150,00", "-47,70", "0" }
                                         << "O Valor Recebido 2 não pode ser negativo" << int(C::Valor2);
    // −10,00 alone with no cash account is refused for its sign, so a negative amount is reported
    // before the missing cash account. In the row above, 150,00 − 47,70 = 102,30 matches the due
    // and is still refused.
    QTest::newRow("negativo sozinho") << QVariant(20) << nulo << QVariantList { nulo, nulo, nulo }
                                      << QStringList { "-10,00", "0", "0" }
                                      << "O Valor Recebido 1 não pode ser negativo" << int(C::Valor1);
    // 100,00 + 2,31 − 0,01 = 102,30, exactly the due, and still refused for the third amount's
    // sign.
    QTest::newRow("negativo na forma 3") << QVariant(20) << QVariant(30) << tres
                                         << QStringList { "100,00", "2,31", "-0,01" }
                                         << "O Valor Recebido 3 não pode ser negativo" << int(C::Valor3);
}

void TestBaixaRecebimento::verificacoes()
{
    QFETCH(QVariant, receita);
    QFETCH(QVariant, caixa);
    QFETCH(QVariantList, formas);
    QFETCH(QStringList, valores);
    QFETCH(QString, mensagem);
    QFETCH(int, campo);
    CalculoBaixa::Pagamento p;
    p.contaReceita = receita;
    p.contaRecebimento = caixa;
    // formas and valores have three entries in every row, one for each payment slot of Pagamento.
    for (int k = 0; k < 3; ++k) {
        p.formas[k] = formas[k];
        p.valores[k] = Money::parse(valores[k]).value();
    }
    p.devido = M("102,30");
    const std::optional<CalculoBaixa::Recusa> recusa = CalculoBaixa::Verificar(p);
    // An accepted row must return no Recusa at all, since its empty message is compared with the
    // empty expected one.
    QCOMPARE(recusa ? recusa->mensagem : QString(), mensagem);
    if (recusa)
        QCOMPARE(int(recusa->campo), campo);
}

// A refusal keeps the row in edit and writes nothing. The database still holds situation A and no
// first amount, and exactly one warning was shown.
void TestBaixaRecebimento::recusaMantemEdicao()
{
    recebimentos().setValue(QStringLiteral("VL_RECEBIMENTO"), V("102,30"));
    pagar(1, "50,00", 2, "50,00", 3, "2,29");
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Recusada);
    QCOMPARE(
        m_teste->services.prompter->texts(), QStringList { "O valor do recebimento é MENOR do que o valor TOTAL" });
    QCOMPARE(m_teste->services.prompter->shown.last().type, MessageType::Warning);
    QVERIFY(recebimentos().isEditing());
    QCOMPARE(coluna("TP_SITUACAO").toString(), QStringLiteral("A"));
    QVERIFY(coluna("VL_FORMA_1").isNull());
}

void TestBaixaRecebimento::baixaCompletaSemRecibo()
{
    // 100,004 is saved as 100.0, so stored amounts keep two decimals.
    recebimentos().setValue(QStringLiteral("VL_DOCUMENTO"), V("100,004"));
    recebimentos().setValue(QStringLiteral("VL_RECEBIMENTO"), V("102,30"));
    pagar(1, "50,00", 2, "50,00", 3, "2,30");
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Baixada);
    QVERIFY(!recebimentos().isEditing());
    QCOMPARE(coluna("TP_SITUACAO").toString(), QStringLiteral("B"));
    QCOMPARE(coluna("ID_FORMA_CREDITO_1").toInt(), 1);
    QCOMPARE(coluna("ID_FORMA_CREDITO_3").toInt(), 3);
    QCOMPARE(coluna("VL_DOCUMENTO").toDouble(), 100.0);
    QCOMPARE(coluna("VL_RECEBIMENTO").toDouble(), 102.3);
    QCOMPARE(coluna("ID_CONTA_CREDITO").toInt(), BaixaFixture::ContaCaixa);
    // Receipts are not printed unless the workstation asks for them.
    QVERIFY(coluna("CD_DEBITO").isNull());
    QVERIFY(impresso().isEmpty());
    // No prompt appears at all: neither a check nor a receipt question spoke.
    QVERIFY(m_teste->services.prompter->texts().isEmpty());
}

void TestBaixaRecebimento::baixaComRecibo()
{
    // Setting imprimirRecibo to "S" and perguntarRecibo to "N" prints without asking first. The
    // only question left is the second copy, and answering No prints a single copy.
    sistema().Impressora40.imprimirRecibo = QStringLiteral("S");
    sistema().Impressora40.perguntarRecibo = QStringLiteral("N");
    m_teste->services.prompter->answers = { MessageAnswer::No }; // no second copy
    recebimentos().setValue(QStringLiteral("VL_RECEBIMENTO"), V("102,30"));
    pagar(1, "100,00", 3, "2,30");
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Baixada);
    QCOMPARE(m_teste->services.prompter->texts(), QStringList { "Imprimir segunda via?" });
    // With no numbering row for the receipts yet, the first number is 00001, five digits with
    // leading zeros.
    QCOMPARE(coluna("CD_DEBITO").toString(), QStringLiteral("00001"));
    QCOMPARE(coluna("TP_SITUACAO").toString(), QStringLiteral("B"));

    // Every line fits the printer's 40 columns; each payment form with its
    // amount.
    const QStringList esperado {
        "Comercio Avila - Sao Paulo",
        "TEL: (11) 3333-4444",
        "CNPJ: 12.345.678/0001-90",
        "FUNCIONARIO Conceicao Operadora da Silva",
        "CLIENTE: Jose Araujo",
        "31/01/2024 14:05 - Caixa:Conceição Ope",
        "    ====================================",
        "Data de pagamento:            31/01/2024",
        "Cobranca doc                       00001",
        "Data de vencimento            10/01/2024",
        "Valor dos documentos              100,00",
        "Valor da mora diaria                2,00",
        "Valor dos juros                     0,30",
        "Valor desconto                      0,00",
        "Taxa                                1,50",
        "Valor total pago                  102,30",
        "Forma de pagamento",
        "Dinheiro                          100,00",
        "Cartão                              2,30",
        "Caixa                         Caixa Loja",
        "",
        "",
        "",
        "",
        "",
        "\x1bw",
    };
    // Texto turns the expected lines into the bytes sent to the printer. The endsWith check below
    // pins the layout on its own terms: CR LF after every line, five empty lines, then the last
    // line, with nothing after it.
    const QByteArray texto = impresso();
    QCOMPARE(texto, ReciboBaixa::Texto(esperado));
    for (const QString &linha : esperado)
        QVERIFY2(linha.size() <= 40, qPrintable(linha));
    QVERIFY(texto.endsWith(QByteArrayLiteral("\r\n\r\n\r\n\r\n\r\n\x1bw\r\n")));
}

void TestBaixaRecebimento::reciboPerguntado_data()
{
    // The answers are consumed in order: the first decides whether to print, the second whether to
    // print a second copy. When the first is No, the second question is never asked, no number is
    // taken, and nothing is printed.
    QTest::addColumn<bool>("imprimir");
    QTest::addColumn<bool>("segundaVia");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("copias");
    QTest::newRow("não") << false << false << "" << 0;
    QTest::newRow("sim, uma via") << true << false << "00001" << 1;
    QTest::newRow("sim, duas vias") << true << true << "00001" << 2;
}

void TestBaixaRecebimento::reciboPerguntado()
{
    QFETCH(bool, imprimir);
    QFETCH(bool, segundaVia);
    QFETCH(QString, numero);
    QFETCH(int, copias);
    sistema().Impressora40.imprimirRecibo = QStringLiteral("S");
    auto resposta = [](bool sim) { return sim ? MessageAnswer::Yes : MessageAnswer::No; };
    m_teste->services.prompter->answers = { resposta(imprimir), resposta(segundaVia) };
    recebimentos().setValue(QStringLiteral("VL_RECEBIMENTO"), V("102,30"));
    pagar(1, "102,30");
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Baixada);
    QStringList perguntas { "Deseja imprimir o comprovante de recibo?" };
    if (imprimir)
        perguntas << "Imprimir segunda via?";
    QCOMPARE(m_teste->services.prompter->texts(), perguntas);
    QCOMPARE(coluna("CD_DEBITO").toString(), numero);
    // Each copy printed into the same file carries one "Cobranca doc" line, so counting that line
    // counts the copies. An empty file counts 0.
    QCOMPARE(QString::fromLatin1(impresso()).count(QStringLiteral("Cobranca doc")), copias);
}

void TestBaixaRecebimento::reciboSegueNumeracaoCompartilhada()
{
    // The subscriber product numbered receipts up to 41 on the same counter.
    QVERIFY(sistema().IBODatabase.execute(
        QStringLiteral("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
                       "VALUES ('OND_RECIBOS', '00041', 'S')")));
    sistema().Impressora40.imprimirRecibo = QStringLiteral("S");
    sistema().Impressora40.perguntarRecibo = QStringLiteral("N");
    m_teste->services.prompter->answers = { MessageAnswer::No };
    recebimentos().setValue(QStringLiteral("VL_RECEBIMENTO"), V("102,30"));
    pagar(1, "102,30");
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Baixada);
    QCOMPARE(coluna("CD_DEBITO").toString(), QStringLiteral("00042"));
    QCOMPARE(valor(QStringLiteral("SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'OND_RECIBOS'")).toString(),
        QStringLiteral("00042"));

    // The next settlement takes the next number.
    QVERIFY(m_baixa->Posicionar(BaixaFixture::RecebimentoAberto));
    // PrepararBaixa must follow Posicionar, since it sets the receipt date and the due. The fields
    // are then set by hand instead of through pagar, so amounts 2 and 3 stay as the row holds
    // them.
    m_baixa->PrepararBaixa();
    recebimentos().setValue(QStringLiteral("ID_CONTA_RECEITA"), BaixaFixture::ContaReceita);
    recebimentos().setValue(QStringLiteral("ID_CONTA_CREDITO"), BaixaFixture::ContaCaixa);
    recebimentos().setValue(QStringLiteral("ID_FORMA_CREDITO"), 1);
    // Copies the due into the first amount, so the sum check passes without any amount being
    // typed.
    m_baixa->IniciarPrimeiroValor();
    // The earlier No was used up by the first settlement. The second-copy question comes again and
    // needs its own answer.
    m_teste->services.prompter->answers = { MessageAnswer::No };
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Baixada);
    QCOMPARE(valor(QStringLiteral("SELECT CD_DEBITO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?"),
                 { BaixaFixture::RecebimentoAberto })
                 .toString(),
        QStringLiteral("00043"));
}

void TestBaixaRecebimento::reciboSemCorteNaImpressoraDaEstacao()
{
    // A receiving account without a cash account prints on the
    // workstation's receipt printer, with its feed and cut.
    const QString estacao = m_teste->programa.file(QStringLiteral("estacao.txt"));
    // The workstation printer's settings: nome is the file written, avanco the number of empty
    // lines fed after the text, and cortar "N" leaves out the cut bytes. The text ends with the
    // last line followed by two empty lines, each with CR LF, and holds no 0x1B byte. Compare the
    // five empty lines and the 0x1B sequence on the cash account printer in baixaComRecibo.
    sistema().Impressora40.nome = estacao;
    sistema().Impressora40.avanco = 2;
    sistema().Impressora40.cortar = QStringLiteral("N");
    sistema().Impressora40.imprimirRecibo = QStringLiteral("S");
    sistema().Impressora40.perguntarRecibo = QStringLiteral("N");
    recebimentos().setValue(QStringLiteral("VL_RECEBIMENTO"), V("102,30"));
    pagar(1, "102,30");
    recebimentos().setValue(QStringLiteral("ID_CONTA_CREDITO"), BaixaFixture::ContaBanco);
    m_teste->services.prompter->answers = { MessageAnswer::No };
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Baixada);
    QFile arquivo(estacao);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray texto = arquivo.readAll();
    QVERIFY(texto.endsWith(QByteArrayLiteral("Caixa                      Banco Central\r\n\r\n\r\n")));
    QVERIFY(!texto.contains('\x1b'));
    QVERIFY(impresso().isEmpty());
}

void TestBaixaRecebimento::falhaNaImpressao()
{
    // Points every cash account's printer at a file under folders that do not exist, so opening
    // the printer fails.
    QVERIFY(sistema().IBODatabase.execute(QStringLiteral("UPDATE FSC_CONTASCAIXA SET TX_IMPRESSORA = ?"),
        { m_teste->programa.file(QStringLiteral("nao/existe/recibo.txt")) }));
    sistema().Impressora40.imprimirRecibo = QStringLiteral("S");
    sistema().Impressora40.perguntarRecibo = QStringLiteral("N");
    recebimentos().setValue(QStringLiteral("VL_RECEBIMENTO"), V("102,30"));
    pagar(1, "102,30");
    // The print fails only after the save, so the result is still Baixada and an error message
    // follows.
    QCOMPARE(m_baixa->Confirmar(), BaixaRecebimento::Resultado::Baixada);
    QCOMPARE(m_teste->services.prompter->texts(), QStringList { "Não foi possível imprimir o recibo." });
    QCOMPARE(m_teste->services.prompter->shown.last().type, MessageType::Error);
    // The settlement and its receipt number stay.
    QCOMPARE(coluna("TP_SITUACAO").toString(), QStringLiteral("B"));
    QCOMPARE(coluna("CD_DEBITO").toString(), QStringLiteral("00001"));
}

void TestBaixaRecebimento::direitos_data()
{
    // negarConta denies the right checked first and negarEncargos the second. The rows show that
    // an empty receiving account stays editable even without its right.
    QTest::addColumn<bool>("negarConta");
    QTest::addColumn<bool>("negarEncargos");
    QTest::addColumn<QVariant>("conta");
    QTest::addColumn<bool>("contaEditavel");
    QTest::addColumn<bool>("encargos");
    QTest::newRow("com os direitos") << false << false << QVariant(31) << true << true;
    QTest::newRow("sem direito, conta preenchida") << true << true << QVariant(31) << false << false;
    // An agreement's entry comes without a receiving account.
    QTest::newRow("sem direito, conta vazia") << true << false << QVariant() << true << true;
}

void TestBaixaRecebimento::direitos()
{
    QFETCH(bool, negarConta);
    QFETCH(bool, negarEncargos);
    QFETCH(QVariant, conta);
    QFETCH(bool, contaEditavel);
    QFETCH(bool, encargos);
    if (negarConta)
        QVERIFY(BaixaFixture::NegarDireito(sistema(), 901, QStringLiteral("OND.01.01.20.01")));
    if (negarEncargos)
        QVERIFY(BaixaFixture::NegarDireito(sistema(), 902, QStringLiteral("OND.01.01.29")));
    // The outcome depends both on the right and on whether ID_CONTA_CREDITO holds a value.
    recebimentos().setValue(QStringLiteral("ID_CONTA_CREDITO"), conta);
    QCOMPARE(m_baixa->ContaRecebimentoEditavel(), contaEditavel);
    QCOMPARE(m_baixa->PodeAlterarEncargos(), encargos);
}

void TestBaixaRecebimento::posicionarEPreparar()
{
    // An id with no row returns false, and the earlier row stays positioned.
    QVERIFY(!m_baixa->Posicionar(9999));
    QVERIFY(m_baixa->Posicionar(BaixaFixture::RecebimentoAberto));
    // A successful Posicionar leaves the row it found in edit.
    QVERIFY(recebimentos().isEditing());
    QCOMPARE(recebimentos().value(QStringLiteral("CD_CREDITO")).toString(), QStringLiteral("PARC-2"));
    // The receipt date stays empty until PrepararBaixa fills it in.
    QVERIFY(!m_baixa->TemDataRecebimento());
    // On 31/01/2024, eleven days late; no rates set: the amount due is the document.
    m_baixa->PrepararBaixa();
    QVERIFY(m_baixa->TemDataRecebimento());
    QCOMPARE(recebimentos().value(QStringLiteral("DT_RECEBIMENTO")).toDate(), QDate(2024, 1, 31));
    QCOMPARE(m_baixa->Valor(QStringLiteral("VL_RECEBIMENTO")), M("90,00"));
}

void TestBaixaRecebimento::posicionarLeSoORecebimento_data()
{
    // Whether the shared list was open before the settlement object existed. The object must
    // restore exactly that state.
    QTest::addColumn<bool>("abertaAntes");
    QTest::newRow("lista fechada antes") << false;
    QTest::newRow("lista aberta antes") << true;
}

// A settlement reads its receivable by the key, not the receivables of
// every client; when it ends the shared list has its own statement again,
// open only if it was.
void TestBaixaRecebimento::posicionarLeSoORecebimento()
{
    QFETCH(bool, abertaAntes);
    // Adds three more open receivables, ids 600 to 602, so a read of every row would return more
    // than one.
    for (int id = 600; id < 603; ++id)
        QVERIFY(sistema().IBODatabase.execute(
            QStringLiteral("INSERT INTO FSC_RECEBIMENTOS (ID_RECEBIMENTO, TP_RECEBIMENTO, TP_SITUACAO, "
                           "ID_CONTA_DEBITO, DT_VENCIMENTO, VL_DOCUMENTO) VALUES (?, 'R', 'A', 11, ?, 10)"),
            { id, QDateTime(QDate(2024, 2, 1), QTime(0, 0)) }));
    // The object made in init is destroyed first, which puts the list back on its own statement
    // before that statement is saved and the list closed.
    m_baixa.reset();
    const QString propria = recebimentos().sql();
    recebimentos().close();
    if (abertaAntes)
        QVERIFY(recebimentos().open());

    // The new object sees the list in the state chosen by the row.
    m_baixa = std::make_unique<BaixaRecebimento>(*m_fiscaloria);
    QVERIFY(m_baixa->Posicionar(BaixaFixture::RecebimentoAberto));
    // Only the one requested row is loaded, whatever else the table holds.
    QCOMPARE(recebimentos().recordCount(), 1);
    QCOMPARE(recebimentos().value(QStringLiteral("ID_RECEBIMENTO")).toInt(), BaixaFixture::RecebimentoAberto);
    QVERIFY(recebimentos().isEditing());
    // Positioning again swaps the loaded row without growing the count.
    QVERIFY(m_baixa->Posicionar(600));
    QCOMPARE(recebimentos().recordCount(), 1);
    QCOMPARE(recebimentos().value(QStringLiteral("ID_RECEBIMENTO")).toInt(), 600);

    // Destroying the object restores the list's own statement. It reopens the list only if it was
    // open before.
    m_baixa.reset();
    QCOMPARE(recebimentos().sql(), propria);
    QCOMPARE(recebimentos().isActive(), abertaAntes);
    if (abertaAntes) {
        // fetchAll loads every row before counting. The list's own statement selects five rows
        // here, three of them inserted above.
        recebimentos().fetchAll();
        QCOMPARE(recebimentos().recordCount(), 5);
    }
}

QTEST_GUILESS_MAIN(TestBaixaRecebimento)
#include "tst_baixarecebimento.moc"

#include "billing/cobranca/AutorizacaoDesconto.h"
#include "billing/cobranca/SelecaoDevedores.h"
#include "billing/cobranca/ValorAcordo.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "janelas/baixa/ucadAssinantesBaixa.h"
#include "janelas/cobranca/JanelaCobranca.h"
#include "janelas/cobranca/PaginaAcordo.h"
#include "relationship/udtmRelvanta.h"

#include "support/data/Consulta.h"
#include "support/data/EntradasNumericas.h"
#include "support/framework/Controle.h"
#include "support/framework/Digitacao.h"
#include "support/framework/ModalScript.h"
#include "support/janelas/Janelas.h"
#include "support/modulos/ModulosTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

// The numbers a clerk types into the collection window and its agreement
// page, on a real database with the fixture of CobrancaFixture (Carlos,
// debts of 100,00 and 200,00 marked: 322,50 with charges): every field that
// reads money or rates is tried over the same texts; what cannot be read
// is refused naming the field and leaves the figures as they were.
class TestCobrancaDigitada : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void taxasDaCobranca();
    void jurosDiaIlegivelNaoZera();
    void valorTotal();
    void camposDoAcordo();
    void jurosComPontoRecusado();
    void letrasNaoConfirmam();
    void multaComDuasCasas();
    void percentualSoMudaDigitado();
    void confirmadoMantemValores();
    void entradaNaBaixa();
    void datasDaSelecao();
    void primeiroVencimentoImpossivel();
    void dataCalculoMoveEncargos();
    void simularSemDevedor();

private:
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }
    Connection &banco() { return m_teste->sistema->IBODatabase; }
    QVariant ler(const QString &sql) { return Consulta::Valor(banco(), sql); }
    TmovCobranca &abrir(AcoesCobranca acoes = {});
    // Selects every client and opens Carlos on "Cobrança" with his first
    // two debts marked (322,50).
    void abrirCarlosMarcado(AcoesCobranca acoes = {});
    void paraAcordo(AcoesCobranca acoes = {});
    // "Senha de Autorização" with the right code.
    void autorizar();
    // Types every case into the field (after base, accepted), then runs
    // terminar. A case the rule refuses must be told naming the field;
    // verificar checks the page with the number read, or nothing.
    using Verificacao = std::function<void(const EntradasNumericas::Caso &, std::optional<Money>)>;
    void percorrer(const char *campo, const QString &nome, NumeroDigitado::Regra regra, const QString &base,
        const std::function<void()> &terminar, const Verificacao &verificar);
    template <typename T> T *c(const char *nome) { return Controle<T>(m_janela.get(), nome); }
    QString texto(const char *campo) { return c<QLineEdit>(campo)->text(); }

    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
    std::unique_ptr<TmovCobranca> m_janela;
};

namespace {

const Money Marcados = Money::fromCents(32250);

QString Recusa()
{
    return QStringLiteral("não é um número válido");
}

} // namespace

void TestCobrancaDigitada::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    QVERIFY(m_modulos->iniciar(ModulosTeste::Cobranca()));
    m_teste = &m_modulos->teste;
    m_fiscaloria = m_modulos->fiscaloria.get();
}

void TestCobrancaDigitada::cleanup()
{
    m_janela.reset();
    m_modulos.reset();
}

TmovCobranca &TestCobrancaDigitada::abrir(AcoesCobranca acoes)
{
    m_janela = std::make_unique<TmovCobranca>(*m_teste->sistema, *m_modulos->relvanta, *m_fiscaloria, std::move(acoes));
    Janelas::Mostrar(*m_janela);
    return *m_janela;
}

void TestCobrancaDigitada::abrirCarlosMarcado(AcoesCobranca acoes)
{
    TmovCobranca &janela = abrir(std::move(acoes));
    c<QPushButton>("btnVisualizar")->click();
    QVERIFY(m_fiscaloria->tblClientes->locate(QStringLiteral("ID_CLIENTE"), 1));
    janela.AbrirCliente();
    Dataset &debitos = *m_fiscaloria->tblClientesRecebimentos;
    for (int linha : { 1, 2 }) {
        debitos.moveTo(linha);
        janela.AlternarMarca();
    }
}

void TestCobrancaDigitada::paraAcordo(AcoesCobranca acoes)
{
    abrirCarlosMarcado(std::move(acoes));
    QCOMPARE(texto("edtValor"), QStringLiteral("322,50"));
    c<QTabWidget>("pageCobranca")->setCurrentWidget(c<QWidget>("TabSheet2"));
    QCOMPARE(texto("edtValorAcordo"), QStringLiteral("322,50"));
}

void TestCobrancaDigitada::percorrer(const char *campo, const QString &nome, NumeroDigitado::Regra regra,
    const QString &base, const std::function<void()> &terminar, const Verificacao &verificar)
{
    QLineEdit *edit = c<QLineEdit>(campo);
    for (const EntradasNumericas::Caso &caso : EntradasNumericas::Casos()) {
        Digitacao::Digitar(edit, base);
        terminar();
        prompter().shown.clear();
        Digitacao::Digitar(edit, caso.texto);
        terminar();
        const std::optional<Money> lido = NumeroDigitado::Ler(caso.texto, regra);
        const QString onde = QStringLiteral("%1 / %2: %3")
                                 .arg(nome, QLatin1String(caso.nome), prompter().texts().join(QLatin1Char('|')));
        const bool recusado = std::any_of(prompter().shown.cbegin(), prompter().shown.cend(),
            [&](const auto &m) { return m.text.startsWith(nome + QLatin1Char(':')) && m.text.contains(Recusa()); });
        QVERIFY2(recusado == !lido.has_value(), qPrintable(onde));
        if (!lido)
            QVERIFY2(!prompter().texts().join(QString()).contains(QStringLiteral("ACORDO")), qPrintable(onde));
        verificar(caso, lido);
        if (QTest::currentTestFailed())
            return;
    }
    // The field is left readable for the next.
    Digitacao::Digitar(edit, base);
    terminar();
}

// "Juros Dia" and "Multa": a rate read becomes the rate of the listing; a
// rate refused leaves the listing's rates and totals as they were.
void TestCobrancaDigitada::taxasDaCobranca()
{
    abrirCarlosMarcado();
    struct Taxa
    {
        const char *campo;
        QString nome;
        Money TdtmFiscaloria::*percentual;
    };
    for (const Taxa &taxa : { Taxa { "edtJuros", QStringLiteral("Juros Dia"), &TdtmFiscaloria::PercentualJuros },
             Taxa { "edtMulta", QStringLiteral("Multa"), &TdtmFiscaloria::PercentualMulta } }) {
        QLineEdit *edit = c<QLineEdit>(taxa.campo);
        percorrer(
            taxa.campo, taxa.nome, NumeroDigitado::Taxa, QStringLiteral("0,5"),
            [edit] { QTest::keyClick(edit, Qt::Key_Return); },
            [&](const EntradasNumericas::Caso &caso, std::optional<Money> lido) {
                const Money esperado = lido ? *lido : Money::fromUnits(5000);
                QVERIFY2(m_fiscaloria->*(taxa.percentual) == esperado, caso.nome);
            });
        Digitacao::DigitarEConfirmar(edit, QStringLiteral("0,33"));
    }
}

// 0,03333 % a day cannot be held: it is refused, never taken as 0 %.
void TestCobrancaDigitada::jurosDiaIlegivelNaoZera()
{
    abrirCarlosMarcado();
    QCOMPARE(texto("edtCountJuros"), QStringLiteral("16,50"));
    for (const char *ilegivel : { "0,03333", "0.03333", "-0,5" }) {
        prompter().shown.clear();
        Digitacao::Digitar(c<QLineEdit>("edtJuros"), QString::fromUtf8(ilegivel));
        QTest::keyClick(c<QLineEdit>("edtData"), Qt::Key_Tab); // leaving "Data Cálculo" reads the rates too
        c<QLineEdit>("edtData")->setFocus();
        QTest::keyClick(c<QLineEdit>("edtData"), Qt::Key_Return);
        QVERIFY2(
            prompter().texts().value(0).startsWith(QStringLiteral("Juros Dia: \"%1\"").arg(QLatin1String(ilegivel))),
            qPrintable(prompter().texts().join(QLatin1Char('|'))));
        QCOMPARE(texto("edtCountJuros"), QStringLiteral("16,50"));
        QCOMPARE(m_fiscaloria->PercentualJuros, Money::fromUnits(3300));
    }
    // A rate with four decimals is read as typed.
    Digitacao::DigitarEConfirmar(c<QLineEdit>("edtJuros"), QStringLiteral("0,0333"));
    QCOMPARE(m_fiscaloria->PercentualJuros, Money::fromUnits(333));
}

// "Valor Total": what cannot be read, too large an amount included, is
// refused and lists nobody.
void TestCobrancaDigitada::valorTotal()
{
    abrir();
    for (const EntradasNumericas::Caso &caso : EntradasNumericas::Casos()) {
        m_fiscaloria->tblClientes->close();
        prompter().shown.clear();
        Digitacao::Digitar(c<QLineEdit>("edtValorInicial"), caso.texto);
        c<QPushButton>("btnVisualizar")->click();
        const bool lido = EntradasNumericas::Esperado(caso.valor).has_value();
        QVERIFY2(prompter().texts().contains(SelecaoDevedores::MensagemValor) == !lido, caso.nome);
        QVERIFY2(m_fiscaloria->tblClientes->isActive() == lido, caso.nome);
    }
}

// Every money and rate field of "Acordo" over the same texts.
void TestCobrancaDigitada::camposDoAcordo()
{
    paraAcordo();
    PaginaAcordo &pagina = *m_janela->pagAcordo;
    const auto enter
        = [this](const char *campo) { return [this, campo] { QTest::keyClick(c<QLineEdit>(campo), Qt::Key_Return); }; };
    // The fees add to the agreement value.
    for (const char *campo : { "edtTaxaCorreio", "edtTaxaBancaria" }) {
        const QString nome = QLatin1String(campo) == QLatin1String("edtTaxaCorreio") ? QStringLiteral("Tx.Correio")
                                                                                     : QStringLiteral("Tx.Bancária");
        percorrer(campo, nome, NumeroDigitado::Valor, QStringLiteral("0,00"), enter(campo),
            [&](const EntradasNumericas::Caso &caso, std::optional<Money> lido) {
                QVERIFY2(texto("edtValorAcordo") == (Marcados + lido.value_or(Money())).toDisplayString(2),
                    qPrintable(QLatin1String(caso.nome) + QLatin1Char(' ') + texto("edtValorAcordo")));
            });
    }
    // "(%) Juros" goes into the terms.
    percorrer("edtJurosAcordo", QStringLiteral("(%) Juros"), NumeroDigitado::Taxa, QStringLiteral("1,5"),
        enter("edtJurosAcordo"), [&](const EntradasNumericas::Caso &caso, std::optional<Money> lido) {
            if (lido)
                QVERIFY2(pagina.Termos().jurosMes == *lido, caso.nome);
        });
    // "Valor Entrada" is read by "Simular Acordo".
    c<QLineEdit>("edtParcelas")->setText(QStringLiteral("2"));
    percorrer(
        "edtEntrada", QStringLiteral("Valor Entrada"), NumeroDigitado::Valor, QStringLiteral("0,00"),
        [this] { c<QPushButton>("btnRecebimentos")->click(); },
        [&](const EntradasNumericas::Caso &caso, std::optional<Money> lido) {
            if (lido)
                QVERIFY2(pagina.Termos().entrada == *lido, caso.nome);
        });

    // The discount, once authorised: as a value and as a percentage.
    autorizar();
    // A discount read is given when it fits in the debts; one refused leaves
    // the value as it was (none).
    const auto desconto = [&](const EntradasNumericas::Caso &caso, std::optional<Money> valor) {
        const bool cabe = valor && *valor <= Marcados;
        QVERIFY2(prompter().texts().contains(ValorAcordo::MensagemDesconto) == (valor && !cabe), caso.nome);
        const Money dado = cabe ? *valor : Money();
        QVERIFY2(texto("edtValorAcordo") == (Marcados - dado).toDisplayString(2), caso.nome);
    };
    percorrer("edtValorDesconto", QStringLiteral("Valor Desc."), NumeroDigitado::Valor, QStringLiteral("0,00"),
        enter("edtValorDesconto"),
        [&](const EntradasNumericas::Caso &caso, std::optional<Money> lido) { desconto(caso, lido); });
    percorrer("edtPercDesconto", QStringLiteral("(%) Desc."), NumeroDigitado::Taxa, QStringLiteral("0"),
        enter("edtPercDesconto"), [&](const EntradasNumericas::Caso &caso, std::optional<Money> lido) {
            desconto(
                caso, lido ? std::optional<Money>(ValorAcordo::DescontoDoPercentual(Marcados, *lido)) : std::nullopt);
            if (lido && ValorAcordo::DescontoDoPercentual(Marcados, *lido) <= Marcados)
                QVERIFY2(
                    texto("edtValorDesconto") == ValorAcordo::DescontoDoPercentual(Marcados, *lido).toDisplayString(2),
                    caso.nome);
        });
}

// "(%) Juros" 1.5 is not 15 % a month: it is refused; 1,5 gives 327,34.
void TestCobrancaDigitada::jurosComPontoRecusado()
{
    paraAcordo();
    c<QCheckBox>("edtIncluirRemessa")->setChecked(false);
    Digitacao::DigitarEConfirmar(c<QLineEdit>("edtJurosAcordo"), QStringLiteral("1.5"));
    c<QPushButton>("btnRecebimentos")->click();
    QVERIFY(prompter().texts().value(0).startsWith(QStringLiteral("(%) Juros: \"1.5\"")));
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB'").toInt(), 0);
    Digitacao::DigitarEConfirmar(c<QLineEdit>("edtJurosAcordo"), QStringLiteral("1,5"));
    c<QPushButton>("btnRecebimentos")->click();
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::EmSimulacao);
    QCOMPARE(ler("SELECT VL_DOCUMENTO FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB'").toDouble(), 327.34);
}

// Letters in a money field never count as zero: "Confirmar Acordo" is off
// until the field can be read.
void TestCobrancaDigitada::letrasNaoConfirmam()
{
    paraAcordo();
    c<QCheckBox>("edtIncluirRemessa")->setChecked(false);
    c<QPushButton>("btnRecebimentos")->click();
    QVERIFY(c<QPushButton>("SpeedButton3")->isEnabled());
    for (const char *campo : { "edtEntrada", "edtTaxaCorreio" }) {
        Digitacao::Digitar(c<QLineEdit>(campo), QStringLiteral("abc"));
        QVERIFY2(!c<QPushButton>("SpeedButton3")->isEnabled(), campo);
        Digitacao::Digitar(c<QLineEdit>(campo), QStringLiteral("0,00"));
        QVERIFY2(c<QPushButton>("SpeedButton3")->isEnabled(), campo);
    }
    Digitacao::Digitar(c<QLineEdit>("edtEntrada"), QStringLiteral("abc"));
    prompter().answers = { MessageAnswer::Yes };
    m_janela->pagAcordo->Confirmar();
    QVERIFY(prompter().texts().value(0).startsWith(QStringLiteral("Valor Entrada: \"abc\"")));
    QCOMPARE(
        ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND TP_RECEBIMENTO = 'R'").toInt(), 0);
}

// The fine setting keeps its two decimals: 2,25 is shown and charged.
void TestCobrancaDigitada::multaComDuasCasas()
{
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_CONFIGURACAO SET PR_MULTA = 2.25")));
    if (m_fiscaloria->tblConfiguracao->isActive())
        QVERIFY(m_fiscaloria->tblConfiguracao->refresh());
    abrirCarlosMarcado();
    QCOMPARE(texto("edtMulta"), QStringLiteral("2,25"));
    QCOMPARE(texto("edtJuros"), QStringLiteral("0,33"));
    QCOMPARE(m_fiscaloria->PercentualMulta, Money::fromUnits(22500));
    // 2,25 % of the two late debts (100,00 and 200,00).
    QCOMPARE(texto("edtCountMulta"), QStringLiteral("6,75"));
    // The agreement's monthly rate is the daily rate x 30.
    QCOMPARE(texto("edtJurosAcordo"), QStringLiteral("9,90"));
}

void TestCobrancaDigitada::autorizar()
{
    ModalScript roteiro;
    roteiro.then([](QWidget *w) {
        ModalScript::type(w, "edtSenha", AutorizacaoDesconto::CodigoPadrao);
        static_cast<QDialog *>(w)->accept();
    });
    m_janela->pagAcordo->Autorizar();
    QVERIFY(m_janela->pagAcordo->DescontoAutorizado());
}

// A discount typed as a value stays when the clerk only tabs through
// "(%) Desc.", which shows the percentage rounded.
void TestCobrancaDigitada::percentualSoMudaDigitado()
{
    paraAcordo();
    autorizar();
    Digitacao::DigitarEConfirmar(c<QLineEdit>("edtValorDesconto"), QStringLiteral("33,33"));
    QCOMPARE(texto("edtValorAcordo"), QStringLiteral("289,17"));
    QCOMPARE(texto("edtPercDesconto"), QStringLiteral("10,3%"));
    QLineEdit *percentual = c<QLineEdit>("edtPercDesconto");
    m_janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    percentual->setFocus();
    QVERIFY(percentual->hasFocus());
    QTest::keyClick(percentual, Qt::Key_Tab);
    QVERIFY(!percentual->hasFocus());
    Q_EMIT percentual->editingFinished(); // as leaving it does, whatever the toolkit's version
    QCOMPARE(texto("edtValorDesconto"), QStringLiteral("33,33"));
    QCOMPARE(texto("edtValorAcordo"), QStringLiteral("289,17"));
    // Typed, the percentage gives the discount.
    Digitacao::DigitarEConfirmar(percentual, QStringLiteral("10"));
    QCOMPARE(texto("edtValorDesconto"), QStringLiteral("32,25"));
}

// After "Confirmar Acordo" the page shows the agreement confirmed, its
// discount and value, with no warning: its debts have left the listing.
void TestCobrancaDigitada::confirmadoMantemValores()
{
    paraAcordo();
    autorizar();
    Digitacao::DigitarEConfirmar(c<QLineEdit>("edtValorDesconto"), QStringLiteral("33,33"));
    c<QPlainTextEdit>("memObservacao")->setPlainText(QStringLiteral("Cliente antigo"));
    c<QCheckBox>("edtIncluirRemessa")->setChecked(false);
    c<QLineEdit>("edtParcelas")->setText(QStringLiteral("2"));
    c<QLineEdit>("edtJurosAcordo")->setText(QStringLiteral("0"));
    c<QPushButton>("btnRecebimentos")->click();
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::EmSimulacao);
    prompter().shown.clear();
    c<QPushButton>("SpeedButton3")->click();
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::Confirmado);
    QVERIFY2(!prompter().texts().contains(ValorAcordo::MensagemDesconto), qPrintable(prompter().texts().join('|')));
    QCOMPARE(texto("edtValorDesconto"), QStringLiteral("33,33"));
    QCOMPARE(texto("edtValorAcordo"), QStringLiteral("289,17"));
    QCOMPARE(ler("SELECT SUM(VL_DOCUMENTO) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND TP_RECEBIMENTO = 'R'")
                 .toDouble(),
        289.17);
}

// The entry's settlement opens with the agreement's revenue account and
// the whole amount due, the slip fee of the bank account in.
void TestCobrancaDigitada::entradaNaBaixa()
{
    QString conta;
    QString devido;
    QString primeiro;
    AcoesCobranca acoes;
    acoes.abrirBaixa = [&](QWidget *, int id) {
        TcadAssinantesBaixa baixa(*m_fiscaloria);
        QVERIFY(baixa.baixa().Posicionar(id));
        baixa.baixa().PrepararBaixa();
        baixa.show();
        conta = baixa.findChild<QComboBox *>(QStringLiteral("cbxContaReceita"))->currentText();
        devido = baixa.findChild<QLineEdit *>(QStringLiteral("edtDevido"))->text();
        primeiro = baixa.findChild<QLineEdit *>(QStringLiteral("edtValor1"))->text();
        baixa.reject();
    };
    paraAcordo(std::move(acoes));
    Digitacao::Digitar(c<QLineEdit>("edtEntrada"), QStringLiteral("22,50"));
    c<QLineEdit>("edtParcelas")->setText(QStringLiteral("3"));
    c<QLineEdit>("edtJurosAcordo")->setText(QStringLiteral("0"));
    QVERIFY(c<QCheckBox>("edtIncluirRemessa")->isChecked());
    c<QPushButton>("btnRecebimentos")->click();
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::EmSimulacao);
    prompter().answers = { MessageAnswer::Yes, MessageAnswer::No };
    c<QPushButton>("SpeedButton3")->click();
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::Confirmado);
    const int entrada = m_janela->pagAcordo->acordo().IdEntrada();
    QCOMPARE(ler(QStringLiteral("SELECT ID_CONTA_RECEITA FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = %1").arg(entrada))
                 .toInt(),
        701);
    QCOMPARE(conta, QStringLiteral("Acordo"));
    QCOMPARE(devido, QStringLiteral("25,00"));
    QCOMPARE(primeiro, QStringLiteral("25,00"));
}

// A date filter that cannot be read is refused, never dropped; typed
// without its bars it is read through the mask.
void TestCobrancaDigitada::datasDaSelecao()
{
    abrir();
    struct Data
    {
        const char *campo;
        const char *botao;
        QString nome;
    };
    for (const Data &d : { Data { "edtDataInicial", "btnVisualizar", QStringLiteral("Período de Vencimento") },
             Data { "edtDataFinal", "btnVisualizar", QStringLiteral("Período de Vencimento (até)") },
             Data { "edtDataInicialAgendamento", "SpeedButton1", QStringLiteral("Período de Agendamento") } }) {
        m_fiscaloria->tblClientes->close();
        prompter().shown.clear();
        Digitacao::Digitar(c<QLineEdit>(d.campo), QStringLiteral("31022026"));
        c<QPushButton>(d.botao)->click();
        QVERIFY2(
            prompter().texts().value(0).startsWith(d.nome + QStringLiteral(": \"31/02/2026\" não é uma data válida")),
            qPrintable(prompter().texts().join(QLatin1Char('|'))));
        QVERIFY2(!m_fiscaloria->tblClientes->isActive(), d.campo);
        Digitacao::Digitar(c<QLineEdit>(d.campo), QString());
    }
    Digitacao::Digitar(c<QLineEdit>("edtDataInicial"), QStringLiteral("01012024"));
    QCOMPARE(texto("edtDataInicial"), QStringLiteral("01/01/2024"));
    Digitacao::Digitar(c<QLineEdit>("edtDataFinal"), QStringLiteral("05012024"));
    prompter().shown.clear();
    c<QPushButton>("btnVisualizar")->click();
    QCOMPARE(prompter().texts(), QStringList());
    QCOMPARE(m_fiscaloria->tblClientes->recordCount(), 1); // Carlos, due 01/01/2024
}

// An impossible first due date is refused: no instalment without one.
void TestCobrancaDigitada::primeiroVencimentoImpossivel()
{
    paraAcordo();
    c<QCheckBox>("edtIncluirRemessa")->setChecked(false);
    c<QLineEdit>("edtParcelas")->setText(QStringLiteral("2"));
    Digitacao::Digitar(c<QLineEdit>("edtPrimeiroVencimento"), QStringLiteral("31022026"));
    c<QPushButton>("btnRecebimentos")->click();
    QVERIFY2(prompter().texts().value(0).startsWith(QStringLiteral("Primeiro Vencimento: \"31/02/2026\"")),
        qPrintable(prompter().texts().join(QLatin1Char('|'))));
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB'").toInt(), 0);
    QVERIFY(!c<QPushButton>("SpeedButton3")->isEnabled());
    // Cleared, the date is missing: the agreement tells so.
    Digitacao::Digitar(c<QLineEdit>("edtPrimeiroVencimento"), QString());
    prompter().shown.clear();
    c<QPushButton>("btnRecebimentos")->click();
    QCOMPARE(prompter().texts(), QStringList { Acordo::MensagemVencimento });
    QCOMPARE(ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB'").toInt(), 0);
    Digitacao::Digitar(c<QLineEdit>("edtPrimeiroVencimento"), QStringLiteral("28022026"));
    c<QPushButton>("btnRecebimentos")->click();
    QCOMPARE(
        ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND DT_VENCIMENTO IS NOT NULL").toInt(),
        2);
}

// "Data Cálculo" is the day the charges are computed for; closing the
// window gives the module back its default, today.
void TestCobrancaDigitada::dataCalculoMoveEncargos()
{
    abrirCarlosMarcado();
    Dataset &debitos = *m_fiscaloria->tblClientesRecebimentos;
    const QString chave = QStringLiteral("ID_RECEBIMENTO");
    QVERIFY(debitos.locate(chave, 1001));
    QCOMPARE(debitos.value(QStringLiteral("NR_DIAS_ATRASO")).toInt(), 30);
    Digitacao::DigitarEConfirmar(c<QLineEdit>("edtData"), QStringLiteral("29022024"));
    QCOMPARE(texto("edtPrimeiroVencimento"), QStringLiteral("29/02/2024"));
    QVERIFY(debitos.locate(chave, 1001));
    QCOMPARE(debitos.value(QStringLiteral("NR_DIAS_ATRASO")).toInt(), 59);
    QVERIFY(texto("edtCountJuros") != QStringLiteral("16,50"));
    m_janela.reset();
    QVERIFY(!m_fiscaloria->DataReferencia.isValid());
}

// "Simular Acordo" with no debtor open says so.
void TestCobrancaDigitada::simularSemDevedor()
{
    abrir();
    c<QTabWidget>("pageCobranca")->setCurrentWidget(c<QWidget>("TabSheet2"));
    c<QPushButton>("btnRecebimentos")->click();
    QCOMPARE(prompter().texts(), QStringList { Acordo::MensagemSemCliente });
}

QTEST_MAIN(TestCobrancaDigitada)
#include "tst_cobrancadigitada.moc"

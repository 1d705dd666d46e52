#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataLookupComboBox.h"
#include "janelas/baixa/ucadAssinantesBaixa.h"
#include "janelas/baixa/ucadAssinantesTroco.h"

#include "support/data/EntradasNumericas.h"
#include "support/framework/Controle.h"
#include "support/framework/Digitacao.h"
#include "support/framework/ModalScript.h"
#include "support/janelas/JanelaBaixaTeste.h"
#include "support/system/BaixaFixture.h"
#include "support/system/SistemaTeste.h"

#include <QPushButton>

// The amounts a clerk types into "Baixa de Recebimentos" and "Troco", on a
// real database with the fixture of BaixaFixture: the charge fields and the
// change over the texts every page is tried with, the amount due complete
// (slip fee in) when the window opens, and the change on the cash part.
class TestBaixaDigitada : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void encargosDigitados();
    void trocoDigitado();
    void devidoComTaxaAoAbrir();
    void trocoSobreODinheiro();

private:
    TdtmSistema &sistema() { return *m_baixa.teste->sistema; }
    Dataset &recebimentos() { return *m_baixa.fiscaloria->tblRecebimentos; }
    ScriptedPrompter &prompter() { return *m_baixa.teste->services.prompter; }
    TcadAssinantesBaixa &abrir(int id = BaixaFixture::Recebimento);
    template <class T> T *c(QWidget *janela, const char *nome) { return Controle<T>(janela, nome); }
    Money valor(const char *coluna)
    {
        const QVariant v = recebimentos().value(QLatin1String(coluna));
        return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromStoredDouble(v.toDouble());
    }

    JanelaBaixaTeste m_baixa;
};

void TestBaixaDigitada::init()
{
    QVERIFY(m_baixa.iniciar());
}

void TestBaixaDigitada::cleanup()
{
    m_baixa.encerrar();
}

TcadAssinantesBaixa &TestBaixaDigitada::abrir(int id)
{
    return m_baixa.abrir(id, true);
}

// Fine, interest and discount: a number read goes into the row and the
// amount due; one refused is told and leaves the row and the amount due as
// they were.
void TestBaixaDigitada::encargosDigitados()
{
    abrir();
    QWidget *janela = m_baixa.janela.get();
    QLineEdit *saida = c<QLineEdit>(janela, "edtDescricao");
    struct Encargo
    {
        const char *campo;
        const char *coluna;
    };
    for (const Encargo &e : { Encargo { "edtMulta", "VL_MULTA" }, Encargo { "edtJuros", "VL_JUROS" },
             Encargo { "edtDesconto", "VL_DESCONTO" } }) {
        auto *campo = c<DataLineEdit>(janela, e.campo);
        for (const EntradasNumericas::Caso &caso : EntradasNumericas::Casos()) {
            Digitacao::Digitar(campo, QStringLiteral("1,00"));
            saida->setFocus();
            QTest::qWait(0);
            const Money devido = valor("VL_RECEBIMENTO");
            prompter().shown.clear();
            Digitacao::Digitar(campo, caso.texto);
            saida->setFocus();
            QTest::qWait(0);
            // The amount fields take only digits, separators and a sign as
            // typed; what they took is read by the rule for data-aware numbers.
            QString tomado;
            for (const QChar ch : caso.texto) {
                if (ch.isDigit() || QStringLiteral(",.-+").contains(ch))
                    tomado += ch;
            }
            const std::optional<Money> esperado = tomado.isEmpty()
                ? std::optional<Money>(Money::fromWhole(1))
                : (tomado == caso.texto ? EntradasNumericas::Esperado(caso.numero)
                                        : NumeroDigitado::Ler(tomado, NumeroDigitado::Numero));
            const QString onde
                = QStringLiteral("%1 / %2: %3")
                      .arg(QLatin1String(e.campo), QLatin1String(caso.nome), prompter().texts().join(QLatin1Char('|')));
            QVERIFY2(prompter().shown.isEmpty() == esperado.has_value(), qPrintable(onde));
            const Money lido = esperado.value_or(Money::fromWhole(1));
            QVERIFY2(valor(e.coluna) == lido, qPrintable(onde));
            const Money diferenca = lido - Money::fromWhole(1);
            const Money novo
                = QLatin1String(e.coluna) == QLatin1String("VL_DESCONTO") ? devido - diferenca : devido + diferenca;
            QVERIFY2(valor("VL_RECEBIMENTO") == novo.roundedToCents(), qPrintable(onde));
        }
    }
}

// "Valor Recebido" of "Troco" over the same texts: the change for what can
// be read, the field named for what cannot.
void TestBaixaDigitada::trocoDigitado()
{
    TcadAssinantesTroco troco(Money::fromCents(10230));
    troco.show();
    QVERIFY(QTest::qWaitForWindowActive(&troco));
    QLineEdit *recebido = c<QLineEdit>(&troco, "edtRecebido");
    for (const EntradasNumericas::Caso &caso : EntradasNumericas::Casos()) {
        prompter().shown.clear();
        Digitacao::Digitar(recebido, caso.texto);
        const bool calculado = troco.CalcularTroco();
        const std::optional<Money> esperado = EntradasNumericas::Esperado(caso.valor);
        const QString textos = QLatin1String(caso.nome) + QLatin1Char(':') + prompter().texts().join(QLatin1Char('|'));
        if (!esperado) {
            QVERIFY2(!calculado, qPrintable(textos));
            QVERIFY2(prompter().texts().value(0).startsWith(QStringLiteral("Valor Recebido: \"")), qPrintable(textos));
            QVERIFY2(c<QLineEdit>(&troco, "edtTroco")->text().isEmpty(), qPrintable(textos));
        } else if (*esperado >= Money::fromCents(10230)) {
            QVERIFY2(calculado, qPrintable(textos));
            QVERIFY2(
                c<QLineEdit>(&troco, "edtTroco")->text() == (*esperado - Money::fromCents(10230)).toDisplayString(2),
                qPrintable(textos));
        } else {
            QVERIFY2(!calculado && prompter().texts().value(0).contains(QStringLiteral("faltam")), qPrintable(textos));
        }
    }
}

// An open receivable with a slip fee: the amount due opens complete, and
// typing a charge over with the same value changes nothing.
void TestBaixaDigitada::devidoComTaxaAoAbrir()
{
    QVERIFY(sistema().IBODatabase.execute(
        QStringLiteral("UPDATE FSC_RECEBIMENTOS SET VL_BOLETO_TAXA = 2.5 WHERE ID_RECEBIMENTO = ?"),
        { BaixaFixture::RecebimentoAberto }));
    abrir(BaixaFixture::RecebimentoAberto);
    QWidget *janela = m_baixa.janela.get();
    const QString devido = c<QLineEdit>(janela, "edtDevido")->text();
    const Money esperado
        = (valor("VL_MULTA") + valor("VL_DOCUMENTO") + valor("VL_JUROS") + Money::fromCents(250) - valor("VL_DESCONTO"))
              .roundedToCents();
    QCOMPARE(devido, esperado.toDisplayString(2));
    QCOMPARE(c<QLineEdit>(janela, "edtValor1")->text(), devido);
    auto *multa = c<DataLineEdit>(janela, "edtMulta");
    Digitacao::Digitar(multa, multa->text());
    QCOMPARE(c<QLineEdit>(janela, "edtDevido")->text(), devido);
}

// 100,00 in cash and 55,35 by another form, 120,00 handed over: 20,00 of
// change.
void TestBaixaDigitada::trocoSobreODinheiro()
{
    QVERIFY(sistema().IBODatabase.execute(QStringLiteral(
        "UPDATE OR INSERT INTO FSC_CONFIGURACAO (ID_CONFIGURACAO, ID_FORMARECEBIMENTO_CAIXA) VALUES (1, 1) "
        "MATCHING (ID_CONFIGURACAO)")));
    if (m_baixa.fiscaloria->tblConfiguracao->isActive())
        QVERIFY(m_baixa.fiscaloria->tblConfiguracao->refresh());
    abrir();
    Dataset &r = recebimentos();
    const auto dinheiro = [](std::int64_t centavos) { return QVariant::fromValue(Money::fromCents(centavos)); };
    r.setValue(QStringLiteral("VL_RECEBIMENTO"), dinheiro(15535));
    r.setValue(QStringLiteral("ID_FORMA_CREDITO"), 2);
    r.setValue(QStringLiteral("VL_FORMA_1"), dinheiro(5535));
    r.setValue(QStringLiteral("ID_FORMA_CREDITO_2"), 1);
    r.setValue(QStringLiteral("VL_FORMA_2"), dinheiro(10000));
    ModalScript roteiro;
    roteiro.then([this](QWidget *janela) {
        auto *troco = qobject_cast<TcadAssinantesTroco *>(janela);
        QVERIFY(troco);
        QCOMPARE(c<QLineEdit>(troco, "edtBaixado")->text(), QStringLiteral("100,00"));
        c<QLineEdit>(troco, "edtRecebido")->setText(QStringLiteral("120,00"));
        QVERIFY(troco->CalcularTroco());
        QCOMPARE(c<QLineEdit>(troco, "edtTroco")->text(), QStringLiteral("20,00"));
        c<QPushButton>(troco, "btnOK")->click();
    });
    c<QPushButton>(m_baixa.janela.get(), "btnTroco")->click();
    QVERIFY(roteiro.finished());
    QCOMPARE(prompter().texts(), QStringList());
}

QTEST_MAIN(TestBaixaDigitada)
#include "tst_baixadigitada.moc"

/*
 * Drives the telephone collection window `TmovCobranca` over the modules that `ModulosTeste`
 * starts with the `Cobranca` set. `init` keeps non-owning pointers to the test system and to the
 * two data modules, all owned by `m_modulos`. `cleanup` destroys the window before the modules,
 * because closing the window restores the SQL of the modules' shared datasets. `abrir` builds a
 * window with the given `AcoesCobranca`: tests pass fakes for settlement and slip printing, or
 * empty actions to get the "unavailable" messages. `abrirCarlosMarcado` is the common start of a
 * call, and the scripted prompter both answers questions and records every message shown.
 */
#include "billing/cobranca/AcoesCobranca.h"
#include "billing/cobranca/AutorizacaoDesconto.h"
#include "billing/cobranca/FormularioAcordo.h"
#include "billing/cobranca/SelecaoDevedores.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/EscolhaPorPrefixo.h"
#include "framework/dataaware/DataGrid.h"
#include "janelas/cobranca/JanelaCobranca.h"
#include "janelas/cobranca/PaginaAcordo.h"
#include "relationship/SelecaoPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "system/ufrmAutenticacao.h"

#include "support/data/Consulta.h"
#include "support/framework/Controle.h"
#include "support/framework/Digitacao.h"
#include "support/framework/ModalScript.h"
#include "support/modulos/ModulosTeste.h"
#include "support/report/TextoRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The telephone collection window on a real database with the fixture of
// CobrancaFixture, driven as a clerk drives it: a whole call (select, open
// a debtor, mark, simulate, confirm, settle the entry, slips, form), the
// refusals, the authorisation of a discount and the shared lists put back.
class TestMovCobranca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void ligacaoCompleta();
    void valorTotalRecusado();
    void agendamento();
    void selecaoVaziaAvisa();
    void clienteEscolhidoPeloComeco_data();
    void clienteEscolhidoPeloComeco();
    void funcoesIndisponiveis();
    void autorizacaoDoDesconto();
    void fecharDevolveListas();
    void escPerguntaComPendencias();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }
    QVariant ler(const QString &sql) { return Consulta::Valor(banco(), sql); }
    // Assigning to `m_janela` destroys any window opened earlier in the same test.
    TmovCobranca &abrir(AcoesCobranca acoes);
    // Selects every client and opens Carlos on "Cobrança" with his first
    // two debts marked.
    void abrirCarlosMarcado(TmovCobranca &janela);
    // A control of the window, by name.
    template <typename T> T *c(const char *nome) { return Controle<T>(m_janela.get(), nome); }

    std::unique_ptr<ModulosTeste> m_modulos;
    // Non-owning, like the two module pointers below; all three point into `m_modulos`.
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
    std::unique_ptr<TmovCobranca> m_janela;
};

void TestMovCobranca::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    QVERIFY(m_modulos->iniciar(ModulosTeste::Cobranca()));
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
}

void TestMovCobranca::cleanup()
{
    m_janela.reset();
    m_modulos.reset();
}

TmovCobranca &TestMovCobranca::abrir(AcoesCobranca acoes)
{
    // The actions are moved into the window, which then calls them in place of the settlement and
    // print windows.
    m_janela = std::make_unique<TmovCobranca>(sistema(), *m_relvanta, *m_fiscaloria, std::move(acoes));
    m_janela->show();
    return *m_janela;
}

void TestMovCobranca::abrirCarlosMarcado(TmovCobranca &janela)
{
    c<QPushButton>("btnVisualizar")->click();
    // With the default filters the selection finds four debtors.
    QCOMPARE(c<QAbstractItemView>("grdClientes")->model()->rowCount(), 4);
    // `AbrirCliente` opens the current row of `tblClientes`, so Carlos (`ID_CLIENTE` 1) is located
    // first.
    QVERIFY(m_fiscaloria->tblClientes->locate(QStringLiteral("ID_CLIENTE"), 1));
    janela.AbrirCliente();
    QCOMPARE(c<QTabWidget>("pageCobranca")->currentWidget(), c<QWidget>("tabCobranca"));
    QCOMPARE(c<QLineEdit>("edtNome")->text(), QStringLiteral("Carlos"));
    QCOMPARE(c<QLineEdit>("edtDebitos")->text(), QStringLiteral("3"));
    QCOMPARE(c<QLineEdit>("edtCountDoc")->text(), QStringLiteral("350,00"));
    QCOMPARE(c<QLineEdit>("edtCountJuros")->text(), QStringLiteral("16,50"));
    // The document value plus interest gives the total: 350,00 + 16,50 = 372,50.
    QCOMPARE(c<QLineEdit>("edtCountTotal")->text(), QStringLiteral("372,50"));
    Dataset &debitos = *m_fiscaloria->tblClientesRecebimentos;
    // `AlternarMarca` acts on the current row, so each debt row is made current before the call.
    // Marking rows 1 and 2 leaves one debt out, and 322,50 is what the two marked ones amount to.
    for (int linha : { 1, 2 }) {
        debitos.moveTo(linha);
        janela.AlternarMarca();
    }
    QCOMPARE(c<QLineEdit>("edtValor")->text(), QStringLiteral("322,50"));
}

void TestMovCobranca::ligacaoCompleta()
{
    QList<int> baixas;
    QList<QPair<int, QString>> boletos;
    AcoesCobranca acoes;
    // The settlement window settles the entry in the database.
    acoes.abrirBaixa = [&](QWidget *, int id) {
        baixas << id;
        banco().execute(
            QStringLiteral("UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'B' WHERE ID_RECEBIMENTO = ?"), { id });
    };
    // Records the id and type instead of printing a slip.
    acoes.imprimirCobranca = [&](QWidget *, int id, const QString &tipo) { boletos << qMakePair(id, tipo); };
    TmovCobranca &janela = abrir(acoes);
    abrirCarlosMarcado(janela);

    // The call goes into the client's history.
    Dataset &historico = *m_relvanta->tblClientesHistorico;
    // Posted before the agreement; two history rows for client 1 are expected at the end.
    QVERIFY(historico.append());
    historico.setValue(QStringLiteral("ID_ACAO"), 30);
    historico.setValue(QStringLiteral("TX_CONTATO"), QStringLiteral("Carlos"));
    QVERIFY(historico.post());

    c<QTabWidget>("pageCobranca")->setCurrentWidget(c<QWidget>("TabSheet2"));
    // The agreement page works only on the two marked debts.
    QCOMPARE(m_fiscaloria->tblClientesRecebimentos->recordCount(), 2); // the marked debts
    QCOMPARE(c<QLineEdit>("edtValorAcordo")->text(), QStringLiteral("322,50"));
    QCOMPARE(c<QComboBox>("edtContaReceita")->currentText(), QStringLiteral("Acordo"));
    QVERIFY(c<QLineEdit>("edtValorDesconto")->isReadOnly());
    QVERIFY(c<QLineEdit>("edtPercDesconto")->isReadOnly());
    // Confirming is disabled until a simulation exists.
    QVERIFY(!c<QPushButton>("SpeedButton3")->isEnabled());
    // An entry of 22,50 plus three instalments makes up the 322,50 agreement. Interest is zero and
    // the remittance is off.
    c<QLineEdit>("edtEntrada")->setText(QStringLiteral("22,50"));
    c<QLineEdit>("edtParcelas")->setText(QStringLiteral("3"));
    c<QLineEdit>("edtJurosAcordo")->setText(QStringLiteral("0"));
    c<QCheckBox>("edtIncluirRemessa")->setChecked(false);
    c<QPushButton>("btnRecebimentos")->click();
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::EmSimulacao);
    QAbstractItemModel *grade = c<QAbstractItemView>("grdParcelas")->model();
    // Four rows: the entry and three instalments.
    QCOMPARE(grade->rowCount(), 4);
    // The bank account numbers its slips, but only a confirmation takes numbers.
    QCOMPARE(grade->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Documento"));
    // During simulation every document cell shows the placeholder, and the account's counter is
    // still unused at 00041.
    for (int linha = 0; linha < 4; ++linha)
        QCOMPARE(grade->index(linha, 2).data().toString(), Acordo::DocumentoNaConfirmacao);
    const QString contador = QStringLiteral("SELECT CD_DOCUMENTO FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 1");
    QCOMPARE(ler(contador).toString(), QStringLiteral("00041"));
    QVERIFY(c<QPushButton>("SpeedButton3")->isEnabled());
    // A field changed after the simulation: no confirmation until simulated again.
    c<QLineEdit>("edtEntrada")->setText(QStringLiteral("30,00"));
    // Restoring the old value below enables confirmation again without a new simulation.
    QVERIFY(!c<QPushButton>("SpeedButton3")->isEnabled());
    c<QLineEdit>("edtEntrada")->setText(QStringLiteral("22,50"));
    QVERIFY(c<QPushButton>("SpeedButton3")->isEnabled());

    // Two answers are queued for the questions the confirmation asks.
    prompter().answers = { MessageAnswer::Yes, MessageAnswer::Yes };
    c<QPushButton>("SpeedButton3")->click();
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::Confirmado);
    QVERIFY(!c<QPushButton>("SpeedButton3")->isEnabled());
    // Four numbers were taken, 00042 to 00045, one per row from the entry to the last instalment.
    QCOMPARE(ler(contador).toString(), QStringLiteral("00045"));
    QCOMPARE(grade->index(0, 2).data().toString(), QStringLiteral("00042"));
    QCOMPARE(grade->index(3, 2).data().toString(), QStringLiteral("00045"));
    const int entrada = janela.pagAcordo->acordo().IdEntrada();
    // The settlement is asked for the entry only, not for the instalments.
    QCOMPARE(baixas, QList<int> { entrada });
    // The instalment grid shows the entry as the settlement left it.
    Dataset &parcelas = *janela.pagAcordo->acordo().tblParcelas;
    QVERIFY(parcelas.locate(QStringLiteral("ID_RECEBIMENTO"), entrada));
    QCOMPARE(parcelas.value(QStringLiteral("TP_SITUACAO")).toString(), QStringLiteral("B"));
    QCOMPARE(boletos, (QList<QPair<int, QString>> { { 1, QStringLiteral("DEB") } }));
    // The two marked debts, 1001 and 1002, are now in situation `'X'`.
    QCOMPARE(
        ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO IN (1001, 1002) AND TP_SITUACAO = 'X'").toInt(),
        2);
    // The new rows of type `DEB`/`R` add up to the agreement's 322,50.
    QCOMPARE(ler("SELECT SUM(VL_DOCUMENTO) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND TP_RECEBIMENTO = 'R'")
                 .toDouble(),
        322.5);
    QCOMPARE(ler("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO WHERE ID_CLIENTE = 1").toInt(), 2);
    // The agreement's debts are no longer open; its entry (not settled by
    // the fake) and instalments are.
    c<QTabWidget>("pageCobranca")->setCurrentWidget(c<QWidget>("tabCobranca"));
    // The count is 1 debt left out plus the entry and 3 instalments, so 5. The amount is 50,00 +
    // 322,50 = 372,50.
    QCOMPARE(c<QLineEdit>("edtDebitos")->text(), QStringLiteral("5"));
    QCOMPARE(c<QLineEdit>("edtCountDoc")->text(), QStringLiteral("372,50"));

    // The form lists this agreement's rows and totals.
    FormularioAcordo formulario(sistema(), *m_fiscaloria->tblClientes, janela.pagAcordo->acordo());
    const QString texto
        = TextoRelatorio::Linhas(formulario.relatorio(), m_teste->programa.file(QStringLiteral("acordo.pdf")));
    for (const char *linha :
        { "ACORDO DE PAGAMENTO", "31 de janeiro de 2024", "Código do cliente: 1234", "Nome: Carlos",
            "Vencimento: 01/01/2024 Total: 100,00", "Vencimento: 21/01/2024 Total: 200,00", "Total: 300,00",
            "Valor e Data de Vencimento das parcelas do acordo", "Entrada 22,50 Vencimento: 31/01/2024",
            "Parcela 1/3 100,00 Vencimento: 31/01/2024", "Parcela 3/3 100,00 Vencimento: 31/03/2024", "Total: 322,50",
            "Telefone: 19 3333-0001", "(Assinatura)",
            // how 300,00 of debts became 322,50
            "Composição do valor do acordo", "Valor original dos débitos 300,00", "(+) Juros e multa dos débitos 22,50",
            "(+) Taxa bancária 0,00", "(+) Taxa de correio 0,00", "(-) Desconto 0,00", "(=) Valor do acordo 322,50",
            "(+) Juros do parcelamento 0,00", "(=) Total das parcelas 322,50" })
        QVERIFY2(texto.contains(QString::fromUtf8(linha)), qPrintable(QString::fromUtf8(linha) + "\n" + texto));
    // 50,00 is the one unmarked debt (350,00 − 300,00), which the form must not list.
    QVERIFY2(!texto.contains(QLatin1String("50,00")), qPrintable(texto)); // not the debt left out
}

void TestMovCobranca::valorTotalRecusado()
{
    abrir({});
    // "100.5" is refused with `MensagemValor` and leaves the clients table closed. "1.000,00" in
    // the comma-decimal format is accepted and finds one debtor.
    c<QLineEdit>("edtValorInicial")->setText(QStringLiteral("100.5"));
    c<QPushButton>("btnVisualizar")->click();
    QCOMPARE(prompter().texts(), QStringList { SelecaoDevedores::MensagemValor });
    QVERIFY(!m_fiscaloria->tblClientes->isActive());
    c<QLineEdit>("edtValorInicial")->setText(QStringLiteral("1.000,00"));
    c<QPushButton>("btnVisualizar")->click();
    QCOMPARE(c<QAbstractItemView>("grdClientes")->model()->rowCount(), 1);
}

void TestMovCobranca::agendamento()
{
    TmovCobranca &janela = abrir({});
    // Selecting follow-ups with no situation chosen only shows `MensagemSituacao`.
    c<QPushButton>("SpeedButton1")->click();
    QCOMPARE(prompter().texts(), QStringList { SelecaoDevedores::MensagemSituacao });
    c<QComboBox>("edtSelecionarSituacao")
        ->setCurrentIndex(c<QComboBox>("edtSelecionarSituacao")->findText(QStringLiteral("Retornar")));
    c<QLineEdit>("edtDataInicialAgendamento")->setText(QStringLiteral("01/02/2024"));
    c<QLineEdit>("edtDataFinalAgendamento")->setText(QStringLiteral("10/02/2024"));
    c<QPushButton>("SpeedButton1")->click();
    // "Retornar" between 01/02 and 10/02/2024 finds only Carlos. `AbrirCliente` then opens him
    // from this grid as from the debtors' grid.
    QCOMPARE(c<QAbstractItemView>("wwDBGrid1")->model()->rowCount(), 1);
    QCOMPARE(m_fiscaloria->tblClientes->value(QStringLiteral("TX_NOME")).toString(), QStringLiteral("Carlos"));
    janela.AbrirCliente();
    QCOMPARE(c<QLineEdit>("edtDebitos")->text(), QStringLiteral("3"));
}

// A selection of debtors or of follow-ups that finds nobody says so.
void TestMovCobranca::selecaoVaziaAvisa()
{
    abrir({});
    // A minimum value above every debtor's debt, so the selection is empty.
    c<QLineEdit>("edtValorInicial")->setText(QStringLiteral("99.999,00"));
    c<QPushButton>("btnVisualizar")->click();
    QCOMPARE(c<QAbstractItemView>("grdClientes")->model()->rowCount(), 0);
    QCOMPARE(prompter().texts(), QStringList { SelecaoPotenciais::MensagemSemRegistros });
    // Clears the recorded messages so the next comparison sees only the follow-up warning.
    prompter().shown.clear();
    c<QComboBox>("edtSelecionarSituacao")
        ->setCurrentIndex(c<QComboBox>("edtSelecionarSituacao")->findText(QStringLiteral("Retornar")));
    // Dates in 2030 that no follow-up falls in.
    c<QLineEdit>("edtDataInicialAgendamento")->setText(QStringLiteral("01/01/2030"));
    c<QLineEdit>("edtDataFinalAgendamento")->setText(QStringLiteral("31/01/2030"));
    c<QPushButton>("SpeedButton1")->click();
    QCOMPARE(c<QAbstractItemView>("wwDBGrid1")->model()->rowCount(), 0);
    QCOMPARE(prompter().texts(), QStringList { SelecaoPotenciais::MensagemSemRegistros });
}

void TestMovCobranca::clienteEscolhidoPeloComeco_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("oferecidos");
    QTest::addColumn<QString>("outro");
    QTest::addColumn<QString>("mostradoNoOutro");
    QTest::addColumn<QString>("selecionado");
    // Rows: lowercase "car" must offer Carlos, "2" must offer code 2001, and "BRÚ" must offer
    // Bruno despite case and accent.
    QTest::newRow("pelo nome, sem caixa") << "edtClienteNome"
                                          << "car" << QStringList { "Carlos" } << "edtClienteCodigo"
                                          << "1234"
                                          << "Carlos";
    QTest::newRow("pelo código") << "edtClienteCodigo"
                                 << "2" << QStringList { "2001" } << "edtClienteNome"
                                 << "Alice"
                                 << "Alice";
    QTest::newRow("pelo nome, acentos à parte") << "edtClienteNome"
                                                << "BRÚ" << QStringList { "Bruno" } << "edtClienteCodigo"
                                                << "3001"
                                                << "Bruno";
}

// The client of "Seleção" is not read with every client when the window
// opens: it is chosen among the few whose name or code starts with what the
// clerk types, and the selection is that client's.
void TestMovCobranca::clienteEscolhidoPeloComeco()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QStringList, oferecidos);
    QFETCH(QString, outro);
    QFETCH(QString, mostradoNoOutro);
    QFETCH(QString, selecionado);
    TmovCobranca &janela = abrir({});
    auto *nome = c<QComboBox>("edtClienteNome");
    auto *codigo = c<QComboBox>("edtClienteCodigo");
    // Both combos start empty; clients are offered only after typing.
    QCOMPARE(nome->count(), 0);
    QCOMPARE(codigo->count(), 0);
    // Checked means every client. Choosing one client unchecks it.
    QVERIFY(c<QCheckBox>("chkCliente")->isChecked());

    // The prefix chooser of the field being typed into.
    EscolhaPorPrefixo &escolha
        = campo == QLatin1String("edtClienteNome") ? *janela.escClienteNome : *janela.escClienteCodigo;
    Digitacao::Digitar(c<QComboBox>(qPrintable(campo))->lineEdit(), digitado);
    QCOMPARE(escolha.Oferecidos(), oferecidos);
    // Picking the first offer fills the other field with the same client's value.
    QVERIFY(escolha.EscolherOferecido(0));
    QCOMPARE(c<QComboBox>(qPrintable(outro))->currentText(), mostradoNoOutro);
    QVERIFY(!c<QCheckBox>("chkCliente")->isChecked());

    c<QPushButton>("btnVisualizar")->click();
    QCOMPARE(c<QAbstractItemView>("grdClientes")->model()->rowCount(), 1);
    QCOMPARE(m_fiscaloria->tblClientes->value(QStringLiteral("TX_NOME")).toString(), selecionado);

    // "Todos" again: both fields emptied, every debtor selected.
    c<QCheckBox>("chkCliente")->setChecked(true);
    QCOMPARE(nome->currentText(), QString());
    QCOMPARE(codigo->currentText(), QString());
    c<QPushButton>("btnVisualizar")->click();
    QCOMPARE(c<QAbstractItemView>("grdClientes")->model()->rowCount(), 4);
}

void TestMovCobranca::funcoesIndisponiveis()
{
    // Empty actions: the confirmation names each missing function in `MensagemIndisponivel`.
    TmovCobranca &janela = abrir({});
    abrirCarlosMarcado(janela);
    c<QTabWidget>("pageCobranca")->setCurrentWidget(c<QWidget>("TabSheet2"));
    c<QLineEdit>("edtEntrada")->setText(QStringLiteral("100,00"));
    c<QLineEdit>("edtParcelas")->setText(QStringLiteral("2"));
    c<QPushButton>("btnRecebimentos")->click();
    // Entry 100,00 and two instalments.
    prompter().answers = { MessageAnswer::Yes, MessageAnswer::Yes };
    c<QPushButton>("SpeedButton3")->click();
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::Confirmado);
    const QStringList textos = prompter().texts();
    QVERIFY(textos.contains(AcoesCobranca::MensagemIndisponivel.arg(QStringLiteral("Baixa de Recebimentos"))));
    QVERIFY(textos.contains(AcoesCobranca::MensagemIndisponivel.arg(QStringLiteral("Impressão de Cobrança"))));
    // "Apagar Simulação" after the confirmation deletes nothing real.
    c<QPushButton>("SpeedButton6")->click();
    // Three `DEB`/`R` rows (entry and two instalments) are still there, and the situation stays
    // confirmed.
    QCOMPARE(
        ler("SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND TP_RECEBIMENTO = 'R'").toInt(), 3);
    QCOMPARE(c<QLabel>("txtSituacao")->text(), PaginaAcordo::Confirmado);
}

void TestMovCobranca::autorizacaoDoDesconto()
{
    TmovCobranca &janela = abrir({});
    abrirCarlosMarcado(janela);
    c<QTabWidget>("pageCobranca")->setCurrentWidget(c<QWidget>("TabSheet2"));
    PaginaAcordo &pagina = *janela.pagAcordo;
    ModalScript roteiro;
    // Each `Autorizar` opens one password dialog, answered by these steps in order: first a wrong
    // code, then `CodigoPadrao`.
    roteiro
        .then([](QWidget *w) {
            ModalScript::type(w, "edtSenha", QStringLiteral("1111"));
            static_cast<QDialog *>(w)->accept();
        })
        .then([](QWidget *w) {
            ModalScript::type(w, "edtSenha", AutorizacaoDesconto::CodigoPadrao);
            static_cast<QDialog *>(w)->accept();
        });
    pagina.Autorizar();
    QVERIFY(!pagina.DescontoAutorizado());
    QVERIFY(c<QLineEdit>("edtValorDesconto")->isReadOnly());
    // A wrong code is told.
    QCOMPARE(prompter().texts(), QStringList { AutorizacaoDesconto::MensagemRecusada });
    prompter().shown.clear();
    pagina.Autorizar();
    // Both scripted dialogs were used.
    QVERIFY(roteiro.finished());
    QVERIFY(pagina.DescontoAutorizado());
    QVERIFY(!c<QLineEdit>("edtValorDesconto")->isReadOnly());
    QVERIFY(!c<QLineEdit>("edtPercDesconto")->isReadOnly());
    QCOMPARE(prompter().texts(), QStringList { AutorizacaoDesconto::MensagemAutorizado });

    // 10 % of 322,50, then a discount above the debts is refused.
    c<QLineEdit>("edtPercDesconto")->setText(QStringLiteral("10"));
    // `RecalcularPercentual` turns the percentage into the value, and the agreement becomes 322,50
    // − 32,25 = 290,25.
    pagina.RecalcularPercentual();
    QCOMPARE(c<QLineEdit>("edtValorDesconto")->text(), QStringLiteral("32,25"));
    QCOMPARE(c<QLineEdit>("edtValorAcordo")->text(), QStringLiteral("290,25"));
    c<QLineEdit>("edtValorDesconto")->setText(QStringLiteral("400,00"));
    // A discount of 400,00 exceeds the debts, so `Recalcular` shows `MensagemDesconto` and puts
    // the agreement back at 322,50.
    pagina.Recalcular();
    QCOMPARE(prompter().texts().last(), ValorAcordo::MensagemDesconto);
    QCOMPARE(c<QLineEdit>("edtValorAcordo")->text(), QStringLiteral("322,50"));
}

void TestMovCobranca::fecharDevolveListas()
{
    // The shared datasets' SQL is captured before the window changes it.
    const QString clientes = m_fiscaloria->tblClientes->sql();
    const QString debitos = m_fiscaloria->tblClientesRecebimentos->sql();
    TmovCobranca &janela = abrir({});
    abrirCarlosMarcado(janela);
    QVERIFY(m_fiscaloria->tblClientes->sql() != clientes);
    // Destroying the window must restore both queries and close the clients table.
    m_janela.reset();
    QCOMPARE(m_fiscaloria->tblClientes->sql(), clientes);
    QCOMPARE(m_fiscaloria->tblClientesRecebimentos->sql(), debitos);
    QVERIFY(!m_fiscaloria->tblClientes->isActive());
}

// Esc closes the window at once when nothing is left unfinished; with
// debts marked and no agreement, or a history entry being typed, it asks
// first and "Não" keeps the window open.
void TestMovCobranca::escPerguntaComPendencias()
{
    // Activates the window and presses Escape in `edtJuros`, so Esc is handled from a focused
    // field.
    const auto esc = [this](TmovCobranca &janela) {
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QLineEdit *juros = c<QLineEdit>("edtJuros");
        juros->setFocus();
        QTest::keyClick(juros, Qt::Key_Escape);
    };
    TmovCobranca &limpa = abrir({});
    esc(limpa);
    QVERIFY(!limpa.isVisible());
    QVERIFY(prompter().shown.isEmpty());

    TmovCobranca &janela = abrir({});
    abrirCarlosMarcado(janela);
    Dataset &historico = *m_relvanta->tblClientesHistorico;
    // Appended but not posted, so the history row is still being edited and counts as pending.
    QVERIFY(historico.append());
    historico.setValue(QStringLiteral("TX_CONTATO"), QStringLiteral("Carlos"));
    // The question joins the pending items with ", " and adds "\r" before asking whether to leave.
    QCOMPARE(janela.Pendencias(),
        (QStringList { QStringLiteral("débitos marcados sem acordo confirmado"),
            QStringLiteral("um registro do histórico não gravado") }));
    // "Não" keeps the window open after exactly one question.
    prompter().answers = { MessageAnswer::No };
    esc(janela);
    QVERIFY(janela.isVisible());
    QCOMPARE(prompter().shown.size(), 1);
    QCOMPARE(prompter().shown.first().text,
        QStringLiteral("Há nesta cobrança débitos marcados sem acordo confirmado, um registro do histórico "
                       "não gravado.\rDeseja sair assim mesmo?"));
    // "Sim" closes it, and the second question is the second message recorded.
    prompter().answers = { MessageAnswer::Yes };
    esc(janela);
    QVERIFY(!janela.isVisible());
    QCOMPARE(prompter().shown.size(), 2);
}

QTEST_MAIN(TestMovCobranca)
#include "tst_movcobranca.moc"

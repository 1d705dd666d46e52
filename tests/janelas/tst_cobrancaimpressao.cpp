/*
 * Exercises the cobrança printing window and the open-receivables list offscreen, against an empty
 * test system that init seeds with one bank account, one cost centre and two clients. Each test
 * inserts receivables through recebimento, builds a window on the shared system and fiscal module,
 * sets its Entradas or its controls and presses Visualizar. It does so either for real, with a
 * ModalScript driving the modal viewer, or with setExibicao swapping the display for a callback
 * that captures the report. Results are read from the captured report, Impressao().Exibidos(), the
 * scripted prompter's messages and the grid rows.
 */
#include "janelas/baixa/ufrmRecebimentosAbertos.h"
#include "janelas/boletos/ufrmCobrancaImpressao.h"

#include "finance/udtmFiscaloria.h"
#include "framework/ReportPreview.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "report/Report.h"
#include "report/ReportPipeline.h"
#include "system/udtmSistema.h"

#include "support/framework/Controle.h"
#include "support/framework/ModalScript.h"
#include "support/framework/Visualizador.h"
#include "support/system/SistemaTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The "Impressão de Cobrança" window offscreen: its fields, the caller's
// inputs completed by the window's choices, and "Visualizar" opening the
// report viewer on the slips.
class TestCobrancaImpressao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void campos();
    void visualizarAbreOVisualizador();
    void escolhasDaJanela_data();
    void escolhasDaJanela();
    void abrirSemMostrar();
    void documentoEscolhido_data();
    void documentoEscolhido();
    void peloMenuExigeAConta();
    void recebimentosAbertosLevamABaixa();
    void recebimentosAbertosPorVencimentoENome();

private:
    // Both helpers forward to the SistemaTeste rebuilt by init, so they are only valid between
    // init and cleanup.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    bool inserir(const QString &tabela, const QVariantMap &valores) { return m_teste->inserir(tabela, valores); }
    // Inserts an open receivable of client cliente and returns its id, or 0 when the insert fails,
    // so callers can wrap it in QVERIFY.
    int recebimento(int cliente, const QString &documento, const QDate &vencimento, int centro = 0);

    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
    // Source of receivable ids. QtTest runs every test function on one object and init never
    // resets this, so ids keep rising across the run: the first receivable of the run is 101, the
    // next 102, and so on.
    int m_proximo = 100;
};

namespace {

// Returns the child of janela named nome as a T*, through the conversion of Controle<T>.
template <typename T> T *w(QWidget &janela, const char *nome)
{
    return Controle<T>(&janela, nome);
}

} // namespace

void TestCobrancaImpressao::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    // Each test starts from an empty database, so the rows inserted below are the only data the
    // windows can list.
    m_teste->iniciarVazio();
    sistema().ModuloAtual = QStringLiteral("RELVANTA");
    sistema().IdUsuarioAtual = 1;
    // The configuration sets the classification prefixes of cash accounts and bank accounts. Plan
    // account 500 is classified under the bank prefix, so receivables credited to it count as bank
    // receivables. The cash prefix is used by documentoEscolhido.
    QVERIFY(inserir("FSC_CONFIGURACAO",
        { { "ID_CONFIGURACAO", 1 }, { "CD_CONTA_CONTASCAIXA", "1.1.1" }, { "CD_CONTA_CONTASBANCARIAS", "1.1.2" } }));
    QVERIFY(inserir("FSC_PLANOCONTAS",
        { { "ID_PLANOCONTA", 500 }, { "CD_CLASSIFICACAO", "1.1.2" }, { "TX_TITULO", "Banco Itaú" }, { "TP_CONTA", "A" },
            { "TP_CONTACORRENTE", "S" }, { "TP_SITUACAO", "A" } }));
    // Bank account 1 points at plan account 500. Its description is the suffix of the report names
    // the tests expect, for example "Cobrança Boletos" followed by that description.
    QVERIFY(inserir("FSC_CONTASBANCARIAS",
        { { "ID_CONTABANCARIA", 1 }, { "ID_PLANOCONTA", 500 }, { "TX_DESCRICAO", "Itaú Centro" },
            { "TP_COBRANCA", "B" }, { "CD_COBRANCA", "341-109" }, { "CD_AGENCIA", "0057" }, { "CD_CONTA", "12345" },
            { "CD_CONTA_DV", "7" }, { "CD_BANCO", "341" }, { "CD_BANCO_DV", "7" },
            { "TX_TITULAR", "QUORVANT COMERCIO LTDA" } }));
    QVERIFY(inserir(
        "FSC_CENTROSCUSTO", { { "ID_CENTROCUSTO", 5 }, { "TX_TITULO", "Loja Centro" }, { "TP_SITUACAO", "A" } }));
    // The clients' plan accounts are 10 and 20, matching the debit account 10 * cliente that
    // recebimento writes. Only client 1 has an e-mail address, which visualizarAbreOVisualizador
    // expects to see while the viewer is open.
    QVERIFY(inserir("FSC_CLIENTES",
        { { "ID_CLIENTE", 1 }, { "TX_NOME", "ANA SOUZA" }, { "ID_PLANOCONTA", 10 },
            { "TX_EMAIL", "ana@exemplo.com.br" }, { "TP_SITUACAO", "A" } }));
    QVERIFY(inserir("FSC_CLIENTES",
        { { "ID_CLIENTE", 2 }, { "TX_NOME", "BIA LIMA" }, { "ID_PLANOCONTA", 20 }, { "TP_SITUACAO", "A" } }));
    // Built last, once the seed rows exist. It keeps a reference to the system.
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(sistema());
}

void TestCobrancaImpressao::cleanup()
{
    // Released first because it refers to the system owned by m_teste.
    m_fiscaloria.reset();
    m_teste.reset();
}

int TestCobrancaImpressao::recebimento(int cliente, const QString &documento, const QDate &vencimento, int centro)
{
    // Pre-increment, so ids start at 101 and never collide with the fixed id 900 used by other
    // tests unless more than 799 receivables are made in one run.
    const int id = ++m_proximo;
    const bool ok = inserir("FSC_RECEBIMENTOS",
        { { "ID_RECEBIMENTO", id }, { "TP_RECEBIMENTO", "R" }, { "TP_SITUACAO", "A" },
            { "ID_CONTA_DEBITO", 10 * cliente }, { "ID_CONTA_CREDITO", 500 }, { "CD_CREDITO", documento },
            { "DT_VENCIMENTO", QDateTime(vencimento, QTime()) }, { "VL_DOCUMENTO", 99.9 },
            { "ID_CENTROCUSTO", centro ? QVariant(centro) : QVariant() } });
    return ok ? id : 0;
}

void TestCobrancaImpressao::campos()
{
    TfrmCobrancaImpressao janela(sistema(), *m_fiscaloria);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Impressão de Cobrança"));
    QCOMPARE(w<QGroupBox>(janela, "grpClientes")->title(), QStringLiteral(" Clientes "));
    QCOMPARE(w<QGroupBox>(janela, "grpContaCorrente")->title(), QStringLiteral(" Conta Corrente   "));
    QCOMPARE(w<QGroupBox>(janela, "grpCentrosCusto")->title(), QStringLiteral(" Centros de Custo "));
    QCOMPARE(w<QGroupBox>(janela, "grpVencimento")->title(), QStringLiteral(" Vencimento "));
    QCOMPARE(w<QCheckBox>(janela, "chkContraApresentacao")->text(), QStringLiteral("Contra Apresentação"));
    QCOMPARE(w<QCheckBox>(janela, "chkComprovante")->text(), QStringLiteral("Comprovante de Entrega"));
    QVERIFY(w<QCheckBox>(janela, "chkClientes")->isChecked());
    QVERIFY(w<QCheckBox>(janela, "chkCentrosCusto")->isChecked());
    // Three entries: an empty first item plus the two clients. Index 1 is therefore client 1 and
    // index 2 is client 2, which escolhasDaJanela relies on.
    QCOMPARE(w<QComboBox>(janela, "edtClientes")->count(), 3); // nothing, ANA, BIA
    QCOMPARE(w<QComboBox>(janela, "edtContaCorrente")->itemText(1), QStringLiteral("Banco Itaú"));
    QCOMPARE(w<QComboBox>(janela, "edtCentrosCusto")->itemText(1), QStringLiteral("Loja Centro"));
    // Choosing a client unticks its "Todos"; ticking it clears the choice.
    QFocusEvent entrada(QEvent::FocusIn);
    QApplication::sendEvent(w<QComboBox>(janela, "edtClientes"), &entrada);
    QVERIFY(!w<QCheckBox>(janela, "chkClientes")->isChecked());
    w<QCheckBox>(janela, "chkClientes")->setChecked(true);
    QCOMPARE(w<QComboBox>(janela, "edtClientes")->currentIndex(), 0);
}

void TestCobrancaImpressao::visualizarAbreOVisualizador()
{
    const int id = recebimento(1, "12345678", QDate(2026, 12, 20));
    TfrmCobrancaImpressao janela(sistema(), *m_fiscaloria);
    // Entradas taken from a single receivable, so the window needs no account chosen by hand.
    janela.Entradas = EntradasCobranca::DoRecebimento(id);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    int paginas = -1;
    QString endereco;
    ModalScript roteiro;
    // The script runs while the modal viewer is open. It reads the recipient address there because
    // the address is cleared again once the viewer closes, as the next checks show.
    roteiro.then(Visualizador::Ler([&](TfrmVisualizarRelatorio &v) {
        endereco = sistema().EmailEnderecoDestinatario;
        paginas = v.ppViewer->pageCount();
    }));
    // The click blocks until the script has handled and closed the viewer.
    QTest::mouseClick(w<QPushButton>(janela, "btnVisualizar"), Qt::LeftButton);
    QVERIFY(roteiro.finished());
    QCOMPARE(roteiro.seen.size(), 1);
    QCOMPARE(paginas, 1);
    QCOMPARE(endereco, QStringLiteral("ana@exemplo.com.br"));
    QVERIFY(sistema().EmailEnderecoDestinatario.isEmpty());
    QCOMPARE(janela.Impressao().Exibidos(), QStringList { "Cobrança Boletos Itaú Centro" });
    // No message may be shown on the happy path. The prompter records every text it was asked to
    // show.
    QVERIFY(m_teste->services.prompter->texts().isEmpty());
    // The layout is stored under its name at its first use.
    QVERIFY(sistema().pplRelatorios->locate(QStringLiteral("Cobrança Boletos Itaú Centro")));
}

void TestCobrancaImpressao::escolhasDaJanela_data()
{
    QTest::addColumn<int>("cliente"); // index in the list; 0 "Todos"
    QTest::addColumn<int>("centro");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QStringList>("documentos");
    // QCOMPARE checks order as well as membership. Client 1's documents "1" and "3" come before
    // client 2's "2", although "2" falls due earlier than "3".
    QTest::newRow("tudo da conta") << 0 << 0 << ""
                                   << "" << QStringList { "1", "3", "2" };
    // Index 2 is the second client, who owns only document "2".
    QTest::newRow("cliente") << 2 << 0 << ""
                             << "" << QStringList { "2" };
    // Index 1 is the only cost centre, id 5, which only document "3" carries.
    QTest::newRow("centro de custo") << 0 << 1 << ""
                                     << "" << QStringList { "3" };
    QTest::newRow("periodo") << 0 << 0 << "01/01/2027"
                             << "31/01/2027" << QStringList { "3" };
    // The final date equals the due day of documents "1" and "2", and both are kept, so the end of
    // the range is inclusive.
    QTest::newRow("ate o dia, inclusive") << 0 << 0 << ""
                                          << "20/12/2026" << QStringList { "1", "2" };
}

void TestCobrancaImpressao::escolhasDaJanela()
{
    QFETCH(int, cliente);
    QFETCH(int, centro);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QStringList, documentos);
    recebimento(1, "1", QDate(2026, 12, 20));
    recebimento(2, "2", QDate(2026, 12, 20));
    recebimento(1, "3", QDate(2027, 1, 20), 5);
    TfrmCobrancaImpressao janela(sistema(), *m_fiscaloria);
    // Entradas are set field by field rather than from a receivable, so the window's own controls
    // decide the selection.
    janela.Entradas.ModoSelecao = u'S';
    janela.Entradas.AcaoCobranca = u'I';
    janela.Entradas.TipoCobranca = u'C';
    QStringList obtidos;
    // Replaces display with a callback that reads the "Cobranca" pipeline of the built report,
    // collecting each row's CD_CREDITO in order.
    janela.Impressao().setExibicao([&obtidos](Report &r) {
        const ReportPipeline *p = r.pipeline(QStringLiteral("Cobranca"));
        for (int i = 0; i < p->rowCount(); ++i)
            obtidos.append(p->value(i, QStringLiteral("CD_CREDITO")).toString());
    });
    // Index 1 is the single bank account, the credit account of all three receivables.
    w<QComboBox>(janela, "edtContaCorrente")->setCurrentIndex(1);
    if (cliente) {
        w<QCheckBox>(janela, "chkClientes")->setChecked(false);
        w<QComboBox>(janela, "edtClientes")->setCurrentIndex(cliente);
    }
    if (centro) {
        w<QCheckBox>(janela, "chkCentrosCusto")->setChecked(false);
        w<QComboBox>(janela, "edtCentrosCusto")->setCurrentIndex(centro);
    }
    w<QLineEdit>(janela, "edtDataInicial")->setText(inicio);
    w<QLineEdit>(janela, "edtDataFinal")->setText(fim);
    // Called directly rather than by a click. The callback above runs synchronously inside it.
    janela.btnVisualizarClick();
    QCOMPARE(obtidos, documentos);
}

void TestCobrancaImpressao::abrirSemMostrar()
{
    const int id = recebimento(1, "9", QDate(2026, 12, 20));
    // A second receivable tied to lançamento 44 of type "ACO", the lançamento that Abrir is given
    // below.
    QVERIFY(inserir("FSC_RECEBIMENTOS",
        { { "ID_RECEBIMENTO", 900 }, { "TP_RECEBIMENTO", "R" }, { "TP_SITUACAO", "A" }, { "ID_CONTA_DEBITO", 10 },
            { "ID_CONTA_CREDITO", 500 }, { "CD_CREDITO", "8" }, { "ID_LANCAMENTO", 44 }, { "TP_LANCAMENTO", "ACO" },
            { "VL_DOCUMENTO", 10.0 }, { "DT_VENCIMENTO", QDateTime(QDate(2027, 2, 1), QTime()) } }));
    // The first receivable only adds a row that is not tied to the lançamento.
    Q_UNUSED(id);
    int vistos = 0;
    ModalScript roteiro;
    // Counts and closes each modal window that appears, so Abrir can return without a user.
    roteiro.then([&vistos](QWidget *w) {
        ++vistos;
        w->close();
    });
    QVERIFY(TfrmCobrancaImpressao::Abrir(
        EntradasCobranca::DoLancamento(44, QStringLiteral("ACO")), sistema(), *m_fiscaloria));
    // Exactly one window was opened by Abrir, even though the window was never shown beforehand.
    QCOMPARE(vistos, 1);
    QVERIFY(roteiro.finished());
}

void TestCobrancaImpressao::documentoEscolhido_data()
{
    QTest::addColumn<int>("conta");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QStringList>("exibidos");
    QTest::addColumn<QString>("aviso");
    // The refusal names the cash account's description. The test only checks that the message
    // contains this text.
    const QString recusa = QStringLiteral("A conta de crédito Caixa Loja não é uma conta bancária: não emite boletos "
                                          "nem carnês.");
    QTest::newRow("banco, conforme a conta")
        << 500 << "Conforme a conta" << QStringList { "Cobrança Boletos Itaú Centro" } << QString();
    QTest::newRow("banco, carnê") << 500 << "Carnê" << QStringList { "Cobrança Carnês Itaú Centro" } << QString();
    QTest::newRow("banco, recibo") << 500 << "Recibo" << QStringList { "Cobrança Recibo Itaú Centro" } << QString();
    QTest::newRow("banco, duplicata") << 500 << "Duplicata" << QStringList { "Cobrança Duplicata Itaú Centro" }
                                      << QString();
    // For a cash account, "Conforme a conta" resolves to a receipt.
    QTest::newRow("caixa, conforme a conta")
        << 600 << "Conforme a conta" << QStringList { "Cobrança Recibo Caixa Loja" } << QString();
    QTest::newRow("caixa, recibo") << 600 << "Recibo" << QStringList { "Cobrança Recibo Caixa Loja" } << QString();
    // An empty Exibidos list means nothing was displayed once the request was refused.
    QTest::newRow("caixa, boleto") << 600 << "Boleto" << QStringList {} << recusa;
    QTest::newRow("caixa, carnê") << 600 << "Carnê" << QStringList {} << recusa;
}

// The clerk chooses the document: a bank account's receivable prints as a
// slip, a booklet, a receipt or a duplicata; a cash account's as a receipt
// only, and a slip asked of it is refused with the reason.
void TestCobrancaImpressao::documentoEscolhido()
{
    QFETCH(int, conta);
    QFETCH(QString, documento);
    QFETCH(QStringList, exibidos);
    QFETCH(QString, aviso);
    // Plan account 600 is classified under the configured cash prefix and linked to cash account
    // 1, making it a cash account.
    QVERIFY(inserir("FSC_PLANOCONTAS",
        { { "ID_PLANOCONTA", 600 }, { "CD_CLASSIFICACAO", "1.1.1" }, { "TX_TITULO", "Caixa" }, { "TP_CONTA", "A" },
            { "TP_CONTACORRENTE", "S" }, { "TP_SITUACAO", "A" } }));
    QVERIFY(inserir("FSC_CONTASCAIXA",
        { { "ID_CONTACAIXA", 1 }, { "ID_PLANOCONTA", 600 }, { "TX_DESCRICAO", "Caixa Loja" },
            { "TP_SITUACAO", "A" } }));
    const int id = recebimento(1, "12345678", QDate(2026, 12, 20));
    // Re-points the receivable's credit account to the account under test, 500 for the bank or 600
    // for cash.
    QVERIFY(m_teste->sistema->IBODatabase.execute(
        QStringLiteral("UPDATE FSC_RECEBIMENTOS SET ID_CONTA_CREDITO = ? WHERE ID_RECEBIMENTO = ?"), { conta, id }));
    TfrmCobrancaImpressao janela(sistema(), *m_fiscaloria);
    janela.Entradas = EntradasCobranca::DoRecebimento(id);
    // A no-op display, so no viewer opens. Exibidos still records what would have been shown.
    janela.Impressao().setExibicao([](Report &) {});
    auto *documentos = w<QComboBox>(janela, "edtDocumento");
    QCOMPARE(documentos->itemText(0), QStringLiteral("Conforme a conta"));
    // findText gives -1 for a missing label, which the next check rejects, so a renamed combo
    // entry fails the row instead of silently keeping the default.
    documentos->setCurrentIndex(documentos->findText(documento));
    QVERIFY(documentos->currentIndex() >= 0);
    janela.btnVisualizarClick();
    QCOMPARE(janela.Impressao().Exibidos(), exibidos);
    const QStringList mensagens = m_teste->services.prompter->texts();
    if (aviso.isEmpty())
        QVERIFY2(mensagens.isEmpty(), qPrintable(mensagens.join(u'|')));
    else
        QVERIFY2(mensagens.size() == 1 && mensagens.first().contains(aviso), qPrintable(mensagens.join(u'|')));
}

// Opened from the menu the window selects by due date, so it asks for the
// current account first.
void TestCobrancaImpressao::peloMenuExigeAConta()
{
    recebimento(1, "1", QDate(2026, 12, 20));
    TfrmCobrancaImpressao janela(sistema(), *m_fiscaloria);
    janela.Entradas = TfrmCobrancaImpressao::DoMenu();
    QStringList obtidos;
    janela.Impressao().setExibicao([&obtidos](Report &r) { obtidos << r.templateName(); });
    // With no account chosen, Visualizar returns false and shows a single prompt asking for the
    // account.
    QVERIFY(!janela.btnVisualizarClick());
    QCOMPARE(m_teste->services.prompter->texts(), QStringList { QStringLiteral("Escolha a conta corrente.") });
    w<QComboBox>(janela, "edtContaCorrente")->setCurrentIndex(1);
    // After picking the bank account, the same call succeeds and builds the slip report for that
    // account.
    QVERIFY(janela.btnVisualizarClick());
    QCOMPARE(obtidos, QStringList { QStringLiteral("Cobrança Boletos Itaú Centro") });
}

// The open receivables listed by due date, and the names of one day in
// order, whatever order they were written in.
void TestCobrancaImpressao::recebimentosAbertosPorVencimentoENome()
{
    // Inserted out of order on purpose. The due dates run from the fourth insert to the second,
    // and the first and third share a day.
    QVERIFY(recebimento(2, "B1", QDate(2026, 12, 10)));
    QVERIFY(recebimento(1, "A2", QDate(2026, 12, 20)));
    // This shares a due day with the first insert. It is listed before it because client 1's name
    // sorts before client 2's, even though it was inserted later.
    QVERIFY(recebimento(1, "A1", QDate(2026, 12, 10)));
    QVERIFY(recebimento(2, "B0", QDate(2026, 12, 5)));
    TfrmRecebimentosAbertos janela(*m_fiscaloria);
    // Column 1 holds the document and column 2 the client name.
    QTableWidget &lista = *janela.grdRecebimentos;
    QStringList documentos;
    for (int linha = 0; linha < lista.rowCount(); ++linha)
        documentos << lista.item(linha, 1)->text() + QLatin1Char(' ') + lista.item(linha, 2)->text();
    QCOMPARE(documentos, (QStringList { "B0 BIA LIMA", "A1 ANA SOUZA", "B1 BIA LIMA", "A2 ANA SOUZA" }));
}

// The way into the settlement from the menu, by keyboard: the open
// receivables by due date, a part of a name and Enter narrow them, Enter on
// the row opens "Baixa de Recebimentos" on it.
void TestCobrancaImpressao::recebimentosAbertosLevamABaixa()
{
    recebimento(1, "111", QDate(2026, 12, 20));
    const int bia = recebimento(2, "222", QDate(2026, 12, 10));
    // A receivable with situation 'B' is left out of the list, so only the two open ones appear.
    QVERIFY(inserir("FSC_RECEBIMENTOS",
        { { "ID_RECEBIMENTO", 900 }, { "TP_RECEBIMENTO", "R" }, { "TP_SITUACAO", "B" }, { "ID_CONTA_DEBITO", 10 },
            { "ID_CONTA_CREDITO", 500 }, { "CD_CREDITO", "333" }, { "VL_DOCUMENTO", 10.0 } }));
    TfrmRecebimentosAbertos janela(*m_fiscaloria);
    janela.show();
    // The window is made active because the key clicks below need keyboard focus.
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Recebimentos em Aberto"));
    QTableWidget &lista = *janela.grdRecebimentos;
    QCOMPARE(lista.rowCount(), 2);
    // The earlier due date comes first: client 2's "222" before client 1's "111".
    QCOMPARE(lista.item(0, 1)->text(), QStringLiteral("222"));
    QCOMPARE(lista.item(0, 2)->text(), QStringLiteral("BIA LIMA"));
    // The value shows two decimals with a comma separator, for example 99.9 shows as "99,90".
    QCOMPARE(lista.item(0, 3)->text(), QStringLiteral("99,90"));
    QCOMPARE(lista.horizontalHeaderItem(0)->text(), QStringLiteral("Vencimento"));

    janela.edtProcurar->setFocus();
    QTest::keyClicks(janela.edtProcurar, QStringLiteral("ana"));
    // Enter in the search field filters by part of a name and moves focus to the grid.
    QTest::keyClick(janela.edtProcurar, Qt::Key_Return);
    QCOMPARE(lista.rowCount(), 1);
    QCOMPARE(lista.item(0, 1)->text(), QStringLiteral("111"));
    QCOMPARE(QApplication::focusWidget(), &lista);

    janela.edtProcurar->setText(QStringLiteral("22"));
    // Procurar also matches part of a document: "22" finds only "222". IdEscolhido then returns
    // the id of the receivable in the selected row.
    janela.Procurar();
    QCOMPARE(lista.rowCount(), 1);
    QCOMPARE(janela.IdEscolhido(), bia);
    QStringList vistas;
    ModalScript roteiro;
    // Records the object name of the modal window opened by Enter on the grid, then closes it.
    roteiro.then([&vistas](QWidget *w) {
        vistas << w->objectName();
        w->close();
    });
    lista.setFocus();
    QTest::keyClick(&lista, Qt::Key_Return);
    QVERIFY(roteiro.finished());
    // The settlement window opens under the object name cadAssinantesBaixa.
    QCOMPARE(vistas, QStringList { QStringLiteral("cadAssinantesBaixa") });
}

QTEST_MAIN(TestCobrancaImpressao)
#include "tst_cobrancaimpressao.moc"

/*
 * Qt Test cases for the settings window, TcadConfiguracao, each run against a fresh test system.
 * Before each case, init adds two job functions (7 ATENDENTE, 8 VENDEDOR) and builds the TdtmTalvo
 * and TdtmRelvanta modules on that system; cleanup releases them in reverse order. Every case
 * builds its own window over the relvanta settings table and the talvo function table, drives its
 * widgets, then reads CRM_CONFIGURACAO back. That read goes through plain SQL, through
 * funcaoGravada, or through AutorizacaoDesconto and LimiteParcelasAcordo. The authorisation case
 * is data-driven and also checks the single message the scripted prompter recorded.
 */
#include "billing/cobranca/AutorizacaoDesconto.h"
#include "billing/cobranca/LimiteParcelasAcordo.h"
#include "data/Dataset.h"
#include "framework/dataaware/DataLineEdit.h"
#include "framework/dataaware/DataLookupComboBox.h"
#include "janelas/registros/ucadConfiguracao.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmTalvo.h"
#include "system/SenhaUsuario.h"

#include "support/system/SistemaTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The relationship settings window: the attendants' job function, saved by
// "Confirmar", dropped by "Cancelar"; the discount authorisation code,
// changed with the current one or a supervisor's login, also in a database
// that has no settings row yet.
class TestCadConfiguracao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void confirmarGravaCancelarDescarta();
    void codigoDeAutorizacao_data();
    void codigoDeAutorizacao();
    void maximoDeParcelas();

private:
    QVariant funcaoGravada() const;

    // Owns the test system; the two modules below hold references into it, so it has to outlive
    // them.
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmTalvo> m_talvo;
    std::unique_ptr<TdtmRelvanta> m_relvanta;
};

void TestCadConfiguracao::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    TdtmSistema *s = m_teste->iniciarVazio();
    // IDs 7 and 8 are the values the cases compare against after picking these functions by their
    // text.
    for (const auto &[id, nome] : { std::pair { 7, "ATENDENTE" }, std::pair { 8, "VENDEDOR" } })
        QVERIFY(s->IBODatabase.execute(
            "INSERT INTO TLV_FUNCOES (ID_FUNCAO, TX_DESCRICAO) VALUES (?, ?)", { id, QString::fromLatin1(nome) }));
    m_talvo = std::make_unique<TdtmTalvo>(*s);
    m_relvanta = std::make_unique<TdtmRelvanta>(*s);
}

void TestCadConfiguracao::cleanup()
{
    // Both modules were built on m_teste's system, so they go before it.
    m_relvanta.reset();
    m_talvo.reset();
    m_teste.reset();
}

namespace {

// The user picks a function in the list.
void escolher(DataLookupComboBox *lista, const QString &funcao)
{
    // findText gives -1 for a missing text, and setCurrentIndex(-1) then clears the selection
    // instead of failing.
    const int item = lista->findText(funcao);
    lista->setCurrentIndex(item);
    // setCurrentIndex emits only currentIndexChanged, so the user's activated signal is raised by
    // hand for the window to react to.
    Q_EMIT lista->activated(item);
}

} // namespace

QVariant TestCadConfiguracao::funcaoGravada() const
{
    // Takes only the first row's single column; the cases expect at most one settings row.
    return m_teste->sistema->IBODatabase.selectRow("SELECT ID_FUNCAO_ATENDENTE FROM CRM_CONFIGURACAO").value(0);
}

void TestCadConfiguracao::confirmarGravaCancelarDescarta()
{
    const QString formulario = m_teste->sistema->FormularioAtual;
    {
        TcadConfiguracao janela(*m_teste->sistema, *m_relvanta->tblConfiguracao, *m_talvo->tblFuncoes);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Configuração"));
        // Building the window leaves the system's current form name as it was.
        QCOMPARE(m_teste->sistema->FormularioAtual, formulario);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // The settings table starts empty, so opening the window has to put it in editing on a row
        // of its own.
        QVERIFY(m_relvanta->tblConfiguracao->isEditing()); // an empty table gets its row
        escolher(janela.cbxFuncaoAtendente, QStringLiteral("ATENDENTE"));
        janela.btnConfirmar->click();
        QVERIFY(!janela.isVisible());
    }
    // The window was destroyed at the end of the block; 7 is ATENDENTE's ID from init.
    QCOMPARE(funcaoGravada().toInt(), 7);

    TcadConfiguracao janela(*m_teste->sistema, *m_relvanta->tblConfiguracao, *m_talvo->tblFuncoes);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // A second window shows the function saved by the first.
    QCOMPARE(janela.cbxFuncaoAtendente->currentText(), QStringLiteral("ATENDENTE"));
    escolher(janela.cbxFuncaoAtendente, QStringLiteral("VENDEDOR"));
    janela.btnCancelar->click();
    QVERIFY(!janela.isVisible());
    // Cancelling leaves the table out of editing, and the stored value below is still ATENDENTE's
    // 7, not VENDEDOR's 8.
    QVERIFY(!m_relvanta->tblConfiguracao->isEditing());
    QCOMPARE(funcaoGravada().toInt(), 7);
}

void TestCadConfiguracao::codigoDeAutorizacao_data()
{
    QTest::addColumn<QString>("supervisor");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("repetido");
    QTest::addColumn<QString>("mensagem");
    // With no supervisor, the field for the current code takes the default code, and the new code
    // 2468 is repeated exactly.
    QTest::newRow("codigo atual") << "" << AutorizacaoDesconto::CodigoPadrao << "2468"
                                  << AutorizacaoDesconto::MensagemCodigoAlterado;
    // The supervisor is typed in lower case while init stores 'SUPER'; this row expects the login
    // to succeed all the same.
    QTest::newRow("supervisor") << "super"
                                << "segredo"
                                << "2468" << AutorizacaoDesconto::MensagemCodigoAlterado;
    QTest::newRow("codigo errado") << ""
                                   << "1111"
                                   << "2468" << AutorizacaoDesconto::MensagemNaoAutorizado;
    QTest::newRow("senha errada") << "super"
                                  << "errada"
                                  << "2468" << AutorizacaoDesconto::MensagemNaoAutorizado;
    // The repetition 2469 differs from the new code 2468 by one digit, which is refused with its
    // own message.
    QTest::newRow("repeticao") << "" << AutorizacaoDesconto::CodigoPadrao << "2469"
                               << AutorizacaoDesconto::MensagemCodigosDiferentes;
}

void TestCadConfiguracao::codigoDeAutorizacao()
{
    QFETCH(QString, supervisor);
    QFETCH(QString, senha);
    QFETCH(QString, repetido);
    QFETCH(QString, mensagem);
    Connection &banco = m_teste->sistema->IBODatabase;
    // The supervisor's group gets the CRM_ACORDO_DESCONTO access with type 'S'; the user row
    // stores the hash of "segredo", not the text.
    QVERIFY(banco.execute("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (900, 'CRM_ACORDO_DESCONTO')"));
    QVERIFY(banco.execute("INSERT INTO SIS_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (50, 'Supervisores')"));
    QVERIFY(banco.execute("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO) VALUES (50, 900, 'S')"));
    QVERIFY(banco.execute("INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_USUARIO, TX_SENHA, ID_GRUPO) VALUES "
                          "(80, 'SUPER', ?, 50)",
        { SenhaUsuario::GerarHash(QStringLiteral("segredo")) }));
    // No settings row exists yet, so the code change also covers creating that row.
    QVERIFY(banco.selectRow("SELECT COUNT(*) FROM CRM_CONFIGURACAO").value(0).toInt() == 0);

    TcadConfiguracao janela(*m_teste->sistema, *m_relvanta->tblConfiguracao, *m_talvo->tblFuncoes);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // Tab 1 is "Desconto", as the next line checks.
    janela.pcConfiguracao->setCurrentIndex(1);
    QCOMPARE(janela.pcConfiguracao->tabText(1), QStringLiteral("Desconto"));
    QTest::keyClicks(janela.edtSupervisor, supervisor);
    QTest::keyClicks(janela.edtCodigoAtual, senha);
    QTest::keyClicks(janela.edtNovoCodigo, QStringLiteral("2468"));
    QTest::keyClicks(janela.edtRepetirCodigo, repetido);
    janela.btnAlterarCodigo->click();
    // Exactly one message is shown for each attempt, success or not.
    QCOMPARE(m_teste->services.prompter->texts(), QStringList { mensagem });
    // The new-code field is emptied on every outcome.
    QVERIFY(janela.edtNovoCodigo->text().isEmpty());

    const bool trocado = mensagem == AutorizacaoDesconto::MensagemCodigoAlterado;
    AutorizacaoDesconto autorizacao(*m_teste->sistema);
    // On a successful change, 2468 authorises and the default code no longer does; on a refusal it
    // is the other way round.
    QCOMPARE(autorizacao.Autorizar(QString(), QStringLiteral("2468")), trocado);
    QCOMPARE(autorizacao.Autorizar(QString(), AutorizacaoDesconto::CodigoPadrao), !trocado);
    // A settings row is written only by a successful change.
    QCOMPARE(banco.selectRow("SELECT COUNT(*) FROM CRM_CONFIGURACAO").value(0).toInt(), trocado ? 1 : 0);
    // Confirming the window afterwards keeps one settings row, with the code.
    janela.btnConfirmar->click();
    // Either way, confirming leaves exactly one row, without dropping a code written before.
    QCOMPARE(banco.selectRow("SELECT COUNT(*) FROM CRM_CONFIGURACAO").value(0).toInt(), 1);
    QCOMPARE(autorizacao.Autorizar(QString(), QStringLiteral("2468")), trocado);
}

void TestCadConfiguracao::maximoDeParcelas()
{
    Connection &banco = m_teste->sistema->IBODatabase;
    // With no settings row, the limit read is 60.
    QCOMPARE(LimiteParcelasAcordo::Ler(banco), 60);
    {
        TcadConfiguracao janela(*m_teste->sistema, *m_relvanta->tblConfiguracao, *m_talvo->tblFuncoes);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        janela.pcConfiguracao->setCurrentIndex(2);
        QCOMPARE(janela.pcConfiguracao->tabText(2), QStringLiteral("Acordos"));
        // The empty field shows that 60 as its placeholder.
        QCOMPARE(janela.edtMaximoParcelas->placeholderText(), QStringLiteral("60"));
        janela.edtMaximoParcelas->setFocus();
        QTest::keyClicks(janela.edtMaximoParcelas, QStringLiteral("12"));
        janela.btnConfirmar->click();
        QVERIFY(!janela.isVisible());
    }
    // The typed 12 is stored in NR_MAXIMO_PARCELAS and is also what LimiteParcelasAcordo reads
    // afterwards.
    QCOMPARE(banco.selectRow("SELECT NR_MAXIMO_PARCELAS FROM CRM_CONFIGURACAO").value(0).toInt(), 12);
    QCOMPARE(LimiteParcelasAcordo::Ler(banco), 12);
}

QTEST_MAIN(TestCadConfiguracao)
#include "tst_cadconfiguracao.moc"

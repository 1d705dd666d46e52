/*
 * Tests the configuration window over an empty database seeded with two job functions, IDs 7 and
 * 8. Confirming a chosen attendant function must store that ID in CRM_CONFIGURACAO. A second
 * window that picks another function and cancels must leave the stored ID at 7 and the table out
 * of edit mode. init builds the system first and then both data modules over it, and cleanup tears
 * them down in reverse order. funcaoGravada reads the database directly, so it sees only what was
 * actually posted.
 */
#include "registries/ucadConfiguracao.h"
#include "data/Dataset.h"
#include "framework/dataaware/DataLookupComboBox.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmTalvo.h"

#include "support/SistemaTeste.h"

#include <QPushButton>
#include <QTest>

// The relationship settings window: the attendants' job function, saved by
// "Confirmar", dropped by "Cancelar".
class TestCadConfiguracao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void confirmarGravaCancelarDescarta();

private:
    QVariant funcaoGravada() const;

    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmTalvo> m_talvo;
    std::unique_ptr<TdtmRelvanta> m_relvanta;
};

void TestCadConfiguracao::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    TdtmSistema *s = m_teste->iniciarVazio();
    // Two functions give the lookup list a real choice; the later assertions expect 7, the ID of
    // ATENDENTE.
    for (const auto &[id, nome] : {std::pair{7, "ATENDENTE"}, std::pair{8, "VENDEDOR"}})
        QVERIFY(s->IBODatabase.execute("INSERT INTO TLV_FUNCOES (ID_FUNCAO, TX_DESCRICAO) VALUES (?, ?)",
                                       {id, QString::fromLatin1(nome)}));
    m_talvo = std::make_unique<TdtmTalvo>(*s);
    m_relvanta = std::make_unique<TdtmRelvanta>(*s);
}

void TestCadConfiguracao::cleanup()
{
    // Released in reverse order of creation: both modules were built over the system that m_teste
    // owns.
    m_relvanta.reset();
    m_talvo.reset();
    m_teste.reset();
}

namespace {

// The user picks a function in the list.
void escolher(DataLookupComboBox *lista, const QString &funcao)
{
    // findText gives -1 when the text is absent, which would leave the list with no selection.
    const int item = lista->findText(funcao);
    lista->setCurrentIndex(item);
    // setCurrentIndex alone does not emit activated, which Qt emits only on user interaction, so
    // the signal is sent by hand to act like a real pick.
    Q_EMIT lista->activated(item);
}

} // namespace

QVariant TestCadConfiguracao::funcaoGravada() const
{
    // Reads column 0 of the single configuration row that the first window creates.
    return m_teste->sistema->IBODatabase.selectRow("SELECT ID_FUNCAO_ATENDENTE FROM CRM_CONFIGURACAO").value(0);
}

void TestCadConfiguracao::confirmarGravaCancelarDescarta()
{
    // Kept so the test can check that building the window leaves FormularioAtual as it was.
    const QString formulario = m_teste->sistema->FormularioAtual;
    {
        // The window has its own scope so it is destroyed before the database check and before the
        // second window opens.
        TcadConfiguracao janela(*m_relvanta->tblConfiguracao, *m_talvo->tblFuncoes);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Configuração"));
        QCOMPARE(m_teste->sistema->FormularioAtual, formulario);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QVERIFY(m_relvanta->tblConfiguracao->isEditing()); // an empty table gets its row
        escolher(janela.cbxFuncaoAtendente, QStringLiteral("ATENDENTE"));
        janela.btnConfirmar->click();
        QVERIFY(!janela.isVisible());
    }
    QCOMPARE(funcaoGravada().toInt(), 7);

    TcadConfiguracao janela(*m_relvanta->tblConfiguracao, *m_talvo->tblFuncoes);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // The reopened window must show the value stored by the first one.
    QCOMPARE(janela.cbxFuncaoAtendente->currentText(), QStringLiteral("ATENDENTE"));
    escolher(janela.cbxFuncaoAtendente, QStringLiteral("VENDEDOR"));
    janela.btnCancelar->click();
    QVERIFY(!janela.isVisible());
    // Cancel must also end the edit, and the stored ID stays 7.
    QVERIFY(!m_relvanta->tblConfiguracao->isEditing());
    QCOMPARE(funcaoGravada().toInt(), 7);
}

QTEST_MAIN(TestCadConfiguracao)
#include "tst_cadconfiguracao.moc"

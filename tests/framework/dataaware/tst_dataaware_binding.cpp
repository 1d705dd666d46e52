/*
 * Checks that one DataBinding::bind call wires a page built from the generated form to the client
 * dataset. The bound controls are then expected to show the current row, follow a move, and write
 * typed text back to the database on post. init builds a fresh Base, DataSource and page for each
 * test function, so no test sees another's edits.
 */
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"

#include "ClientesTeste.h"
#include "ui_FichaClienteTeste.h"

using namespace ClientesTeste;

// A page laid out in a form file, its controls naming their columns, bound to
// a real dataset with one call.
class TestDataBinding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void paginaLigadaMostraALinha();
    void digitadoNaPaginaVaiAoBanco();

private:
    std::unique_ptr<Base> m_base;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<QWidget> m_pagina;
    Ui::FichaClienteTeste ui;
};

void TestDataBinding::init()
{
    m_base = std::make_unique<Base>();
    m_source = std::make_unique<DataSource>(&m_base->clientes);
    m_pagina = std::make_unique<QWidget>();
    ui.setupUi(m_pagina.get());
    // The expected count of 6 matches the six controls checked in paginaLigadaMostraALinha;
    // edtSemCampo names no column and is left without a source.
    QCOMPARE(DataBinding::bind(m_pagina.get(), m_source.get()), 6);
    m_pagina->show();
    m_pagina->activateWindow();
    // Key clicks and focus changes in the tests need the page to be the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_pagina.get()));
}

void TestDataBinding::cleanup()
{
    // Teardown runs in reverse order of construction, so no control outlives the DataSource it was
    // bound to, and the source does not outlive the dataset in Base.
    m_pagina.reset();
    m_source.reset();
    m_base.reset();
}

void TestDataBinding::paginaLigadaMostraALinha()
{
    QCOMPARE(ui.edtNome->text(), QStringLiteral("Ana"));
    QCOMPARE(ui.edtCpf->text(), QStringLiteral("111.222.333-44"));
    // Row 1 stores 1980-03-15 and 1234.56; the editors show the date as dd/MM/yyyy and the money
    // with '.' for thousands and ',' for decimals.
    QCOMPARE(ui.edtNascimento->text(), QStringLiteral("15/03/1980"));
    QCOMPARE(ui.edtLimite->text(), QStringLiteral("1.234,56"));
    QVERIFY(ui.chkAtivo->isChecked());
    QCOMPARE(ui.memObs->toPlainText(), QStringLiteral("primeira"));
    QCOMPARE(ui.edtSemCampo->dataSource(), nullptr);

    m_base->clientes.next();
    QCOMPARE(ui.edtNome->text(), QStringLiteral("Bruno"));
    // Bruno's CPF is NULL, so the masked editor shows only its blank characters.
    QCOMPARE(ui.edtCpf->displayText(), QStringLiteral("___.___.___-__"));
    QVERIFY(!ui.chkAtivo->isChecked());
}

void TestDataBinding::digitadoNaPaginaVaiAoBanco()
{
    ui.edtNome->setFocus();
    ui.edtNome->selectAll();
    digitar(ui.edtNome, QStringLiteral("Conceição"));
    ui.edtLimite->selectAll();
    QTest::keyClicks(ui.edtLimite, "99,5");
    ui.chkAtivo->click();
    QVERIFY(m_source->post());
    QCOMPARE(m_base->gravado("TX_NOME", 1).toString(), QStringLiteral("Conceição"));
    QCOMPARE(m_base->gravado("VL_LIMITE", 1).toDouble(), 99.5);
    QCOMPARE(m_base->gravado("FL_ATIVO", 1).toString(), QStringLiteral("N"));
}

QTEST_MAIN(TestDataBinding)
#include "tst_dataaware_binding.moc"

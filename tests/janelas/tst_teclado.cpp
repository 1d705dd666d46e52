#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataGrid.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/DatasetTableModel.h"
#include "janelas/clientes/ucadClientes.h"
#include "janelas/potenciais/ucadPotenciais.h"
#include "janelas/registros/ucadRegistro.h"
#include "registries/Registros.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

#include "support/data/Consulta.h"
#include "support/framework/Controle.h"
#include "support/framework/ModalScript.h"
#include "support/modulos/ModulosTeste.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>

// The record windows driven from the keyboard alone, as a clerk does: Enter
// on a small button, F2 in a grid, new rows of the detail grids, Enter on
// the last cell of a list, and a whole record typed in with its contacts
// and history, read back from the database.
class TestTeclado : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void enterNoBotaoAbreUmaVez_data();
    void enterNoBotaoAbreUmaVez();
    void f2NaGradeEditaACelula_data();
    void f2NaGradeEditaACelula();
    void novaLinhaDeDetalhe_data();
    void novaLinhaDeDetalhe();
    void enterGravaALinhaNova_data();
    void enterGravaALinhaNova();
    void registroPeloTeclado_data();
    void registroPeloTeclado();

private:
    Connection &banco() { return m_modulos->banco(); }
    ScriptedPrompter &prompter() { return *m_modulos->teste.services.prompter; }
    // The client or prospect window ("clientes", "potenciais"), shown over
    // one record, and with that record being changed.
    void abrir(const QString &qual);
    void abrirEmEdicao(const QString &qual)
    {
        abrir(qual);
        QVERIFY(w<DataNavigator>("navPrincipal")->trigger(DataNavigator::Button::Edit));
    }
    template <class T> T *w(const char *nome) { return Controle<T>(m_janela.get(), nome); }
    // A key typed where the focus is.
    static void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        QVERIFY2(foco, "sem foco");
        QTest::keyClick(foco, key, mods);
        // What a key leaves for later (a cell editor's Enter) is done before the next key.
        QCoreApplication::processEvents();
    }
    // Text typed where the focus is, character by character (the focus may
    // move into a cell editor after the first one).
    static void digitar(const QString &texto)
    {
        for (const QChar c : texto) {
            QWidget *foco = QApplication::focusWidget();
            QVERIFY2(foco, "sem foco");
            QTest::sendKeyEvent(QTest::Click, foco, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The page of the window's page control that holds the control is shown.
    void mostrar(QWidget *controle)
    {
        auto *paginas = w<QTabWidget>("pcClientes");
        for (QWidget *p = controle; p; p = p->parentWidget()) {
            if (paginas->indexOf(p) >= 0)
                paginas->setCurrentWidget(p);
        }
    }
    // Tab pressed until the control has the focus (false when it never does).
    static bool tabularAte(QWidget *alvo)
    {
        for (int i = 0; i < 120 && QApplication::focusWidget() != alvo; ++i)
            tecla(Qt::Key_Tab);
        return QApplication::focusWidget() == alvo;
    }
    // Tab to the page control's tabs, then Right until the page is shown.
    bool paginaAte(QWidget *pagina)
    {
        auto *paginas = w<QTabWidget>("pcClientes");
        if (!tabularAte(paginas->tabBar()))
            return false;
        for (int i = 0; i < 12 && paginas->currentWidget() != pagina; ++i)
            tecla(Qt::Key_Right);
        return paginas->currentWidget() == pagina;
    }
    QPushButton *botao(const char *navegador, DataNavigator::Button qual)
    {
        return w<DataNavigator>(navegador)->button(qual);
    }
    int contar(const QString &sql) { return Consulta::Valor(banco(), sql).toInt(); }

    std::unique_ptr<ModulosTeste> m_modulos;
    std::unique_ptr<QDialog> m_janela;
};

void TestTeclado::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    QVERIFY(m_modulos->iniciar());
}

void TestTeclado::cleanup()
{
    m_janela.reset();
    m_modulos.reset();
}

void TestTeclado::abrir(const QString &qual)
{
    ModulosTeste &m = *m_modulos;
    if (qual == QLatin1String("clientes")) {
        QVERIFY(banco().execute(
            QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, "
                           "TP_SITUACAO, TP_CLIENTE) VALUES (900, '00900', 'OFICINA DO ZÉ', 'A', 'J')")));
        m_janela = std::make_unique<TcadClientes>(m.sistema(), *m.fiscaloria, *m.relvanta, *m.merka);
    } else {
        QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_POTENCIAIS (ID_POTENCIAL, CD_POTENCIAL, TX_NOME, "
                                               "TP_SITUACAO) VALUES (900, '00900', 'PADARIA TRIGO', 'A')")));
        m_janela = std::make_unique<TcadPotenciais>(m.sistema(), *m.relvanta, *m.fiscaloria);
    }
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
}

// Enter on the "..." button next to a list opens its registry once; once
// it is closed the focus has gone on, so Enter does not open it again.
void TestTeclado::enterNoBotaoAbreUmaVez_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("registro");
    QTest::newRow("clientes") << "clientes"
                              << "cadPerfisClientes";
    QTest::newRow("potenciais") << "potenciais"
                                << "cadPerfisPotenciais";
}

void TestTeclado::enterNoBotaoAbreUmaVez()
{
    QFETCH(QString, janela);
    QFETCH(QString, registro);
    abrirEmEdicao(janela);
    auto *botao = w<QPushButton>("btnPerfil");
    botao->setFocus();
    QCOMPARE(QApplication::focusWidget(), botao);
    ModalScript roteiro;
    // A list window is not closed by Esc: the clerk closes it as a window.
    roteiro.then([](QWidget *lista) { lista->close(); });
    roteiro.then([](QWidget *lista) { lista->close(); });
    QTest::keyClick(botao, Qt::Key_Return);
    QCOMPARE(roteiro.seen, QStringList { registro });
    m_janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    // The focus went on: Enter again does not open the registry again.
    QVERIFY(QApplication::focusWidget() != botao);
    tecla(Qt::Key_Return);
    QCOMPARE(roteiro.seen, QStringList { registro });
}

// F2 in a grid edits its cell; elsewhere in the client window it is the
// postal-code lookup.
void TestTeclado::f2NaGradeEditaACelula_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<bool>("busca");
    QTest::newRow("grade de contatos") << "grdContatos" << false;
    QTest::newRow("grade do histórico") << "grdHistorico" << false;
    QTest::newRow("nome") << "edtNome" << true;
}

void TestTeclado::f2NaGradeEditaACelula()
{
    QFETCH(QString, controle);
    QFETCH(bool, busca);
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO) VALUES (1, 'VISITA')")));
    abrirEmEdicao(QStringLiteral("clientes"));
    for (Dataset *ds : { m_modulos->fiscaloria->tblClientesContatos, m_modulos->relvanta->tblClientesHistorico }) {
        QVERIFY(ds->append());
        for (auto [campo, valor] :
            QVariantMap { { "TX_CONTATO", "MARIA" }, { "TX_NOME", "MARIA" }, { "DT_HISTORICO", QDate(2024, 1, 31) } }
                .asKeyValueRange()) {
            if (ds->fieldIndex(campo) >= 0)
                ds->setValue(campo, valor);
        }
        QVERIFY(ds->post());
    }
    QWidget *alvo = w<QWidget>(qPrintable(controle));
    mostrar(alvo);
    alvo->setFocus();
    QCOMPARE(QApplication::focusWidget(), alvo);
    if (auto *grade = qobject_cast<DataGrid *>(alvo))
        grade->setCurrentIndex(grade->model()->index(0, 4));
    QSignalSpy buscaCep(
        static_cast<TcadClientes *>(m_janela.get())->acao(QStringLiteral("mnuBuscarCep")), &QAction::triggered);
    tecla(Qt::Key_F2);
    QCOMPARE(buscaCep.size(), busca ? 1 : 0);
    if (auto *grade = qobject_cast<DataGrid *>(alvo)) {
        QVERIFY(grade->indexWidget(grade->currentIndex()));
        QCOMPARE(grade->currentIndex().column(), 4);
    }
}

// A new row of a detail grid, by the grid's Insert key or by its
// navigator's "Adicionar" pressed with Enter: the row is there, the focus
// in the grid, on the row's first column.
void TestTeclado::novaLinhaDeDetalhe_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("navegador"); // empty: the grid's Insert key
    QTest::newRow("contatos do cliente, Insert") << "clientes"
                                                 << "grdContatos"
                                                 << "";
    QTest::newRow("contatos do cliente, Adicionar") << "clientes"
                                                    << "grdContatos"
                                                    << "navContatos";
    QTest::newRow("histórico do cliente") << "clientes"
                                          << "grdHistorico"
                                          << "navHistorico";
    QTest::newRow("contatos do potencial, Insert") << "potenciais"
                                                   << "grdContatos"
                                                   << "";
    QTest::newRow("contatos do potencial, Adicionar") << "potenciais"
                                                      << "grdContatos"
                                                      << "navContatos";
    QTest::newRow("histórico do potencial") << "potenciais"
                                            << "grdHistorico"
                                            << "navHistorico";
}

void TestTeclado::novaLinhaDeDetalhe()
{
    QFETCH(QString, janela);
    QFETCH(QString, grade);
    QFETCH(QString, navegador);
    abrirEmEdicao(janela);
    auto *g = w<DataGrid>(qPrintable(grade));
    mostrar(g);
    Dataset *ds = g->dataSource()->dataset();
    QVERIFY(ds->append());
    ds->setValue(g->tableModel()->columnAt(4).field, "UM");
    if (ds->fieldIndex(QStringLiteral("DT_HISTORICO")) >= 0)
        ds->setValue("DT_HISTORICO", QDate(2024, 1, 31));
    QVERIFY(ds->post());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 4));
    QCOMPARE(g->currentIndex().column(), 4);
    if (navegador.isEmpty()) {
        tecla(Qt::Key_Insert);
    } else {
        QPushButton *adicionar = w<DataNavigator>(qPrintable(navegador))->button(DataNavigator::Button::Insert);
        adicionar->setFocus();
        tecla(Qt::Key_Return);
    }
    QCOMPARE(ds->state(), Dataset::State::Insert);
    QCOMPARE(QApplication::focusWidget(), g);
    QCOMPARE(g->currentIndex().row(), 1);
    QCOMPARE(g->currentIndex().column(), 0);
    // Typed, and Enter along the row to its end: saved.
    digitar(QStringLiteral("10"));
    for (int coluna = 0; coluna < g->model()->columnCount(); ++coluna)
        tecla(Qt::Key_Return);
    QVERIFY(!ds->isEditing());
    QCOMPARE(ds->recordCount(), 2);
}

// A list registry from the keyboard: Down on the empty list adds a row,
// the text typed goes into the first cell, Enter walks the columns and on
// the last one saves the row.
void TestTeclado::enterGravaALinhaNova_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    for (const char *classe :
        { "TcadPerfisClientes", "TcadPerfisPotenciais", "TcadAtividades", "TcadSegmentos", "TcadOrigens", "TcadAcoes",
            "TcadSituacoes", "TcadRegioes", "TcadPaises", "TcadEstados", "TcadCidades", "TcadBairros" }) {
        const DescritorRegistro &d = *Registros::Descritor(QLatin1String(classe));
        const QString tabela = d.editado.dataset.mid(3).toUpper();
        const QString texto = tabela == QLatin1String("ESTADOS") ? QStringLiteral("NV") : QStringLiteral("NOVO");
        QTest::newRow(classe) << QString::fromLatin1(classe) << tabela << d.colunas.first().campo << texto;
    }
}

void TestTeclado::enterGravaALinhaNova()
{
    QFETCH(QString, classe);
    QFETCH(QString, tabela);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    const DescritorRegistro &d = *Registros::Descritor(classe);
    const QList<QObject *> modulos { &m_modulos->sistema(), m_modulos->relvanta.get() };
    std::unique_ptr<TcadRegistro> janela(TcadRegistro::Criar(d, modulos));
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    Dataset *ds = TcadRegistro::Localizar(modulos, d.editado);
    janela->grdLista->setFocus();
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM CRM_%1 WHERE %2 = ?").arg(tabela, campo);
    tecla(Qt::Key_Down);
    QCOMPARE(ds->state(), Dataset::State::Insert);
    digitar(texto);
    for (int i = 0; i < d.colunas.size(); ++i)
        tecla(Qt::Key_Return);
    QVERIFY(!ds->isEditing());
    QCOMPARE(banco().selectRow(contagem, { texto }).value(0).toInt(), 1);
    QCOMPARE(QApplication::focusWidget(), janela->grdLista);
}

// A new record with a contact and a history entry, typed from the keyboard
// alone: Tab to a button, Enter to press it, the text typed where the focus
// is, Enter along the cells of a row to its end, Tab to the page tabs and
// Right to the history.
void TestTeclado::registroPeloTeclado_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("contatos");
    QTest::addColumn<QString>("historico");
    QTest::newRow("clientes") << "clientes"
                              << "FSC_CLIENTES"
                              << "ID_CLIENTE"
                              << "FSC_CLIENTES_CONTATOS"
                              << "CRM_CLIENTES_HISTORICO";
    QTest::newRow("potenciais") << "potenciais"
                                << "CRM_POTENCIAIS"
                                << "ID_POTENCIAL"
                                << "CRM_POTENCIAIS_CONTATOS"
                                << "CRM_POTENCIAIS_HISTORICO";
}

void TestTeclado::registroPeloTeclado()
{
    QFETCH(QString, janela);
    QFETCH(QString, tabela);
    QFETCH(QString, chave);
    QFETCH(QString, contatos);
    QFETCH(QString, historico);
    abrir(janela);
    prompter().typed = { QString() }; // the client's document: none
    prompter().answers = { MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok };

    QVERIFY(tabularAte(botao("navPrincipal", DataNavigator::Button::Insert)));
    tecla(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w<QWidget>("edtNome"));
    digitar(QStringLiteral("MERCEARIA DO TECLADO"));
    tecla(Qt::Key_Return);

    QVERIFY(tabularAte(botao("navContatos", DataNavigator::Button::Insert)));
    tecla(Qt::Key_Return);
    auto *grdContatos = w<DataGrid>("grdContatos");
    QCOMPARE(QApplication::focusWidget(), grdContatos);
    digitar(QStringLiteral("ANA"));
    tecla(Qt::Key_Return);
    digitar(QStringLiteral("GERENTE"));
    for (int coluna = 1; coluna < grdContatos->model()->columnCount(); ++coluna)
        tecla(Qt::Key_Return);
    QVERIFY(!grdContatos->dataSource()->isEditing());

    auto *grdHistorico = w<DataGrid>("grdHistorico");
    QWidget *pagina = grdHistorico;
    while (w<QTabWidget>("pcClientes")->indexOf(pagina) < 0)
        pagina = pagina->parentWidget();
    QVERIFY(paginaAte(pagina));
    QVERIFY(tabularAte(botao("navHistorico", DataNavigator::Button::Insert)));
    tecla(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), grdHistorico);
    int contato = 0;
    while (grdHistorico->tableModel()->columnAt(contato).field != QLatin1String("TX_CONTATO"))
        ++contato;
    for (int coluna = 0; coluna < contato; ++coluna)
        tecla(Qt::Key_Return);
    digitar(QStringLiteral("JOÃO"));
    for (int coluna = contato; coluna < grdHistorico->model()->columnCount(); ++coluna)
        tecla(Qt::Key_Return);
    QVERIFY(!grdHistorico->dataSource()->isEditing());

    QVERIFY(tabularAte(botao("navPrincipal", DataNavigator::Button::Post)));
    tecla(Qt::Key_Return);
    QVERIFY(!w<DataNavigator>("navPrincipal")->dataSource()->isEditing());

    const QString id = QString::number(
        contar(QStringLiteral("SELECT %1 FROM %2 WHERE TX_NOME = 'MERCEARIA DO TECLADO'").arg(chave, tabela)));
    QVERIFY(id != QLatin1String("0"));
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3 AND TX_NOME = 'ANA' AND TX_SETOR = 'GERENTE'")
                        .arg(contatos, chave, id)),
        1);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3 AND TX_CONTATO = 'JOÃO' "
                                   "AND DT_HISTORICO IS NOT NULL")
                        .arg(historico, chave, id)),
        1);
}

QTEST_MAIN(TestTeclado)
#include "tst_teclado.moc"

/*
 * Drives the prospect-import window through a fresh set of modules for each test function, the way
 * a user would: clicking its buttons, check boxes and navigator, typing into grid cells and
 * answering its dialogs through a scripted prompter. init builds the modules and a temporary
 * folder. cleanup tears down the window first, then the modules, then the folder, so the window
 * never outlives the data modules it was built on. Each test opens its own window with abrirJanela
 * and feeds it a file with lerArquivo. Results are read back from the grid model through celula,
 * from the database through contar and valor, and from the prompter's record of shown texts
 * through mensagens.
 */
#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataNavigator.h"
#include "framework/ufrmGauge.h"
#include "janelas/importacao/ModeloTabelaImportacao.h"
#include "janelas/importacao/ufrmPotenciaisImportar.h"
#include "relationship/importacao/ImportacaoPlanilhaPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "system/planilhas/EscritaXlsx.h"

#include "support/data/Consulta.h"
#include "support/data/TempDir.h"
#include "support/framework/Controle.h"
#include "support/framework/ModalScript.h"
#include "support/modulos/ModulosTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The window "Importar Clientes Potenciais" on a real database, driven as a
// user does: its controls, the spreadsheet read into the grid, the options,
// rows corrected and removed in the grid, the import with its progress
// window, a stop in the middle, and its main-window item.
class TestPotenciaisImportar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void controles();
    void cabeNaTela();
    void titulosDasColunas_data();
    void titulosDasColunas();
    void legendaDasSituacoes();
    void instrucoes();
    void importarPlanilha();
    void gradeCorrigeEApaga();
    void coresDaSituacao_data();
    void coresDaSituacao();
    void cancelarNoMeio();
    void arquivoDanificado();
    void itemDaJanelaPrincipal();

private:
    Connection &banco() { return m_teste->sistema->IBODatabase; }
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }
    // Looks a control up by its object name on the open window, so it needs abrirJanela to have
    // set m_janela first.
    template <class T> T *w(const char *nome) { return Controle<T>(m_janela.get(), nome); }
    QStringList mensagens() const;
    QVariant valor(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    int contar(const QString &tabela, const QString &condicao = QStringLiteral("1=1"))
    {
        return Consulta::Contar(banco(), tabela, condicao);
    }
    QString celula(int linha, const QString &campo) const
    {
        // Reads a cell's display text by field name rather than by column number, so tests do not
        // depend on the order of the import table's columns.
        return m_janela->modelo()->index(linha, TabelaImportacao::Indice(campo)).data().toString();
    }
    void abrirJanela();
    // Clicks a check box or radio button on its indicator.
    static void marcar(QAbstractButton *botao)
    {
        // Clicks six pixels from the left edge at mid-height, so the click lands on the box or
        // circle drawn at the start of the control rather than on its text.
        QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
    }
    // A workbook of companies "Empresa 1" ... with a contact each, codes 1 ...
    QString planilhaDeEmpresas(int linhas);
    // Chooses the file in the (scripted) dialog and clicks step 1.
    void lerArquivo(const QString &caminho);

    // Owns every module of the test system; m_teste, m_relvanta and m_fiscaloria point into it and
    // are valid only between init and cleanup.
    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
    // Created by abrirJanela in each test that needs it; it must be released before m_modulos.
    std::unique_ptr<TfrmPotenciaisImportar> m_janela;
    // Holds the workbooks and damaged files written during a test, removed in cleanup.
    std::unique_ptr<TempDir> m_pasta;
};

void TestPotenciaisImportar::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes;
    opcoes.contasClientes = false;
    // A failure here stops the test function before it runs.
    QVERIFY(m_modulos->iniciar(opcoes));
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
    m_pasta = std::make_unique<TempDir>();
}

void TestPotenciaisImportar::cleanup()
{
    // The window is destroyed before the modules whose data it holds references to, and the folder
    // goes last.
    m_janela.reset();
    m_modulos.reset();
    m_pasta.reset();
}

QStringList TestPotenciaisImportar::mensagens() const
{
    return m_teste->services.prompter->texts();
}

void TestPotenciaisImportar::abrirJanela()
{
    m_janela = std::make_unique<TfrmPotenciaisImportar>(*m_relvanta, *m_fiscaloria);
    m_janela->show();
    // Waiting until the window is exposed lets mouse clicks and geometry checks act on a mapped
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
}

QString TestPotenciaisImportar::planilhaDeEmpresas(int linhas)
{
    QVector<Planilha::Linha> planilha { { "CD_CLIENTE", "TX_EMPRESA", "TX_NOME", "TX_DDD", "TX_TELEFONE", "TX_CEP" } };
    // Row i holds code i, "Empresa i", "Contato i", area code 11, a phone padded to four digits
    // and a postal code ending in i modulo 10; for example, i = 3 gives "3333-0003" and
    // "01310103", and i = 10 gives "3333-0010" and "01310100".
    for (int i = 1; i <= linhas; ++i)
        planilha.append({ QString::number(i), QStringLiteral("Empresa %1").arg(i), QStringLiteral("Contato %1").arg(i),
            QStringLiteral("11"), QStringLiteral("3333-%1").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("0131010%1").arg(i % 10) });
    const QString caminho = m_pasta->file(QStringLiteral("empresas.xlsx"));
    // qFatal ends the whole run, because no test using this workbook could go on without it.
    if (!EscritaXlsx::escrever(caminho, planilha))
        qFatal("planilha não escrita");
    return caminho;
}

void TestPotenciaisImportar::lerArquivo(const QString &caminho)
{
    // The scripted open dialog returns this list. It is set before the click, because the dialog
    // is asked for during the click.
    prompter().files = { caminho };
    QTest::mouseClick(w<QPushButton>("btnLerArquivo"), Qt::LeftButton);
}

// The controls with their texts and starting states.
void TestPotenciaisImportar::controles()
{
    abrirJanela();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Importar Clientes Potenciais"));
    QCOMPARE((QStringList { w<QPushButton>("btnLerArquivo")->text(), w<QPushButton>("btnAplicarOpcoes")->text(),
                 w<QPushButton>("btnImportarClientes")->text() }),
        (QStringList { "1. Ler Arquivo de Clientes", "2. Aplicar Opções", "3. Importar Clientes" }));
    QCOMPARE(w<QGroupBox>("grpOpcoes")->title(), QStringLiteral(" Opções "));
    QCOMPARE(w<QGroupBox>("grpImportacao")->title(), QStringLiteral(" Importação "));
    QCOMPARE(w<QGroupBox>("rgpAtualizar")->title(), QStringLiteral(" Atualizar Baseado no "));
    QStringList opcoes;
    // Each check box text gets " [x]" when checked, so a single comparison covers both the texts
    // and the starting states.
    for (QCheckBox *c : { w<QCheckBox>("chkFormatarCep"), w<QCheckBox>("chkFormatarCpf"),
             w<QCheckBox>("chkFormatarCnpj"), w<QCheckBox>("chkFormatarCodigo"), w<QCheckBox>("chkFormatarDocumento"),
             w<QCheckBox>("chkNaoImportarVazios"), w<QCheckBox>("chkCriarCodigo") })
        opcoes << c->text() + (c->isChecked() ? QStringLiteral(" [x]") : QString());
    QCOMPARE(opcoes,
        (QStringList { "Formatar CEP", "Formatar CPF", "Formatar CNPJ", "Formatar Código (5 dígitos)",
            "Formatar Documento", "Não importar campos vazios [x]", "Criar código do cliente" }));
    QStringList chaves;
    // Radio buttons are marked " (x)" when checked; the code key is the only one chosen at the
    // start.
    for (QRadioButton *r : { w<QRadioButton>("rbCodigoCliente"), w<QRadioButton>("rbNomeEmpresa"),
             w<QRadioButton>("rbNomeCliente"), w<QRadioButton>("rbCpf"), w<QRadioButton>("rbCnpj") })
        chaves << r->text() + (r->isChecked() ? QStringLiteral(" (x)") : QString());
    QCOMPARE(chaves, (QStringList { "Código do Cliente (x)", "Nome da Empresa", "Nome do Cliente", "CPF", "CNPJ" }));
    QCOMPARE(w<QLabel>("lblSituacao")->text(), QStringLiteral("Importação:"));
    QCOMPARE(m_janela->modelo()->columnCount(), TabelaImportacao::colunas());
    QStringList botoes;
    // The navigator's buttons are listed in the order viewButtons returns them.
    for (DataNavigator::Button b : DataNavigator::viewButtons())
        botoes << m_janela->navImportacao->button(b)->text();
    QCOMPARE(botoes, (QStringList { "Primeiro", "Anterior", "Próximo", "Último", "Apagar", "Confirmar", "Cancelar" }));

    // Picking the key and the options reaches the work.
    marcar(w<QRadioButton>("rbCnpj"));
    // This box starts checked, so the click clears it, which is why naoImportarVazios is expected
    // false; the next two start cleared and become set.
    marcar(w<QCheckBox>("chkNaoImportarVazios"));
    marcar(w<QCheckBox>("chkCriarCodigo"));
    marcar(w<QCheckBox>("chkFormatarDocumento"));
    const ImportacaoPlanilhaPotenciais::Opcoes o = m_janela->Opcoes();
    QCOMPARE(o.chave, ImportacaoPlanilhaPotenciais::Chave::Cnpj);
    QVERIFY(!o.naoImportarVazios);
    QVERIFY(o.criarCodigo);
    QVERIFY(m_janela->Formatacao().formatarDocumento);
    // The postal code box was not clicked here, so its formatting stays off.
    QVERIFY(!m_janela->Formatacao().formatarCep);
}

// On a screen less tall than the window's usual height, the whole window,
// its frame and status line too, stays within the screen.
void TestPotenciaisImportar::cabeNaTela()
{
    abrirJanela();
    // availableGeometry leaves out the screen areas the desktop reserves, so the frame is compared
    // against the space a window can really take.
    const QRect tela = m_janela->screen()->availableGeometry();
    const QRect moldura = m_janela->frameGeometry();
    // On failure the message prints the frame's top and bottom against the screen's.
    QVERIFY2(moldura.top() >= tela.top() && moldura.bottom() <= tela.bottom(),
        qPrintable(QStringLiteral("%1 a %2 em %3 a %4")
                       .arg(moldura.top())
                       .arg(moldura.bottom())
                       .arg(tela.top())
                       .arg(tela.bottom())));
    // The status bar must still be shown, not pushed off or hidden to make the window fit.
    QVERIFY(m_janela->stbStatus()->isVisible());
}

void TestPotenciaisImportar::titulosDasColunas_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("posicao"); // where the grid shows the column
    // The position is the visual index in the header, which may differ from the field's index in
    // the model.
    QTest::newRow("importação") << "TX_IMPORTACAO"
                                << "Importação" << 0;
    QTest::newRow("código") << "CD_CLIENTE"
                            << "Código" << 1;
    QTest::newRow("empresa") << "TX_EMPRESA"
                             << "Razão Social" << 3;
    QTest::newRow("segundo nome") << "TX_NOME_1"
                                  << "Nome 2" << 6;
    QTest::newRow("rg") << "TX_CI"
                        << "RG" << 41;
    QTest::newRow("situação") << "TP_SITUACAO"
                              << "Situação" << 54;
    QTest::newRow("perfil") << "TX_PERFIL"
                            << "Perfil" << 56;
}

// The grid heads each column with its caption, the field's name as the
// heading's tip; the import status is the first column shown.
void TestPotenciaisImportar::titulosDasColunas()
{
    QFETCH(QString, campo);
    QFETCH(QString, titulo);
    QFETCH(int, posicao);
    abrirJanela();
    const int coluna = TabelaImportacao::Indice(campo);
    QCOMPARE(m_janela->modelo()->headerData(coluna, Qt::Horizontal).toString(), titulo);
    QCOMPARE(m_janela->modelo()->headerData(coluna, Qt::Horizontal, Qt::ToolTipRole).toString(), campo);
    // visualIndex maps the model column to where the header draws it, so a column moved in the
    // grid is checked at its shown place.
    QCOMPARE(w<QTableView>("grdImportacao")->horizontalHeader()->visualIndex(coluna), posicao);
    // No column is headed by a raw field name, and no two alike.
    QSet<QString> titulos;
    // Every column must have a non-empty title that differs from its field name in Campos(), and
    // the set catches any title used twice.
    for (int c = 0; c < TabelaImportacao::colunas(); ++c) {
        const QString t = m_janela->modelo()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(!t.isEmpty() && t != TabelaImportacao::Campos()[c].nome && !titulos.contains(t), qPrintable(t));
        titulos.insert(t);
    }
}

// The legend under "Importação:" lists the statuses the grid shows, each in
// the colour its rows take.
void TestPotenciaisImportar::legendaDasSituacoes()
{
    abrirJanela();
    QStringList legenda;
    // Four sample labels are named lblLegenda0 to lblLegenda3.
    for (int i = 0; i < 4; ++i) {
        QLabel *amostra = w<QLabel>(qPrintable(QStringLiteral("lblLegenda%1").arg(i)));
        QVERIFY(amostra->isVisible());
        legenda << amostra->text();
        // The first sample, "Aguardando", is compared with the colour for an empty status; the
        // others use their own text as the status.
        const QString situacao = i == 0 ? QString() : amostra->text();
        QCOMPARE(amostra->palette().color(QPalette::Window), ModeloTabelaImportacao::Cor(situacao, 0));
    }
    QCOMPARE(legenda, (QStringList { "Aguardando", "Novo", "Atualizado", "Inconsistente" }));
}

void TestPotenciaisImportar::instrucoes()
{
    abrirJanela();
    // The first action of the menu bar is the help menu.
    QCOMPARE(m_janela->mnuPrincipal->actions().value(0)->text(), QStringLiteral("Ajuda"));
    QCOMPARE(m_janela->mnuInstrucoes->text(), QStringLiteral("Instruções"));
    // The instructions are shown through the prompter, so their text is read from mensagens
    // instead of from a window.
    m_janela->mnuInstrucoes->trigger();
    QCOMPARE(mensagens(),
        QStringList { "TX_DOCUMENTO = CPF ou CNPJ, a importação coloca o tipo de cliente e o "
                      "documento conforme o tipo" });
}

// The committed .xlsx fixture through the three steps: the dialog, the
// grid, the options, the progress window and the prospects written.
void TestPotenciaisImportar::importarPlanilha()
{
    abrirJanela();
    const QString caminho = QFINDTESTDATA("../fixtures/potenciais.xlsx");
    lerArquivo(caminho);
    // The first text the prompter records is the open dialog's title and its pipe-separated
    // filters, joined by a newline.
    QCOMPARE(mensagens().value(0),
        QStringLiteral(
            "Importar Planilha de Clientes Potenciais\nArquivo Excel (*.xls)|*.xls|Arquivo Excel (*.xlsx)|*.xlsx"));
    QCOMPARE(m_janela->modelo()->rowCount(), 3);
    QCOMPARE(celula(0, "TX_EMPRESA"), QStringLiteral("Padaria São João"));
    QCOMPARE(celula(1, "TX_NOME"), QStringLiteral("José Antônio"));
    QCOMPARE(m_janela->stbStatus()->currentMessage(), QStringLiteral("Importado o arquivo: ") + caminho);
    // After reading, the grid's current row is the first one.
    QCOMPARE(w<QTableView>("grdImportacao")->currentIndex().row(), 0);

    marcar(w<QCheckBox>("chkFormatarCep"));
    marcar(w<QCheckBox>("chkFormatarCodigo"));
    // The first postal code is a number cell (1310100, its leading zero
    // lost): the zero comes back.
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(w<QPushButton>("btnAplicarOpcoes"), Qt::LeftButton);
        QCOMPARE((QStringList {
                     celula(0, "CD_CLIENTE"), celula(0, "TX_CEP"), celula(1, "CD_CLIENTE"), celula(1, "TX_CEP") }),
            (QStringList { "00042", "01310-100", "00043", "01310-100" }));
    }
    // Applying the options leaves the status bar empty.
    QVERIFY(m_janela->stbStatus()->currentMessage().isEmpty());

    // The progress window while step 3 runs.
    QString titulo;
    int maximo = -1;
    // The click returns only when the import is done, so the progress window is read from a
    // zero-delay timer that fires while events are processed during the import. If no gauge is
    // found then, titulo stays empty and maximo stays -1, and both comparisons fail.
    QTimer::singleShot(0, m_janela.get(), [&] {
        if (TfrmGauge *gauge = m_janela->findChild<TfrmGauge *>()) {
            titulo = gauge->windowTitle();
            maximo = gauge->pbProgresso->maximum();
        }
    });
    QTest::mouseClick(w<QPushButton>("btnImportarClientes"), Qt::LeftButton);
    QCOMPARE(titulo, QStringLiteral("Importação de Clientes Potenciais"));
    // The progress maximum equals the number of grid rows, three.
    QCOMPARE(maximo, 3);
    QCOMPARE(m_janela->stbStatus()->currentMessage(), QStringLiteral("Fim da importação dos clientes."));
    // The third row is rejected, so only two prospects are written.
    QCOMPARE((QStringList { celula(0, "TX_IMPORTACAO"), celula(1, "TX_IMPORTACAO"), celula(2, "TX_IMPORTACAO") }),
        (QStringList { "Novo", "Novo", "Inconsistente" }));
    // The rejected row stands out.
    QCOMPARE(m_janela->modelo()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    QCOMPARE(valor("SELECT TP_POTENCIAL || '|' || TX_NOME || '|' || TX_CEP FROM CRM_POTENCIAIS WHERE CD_POTENCIAL = "
                   "'00042'")
                 .toString(),
        QStringLiteral("J|Padaria São João|01310-100"));
    QCOMPARE(valor("SELECT TP_POTENCIAL || '|' || TX_NOME FROM CRM_POTENCIAIS WHERE CD_POTENCIAL = '00043'").toString(),
        QStringLiteral("F|José Antônio"));
    // The contact read from the spreadsheet row is written with its prospect and is joined here
    // through ID_POTENCIAL.
    QCOMPARE(valor("SELECT C.TX_NOME FROM CRM_POTENCIAIS_CONTATOS C JOIN CRM_POTENCIAIS P ON P.ID_POTENCIAL = "
                   "C.ID_POTENCIAL WHERE P.CD_POTENCIAL = '00042'")
                 .toString(),
        QStringLiteral("Márcia"));
    // Once the import ends, the progress window is gone or hidden and no wait cursor is left set.
    QVERIFY(!m_janela->findChild<TfrmGauge *>() || !m_janela->findChild<TfrmGauge *>()->isVisible());
    QVERIFY(!QApplication::overrideCursor());

    // Run again: the same prospects are updated.
    QTest::mouseClick(w<QPushButton>("btnImportarClientes"), Qt::LeftButton);
    QCOMPARE(celula(0, "TX_IMPORTACAO"), QStringLiteral("Atualizado"));
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    // The only text recorded is still the file dialog's; the import reports to the status bar.
    QCOMPARE(mensagens().size(), 1);
}

// A row removed with the navigator is not imported; a cell typed into and
// confirmed is, one typed into and cancelled is not.
void TestPotenciaisImportar::gradeCorrigeEApaga()
{
    abrirJanela();
    // Three rows: "Empresa 1" to "Empresa 3".
    lerArquivo(planilhaDeEmpresas(3));
    DataNavigator &nav = *m_janela->navImportacao;
    using B = DataNavigator::Button;
    // At the first row, "Primeiro" is disabled, and "Confirmar" stays disabled until a cell is
    // edited.
    QVERIFY(!nav.button(B::First)->isEnabled());
    QVERIFY(!nav.button(B::Post)->isEnabled());
    QTest::mouseClick(nav.button(B::Last), Qt::LeftButton);
    QCOMPARE(w<QTableView>("grdImportacao")->currentIndex().row(), 2);
    QVERIFY(!nav.button(B::Next)->isEnabled());
    // Deleting the last row removes "Empresa 3", and the current row moves to the new last row, 1.
    QTest::mouseClick(nav.button(B::Delete), Qt::LeftButton);
    QCOMPARE(m_janela->modelo()->rowCount(), 2);
    QCOMPARE(w<QTableView>("grdImportacao")->currentIndex().row(), 1);

    // Types a new company name into a row's TX_EMPRESA cell.
    QTableView *grade = w<QTableView>("grdImportacao");
    // Opens the grid's line editor on the row's company cell and replaces its text. A failed
    // QVERIFY inside returns only from the lambda, but the failure is still recorded for the test.
    // While editing, "Confirmar" is enabled and "Apagar" is disabled.
    const auto digitar = [&](int linha, const QString &texto) {
        grade->setCurrentIndex(m_janela->modelo()->index(linha, TabelaImportacao::Indice("TX_EMPRESA")));
        grade->edit(grade->currentIndex());
        auto *editor = grade->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QVERIFY(nav.editingCell());
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QVERIFY(nav.button(B::Post)->isEnabled());
        QVERIFY(!nav.button(B::Delete)->isEnabled());
    };
    // The window must be active so that the typed keys reach the cell editor.
    m_janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    digitar(0, QStringLiteral("Empresa Corrigida"));
    // Focus is put on the button first, as a real click would do, so the check below shows that
    // posting hands the focus back to the grid.
    nav.button(B::Post)->setFocus();
    QTest::mouseClick(nav.button(B::Post), Qt::LeftButton);
    QVERIFY(!nav.editingCell());
    // The typing goes on in the grid, never on a button ("Apagar").
    QCOMPARE(QApplication::focusWidget(), grade);
    QCOMPARE(celula(0, "TX_EMPRESA"), QStringLiteral("Empresa Corrigida"));
    // The typed text is dropped by "Cancelar", so row 1 keeps "Empresa 2".
    digitar(1, QStringLiteral("Descartada"));
    QTest::mouseClick(nav.button(B::Cancel), Qt::LeftButton);
    QVERIFY(!nav.editingCell());
    QCOMPARE(celula(1, "TX_EMPRESA"), QStringLiteral("Empresa 2"));
    QTest::mouseClick(nav.button(B::Prior), Qt::LeftButton);
    QCOMPARE(grade->currentIndex().row(), 0);

    // Two prospects are written: the corrected row 0 and "Empresa 2". The deleted "Empresa 3" is
    // not.
    QTest::mouseClick(w<QPushButton>("btnImportarClientes"), Qt::LeftButton);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("TX_NOME = 'Empresa Corrigida'")), 1);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("TX_NOME = 'Empresa 3'")), 0);
}

void TestPotenciaisImportar::coresDaSituacao_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QColor>("par");
    QTest::addColumn<QColor>("impar");
    QTest::newRow("novo") << "Novo" << QColor(Qt::cyan) << QColor(Qt::cyan);
    QTest::newRow("modificado") << "Modificado" << QColor(Qt::yellow) << QColor(Qt::yellow);
    QTest::newRow("atualizado") << "Atualizado" << QColor(Qt::yellow) << QColor(Qt::yellow);
    QTest::newRow("inconsistente") << "Inconsistente" << QColor(Qt::red) << QColor(Qt::red);
    // With no status, even rows are white and odd rows have no colour at all, the invalid QColor.
    QTest::newRow("aguardando") << "" << QColor(Qt::white) << QColor();
}

// The grid colours a row by its status, the same on every row; rows of
// other statuses keep theirs.
void TestPotenciaisImportar::coresDaSituacao()
{
    QFETCH(QString, situacao);
    QFETCH(QColor, par);
    QFETCH(QColor, impar);
    abrirJanela();
    lerArquivo(planilhaDeEmpresas(4));
    ModeloTabelaImportacao &modelo = *m_janela->modelo();
    const int coluna = TabelaImportacao::Indice("TX_IMPORTACAO");
    // Only rows 0 and 1 get the status; rows 2 and 3 keep no status.
    for (int linha : { 0, 1 })
        QVERIFY(modelo.setData(modelo.index(linha, coluna), situacao));
    // Column 3 is not the status column, so the colour is shown to reach other cells of the row.
    QCOMPARE(modelo.index(0, 3).data(Qt::BackgroundRole).value<QColor>(), par);
    QCOMPARE(modelo.index(1, 3).data(Qt::BackgroundRole).value<QColor>(), impar);
    // Untouched row 2 is even and so white, and untouched row 3 is odd and so has no background,
    // whatever status rows 0 and 1 were given.
    QCOMPARE(modelo.index(2, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QVERIFY(!modelo.index(3, 3).data(Qt::BackgroundRole).isValid());
}

// "Cancelar" on the progress window after the second row: the two
// prospects written stay, the others are not written, and the message
// says how many.
void TestPotenciaisImportar::cancelarNoMeio()
{
    abrirJanela();
    lerArquivo(planilhaDeEmpresas(6));
    // QPointer becomes null if the gauge is deleted once the import stops, so the checks below
    // never touch a destroyed widget.
    QPointer<TfrmGauge> gauge;
    QTimer::singleShot(0, m_janela.get(), [&] {
        gauge = m_janela->findChild<TfrmGauge *>();
        if (!gauge)
            return;
        // The gauge is the context object, so the connection ends with it. Cancel is clicked when
        // the progress value reaches 2.
        connect(gauge->pbProgresso, &QProgressBar::valueChanged, gauge, [&](int feitos) {
            if (feitos == 2)
                QTest::mouseClick(gauge->btnCancelar, Qt::LeftButton);
        });
    });
    QTest::mouseClick(w<QPushButton>("btnImportarClientes"), Qt::LeftButton);
    QVERIFY(gauge.isNull() || !gauge->isVisible());
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    // Each written prospect carries one contact, so two contacts as well.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS")), 2);
    QCOMPARE(mensagens().size(), 2); // the file dialog, the message
    QCOMPARE(mensagens().last(), QStringLiteral("Importação interrompida.\n2 cliente(s) gravado(s) até aqui."));
    // Row 1 was written before the stop, and row 2 was never reached, so its status stays empty.
    QCOMPARE((QStringList { celula(1, "TX_IMPORTACAO"), celula(2, "TX_IMPORTACAO") }), (QStringList { "Novo", "" }));

    // The rest goes in on the next run; the first two are updated.
    QTest::mouseClick(w<QPushButton>("btnImportarClientes"), Qt::LeftButton);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 6);
    QCOMPARE(celula(0, "TX_IMPORTACAO"), QStringLiteral("Atualizado"));
    QCOMPARE(celula(5, "TX_IMPORTACAO"), QStringLiteral("Novo"));
    QCOMPARE(mensagens().size(), 2);
}

// A damaged file: a message, an empty grid, nothing written.
void TestPotenciaisImportar::arquivoDanificado()
{
    abrirJanela();
    // The file has the workbook's name, but its content is far too short to be one.
    m_pasta->write(QStringLiteral("lixo.xlsx"), QByteArray("PK\x03\x04 truncado"));
    lerArquivo(m_pasta->file(QStringLiteral("lixo.xlsx")));
    // Index 0 is the file dialog's text, so the damage message is the second text recorded.
    QCOMPARE(mensagens().value(1), QStringLiteral("A planilha está danificada ou incompleta e não pôde ser lida."));
    QCOMPARE(m_janela->modelo()->rowCount(), 0);
    // With an empty grid, the import writes nothing.
    QTest::mouseClick(w<QPushButton>("btnImportarClientes"), Qt::LeftButton);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 0);
    // A cancelled dialog reads nothing.
    prompter().files.clear();
    QVERIFY(!m_janela->LerArquivo());
}

// The main window's "Importar Potenciais" opens the window; while it is
// open the item brings it forward instead of opening another.
void TestPotenciaisImportar::itemDaJanelaPrincipal()
{
    // The test system is shut down first, and a full application is started on its program and etc
    // folders.
    m_teste->encerrar();
    std::unique_ptr<Aplicacao> app
        = IniciarAplicacao(OpcoesSistema { m_teste->programa.path(), {}, m_teste->etc.path() }, false);
    QAction *item = app->frmRelvanta->acao(QStringLiteral("mnuImportarPotenciais"));
    QVERIFY(item->isEnabled());
    QStringList abertas;
    int instancias = 0;
    ModalScript script;
    // Runs on the import window when it opens. Triggering the item again while the window is open
    // must leave exactly one window of this kind under the main window; closing the window ends
    // the step.
    script.then([&](QWidget *janela) {
        abertas << janela->windowTitle();
        QVERIFY(TfrmPotenciaisImportar::Aberta() == janela);
        item->trigger();
        instancias = int(app->frmRelvanta->findChildren<TfrmPotenciaisImportar *>().size());
        janela->close();
    });
    // The item->trigger() here returns only after the scripted step has closed the window, so the
    // values it recorded can be checked right after.
    item->trigger();
    QCOMPARE(abertas, QStringList { "Importar Clientes Potenciais" });
    QCOMPARE(instancias, 1);
    // Once closed, no import window is reported open.
    QVERIFY(!TfrmPotenciaisImportar::Aberta());
    // The application is released here, inside the test, rather than left for cleanup.
    app.reset();
}

QTEST_MAIN(TestPotenciaisImportar)
#include "tst_potenciaisimportar.moc"

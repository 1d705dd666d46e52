/*
 * Drives the report viewer, the text editor and the designer over a newly started empty system,
 * one system per test function, and checks both the widgets and the SIS_RELATORIOS rows behind
 * them. Each test builds a Report over an in-memory TablePipeline through relatorio and
 * layoutLista, opens TfrmVisualizarRelatorio and calls tmrShowTimer directly; the assertions that
 * follow see the opening finished. Modal windows opened from inside a test are driven by
 * ModalScript steps. The prompter and print dialog of the test services record what was shown
 * instead of waiting for a user. Stored layouts are read back with linhasModelo and textoModelo,
 * which match TX_RELATORIO exactly.
 */
#include "data/Dataset.h"
#include "designer/ufrmDesenharRelatorio.h"
#include "framework/ReportPreview.h"
#include "framework/WindowContext.h"
#include "framework/ufrmEditarRelatorio.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "relationship/impressao/ImpressaoRelacaoClientes.h"
#include "relationship/impressao/ModelosClientes.h"
#include "report/ReportSerializer.h"
#include "report/TablePipeline.h"
#include "system/udtmSistema.h"

#include "support/data/Programas.h"
#include "support/data/TextoPdf.h"
#include "support/framework/ModalScript.h"
#include "support/framework/Visualizador.h"
#include "support/system/SistemaTeste.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The report viewer over a started system module: layouts stored in
// SIS_RELATORIOS at first use and loaded afterwards, the zoom and page
// boxes, closing refused while the report is laid out, printing through the
// print dialog, editing the stored layout, and the client list shown through
// the whole path.
class TestVisualizarRelatorio : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test function gets a new empty system, so a fixed ID such as 901, inserted by two
    // tests, never meets a row left by another test.
    void init();
    void cleanup();
    void primeiroUsoGravaOModeloDepoisCarrega();
    void modeloGravadoIlegivelUsaOOriginal();
    void modeloGravadoAninhadoDemaisAbreComErro();
    void caixaDeZoom();
    void caixaDePaginaEBotoes();
    void fecharDuranteAGeracaoERecusado();
    void fechadoAntesDaGeracaoNaoGera();
    void imprimeComODialogo();
    void editorValidaEGravaOModelo();
    void editarPeloVisualizador();
    void restauraOModeloPadrao();
    void relacaoPeloCaminhoCompleto();

private:
    ReportTemplate layoutLista(const QString &titulo) const;
    std::unique_ptr<Report> relatorio(const QString &nome, const QString &titulo, int linhas);
    int linhasModelo(const QString &nome);
    QString textoModelo(const QString &nome);
    QString textoPdf(const QString &arquivo);

    std::unique_ptr<SistemaTeste> m_teste;
    TdtmSistema *s = nullptr;
    std::unique_ptr<TablePipeline> m_linhas;
};

void TestVisualizarRelatorio::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    s = m_teste->iniciarVazio();
}

void TestVisualizarRelatorio::cleanup()
{
    // The started system goes first; m_linhas only has to outlive the reports, which are locals of
    // the test functions and are already destroyed by now.
    m_teste.reset();
    m_linhas.reset();
}

// Ten rows to a page of 100 x 60 mm, the company's name at the top.
ReportTemplate TestVisualizarRelatorio::layoutLista(const QString &titulo) const
{
    ReportTemplate t;
    t.page.paper = ReportPage::Paper::Custom;
    // Sizes are in tenths of a millimetre: 1000 x 600 is the 100 x 60 mm page, and each margin of
    // 50 is 5 mm.
    t.page.customWidth = 1000;
    t.page.customHeight = 600;
    // That leaves 900 wide and 500 high to print in; after the 50-high page header, 450 / 45 gives
    // the ten detail rows a page holds, so 12 rows make 2 pages and 45 rows make 5.
    t.page.marginLeft = t.page.marginTop = t.page.marginRight = t.page.marginBottom = 50;
    // The name must match the TablePipeline that relatorio creates, which feeds the detail band.
    t.pipeline = QStringLiteral("Linhas");
    ReportItem cabecalho;
    cabecalho.width = 900;
    cabecalho.height = 45;
    // The title is spliced into a quoted literal of the expression: for the title x the header
    // reads [Empresa.TX_NOME] + ' - x', which the tests find as "NOME DA EMPRESA - x" in the
    // laid-out document.
    cabecalho.expression = QStringLiteral("[Empresa.TX_NOME] + ' - ") + titulo + QStringLiteral("'");
    t.pageHeader = ReportBand {};
    t.pageHeader->height = 50;
    t.pageHeader->items = { cabecalho };
    // The detail item copies the header item, keeping its 900 width and 45 height, and only swaps
    // the expression for the pipeline's column.
    ReportItem linha = cabecalho;
    linha.expression = QStringLiteral("[TX_NOME]");
    t.detail = ReportBand {};
    t.detail->height = 45;
    t.detail->items = { linha };
    return t;
}

std::unique_ptr<Report> TestVisualizarRelatorio::relatorio(const QString &nome, const QString &titulo, int linhas)
{
    // Each call replaces m_linhas; the pipeline is held by the fixture because the report gets
    // only its raw pointer at addPipeline and must not outlive it.
    m_linhas = std::make_unique<TablePipeline>(QStringLiteral("Linhas"), QStringList { QStringLiteral("TX_NOME") });
    // Rows are numbered from 1, so the last of n rows reads "Linha n", which is why the print test
    // looks for "Linha 12".
    for (int i = 1; i <= linhas; ++i)
        m_linhas->append({ QStringLiteral("Linha %1").arg(i) });
    auto r = std::make_unique<Report>(nome);
    // This is the built-in layout; opening a viewer may swap it for the stored layout of the same
    // name.
    r->layout() = layoutLista(titulo);
    r->addPipeline(m_linhas.get());
    return r;
}

int TestVisualizarRelatorio::linhasModelo(const QString &nome)
{
    // Counts rows under exactly this name; the tests expect 0 before first use and 1 afterwards,
    // never more.
    return s->IBODatabase
        .selectRow(QStringLiteral("SELECT COUNT(*) FROM SIS_RELATORIOS WHERE TX_RELATORIO = ?"), { nome })
        .value(0)
        .toInt();
}

QString TestVisualizarRelatorio::textoModelo(const QString &nome)
{
    // The layout is stored as bytes and decoded as UTF-8, so it compares directly with the QString
    // from saveLayout or ReportSerializer::toText.
    return QString::fromUtf8(
        s->IBODatabase
            .selectRow(QStringLiteral("SELECT TL_RELATORIO FROM SIS_RELATORIOS WHERE TX_RELATORIO = ?"), { nome })
            .value(0)
            .toByteArray());
}

QString TestVisualizarRelatorio::textoPdf(const QString &arquivo)
{
    return TextoPdf::Ler(arquivo);
}

void TestVisualizarRelatorio::primeiroUsoGravaOModeloDepoisCarrega()
{
    const QString nome = QStringLiteral("Relação de Teste");
    auto primeiro = relatorio(nome, QStringLiteral("original"), 3);
    // Taken before any viewer opens, while the report still carries its built-in layout.
    const QString original = primeiro->saveLayout();
    // No row exists under the name before the first viewer.
    QCOMPARE(linhasModelo(nome), 0);
    {
        // The viewer lives in its own block, so it is closed and destroyed before the table is
        // checked.
        TfrmVisualizarRelatorio v(*primeiro, *WindowContext::current());
        v.show();
        v.tmrShowTimer();
        QCOMPARE(v.windowTitle(), nome);
        // Three rows fit on one page.
        QCOMPARE(v.ppViewer->pageCount(), 1);
        QVERIFY(v.close());
    }
    QCOMPARE(linhasModelo(nome), 1);
    QCOMPARE(textoModelo(nome), original);
    // Besides the layout text, the row gets a positive ID and an update stamp.
    const QVector<QVariant> carimbo = s->IBODatabase.selectRow(
        QStringLiteral("SELECT ID_RELATORIO, DT_ATUALIZACAO FROM SIS_RELATORIOS WHERE TX_RELATORIO = ?"), { nome });
    QVERIFY(carimbo.value(0).toInt() > 0);
    QVERIFY(!carimbo.value(1).isNull());

    // A second report of the same name, with another built-in layout, gets
    // the stored one; nothing more is written.
    auto segundo = relatorio(nome, QStringLiteral("outro"), 3);
    // The second built-in layout differs from the first only by its title.
    QVERIFY(segundo->saveLayout() != original);
    {
        TfrmVisualizarRelatorio v(*segundo, *WindowContext::current());
        v.show();
        v.tmrShowTimer();
        QVERIFY(v.close());
    }
    // The viewer replaced the layout held by the report itself with the stored one.
    QCOMPARE(segundo->saveLayout(), original);
    QCOMPARE(linhasModelo(nome), 1);
    // The document was laid out with the stored layout, so it shows the first title and not
    // "outro".
    QVERIFY(segundo->document().dump().contains(QStringLiteral("NOME DA EMPRESA - original")));

    // Another name is another row; names are compared exactly.
    auto terceiro = relatorio(QStringLiteral("relação de teste"), QStringLiteral("minúsculo"), 1);
    {
        TfrmVisualizarRelatorio v(*terceiro, *WindowContext::current());
        v.show();
        v.tmrShowTimer();
        QVERIFY(v.close());
    }
    QCOMPARE(linhasModelo(nome), 1);
    QCOMPARE(linhasModelo(QStringLiteral("relação de teste")), 1);
    // This report's own built-in layout was stored and used, as its title in the dump shows.
    QVERIFY(terceiro->document().dump().contains(QStringLiteral("minúsculo")));
    // None of the three openings asked or warned anything.
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
}

void TestVisualizarRelatorio::modeloGravadoIlegivelUsaOOriginal()
{
    const QString nome = QStringLiteral("Modelo Quebrado");
    // A row already exists under the name, holding readable text that is no layout the report can
    // load.
    QVERIFY(s->IBODatabase.execute(
        QStringLiteral("INSERT INTO SIS_RELATORIOS (ID_RELATORIO, TX_RELATORIO, TL_RELATORIO) VALUES (900, ?, ?)"),
        { nome, QByteArray("{\"format\": \"outro\"}") }));
    auto r = relatorio(nome, QStringLiteral("original"), 2);
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    v.show();
    v.tmrShowTimer();
    // Exactly one warning, naming the report in quotes.
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QVERIFY(m_teste->services.prompter->shown.first().text.startsWith(
        QStringLiteral("O modelo gravado do relatório \"Modelo Quebrado\" não pôde ser lido")));
    // The built-in layout is used instead, and the report still lays out.
    QCOMPARE(v.ppViewer->pageCount(), 1);
    QVERIFY(r->document().dump().contains(QStringLiteral("original")));
    // The unreadable row is neither replaced nor duplicated.
    QCOMPARE(linhasModelo(nome), 1);
    QCOMPARE(textoModelo(nome), QStringLiteral("{\"format\": \"outro\"}"));
}

// A stored layout whose expression nests parentheses without end opens
// with the error naming the item, and the window stays up.
void TestVisualizarRelatorio::modeloGravadoAninhadoDemaisAbreComErro()
{
    const QString nome = QStringLiteral("Modelo Aninhado");
    ReportTemplate aninhado = layoutLista(QStringLiteral("x"));
    // 14000 opening and 14000 closing parentheses around 1, far past the 200 levels the expected
    // error names.
    aninhado.detail->items[0].expression = QString(14000, u'(') + QStringLiteral("1") + QString(14000, u')');
    // Serialized the way the editor saves, so the layout itself reads and only laying it out
    // fails.
    QVERIFY(s->IBODatabase.execute(
        QStringLiteral("INSERT INTO SIS_RELATORIOS (ID_RELATORIO, TX_RELATORIO, TL_RELATORIO) VALUES (901, ?, ?)"),
        { nome, ReportSerializer::toText(aninhado).toUtf8() }));
    auto r = relatorio(nome, QStringLiteral("original"), 2);
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    v.show();
    v.tmrShowTimer();
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    const QString mensagem = m_teste->services.prompter->shown.first().text;
    // The message begins with the generation failure, and a carriage return comes before the
    // detail.
    QVERIFY2(mensagem.startsWith(QStringLiteral("O relatório não pôde ser gerado.\r")), qPrintable(mensagem));
    QVERIFY2(
        mensagem.contains(QStringLiteral("a expressão tem mais de 200 níveis de parênteses")), qPrintable(mensagem));
    // The failure leaves the window open.
    QVERIFY(v.isVisible());
}

void TestVisualizarRelatorio::caixaDeZoom()
{
    auto r = relatorio(QStringLiteral("Zoom"), QStringLiteral("z"), 30);
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    // Sized before show, so the page-width zoom has a known viewport to fit.
    v.resize(1000, 800);
    v.show();
    v.tmrShowTimer();
    // Page width is the mode a new viewer opens with, and the box shows its percent followed by "
    // %".
    QCOMPARE(v.ppViewer->zoomMode(), ReportPreview::ZoomMode::PageWidth);
    QVERIFY(v.btnLarguraPagina->isChecked());
    QCOMPARE(v.edtZoom->text(), QString::number(v.ppViewer->zoomPercent()) + QStringLiteral(" %"));

    v.edtZoom->setText(QStringLiteral("250"));
    // Return applies the typed value; 250 switches to a fixed percentage, which unchecks all three
    // zoom buttons.
    QTest::keyClick(v.edtZoom, Qt::Key_Return);
    QCOMPARE(v.ppViewer->zoomPercent(), 250);
    QCOMPARE(v.ppViewer->zoomMode(), ReportPreview::ZoomMode::Percentage);
    QCOMPARE(v.edtZoom->text(), QStringLiteral("250 %"));
    QVERIFY(!v.btnPaginaInteira->isChecked() && !v.btnLarguraPagina->isChecked() && !v.btn100->isChecked());
    QVERIFY(v.isVisible()); // Enter does not close the window

    v.edtZoom->clear();
    QTest::keyClick(v.edtZoom, Qt::Key_Return);
    // An empty zoom box falls back to 100 percent, while the page box refuses an empty value with
    // a message.
    QCOMPARE(v.ppViewer->zoomPercent(), 100);
    QCOMPARE(v.edtZoom->text(), QStringLiteral("100 %"));

    v.btnPaginaInteira->click();
    QVERIFY(v.btnPaginaInteira->isChecked() && !v.btnLarguraPagina->isChecked());
    QCOMPARE(v.ppViewer->zoomMode(), ReportPreview::ZoomMode::WholePage);
    QCOMPARE(v.edtZoom->text(), QString::number(v.ppViewer->zoomPercent()) + QStringLiteral(" %"));
    // The whole page fits the view, with the space around it.
    const QSize vista = v.ppViewer->viewport()->size();
    // Millimetres per screen pixel at the current zoom: at 96 dpi and 50 percent, 25.4 / 96 / 0.5
    // is about 0.53, so the 60 mm page is about 113 pixels high.
    const double mmPorPixel = 25.4 / v.ppViewer->logicalDpiY() / (v.ppViewer->zoomPercent() / 100.0);
    // The page in pixels must fit the viewport less ReportPreview::Spacing on each side, with 5
    // pixels of slack for rounding.
    QVERIFY(60 / mmPorPixel <= vista.height() - 2 * ReportPreview::Spacing + 5);
    QVERIFY(100 / mmPorPixel <= vista.width() - 2 * ReportPreview::Spacing + 5);
    // The 100 button checks itself and unchecks page width.
    v.btn100->click();
    QVERIFY(v.btn100->isChecked() && !v.btnLarguraPagina->isChecked());
    QCOMPARE(v.edtZoom->text(), QStringLiteral("100 %"));
    QVERIFY(v.close());
}

void TestVisualizarRelatorio::caixaDePaginaEBotoes()
{
    auto r = relatorio(QStringLiteral("Páginas"), QStringLiteral("p"), 45); // 5 pages
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    v.show();
    v.tmrShowTimer();
    // 45 rows at ten per page: four full pages and a fifth with five rows.
    QCOMPARE(v.ppViewer->pageCount(), 5);
    QCOMPARE(v.edtPagina->text(), QStringLiteral("1"));
    // The status gives the current page and the total.
    QCOMPARE(v.Status(), QStringLiteral("Página 1 de 5"));

    v.edtPagina->setText(QStringLiteral("3"));
    QTest::keyClick(v.edtPagina, Qt::Key_Return);
    QCOMPARE(v.ppViewer->currentPage(), 3);
    QCOMPARE(v.Status(), QStringLiteral("Página 3 de 5"));
    v.btnProximaPagina->click();
    QCOMPARE(v.edtPagina->text(), QStringLiteral("4"));
    v.btnUltimaPagina->click();
    QCOMPARE(v.edtPagina->text(), QStringLiteral("5"));
    // Next on the last page stays on the last page.
    v.btnProximaPagina->click();
    QCOMPARE(v.ppViewer->currentPage(), 5);
    v.btnPaginaAnterior->click();
    QCOMPARE(v.edtPagina->text(), QStringLiteral("4"));
    v.btnPrimeiraPagina->click();
    QCOMPARE(v.edtPagina->text(), QStringLiteral("1"));

    // Beyond the last page: the last one.
    v.edtPagina->setText(QStringLiteral("999"));
    QTest::keyClick(v.edtPagina, Qt::Key_Return);
    QCOMPARE(v.ppViewer->currentPage(), 5);
    QCOMPARE(v.edtPagina->text(), QStringLiteral("5"));

    // An empty box is no number: refused, the preview stays where it was.
    v.edtPagina->clear();
    QTest::keyClick(v.edtPagina, Qt::Key_Return);
    QCOMPARE(v.ppViewer->currentPage(), 5);
    // This is the first message of the test; 999 was clamped without one.
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown.first().text, QStringLiteral("'' não é um valor inteiro válido"));
    // Shown as an error, and the window stays open.
    QCOMPARE(m_teste->services.prompter->shown.first().type, MessageType::Error);
    QVERIFY(v.isVisible());
    QVERIFY(v.close());
}

// Closed while its layout is being read, before the pages are laid out:
// the viewer lays nothing out afterwards and says its opening is over.
void TestVisualizarRelatorio::fechadoAntesDaGeracaoNaoGera()
{
    auto r = relatorio(QStringLiteral("Fechado Cedo"), QStringLiteral("f"), 3);
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    v.show();
    int exibido = 0;
    int ocupado = 0;
    // Both counters are connected before the opening starts, so every emission during it is
    // counted.
    connect(&v, &TfrmVisualizarRelatorio::RelatorioExibido, this, [&] { ++exibido; });
    connect(&v, &TfrmVisualizarRelatorio::OcupadoAlterado, this, [&] { ++ocupado; });
    // The reject is queued, not called: it runs from inside tmrShowTimer, the first time the
    // opening lets queued events through.
    QMetaObject::invokeMethod(
        &v, [&] { v.reject(); }, Qt::QueuedConnection);
    v.tmrShowTimer();
    QVERIFY(!v.isVisible());
    // OcupadoAlterado never fired, so the viewer never entered its busy laying-out state.
    QCOMPARE(ocupado, 0);
    QCOMPARE(v.ppViewer->pageCount(), 0);
    // Exibido reports true and RelatorioExibido fired exactly once, although nothing was laid out.
    QVERIFY(v.Exibido());
    QCOMPARE(exibido, 1);
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
}

void TestVisualizarRelatorio::fecharDuranteAGeracaoERecusado()
{
    auto r = relatorio(QStringLiteral("Longo"), QStringLiteral("l"), 400); // 45 pages
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    v.show();
    // Records what the step saw while busy; fechou starts true so that, should the step never run,
    // the check on it fails as well as the one on visto.
    struct Durante
    {
        bool visto = false;
        bool fechou = true;
        bool continuaVisivel = false;
        bool caixasDesabilitadas = false;
        bool cancelarHabilitado = false;
        bool imprimirDesabilitado = false;
    } durante;
    connect(&v, &TfrmVisualizarRelatorio::OcupadoAlterado, this, [&](bool ocupado) {
        // Only the first switch to busy schedules the step; the switch back to idle and any later
        // busy signal are ignored.
        if (!ocupado || durante.visto)
            return;
        // Runs while the pages are laid out, as a click of the user would.
        QMetaObject::invokeMethod(
            &v,
            [&] {
                durante.visto = true;
                // Both close and reject are tried, and neither may hide the window while busy.
                durante.fechou = v.close();
                v.reject();
                durante.continuaVisivel = v.isVisible();
                durante.caixasDesabilitadas = !v.edtZoom->isEnabled() && !v.edtPagina->isEnabled();
                durante.cancelarHabilitado = v.btnCancelar->isEnabled();
                durante.imprimirDesabilitado = !v.btnImprimir->isEnabled();
                // Clicking Cancel while busy ends the opening with nothing shown, as the checks
                // after tmrShowTimer confirm.
                v.btnCancelar->click();
            },
            Qt::QueuedConnection);
    });
    // Cancel is disabled while idle, before the opening.
    QVERIFY(!v.btnCancelar->isEnabled());
    v.tmrShowTimer();
    QVERIFY(durante.visto);
    QVERIFY(!durante.fechou);
    QVERIFY(durante.continuaVisivel);
    QVERIFY(durante.caixasDesabilitadas);
    QVERIFY(durante.cancelarHabilitado);
    QVERIFY(durante.imprimirDesabilitado);

    // Cancelled: idle again, nothing shown, and now the window closes.
    QVERIFY(!v.Ocupado());
    QCOMPARE(v.Status(), QStringLiteral("Relatório cancelado"));
    QCOMPARE(v.ppViewer->pageCount(), 0);
    // Idle again: Cancel is disabled and the zoom box is usable.
    QVERIFY(!v.btnCancelar->isEnabled());
    QVERIFY(v.edtZoom->isEnabled());
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
    // The same close that was refused while busy now succeeds.
    QVERIFY(v.close());
    QVERIFY(!v.isVisible());
}

void TestVisualizarRelatorio::imprimeComODialogo()
{
    auto r = relatorio(QStringLiteral("Impressão"), QStringLiteral("impresso"), 12);
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    v.show();
    v.tmrShowTimer();
    // The fake dialog records how often it was shown and the page count it was given; accept
    // chooses its answer.
    FakePrintDialogs *dialogo = m_teste->services.printDialogs;
    // Declined first: the dialog still receives both pages of the 12 rows, and nothing is printed.
    dialogo->accept = false;
    v.btnImprimir->click();
    QCOMPARE(dialogo->shown, 1);
    QCOMPARE(dialogo->lastPageCount, 2);

    const QString arquivo = m_teste->programa.file(QStringLiteral("impresso.pdf"));
    dialogo->accept = true;
    // Confirmed with an output file, printing writes a PDF there.
    dialogo->outputFile = arquivo;
    v.btnImprimir->click();
    QCOMPARE(dialogo->shown, 2);
    QVERIFY(QFileInfo::exists(arquivo));
    QVERIFY(!v.Ocupado());
    // Once printed, the viewer is idle and back on the status of its first page.
    QCOMPARE(v.Status(), QStringLiteral("Página 1 de 2"));
    const QString texto = textoPdf(arquivo);
    EXIGIR_PROGRAMA("pdftotext", "poppler-utils");
    QVERIFY(texto.contains(QStringLiteral("NOME DA EMPRESA - impresso")));
    QVERIFY(texto.contains(QStringLiteral("Linha 12")));
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    QCOMPARE(texto.count(u'\f'), 2);
}

void TestVisualizarRelatorio::editorValidaEGravaOModelo()
{
    const QString nome = QStringLiteral("Editável");
    auto r = relatorio(nome, QStringLiteral("antes"), 3);
    // The header expression reads [Empresa.TX_NOME], so the company pipeline is added and its
    // table opened before the editor lays out its preview.
    r->addPipeline(s->pplEmpresa.get());
    QVERIFY(s->tblEmpresa->open());
    TfrmEditarRelatorio editor(*r, *s->pplRelatorios);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Editar Relatório"));
    // The editor opens with the report's current layout as text.
    QCOMPARE(editor.memModelo->toPlainText(), r->saveLayout());
    QCOMPARE(editor.ppPrevia->pageCount(), 1);

    // Text that is no layout is refused and nothing is written.
    editor.memModelo->setPlainText(QStringLiteral("{ isto não é um modelo"));
    // AtualizarPrevia reports failure and leaves the preview with zero pages.
    QVERIFY(!editor.AtualizarPrevia());
    QCOMPARE(editor.ppPrevia->pageCount(), 0);
    // Salvar refuses and explains why in one message, whose first line ends in a carriage return.
    QVERIFY(!editor.Salvar());
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QVERIFY(m_teste->services.prompter->shown.first().text.startsWith(
        QStringLiteral("O modelo não foi salvo, pois contém erros:\r")));
    QCOMPARE(linhasModelo(nome), 0);

    // A layout that reads but does not lay out (a pipeline the report lacks) is refused too.
    ReportTemplate semDados = layoutLista(QStringLiteral("x"));
    semDados.detail->items[0].expression = QStringLiteral("[Vendas.TX_NOME]");
    editor.memModelo->setPlainText(ReportSerializer::toText(semDados));
    QVERIFY(!editor.Salvar());
    // Each refusal adds exactly one message.
    QCOMPARE(m_teste->services.prompter->shown.size(), 2);
    QCOMPARE(linhasModelo(nome), 0);

    // A valid one is given to the report and written under its name.
    ReportTemplate depois = layoutLista(QStringLiteral("depois"));
    editor.memModelo->setPlainText(ReportSerializer::toText(depois));
    QVERIFY(editor.AtualizarPrevia());
    QCOMPARE(editor.ppPrevia->pageCount(), 1);
    QVERIFY(editor.Salvar());
    QVERIFY(editor.Salvou());
    // Saving also replaces the layout held by the report.
    QCOMPARE(r->layout(), depois);
    QCOMPARE(linhasModelo(nome), 1);
    QCOMPARE(textoModelo(nome), ReportSerializer::toText(depois));

    // Saving again rewrites the same row.
    depois.detail->height = 50;
    editor.memModelo->setPlainText(ReportSerializer::toText(depois));
    QVERIFY(editor.Salvar());
    QCOMPARE(linhasModelo(nome), 1);
    QCOMPARE(textoModelo(nome), ReportSerializer::toText(depois));
}

void TestVisualizarRelatorio::editarPeloVisualizador()
{
    const QString nome = QStringLiteral("Editado no Visualizador");
    auto r = relatorio(nome, QStringLiteral("antes"), 3);
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    v.show();
    v.tmrShowTimer();
    // The text the editor will save: the same layout, titled "depois".
    const QString novo = ReportSerializer::toText(layoutLista(QStringLiteral("depois")));
    // "Editar" opens the designer; its expert view is the layout's text.
    ModalScript roteiro;
    // Each step receives the next modal window shown, in order. Each step closes its window
    // whatever type it turns out to be, so an unexpected window is closed as well instead of
    // staying open.
    roteiro.then([&](QWidget *janela) {
        if (auto *designer = qobject_cast<TfrmDesenharRelatorio *>(janela)) {
            QCOMPARE(designer->windowTitle(), QStringLiteral("Editar Relatório"));
            // Leaving the designer through the text mode action is what opens the text editor that
            // the second step receives.
            designer->actModoTexto->trigger();
        }
        janela->close();
    });
    roteiro.then([&](QWidget *janela) {
        if (auto *editor = qobject_cast<TfrmEditarRelatorio *>(janela)) {
            editor->memModelo->setPlainText(novo);
            // Save writes the row before the window is closed.
            editor->btnSalvar->click();
        }
        janela->close();
    });
    // The whole script runs inside this click, while the designer and the editor are modal.
    v.btnEditar->click();
    QVERIFY(roteiro.finished());
    // seen holds the object names of the windows the steps received, in order.
    QCOMPARE(roteiro.seen, (QStringList { QStringLiteral("ppDesigner"), QStringLiteral("ppEditorTexto") }));
    QCOMPARE(textoModelo(nome), novo);
    // After saving, the viewer lays the report out again with the new layout.
    QVERIFY(r->document().dump().contains(QStringLiteral("NOME DA EMPRESA - depois")));
    QCOMPARE(v.ppViewer->pageCount(), 1);
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
    QVERIFY(v.close());
}

// A stored layout that prints nothing: "Restaurar modelo padrão" asks, and
// "Sim" stores the layout built into the program and shows the report with
// it. The text editor asks before it saves a layout without items.
void TestVisualizarRelatorio::restauraOModeloPadrao()
{
    const QString nome = QStringLiteral("Esvaziado");
    ReportTemplate vazio = layoutLista(QStringLiteral("x"));
    // Both bands keep their size but lose every item, so the stored layout prints nothing.
    vazio.pageHeader->items.clear();
    vazio.detail->items.clear();
    QVERIFY(s->IBODatabase.execute(
        QStringLiteral("INSERT INTO SIS_RELATORIOS (ID_RELATORIO, TX_RELATORIO, TL_RELATORIO) VALUES (901, ?, ?)"),
        { nome, ReportSerializer::toText(vazio).toUtf8() }));
    auto r = relatorio(nome, QStringLiteral("padrão"), 3);
    // Captured before the viewer loads the stored layout into r, this is the built-in layout that
    // restoring writes.
    const QString embutido = r->saveLayout();
    TfrmVisualizarRelatorio v(*r, *WindowContext::current());
    v.show();
    v.tmrShowTimer();
    QCOMPARE(v.btnRestaurar->text(), QStringLiteral("Restaurar modelo padrão"));
    // The stored empty layout is in use: no detail rows appear.
    QVERIFY(!r->document().dump().contains(QStringLiteral("Linha 1")));
    auto &mensagens = m_teste->services.prompter->shown;

    // answers holds the reply the prompter gives to the next question.
    m_teste->services.prompter->answers = { MessageAnswer::No };
    v.btnRestaurar->click();
    QCOMPARE(mensagens.size(), 1);
    QVERIFY(mensagens.first().text.startsWith(QStringLiteral("Deseja restaurar o modelo padrão deste relatório?")));
    // No leaves the stored layout as it was.
    QCOMPARE(textoModelo(nome), ReportSerializer::toText(vazio));

    m_teste->services.prompter->answers = { MessageAnswer::Yes };
    v.btnRestaurar->click();
    QCOMPARE(mensagens.size(), 2);
    // Yes replaces the text in the same single row, and the report is laid out again with its rows
    // and title.
    QCOMPARE(textoModelo(nome), embutido);
    QCOMPARE(linhasModelo(nome), 1);
    QVERIFY(r->document().dump().contains(QStringLiteral("Linha 1")));
    QVERIFY(r->document().dump().contains(QStringLiteral("NOME DA EMPRESA - padrão")));
    QVERIFY(v.close());

    // The text editor: an empty layout is saved only after "Sim".
    TfrmEditarRelatorio editor(*r, *s->pplRelatorios);
    // The editor opens over r, which now holds the built-in layout.
    editor.memModelo->setPlainText(ReportSerializer::toText(vazio));
    m_teste->services.prompter->answers = { MessageAnswer::No };
    QVERIFY(!editor.Salvar());
    // The editor asks first; No refuses the save and leaves the row alone.
    QCOMPARE(mensagens.size(), 3);
    QVERIFY(mensagens.last().text.startsWith(QStringLiteral("O modelo não tem nenhum item para imprimir")));
    QCOMPARE(textoModelo(nome), embutido);
    m_teste->services.prompter->answers = { MessageAnswer::Yes };
    QVERIFY(editor.Salvar());
    // Yes stores the empty layout anyway.
    QCOMPARE(textoModelo(nome), ReportSerializer::toText(vazio));
    QVERIFY(editor.close());
}

void TestVisualizarRelatorio::relacaoPeloCaminhoCompleto()
{
    // The company name, city and state are set so the header has known text to find in the PDF.
    QVERIFY(s->IBODatabase.execute(QStringLiteral("UPDATE SIS_EMPRESA SET TX_NOME = ?, TX_CIDADE = ?, TX_ESTADO = ?"),
        { QStringLiteral("Quorvant Cobranças Ltda."), QStringLiteral("Belo Horizonte"), QStringLiteral("MG") }));
    // Three clients whose names sort in the order of their IDs.
    const QList<QVariantList> clientes { { 1, "00001", "Ana Souza", "Contagem", "MG", "(31) 3333-0001" },
        { 2, "00002", "Bruno Lima", "Niterói", "RJ", "(21) 2222-0002" },
        { 3, "00003", "Carla Dias", "Santos", "SP", "(13) 3219-0003" } };
    // Each QVariantList is converted to the QVector<QVariant> that execute takes.
    for (const QVariantList &c : clientes)
        QVERIFY(s->IBODatabase.execute(QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, "
                                                      "TX_CIDADE, TX_ESTADO, TX_TELEFONE) VALUES (?, ?, ?, ?, ?, ?)"),
            QVector<QVariant>(c.begin(), c.end())));
    const QString arquivo = m_teste->programa.file(QStringLiteral("relacao.pdf"));
    QString titulo;
    int paginas = -1;
    bool exportado = false;
    ModalScript roteiro;
    // The step may come while the opening lays the pages out: it then acts
    // once they are shown.
    roteiro.then(Visualizador::Ler([&](TfrmVisualizarRelatorio &v) {
        titulo = v.windowTitle();
        paginas = v.ppViewer->pageCount();
        // The PDF is exported from the report the viewer holds, while the viewer is still open.
        exportado = v.relatorio().exportPdf(arquivo);
    }));
    // This dataset is handed to the printing entry point; its rows follow ORDER BY C.TX_NOME.
    Dataset lista(&s->IBODatabase);
    lista.setSql(QStringLiteral("SELECT C.*, C.TX_ENDERECO AS TX_ENDERECO_COMPLETO FROM FSC_CLIENTES C "
                                "ORDER BY C.TX_NOME"));
    QVERIFY(lista.open());
    // Runs the whole path: the entry point opens the viewer, where the script step acts.
    ImprimirRelacaoClientes(*s, lista);
    QVERIFY(roteiro.finished());
    // Only the viewer was shown; no other modal window appeared.
    QCOMPARE(roteiro.seen, QStringList { QStringLiteral("frmVisualizarRelatorio") });
    // On failure the first message's text is printed; value(0) gives an empty one when there is
    // none.
    QVERIFY2(m_teste->services.prompter->shown.isEmpty(), qPrintable(m_teste->services.prompter->shown.value(0).text));
    QCOMPARE(titulo, NomeRelacaoClientes);
    QCOMPARE(paginas, 1);
    QVERIFY(exportado);

    QCOMPARE(linhasModelo(NomeRelacaoClientes), 1);
    // First use stored ModelosClientes::Relacao, serialized as ReportSerializer does.
    QCOMPARE(textoModelo(NomeRelacaoClientes), ReportSerializer::toText(ModelosClientes::Relacao()));
    QVERIFY(!s->tblEmpresa->isActive()); // opened for the report and closed again

    const QString texto = textoPdf(arquivo);
    EXIGIR_PROGRAMA("pdftotext", "poppler-utils");
    // The company name and the title come from the header, the codes, names, cities, states and
    // phones from the rows, and the page counter reads "Página 1 de 1".
    for (const char *esperado : { "Quorvant Cobranças Ltda.", "Relação de Clientes", "00001", "Ana Souza", "Niterói",
             "RJ", "(13) 3219-0003", "Página 1 de 1" })
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    // The first client comes before the second, as the query orders by name.
    QVERIFY(texto.indexOf(QStringLiteral("Ana Souza")) < texto.indexOf(QStringLiteral("Bruno Lima")));
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot in
// declaration order, with init and cleanup around each.
QTEST_MAIN(TestVisualizarRelatorio)
#include "tst_visualizarrelatorio.moc"

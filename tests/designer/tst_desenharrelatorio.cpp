#include "data/Dataset.h"
#include "designer/ReportDataTree.h"
#include "designer/ReportDesignerDocument.h"
#include "designer/ReportDesignerItem.h"
#include "designer/ReportDesignerScene.h"
#include "designer/ReportDesignerView.h"
#include "designer/ReportPropertyPanel.h"
#include "designer/ufrmDesenharRelatorio.h"
#include "framework/ReportPreview.h"
#include "relationship/impressao/ImpressaoRelacaoClientes.h"
#include "relationship/impressao/ModelosClientes.h"
#include "report/DatasetPipeline.h"
#include "report/ReportBands.h"
#include "report/ReportSerializer.h"
#include "report/ReportTemplateStore.h"
#include "system/udtmSistema.h"

#include "support/data/Programas.h"
#include "support/data/TextoPdf.h"
#include "support/system/SistemaTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The report designer on the client list over a real database: a field
// dragged from the data tree onto the detail band, moved and resized with
// the keyboard, its mask changed in the property panel, undone and redone,
// saved to SIS_RELATORIOS and opened again, in the stored text and in the
// PDF; a layout stored before items had ids loads and prints as before; the
// toolbox, alignment, copy and paste; a layout with errors is not saved.
class TestDesenharRelatorio : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void arrastaMoveMudaMascaraSalvaEReabre();
    void modeloGravadoAntesCarregaEImprimeIgual();
    void ferramentasAlinhamentoCopiarColar();
    void propriedadesDaBandaEDaPagina();
    void faixasIncluidasEExcluidas();
    void moveERedimensionaComOMouse();
    void modeloComErroNaoESalvo_data();
    void modeloComErroNaoESalvo();
    void previaComOsDadosReais();
    void modeloVazioPerguntaERestauraOPadrao();
    void tamanhosDeTelaNaoPrendemOLaco_data();
    void tamanhosDeTelaNaoPrendemOLaco();

private:
    std::unique_ptr<Report> relacao();
    int linhasModelo();
    QString textoModelo();
    QString textoPdf(const Report &relatorio);
    int soltar(TfrmDesenharRelatorio &d, const QString &ramo, const QString &folha, QPoint noDetalhe);
    static QList<const ReportItem *> itensDetalhe(const TfrmDesenharRelatorio &d);

    std::unique_ptr<SistemaTeste> m_teste;
    TdtmSistema *s = nullptr;
    std::unique_ptr<Dataset> m_clientes;
    std::unique_ptr<DatasetPipeline> m_linhas;
};

void TestDesenharRelatorio::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    s = m_teste->iniciarVazio();
    const QList<QVariantList> linhas { { 1, "00001", "Ana Souza", "Rua A, 10", "Centro", "Contagem", "MG",
                                           QDate(2024, 3, 15) },
        { 2, "00002", "Bruno Lima", "Rua B, 20", "Icaraí", "Niterói", "RJ", QDate(2023, 11, 2) },
        { 3, "00003", "Carla Dias", "Rua C, 30", "Gonzaga", "Santos", "SP", QDate(2022, 7, 30) } };
    for (const QVariantList &l : linhas) {
        QVERIFY(m_teste->inserir(QStringLiteral("FSC_CLIENTES"),
            { { "ID_CLIENTE", l[0] }, { "CD_CLIENTE", l[1] }, { "TX_NOME", l[2] }, { "TX_ENDERECO", l[3] },
                { "TX_BAIRRO", l[4] }, { "TX_CIDADE", l[5] }, { "TX_ESTADO", l[6] },
                { "DT_CADASTRO", QDateTime(l[7].toDate(), QTime(9, 30)) } }));
    }
    m_clientes = std::make_unique<Dataset>(&s->IBODatabase);
    m_clientes->setSql(QStringLiteral("SELECT C.*, C.TX_ENDERECO AS TX_ENDERECO_COMPLETO FROM FSC_CLIENTES C "
                                      "ORDER BY C.CD_CLIENTE"));
    QVERIFY(m_clientes->open());
    m_linhas = std::make_unique<DatasetPipeline>(*m_clientes, QStringLiteral("Clientes"));
    QVERIFY(s->tblEmpresa->open());
}

void TestDesenharRelatorio::cleanup()
{
    m_linhas.reset();
    m_clientes.reset();
    m_teste.reset();
}

std::unique_ptr<Report> TestDesenharRelatorio::relacao()
{
    auto r = std::make_unique<Report>(NomeRelacaoClientes);
    r->layout() = ModelosClientes::Relacao();
    r->addPipeline(s->pplEmpresa.get());
    r->addPipeline(s->pplSistema.get());
    r->addPipeline(m_linhas.get());
    return r;
}

int TestDesenharRelatorio::linhasModelo()
{
    return s->IBODatabase
        .selectRow(
            QStringLiteral("SELECT COUNT(*) FROM SIS_RELATORIOS WHERE TX_RELATORIO = ?"), { NomeRelacaoClientes })
        .value(0)
        .toInt();
}

QString TestDesenharRelatorio::textoModelo()
{
    return QString::fromUtf8(
        s->IBODatabase
            .selectRow(QStringLiteral("SELECT TL_RELATORIO FROM SIS_RELATORIOS WHERE TX_RELATORIO = ?"),
                { NomeRelacaoClientes })
            .value(0)
            .toByteArray());
}

QString TestDesenharRelatorio::textoPdf(const Report &relatorio)
{
    const QString arquivo = m_teste->programa.file(QStringLiteral("relacao.pdf"));
    if (!relatorio.exportPdf(arquivo))
        return QStringLiteral("(PDF não gravado)");
    return TextoPdf::Ler(arquivo);
}

QList<const ReportItem *> TestDesenharRelatorio::itensDetalhe(const TfrmDesenharRelatorio &d)
{
    QList<const ReportItem *> itens;
    for (const ReportItem &item : d.documento().layout().detail->items)
        itens << &item;
    return itens;
}

// Drags a leaf of the data tree and drops it on the sheet's view at a point
// of the detail band, as the mouse would; the id of the item made.
int TestDesenharRelatorio::soltar(TfrmDesenharRelatorio &d, const QString &ramo, const QString &folha, QPoint noDetalhe)
{
    ReportDataTree &arvore = *d.treDados;
    QTreeWidgetItem *campo = arvore.find(ramo, folha);
    if (!campo)
        return -1;
    arvore.setCurrentItem(campo);
    std::unique_ptr<QMimeData> dados(arvore.model()->mimeData(arvore.selectionModel()->selectedIndexes()));
    if (!dados)
        return -2;
    const auto faixa = d.cena().strips().of(ReportBandPlace { ReportBandRole::Detail, -1 });
    ReportDesignerView &vista = *d.gvDesenho;
    vista.setZoom(2.0); // a pixel is less than a grid step
    vista.centerOn(QPointF(d.cena().strips().left() + noDetalhe.x(), faixa->top + noDetalhe.y()));
    const QPoint ponto
        = vista.mapFromScene(QPointF(d.cena().strips().left() + noDetalhe.x() + 0.5, faixa->top + noDetalhe.y() + 0.5));
    const int antes = ReportBands::lastId(d.documento().layout());
    QDragEnterEvent entrar(ponto, Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vista.viewport(), &entrar);
    if (!entrar.isAccepted())
        return -3;
    QDragMoveEvent mover(ponto, Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vista.viewport(), &mover);
    QDropEvent soltura(ponto, Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vista.viewport(), &soltura);
    const int depois = ReportBands::lastId(d.documento().layout());
    return depois > antes ? depois : 0;
}

void TestDesenharRelatorio::arrastaMoveMudaMascaraSalvaEReabre()
{
    auto r = relacao();
    const int itensOriginais = int(r->layout().detail->items.size());
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Editar Relatório"));
    QCOMPARE(d.objectName(), QStringLiteral("ppDesigner"));

    // The register date dropped on the free end of the detail's second line.
    const int id = soltar(d, QStringLiteral("Clientes"), QStringLiteral("DT_CADASTRO"), QPoint(2400, 50));
    QVERIFY2(id > 0, qPrintable(QString::number(id)));
    QCOMPARE(int(itensDetalhe(d).size()), itensOriginais + 1);
    const ReportItem *novo = d.documento().item(id);
    QCOMPARE(novo->expression, QStringLiteral("[Clientes.DT_CADASTRO]"));
    QCOMPARE(QRect(novo->x, novo->y, novo->width, novo->height), QRect(2400, 50, 400, 50));
    QCOMPARE(d.documento().selection(), QList<int> { id });
    QVERIFY(d.cena().itemOf(id));
    QVERIFY(d.pnlPropriedades->title().startsWith(QStringLiteral("Texto #%1 (Detalhe)").arg(id)));

    // Three grid steps right, one up; ten narrower, one lower.
    ReportDesignerView &vista = *d.gvDesenho;
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&vista, Qt::Key_Right);
    QTest::keyClick(&vista, Qt::Key_Up);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&vista, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&vista, Qt::Key_Up, Qt::ShiftModifier);
    novo = d.documento().item(id);
    QCOMPARE(QRect(novo->x, novo->y, novo->width, novo->height), QRect(2430, 40, 300, 40));

    // The mask typed in the property panel.
    const QString mascara = QStringLiteral("dd' de 'mmmm' de 'yyyy");
    auto *editor = qobject_cast<QComboBox *>(d.pnlPropriedades->editor(QStringLiteral("mask")));
    QVERIFY(editor);
    QCOMPARE(editor->currentText(), QString());
    QVERIFY(editor->findText(QStringLiteral("dd/mm/yyyy")) >= 0);
    editor->lineEdit()->setText(mascara);
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    QCOMPARE(d.documento().item(id)->mask, mascara);

    // Undo and redo, step by step.
    d.actDesfazer->trigger();
    QCOMPARE(d.documento().item(id)->mask, QString());
    d.actDesfazer->trigger();
    QCOMPARE(d.documento().item(id)->height, 50);
    d.actRefazer->trigger();
    d.actRefazer->trigger();
    novo = d.documento().item(id);
    QCOMPARE(novo->mask, mascara);
    QCOMPARE(QRect(novo->x, novo->y, novo->width, novo->height), QRect(2430, 40, 300, 40));
    auto *mostrado = qobject_cast<QComboBox *>(d.pnlPropriedades->editor(QStringLiteral("mask")));
    QCOMPARE(mostrado->currentText(), mascara);

    // Saved: the stored text has the item with its id and mask.
    QCOMPARE(linhasModelo(), 0);
    d.btnSalvar->click();
    QVERIFY2(d.Salvou(), qPrintable(d.Erro()));
    QCOMPARE(linhasModelo(), 1);
    const QString texto = textoModelo();
    QVERIFY2(
        texto.contains(QStringLiteral(R"({"type": "text", "id": %1, "x": 243, "y": 4, "width": 30, "height": 4, )"
                                      R"("expression": "[Clientes.DT_CADASTRO]", "mask": "dd' de 'mmmm' de 'yyyy"})")
                           .arg(id)),
        qPrintable(texto));
    QCOMPARE(r->layout(), d.documento().layout());
    QVERIFY(d.close());
    QVERIFY(m_teste->services.prompter->shown.isEmpty());

    // Opened again, the report loads the stored layout; the PDF shows the dates so written.
    auto outro = relacao();
    QCOMPARE(s->pplRelatorios->loadOrCreate(*outro), ReportTemplateStore::Outcome::Loaded);
    TfrmDesenharRelatorio reaberto(*outro, *s->pplRelatorios);
    const ReportItem *lido = reaberto.documento().item(id);
    QVERIFY(lido);
    QCOMPARE(lido->mask, mascara);
    QCOMPARE(reaberto.documento().layout(), outro->layout());
    QVERIFY(outro->generate());
    const QString pdf = textoPdf(*outro);
    EXIGIR_PROGRAMA("pdftotext", "poppler-utils");
    QVERIFY2(pdf.contains(QStringLiteral("15 de março de 2024")), qPrintable(pdf));
    QVERIFY(pdf.contains(QStringLiteral("2 de novembro de 2023")));
    QVERIFY(pdf.contains(QStringLiteral("Ana Souza")));
}

// A layout stored by an earlier version (no item ids) loads, prints the
// same pages and, opened in the designer and closed unchanged, stays as it
// was stored.
void TestDesenharRelatorio::modeloGravadoAntesCarregaEImprimeIgual()
{
    const QString antigo = ReportSerializer::toText(ModelosClientes::Relacao());
    QVERIFY(!antigo.contains(QStringLiteral("\"id\"")));
    QVERIFY(m_teste->inserir(QStringLiteral("SIS_RELATORIOS"),
        { { "ID_RELATORIO", 1 }, { "TX_RELATORIO", NomeRelacaoClientes }, { "TL_RELATORIO", antigo.toUtf8() } }));
    auto embutido = relacao();
    QVERIFY(embutido->generate());
    auto r = relacao();
    r->layout() = ReportTemplate();
    QCOMPARE(s->pplRelatorios->loadOrCreate(*r), ReportTemplateStore::Outcome::Loaded);
    QVERIFY(r->generate());
    QCOMPARE(r->document().dump(), embutido->document().dump());
    QCOMPARE(textoPdf(*r), textoPdf(*embutido));

    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    QVERIFY(!ReportBands::findItem(const_cast<ReportTemplate &>(d.documento().layout()), 0));
    QVERIFY(ReportBands::lastId(d.documento().layout()) > 0);
    QVERIFY(d.documento().history().isClean());
    QVERIFY(d.close());
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
    QCOMPARE(textoModelo(), antigo);
}

void TestDesenharRelatorio::ferramentasAlinhamentoCopiarColar()
{
    auto r = relacao();
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    d.show();
    ReportDesignerDocument &doc = d.documento();
    doc.selectBand(ReportBandPlace { ReportBandRole::Detail, -1 });
    const int antes = int(itensDetalhe(d).size());
    const std::pair<QAction *, ReportItem::Kind> ferramentas[]
        = { { d.actTexto, ReportItem::Kind::Text }, { d.actLinha, ReportItem::Kind::Line },
              { d.actRetangulo, ReportItem::Kind::Box }, { d.actImagem, ReportItem::Kind::Image },
              { d.actCodigoBarras, ReportItem::Kind::Barcode }, { d.actPix, ReportItem::Kind::Pix } };
    QList<int> feitos;
    for (const auto &[acao, tipo] : ferramentas) {
        doc.selectBand(ReportBandPlace { ReportBandRole::Detail, -1 });
        acao->trigger();
        QCOMPARE(doc.selection().size(), 1);
        QCOMPARE(doc.item(doc.selection().first())->kind, tipo);
        feitos << doc.selection().first();
    }
    QCOMPARE(int(itensDetalhe(d).size()), antes + 6);
    // A new Pix item is as small as a printed Pix may be, and previews.
    QCOMPARE(doc.item(feitos[5])->width, ReportItem::MinimumPixSide);
    QVERIFY2(d.AtualizarPrevia(), qPrintable(d.lblSituacao->text()));

    // The field tool takes the field chosen in the tree.
    d.treDados->setCurrentItem(d.treDados->find(QStringLiteral("Sistema"), QStringLiteral("Página N de M")));
    d.actCampo->trigger();
    QCOMPARE(
        doc.item(doc.selection().first())->expression, QStringLiteral("'Página ' + [Page] + ' de ' + [PageCount]"));

    // Aligned and sized like the first selected.
    doc.select({ feitos[2], feitos[0] });
    QVERIFY(!doc.resizeSelection(0, 0));
    doc.select({ feitos[2] });
    doc.moveSelection(300, 20);
    doc.select({ feitos[2], feitos[0], feitos[3] });
    d.actAlinharEsquerda->trigger();
    d.actAlinharTopo->trigger();
    d.actMesmaLargura->trigger();
    d.actMesmaAltura->trigger();
    const ReportItem referencia = *doc.item(feitos[2]);
    for (int id : { feitos[0], feitos[3] }) {
        const ReportItem *i = doc.item(id);
        QCOMPARE(QRect(i->x, i->y, i->width, i->height),
            QRect(referencia.x, referencia.y, referencia.width, referencia.height));
    }
    d.actAlinharDireita->trigger();
    d.actAlinharBase->trigger();
    QCOMPARE(doc.item(feitos[0])->x + doc.item(feitos[0])->width, referencia.x + referencia.width);

    // Copied and pasted: new ids, a grid step away, selected.
    const int total = int(itensDetalhe(d).size());
    d.actCopiar->trigger();
    d.actColar->trigger();
    QCOMPARE(int(itensDetalhe(d).size()), total + 3);
    QCOMPARE(doc.selection().size(), 3);
    for (int id : doc.selection())
        QVERIFY(!feitos.contains(id));
    QCOMPARE(doc.item(doc.selection().first())->x, referencia.x + doc.grid());

    // Deleted with the key, brought back by undo.
    QTest::keyClick(d.gvDesenho, Qt::Key_Delete);
    QCOMPARE(int(itensDetalhe(d).size()), total);
    QVERIFY(doc.selection().isEmpty());
    d.actDesfazer->trigger();
    QCOMPARE(int(itensDetalhe(d).size()), total + 3);
    QCOMPARE(doc.selection().size(), 3);
    d.actExcluir->trigger();
    QCOMPARE(int(itensDetalhe(d).size()), total);

    // Closing with changes not saved asks; "No" keeps the window open.
    m_teste->services.prompter->answers = { MessageAnswer::No, MessageAnswer::Yes };
    QVERIFY(!d.close());
    QVERIFY(d.close());
    QCOMPARE(m_teste->services.prompter->shown.size(), 2);
    QCOMPARE(linhasModelo(), 0);
}

// "Faixas" puts a summary in and takes the page header out with its items;
// undo brings them back, and the menu follows the template.
void TestDesenharRelatorio::faixasIncluidasEExcluidas()
{
    auto r = relacao();
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    d.show();
    ReportDesignerDocument &doc = d.documento();
    auto *menu = d.findChild<QMenu *>(QStringLiteral("mnuFaixas"));
    QVERIFY(menu);
    const auto acao = [menu](const QString &texto) {
        for (QAction *a : menu->actions())
            if (a->text() == texto)
                return a;
        return static_cast<QAction *>(nullptr);
    };
    QAction *resumo = acao(QStringLiteral("Resumo"));
    QAction *cabecalho = acao(QStringLiteral("Cabeçalho da página"));
    QVERIFY(resumo && cabecalho);
    QVERIFY(!doc.layout().summary && !resumo->isChecked());
    QVERIFY(doc.layout().pageHeader && cabecalho->isChecked());
    const std::size_t itensCabecalho = doc.layout().pageHeader->items.size();
    QVERIFY(itensCabecalho > 0);

    resumo->trigger();
    QVERIFY(doc.layout().summary && doc.layout().summary->items.empty());
    QVERIFY(d.cena().strips().of(ReportBandPlace { ReportBandRole::Summary, -1 }));
    QVERIFY(resumo->isChecked());

    cabecalho->trigger();
    QVERIFY(!doc.layout().pageHeader);
    QVERIFY(!cabecalho->isChecked());
    QVERIFY(!d.cena().strips().of(ReportBandPlace { ReportBandRole::PageHeader, -1 }));

    doc.history().undo();
    QVERIFY(doc.layout().pageHeader);
    QCOMPARE(doc.layout().pageHeader->items.size(), itensCabecalho);
    QVERIFY(cabecalho->isChecked());
    doc.history().undo();
    QVERIFY(!doc.layout().summary && !resumo->isChecked());
    QVERIFY(!doc.setBandPresent(ReportBandRole::Detail, false)); // the detail always stays
}

void TestDesenharRelatorio::propriedadesDaBandaEDaPagina()
{
    auto r = relacao();
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    d.show();
    ReportDesignerDocument &doc = d.documento();
    ReportPropertyPanel &painel = *d.pnlPropriedades;

    // A click on the detail band away from its items selects the band.
    const auto faixa = d.cena().strips().of(ReportBandPlace { ReportBandRole::Detail, -1 });
    ReportDesignerView &vista = *d.gvDesenho;
    vista.setZoom(2.0);
    const QPointF noDetalhe(d.cena().strips().left() + 2700, faixa->top + 30);
    vista.centerOn(noDetalhe);
    QTest::mouseClick(vista.viewport(), Qt::LeftButton, {}, vista.mapFromScene(noDetalhe));
    QCOMPARE(doc.focus(), ReportDesignerDocument::Focus::Band);
    QCOMPARE(painel.title(), QStringLiteral("Banda: Detalhe"));
    auto *manter = qobject_cast<QCheckBox *>(painel.editor(QStringLiteral("keepTogether")));
    QVERIFY(manter);
    manter->click();
    QVERIFY(doc.layout().detail->keepTogether);
    auto *altura = qobject_cast<QDoubleSpinBox *>(painel.editor(QStringLiteral("height")));
    altura->setValue(12.0);
    Q_EMIT altura->editingFinished();
    QCOMPARE(doc.layout().detail->height, 120);
    auto *colunas = painel.editor(QStringLiteral("columns.count"));
    QVERIFY(colunas);

    // Outside the bands: the page.
    doc.selectPage();
    QCOMPARE(painel.title(), QStringLiteral("Página"));
    auto *orientacao = qobject_cast<QComboBox *>(painel.editor(QStringLiteral("orientation")));
    QCOMPARE(orientacao->currentText(), QStringLiteral("Paisagem"));
    auto *margem = qobject_cast<QDoubleSpinBox *>(painel.editor(QStringLiteral("margins.left")));
    margem->setValue(15.0);
    Q_EMIT margem->editingFinished();
    QCOMPARE(doc.layout().page.marginLeft, 150);
    QCOMPARE(d.cena().strips().left(), 150);
    QCOMPARE(doc.history().count(), 3);
    while (doc.history().canUndo())
        d.actDesfazer->trigger();
    QCOMPARE(doc.layout(), [&] {
        ReportTemplate t = ModelosClientes::Relacao();
        ReportBands::assignIds(t);
        return t;
    }());
    m_teste->services.prompter->answers = { MessageAnswer::Yes };
}

// Dragging an item moves it, dragging its corner handle resizes it, both
// snapped to the grid and one step of the history each.
void TestDesenharRelatorio::moveERedimensionaComOMouse()
{
    auto r = relacao();
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    d.show();
    ReportDesignerDocument &doc = d.documento();
    const int id = doc.addItem(ReportItem::Kind::Text, ReportBandPlace { ReportBandRole::Detail, -1 }, QPoint(2400, 0),
        QStringLiteral("[Clientes.TX_NOME]"));
    ReportDesignerView &vista = *d.gvDesenho;
    vista.setZoom(2.0);
    const int left = d.cena().strips().left();
    const int top = d.cena().strips().of(ReportBandPlace { ReportBandRole::Detail, -1 })->top;
    const auto ponto = [&](double x, double y) { return vista.mapFromScene(QPointF(left + x, top + y)); };
    vista.centerOn(QPointF(left + 2600, top));
    QTest::mousePress(vista.viewport(), Qt::LeftButton, {}, ponto(2600, 25));
    QTest::mouseMove(vista.viewport(), ponto(2703, 56));
    QTest::mouseRelease(vista.viewport(), Qt::LeftButton, {}, ponto(2703, 56));
    const ReportItem *i = doc.item(id);
    QCOMPARE(QRect(i->x, i->y, i->width, i->height), QRect(2500, 30, 400, 50));
    QCOMPARE(doc.selection(), QList<int> { id });

    QTest::mousePress(vista.viewport(), Qt::LeftButton, {}, ponto(2900, 80));
    QTest::mouseMove(vista.viewport(), ponto(2802, 101));
    QTest::mouseRelease(vista.viewport(), Qt::LeftButton, {}, ponto(2802, 101));
    i = doc.item(id);
    QCOMPARE(QRect(i->x, i->y, i->width, i->height), QRect(2500, 30, 300, 70));
    QCOMPARE(doc.history().count(), 3);

    // A click without a drag changes nothing.
    QTest::mouseClick(vista.viewport(), Qt::LeftButton, {}, ponto(2650, 60));
    QCOMPARE(doc.history().count(), 3);
    m_teste->services.prompter->answers = { MessageAnswer::Yes };
}

void TestDesenharRelatorio::modeloComErroNaoESalvo_data()
{
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<QString>("erro");
    QTest::newRow("pipeline que o relatório não tem") << QStringLiteral("[Vendas.TX_NOME]") << QString();
    QTest::newRow("parênteses sem fim") << QString(14000, u'(') + QStringLiteral("1") + QString(14000, u')')
                                        << QStringLiteral("a expressão tem mais de 200 níveis de parênteses");
}

// Saving refuses a layout that does not lay out: the item at fault is
// selected, the message names it, nothing is written.
void TestDesenharRelatorio::modeloComErroNaoESalvo()
{
    QFETCH(QString, expressao);
    QFETCH(QString, erro);
    auto r = relacao();
    const ReportTemplate original = r->layout();
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    ReportDesignerDocument &doc = d.documento();
    const int id = doc.addItem(
        ReportItem::Kind::Text, ReportBandPlace { ReportBandRole::Detail, -1 }, QPoint(2500, 0), expressao);
    doc.selectPage();
    QVERIFY(!d.Salvar());
    QVERIFY2(d.lblSituacao->text().contains(erro), qPrintable(d.lblSituacao->text()));
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    const QString mensagem = m_teste->services.prompter->shown.first().text;
    QVERIFY(mensagem.startsWith(QStringLiteral("O modelo não foi salvo, pois contém erros:\r")));
    QVERIFY2(mensagem.contains(QStringLiteral("(#%1)").arg(id)), qPrintable(mensagem));
    QVERIFY2(mensagem.contains(erro), qPrintable(mensagem));
    QCOMPARE(doc.selection(), QList<int> { id });
    QCOMPARE(linhasModelo(), 0);
    QCOMPARE(r->layout(), original);
    m_teste->services.prompter->answers = { MessageAnswer::Yes };
}

// The preview page lays the designed layout out with the report's rows and
// follows every change while it is shown.
void TestDesenharRelatorio::previaComOsDadosReais()
{
    auto r = relacao();
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    d.show();
    d.pgcDesenho->setCurrentIndex(1);
    QCOMPARE(d.ppPrevia->pageCount(), 1);
    QVERIFY(d.lblSituacao->text().startsWith(QStringLiteral("Modelo válido: 1 página")));
    QVERIFY(d.treDados->find(QStringLiteral("Empresa"), QStringLiteral("TX_NOME")));
    QVERIFY(d.treDados->find(QStringLiteral("Sistema"), QStringLiteral("Data")));
    d.documento().selectBand(ReportBandPlace { ReportBandRole::Detail, -1 });
    QVERIFY(d.documento().setBandProperty(QStringLiteral("startNewPage"), true));
    QCOMPARE(d.ppPrevia->pageCount(), 3);
    QVERIFY(d.lblSituacao->text().startsWith(QStringLiteral("Modelo válido: 3 página")));
    d.actDesfazer->trigger();
    QCOMPARE(d.ppPrevia->pageCount(), 1);
}

// A layout emptied of its items is saved only when the user says so;
// "Restaurar modelo padrão" asks, then brings back and stores the layout
// built into the program.
void TestDesenharRelatorio::modeloVazioPerguntaERestauraOPadrao()
{
    auto r = relacao();
    const ReportTemplate embutido = r->layout();
    QCOMPARE(s->pplRelatorios->loadOrCreate(*r), ReportTemplateStore::Outcome::Created);
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    QCOMPARE(d.btnRestaurar->text(), QStringLiteral("Restaurar modelo padrão"));
    ReportTemplate vazio = d.documento().layout();
    ReportBands::forEach(vazio, [](const ReportBandPlace &, ReportBand &faixa) { faixa.items.clear(); });
    QVERIFY(d.documento().replace(vazio, QStringLiteral("Esvaziar")));
    auto &perguntas = m_teste->services.prompter->shown;

    m_teste->services.prompter->answers = { MessageAnswer::No };
    QVERIFY(!d.Salvar());
    QCOMPARE(perguntas.size(), 1);
    QVERIFY2(perguntas.last().text.startsWith(QStringLiteral("O modelo não tem nenhum item para imprimir")),
        qPrintable(perguntas.last().text));
    QCOMPARE(textoModelo(), ReportSerializer::toText(embutido));
    QCOMPARE(r->layout(), embutido);

    m_teste->services.prompter->answers = { MessageAnswer::Yes };
    QVERIFY(d.Salvar());
    QCOMPARE(perguntas.size(), 2);
    QCOMPARE(textoModelo(), ReportSerializer::toText(vazio));

    // "No" keeps the empty layout; "Yes" stores the built-in one again.
    m_teste->services.prompter->answers = { MessageAnswer::No };
    d.btnRestaurar->click();
    QCOMPARE(perguntas.size(), 3);
    QVERIFY(perguntas.last().text.startsWith(QStringLiteral("Deseja restaurar o modelo padrão deste relatório?")));
    QCOMPARE(textoModelo(), ReportSerializer::toText(vazio));
    m_teste->services.prompter->answers = { MessageAnswer::Yes };
    d.btnRestaurar->click();
    QCOMPARE(perguntas.size(), 4);
    QCOMPARE(d.lblSituacao->text(), QStringLiteral("Modelo padrão restaurado."));
    ReportTemplate numerado = embutido;
    ReportBands::assignIds(numerado);
    QCOMPARE(d.documento().layout(), numerado);
    QCOMPARE(r->layout(), numerado);
    QCOMPARE(linhasModelo(), 1);
    ReportTemplate gravado;
    QVERIFY(ReportSerializer::fromText(textoModelo(), gravado));
    QCOMPARE(gravado, numerado);
    QVERIFY(d.documento().history().isClean());

    // The report opened again later still knows its built-in layout.
    auto outro = relacao();
    QCOMPARE(s->pplRelatorios->loadOrCreate(*outro), ReportTemplateStore::Outcome::Loaded);
    QCOMPARE(outro->builtInLayout(), embutido);
    QVERIFY(d.close());
}

void TestDesenharRelatorio::tamanhosDeTelaNaoPrendemOLaco_data()
{
    QTest::addColumn<QSize>("tela");
    for (const QSize tela : { QSize(1024, 768), QSize(1280, 800), QSize(1280, 1024), QSize(1366, 768), QSize(1440, 900),
             QSize(1600, 900), QSize(1680, 1050), QSize(1920, 1080) })
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()))) << tela;
}

// The sheet fills the view's width. At some window sizes a scroll bar that
// came and went with the sheet's height changed that width over and over,
// and the program stopped answering. At every size (and every height a
// pixel apart around it) the view settles: after the window is laid out,
// the event loop runs dry with no new resize of the sheet's view.
void TestDesenharRelatorio::tamanhosDeTelaNaoPrendemOLaco()
{
    QFETCH(QSize, tela);
    auto r = relacao();
    TfrmDesenharRelatorio d(*r, *s->pplRelatorios);
    d.setWindowState(Qt::WindowNoState);
    d.resize(tela);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    struct Contador : QObject
    {
        int redimensionamentos = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Resize)
                ++redimensionamentos;
            return false;
        }
    } contador;
    d.gvDesenho->viewport()->installEventFilter(&contador);
    d.gvDesenho->installEventFilter(&contador);
    const auto assentou = [&] {
        // A layout loop keeps posting work: rounds of the event loop never
        // stop bringing resizes. Each round gives up after a while, so that
        // a loop fails the test instead of hanging it.
        for (int rodada = 0; rodada < 20; ++rodada)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        const int antes = contador.redimensionamentos;
        for (int rodada = 0; rodada < 10; ++rodada)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        return contador.redimensionamentos == antes;
    };
    QVERIFY(assentou());
    for (int altura = tela.height() - 40; altura <= tela.height() + 40; altura += 1) {
        d.resize(tela.width(), altura);
        QVERIFY2(assentou(), qPrintable(QStringLiteral("altura %1").arg(altura)));
    }
    // The sheet still fills the view's width.
    const QRectF folha = d.gvDesenho->mapFromScene(d.cena().sceneRect()).boundingRect();
    QVERIFY2(folha.width() <= d.gvDesenho->viewport()->width(), qPrintable(QString::number(folha.width())));
    QVERIFY(folha.width() >= d.gvDesenho->viewport()->width() - 8);
    m_teste->services.prompter->answers = { MessageAnswer::Yes };
}

QTEST_MAIN(TestDesenharRelatorio)
#include "tst_desenharrelatorio.moc"

/*
 * Runs the report designer dialog around one ReportDesignerDocument, which holds the layout being
 * edited. The scene draws that layout, the property panel edits its selection, and the toolbar
 * actions call its editing methods and undo stack. m_previa is a second Report, built from the
 * edited report, that lays out the current layout for the preview tab and for the check made
 * before saving. Only a layout that generates without errors reaches the template store. The undo
 * stack's clean state marks the last layout saved or brought back from text mode, and done asks
 * before anything else is discarded.
 */
#include "designer/ufrmDesenharRelatorio.h"

#include "designer/ReportDataTree.h"
#include "designer/ReportDesignerDocument.h"
#include "designer/ReportDesignerScene.h"
#include "designer/ReportDesignerView.h"
#include "designer/ReportPropertyPanel.h"
#include "framework/ModeloPadrao.h"
#include "framework/ReportPreview.h"
#include "framework/services/Services.h"
#include "framework/ufrmEditarRelatorio.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "report/ReportBands.h"
#include "report/ReportTemplateStore.h"
#include "ui_ufrmDesenharRelatorio.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmDesenharRelatorio::TfrmDesenharRelatorio(Report &relatorio, ReportTemplateStore &modelos, QWidget *parent)
    : QDialog(parent)
    , m_relatorio(relatorio)
    , m_modelos(modelos)
    , m_previa(relatorio)
    , m_ui(std::make_unique<Ui::TfrmDesenharRelatorio>())
    , m_documento(new ReportDesignerDocument(this))
{
    m_ui->setupUi(this);
    // The public member pointers mirror the widgets that setupUi created, so code outside the
    // dialog can reach them by name.
    treDados = m_ui->treDados;
    pgcDesenho = m_ui->pgcDesenho;
    gvDesenho = m_ui->gvDesenho;
    ppPrevia = m_ui->ppPrevia;
    pnlPropriedades = m_ui->pnlPropriedades;
    lblSituacao = m_ui->lblSituacao;
    btnRestaurar = m_ui->btnRestaurar;
    btnSalvar = m_ui->btnSalvar;
    btnFechar = m_ui->btnFechar;
    setWindowFlags(FlagsJanelaRelatorio);
    setWindowState(Qt::WindowMaximized);
    relatorio.keepBuiltInLayout();
    m_documento->load(relatorio.layout());
    // The scene is built from the document after load, so it starts with the report's layout.
    m_cena = new ReportDesignerScene(*m_documento, this);
    m_ui->gvDesenho->setScene(m_cena);
    m_ui->treDados->setReport(relatorio);
    m_ui->pnlPropriedades->setDocument(m_documento);
    // Only the middle pane (drawing and preview) grows when the window is resized. Its initial
    // share is 900 of 210 + 900 + 380 = 1490.
    m_ui->splPrincipal->setStretchFactor(0, 0);
    m_ui->splPrincipal->setStretchFactor(1, 1);
    m_ui->splPrincipal->setStretchFactor(2, 0);
    m_ui->splPrincipal->setSizes({ 210, 900, 380 });
    // The toolbar needs m_documento, the view and the layout from setupUi, all of which are set
    // above.
    CriarFerramentas();

    connect(m_ui->btnRestaurar, &QPushButton::clicked, this, &TfrmDesenharRelatorio::RestaurarPadrao);
    connect(m_ui->btnSalvar, &QPushButton::clicked, this, &TfrmDesenharRelatorio::Salvar);
    connect(m_ui->btnFechar, &QPushButton::clicked, this, &TfrmDesenharRelatorio::close);
    // Index 1 of pgcDesenho is the preview tab. It is laid out when shown and, through the next
    // connect, after each change while it is showing; a hidden preview is never regenerated.
    connect(m_ui->pgcDesenho, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1)
            AtualizarPrevia();
    });
    connect(m_documento, &ReportDesignerDocument::changed, this, [this] {
        if (m_ui->pgcDesenho->currentIndex() == 1)
            AtualizarPrevia();
    });
    m_ui->gvDesenho->setFocus();
}

TfrmDesenharRelatorio::~TfrmDesenharRelatorio() = default;

QAction *TfrmDesenharRelatorio::Acao(const char *nome, const QString &texto, const QString &dica)
{
    // Actions go on the toolbar in the order they are created, and the object name lets each one
    // be found with findChild.
    auto *acao = new QAction(texto, this);
    acao->setObjectName(QLatin1String(nome));
    if (!dica.isEmpty())
        acao->setToolTip(dica);
    tbrFerramentas->addAction(acao);
    return acao;
}

void TfrmDesenharRelatorio::CriarFerramentas()
{
    tbrFerramentas = new QToolBar(this);
    tbrFerramentas->setObjectName(QStringLiteral("tbrFerramentas"));
    tbrFerramentas->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, tbrFerramentas);
    // Short captions keep the toolbar narrow; what would be undone or
    // redone goes to the tooltip.
    QUndoStack &historico = m_documento->history();
    // Undo and Redo start disabled and then follow canUndoChanged and canRedoChanged.
    actDesfazer = Acao("actDesfazer", QStringLiteral("Desfazer"), {});
    actDesfazer->setShortcut(QKeySequence::Undo);
    actDesfazer->setEnabled(false);
    connect(actDesfazer, &QAction::triggered, &historico, &QUndoStack::undo);
    connect(&historico, &QUndoStack::canUndoChanged, actDesfazer, &QAction::setEnabled);
    // The actions themselves, not the window: the history tells its texts
    // once more as it goes with the window's children.
    connect(&historico, &QUndoStack::undoTextChanged, actDesfazer,
        [acao = actDesfazer](const QString &texto) { acao->setToolTip(QStringLiteral("Desfazer ") + texto); });
    actRefazer = Acao("actRefazer", QStringLiteral("Refazer"), {});
    actRefazer->setShortcut(QKeySequence::Redo);
    actRefazer->setEnabled(false);
    connect(actRefazer, &QAction::triggered, &historico, &QUndoStack::redo);
    connect(&historico, &QUndoStack::canRedoChanged, actRefazer, &QAction::setEnabled);
    connect(&historico, &QUndoStack::redoTextChanged, actRefazer,
        [acao = actRefazer](const QString &texto) { acao->setToolTip(QStringLiteral("Refazer ") + texto); });
    tbrFerramentas->addSeparator();
    actTexto = Acao("actTexto", QStringLiteral("Texto"), {});
    actCampo = Acao("actCampo", QStringLiteral("Campo"), QStringLiteral("O campo escolhido na árvore de dados"));
    actLinha = Acao("actLinha", QStringLiteral("Linha"), {});
    actRetangulo = Acao("actRetangulo", QStringLiteral("Retângulo"), {});
    actImagem = Acao("actImagem", QStringLiteral("Imagem"), {});
    actCodigoBarras
        = Acao("actCodigoBarras", QStringLiteral("Cód. barras"), QStringLiteral("Código de barras intercalado 2 de 5"));
    actPix = Acao("actPix", QStringLiteral("Pix"), QStringLiteral("QR Code do Pix com o Pix Copia e Cola"));
    tbrFerramentas->addSeparator();
    // Alignment and size actions take the first selected item as the reference.
    const QString comoPrimeiro = QStringLiteral(" do primeiro item selecionado");
    actAlinharEsquerda
        = Acao("actAlinharEsquerda", QStringLiteral("Esquerda"), QStringLiteral("Alinhar à esquerda") + comoPrimeiro);
    actAlinharDireita
        = Acao("actAlinharDireita", QStringLiteral("Direita"), QStringLiteral("Alinhar à direita") + comoPrimeiro);
    actAlinharTopo = Acao("actAlinharTopo", QStringLiteral("Topo"), QStringLiteral("Alinhar ao topo") + comoPrimeiro);
    actAlinharBase = Acao("actAlinharBase", QStringLiteral("Base"), QStringLiteral("Alinhar à base") + comoPrimeiro);
    actMesmaLargura
        = Acao("actMesmaLargura", QStringLiteral("Largura"), QStringLiteral("Mesma largura") + comoPrimeiro);
    actMesmaAltura = Acao("actMesmaAltura", QStringLiteral("Altura"), QStringLiteral("Mesma altura") + comoPrimeiro);
    tbrFerramentas->addSeparator();
    actCopiar = Acao("actCopiar", QStringLiteral("Copiar"), {});
    actCopiar->setShortcut(QKeySequence::Copy);
    actColar = Acao("actColar", QStringLiteral("Colar"), {});
    actColar->setShortcut(QKeySequence::Paste);
    actExcluir = Acao("actExcluir", QStringLiteral("Excluir"), {});
    tbrFerramentas->addSeparator();
    CriarMenuFaixas();
    actModoTexto = Acao("actModoTexto", QStringLiteral("Modo texto"), QStringLiteral("O modelo como texto"));
    tbrFerramentas->addSeparator();
    QAction *ampliar = Acao("actAmpliar", QStringLiteral("Ampliar"), {});
    ampliar->setShortcut(QKeySequence::ZoomIn);
    connect(ampliar, &QAction::triggered, m_ui->gvDesenho, &ReportDesignerView::zoomIn);
    QAction *reduzir = Acao("actReduzir", QStringLiteral("Reduzir"), {});
    reduzir->setShortcut(QKeySequence::ZoomOut);
    connect(reduzir, &QAction::triggered, m_ui->gvDesenho, &ReportDesignerView::zoomOut);

    // actCampo is listed for its kind but skipped in the loop, since it needs an expression taken
    // from the data tree.
    const std::pair<QAction *, ReportItem::Kind> ferramentas[] = { { actTexto, ReportItem::Kind::Text },
        { actCampo, ReportItem::Kind::Text }, { actLinha, ReportItem::Kind::Line },
        { actRetangulo, ReportItem::Kind::Box }, { actImagem, ReportItem::Kind::Image },
        { actCodigoBarras, ReportItem::Kind::Barcode }, { actPix, ReportItem::Kind::Pix } };
    for (const auto &[acao, tipo] : ferramentas) {
        if (acao != actCampo)
            connect(acao, &QAction::triggered, this, [this, tipo] { Incluir(tipo); });
    }
    connect(actCampo, &QAction::triggered, this, [this] {
        const QString expressao = ReportDataTree::expressionOf(m_ui->treDados->currentItem());
        // An empty expression means no field is chosen; the user is warned and nothing is added.
        if (expressao.isEmpty()) {
            Services::prompter().message(MessageType::Warning, QStringLiteral("Escolha um campo na árvore de dados."));
            return;
        }
        Incluir(ReportItem::Kind::Text, expressao);
    });
    using A = ReportDesignerDocument::Alignment;
    const std::pair<QAction *, A> alinhamentos[]
        = { { actAlinharEsquerda, A::Left }, { actAlinharDireita, A::Right }, { actAlinharTopo, A::Top },
              { actAlinharBase, A::Bottom }, { actMesmaLargura, A::SameWidth }, { actMesmaAltura, A::SameHeight } };
    for (const auto &[acao, alinhamento] : alinhamentos)
        connect(acao, &QAction::triggered, this, [this, a = alinhamento] { m_documento->alignSelection(a); });
    connect(actCopiar, &QAction::triggered, this, [this] {
        const QString texto = m_documento->copySelection();
        // An empty copy result leaves the clipboard as it was.
        if (!texto.isEmpty())
            QGuiApplication::clipboard()->setText(texto);
    });
    // Whatever text the clipboard holds is handed to paste; what it accepts is up to the document.
    connect(actColar, &QAction::triggered, this, [this] { m_documento->paste(QGuiApplication::clipboard()->text()); });
    connect(actExcluir, &QAction::triggered, m_documento, &ReportDesignerDocument::deleteSelection);
    connect(actModoTexto, &QAction::triggered, this, &TfrmDesenharRelatorio::ModoTexto);
}

// "Faixas": the bands a template may have or not, ticked while it has them.
void TfrmDesenharRelatorio::CriarMenuFaixas()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuFaixas"));
    const std::pair<const char *, ReportBandRole> faixas[]
        = { { "Título", ReportBandRole::Title }, { "Cabeçalho da página", ReportBandRole::PageHeader },
              { "Resumo", ReportBandRole::Summary }, { "Rodapé da página", ReportBandRole::PageFooter } };
    // Each band action both writes and follows. triggered adds or removes the band, and acompanhar
    // re-ticks it from hasBand after every document change, including undo and redo.
    for (const auto &[texto, papel] : faixas) {
        QAction *acao = menu->addAction(QString::fromUtf8(texto));
        acao->setCheckable(true);
        connect(acao, &QAction::triggered, this,
            [this, p = papel](bool marcada) { m_documento->setBandPresent(p, marcada); });
        const auto acompanhar = [this, acao, p = papel] {
            // The blocker stops toggled from firing while the tick is synced with the document.
            const QSignalBlocker bloqueio(acao);
            acao->setChecked(m_documento->hasBand(p));
        };
        connect(m_documento, &ReportDesignerDocument::changed, acao, acompanhar);
        // Run once here so the ticks match the layout at start.
        acompanhar();
    }
    QAction *acaoFaixas = Acao("actFaixas", QStringLiteral("Faixas"), QStringLiteral("Incluir ou excluir faixas"));
    acaoFaixas->setMenu(menu);
    // InstantPopup opens the menu on a plain click, since the action itself has no handler.
    if (auto *botao = qobject_cast<QToolButton *>(tbrFerramentas->widgetForAction(acaoFaixas)))
        botao->setPopupMode(QToolButton::InstantPopup);
}

int TfrmDesenharRelatorio::Incluir(ReportItem::Kind tipo, QString expressao)
{
    ReportBandPlace banda = m_documento->band();
    // The item goes to the band in focus. If the page has focus or that band is gone, it goes to
    // the first strip the scene shows; with no strips at all, nothing is added and 0 is returned.
    if (m_documento->focus() == ReportDesignerDocument::Focus::Page
        || !ReportBands::find(const_cast<ReportTemplate &>(m_documento->layout()), banda)) {
        if (m_cena->strips().strips().empty())
            return 0;
        banda = m_cena->strips().strips().front().place;
    }
    // Empty expressions get quoted literal defaults for Text, Barcode and Pix items, so a new item
    // always has something to print.
    if (expressao.isEmpty() && tipo == ReportItem::Kind::Text)
        expressao = QStringLiteral("'Texto'");
    if (expressao.isEmpty() && tipo == ReportItem::Kind::Barcode)
        expressao = QStringLiteral("'00000000000000000000000000000000000000000000'");
    if (expressao.isEmpty() && tipo == ReportItem::Kind::Pix)
        expressao = QStringLiteral("'00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000520400005303"
                                   "9865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D'");
    // New items start at the band's origin.
    return m_documento->addItem(tipo, banda, QPoint(0, 0), expressao);
}

bool TfrmDesenharRelatorio::AtualizarPrevia()
{
    // The preview is detached before generate runs. On failure it stays empty and the status line
    // shows the error, which m_erro keeps for Erro() and SelecionarItemComErro.
    m_ui->ppPrevia->setDocument(nullptr);
    m_erro.clear();
    m_previa.layout() = m_documento->layout();
    m_previa.setProgress({});
    if (!m_previa.generate()) {
        m_erro = m_previa.error();
        m_ui->lblSituacao->setText(m_erro);
        return false;
    }
    m_ui->ppPrevia->setDocument(&m_previa.document());
    // For example, three pages give "Modelo válido: 3 página(s).".
    m_ui->lblSituacao->setText(QStringLiteral("Modelo válido: %1 página(s).").arg(m_previa.pageCount()));
    return true;
}

void TfrmDesenharRelatorio::SelecionarItemComErro()
{
    // Looks for an item id written as "(#12)" in the error text and selects item 12. Only the
    // first match counts; an error without one changes nothing.
    static const QRegularExpression item(QStringLiteral("\\(#(\\d+)\\)"));
    const QRegularExpressionMatch m = item.match(m_erro);
    if (m.hasMatch())
        m_documento->select({ m.captured(1).toInt() });
}

bool TfrmDesenharRelatorio::Salvar()
{
    // The order is validation, then the question about an empty layout, then the store. Only after
    // the store succeeds does the report take the layout and the history become clean, so a failed
    // save still counts as unsaved when closing.
    if (!AtualizarPrevia()) {
        SelecionarItemComErro();
        Services::prompter().message(
            MessageType::Error, QStringLiteral("O modelo não foi salvo, pois contém erros:\r") + m_erro);
        return false;
    }
    if (!ModeloPadrao::ConfirmarSalvar(m_documento->layout()))
        return false;
    if (!m_modelos.save(m_relatorio.templateName(), m_documento->layout()))
        return false;
    m_relatorio.layout() = m_documento->layout();
    m_salvou = true;
    m_documento->history().setClean();
    m_ui->lblSituacao->setText(QStringLiteral("Modelo salvo."));
    return true;
}

bool TfrmDesenharRelatorio::RestaurarPadrao()
{
    if (!ModeloPadrao::ConfirmarRestaurar())
        return false;
    // The restore is one undoable change. If Salvar then fails, the restored layout stays in the
    // designer unsaved and can be undone.
    m_documento->replace(m_relatorio.builtInLayout(), QStringLiteral("Restaurar modelo padrão"));
    if (!Salvar())
        return false;
    m_ui->lblSituacao->setText(QStringLiteral("Modelo padrão restaurado."));
    return true;
}

void TfrmDesenharRelatorio::ModoTexto()
{
    // The text editor works on a copy of the report that carries the designed layout. Its layout
    // comes back only if the editor saved; since it is already stored, the report takes it and the
    // history is marked clean.
    Report trabalho(m_relatorio);
    trabalho.layout() = m_documento->layout();
    TfrmEditarRelatorio editor(trabalho, m_modelos, this);
    editor.setObjectName(QStringLiteral("ppEditorTexto"));
    editor.setWindowTitle(QStringLiteral("Editar Relatório - Modo Texto"));
    editor.exec();
    if (!editor.Salvou())
        return;
    m_documento->replace(trabalho.layout(), QStringLiteral("Modo texto"));
    m_relatorio.layout() = trabalho.layout();
    m_salvou = true;
    m_documento->history().setClean();
}

void TfrmDesenharRelatorio::done(int resultado)
{
    // Every way of closing lands here, including btnFechar's close through reject. With unsaved
    // changes, any answer but Yes keeps the dialog open. The preview is detached before closing so
    // it no longer points into m_previa's document.
    if (!m_documento->history().isClean()
        && Services::prompter().message(MessageType::Confirmation,
               QStringLiteral("O modelo foi alterado e não foi salvo. Deseja sair sem "
                              "salvar as alterações?"),
               MessageButtons::YesNoDefaultNo)
            != MessageAnswer::Yes)
        return;
    m_ui->ppPrevia->setDocument(nullptr);
    QDialog::done(resultado);
}

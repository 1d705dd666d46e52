/*
 * Implements the report viewer: a maximized dialog with a toolbar, a hidden mail panel, a
 * ReportPreview and a status line. The constructor opens the printer and report tables and starts
 * a 1 ms single-shot timer, so tmrShowTimer runs once exec is under way. tmrShowTimer adds the
 * default pipelines, opens the company table, loads the stored layout and calls Gerar. While Gerar
 * or Imprimir is running, DefinirOcupado disables the bar and shows a wait cursor. The commands,
 * closeEvent and done all check Ocupado() and return early while it holds. done closes only the
 * tables this window opened itself. MostrarRelatorio runs the viewer modally for the current
 * WindowContext.
 */
#include "framework/ufrmVisualizarRelatorio.h"

#include "framework/ufrmEditarRelatorio.h"

#include "data/Dataset.h"
#include "framework/AtivacaoJanela.h"
#include "framework/EnvioEmail.h"
#include "framework/ImpressaoRelatorio.h"
#include "framework/ModeloPadrao.h"
#include "framework/PastaUsuario.h"
#include "framework/ReportPreview.h"
#include "framework/WindowContext.h"
#include "framework/services/Services.h"
#include "framework/umstMaster.h"
#include "report/ReportOutput.h"
#include "report/ReportPipeline.h"
#include "report/ReportSerializer.h"
#include "report/ReportTemplateStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Appends to the parent's existing layout, so the parent must already have one.
QToolButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    pai->layout()->addWidget(b);
    return b;
}

QLineEdit *Caixa(QWidget *pai, const char *nome, const QString &padrao, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // Five characters fit the longest zoom text the pattern allows, such as "150 %", and page
    // numbers up to 99999.
    e->setMaxLength(5);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
    e->setFixedWidth(largura);
    e->setAlignment(Qt::AlignRight);
    pai->layout()->addWidget(e);
    return e;
}

// The hourglass over a step of the window, put back however it ends.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

// The report's PDF (relatorio.pdf unless the report names it after its
// document) beside the program or, where the program's folder cannot be
// written (the rule on Linux), in the per-user folder the error log falls
// back to.
QString ArquivoRelatorioPdf(const QString &diretorioSistema, const QString &nomeAnexo)
{
    const QString nome = nomeAnexo.isEmpty() ? QStringLiteral("relatorio.pdf") : nomeAnexo;
    // Opening for append creates the file if it is missing without truncating an existing one, so
    // it probes whether the folder is writable; the QFile closes when it goes out of scope.
    QFile aoLado(diretorioSistema + nome);
    if (aoLado.open(QIODevice::WriteOnly | QIODevice::Append))
        return aoLado.fileName();
    // The fallback folder is created when needed, but the path returned is not probed.
    const QString pasta = PastaDadosUsuario();
    QDir().mkpath(pasta);
    return pasta + nome;
}

QString TextoPaginas(int pagina, int paginas)
{
    // For example (2, 5) gives "Página 2 de 5"; a report with no pages gives "Nenhuma página".
    return paginas == 0 ? QStringLiteral("Nenhuma página") : QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas);
}

} // namespace

// ---- Viewer ----------------------------------------------------------------

TfrmVisualizarRelatorio::TfrmVisualizarRelatorio(Report &relatorio, WindowContext &sistema, QWidget *parent)
    : QDialog(parent)
    , m_relatorio(relatorio)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("frmVisualizarRelatorio"));
    setWindowFlags(FlagsJanelaRelatorio);
    setWindowTitle(relatorio.templateName());
    setWindowState(Qt::WindowMaximized);
    Formulario::Marcar(objectName());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CriarBarra();
    layout->addWidget(pnlPreviewBar);
    CriarPainelEmail();
    layout->addWidget(pnlEmail);
    ppViewer = new ReportPreview(this);
    ppViewer->setObjectName(QStringLiteral("ppViewer"));
    layout->addWidget(ppViewer, 1);
    pnlStatusBar = new QLabel(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    pnlStatusBar->setFrameShape(QFrame::StyledPanel);
    pnlStatusBar->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(pnlStatusBar);

    // Page and zoom changes made inside the preview, by scrolling or keys, refresh the boxes.
    connect(ppViewer, &ReportPreview::currentPageChanged, this, [this] { MostrarPagina(); });
    connect(ppViewer, &ReportPreview::zoomChanged, this, [this] { MostrarZoom(); });

    tmrShow = new QTimer(this);
    tmrShow->setObjectName(QStringLiteral("tmrShow"));
    tmrShow->setSingleShot(true);
    tmrShow->setInterval(1);
    connect(tmrShow, &QTimer::timeout, this, &TfrmVisualizarRelatorio::tmrShowTimer);
    new AtivacaoJanela(this, [] {});

    // SIS_IMPRESSORAS must be there, though the print dialog chooses the printer.
    Dataset &impressoras = m_sistema.printerTable();
    // The flag records whether this window opened the table, so done closes only what it opened.
    if (!impressoras.isActive())
        m_abriuImpressoras = impressoras.open();
    Dataset &modelos = m_sistema.reportTable();
    // A table that is already open is refreshed rather than opened again.
    modelos.isActive() ? modelos.refresh() : modelos.open();
    // Started last, so the slow loading and layout run after the constructor has returned and the
    // window is showing.
    tmrShow->start();
}

TfrmVisualizarRelatorio::~TfrmVisualizarRelatorio()
{
    m_relatorio.setProgress({});
}

void TfrmVisualizarRelatorio::CriarBarra()
{
    pnlPreviewBar = new QFrame(this);
    pnlPreviewBar->setObjectName(QStringLiteral("pnlPreviewBar"));
    // The bar can take focus, so EscolherZoom can pull focus out of the zoom box.
    pnlPreviewBar->setFocusPolicy(Qt::StrongFocus);
    auto *barra = new QHBoxLayout(pnlPreviewBar);
    barra->setContentsMargins(4, 2, 4, 2);
    barra->setSpacing(2);
    QWidget *p = pnlPreviewBar;
    btnImprimir = Botao(p, "btnImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Windows"));
    btnPaginaInteira = Botao(p, "btnPaginaInteira", QStringLiteral("Página Inteira"), QStringLiteral("Página Inteira"));
    btnPrimeiraPagina = Botao(p, "btnPrimeiraPagina", QStringLiteral("|<"), QStringLiteral("Primeira Página"));
    btnPaginaAnterior = Botao(p, "btnPaginaAnterior", QStringLiteral("<"), QStringLiteral("Página Anterior"));
    btnProximaPagina = Botao(p, "btnProximaPagina", QStringLiteral(">"), QStringLiteral("Próxima Página"));
    btnUltimaPagina = Botao(p, "btnUltimaPagina", QStringLiteral(">|"), QStringLiteral("Última Página"));
    btnLarguraPagina
        = Botao(p, "btnLarguraPagina", QStringLiteral("Largura da Página"), QStringLiteral("Largura da Página"));
    btn100 = Botao(p, "btn100", QStringLiteral("100%"), QStringLiteral("100%"));
    btnEmail = Botao(p, "btnEmail", QStringLiteral("E-Mail"), QStringLiteral("Enviar Relatório por E-Mail"));
    edtZoom = Caixa(p, "edtZoom", QStringLiteral("\\d{0,3}( ?%)?"), 60);
    edtPagina = Caixa(p, "edtPagina", QStringLiteral("\\d{0,5}"), 60);
    barra->addStretch(1);
    btnEditar = Botao(p, "btnEditar", QStringLiteral("Editar"), QStringLiteral("Editar o Relatório"));
    btnRestaurar = Botao(p, "btnRestaurar", QStringLiteral("Restaurar modelo padrão"),
        QStringLiteral("O modelo que acompanha o programa, no lugar do modelo alterado"));
    btnCancelar = Botao(p, "btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar o Relatório"));
    // Enabled only while DefinirOcupado marks the window busy.
    btnCancelar->setEnabled(false);
    // The three zoom buttons act as one exclusive group, kept in step by hand through BotoesZoom.
    for (QToolButton *b : BotoesZoom())
        b->setCheckable(true);
    // Matches the PageWidth mode that tmrShowTimer sets before the first layout.
    btnLarguraPagina->setChecked(true);

    connect(btnImprimir, &QToolButton::clicked, this, &TfrmVisualizarRelatorio::Imprimir);
    connect(btnPrimeiraPagina, &QToolButton::clicked, this, [this] { ppViewer->firstPage(); });
    connect(btnPaginaAnterior, &QToolButton::clicked, this, [this] { ppViewer->priorPage(); });
    connect(btnProximaPagina, &QToolButton::clicked, this, [this] { ppViewer->nextPage(); });
    connect(btnUltimaPagina, &QToolButton::clicked, this, [this] { ppViewer->lastPage(); });
    for (QToolButton *b : BotoesZoom())
        connect(b, &QToolButton::clicked, this, [this, b] { EscolherZoom(b); });
    connect(btnEmail, &QToolButton::clicked, this, &TfrmVisualizarRelatorio::MostrarEmail);
    connect(edtZoom, &QLineEdit::returnPressed, this, &TfrmVisualizarRelatorio::edtZoomEnter);
    connect(edtPagina, &QLineEdit::returnPressed, this, &TfrmVisualizarRelatorio::edtPaginaEnter);
    connect(btnEditar, &QToolButton::clicked, this, &TfrmVisualizarRelatorio::Editar);
    connect(btnRestaurar, &QToolButton::clicked, this, &TfrmVisualizarRelatorio::RestaurarPadrao);
    connect(btnCancelar, &QToolButton::clicked, this, &TfrmVisualizarRelatorio::Cancelar);
}

void TfrmVisualizarRelatorio::CriarPainelEmail()
{
    pnlEmail = new QFrame(this);
    pnlEmail->setObjectName(QStringLiteral("pnlEmail"));
    static_cast<QFrame *>(pnlEmail)->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(pnlEmail);
    const auto texto = [this](const char *nome) {
        auto *e = new QLineEdit(pnlEmail);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    edtNomeDestinatario = texto("edtNomeDestinatario");
    edtEnderecoDestinatario = texto("edtEnderecoDestinatario");
    edtAssunto = texto("edtAssunto");
    memMensagem = new QPlainTextEdit(pnlEmail);
    memMensagem->setObjectName(QStringLiteral("memMensagem"));
    memMensagem->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMensagem->setTabChangesFocus(true);
    memMensagem->setFixedHeight(90);
    btnEnviar = new QPushButton(QStringLiteral("Enviar"), pnlEmail);
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    btnEnviar->setAutoDefault(false);
    pgbEmail = new QProgressBar(pnlEmail);
    pgbEmail->setObjectName(QStringLiteral("pgbEmail"));
    // An empty bar at rest; EnviarSemFechar makes it a busy indicator while sending, then full (1
    // of 1) on success.
    pgbEmail->setRange(0, 1);
    pgbEmail->setValue(0);
    pgbEmail->setTextVisible(false);
    form->addRow(QStringLiteral("Nome do Destinatário"), edtNomeDestinatario);
    form->addRow(QStringLiteral("Endereço do Destinatário"), edtEnderecoDestinatario);
    form->addRow(QStringLiteral("Assunto:"), edtAssunto);
    form->addRow(QStringLiteral("Mensagem:"), memMensagem);
    auto *linha = new QHBoxLayout;
    linha->addWidget(btnEnviar);
    linha->addWidget(pgbEmail, 1);
    form->addRow(QString(), linha);
    // Shown and hidden by MostrarEmail.
    pnlEmail->hide();
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmVisualizarRelatorio::Enviar);
}

QList<QToolButton *> TfrmVisualizarRelatorio::BotoesZoom() const
{
    return { btnPaginaInteira, btnLarguraPagina, btn100 };
}

QString TfrmVisualizarRelatorio::Status() const
{
    return pnlStatusBar->text();
}

void TfrmVisualizarRelatorio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set again from the report's current template name each time the window is shown.
    setWindowTitle(m_relatorio.templateName());
}

void TfrmVisualizarRelatorio::tmrShowTimer()
{
    tmrShow->stop();
    // The one-time opening work runs only on the first timeout.
    if (m_aberto)
        return;
    m_aberto = true;
    {
        CursorEspera espera;
        // The pipelines every layout may read, unless the window that prints
        // gave its own under those names.
        for (ReportPipeline *pipeline : m_sistema.defaultPipelines())
            if (!m_relatorio.pipeline(pipeline->name()))
                m_relatorio.addPipeline(pipeline);
        if (!m_sistema.companyTable().isActive())
            m_abriuEmpresa = m_sistema.companyTable().open();
        QString erro;
        // A warning appears only when loading failed and the store gave error text; other outcomes
        // are silent.
        if (m_sistema.templateStore().loadOrCreate(m_relatorio, &erro) == ReportTemplateStore::Outcome::Failed
            && !erro.isEmpty())
            Services::prompter().message(MessageType::Warning,
                QStringLiteral("O modelo gravado do relatório \"%1\" não pôde ser lido; será usado o modelo "
                               "original.\r%2")
                    .arg(m_relatorio.templateName(), erro));
    }
    // Lets a pending close take effect before the long layout starts.
    QCoreApplication::processEvents();
    // Closed meanwhile (its tables let go): nothing more to lay out.
    if (isVisible()) {
        ppViewer->setZoomMode(ReportPreview::ZoomMode::PageWidth);
        for (QToolButton *b : BotoesZoom())
            b->setChecked(b == btnLarguraPagina);
        Gerar();
    }
    // Set and signalled even when the window was closed meanwhile and nothing was laid out.
    m_exibido = true;
    Q_EMIT RelatorioExibido();
}

bool TfrmVisualizarRelatorio::Gerar()
{
    // Guards against re-entry from events processed inside the progress callback.
    if (Ocupado())
        return false;
    m_cancelado = false;
    // The preview lets go of the old document before generate rebuilds it.
    ppViewer->setDocument(nullptr);
    DefinirOcupado(true);
    DefinirStatus(QStringLiteral("Gerando o relatório..."));
    // Called with the number of pages laid out so far; it returns false once Cancelar has set
    // m_cancelado during the processEvents call.
    m_relatorio.setProgress([this](int paginas) {
        DefinirStatus(QStringLiteral("Gerando a página %1...").arg(paginas));
        // The window answers while the pages are laid out: "Cancelar" works
        // and a close is refused.
        QCoreApplication::processEvents();
        return !m_cancelado;
    });
    const bool gerado = m_relatorio.generate();
    // Cleared so the report no longer calls back into this window after generation.
    m_relatorio.setProgress({});
    DefinirOcupado(false);
    ppViewer->setDocument(&m_relatorio.document());
    if (gerado) {
        ppViewer->firstPage();
        MostrarPagina();
        return true;
    }
    // On failure the preview is left empty, whatever generate left in the document.
    ppViewer->setDocument(nullptr);
    // A cancel only updates the status line; any other failure also shows the engine's error text.
    if (m_cancelado) {
        DefinirStatus(QStringLiteral("Relatório cancelado"));
    } else {
        DefinirStatus(QStringLiteral("O relatório não pôde ser gerado"));
        Services::prompter().message(
            MessageType::Error, QStringLiteral("O relatório não pôde ser gerado.\r") + m_relatorio.error());
    }
    return false;
}

void TfrmVisualizarRelatorio::Cancelar()
{
    // Outside a generation or print the button does nothing, and Gerar resets the flag on each
    // run.
    if (m_ocupado)
        m_cancelado = true;
}

void TfrmVisualizarRelatorio::DefinirOcupado(bool ocupado)
{
    m_ocupado = ocupado;
    edtZoom->setEnabled(!ocupado);
    edtPagina->setEnabled(!ocupado);
    // Nothing else of the bar may start while the engine works on the pages.
    for (QToolButton *b : pnlPreviewBar->findChildren<QToolButton *>())
        if (b != btnCancelar)
            b->setEnabled(!ocupado);
    pnlEmail->setEnabled(!ocupado);
    btnCancelar->setEnabled(ocupado);
    for (QWidget *w : { pnlPreviewBar, static_cast<QWidget *>(ppViewer), ppViewer->viewport(),
             static_cast<QWidget *>(pnlStatusBar) }) {
        if (ocupado)
            w->setCursor(Qt::WaitCursor);
        else
            w->unsetCursor();
    }
    // Cancelar keeps the arrow cursor, otherwise it would take the bar's wait cursor.
    btnCancelar->setCursor(Qt::ArrowCursor);
    // Shows the new cursor shape at once.
    QCursor::setPos(QCursor::pos());
    Q_EMIT OcupadoAlterado(ocupado);
}

void TfrmVisualizarRelatorio::DefinirStatus(const QString &texto)
{
    // StatusAlterado fires only when the text actually changes.
    if (pnlStatusBar->text() == texto)
        return;
    pnlStatusBar->setText(texto);
    Q_EMIT StatusAlterado(texto);
}

void TfrmVisualizarRelatorio::MostrarPagina()
{
    const int pagina = ppViewer->currentPage();
    // Page 0, meaning no document, leaves the box empty.
    edtPagina->setText(pagina > 0 ? QString::number(pagina) : QString());
    MostrarZoom();
    // While busy, the status line keeps the progress text.
    if (!m_ocupado)
        DefinirStatus(TextoPaginas(pagina, ppViewer->pageCount()));
}

void TfrmVisualizarRelatorio::MostrarZoom()
{
    // For example 75 shows "75 %", a form that the box's own pattern accepts.
    edtZoom->setText(QString::number(ppViewer->zoomPercent()) + QStringLiteral(" %"));
}

void TfrmVisualizarRelatorio::EscolherZoom(QToolButton *botao)
{
    if (botao == btnPaginaInteira)
        ppViewer->setZoomMode(ReportPreview::ZoomMode::WholePage);
    else if (botao == btnLarguraPagina)
        ppViewer->setZoomMode(ReportPreview::ZoomMode::PageWidth);
    else
        ppViewer->setZoomPercent(100);
    for (QToolButton *b : BotoesZoom())
        b->setChecked(b == botao);
    MostrarZoom();
    pnlPreviewBar->setFocus();
}

void TfrmVisualizarRelatorio::edtZoomEnter()
{
    QString digitos = edtZoom->text();
    digitos.remove(QLatin1Char('%'));
    bool numero = false;
    // "150 %" loses its sign, is trimmed and reads as 150; empty text fails to parse and gives
    // 100.
    const int percentual = digitos.trimmed().toInt(&numero);
    ppViewer->setZoomPercent(numero ? percentual : 100);
    // A typed zoom matches none of the three modes, so none stays checked.
    for (QToolButton *b : BotoesZoom())
        b->setChecked(false);
    MostrarZoom();
}

void TfrmVisualizarRelatorio::edtPaginaEnter()
{
    bool numero = false;
    const int pagina = edtPagina->text().trimmed().toInt(&numero);
    // The validator allows only digits, so this catches only an empty box; the message then quotes
    // empty text.
    if (!numero) {
        Services::prompter().message(
            MessageType::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(edtPagina->text()));
        return;
    }
    ppViewer->setCurrentPage(pagina);
    MostrarPagina();
}

void TfrmVisualizarRelatorio::Imprimir()
{
    // No printing while busy or when there are no pages.
    if (Ocupado() || m_relatorio.pageCount() == 0)
        return;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(m_relatorio.templateName());
    // The printer starts with the document's own page layout.
    impressora.setPageLayout(ReportOutput::pageLayout(m_relatorio.document()));
    // If the user cancels the print dialog, nothing changes.
    if (!Services::printDialogs().choosePrinter(impressora, m_relatorio.pageCount(), this))
        return;
    DefinirOcupado(true);
    DefinirStatus(QStringLiteral("Imprimindo..."));
    const bool impresso = ImprimirRelatorio(m_relatorio.document(), impressora);
    DefinirOcupado(false);
    // Replaces the "Imprimindo..." text with the page position.
    MostrarPagina();
    if (!impresso)
        Services::prompter().message(MessageType::Error, QStringLiteral("O relatório não pôde ser impresso."));
}

void TfrmVisualizarRelatorio::Editar()
{
    if (Ocupado())
        return;
    // When no visual designer opens, the text editor is used instead; the report is then laid out
    // again whether or not anything was saved.
    if (!m_sistema.designReport(m_relatorio, this)) {
        TfrmEditarRelatorio editor(m_relatorio, m_sistema.templateStore(), this);
        editor.exec();
    }
    Gerar();
}

void TfrmVisualizarRelatorio::RestaurarPadrao()
{
    // A refused or failed restore leaves the current pages in place.
    if (Ocupado() || !ModeloPadrao::Restaurar(m_relatorio, m_sistema.templateStore()))
        return;
    Gerar();
}

void TfrmVisualizarRelatorio::MostrarEmail()
{
    // The same button shows and hides the panel; the fields are refilled each time it opens.
    if (pnlEmail->isVisible()) {
        pnlEmail->hide();
        return;
    }
    edtNomeDestinatario->setText(m_sistema.mailRecipientName());
    edtEnderecoDestinatario->setText(m_sistema.mailRecipientAddress());
    const Dataset *modelos = &m_sistema.reportTable();
    // The subject is TX_RELATORIO from the report table's current record when the table is open
    // and has rows, and the template name otherwise.
    edtAssunto->setText(modelos->isActive() && !modelos->isEmpty()
            ? modelos->value(QStringLiteral("TX_RELATORIO")).toString()
            : m_relatorio.templateName());
    pnlEmail->show();
}

void TfrmVisualizarRelatorio::Enviar()
{
    if (Ocupado())
        return;
    const QString endereco = edtEnderecoDestinatario->text().trimmed();
    if (endereco.isEmpty()) {
        Services::prompter().message(MessageType::Error, QStringLiteral("Informe o e-mail do destinatário."));
        edtEnderecoDestinatario->setFocus();
        return;
    }
    if (!EnderecoEmailValido(endereco)) {
        Services::prompter().message(
            MessageType::Error, QStringLiteral("O e-mail do destinatário não é válido: %1").arg(endereco));
        edtEnderecoDestinatario->setFocus();
        return;
    }
    bool enviado = false;
    QString erro;
    {
        CursorEspera espera;
        const QString arquivo = ArquivoRelatorioPdf(m_sistema.programFolder(), m_relatorio.attachmentName());
        // If the export fails, nothing is sent; with no error text, this ends in the "Problema no
        // envio" message.
        if (m_relatorio.exportPdf(arquivo, &erro))
            enviado = EnviarSemFechar(endereco, arquivo);
    }
    // Only exportPdf fills erro, so an export error is shown on its own, without a send result.
    if (!erro.isEmpty()) {
        Services::prompter().message(MessageType::Error, erro);
        return;
    }
    Services::prompter().message(MessageType::Information,
        enviado ? QStringLiteral("Email enviado com sucesso") : QStringLiteral("Problema no envio do Email"));
}

bool TfrmVisualizarRelatorio::EnviarSemFechar(const QString &endereco, const QString &arquivo)
{
    // The window keeps answering while the mail goes out, but only to show
    // its progress: it cannot be closed and nothing else starts.
    m_enviando = true;
    pnlPreviewBar->setEnabled(false);
    // Every descendant of the panel, labels included, except the progress bar.
    const QList<QWidget *> campos = pnlEmail->findChildren<QWidget *>();
    for (QWidget *w : campos)
        if (w != pgbEmail)
            w->setEnabled(false);
    // A 0..0 range shows a busy indicator for as long as sendMail blocks.
    pgbEmail->setRange(0, 0);
    const bool enviado = m_sistema.sendMail(endereco, edtAssunto->text(), memMensagem->toPlainText(), { arquivo });
    pgbEmail->setRange(0, 1);
    pgbEmail->setValue(enviado ? 1 : 0);
    // Re-enables everything gathered above, which also restores enabled children of the bar's own
    // frame.
    for (QWidget *w : campos)
        w->setEnabled(true);
    pnlPreviewBar->setEnabled(true);
    m_enviando = false;
    return enviado;
}

void TfrmVisualizarRelatorio::closeEvent(QCloseEvent *event)
{
    // A close is refused while Ocupado() holds; done repeats the check for Esc and other routes
    // that do not go through closeEvent.
    if (Ocupado()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmVisualizarRelatorio::done(int resultado)
{
    if (Ocupado())
        return;
    // The report table's filter is turned off on every close.
    m_sistema.reportTable().setFiltered(false);
    // Only tables that this window itself opened are closed, so a caller's open tables stay open.
    if (m_abriuEmpresa) {
        m_sistema.companyTable().close();
        m_abriuEmpresa = false;
    }
    if (m_abriuImpressoras) {
        m_sistema.printerTable().close();
        m_abriuImpressoras = false;
    }
    QDialog::done(resultado);
}

void MostrarRelatorio(Report &relatorio, QWidget *pai)
{
    WindowContext *contexto = WindowContext::current();
    // Without a current context, nothing is shown.
    if (!contexto)
        return;
    // With no parent given, the application's active window owns the viewer.
    TfrmVisualizarRelatorio visualizador(relatorio, *contexto, pai ? pai : QApplication::activeWindow());
    visualizador.exec();
}

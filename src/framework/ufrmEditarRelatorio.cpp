/*
 * Gives the user an editor for the report's layout text, with a live preview beside it. The
 * constructor loads the saved layout into a fixed-width editor next to a ReportPreview. Each edit
 * restarts a single-shot timer whose timeout runs AtualizarPrevia. AtualizarPrevia parses the
 * text, lays it out in m_previa, a second Report built from the caller's, and keeps the template
 * in m_lido only when both steps succeed. Salvar reruns it before writing m_lido to the store and
 * into the caller's report. done asks before closing while the document is still marked modified.
 */
#include "framework/ufrmEditarRelatorio.h"

#include "framework/ModeloPadrao.h"
#include "framework/ReportPreview.h"
#include "framework/services/Services.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "report/ReportSerializer.h"
#include "report/ReportTemplateStore.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

TfrmEditarRelatorio::TfrmEditarRelatorio(Report &relatorio, ReportTemplateStore &modelos, QWidget *parent)
    : QDialog(parent)
    , m_relatorio(relatorio)
    , m_modelos(modelos)
    , m_previa(relatorio)
{
    setObjectName(QStringLiteral("ppDesigner"));
    setWindowFlags(FlagsJanelaRelatorio);
    setWindowTitle(QStringLiteral("Editar Relatório"));
    setWindowState(Qt::WindowMaximized);

    auto *layout = new QVBoxLayout(this);
    auto *divisao = new QSplitter(this);
    memModelo = new QPlainTextEdit(divisao);
    memModelo->setObjectName(QStringLiteral("memModelo"));
    memModelo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memModelo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memModelo->setPlainText(relatorio.saveLayout());
    // Loading the saved text counts as unchanged, so closing asks nothing until the user edits.
    memModelo->document()->setModified(false);
    ppPrevia = new ReportPreview(divisao);
    ppPrevia->setObjectName(QStringLiteral("ppPrevia"));
    divisao->addWidget(memModelo);
    divisao->addWidget(ppPrevia);
    divisao->setStretchFactor(0, 1);
    divisao->setStretchFactor(1, 1);
    layout->addWidget(divisao, 1);
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setWordWrap(true);
    layout->addWidget(lblSituacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : { btnSalvar, btnFechar }) {
        // No button becomes the dialog's default, so Enter does not press Salvar or Fechar.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    tmrPrevia = new QTimer(this);
    tmrPrevia->setObjectName(QStringLiteral("tmrPrevia"));
    tmrPrevia->setSingleShot(true);
    tmrPrevia->setInterval(400);
    connect(tmrPrevia, &QTimer::timeout, this, &TfrmEditarRelatorio::AtualizarPrevia);
    // Connected after the text is set, so loading queues no preview; each keystroke restarts the
    // 400 ms countdown, and the preview runs once typing pauses that long.
    connect(memModelo, &QPlainTextEdit::textChanged, tmrPrevia, qOverload<>(&QTimer::start));
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmEditarRelatorio::Salvar);
    // close goes through done, where the unsaved-changes question is asked.
    connect(btnFechar, &QPushButton::clicked, this, &TfrmEditarRelatorio::close);
    // The status line reports validity as soon as the dialog opens.
    AtualizarPrevia();
}

TfrmEditarRelatorio::~TfrmEditarRelatorio() = default;

bool TfrmEditarRelatorio::AtualizarPrevia()
{
    // A direct call, for example from Salvar, cancels a pending timeout so the same text is not
    // laid out twice.
    tmrPrevia->stop();
    // The preview drops m_previa's document before it is rebuilt; on any failure below it stays
    // empty.
    ppPrevia->setDocument(nullptr);
    m_erro.clear();
    ReportTemplate lido;
    if (!ReportSerializer::fromText(memModelo->toPlainText(), lido, &m_erro)) {
        lblSituacao->setText(m_erro);
        return false;
    }
    m_previa.layout() = lido;
    // An empty callback lets the preview lay out without reporting pages.
    m_previa.setProgress({});
    if (!m_previa.generate()) {
        m_erro = m_previa.error();
        lblSituacao->setText(m_erro);
        return false;
    }
    // m_lido changes only after both parsing and layout succeed, so it always holds the last text
    // known to work.
    m_lido = lido;
    ppPrevia->setDocument(&m_previa.document());
    lblSituacao->setText(QStringLiteral("Modelo válido: %1 página(s).").arg(m_previa.pageCount()));
    return true;
}

bool TfrmEditarRelatorio::Salvar()
{
    // The text may have changed within the last 400 ms, so it is checked again instead of trusting
    // m_lido.
    if (!AtualizarPrevia()) {
        Services::prompter().message(
            MessageType::Error, QStringLiteral("O modelo não foi salvo, pois contém erros:\r") + m_erro);
        memModelo->setFocus();
        return false;
    }
    // A refusal here leaves the store, the report and the modified flag untouched.
    if (!ModeloPadrao::ConfirmarSalvar(m_lido))
        return false;
    // On a failed write the caller's report keeps its old layout and closing still asks.
    if (!m_modelos.save(m_relatorio.templateName(), m_lido))
        return false;
    m_relatorio.layout() = m_lido;
    m_salvou = true;
    // Only a successful save clears the flag that done checks.
    memModelo->document()->setModified(false);
    lblSituacao->setText(QStringLiteral("Modelo salvo."));
    return true;
}

void TfrmEditarRelatorio::done(int resultado)
{
    // Any answer but Yes keeps the dialog open with its text.
    if (memModelo->document()->isModified()
        && Services::prompter().message(MessageType::Confirmation,
               QStringLiteral("O modelo foi alterado e não foi salvo. Deseja sair sem "
                              "salvar as alterações?"),
               MessageButtons::YesNoDefaultNo)
            != MessageAnswer::Yes)
        return;
    // The preview holds no pointer into m_previa's document once the dialog has finished.
    ppPrevia->setDocument(nullptr);
    QDialog::done(resultado);
}

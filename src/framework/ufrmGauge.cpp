/*
 * Implements the progress window and the Progress that opens one per run. TfrmGauge::start shows
 * the window and installs an application-wide event filter. Each advance or setText then calls
 * processEvents, so the window repaints and its button answers while the filter swallows input
 * aimed at other windows. finish removes the filter and closes the window, which WA_DeleteOnClose
 * destroys. GaugeProgress creates a fresh TfrmGauge on each start, holds it through a QPointer,
 * and copies its cancelled flag out before finishing it.
 */
#include "framework/ufrmGauge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Close is counted as input so other windows' title-bar close is blocked too.
bool entradaDoUsuario(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

TfrmGauge::TfrmGauge(QWidget *parent)
    : TmstMaster(QStringLiteral("frmGauge"), parent, false)
{
    // Closing destroys the window, and GaugeProgress's QPointer then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    lblMensagem = new QLabel(QStringLiteral("Aguarde, processando"), conteudo());
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    pbProgresso = new QProgressBar(conteudo());
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setTextVisible(false);
    pbProgresso->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
    pbProgresso->setValue(0);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), conteudo());
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmGauge::Cancelar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(conteudo());
    layout->addWidget(lblMensagem);
    layout->addWidget(pbProgresso);
    layout->addLayout(botoes);
    stbStatus()->hide();
    setFixedSize(380, 130);
}

TfrmGauge::~TfrmGauge()
{
    // Turns the filter off if the window goes without finish; this does nothing when it is already
    // off.
    Filtrar(false);
}

void TfrmGauge::start(const QString &text, int steps)
{
    lblMensagem->setText(text);
    // A negative count becomes 0, giving a 0..0 range, which QProgressBar shows as a busy
    // indicator.
    pbProgresso->setRange(0, qMax(steps, 0));
    pbProgresso->setValue(0);
    // Reset so a reused window does not start out cancelled.
    m_cancelado = false;
    btnCancelar->setEnabled(true);
    // The window is shown before filtering and the first processEvents, so it is painted and can
    // receive input.
    show();
    Filtrar(true);
    mostrar();
}

void TfrmGauge::advance()
{
    // Clamped at the maximum: with 3 steps, a fourth advance leaves the bar at 3; with 0..0 it
    // stays 0.
    pbProgresso->setValue(qMin(pbProgresso->value() + 1, pbProgresso->maximum()));
    mostrar();
}

void TfrmGauge::setText(const QString &text)
{
    lblMensagem->setText(text);
    mostrar();
}

void TfrmGauge::finish()
{
    // The filter goes off first, so m_rodando is false and closeEvent lets this close through
    // instead of treating it as Cancelar.
    Filtrar(false);
    close();
}

void TfrmGauge::Cancelar()
{
    m_cancelado = true;
    btnCancelar->setEnabled(false);
}

// The work is still under way: the window stays and the work is asked to stop.
void TfrmGauge::closeEvent(QCloseEvent *event)
{
    // While work runs, a close attempt becomes a cancel request.
    if (m_rodando) {
        event->ignore();
        Cancelar();
        return;
    }
    TmstMaster::closeEvent(event);
}

void TfrmGauge::Filtrar(bool ligado)
{
    // Repeated calls with the same value neither install the filter twice nor remove it twice.
    if (ligado == m_rodando)
        return;
    m_rodando = ligado;
    if (ligado)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// While the work runs the program's other windows take no input.
bool TfrmGauge::eventFilter(QObject *objeto, QEvent *evento)
{
    if (!m_rodando || !entradaDoUsuario(evento->type()))
        return false;
    if (evento->type() == QEvent::Close && !evento->spontaneous())
        return false; // the program's own closing, not the user's
    auto *alvo = qobject_cast<QWidget *>(objeto);
    // A key shortcut reaches its action, no widget: only this window's go on.
    if (evento->type() == QEvent::Shortcut)
        return !alvo || alvo->window() != this;
    // Input to this window's widgets, and non-shortcut input to objects that are not widgets,
    // passes.
    return alvo && alvo->window() != this;
}

// Paints the window and answers its button; the other windows' input was
// filtered out above.
void TfrmGauge::mostrar()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

GaugeProgress::GaugeProgress(QWidget *parent, const QString &title, bool cancellable)
    : m_parent(parent)
    , m_title(title)
    , m_cancellable(cancellable)
{
}

GaugeProgress::~GaugeProgress()
{
    finish();
}

void GaugeProgress::start(const QString &text, int steps)
{
    finish();
    m_cancelled = false;
    // Without a QApplication no window exists, so cancelled() reports false for this run.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_window = new TfrmGauge(m_parent);
    // An empty caption falls back to the application's name.
    m_window->setWindowTitle(m_title.isEmpty() ? QApplication::applicationName() : m_title);
    m_window->btnCancelar->setVisible(m_cancellable);
    m_window->start(text, steps);
}

void GaugeProgress::advance()
{
    if (m_window)
        m_window->advance();
}

void GaugeProgress::setText(const QString &text)
{
    if (m_window)
        m_window->setText(text);
}

void GaugeProgress::finish()
{
    if (!m_window)
        return;
    // Read before the window is destroyed, so the user's answer survives the run.
    m_cancelled = m_window->cancelled();
    TfrmGauge *window = m_window;
    // Cleared first, so from here cancelled() reads the stored value and window() returns nullptr.
    m_window = nullptr;
    window->finish();
}

bool GaugeProgress::cancelled() const
{
    // If the window was destroyed without finish, the QPointer reads null and the value stored at
    // the last start or finish is returned.
    return m_window ? m_window->cancelled() : m_cancelled;
}

TfrmGauge *GaugeProgress::window() const
{
    return m_window;
}

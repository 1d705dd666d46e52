/*
 * Shows a new TfrmGauge window for each run. start closes any window left from an earlier run and
 * opens a new one, the other calls pass through only while a window exists, and finish saves the
 * window's cancel state before letting the window go.
 */
#include "framework/ProgressoGauge.h"

#include "framework/ufrmGauge.h"

ProgressoGauge::ProgressoGauge(QWidget *pai, const QString &titulo)
    : m_pai(pai)
    , m_titulo(titulo)
{
}

ProgressoGauge::~ProgressoGauge()
{
    finish();
}

void ProgressoGauge::start(const QString &text, int steps)
{
    finish();
    m_cancelado = false;
    m_janela = new TfrmGauge(m_pai);
    m_janela->setWindowTitle(m_titulo);
    m_janela->start(text, steps);
}

void ProgressoGauge::advance()
{
    if (m_janela)
        m_janela->advance();
}

void ProgressoGauge::setText(const QString &text)
{
    if (m_janela)
        m_janela->setText(text);
}

void ProgressoGauge::finish()
{
    if (!m_janela)
        return;
    m_cancelado = m_janela->cancelled();
    TfrmGauge *janela = m_janela;
    // Cleared before the window's own finish, so any call made during that finish sees no window.
    m_janela = nullptr;
    janela->finish();
}

bool ProgressoGauge::cancelled() const
{
    // While a run is under way the window answers; afterwards the state saved by finish does.
    return m_janela ? m_janela->cancelled() : m_cancelado;
}

TfrmGauge *ProgressoGauge::janela() const
{
    return m_janela;
}

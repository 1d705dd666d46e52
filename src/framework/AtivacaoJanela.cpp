/*
 * Watches one window's activation changes through an event filter parented to that window. When
 * the window loses activation, it notes whether a child of the window took over, so the next
 * activation can skip the callback.
 */
#include "framework/AtivacaoJanela.h"

#include "framework/umstMaster.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

AtivacaoJanela::AtivacaoJanela(QWidget *janela, std::function<void()> aoAtivar)
    : QObject(janela)
    , m_janela(janela)
    , m_aoAtivar(std::move(aoAtivar))
{
    janela->installEventFilter(this);
}

bool AtivacaoJanela::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_janela || event->type() != QEvent::ActivationChange)
        return false;
    if (!m_janela->isActiveWindow()) {
        const QWidget *ativa = QApplication::activeWindow();
        m_voltaDeDialogo = ativa && ativa != m_janela && ativa->parentWidget() == m_janela;
        return false;
    }
    Formulario::CursorNormal();
    // The flag is cleared as it is read, so only the one return from that child dialog is skipped.
    if (!std::exchange(m_voltaDeDialogo, false))
        m_aoAtivar();
    return false;
}

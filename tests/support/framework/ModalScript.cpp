/*
 * Drives modal windows for a test. A timer polls every 5 ms for the active modal widget. Each
 * newly visible one gets the next step queued by then(), once and in order. Windows that open
 * after the steps run out are left alone and are not recorded in seen.
 */
#include "support/framework/ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

ModalScript::ModalScript()
    : m_timer(new QTimer(this))
{
    m_timer->setInterval(5);
    connect(m_timer, &QTimer::timeout, this, &ModalScript::poll);
    m_timer->start();
}

ModalScript::~ModalScript() = default;

ModalScript &ModalScript::then(Step step)
{
    m_steps.append(std::move(step));
    return *this;
}

void ModalScript::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // m_last is a QPointer, so it turns null once its window is destroyed, and a later window at
    // the same address still counts as new.
    if (!modal || modal == m_last || !modal->isVisible() || m_steps.isEmpty())
        return;
    m_last = modal;
    seen.append(modal->objectName());
    // Run outside this timer's slot: a step that opens another modal window
    // waits in its event loop, where this timer must keep firing.
    QTimer::singleShot(0, modal, [step = m_steps.takeFirst(), modal] { step(modal); });
}

void ModalScript::type(QWidget *window, const char *edit, const QString &text)
{
    auto *e = window->findChild<QLineEdit *>(QLatin1String(edit));
    Q_ASSERT_X(e, "ModalScript::type", edit);
    e->setText(text);
}

void ModalScript::click(QWidget *window, const char *button)
{
    auto *b = window->findChild<QAbstractButton *>(QLatin1String(button));
    Q_ASSERT_X(b, "ModalScript::click", button);
    b->click();
}

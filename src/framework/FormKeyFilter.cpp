#include "framework/FormKeyFilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

FormKeyFilter::FormKeyFilter(QWidget *window, bool escapeCloses)
    : QObject(window), m_window(window), m_escapeCloses(escapeCloses)
{
    qApp->installEventFilter(this);
}

bool FormKeyFilter::keepsOwnKeys(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
            || qobject_cast<const QPlainTextEdit *>(w) || w->property("tag").toInt() == 1)
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool FormKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Only the control the key was typed in: a key it ignores comes by again,
    // on its way up to the window, and is not the window's to take.
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target != QApplication::focusWidget() || target->window() != m_window || !m_window->isActiveWindow() || keepsOwnKeys(target))
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A button takes Enter as a press, as on every desktop.
        if (auto *botao = qobject_cast<QAbstractButton *>(target)) {
            botao->click();
            return true;
        }
        // As Tab does: the control hands its value over and the focus moves on.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &tab);
        return true;
    }
    if (key == Qt::Key_Escape && m_escapeCloses) {
        m_window->close();
        return true;
    }
    return false;
}

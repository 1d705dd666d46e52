#include "framework/FormKeyFilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

FormKeyFilter::FormKeyFilter(QWidget *window, bool escapeCloses)
    : QObject(window)
    , m_window(window)
    , m_escapeCloses(escapeCloses)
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

namespace {

// Notes whether a window other than the given one is shown while it lives.
class OutraJanela : public QObject
{
public:
    explicit OutraJanela(QWidget *janela)
        : m_janela(janela)
    {
        qApp->installEventFilter(this);
    }
    bool abriu = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched != m_janela) {
            auto *w = qobject_cast<QWidget *>(watched);
            abriu = abriu || (w && w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup);
        }
        return false;
    }

private:
    QWidget *m_janela;
};

} // namespace

void FormKeyFilter::tabular(QWidget *controle)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(controle, &tab);
}

void FormKeyFilter::pressionar(QWidget *janela, QAbstractButton *botao)
{
    // The press may close the window and take this filter with it: only
    // guarded pointers are used after it.
    const QPointer<QWidget> viva(janela);
    const QPointer<QAbstractButton> vivo(botao);
    bool abriu = false;
    {
        OutraJanela vigia(janela);
        botao->click();
        abriu = vigia.abriu;
    }
    // A button that opened a window (a registry, a message) hands the
    // focus on when that window closes: the next Enter goes on with the
    // walk instead of opening the window again.
    if (abriu && viva && vivo && viva->focusWidget() == vivo)
        tabular(vivo);
}

bool FormKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Only the control the key was typed in: a key it ignores comes by again,
    // on its way up to the window, and is not the window's to take.
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target != QApplication::focusWidget() || target->window() != m_window || !m_window->isActiveWindow()
        || keepsOwnKeys(target))
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A button takes Enter as a press, as on every desktop.
        if (auto *botao = qobject_cast<QAbstractButton *>(target)) {
            pressionar(m_window, botao);
            return true;
        }
        // As Tab does: the control hands its value over and the focus moves on.
        tabular(target);
        return true;
    }
    if (key == Qt::Key_Escape && m_escapeCloses) {
        m_window->close();
        return true;
    }
    return false;
}

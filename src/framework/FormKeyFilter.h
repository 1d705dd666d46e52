#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

// The keyboard of the program's windows: Enter moves the focus to the next
// control (a focused button is pressed instead; one that opened a window
// passes the focus on once that window is closed) and Esc closes the window (when asked to), seen by the window
// before its controls. Grids, memos and controls whose "tag" property is 1
// (combo boxes and date pickers that need the keys for themselves) keep their
// own Enter and Esc.
class FormKeyFilter : public QObject
{
    Q_OBJECT
public:
    FormKeyFilter(QWidget *window, bool escapeCloses);

    // True for a control that handles Enter and Esc itself.
    static bool keepsOwnKeys(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void pressionar(QWidget *janela, QAbstractButton *botao);
    static void tabular(QWidget *controle);

    QWidget *m_window;
    bool m_escapeCloses;
};

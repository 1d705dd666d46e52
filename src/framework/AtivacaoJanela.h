#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls back when a window becomes active, except when it comes back from a
// message or dialog of its own (those come and go while the user works in
// the window, and are no new activation). The mouse cursor is put back to
// normal at every activation.
class AtivacaoJanela : public QObject
{
    Q_OBJECT
public:
    AtivacaoJanela(QWidget *janela, std::function<void()> aoAtivar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_janela;
    std::function<void()> m_aoAtivar;
    bool m_voltaDeDialogo = false;
};

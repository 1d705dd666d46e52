#pragma once

#include "framework/services/Progress.h"
#include "framework/umstMaster.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of the imports: a word-wrapped message above a bar,
// and "Cancelar", which asks the work to stop between two of its steps.
// The caller sets the caption, then drives it as a Progress (message,
// maximum, position); it is not modal and is destroyed when closed. While
// the work runs only this window takes the user's input, and closing it
// (Esc, the title bar) counts as "Cancelar".
class TfrmGauge : public TmstMaster, public Progress
{
    Q_OBJECT
public:
    explicit TfrmGauge(QWidget *parent = nullptr);
    ~TfrmGauge() override;

    QLabel *lblMensagem;
    QProgressBar *pbProgresso;
    QPushButton *btnCancelar;

    // Shows the window with the message and the bar at 0 of steps.
    void start(const QString &text, int steps) override;
    void advance() override;
    void setText(const QString &text) override;
    // Closes (and so destroys) the window.
    void finish() override;
    bool cancelled() const override { return m_cancelado; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar();
    void Cancelar();
    void Filtrar(bool ligado);

    bool m_rodando = false;
    bool m_cancelado = false;
};

#pragma once

#include "framework/services/Progress.h"
#include "framework/umstMaster.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

// The program's progress window: a word-wrapped message above a bar, and
// "Cancelar", which asks the work to stop between two of its steps. The
// caller sets the caption, then drives it as a Progress (message, maximum,
// position); it is not modal and is destroyed when closed. While the work
// runs only this window takes the user's input, and closing it (Esc, the
// title bar) counts as "Cancelar".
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

// A Progress that opens a new progress window (TfrmGauge) of the caption
// given each time a piece of work starts, for work that keeps its Progress
// longer than one run, and the program's Services::progress(). The user's
// "Cancelar" stays known after the window has gone, until the next start.
// Work that cannot stop (the creation of a database) has a window without
// "Cancelar". Without a QApplication (a tool of the command line) nothing
// is shown.
class GaugeProgress : public Progress
{
public:
    // An empty title is the program's name.
    explicit GaugeProgress(QWidget *parent = nullptr, const QString &title = {}, bool cancellable = true);
    ~GaugeProgress() override;

    // The window of the run under way; nullptr between runs.
    TfrmGauge *window() const;

    void start(const QString &text, int steps) override;
    void advance() override;
    void setText(const QString &text) override;
    void finish() override;
    bool cancelled() const override;

private:
    QWidget *m_parent;
    QString m_title;
    bool m_cancellable;
    QPointer<TfrmGauge> m_window;
    bool m_cancelled = false;
};

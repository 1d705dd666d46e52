#pragma once

#include "framework/services/Progress.h"
#include "framework/umstMaster.h"

class QLabel;
class QProgressBar;

// The progress window of the imports: a word-wrapped message above a bar.
// The caller sets the caption, then drives it as a Progress (message,
// maximum, position); it is not modal and is destroyed when closed.
class TfrmGauge : public TmstMaster, public Progress
{
    Q_OBJECT
public:
    explicit TfrmGauge(QWidget *parent = nullptr);

    QLabel *lblMensagem;
    QProgressBar *pbProgresso;

    // Shows the window with the message and the bar at 0 of steps.
    void start(const QString &text, int steps) override;
    void advance() override;
    void setText(const QString &text) override;
    // Closes (and so destroys) the window.
    void finish() override;

private:
    void mostrar();
};

#pragma once

#include "framework/services/Progress.h"

#include <QPointer>
#include <QString>

class QWidget;
class TfrmGauge;

// A Progress that shows a new progress window (TfrmGauge) with the caption
// given each time a piece of work starts, for work that keeps its Progress
// longer than one run. The user's "Cancelar" stays known after the window
// has gone, until the next start.
class ProgressoGauge : public Progress
{
public:
    ProgressoGauge(QWidget *pai, const QString &titulo);
    ~ProgressoGauge() override;

    void setTitulo(const QString &titulo) { m_titulo = titulo; }
    // The window of the run under way; nullptr between runs.
    TfrmGauge *janela() const;

    void start(const QString &text, int steps) override;
    void advance() override;
    void setText(const QString &text) override;
    void finish() override;
    bool cancelled() const override;

private:
    QWidget *m_pai;
    QString m_titulo;
    QPointer<TfrmGauge> m_janela;
    bool m_cancelado = false;
};

#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The splash window shown while the program starts; the same window is the
// "Sobre" box, which closes by itself after ten seconds or at a click.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    QLabel *lblDescricao;
    QLabel *lblVersao;
    QTimer *tmrFechar;

    static constexpr int TempoSobreMs = 10000;
    // Shows the window as the about box.
    static void MostrarSobre(QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

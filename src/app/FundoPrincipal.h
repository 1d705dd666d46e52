#pragma once

#include <QLabel>

// The main window's empty area: a quiet light gradient with the company's
// logo centred on it, or, without a logo, the label's text (the program's
// name) in large quiet type under the program's description.
//
// The logo is the label's pixmap, kept as loaded; it is drawn on a white
// card, scaled proportionally to fit the middle of the area, never enlarged
// more than twice (a small bitmap blown up to the whole screen looks broken).
class FundoPrincipal : public QLabel
{
    Q_OBJECT
public:
    explicit FundoPrincipal(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void desenharLogo(QPainter &p, const QPixmap &logo) const;
    void desenharNome(QPainter &p) const;
};

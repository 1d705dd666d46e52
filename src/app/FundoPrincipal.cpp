/*
 * Paints the main window's background label: a radial gradient, then either the pixmap on a
 * shadowed white card or, when there is no pixmap, the label's text and the program description.
 */
#include "app/FundoPrincipal.h"

#include <InformacaoVersao.h>

#include <QPainter>
#include <QRadialGradient>

namespace {
// Share of the area the logo may take.
constexpr double AreaLogo = 0.6;
// Upper limit on the logo's scale factor.
constexpr double AmpliacaoMaxima = 2.0;
} // namespace

FundoPrincipal::FundoPrincipal(QWidget *parent)
    : QLabel(parent)
{
    // A large logo must not make the window grow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
}

void FundoPrincipal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRadialGradient luz(QPointF(width() / 2.0, height() * 0.42), qMax(width(), height()) * 0.75);
    luz.setColorAt(0, QColor(0xfb, 0xfc, 0xfd));
    luz.setColorAt(1, QColor(0xd9, 0xdf, 0xe7));
    p.fillRect(rect(), luz);
    const QPixmap logo = pixmap();
    if (logo.isNull())
        desenharNome(p);
    else
        desenharLogo(p, logo);
}

void FundoPrincipal::desenharLogo(QPainter &p, const QPixmap &logo) const
{
    // The logo fits 60% of the widget in each dimension, keeping its proportions, and the factor
    // is capped at 2. For example, a 100x50 logo in an 800x600 area fits 480x240, a factor of 4.8,
    // so it is drawn at 200x100.
    const QSizeF cabe = QSizeF(logo.size()).scaled(size() * AreaLogo, Qt::KeepAspectRatio);
    const double fator = qMin(cabe.width() / logo.width(), AmpliacaoMaxima);
    QRectF alvo(QPointF(), QSizeF(logo.size()) * fator);
    alvo.moveCenter(QRectF(rect()).center());
    // A white card under the logo: a bitmap's own white background then
    // belongs to it rather than cutting a hole in the gradient.
    const double margem = qBound(12.0, alvo.height() * 0.12, 32.0);
    // The margin is 12% of the logo's height, held between 12 and 32 pixels; a logo 200 pixels
    // high gets 24.
    const QRectF cartao = alvo.adjusted(-margem, -margem, margem, margem);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 16));
    // The shadow is the card moved 3 pixels down in translucent black, drawn first so only its
    // lower edge shows past the card.
    p.drawRoundedRect(cartao.translated(0, 3), 10, 10);
    p.setPen(QColor(0xd3, 0xd9, 0xe1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(cartao, 10, 10);
    p.drawPixmap(alvo, logo, QRectF(logo.rect()));
}

void FundoPrincipal::desenharNome(QPainter &p) const
{
    QFont fonte = font();
    // The type size is a seventh of the widget's height, held between 36 and 120 pixels.
    fonte.setPixelSize(qBound(36, height() / 7, 120));
    fonte.setWeight(QFont::Light);
    fonte.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(fonte);
    p.setPen(QColor(0x9a, 0xa6, 0xb4));
    QRectF nome = rect();
    nome.setBottom(height() * 0.5 + fonte.pixelSize() * 0.25);
    p.drawText(nome, Qt::AlignHCenter | Qt::AlignBottom, text());

    QFont legenda = font();
    legenda.setPixelSize(qMax(14, fonte.pixelSize() / 5));
    p.setFont(legenda);
    p.setPen(QColor(0xa8, 0xb2, 0xbe));
    QRectF descricao = rect();
    descricao.setTop(nome.bottom() + legenda.pixelSize() * 0.6);
    p.drawText(descricao, Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(InformacaoVersao::DescricaoArquivo));
}

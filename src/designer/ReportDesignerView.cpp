#include "designer/ReportDesignerView.h"

ReportDesignerView::ReportDesignerView(QWidget *parent)
    : QGraphicsView(parent)
{
    setAcceptDrops(true);
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    // The sheet follows the view's width: a vertical scroll bar that came
    // and went with the sheet's height would change that width, and so the
    // sheet's height, over and over. It stays.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    applyZoom(1.0);
}

void ReportDesignerView::setZoom(double zoom)
{
    m_chosen = true;
    applyZoom(zoom);
}

void ReportDesignerView::applyZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.2, 4.0);
    const double scale = logicalDpiX() / 254.0 * m_zoom;
    setTransform(QTransform::fromScale(scale, scale));
}

void ReportDesignerView::fitWidth()
{
    if (!scene() || scene()->sceneRect().width() <= 0)
        return;
    const double real = logicalDpiX() / 254.0;
    applyZoom((viewport()->width() - 4) / (scene()->sceneRect().width() * real));
}

void ReportDesignerView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (!m_chosen)
        fitWidth();
}

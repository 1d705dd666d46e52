/*
 * A graphics view for the report designer. It shows the scene at real size times a zoom factor and
 * keeps fitting the page to its width until a zoom is chosen explicitly.
 */
#include "framework/report/designer/ReportDesignerView.h"

ReportDesignerView::ReportDesignerView(QWidget *parent) : QGraphicsView(parent)
{
    setAcceptDrops(true);
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    applyZoom(1.0);
}

void ReportDesignerView::setZoom(double zoom)
{
    // After an explicit zoom, resizing the view no longer refits the page.
    m_chosen = true;
    applyZoom(zoom);
}

void ReportDesignerView::applyZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.2, 4.0);
    // An inch holds 254 tenths of a millimetre. At 96 dpi and zoom 1, a 2100-unit page is 2100 ×
    // 96/254 ≈ 794 pixels wide.
    const double scale = logicalDpiX() / 254.0 * m_zoom;
    setTransform(QTransform::fromScale(scale, scale));
}

void ReportDesignerView::fitWidth()
{
    if (!scene() || scene()->sceneRect().width() <= 0)
        return;
    const double real = logicalDpiX() / 254.0;
    // The page width in pixels at zoom 1 is divided into the viewport width less 4 pixels. The
    // result is clamped like any zoom.
    applyZoom((viewport()->width() - 4) / (scene()->sceneRect().width() * real));
}

void ReportDesignerView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (!m_chosen)
        fitWidth();
}

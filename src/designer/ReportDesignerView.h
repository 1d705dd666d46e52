#pragma once

#include <QGraphicsView>

// The designer's sheet on screen: a tenth of a millimetre of the scene is
// drawn at the screen's real size times the zoom. Until a zoom is chosen
// the sheet fills the view's width.
class ReportDesignerView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit ReportDesignerView(QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomIn() { setZoom(m_zoom * 1.25); }
    void zoomOut() { setZoom(m_zoom / 1.25); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyZoom(double zoom);
    void fitWidth();

    double m_zoom = 1.0;
    bool m_chosen = false;
};

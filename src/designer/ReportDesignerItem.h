#pragma once

#include "report/ReportItem.h"

#include <QGraphicsItem>

// An item of the template as the designer draws it: in place, at its real
// size, with handles when selected. Its position is the band's top-left
// corner on the sheet; moving it (setOffset) only shows a move in progress.
class ReportDesignerItem : public QGraphicsItem
{
public:
    // Lengths on the sheet are tenths of a millimetre; a point is this many.
    static constexpr double TenthsPerPoint = 25.4 / 72.0 * 10.0;
    // The corner handle, in tenths of a millimetre.
    static constexpr int Handle = 15;

    ReportDesignerItem(const ReportItem &item, bool selected);

    int id() const { return m_item.id; }
    const ReportItem &item() const { return m_item; }
    // The item's own rectangle (lines: the box around them), band coordinates.
    QRectF frame() const;
    bool onHandle(const QPointF &scenePoint) const;
    // A resize in progress, drawn until the template changes.
    void setGrowth(QSizeF growth);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void paintText(QPainter &painter, const QRectF &r) const;
    void paintBarcode(QPainter &painter, const QRectF &r) const;
    void paintPix(QPainter &painter, const QRectF &r) const;
    QString shownText() const;

    ReportItem m_item;
    bool m_selected;
    QSizeF m_growth;
};

/*
 * Draws one template item on the designer sheet from its own copy of the ReportItem. frame() gives
 * the item's rectangle in band coordinates, enlarged by any resize in progress, and boundingRect()
 * widens it so the handle fits inside. paint() picks a drawing for each kind of item. When the
 * item is selected, paint() adds a dashed outline and a filled square at the bottom-right corner,
 * and onHandle() hit-tests that square.
 */
#include "designer/ReportDesignerItem.h"

#include "report/ReportQrCode.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

ReportDesignerItem::ReportDesignerItem(const ReportItem &item, bool selected)
    : m_item(item)
    , m_selected(selected)
{
    // Selected items sit above the others, and both sit above the scene's strips and captions at 0
    // and 1, so the scene meets selected items first when it looks under a point.
    setZValue(selected ? 3 : 2);
}

QRectF ReportDesignerItem::frame() const
{
    const QRectF r(m_item.x, m_item.y, m_item.width + m_growth.width(), m_item.height + m_growth.height());
    // A shrinking resize can pass zero: width 100 with growth -150 gives -50, and normalized()
    // turns that into a 50-wide rectangle to the left, so the frame is never inverted.
    return r.normalized();
}

bool ReportDesignerItem::onHandle(const QPointF &scenePoint) const
{
    // The hit area reaches Handle on each side of the corner, 30 tenths across, while the square
    // that is drawn is only Handle across. Items that are not selected never report a handle.
    const QPointF corner = mapToScene(frame().bottomRight());
    return m_selected && std::abs(scenePoint.x() - corner.x()) <= Handle
        && std::abs(scenePoint.y() - corner.y()) <= Handle;
}

void ReportDesignerItem::setGrowth(QSizeF growth)
{
    // boundingRect() depends on m_growth, so the scene must be told before the growth changes, or
    // it keeps a stale index and leaves traces on screen.
    prepareGeometryChange();
    m_growth = growth;
    update();
}

QRectF ReportDesignerItem::boundingRect() const
{
    // The margin covers the handle square, which sticks out half a Handle past the corner.
    return frame().adjusted(-Handle, -Handle, Handle, Handle);
}

QString ReportDesignerItem::shownText() const
{
    // A literal shows as it prints; anything else as its expression.
    static const QRegularExpression literal(QStringLiteral("^'((?:[^']|'')*)'$"));
    // Only a whole expression in single quotes matches, with doubled quotes inside it standing for
    // one quote: 'It''s' shows It's. An expression like 'a' || 'b' does not match and shows as
    // written.
    const QRegularExpressionMatch m = literal.match(m_item.expression);
    return m.hasMatch() ? m.captured(1).replace(QLatin1String("''"), QLatin1String("'")) : m_item.expression;
}

void ReportDesignerItem::paintText(QPainter &painter, const QRectF &r) const
{
    QFont font(m_item.font.family);
    // Scene units are tenths of a millimetre, so a 10 pt font becomes about 35 pixels. The lower
    // bound of 1 keeps very small or zero sizes valid for QFont.
    font.setPixelSize(std::max(1, int(m_item.font.size * TenthsPerPoint)));
    font.setBold(m_item.font.bold);
    font.setItalic(m_item.font.italic);
    font.setUnderline(m_item.font.underline);
    painter.setFont(font);
    // Expressions starting with a quote are drawn black and all others blue; this checks only the
    // first character, not the full literal pattern.
    painter.setPen(m_item.expression.startsWith(u'\'') ? Qt::black : QColor(0, 70, 160));
    const Qt::Alignment align[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
    // The item's alignment value indexes left, centre and right in that order.
    int flags = int(align[int(m_item.align)]) | Qt::AlignTop;
    if (m_item.wordWrap)
        flags |= Qt::TextWordWrap;
    // The clip is saved and restored so that text is cut at the frame, while the outline drawn
    // afterwards is not clipped.
    painter.save();
    painter.setClipRect(r);
    painter.drawText(r, flags, shownText());
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    // A framed item with a positive pen shows its printed border. Any other item gets a one-pixel
    // grey dotted outline, so it stays visible at every zoom.
    if (m_item.frame && m_item.penWidth > 0)
        painter.setPen(QPen(Qt::black, m_item.penWidth));
    else
        painter.setPen(QPen(QColor(190, 190, 190), 0, Qt::DotLine));
    painter.drawRect(r);
}

void ReportDesignerItem::paintBarcode(QPainter &painter, const QRectF &r) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The pattern ignores the expression. Bars and spaces alternate, starting with a bar, and
    // every third element is widened by the ratio: wide bar, narrow space, narrow bar, wide space,
    // and so on. The last bar is cut at the right edge.
    const double narrow = m_item.narrowBar * 10;
    double x = r.left();
    for (int i = 0; x < r.right(); ++i) {
        const double w = (i % 3 == 0 ? m_item.ratio : 1.0) * narrow;
        if (i % 2 == 0)
            painter.drawRect(QRectF(x, r.top(), std::min(w, r.right() - x), r.height()));
        x += w;
    }
}

// A QR Code of the item's expression in the square where the code prints,
// its caption under it and the item's outline.
void ReportDesignerItem::paintPix(QPainter &painter, const QRectF &r) const
{
    const double side = std::min(r.width(), r.height());
    const ReportQrCode::Modules modules = ReportQrCode::encode(m_item.expression);
    if (modules.size > 0) {
        // The square is divided into the modules plus a quiet zone on both sides, and drawing
        // starts one quiet zone in from the corner. An empty result draws only the caption and the
        // outline.
        const double module = side / (modules.size + 2 * ReportQrCode::QuietZone);
        const QPointF origin = r.topLeft() + QPointF(module, module) * ReportQrCode::QuietZone;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (int row = 0; row < modules.size; ++row) {
            for (int column = 0; column < modules.size; ++column) {
                if (modules.at(row, column))
                    painter.drawRect(QRectF(origin + QPointF(column, row) * module, QSizeF(module, module)));
            }
        }
    }
    QFont font(m_item.font.family);
    font.setPixelSize(std::max(1, int(m_item.font.size * TenthsPerPoint)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(r.left(), r.top() + side, r.width(), r.height() - side), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("Pix Copia e Cola"));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(190, 190, 190), 0, Qt::DotLine));
    painter.drawRect(r);
}

void ReportDesignerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF r = frame();
    // Lines and boxes with a pen are drawn at least 1 wide.
    QPen pen(Qt::black, std::max(1, m_item.penWidth));
    switch (m_item.kind) {
    case ReportItem::Kind::Text:
        paintText(*painter, r);
        break;
    case ReportItem::Kind::Line:
        if (m_item.penWidth > 0) {
            painter->setPen(pen);
            // The line is drawn from the item's origin to its opposite corner without normalizing,
            // so a negative width or height keeps the line's direction.
            painter->drawLine(QPointF(m_item.x, m_item.y),
                QPointF(m_item.x + m_item.width + m_growth.width(), m_item.y + m_item.height + m_growth.height()));
        }
        break;
    case ReportItem::Kind::Box:
        painter->setPen(m_item.penWidth > 0 ? pen : QPen(Qt::NoPen));
        // The fill is a colour string handed to QColor; an empty string means no fill.
        painter->setBrush(m_item.fill.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor(m_item.fill)));
        painter->drawRect(r);
        break;
    case ReportItem::Kind::Image: {
        // The image is decoded from the stored bytes on every paint. Bytes that cannot be decoded
        // show as a dashed box with a cross.
        const QImage image = QImage::fromData(m_item.imageData);
        if (!image.isNull()) {
            painter->drawImage(r, image);
        } else {
            painter->setPen(QPen(Qt::gray, 0, Qt::DashLine));
            painter->drawRect(r);
            painter->drawLine(r.topLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomLeft());
        }
        break;
    }
    case ReportItem::Kind::Barcode:
        paintBarcode(*painter, r);
        break;
    case ReportItem::Kind::Pix:
        paintPix(*painter, r);
        break;
    }
    if (!m_selected)
        return;
    painter->setPen(QPen(QColor(0, 120, 215), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 120, 215));
    // The handle square is centred on the frame's bottom-right corner, where onHandle() looks for
    // it.
    painter->drawRect(QRectF(r.bottomRight() - QPointF(Handle / 2.0, Handle / 2.0), QSizeF(Handle, Handle)));
}

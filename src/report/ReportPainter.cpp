#include "report/ReportPainter.h"

#include "report/ReportBarcode.h"
#include "report/ReportDocument.h"
#include "report/ReportQrCode.h"
#include "report/ReportShapedText.h"
#include "report/ReportTextRuns.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

class PagePainter
{
public:
    PagePainter(QPainter &painter, const ReportDocument &document, ReportShapedText &shapes)
        : m_painter(painter)
        , m_document(document)
        , m_shapes(shapes)
        , m_scaleX(painter.device()->logicalDpiX() / 254.0)
        , m_scaleY(painter.device()->logicalDpiY() / 254.0)
    {
        m_painter.setPen(Qt::black);
    }

    void paint(const ReportPrimitive &p)
    {
        // Texts in a row are gathered; anything else is painted over what
        // came before it, so the gathered texts go first.
        if (p.kind != ReportPrimitive::Kind::Text)
            finish();
        switch (p.kind) {
        case ReportPrimitive::Kind::Text:
            text(p);
            break;
        case ReportPrimitive::Kind::Line:
            line(p);
            break;
        case ReportPrimitive::Kind::Box:
            box(p);
            break;
        case ReportPrimitive::Kind::Image:
            image(p);
            break;
        case ReportPrimitive::Kind::Barcode:
            barcode(p);
            break;
        case ReportPrimitive::Kind::Pix:
            qrCode(p);
            break;
        }
    }

    void finish() { m_texts.paint(m_painter); }

private:
    QRectF rect(const ReportPrimitive &p) const
    {
        return QRectF(p.x * m_scaleX, p.y * m_scaleY, p.width * m_scaleX, p.height * m_scaleY);
    }

    QPen pen(int width) const
    {
        QPen pen(Qt::black, qMax(1.0, width * m_scaleX));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // A text line stays within its item's left and right edges: what is
    // wider is cut there instead of running over the next column. Lines that
    // do not fit the item's height were dropped when it was laid out, and a
    // growing item's lines are wrapped to its width. The line's top is the
    // item's top; only the sides cut, so no descender is lost.
    void text(const ReportPrimitive &p)
    {
        const ReportShapedText::Line &line
            = m_shapes.line(m_painter.device(), p.font, m_document.fonts[p.font], p.text);
        const QRectF r = rect(p);
        double x = r.x();
        if (p.align == ReportItem::Align::Center)
            x += (r.width() - line.width) / 2;
        else if (p.align == ReportItem::Align::Right)
            x += r.width() - line.width;
        const QPointF origin(x, r.y());
        const bool cut = line.width > r.width();
        if (!cut && line.plain) {
            m_texts.add(line, origin);
            return;
        }
        finish();
        if (cut) {
            m_painter.save();
            m_painter.setClipRect(r.adjusted(0, 0, 0, r.height()), Qt::IntersectClip);
        }
        for (const QGlyphRun &run : line.runs)
            m_painter.drawGlyphRun(origin, run);
        if (cut)
            m_painter.restore();
    }

    void line(const ReportPrimitive &p)
    {
        if (p.penWidth <= 0)
            return;
        m_painter.setPen(pen(p.penWidth));
        const QRectF r = rect(p);
        m_painter.drawLine(r.topLeft(), r.topLeft() + QPointF(r.width(), r.height()));
    }

    void box(const ReportPrimitive &p)
    {
        const QRectF r = rect(p);
        if (!p.fill.isEmpty())
            m_painter.fillRect(r, QColor(p.fill));
        if (p.penWidth > 0) {
            m_painter.setPen(pen(p.penWidth));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(r);
        }
    }

    void image(const ReportPrimitive &p)
    {
        QRectF target = rect(p);
        if (p.keepAspect) {
            const QSizeF fitted = QSizeF(p.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        }
        m_painter.drawImage(target, p.image);
    }

    void barcode(const ReportPrimitive &p)
    {
        const double unit = 10.0 * m_scaleX; // device units per mm
        const double height = p.barHeight * 10.0 * m_scaleY;
        double x = p.x * m_scaleX;
        bool bar = true;
        for (bool wide : ReportBarcode::interleaved2of5(p.text)) {
            const double width = (wide ? p.narrowBar * p.ratio : p.narrowBar) * unit;
            if (bar)
                m_painter.fillRect(QRectF(x, p.y * m_scaleY, width, height), Qt::black);
            x += width;
            bar = !bar;
        }
    }

    // The symbol with its quiet zone fills the square; each row's runs of
    // dark modules are painted as one rectangle, so no seam shows between
    // neighbouring modules.
    void qrCode(const ReportPrimitive &p)
    {
        const ReportQrCode::Modules modules = ReportQrCode::encode(p.text);
        if (modules.size == 0)
            return;
        const QRectF r = rect(p);
        const double module = r.width() / (modules.size + 2 * ReportQrCode::QuietZone);
        const QPointF origin = r.topLeft() + QPointF(module, module) * ReportQrCode::QuietZone;
        for (int row = 0; row < modules.size; ++row) {
            for (int column = 0; column < modules.size;) {
                if (!modules.at(row, column)) {
                    ++column;
                    continue;
                }
                const int start = column;
                while (column < modules.size && modules.at(row, column))
                    ++column;
                m_painter.fillRect(
                    QRectF(origin + QPointF(start * module, row * module), QSizeF((column - start) * module, module)),
                    Qt::black);
            }
        }
    }

    QPainter &m_painter;
    const ReportDocument &m_document;
    ReportShapedText &m_shapes;
    ReportTextRuns m_texts;
    double m_scaleX;
    double m_scaleY;
};

} // namespace

void ReportPainter::paintPage(QPainter &painter, const ReportDocument &document, int page)
{
    ReportShapedText shapes;
    paintPage(painter, document, page, shapes);
}

void ReportPainter::paintPage(QPainter &painter, const ReportDocument &document, int page, ReportShapedText &shapes)
{
    if (page < 0 || page >= document.pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    PagePainter pagePainter(painter, document, shapes);
    for (const ReportPrimitive &p : document.pages[page])
        pagePainter.paint(p);
    pagePainter.finish();
    painter.restore();
}

/*
 * Keeps a graphics scene in step with a ReportDesignerDocument. On every changed or
 * selectionChanged signal, rebuild() deletes all graphics items and recreates the sheet, the
 * margin outline, the band strips and the item views from the template. Mouse and key events
 * become document calls. During a drag the views are only translated or grown, and the document
 * changes once, on release, which triggers the rebuild that replaces them. m_strips is recomputed
 * on each rebuild and maps sheet heights to bands for clicks and drops.
 */
#include "designer/ReportDesignerScene.h"

#include "designer/ReportDesignerDocument.h"
#include "designer/ReportDesignerItem.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMimeData>

const QString ReportDesignerScene::MimeType = QStringLiteral("application/x-relvanta-expressao");

ReportDesignerScene::ReportDesignerScene(ReportDesignerDocument &document, QObject *parent)
    : QGraphicsScene(parent)
    , m_document(document)
    , m_strips(document.layout())
{
    setBackgroundBrush(QColor(128, 128, 128));
    connect(&m_document, &ReportDesignerDocument::changed, this, &ReportDesignerScene::rebuild);
    connect(&m_document, &ReportDesignerDocument::selectionChanged, this, &ReportDesignerScene::rebuild);
    rebuild();
}

void ReportDesignerScene::rebuild()
{
    // clear() deletes the views a drag was acting on, so any drag in progress ends here, and a
    // later release does nothing.
    m_drag = Drag::None;
    clear();
    const ReportTemplate &layout = m_document.layout();
    m_strips = ReportDesignerStrips(layout);
    const QRectF sheet(0, 0, layout.page.size().width(), m_strips.sheetHeight());
    // Stacking order: sheet -2, margin outline -1, strip areas 0, strip lines and captions 1,
    // items 2 or 3.
    addRect(sheet, QPen(Qt::black, 0), Qt::white)->setZValue(-2);
    // The dashed printable area uses the sheet height, which can be taller than the page when the
    // bands need more room.
    addRect(QRectF(m_strips.left(), layout.page.marginTop, m_strips.width(),
                sheet.height() - layout.page.marginTop - layout.page.marginBottom),
        QPen(QColor(200, 200, 200), 0, Qt::DashLine))
        ->setZValue(-1);
    const bool bandFocus = m_document.focus() == ReportDesignerDocument::Focus::Band;
    for (const ReportDesignerStrip &strip : m_strips.strips()) {
        addStrip(strip, bandFocus && strip.place == m_document.band());
        // find takes a non-const template; here the band is only read. The strip comes from this
        // same layout, so the band is expected to exist.
        const ReportBand *band = ReportBands::find(const_cast<ReportTemplate &>(layout), strip.place);
        for (const ReportItem &item : band->items) {
            auto *shown = new ReportDesignerItem(item, m_document.selection().contains(item.id));
            // Item coordinates are relative to their band, so each view is placed at the top-left
            // corner of its strip.
            shown->setPos(m_strips.left(), strip.top);
            addItem(shown);
        }
    }
    // A grey border of 100 tenths surrounds the sheet so its edges stay visible.
    setSceneRect(sheet.adjusted(-100, -100, 100, 100));
}

void ReportDesignerScene::addStrip(const ReportDesignerStrip &strip, bool selected)
{
    const QRectF r(m_strips.left(), strip.top, m_strips.width(), strip.height);
    auto *area = addRect(r, Qt::NoPen, selected ? QColor(220, 235, 250) : QColor(250, 250, 250));
    area->setZValue(0);
    addLine(QLineF(r.bottomLeft(), r.bottomRight()), QPen(QColor(120, 150, 190), 0, Qt::DashLine))->setZValue(1);
    QFont font;
    font.setPixelSize(28);
    auto *caption = addSimpleText(strip.place.name(), font);
    caption->setBrush(QColor(150, 170, 200));
    // The band name sits at the strip's bottom-right corner, 10 tenths in from the right edge.
    caption->setPos(r.right() - caption->boundingRect().width() - 10, r.bottom() - caption->boundingRect().height());
    caption->setZValue(1);
}

ReportDesignerItem *ReportDesignerScene::itemOf(int id) const
{
    for (QGraphicsItem *item : items()) {
        if (auto *shown = dynamic_cast<ReportDesignerItem *>(item); shown && shown->id() == id)
            return shown;
    }
    return nullptr;
}

ReportDesignerItem *ReportDesignerScene::designerItemAt(const QPointF &point) const
{
    // The selected items first, so that their handles can be taken.
    ReportDesignerItem *found = nullptr;
    // items(point) lists items from the highest z-value down, so selected items (z 3) come first,
    // and any handle under the point wins. Otherwise the topmost item whose frame, widened by 5,
    // contains the point is chosen; the widening lets zero-height lines be picked.
    for (QGraphicsItem *item : items(point)) {
        auto *shown = dynamic_cast<ReportDesignerItem *>(item);
        if (!shown)
            continue;
        if (shown->onHandle(point))
            return shown;
        if (!found && shown->mapRectToScene(shown->frame().adjusted(-5, -5, 5, 5)).contains(point))
            found = shown;
    }
    return found;
}

void ReportDesignerScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = event->scenePos();
    if (ReportDesignerItem *item = designerItemAt(point)) {
        pressOn(item, point, event->modifiers());
        return;
    }
    m_drag = Drag::None;
    // Only the height is tested, so a click in a side margin beside a band still selects that
    // band. Above or below all strips, the page is selected.
    if (const auto strip = m_strips.at(int(point.y())))
        m_document.selectBand(strip->place);
    else
        m_document.selectPage();
}

void ReportDesignerScene::pressOn(ReportDesignerItem *item, const QPointF &point, Qt::KeyboardModifiers modifiers)
{
    // Everything needed from item is read first, because select() rebuilds the scene and deletes
    // item.
    const bool resize = item->onHandle(point);
    const int id = item->id();
    QList<int> selection = m_document.selection();
    // Ctrl toggles the item in the selection and starts no drag.
    if (modifiers & Qt::ControlModifier) {
        if (selection.contains(id))
            selection.removeAll(id);
        else
            selection << id;
        m_document.select(selection);
        return;
    }
    // Pressing an item that is already selected keeps the whole selection, so all selected items
    // move together. m_drag is set after select(), because the rebuild it triggers resets m_drag.
    if (!selection.contains(id))
        m_document.select({ id });
    m_drag = resize ? Drag::Resize : Drag::Move;
    m_dragStart = point;
}

void ReportDesignerScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_drag == Drag::None)
        return;
    // The preview follows the mouse without snapping; each selected view is translated or grown by
    // the distance from the press point.
    const QPointF delta = event->scenePos() - m_dragStart;
    for (QGraphicsItem *each : items()) {
        auto *item = dynamic_cast<ReportDesignerItem *>(each);
        if (!item || !m_document.selection().contains(item->id()))
            continue;
        if (m_drag == Drag::Move)
            item->setTransform(QTransform::fromTranslate(delta.x(), delta.y()));
        else
            item->setGrowth(QSizeF(delta.x(), delta.y()));
    }
}

void ReportDesignerScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    const QPointF delta = event->scenePos() - m_dragStart;
    // A click without movement changes nothing in the document.
    if (drag == Drag::None || delta.manhattanLength() < 1)
        return;
    // Fractions are truncated toward zero: a drag of 14.7 moves 14.
    if (drag == Drag::Move)
        m_document.moveSelection(int(delta.x()), int(delta.y()));
    else
        m_document.resizeSelection(int(delta.x()), int(delta.y()));
}

void ReportDesignerScene::keyPressEvent(QKeyEvent *event)
{
    // With a grid of 10, each arrow press moves or resizes by 1 mm.
    const int step = m_document.grid();
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Delete:
        m_document.deleteSelection();
        return;
    default:
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    // With nothing selected, arrow keys are consumed and not passed to the base class.
    if (m_document.selection().isEmpty())
        return;
    if (event->modifiers() & Qt::ShiftModifier)
        m_document.resizeSelection(dx, dy);
    else
        m_document.moveSelection(dx, dy);
}

int ReportDesignerScene::dropAt(const QPointF &point, const QString &expression)
{
    const auto strip = m_strips.at(int(point.y()));
    if (!strip || expression.isEmpty())
        return 0;
    // The drop point becomes band coordinates. For example, a drop at (350, 620) on a strip with
    // top 500 and a left margin of 200 gives (150, 120).
    const QPoint at(int(point.x()) - m_strips.left(), int(point.y()) - strip->top);
    return m_document.addItem(ReportItem::Kind::Text, strip->place, at, expression);
}

void ReportDesignerScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    event->setAccepted(event->mimeData()->hasFormat(MimeType));
}

void ReportDesignerScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    // The drag is accepted only over a band strip, so the cursor shows that a drop is not possible
    // elsewhere.
    event->setAccepted(event->mimeData()->hasFormat(MimeType) && m_strips.at(int(event->scenePos().y())));
}

void ReportDesignerScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    const QString expression = QString::fromUtf8(event->mimeData()->data(MimeType));
    // An empty expression or a point outside every strip leaves the event unaccepted. A successful
    // drop is a copy, so the source keeps its data.
    if (dropAt(event->scenePos(), expression)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

#pragma once

#include "designer/ReportDesignerStrips.h"

#include <QGraphicsScene>

class ReportDesignerDocument;
class ReportDesignerItem;

// The sheet of the designed template: the page at its real size (a scene
// unit is a tenth of a millimetre), the bands as strips and their items in
// place. Clicking selects an item (Ctrl adds to the selection), a band or
// the page; dragging moves the selected items, or resizes them from their
// corner handle; arrows move them a grid step, with Shift they resize;
// Delete removes them. A field dropped on a band (MimeType) becomes a text
// item there. The scene is drawn again whenever the template changes.
class ReportDesignerScene : public QGraphicsScene
{
    Q_OBJECT
public:
    // Drag-and-drop data: the expression of the text item to create.
    static const QString MimeType;

    explicit ReportDesignerScene(ReportDesignerDocument &document, QObject *parent = nullptr);

    ReportDesignerItem *itemOf(int id) const;
    const ReportDesignerStrips &strips() const { return m_strips; }
    // Creates a text item from a drop at a point of the sheet; 0 when it
    // falls on no band.
    int dropAt(const QPointF &point, const QString &expression);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize };

    void rebuild();
    void addStrip(const ReportDesignerStrip &strip, bool selected);
    ReportDesignerItem *designerItemAt(const QPointF &point) const;
    void pressOn(ReportDesignerItem *item, const QPointF &point, Qt::KeyboardModifiers modifiers);

    ReportDesignerDocument &m_document;
    ReportDesignerStrips m_strips;
    Drag m_drag = Drag::None;
    QPointF m_dragStart;
};

#pragma once

#include "report/ReportBands.h"
#include "report/ReportTemplate.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QUndoStack>
#include <functional>

// The template being designed, what is selected in it and the history of
// its changes. Every change is one step of the history (QUndoStack); undo
// and redo give back the template and the selection of that moment. Items
// are named by their ids (ReportBands::assignIds). Lengths are in tenths of
// a millimetre; positions snap to the grid.
class ReportDesignerDocument : public QObject
{
    Q_OBJECT
public:
    enum class Focus { Page, Band, Items };
    enum class Alignment { Left, Right, Top, Bottom, SameWidth, SameHeight };

    explicit ReportDesignerDocument(QObject *parent = nullptr);

    // Starts over on a template: items get ids, the history is emptied.
    void load(const ReportTemplate &layout);
    const ReportTemplate &layout() const { return m_layout; }
    QUndoStack &history() { return m_history; }

    int grid() const { return m_grid; }
    void setGrid(int tenths) { m_grid = std::max(1, tenths); }
    int snap(int value) const;

    Focus focus() const { return m_focus; }
    const QList<int> &selection() const { return m_selection; }
    // The band of the selected items, or the selected band.
    const ReportBandPlace &band() const { return m_band; }
    const ReportItem *item(int id) const;
    void select(const QList<int> &ids);
    void selectBand(const ReportBandPlace &place);
    void selectPage();

    // The changes; each returns false (or 0) when nothing changed.
    int addItem(ReportItem::Kind kind, const ReportBandPlace &band, QPoint at, const QString &expression = {});
    bool moveSelection(int dx, int dy);
    bool resizeSelection(int dw, int dh);
    bool setItemProperty(const QString &key, const QVariant &value);
    bool setBandProperty(const QString &key, const QVariant &value);
    bool setPageProperty(const QString &key, const QVariant &value);
    bool deleteSelection();
    bool alignSelection(Alignment alignment);
    // The selected items as text, and items from such text into the band of
    // the selection (or the detail), a grid step lower and to the right.
    QString copySelection() const;
    bool paste(const QString &text);
    // The bands a template may have or not: title, page header, summary and
    // page footer. A band put back starts empty; one taken out takes its
    // items with it (undo brings them back).
    static bool optionalBand(ReportBandRole role);
    bool hasBand(ReportBandRole role) const;
    bool setBandPresent(ReportBandRole role, bool present);
    // The whole template at once (the text editor's result).
    bool replace(const ReportTemplate &layout, const QString &what);

    // Used by the history.
    void restore(const ReportTemplate &layout, const QList<int> &selection, Focus focus, const ReportBandPlace &band);

Q_SIGNALS:
    void changed();
    void selectionChanged();

private:
    using Edit = std::function<bool(ReportTemplate &, QList<int> &selection)>;
    bool apply(const QString &what, const Edit &edit);
    void forSelected(ReportTemplate &layout, const std::function<void(ReportItem &)> &visit) const;

    ReportTemplate m_layout;
    QUndoStack m_history;
    QList<int> m_selection;
    Focus m_focus = Focus::Page;
    ReportBandPlace m_band;
    int m_grid = 10;
};

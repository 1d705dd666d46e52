/*
 * Holds the report template being designed, with its selection, focus and current band, and routes
 * every change through apply. apply runs an edit on a copy of the template and selection. When the
 * edit succeeds and changes the template, apply pushes a ReportDesignerCommand with the old and
 * new states. QUndoStack::push runs the command's redo, which calls restore to install the new
 * state and emit changed and selectionChanged. The select calls change only selection and focus
 * and are never recorded. load clears the history and numbers the items.
 */
#include "designer/ReportDesignerDocument.h"

#include "designer/ReportDesignerCommand.h"
#include "report/ReportItemProperties.h"
#include "report/ReportSerializer.h"

#include <cmath>

namespace {

// Size of a new item of each kind, in tenths of a millimetre.
QSize newItemSize(ReportItem::Kind kind)
{
    switch (kind) {
    case ReportItem::Kind::Text:
        return { 400, 50 };
    case ReportItem::Kind::Line:
        return { 400, 0 };
    case ReportItem::Kind::Box:
        return { 400, 100 };
    case ReportItem::Kind::Image:
        return { 200, 200 };
    case ReportItem::Kind::Barcode:
        return { 1030, 130 };
    case ReportItem::Kind::Pix:
        return { ReportItem::MinimumPixSide, 2 * ReportItem::MinimumPixSide };
    }
    return {};
}

// Falls back to the key itself, so the history entry still has a name.
template <typename T> QString labelOf(const std::vector<ReportProperty<T>> &properties, const QString &key)
{
    for (const ReportProperty<T> &p : properties) {
        if (key == QLatin1String(p.key))
            return p.label;
    }
    return key;
}

// "Alterar Máscara" for the history's list.
QString changing(const QString &label)
{
    // "Largura (mm)" becomes "Alterar Largura".
    return QStringLiteral("Alterar ") + QString(label).remove(QStringLiteral(" (mm)"));
}

// Returns false when no property has the key, and then apply records nothing.
template <typename T>
bool setDescribed(
    const std::vector<ReportProperty<T>> &properties, T &target, const QString &key, const QVariant &value)
{
    for (const ReportProperty<T> &p : properties) {
        if (key == QLatin1String(p.key)) {
            p.set(target, value);
            return true;
        }
    }
    return false;
}

} // namespace

ReportDesignerDocument::ReportDesignerDocument(QObject *parent)
    : QObject(parent)
{
}

void ReportDesignerDocument::load(const ReportTemplate &layout)
{
    // Clearing the history first keeps undo from bringing back an earlier template.
    m_history.clear();
    m_layout = layout;
    ReportBands::assignIds(m_layout);
    m_selection.clear();
    m_focus = Focus::Page;
    Q_EMIT changed();
    Q_EMIT selectionChanged();
}

int ReportDesignerDocument::snap(int value) const
{
    // Rounds to the nearest grid step, halves away from zero: with grid 50, 74 gives 50 and 75
    // gives 100. m_grid must be nonzero.
    return int(std::lround(double(value) / m_grid)) * m_grid;
}

const ReportItem *ReportDesignerDocument::item(int id) const
{
    // findItem takes a non-const template; the item found is only returned as const.
    return ReportBands::findItem(const_cast<ReportTemplate &>(m_layout), id);
}

void ReportDesignerDocument::select(const QList<int> &ids)
{
    QList<int> kept;
    ReportBandPlace band = m_band;
    for (int id : ids) {
        // Duplicates and ids not in the template are dropped; findItem also receives band for each
        // id it finds.
        if (!kept.contains(id) && ReportBands::findItem(m_layout, id, &band))
            kept << id;
    }
    // When nothing valid remains the page is selected, so focus never stays on Items with an empty
    // selection.
    if (kept.isEmpty()) {
        selectPage();
        return;
    }
    m_selection = kept;
    m_focus = Focus::Items;
    m_band = band;
    Q_EMIT selectionChanged();
}

void ReportDesignerDocument::selectBand(const ReportBandPlace &place)
{
    // A place that matches no band falls back to page focus.
    if (!ReportBands::find(m_layout, place)) {
        selectPage();
        return;
    }
    m_selection.clear();
    m_focus = Focus::Band;
    m_band = place;
    Q_EMIT selectionChanged();
}

void ReportDesignerDocument::selectPage()
{
    m_selection.clear();
    m_focus = Focus::Page;
    Q_EMIT selectionChanged();
}

void ReportDesignerDocument::restore(
    const ReportTemplate &layout, const QList<int> &selection, Focus focus, const ReportBandPlace &band)
{
    m_layout = layout;
    m_selection = selection;
    m_focus = focus;
    m_band = band;
    Q_EMIT changed();
    Q_EMIT selectionChanged();
}

bool ReportDesignerDocument::apply(const QString &what, const Edit &edit)
{
    ReportTemplate after = m_layout;
    QList<int> selection = m_selection;
    // No command is pushed when the edit declines or leaves the template equal. A change to the
    // selection alone does not count.
    if (!edit(after, selection) || after == m_layout)
        return false;
    ReportDesignerCommand::State before { m_layout, m_selection, m_focus, m_band };
    ReportBandPlace band = m_band;
    if (!selection.isEmpty())
        ReportBands::findItem(after, selection.first(), &band);
    // If an edit empties the selection while items had focus (deleting, for example), focus moves
    // to Band; otherwise Band or Page stays.
    const Focus focus = selection.isEmpty() ? (m_focus == Focus::Items ? Focus::Band : m_focus) : Focus::Items;
    ReportDesignerCommand::State state { after, selection, focus, band };
    // push calls redo at once, so m_layout changes only through restore.
    m_history.push(new ReportDesignerCommand(*this, std::move(before), std::move(state), what));
    return true;
}

void ReportDesignerDocument::forSelected(ReportTemplate &layout, const std::function<void(ReportItem &)> &visit) const
{
    for (int id : m_selection) {
        if (ReportItem *found = ReportBands::findItem(layout, id))
            visit(*found);
    }
}

int ReportDesignerDocument::addItem(
    ReportItem::Kind kind, const ReportBandPlace &band, QPoint at, const QString &expression)
{
    // The id is taken from the current template; the copy inside apply has the same last id.
    const int id = ReportBands::lastId(m_layout) + 1;
    const bool added = apply(QStringLiteral("Incluir %1").arg(ReportItemProperties::kindCaption(kind).toLower()),
        [&](ReportTemplate &layout, QList<int> &selection) {
            ReportBand *target = ReportBands::find(layout, band);
            if (!target)
                return false;
            ReportItem item;
            item.kind = kind;
            item.id = id;
            // Drop points are snapped, then clamped so they are never negative.
            item.x = std::max(0, snap(at.x()));
            item.y = std::max(0, snap(at.y()));
            const QSize size = newItemSize(kind);
            item.width = size.width();
            item.height = size.height();
            item.expression = expression;
            target->items.push_back(item);
            selection = { id };
            return true;
        });
    // 0 means nothing was added, for example because the band no longer exists.
    return added ? id : 0;
}

bool ReportDesignerDocument::moveSelection(int dx, int dy)
{
    return apply(QStringLiteral("Mover"), [&](ReportTemplate &layout, QList<int> &) {
        forSelected(layout, [&](ReportItem &item) {
            // Each item snaps after moving. A move of 10 on grid 50 from x=100 gives snap(110) =
            // 100, so nothing changes and no command is recorded.
            item.x = snap(item.x + dx);
            item.y = snap(item.y + dy);
        });
        return true;
    });
}

bool ReportDesignerDocument::resizeSelection(int dw, int dh)
{
    return apply(QStringLiteral("Redimensionar"), [&](ReportTemplate &layout, QList<int> &) {
        forSelected(layout, [&](ReportItem &item) {
            // Lines may shrink to zero thickness; other kinds keep at least one grid step.
            const int least = item.kind == ReportItem::Kind::Line ? 0 : m_grid;
            item.width = std::max(least, snap(item.width + dw));
            item.height = std::max(least, snap(item.height + dh));
        });
        return true;
    });
}

bool ReportDesignerDocument::setItemProperty(const QString &key, const QVariant &value)
{
    const ReportItem *first = m_selection.isEmpty() ? nullptr : item(m_selection.first());
    // The history label comes from the first selected item's kind. Selected items whose kind lacks
    // the key are skipped below.
    const QString label = first ? labelOf(ReportItemProperties::of(first->kind), key) : key;
    return apply(changing(label), [&](ReportTemplate &layout, QList<int> &) {
        forSelected(layout, [&](ReportItem &item) {
            if (const ReportProperty<ReportItem> *p = ReportItemProperties::find(item.kind, key))
                p->set(item, value);
        });
        return true;
    });
}

bool ReportDesignerDocument::setBandProperty(const QString &key, const QVariant &value)
{
    // Edits the band held in m_band, whichever focus is current.
    const ReportBandPlace place = m_band;
    return apply(changing(labelOf(ReportItemProperties::band(), key)), [&](ReportTemplate &layout, QList<int> &) {
        ReportBand *band = ReportBands::find(layout, place);
        return band && setDescribed(ReportItemProperties::band(), *band, key, value);
    });
}

bool ReportDesignerDocument::setPageProperty(const QString &key, const QVariant &value)
{
    return apply(changing(labelOf(ReportItemProperties::page(), key)), [&](ReportTemplate &layout, QList<int> &) {
        return setDescribed(ReportItemProperties::page(), layout.page, key, value);
    });
}

bool ReportDesignerDocument::deleteSelection()
{
    // Removes every selected id from every band. The cleared selection makes apply move focus from
    // Items to Band.
    return apply(QStringLiteral("Excluir"), [](ReportTemplate &layout, QList<int> &selection) {
        ReportBands::forEach(layout, [&selection](const ReportBandPlace &, ReportBand &band) {
            std::erase_if(band.items, [&selection](const ReportItem &item) { return selection.contains(item.id); });
        });
        selection.clear();
        return true;
    });
}

bool ReportDesignerDocument::alignSelection(Alignment alignment)
{
    // Needs two items. The first selected is the reference: Right with a reference at x=100 and
    // width 400 puts an item of width 200 at x=300.
    if (m_selection.size() < 2)
        return false;
    const ReportItem reference = *item(m_selection.first());
    return apply(QStringLiteral("Alinhar"), [&](ReportTemplate &layout, QList<int> &) {
        forSelected(layout, [&](ReportItem &i) {
            switch (alignment) {
            case Alignment::Left:
                i.x = reference.x;
                break;
            case Alignment::Right:
                i.x = reference.x + reference.width - i.width;
                break;
            case Alignment::Top:
                i.y = reference.y;
                break;
            case Alignment::Bottom:
                i.y = reference.y + reference.height - i.height;
                break;
            case Alignment::SameWidth:
                i.width = reference.width;
                break;
            case Alignment::SameHeight:
                i.height = reference.height;
                break;
            }
        });
        return true;
    });
}

QString ReportDesignerDocument::copySelection() const
{
    // The items travel in a template's detail band, so the serializer's text format can carry
    // them; paste reads them back from the detail band.
    ReportTemplate clip;
    clip.detail.emplace();
    forSelected(
        const_cast<ReportTemplate &>(m_layout), [&clip](ReportItem &item) { clip.detail->items.push_back(item); });
    return clip.detail->items.empty() ? QString() : ReportSerializer::toText(clip);
}

bool ReportDesignerDocument::paste(const QString &text)
{
    ReportTemplate clip;
    if (!ReportSerializer::fromText(text, clip) || !clip.detail || clip.detail->items.empty())
        return false;
    // Pastes into the band in m_band, or into a default-constructed place when the page has focus.
    // If that band is absent, the first band forEach visits is used.
    ReportBandPlace place = m_focus == Focus::Page ? ReportBandPlace {} : m_band;
    if (!ReportBands::find(m_layout, place)) {
        bool found = false;
        ReportBands::forEach(m_layout, [&](const ReportBandPlace &p, const ReportBand &) {
            if (!found)
                place = p;
            found = true;
        });
        if (!found)
            return false;
    }
    return apply(QStringLiteral("Colar"), [&](ReportTemplate &layout, QList<int> &selection) {
        ReportBand *target = ReportBands::find(layout, place);
        int id = ReportBands::lastId(layout);
        selection.clear();
        for (ReportItem item : clip.detail->items) {
            // Copies get fresh ids above the template's last one and are shifted one grid step
            // right and down from the originals, without snapping.
            item.id = ++id;
            item.x += m_grid;
            item.y += m_grid;
            target->items.push_back(item);
            selection << id;
        }
        return true;
    });
}

namespace {

// Only the four optional bands map to a member; any other role gives null.
std::optional<ReportBand> *optionalBandOf(ReportTemplate &layout, ReportBandRole role)
{
    switch (role) {
    case ReportBandRole::Title:
        return &layout.title;
    case ReportBandRole::PageHeader:
        return &layout.pageHeader;
    case ReportBandRole::Summary:
        return &layout.summary;
    case ReportBandRole::PageFooter:
        return &layout.pageFooter;
    default:
        return nullptr;
    }
}

} // namespace

bool ReportDesignerDocument::optionalBand(ReportBandRole role)
{
    // A throwaway template: only whether the role maps to a member matters.
    ReportTemplate probe;
    return optionalBandOf(probe, role) != nullptr;
}

bool ReportDesignerDocument::hasBand(ReportBandRole role) const
{
    const auto *band = optionalBandOf(const_cast<ReportTemplate &>(m_layout), role);
    return band && band->has_value();
}

bool ReportDesignerDocument::setBandPresent(ReportBandRole role, bool present)
{
    // Records nothing when the role is not optional or the band is already as requested.
    if (!optionalBand(role) || hasBand(role) == present)
        return false;
    const QString what = present ? QStringLiteral("Incluir faixa") : QStringLiteral("Excluir faixa");
    return apply(what, [role, present](ReportTemplate &layout, QList<int> &selection) {
        std::optional<ReportBand> &band = *optionalBandOf(layout, role);
        if (present) {
            band = ReportBand::make(100, {});
        } else {
            // Ids in the removed band leave the selection first, so the selection never names
            // items that are gone.
            for (const ReportItem &item : band->items)
                selection.removeAll(item.id);
            band.reset();
        }
        return true;
    });
}

bool ReportDesignerDocument::replace(const ReportTemplate &layout, const QString &what)
{
    ReportTemplate numbered = layout;
    // Numbering happens before apply, so apply compares the template with the ids the result will
    // actually have.
    ReportBands::assignIds(numbered);
    return apply(what, [&](ReportTemplate &target, QList<int> &selection) {
        target = numbered;
        selection.clear();
        return true;
    });
}

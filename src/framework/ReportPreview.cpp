/*
 * Paints a report's pages into a scroll area and keeps the current page, the zoom and the scroll
 * bars in step with one another. relayout derives the zoom from the mode and the viewport, then
 * sets the scroll ranges and scrolls back to the current page. showCurrent moves the bar to a
 * page, while followScroll works out the page from where the user has scrolled; m_moving stops the
 * second from undoing the first. Each page is painted once into an image at the current zoom, and
 * up to KeptImages of these are kept, keyed by 0-based page index.
 */
#include "framework/ReportPreview.h"

#include "report/ReportDocument.h"
#include "report/ReportPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// Pages painted at the current zoom kept for repainting.
constexpr std::size_t KeptImages = 8;
const QColor Background(0x80, 0x80, 0x80);
} // namespace

ReportPreview::ReportPreview(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // A vertical bar that is always shown keeps the viewport width from changing as the page count
    // changes.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Background);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
}

int ReportPreview::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void ReportPreview::setDocument(const ReportDocument *document)
{
    m_document = document;
    // Images of the old document must not be shown for the new one.
    m_images.clear();
    const int before = m_current;
    // A first document turns page 0 into 1; a shorter document clamps it, for example page 7
    // becomes 3 in a document of 3 pages.
    m_current = pageCount() == 0 ? 0 : qBound(1, m_current, pageCount());
    relayout();
    if (m_current != before)
        Q_EMIT currentPageChanged(m_current);
}

void ReportPreview::setCurrentPage(int page)
{
    // With no pages the current page stays 0.
    if (pageCount() == 0)
        return;
    page = qBound(1, page, pageCount());
    const bool changed = page != m_current;
    m_current = page;
    // Scrolls to the page even when it was already current, bringing its top back into view.
    showCurrent();
    if (changed)
        Q_EMIT currentPageChanged(m_current);
}

void ReportPreview::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    relayout();
}

void ReportPreview::setZoomPercent(int percent)
{
    // For example 5 gives 10, that is 0.10.
    m_chosenZoom = qBound(MinimumZoom, percent, MaximumZoom) / 100.0;
    m_mode = ZoomMode::Percentage;
    relayout();
}

QSizeF ReportPreview::pageSizeAt100() const
{
    // A 1×1 size keeps relayout's divisions by the page size away from zero.
    if (!m_document || m_document->pageSize.isEmpty())
        return QSizeF(1, 1);
    return QSizeF(
        m_document->pageSize.width() * logicalDpiX() / 254.0, m_document->pageSize.height() * logicalDpiY() / 254.0);
}

QSize ReportPreview::pagePixels() const
{
    const QSizeF size = pageSizeAt100() * m_zoom;
    return QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())));
}

int ReportPreview::pageTop(int index) const
{
    // For example, with a page 1000 pixels high, index 2 starts at 30 + 2 × 1030 = 2090.
    return Spacing + index * (pagePixels().height() + Spacing);
}

void ReportPreview::relayout()
{
    const QSizeF page = pageSizeAt100();
    // The space left once Spacing is taken off each side; the fitting modes divide it by the
    // page's size at 100 %.
    const QSize room = viewport()->size() - QSize(2 * Spacing, 2 * Spacing);
    double zoom = m_chosenZoom;
    if (m_mode == ZoomMode::PageWidth)
        zoom = room.width() / page.width();
    else if (m_mode == ZoomMode::WholePage)
        zoom = qMin(room.width() / page.width(), room.height() / page.height());
    zoom = qBound(MinimumZoom / 100.0, zoom, MaximumZoom / 100.0);
    const int before = zoomPercent();
    // Cached images were painted at the old zoom, so they are dropped only when the zoom really
    // changes.
    if (!qFuzzyCompare(zoom, m_zoom))
        m_images.clear();
    m_zoom = zoom;

    const QSize pixels = pagePixels();
    const int pages = pageCount();
    const int width = pixels.width() + 2 * Spacing;
    // A sheet for each page plus one gap above each sheet and one under the last: 3 pages of 1000
    // pixels give 3000 + 4 × 30 = 3120.
    const int height = pages * pixels.height() + (pages + 1) * Spacing;
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // One arrow step is a twentieth of a page.
    verticalScrollBar()->setSingleStep(qMax(1, pixels.height() / 20));
    showCurrent();
    viewport()->update();
    if (zoomPercent() != before)
        Q_EMIT zoomChanged(zoomPercent());
}

void ReportPreview::showCurrent()
{
    // Setting the bar calls scrollContentsBy and followScroll; m_moving keeps the requested page
    // current even when the bar clamps the value near the end.
    m_moving = true;
    // pageTop minus Spacing is index × (height + Spacing), so page 1 goes to 0 and each page's top
    // shows with one gap above it.
    verticalScrollBar()->setValue(m_current > 0 ? pageTop(m_current - 1) - Spacing : 0);
    m_moving = false;
    viewport()->update();
}

void ReportPreview::followScroll()
{
    const int pages = pageCount();
    if (m_moving || pages == 0)
        return;
    QScrollBar *bar = verticalScrollBar();
    int page;
    // At the very bottom the last page is current, because the last pages may never reach the
    // middle of the view.
    if (bar->maximum() > 0 && bar->value() >= bar->maximum()) {
        page = pages;
    } else {
        // The page across the middle of the view.
        const int middle = bar->value() + viewport()->height() / 2 - Spacing;
        // For example, value 2000, a view 600 high and pages 1000 high give middle 2270, 2270 /
        // 1030 = 2, so page 3.
        page = qBound(1, middle / (pagePixels().height() + Spacing) + 1, pages);
    }
    if (page != m_current) {
        m_current = page;
        Q_EMIT currentPageChanged(m_current);
    }
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The offsets are ignored: paintEvent places every sheet from the scroll bars' values, so the
// whole viewport is repainted.
void ReportPreview::scrollContentsBy(int, int)
{
    followScroll();
    viewport()->update();
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Page Up and Page Down step whole report pages through setCurrentPage, not one viewport
    // height.
    if (event->key() == Qt::Key_PageDown)
        nextPage();
    else if (event->key() == Qt::Key_PageUp)
        priorPage();
    else if (control && event->key() == Qt::Key_Home)
        firstPage();
    else if (control && event->key() == Qt::Key_End)
        lastPage();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

const QImage &ReportPreview::pageImage(int index)
{
    auto found = m_images.find(index);
    if (found != m_images.end())
        return found->second;
    // When the cache is full, whichever of the lowest and highest cached page lies farther from
    // the one asked for is dropped. For example, with pages 0 to 7 cached, asking for 8 drops page
    // 0.
    if (m_images.size() >= KeptImages) {
        // Forget the page farthest from this one.
        auto farthest = std::abs(m_images.begin()->first - index) > std::abs(m_images.rbegin()->first - index)
            ? m_images.begin()
            : std::prev(m_images.end());
        m_images.erase(farthest);
    }
    QImage image(pagePixels(), QImage::Format_ARGB32_Premultiplied);
    // Dots per meter are the zoomed dots per inch divided by 0.0254, the meters in one inch.
    const int dotsPerMeter = qRound(logicalDpiX() * m_zoom / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(qRound(logicalDpiY() * m_zoom / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ReportPainter::paintPage(painter, *m_document, index);
    painter.end();
    // The reference stays valid until a later call drops this entry; paintEvent draws it at once.
    return m_images.emplace(index, std::move(image)).first->second;
}

void ReportPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Background);
    const int pages = pageCount();
    if (pages == 0)
        return;
    const QSize pixels = pagePixels();
    const int contentWidth = pixels.width() + 2 * Spacing;
    // A sheet narrower than the view is centred and ignores the horizontal bar; a wider one
    // scrolls with it.
    const int left = contentWidth <= viewport()->width() ? (viewport()->width() - pixels.width()) / 2
                                                         : Spacing - horizontalScrollBar()->value();
    const int scroll = verticalScrollBar()->value();
    const int step = pixels.height() + Spacing;
    // The first page that may reach the top of the view, so the pages above it are not walked.
    const int first = qMax(0, (scroll - Spacing) / step);
    for (int index = first; index < pages; ++index) {
        const int top = pageTop(index) - scroll;
        // Pages follow one another downwards, so once one starts below the area being painted, the
        // rest do too.
        if (top > event->rect().bottom())
            break;
        const QRect sheet(QPoint(left, top), pixels);
        if (!sheet.intersects(event->rect()))
            continue;
        // The dark rectangle drawn 3 pixels down and right shows as a shadow under the sheet.
        painter.fillRect(sheet.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.drawImage(sheet.topLeft(), pageImage(index));
    }
}

#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <map>

class ReportDocument;

// The pages of a laid-out report on screen: white sheets on a dark grey
// background, one under the other with Spacing pixels around them, at a
// zoom that fits the page width, the whole page, or a percentage (100 % is
// the paper's real size on the screen). A page is painted when it comes
// into view.
class ReportPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Percentage };
    static constexpr int Spacing = 30;
    static constexpr int MinimumZoom = 10;
    static constexpr int MaximumZoom = 999;

    explicit ReportPreview(QWidget *parent = nullptr);

    // The document stays the caller's and must live while it is shown; null
    // shows nothing. The current page is kept when the new document has it.
    void setDocument(const ReportDocument *document);
    const ReportDocument *document() const { return m_document; }

    int pageCount() const;
    // 1-based; 0 when there are no pages.
    int currentPage() const { return m_current; }
    // Clamped to the pages there are; the page's top comes into view.
    void setCurrentPage(int page);
    void firstPage() { setCurrentPage(1); }
    void priorPage() { setCurrentPage(m_current - 1); }
    void nextPage() { setCurrentPage(m_current + 1); }
    void lastPage() { setCurrentPage(pageCount()); }

    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);
    // The zoom shown, in percent, whatever the mode.
    int zoomPercent() const { return qRound(m_zoom * 100); }
    // Switches to the Percentage mode; clamped to MinimumZoom..MaximumZoom.
    void setZoomPercent(int percent);

Q_SIGNALS:
    void currentPageChanged(int page);
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSizeF pageSizeAt100() const; // pixels
    QSize pagePixels() const; // at the current zoom
    int pageTop(int index) const; // in the scrolled contents, 0-based page
    // Works out the zoom and the scroll ranges again and brings the current
    // page back into view.
    void relayout();
    void showCurrent();
    void followScroll();
    const QImage &pageImage(int index);

    const ReportDocument *m_document = nullptr;
    ZoomMode m_mode = ZoomMode::PageWidth;
    double m_chosenZoom = 1.0; // the Percentage mode's zoom
    double m_zoom = 1.0; // the zoom shown
    int m_current = 0;
    bool m_moving = false;
    std::map<int, QImage> m_images;
};

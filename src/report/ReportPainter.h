#pragma once

class QPainter;
class ReportDocument;
class ReportShapedText;

// The one way a page is painted: on the preview, the printer and the PDF
// writer alike. The painter must not be scaled: positions are converted
// from tenths of a millimetre with the device's resolution, so that fonts
// keep their point size.
namespace ReportPainter {
void paintPage(QPainter &painter, const ReportDocument &document, int page);
// The same, reusing the texts already shaped for the painter's device:
// painting many pages, pass the same `shapes` to every page.
void paintPage(QPainter &painter, const ReportDocument &document, int page, ReportShapedText &shapes);
} // namespace ReportPainter

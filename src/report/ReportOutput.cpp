/*
 * Sends a laid-out document to paint devices: paintPages() draws a range of pages with one
 * painter, pageLayout() turns the document's page size into a Qt page layout, and writePdf()
 * combines them into a PDF file.
 */
#include "report/ReportOutput.h"

#include "report/ReportDocument.h"
#include "report/ReportPainter.h"
#include "report/ReportShapedText.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

bool ReportOutput::paintPages(const ReportDocument &document, QPagedPaintDevice &device, int first, int last)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    ReportShapedText shapes;
    // The range includes both ends; an empty document passes last as -1, and no page is painted.
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        ReportPainter::paintPage(painter, document, page, shapes);
    }
    return painter.end();
}

QPageLayout ReportOutput::pageLayout(const ReportDocument &document)
{
    const QSize size = document.pageSize;
    const bool landscape = size.width() > size.height();
    // Sizes are divided by ten into millimetres; the size is given upright and the orientation
    // carries the landscape case.
    const QSizeF portrait = landscape ? QSizeF(size.height(), size.width()) / 10.0 : QSizeF(size) / 10.0;
    const QPageSize pageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(
        pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

bool ReportOutput::writePdf(const ReportDocument &document, const QString &path, QString *error)
{
    // Removes any existing file before writing. Failure is reported only when painting fails, and
    // the message is written only when error is not null.
    QFile::remove(path);
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Relvanta"));
    writer.setTitle(document.title);
    writer.setPageLayout(pageLayout(document));
    if (!paintPages(document, writer, 0, document.pageCount() - 1)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1").arg(path);
        return false;
    }
    return true;
}

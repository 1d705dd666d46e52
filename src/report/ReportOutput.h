#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class ReportDocument;

// A laid-out report painted page by page on a device (a printer) or written as a PDF file, at the exact
// paper size and without printer margins.
namespace ReportOutput {
QPageLayout pageLayout(const ReportDocument &document);
// Paints the pages first to last (counted from 0), one a device page.
bool paintPages(const ReportDocument &document, QPagedPaintDevice &device, int first, int last);
// Replaces the file. On failure returns false and sets `error`.
bool writePdf(const ReportDocument &document, const QString &path, QString *error = nullptr);
} // namespace ReportOutput

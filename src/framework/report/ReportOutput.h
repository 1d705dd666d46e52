#pragma once

#include <QPageLayout>
#include <QString>

class QPrinter;
class ReportDocument;

// A laid-out report sent to a printer or written as a PDF file, at the exact
// paper size and without printer margins.
namespace ReportOutput {
QPageLayout pageLayout(const ReportDocument &document);
// Prints the pages the printer's range asks for (all by default).
bool print(const ReportDocument &document, QPrinter &printer);
// Replaces the file. On failure returns false and sets `error`.
bool writePdf(const ReportDocument &document, const QString &path, QString *error = nullptr);
} // namespace ReportOutput

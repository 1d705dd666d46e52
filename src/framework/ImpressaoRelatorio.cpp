/*
 * Sends a laid-out report to a printer using the report's own page layout on the full page,
 * limited to the printer's page range.
 */
#include "framework/ImpressaoRelatorio.h"

#include "report/ReportDocument.h"
#include "report/ReportOutput.h"

#include <QPrinter>

bool ImprimirRelatorio(const ReportDocument &documento, QPrinter &impressora)
{
    impressora.setFullPage(true);
    impressora.setPageLayout(ReportOutput::pageLayout(documento));
    int primeira = 0;
    int ultima = documento.pageCount() - 1;
    // Printer pages count from 1 and report pages from 0. Asking for pages 2 to 5 of a 3-page
    // report prints indices 1 to 2; a range past the end prints nothing and returns false.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        primeira = qMax(primeira, impressora.fromPage() - 1);
        ultima = qMin(ultima, impressora.toPage() - 1);
    }
    return primeira <= ultima && ReportOutput::paintPages(documento, impressora, primeira, ultima);
}

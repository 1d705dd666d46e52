/*
 * Shows Qt's print dialog so the user can choose the printer, a page range and printing to a file.
 */
#include "framework/services/PrintDialogs.h"

#include <QPrintDialog>
#include <QPrinter>

bool WidgetPrintDialogs::choosePrinter(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // A document of zero pages still gets the valid range 1 to 1.
    dialog.setMinMax(1, qMax(1, pageCount));
    return dialog.exec() == QDialog::Accepted;
}

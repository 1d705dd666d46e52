#pragma once

class QPrinter;
class QWidget;

// The printer choice before a report is printed.
class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;
    // Shows the print dialog (printer, copies, pages, printing to a file)
    // for a document of that many pages and sets the printer up with the
    // choice; false when the user cancels.
    virtual bool choosePrinter(QPrinter &printer, int pageCount, QWidget *parent) = 0;
};

class WidgetPrintDialogs : public PrintDialogs
{
public:
    bool choosePrinter(QPrinter &printer, int pageCount, QWidget *parent) override;
};

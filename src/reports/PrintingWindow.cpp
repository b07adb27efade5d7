/*
 * Swaps a printer's three job handlers for its own and turns the calls into what the user sees:
 * the start call fills in the printer's texts and shows the window, a page call updates the
 * number, and the end call hides the window again. The printer must outlive the window, whose
 * destructor still writes to it.
 */
#include "reports/PrintingWindow.h"

#include "kit/KitPrinter.h"
#include "ui/ProgramShell.h"

namespace modelyard {

PrintingWindow::PrintingWindow(KitPrinter& printer)
    : PrintingWindowLayout(programShell().mainWindow(), ResId(resourceId), true), printer_(printer)
{
    previousStart_ = printer.setStartJobHandler(Delegate::to<&PrintingWindow::onPrintStarted>(this));
    previousPage_ = printer.setPageHandler(Delegate::to<&PrintingWindow::onNewPage>(this));
    previousEnd_ = printer.setEndJobHandler(Delegate::to<&PrintingWindow::onPrintEnded>(this));
    cancelButton2.setClickHandler(Delegate::to<&PrintingWindow::onCancel>(this));
}

PrintingWindow::~PrintingWindow()
{
    // The saved handlers go back unconditionally, so two windows on one printer must be destroyed
    // in the reverse order of their creation.
    printer_.setStartJobHandler(previousStart_);
    printer_.setPageHandler(previousPage_);
    printer_.setEndJobHandler(previousEnd_);
    hide();
}

long PrintingWindow::onPrintStarted(KitPrinter* printer)
{
    fixedText1392.setText(printer->name());
    fixedText1393.setText(printer->driverText());
    fixedText1394.setText(printer->locationText());
    show();
    toTop();
    update();
    return 1;
}

long PrintingWindow::onNewPage(KitPrinter* printer)
{
    // The printer has counted the page that begins: its number is the count.
    fixedText1391.setText(KitString::fromNumber(printer->pageCount()));
    return 1;
}

long PrintingWindow::onPrintEnded(KitPrinter*)
{
    hide();
    return 1;
}

long PrintingWindow::onCancel(KitWindow*)
{
    printer_.abortJob();
    return 1;
}

}  // namespace modelyard

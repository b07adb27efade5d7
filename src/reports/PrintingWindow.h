#pragma once
// PrintingWindow: the small window that shows a print run's printer and page and
// lets the user cancel it (layout 1390).

#include "dialogs/layouts/PrintingWindowLayout.h"
#include "kit/Delegate.h"

namespace modelyard {

class KitPrinter;

// Takes over the printer's start, page and end handlers while it lives and puts
// the previous ones back when it goes; Cancel aborts the printer's job. It does not
// disable the main window while a job runs: the window is the main window's child,
// and would lose its own Cancel button with it.
class PrintingWindow : public PrintingWindowLayout {
public:
    explicit PrintingWindow(KitPrinter& printer);
    ~PrintingWindow() override;

    long onPrintStarted(KitPrinter* printer);
    long onNewPage(KitPrinter* printer);
    long onPrintEnded(KitPrinter* printer);
    long onCancel(KitWindow* button);

private:
    KitPrinter& printer_;
    Delegate previousStart_;
    Delegate previousPage_;
    Delegate previousEnd_;
};

}  // namespace modelyard

#pragma once
// PrintDialog: the dialog through which a diagram is printed: printer, font,
// margins, pages and the first page number (layout 9103).

#include "dialogs/layouts/PrintDialogLayout.h"
#include "reports/PrintChoices.h"
#include "reports/PrintJob.h"

#include <cstdint>

namespace modelyard {

class DiagramPrintJob;

// Ends with 1 from its print and preview buttons, after the page checks passed
// and the settings went into the job, and with 0 from Cancel. The margins button
// edits the diagram margins the job reads and lays its page out again.
class PrintDialog : public PrintDialogLayout, public PageChoiceTexts {
public:
    static constexpr std::uint32_t nothingToPrintText = PrintJob::nothingToPrintText;
    static constexpr std::int32_t nothingToPrintHelp = PrintJob::nothingToPrintHelp;

    PrintDialog(KitWindow* parent, DiagramPrintJob& job);

    DiagramPrintJob& job() const { return job_; }
    bool previewChosen() const { return preview_ != 0; }

    // The page checks, each failure in an error box; true when all passed.
    bool validate();
    void storeSettings();
    // Lays the diagram out for the printer, shows the preview when it was chosen
    // (printing only when it ends with its print button), prints with the clock
    // frozen and lays the diagram out for the window again. A diagram without a
    // page prints nothing and says so.
    std::int32_t run();

    // Fixed texts 3 and 8 as the printer and its font stand.
    void showPrinter();

private:
    long onPrinterSetup(KitWindow*);
    long onFont(KitWindow*);
    long onMargins(KitWindow*);
    long onPrint(KitWindow*);
    long onPreview(KitWindow*);
    long onPageRule(KitWindow*);
    bool endWith(bool preview);

    DiagramPrintJob& job_;
    std::uint8_t preview_ = 0;
};

}  // namespace modelyard

/*
 * Gathers the settings for printing a diagram and then carries the run out. The buttons change the
 * job's printer, font and margins at once, while the page choice reaches the job only when print
 * or preview is pressed and endWith finds everything valid. endWith also records in preview_ which
 * button it was, and run() reads that later, so run() belongs after the dialog has ended with 1.
 */
#include "reports/PrintDialog.h"

#include "foundation/TimeClock.h"
#include "kit/KitProfile.h"
#include "reports/MarginsDialog.h"
#include "reports/PrintPreviewFrame.h"
#include "ui/ProgramShell.h"

namespace modelyard {

PrintDialog::PrintDialog(KitWindow* parent, DiagramPrintJob& job)
    : PrintDialogLayout(parent, ResId(resourceId), true), job_(job)
{
    if (const KitString title = job.printDialogTitle(); !title.isEmpty())
        setTitle(title);
    pushButton1.setClickHandler(Delegate::to<&PrintDialog::onPrinterSetup>(this));
    pushButton2.setClickHandler(Delegate::to<&PrintDialog::onFont>(this));
    pushButton10.setClickHandler(Delegate::to<&PrintDialog::onMargins>(this));
    pushButton4.setClickHandler(Delegate::to<&PrintDialog::onPrint>(this));
    pushButton5.setClickHandler(Delegate::to<&PrintDialog::onPreview>(this));
    radioButton11.setClickHandler(Delegate::to<&PrintDialog::onPageRule>(this));
    radioButton12.setClickHandler(Delegate::to<&PrintDialog::onPageRule>(this));
    radioButton11.setChecked(true);
    // Called directly so that the ranges field is enabled or disabled to match the radio buttons
    // from the start.
    onPageRule(nullptr);
    editField584.setText(KitString::fromNumber(job.firstPageNumber()));
    showPrinter();
}

void PrintDialog::showPrinter()
{
    showPrinterTexts(job_, fixedText3, fixedText8);
}

long PrintDialog::onPageRule(KitWindow*)
{
    editField3.enable(radioButton12.isChecked());
    return 1;
}

long PrintDialog::onPrinterSetup(KitWindow*)
{
    runPrinterSetupKeepingFont(job_, this);
    showPrinter();
    return 1;
}

long PrintDialog::onFont(KitWindow*)
{
    if (job_.chooseFont(this))
        showPrinter();
    return 1;
}

long PrintDialog::onMargins(KitWindow*)
{
    KitProfile* profile = programShell().programProfile();
    if (!profile)
        return 1;
    // The diagram jobs read the diagram margins: those are the ones to edit here.
    MarginsDialog dialog(this, *profile, false, DiagramPrintJob::defaultDiagramMargin);
    if (dialog.execute() == 1) {
        job_.layoutPage();
        // The body size is derived from the page rectangle, so it has to follow layoutPage.
        job_.computeBodySize();
    }
    return 1;
}

long PrintDialog::onPrint(KitWindow*)
{
    endWith(false);
    return 1;
}

long PrintDialog::onPreview(KitWindow*)
{
    endWith(true);
    return 1;
}

bool PrintDialog::endWith(bool preview)
{
    // The printer is checked first; without one the page fields are not looked at, and the user
    // sees a single notice.
    if (reportNoPrinter(job_, this, preview) || !validate())
        return false;
    storeSettings();
    preview_ = preview ? 1 : 0;
    endDialog(1);
    return true;
}

bool PrintDialog::validate()
{
    return validatePageChoice(this, radioButton12.isChecked(), editField3, editField584);
}

void PrintDialog::storeSettings()
{
    storePageChoice(job_, radioButton12.isChecked(), editField3, editField584);
}

std::int32_t PrintDialog::run()
{
    // This lays the diagram out for the printer, so each path below must reach finishPrintRun to
    // give the window its layout back. A preview closed without printing gets there too.
    const std::int32_t pages = job_.preparePrintRun();
    job_.measureLineHeight();
    bool printing = pages != 0;
    if (!printing) {
        PrintJob::showError(this, nothingToPrintText, nothingToPrintHelp);
    } else if (preview_) {
        // The frame lives in this block only. Its destructor detaches the preview from the job,
        // and without that print() would draw on the preview surface instead of the printer.
        PrintPreviewFrame frame(job_);
        printing = frame.execute() == 1;
    }
    if (printing) {
        freezeClock();
        job_.print();
        unfreezeClock();
    }
    return job_.finishPrintRun();
}

}  // namespace modelyard

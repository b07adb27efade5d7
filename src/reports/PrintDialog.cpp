#include "reports/PrintDialog.h"

#include "foundation/TimeClock.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFont.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "reports/MarginsDialog.h"
#include "reports/PageRanges.h"
#include "reports/PrintJob.h"
#include "reports/PrintPreviewFrame.h"
#include "ui/FontChooser.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <string>

namespace modelyard {
namespace {

bool isDecimalNumber(const KitString& text)
{
    if (text.isEmpty())
        return false;
    for (char c : text.view())
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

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
    onPageRule(nullptr);
    editField584.setText(KitString::fromNumber(job.firstPageNumber()));
    showPrinter();
}

void PrintDialog::showPrinter()
{
    KitPrinter& printer = job_.printer();
    const std::string font = std::string(printer.font().name().chars()) + fontJoiner +
                             KitString::fromNumber(job_.fontHeightInPoints()).chars();
    fixedText8.setText(KitString(font));
    fixedText3.setText(printer.name());
}

long PrintDialog::onPageRule(KitWindow*)
{
    editField3.enable(radioButton12.isChecked());
    return 1;
}

long PrintDialog::onPrinterSetup(KitWindow*)
{
    KitPrinter& printer = job_.printer();
    const std::int16_t height = job_.fontHeightInPoints();
    job_.runPrinterSetup(this);
    KitFont font = printer.font();
    font.setSize(Size16(0, toDeviceSize(Size16(0, height), printer).getHeight()));
    printer.setFont(font);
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
    if (job_.printer().name().isEmpty()) {
        NoticeBox box(this, StringCatalog::kitText(noPrinterText));
        box.setHelpId(preview ? noPrinterPreviewHelp : noPrinterHelp);
        box.execute();
        return false;
    }
    if (!validate())
        return false;
    storeSettings();
    preview_ = preview ? 1 : 0;
    endDialog(1);
    return true;
}

void PrintDialog::fail(std::uint32_t textId, std::int32_t helpId)
{
    PrintJob::showError(this, textId, helpId);
}

bool PrintDialog::validate()
{
    if (radioButton12.isChecked()) {
        const KitString ranges = editField3.text();
        if (ranges.isEmpty()) {
            fail(noRangesText, noRangesHelp);
            editField3.grabFocus();
            return false;
        }
        if (!parsePageRanges(ranges.chars(), nullptr)) {
            fail(badRangesText, badRangesHelp);
            editField3.grabFocus();
            return false;
        }
    }
    const KitString first = editField584.text();
    if (!isDecimalNumber(first) || first.length() > 9) {
        fail(badFirstPageText, badFirstPageHelp);
        editField584.grabFocus();
        return false;
    }
    return true;
}

void PrintDialog::storeSettings()
{
    if (radioButton12.isChecked()) {
        job_.setRangesSwitch(true);
        job_.setPageRanges(editField3.text().chars());
    } else {
        job_.setRangesSwitch(false);
        job_.clearPageRanges();
    }
    job_.setFirstPageNumber(std::stoi(editField584.text().chars()));
}

std::int32_t PrintDialog::run()
{
    const std::int32_t pages = job_.preparePrintRun();
    job_.measureLineHeight();
    bool printing = pages != 0;
    if (!printing) {
        fail(nothingToPrintText, nothingToPrintHelp);
    } else if (preview_) {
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

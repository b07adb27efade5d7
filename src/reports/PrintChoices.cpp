/*
 * Checks and stores the page choices the print dialogs have in common, and keeps the printer's
 * shown name and font in step with the job. A dialog asks reportNoPrinter first, then
 * validatePageChoice, and calls storePageChoice only after both let it go on, because storing
 * converts the text without checking it again. Nothing is kept here between calls: what is chosen
 * lives in the PrintJob and its printer.
 */
#include "reports/PrintChoices.h"

#include "foundation/StringCatalog.h"
#include "kit/KitFont.h"
#include "kit/KitPrinter.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "reports/PageRanges.h"
#include "reports/PrintJob.h"
#include "ui/FontChooser.h"
#include "ui/MessageBox.h"

#include <string>

namespace modelyard {
namespace {

bool isDecimalNumber(const KitString& text)
{
    // Nine digits at most: 999999999 still fits a 32-bit int, so the std::stoi in storePageChoice
    // cannot overflow. An empty text is refused because std::stoi would throw on it.
    if (text.isEmpty() || text.length() > 9)
        return false;
    for (char c : text.view())
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool failOn(KitWindow* parent, KitTextField& field, std::uint32_t text, std::int32_t helpId)
{
    PrintJob::showError(parent, text, helpId);
    field.grabFocus();
    return false;
}

}  // namespace

void showPrinterTexts(PrintJob& job, KitLabel& printerName, KitLabel& printerFont)
{
    KitPrinter& printer = job.printer();
    // A font without a name is drawn in the Kit's own face: name that.
    const KitString& name = printer.font().name();
    const std::string font = std::string(name.isEmpty() ? KitFont::defaultFace : name.chars()) +
                             PageChoiceTexts::fontJoiner +
                             KitString::fromNumber(job.fontHeightInPoints()).chars();
    printerFont.setText(KitString(font));
    printerName.setText(printer.name());
}

void runPrinterSetupKeepingFont(PrintJob& job, KitWindow* parent)
{
    KitPrinter& printer = job.printer();
    // The height must be read before the dialog runs, while the printer still has the resolution
    // the font was sized for; afterwards the same points are turned into the new device's units.
    const std::int16_t height = job.fontHeightInPoints();
    job.runPrinterSetup(parent);
    KitFont font = printer.font();
    font.setSize(Size16(0, toDeviceSize(Size16(0, height), printer).getHeight()));
    printer.setFont(font);
}

bool reportNoPrinter(PrintJob& job, KitWindow* parent, bool preview)
{
    if (!job.printer().name().isEmpty())
        return false;
    NoticeBox box(parent, StringCatalog::kitText(PageChoiceTexts::noPrinterText));
    box.setHelpId(preview ? PageChoiceTexts::noPrinterPreviewHelp : PageChoiceTexts::noPrinterHelp);
    box.execute();
    return true;
}

bool validatePageChoice(KitWindow* parent, bool rangesChosen, KitTextField& ranges, KitTextField& firstPage)
{
    if (rangesChosen) {
        const KitString text = ranges.text();
        if (text.isEmpty())
            return failOn(parent, ranges, PageChoiceTexts::noRangesText, PageChoiceTexts::noRangesHelp);
        // With no list to fill, the text is only checked; storePageChoice has it parsed again into
        // the job.
        if (!parsePageRanges(text.chars(), nullptr))
            return failOn(parent, ranges, PageChoiceTexts::badRangesText, PageChoiceTexts::badRangesHelp);
    }
    // Checked for both choices, since the first page number is stored even when all pages are
    // printed.
    if (!isDecimalNumber(firstPage.text()))
        return failOn(parent, firstPage, PageChoiceTexts::badFirstPageText, PageChoiceTexts::badFirstPageHelp);
    return true;
}

void storePageChoice(PrintJob& job, bool rangesChosen, const KitTextField& ranges, const KitTextField& firstPage)
{
    if (rangesChosen) {
        job.setRangesSwitch(true);
        job.setPageRanges(ranges.text().chars());
    } else {
        job.setRangesSwitch(false);
        // Leftover ranges would still limit the run, as isPageSelected looks at the list and not
        // at the switch.
        job.clearPageRanges();
    }
    job.setFirstPageNumber(std::stoi(firstPage.text().chars()));
}

}  // namespace modelyard

/*
 * Turns margins, paper and font into page geometry and drives printing and file output for the
 * jobs derived from it. Layout flows one way: font to line height, margins and paper to pageRect_,
 * and those two to bodySize_, so a change early in the chain calls for the later steps again.
 * Drawing goes to whatever outputDevice() answers, which lets the same page code serve preview and
 * printer. Derived jobs supply hasPage and printPage, and printAllPages walks them between the
 * start and end of the printer's job.
 */
#include "reports/PrintJob.h"

#include "foundation/FailedCheck.h"
#include "foundation/TimeClock.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitFont.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "model/ModelItemBase.h"
#include "reports/OutputFile.h"
#include "reports/PrintingWindow.h"
#include "reports/RtfStyleSheet.h"
#include "ui/FontChooser.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <cstdlib>

namespace modelyard {
namespace {

constexpr std::size_t timeStampLength = 50;

KitString catalogueKey(std::uint32_t id)
{
    return StringCatalog::kitText(id);
}

std::int16_t clamp16(std::int32_t value)
{
    // Out-of-range values stop at the limit instead of wrapping round to the other sign.
    return std::int16_t(std::clamp<std::int32_t>(value, -32767, 32767));
}

// A stored margin in points; a missing or damaged key gives the default.
std::int32_t readMargin(const KitProfile& profile, std::uint32_t key, std::int32_t fallback)
{
    const KitString text = profile.readKey(catalogueKey(key), KitString::fromNumber(fallback));
    char* end = nullptr;
    const long value = std::strtol(text.chars(), &end, 10);
    // Far beyond any paper; keeps the product in range.
    const long stored = end == text.chars() ? fallback : std::clamp<long>(value, -100000, 100000);
    return std::int32_t(double(stored) * PrintJob::marginScale);
}

}  // namespace

KitFont printableFont(const KitFont& font)
{
    if (font.size().getHeight() > 0)
        return font;
    KitFont sized = font;
    const KitDeviceMetrics screen;
    // Dots become points through the screen's resolution: 16 dots at 96 per inch would be 16 * 72
    // / 96 = 12 points.
    sized.setSize(Size16(0, std::int16_t(KitFont::defaultHeight * 72 / screen.dotsPerInchY)));
    return sized;
}

PrintJob::PrintJob(KitWindow* parentWindow, KitPrinter& printer) : parentWindow_(parentWindow), printer_(printer)
{
    // The stamp is made once here, so all pages of a job show the same time however long printing
    // takes. The extra byte leaves room for the terminating zero.
    char stamp[timeStampLength + 1];
    formatTimeStamp(currentTime(), stamp, sizeof stamp);
    timeStampText_ = formatCatalogText(timeStampFormatText, {stamp}).toKitString();
}

PrintJob::~PrintJob() = default;

KitOutputDevice& PrintJob::outputDevice()
{
    return previewDevice_ ? *previewDevice_ : static_cast<KitOutputDevice&>(printer_);
}

bool PrintJob::setPageRanges(const char* text)
{
    return parsePageRanges(text, &pageRanges_);
}

void PrintJob::showError(KitWindow* parent, std::uint32_t text, std::int32_t helpId)
{
    ErrorBox box(parent, 16, StringCatalog::kitText(text));
    box.setHelpId(helpId);
    box.execute();
}

Delegate PrintJob::swapChangeListener(Delegate listener)
{
    // The previous listener is handed back so that a caller can restore it when done.
    Delegate previous = changeListener_;
    changeListener_ = listener;
    return previous;
}

bool PrintJob::isPageSelected(std::int32_t page) const
{
    return pageRanges_.empty() ||
           std::any_of(pageRanges_.begin(), pageRanges_.end(), [page](const PageRange& r) { return r.holds(page); });
}

void PrintJob::useFixedUnit()
{
    printer_.setMapMode(KitMapMode(KitMapMode::point));
    if (previewDevice_)
        previewDevice_->setMapMode(KitMapMode(KitMapMode::point));
}

void PrintJob::setOrigin(Point16 origin)
{
    // Only the current output device is moved, unlike useFixedUnit, which resets the printer and
    // the preview together.
    outputDevice().setMapMode(KitMapMode(KitMapMode::point, origin));
}

std::int16_t PrintJob::fontHeightInPoints() const
{
    return fromDeviceSize(printer_.font().size(), printer_).getHeight();
}

bool PrintJob::runPrinterSetup(KitWindow* parent)
{
    KitPrinterDialog dialog(parent ? parent : parentWindow_, printer_);
    // Enter and leave must stay paired around execute, whether the user confirms or cancels.
    ModalState::enter(&dialog);
    const bool confirmed = dialog.execute() == 1;
    ModalState::leave(&dialog);
    if (confirmed) {
        layoutPage();
        computeBodySize();
    }
    return confirmed;
}

bool PrintJob::chooseFont(KitWindow* parent)
{
    // The dialog works on a copy, so cancelling leaves the printer's font as it was.
    KitFont font = printer_.font();
    if (!modelyard::chooseFont(parent, nullptr, true, printer_, font))
        return false;
    printer_.setFont(font);
    if (previewDevice_)
        previewDevice_->setFont(font);
    changeListener_.invoke(nullptr);
    // A new font changes the line height and through it the body size. The page rectangle depends
    // on margins and paper alone and needs no new layout.
    measureLineHeight();
    computeBodySize();
    return true;
}

bool PrintJob::print()
{
    // The printing window lives for the run only.
    auto window = std::make_unique<PrintingWindow>(printer_);
    if (!printer_.startJob(title_)) {
        // The printing window is taken down before the error box opens, here and after a refused
        // end.
        window.reset();
        showError(parentWindow_, jobFailedText, jobFailedHelp);
        return false;
    }
    printAllPages();
    // The printer (or its PDF file) may refuse the pages at the end: that is no
    // success. A job whose ranges left no page has nothing to refuse.
    const bool refused = printer_.isJobRunning() && !printer_.endJob() && printer_.pageCount() > 0;
    window.reset();
    if (refused) {
        showError(parentWindow_, jobUnfinishedText, jobFailedHelp);
        return false;
    }
    return true;
}

bool PrintJob::writeRtf(const char* path)
{
    if (!supportsFileOutput()) {
        MODELYARD_FAILED_CHECK();
        return false;
    }
    RtfStyleSheet sheet(RtfStyleSheet::reportStyles);
    if (!sheet.open(path)) {
        showError(parentWindow_, fileNotMadeText, rtfFileHelp);
        return false;
    }
    if (!writeRtfContent(sheet))
        return false;
    // The result of close counts as part of the writing: content that went in without complaint is
    // still reported as a failure if the file cannot be completed.
    if (!sheet.close()) {
        showError(parentWindow_, fileNotWrittenText, rtfFileHelp);
        return false;
    }
    return true;
}

bool PrintJob::writeText(const char* path)
{
    if (!supportsFileOutput()) {
        MODELYARD_FAILED_CHECK();
        return false;
    }
    OutputFile file;
    if (!file.open(path)) {
        showError(parentWindow_, fileNotMadeText, textFileHelp);
        return false;
    }
    if (!writeTextContent(file))
        return false;
    if (!file.close()) {
        showError(parentWindow_, fileNotWrittenText, textFileHelp);
        return false;
    }
    return true;
}

void PrintJob::prepare()
{
    // Each step uses what the earlier ones set: the line height needs the font, and the body size
    // needs both the line height and the page rectangle.
    applyFont();
    measureLineHeight();
    layoutPage();
    computeBodySize();
}

void PrintJob::printAllPages()
{
    for (std::int32_t page = 1; hasPage(page); ++page) {
        printPage(page);
        // A cancelled run draws no further page.
        if (!previewDevice_ && !printer_.isJobRunning())
            break;
    }
}

void PrintJob::layoutPage()
{
    layoutFromSection(reportMarginsSection, 30, 15, 15, 20);
}

void PrintJob::layoutFromSection(std::uint32_t section, std::int32_t left, std::int32_t right, std::int32_t top,
                                 std::int32_t bottom)
{
    KitProfile* profile = programShell().programProfile();
    if (profile)
        profile->selectSection(catalogueKey(section));
    auto margin = [profile](std::uint32_t key, std::int32_t fallback) {
        return profile ? readMargin(*profile, key, fallback) : std::int32_t(fallback * marginScale);
    };
    layoutPageWith(margin(leftMarginKey, left), margin(rightMarginKey, right), margin(topMarginKey, top),
                   margin(bottomMarginKey, bottom));
}

void PrintJob::layoutPageWith(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
{
    useFixedUnit();
    paperSize_ = printer_.paperSize();
    const Point16 offset = printer_.pageOffset();
    const Size16 output = printer_.outputSize();
    const Rect16 printable(0, 0, output.getWidth(), output.getHeight());
    // Margins count from the paper's edge but drawing starts at the printable area's corner, so
    // the offset is taken off every side. With paper 595 points wide, margins of 85 and 42 and an
    // offset of 12, left is 85 - 12 = 73 and right is 595 - 42 - 12 = 541.
    const Rect16 wanted(clamp16(left - offset.getX()), clamp16(top - offset.getY()),
                        clamp16(paperSize_.getWidth() - right - offset.getX()),
                        clamp16(paperSize_.getHeight() - bottom - offset.getY()));
    // Margins that meet or cross leave no page (a rectangle would read them mirrored).
    const bool crossed = wanted.getRight() < wanted.getLeft() || wanted.getBottom() < wanted.getTop();
    // Margins narrower than the printer's own border are cut back to the area it can print.
    pageRect_ = crossed ? Rect16() : wanted.intersection(printable);
}

void PrintJob::measureLineHeight()
{
    useFixedUnit();
    const KitFontMetrics metrics = printer_.fontMetrics();
    // The sum is kept from going below zero because the field is unsigned and a negative value
    // would turn into a huge height.
    lineHeight_ = std::uint16_t(std::max(0, metrics.height + metrics.leading));
}

void PrintJob::usePageCoordinates()
{
    KitOutputDevice& device = outputDevice();
    setOrigin(Point16());
    device.setClipRect(Rect16(0, 0, clamp16(paperSize_.getWidth() - 1), clamp16(paperSize_.getHeight() - 1)));
}

void PrintJob::useBodyCoordinates()
{
    KitOutputDevice& device = outputDevice();
    // The body starts two lines below the top of the page rectangle, which keeps the title line
    // and a blank line free. From here on callers draw with (0, 0) as the body's corner.
    setOrigin(Point16(pageRect_.getLeft(), clamp16(pageRect_.getTop() + 2 * lineHeight_)));
    device.setClipRect(Rect16(0, 0, clamp16(pageRect_.getLeft() + pageRect_.getRight()),
                              clamp16(pageRect_.getTop() + pageRect_.getBottom())));
}

KitString PrintJob::pageNumberLabel() const
{
    // Added in 64 bits, so a large first number cannot overflow. With first number 5, the third
    // page shows 5 + 3 - 1 = 7.
    const KitString number = KitString::fromNumber(std::int64_t(firstPageNumber_) + currentPage_ - 1);
    return formatCatalogText(pageNumberText, {number.chars()}).toKitString();
}

void PrintJob::drawPageDecoration()
{
    KitOutputDevice& device = outputDevice();
    // Title and footer are placed by pageRect_, which is measured from the printable corner, so
    // the page origin has to be set first. The body origin is set at the end, ready for the page's
    // content.
    usePageCoordinates();
    device.drawText(pageRect_.topLeft(), title_);
    const KitString label = pageNumberLabel();
    const Size16 size = device.textSize(label);
    // The footer takes the last line of the page rectangle; the label is measured so that it ends
    // at the right edge.
    const std::int16_t footer = clamp16(pageRect_.getBottom() - lineHeight_);
    device.drawText(Point16(clamp16(pageRect_.getRight() - size.getWidth()), footer), label);
    device.drawText(Point16(pageRect_.getLeft(), footer), timeStampText_);
    useBodyCoordinates();
}

void PrintJob::computeBodySize()
{
    // Two lines go to the header and two to the footer. With a height of 700 and lines of 12 the
    // body is 652 high; it ends at 24 + 652 = 676, one line above the footer at 688. A page
    // shorter than four lines gives a negative height, so zero or less means no room.
    bodySize_ = Size16(pageRect_.getWidth(), clamp16(pageRect_.getHeight() - 4 * lineHeight_));
}

}  // namespace modelyard

/*
 * Shows a job's pages on screen in a modal window with zoom, scrolling and page buttons. While the
 * frame lives, its view is attached to the job as the output device: the view asks for a page,
 * onPageRequest has the job print it, and the drawing lands on the view. Zoom changes pass through
 * update(), which places the view, sets the scroll bars and refreshes the percentage, while page
 * changes only tell the view and the page label. The frame ends with 1 for printing and 0 for
 * closing, and the caller does the actual printing.
 */
#include "reports/PrintPreviewFrame.h"

#include "editor/EditorText.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitPrintPreview.h"
#include "kit/KitPrinter.h"
#include "reports/PrintJob.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint32_t frameStyle = 36;
constexpr std::uint32_t verticalBarStyle = 0x6010;
constexpr std::uint32_t horizontalBarStyle = 0x5010;
constexpr std::uint32_t buttonStyle = 0x10;
constexpr std::uint32_t defaultButtonStyle = 0x110;
constexpr std::uint32_t labelStyle = 0x100;
// The largest 16-bit unsigned number; paging forward stops here even if the job has more pages.
constexpr std::uint16_t lastPossiblePage = 65535;

namespace Text {
constexpr std::uint32_t zoomIn = 1425;
constexpr std::uint32_t zoomOut = 1426;
constexpr std::uint32_t actualSize = 1427;
constexpr std::uint32_t wholePage = 1428;
constexpr std::uint32_t firstPage = 1429;
constexpr std::uint32_t nextPage = 1430;
constexpr std::uint32_t zoomLabel = 1535;
constexpr std::uint32_t pageLabel = 1536;
constexpr std::uint32_t previousPage = 1537;
constexpr std::uint32_t lastPage = 1538;
constexpr std::uint32_t titleEnd = 1540;
constexpr std::uint32_t valueGap = 1541;
constexpr std::uint32_t zoomSample = 1542;
constexpr std::uint32_t pageSample = 1543;
constexpr std::uint32_t searching = 1656;
constexpr std::uint32_t searchTitle = 1657;
constexpr std::uint32_t print = 1668;
constexpr std::uint32_t close = 1669;
}  // namespace Text

KitString text(std::uint32_t id)
{
    return StringCatalog::kitText(id);
}

std::int16_t clamp16(std::int32_t value)
{
    return std::int16_t(std::clamp<std::int32_t>(value, -32767, 32767));
}

// Kept within the ratios 1:16 and 16:1, and in lowest terms, so that zooming in
// and out by turns does not grow the fraction's numbers without end.
KitRatio bounded(KitRatio zoom)
{
    // A step in and a step out multiply by 3/2 and 2/3; a product of 6/6 comes back as 1/1. A zero
    // ratio would end up as the smallest zoom, so the zoom handlers replace zero with firstZoom
    // before they call this.
    const std::int32_t divisor = std::gcd(zoom.numerator(), zoom.denominator());
    if (divisor > 1)
        zoom = KitRatio(zoom.numerator() / divisor, zoom.denominator() / divisor);
    if (PrintPreviewFrame::largestZoom < zoom)
        return PrintPreviewFrame::largestZoom;
    if (zoom < PrintPreviewFrame::smallestZoom)
        return PrintPreviewFrame::smallestZoom;
    return zoom;
}

}  // namespace

PrintPreviewFrame::PrintPreviewFrame(PrintJob& job)
    : ModalDialog(programShell().mainWindow(), frameStyle),
      pageWindow(this, 0),
      verticalBar(this, verticalBarStyle),
      horizontalBar(this, horizontalBarStyle),
      zoomInButton(this, buttonStyle),
      zoomOutButton(this, buttonStyle),
      zoomLabel(this, labelStyle),
      zoomValue(this, labelStyle),
      pageLabel(this, labelStyle),
      pageValue(this, labelStyle),
      actualSizeButton(this, buttonStyle),
      wholePageButton(this, buttonStyle),
      firstPageButton(this, buttonStyle),
      nextPageButton(this, buttonStyle),
      previousPageButton(this, buttonStyle),
      lastPageButton(this, buttonStyle),
      printButton(this, defaultButtonStyle),
      closeButton(this, buttonStyle),
      job_(job)
{
    setHelpId(helpId);
    pageWindow.setBackground(KitBrush(KitColour(7)));
    setTitle(KitString(std::string(job.previewTitle().chars()) + text(Text::titleEnd).chars()));
    const KitApplication* library = KitApplication::instance();
    // A fixed size stands in when there is no application object to ask for the screen.
    const Size16 screen = library ? library->screenSize() : Size16(1024, 768);
    setSize(screen);
    setPosition(centredOnScreen(size()));
    zoomInButton.setText(text(Text::zoomIn));
    zoomOutButton.setText(text(Text::zoomOut));
    zoomLabel.setText(text(Text::zoomLabel));
    pageLabel.setText(text(Text::pageLabel));
    actualSizeButton.setText(text(Text::actualSize));
    wholePageButton.setText(text(Text::wholePage));
    firstPageButton.setText(text(Text::firstPage));
    nextPageButton.setText(text(Text::nextPage));
    previousPageButton.setText(text(Text::previousPage));
    lastPageButton.setText(text(Text::lastPage));
    printButton.setText(text(Text::print));
    closeButton.setText(text(Text::close));
    // Runs after the texts are set, because the labels are sized by the text they hold.
    layOut();

    zoomInButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onZoomIn>(this));
    zoomOutButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onZoomOut>(this));
    actualSizeButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onActualSize>(this));
    wholePageButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onWholePage>(this));
    firstPageButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onFirstPage>(this));
    previousPageButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onPreviousPage>(this));
    nextPageButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onNextPage>(this));
    lastPageButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onLastPage>(this));
    printButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onPrint>(this));
    closeButton.setClickHandler(Delegate::to<&PrintPreviewFrame::onClose>(this));
    verticalBar.setScrollHandler(Delegate::to<&PrintPreviewFrame::onScroll>(this));
    horizontalBar.setScrollHandler(Delegate::to<&PrintPreviewFrame::onScroll>(this));

    KitPrinter& printer = job.printer();
    view_ = std::make_unique<KitPrintPreview>(&pageWindow, printer);
    view_->setSetupData(printer.setupData());
    // From here the job's outputDevice() answers the view's device. It has to be attached before
    // the view is shown, so that a requested page is drawn there and not on the printer.
    job.attachPreview(&view_->device());
    view_->setPageRequestHandler(Delegate::to<&PrintPreviewFrame::onPageRequest>(this));
    // The view's device gets the printer's font and the point unit, the same terms the job uses
    // for its page geometry.
    view_->device().setFont(printer.font());
    view_->device().setMapMode(KitMapMode(KitMapMode::point));
    // The view is given its place and the labels their values before it becomes visible.
    update();
    showPage();
    view_->show();
}

PrintPreviewFrame::~PrintPreviewFrame()
{
    // Detached first, so the job never holds a pointer to a device that is already gone.
    job_.attachPreview(nullptr);
    view_.reset();
}

void PrintPreviewFrame::layOut()
{
    const Size16 client = outputSizePixel();
    const Size16 sample = textSize(text(Text::previousPage));
    // At least 1, since the width is a divisor below.
    const std::int32_t width = std::max<std::int32_t>(client.getWidth(), 1);
    const std::int32_t w = sample.getWidth();
    const std::int32_t h = sample.getHeight();
    // The button width, twice the sample text, as a percentage of the window, with one added when
    // it does not divide evenly. For a width of 1000 and a sample of 60 that is 12 + 1 = 13, so
    // the column starts 13 percent plus the margin from the right edge.
    const std::int32_t c = 200 * w / width + ((2 * w) % width != 0 ? 1 : 0);
    const std::int32_t x = width * (100 - c - columnMarginPercent) / 100;
    const std::int32_t r = 2 * h;
    const Size16 button(clamp16(2 * w), clamp16(2 * h));
    // The distance between rows is given in tenths of a button's height, which keeps the sum in
    // whole numbers.
    const std::int32_t step = r * stepTenths / 10;
    auto place = [&](KitWindow& control, std::int32_t y, Size16 size) {
        control.setPosSize(Point16(clamp16(x), clamp16(y)), size);
    };
    auto placeValue = [&](KitLabel& label, KitLabel& value, std::uint32_t sampleText, std::int32_t y) {
        const Size16 labelSize = textSize(label.text());
        label.setPosSize(Point16(clamp16(x), clamp16(y)), labelSize);
        const std::int32_t valueX = x + labelSize.getWidth() + textSize(text(Text::valueGap)).getWidth();
        // The value field is sized by a sample text rather than its present content, so it need
        // not be moved when the number changes.
        value.setPosSize(Point16(clamp16(valueX), clamp16(y)), textSize(text(sampleText)));
    };
    std::int32_t y = 2 * r;
    placeValue(zoomLabel, zoomValue, Text::zoomSample, y);
    // y grows before each placing, so the first button sits one step below the label and y is left
    // at the last button for the next group.
    for (KitPushButton* b : {&zoomInButton, &zoomOutButton, &actualSizeButton, &wholePageButton})
        place(*b, y += step, button);
    y += 2 * step;
    placeValue(pageLabel, pageValue, Text::pageSample, y);
    for (KitPushButton* b : {&firstPageButton, &previousPageButton, &nextPageButton, &lastPageButton})
        place(*b, y += step, button);
    place(printButton, y += 2 * step, button);
    place(closeButton, y += step, button);

    const std::int32_t bar = KitScrollBar::standardWidth();
    // Everything left of the button column, less three bar widths: a gap on the left, the vertical
    // bar and a gap before the buttons. With the column at 800 and bars of 16, the page is 752
    // wide, its bar runs from 768 to 784, and 16 remain free.
    pageWindowSize_ = Size16(clamp16(x - 3 * bar), clamp16(client.getHeight() - r - 2 * bar));
    pageWindow.setPosSize(Point16(clamp16(bar), clamp16(r)), pageWindowSize_);
    verticalBar.setPosSize(Point16(clamp16(bar + pageWindowSize_.getWidth()), clamp16(r)),
                           Size16(clamp16(bar), pageWindowSize_.getHeight()));
    horizontalBar.setPosSize(Point16(clamp16(bar), clamp16(r + pageWindowSize_.getHeight())),
                             Size16(pageWindowSize_.getWidth(), clamp16(bar)));
}

void PrintPreviewFrame::placeBar(KitScrollBar& bar, bool fills, std::int16_t paperExtent, std::int16_t visibleExtent)
{
    if (!fills) {
        bar.hide();
        // The thumb goes back to zero because update() reads it as the view's origin even while
        // the bar is hidden; an old offset would leave the page shifted.
        bar.setThumbPosition(0);
        return;
    }
    // The position is read before the range changes and set again afterwards, so a new zoom starts
    // from the place the user had scrolled to.
    const std::int16_t thumb = bar.thumbPosition();
    // The thumb covers just the part that does not fit. Paper of 1000 with 600 visible gives a
    // range of 0 to 400, line steps of 60 and page steps of 200. The steps are at least 1, so a
    // tiny visible part can still be scrolled.
    bar.setRange(0, clamp16(paperExtent - visibleExtent));
    bar.setLineSize(std::max<std::int16_t>(1, std::int16_t(visibleExtent / 10)));
    bar.setPageSize(std::max<std::int16_t>(1, std::int16_t(visibleExtent / 3)));
    bar.setThumbPosition(thumb);
    bar.show();
}

void PrintPreviewFrame::update()
{
    const Size16 viewSize = view_->sizeAt(pageWindowSize_);
    // A view smaller than the window is centred: 500 in a window of 800 starts at 400 - 250 = 150.
    // A larger one starts at zero and is reached through the bars.
    const std::int32_t left = viewSize.getWidth() < pageWindowSize_.getWidth()
                                  ? (pageWindowSize_.getWidth() >> 1) - (viewSize.getWidth() >> 1)
                                  : 0;
    const std::int32_t top = viewSize.getHeight() < pageWindowSize_.getHeight()
                                 ? (pageWindowSize_.getHeight() >> 1) - (viewSize.getHeight() >> 1)
                                 : 0;
    view_->setPosSize(Point16(clamp16(left), clamp16(top)), viewSize);

    // A zero numerator stands for the whole page fitted to the window, where there is nothing to
    // scroll.
    if (zoom_.numerator() == 0) {
        verticalBar.hide();
        horizontalBar.hide();
        verticalBar.setThumbPosition(0);
        horizontalBar.setThumbPosition(0);
        view_->setVisibleOrigin(Point16());
    } else {
        const Size16 paper = view_->paperExtent();
        const Size16 visible = view_->visibleExtent();
        placeBar(horizontalBar, paper.getWidth() > pageWindowSize_.getWidth(), paper.getWidth(), visible.getWidth());
        placeBar(verticalBar, paper.getHeight() > pageWindowSize_.getHeight(), paper.getHeight(), visible.getHeight());
        // Read only after placeBar has settled both bars, as it may have reset a thumb.
        view_->setVisibleOrigin(Point16(horizontalBar.thumbPosition(), verticalBar.thumbPosition()));
    }
    const KitRatio shown = view_->zoom();
    // Multiplied in 64 bits to avoid overflow and cut to whole percent: 3/2 shows 150, 2/3 shows
    // 66. An invalid ratio shows 0 instead of dividing by its denominator.
    const std::int64_t percent = shown.isValid() ? std::int64_t(shown.numerator()) * 100 / shown.denominator() : 0;
    zoomValue.setText(KitString(std::to_string(percent) + "%"));
}

void PrintPreviewFrame::showPage()
{
    pageValue.setText(KitString::fromNumber(currentPage_));
}

void PrintPreviewFrame::giveZoom(KitRatio zoom)
{
    zoom_ = zoom;
    // The view must have the new ratio before update() asks it for its size and extents.
    view_->setZoom(zoom_);
    update();
}

long PrintPreviewFrame::onZoomIn(KitWindow*)
{
    // Zero times 3/2 would stay zero, so leaving the whole-page state starts from firstZoom.
    // Otherwise 1/1 goes to 3/2, then 9/4, up to largestZoom.
    giveZoom(bounded(zoom_.numerator() == 0 ? firstZoom : zoom_ * KitRatio(3, 2)));
    return 1;
}

long PrintPreviewFrame::onZoomOut(KitWindow*)
{
    giveZoom(bounded(zoom_.numerator() == 0 ? firstZoom : zoom_ * KitRatio(2, 3)));
    return 1;
}

long PrintPreviewFrame::onActualSize(KitWindow*)
{
    giveZoom(KitRatio(1, 1));
    return 1;
}

long PrintPreviewFrame::onWholePage(KitWindow*)
{
    view_->setZoom(KitRatio(0, 1));
    // The ratio is read back from the view rather than assumed; update() and the next zoom step
    // both work from what it reports.
    zoom_ = view_->zoom();
    update();
    return 1;
}

long PrintPreviewFrame::onFirstPage(KitWindow*)
{
    currentPage_ = 1;
    view_->setCurrentPage(currentPage_);
    showPage();
    return 1;
}

long PrintPreviewFrame::onPreviousPage(KitWindow*)
{
    if (currentPage_ > 1) {
        view_->setCurrentPage(--currentPage_);
        showPage();
    }
    return 1;
}

long PrintPreviewFrame::onNextPage(KitWindow*)
{
    // The limit is tested before the job is asked, so the page number is never raised past it.
    if (currentPage_ < lastPossiblePage && job_.hasPage(currentPage_ + 1)) {
        view_->setCurrentPage(++currentPage_);
        showPage();
    }
    return 1;
}

long PrintPreviewFrame::onLastPage(KitWindow*)
{
    if (currentPage_ >= lastPossiblePage)
        return 1;
    std::uint8_t cancel = 0;
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(this, text(Text::searchTitle), 1, &cancel);
    busy.setStatus(StringCatalog::text(Text::searching).chars());
    // The last page is found by asking for one page after another, starting at the current one.
    // The busy indicator was given the address of cancel, so the loop looks at it on each turn;
    // after a cancel the preview shows the page reached so far.
    while (!cancel && currentPage_ < lastPossiblePage && job_.hasPage(currentPage_ + 1)) {
        ++currentPage_;
        busy.step();
    }
    busy.end();
    // The view is told once, after the search, so the pages passed on the way are not set on it.
    view_->setCurrentPage(currentPage_);
    showPage();
    return 1;
}

long PrintPreviewFrame::onPrint(KitWindow*)
{
    // PrintDialog::run prints only when it gets this 1 back.
    endDialog(1);
    return 1;
}

long PrintPreviewFrame::onClose(KitWindow*)
{
    endDialog(0);
    return 1;
}

long PrintPreviewFrame::onScroll(KitScrollBar*)
{
    // Both bars share this handler, so both thumbs are read whichever one moved.
    scrollOrigin_ = Point16(horizontalBar.thumbPosition(), verticalBar.thumbPosition());
    view_->setVisibleOrigin(scrollOrigin_);
    return 1;
}

long PrintPreviewFrame::onPageRequest(KitPrintPreview* preview)
{
    // The page is drawn through the job's own print path, so the preview uses the same page code
    // as the printer.
    job_.printPage(preview->currentPage());
    return 1;
}

}  // namespace modelyard

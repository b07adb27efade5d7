/*
 * Records one page at the printer's resolution and replays it scaled in a window. Painting a page
 * not yet drawn clears the device and calls the request handler, whose drawing goes into a
 * QPicture; later paints replay that picture without asking again. Lengths are kept in printer
 * pixels and turned into screen pixels by the zoom, with 96 screen dots standing for 600 printer
 * dots.
 */
#include "kit/KitPrintPreview.h"

#include "kit/KitPaintTarget.h"
#include "kit/KitPrinter.h"
#include "kit/KitQtConvert.h"
#include "kit/KitWindowPrivate.h"

#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <numeric>
#include <optional>

namespace modelyard {
namespace {

constexpr std::int32_t screenDotsPerInch = 96;

// Divides out the common factor so that both parts fit 32 bits: 480000/476160 becomes 125/124. Two
// zeros give 0/1 instead of a division by zero.
KitRatio reduced(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t divisor = std::gcd(numerator, denominator);
    if (divisor == 0)
        return KitRatio(0, 1);
    return KitRatio(static_cast<std::int32_t>(numerator / divisor), static_cast<std::int32_t>(denominator / divisor));
}

// Printer pixels to screen pixels at a zoom.
std::int32_t onScreen(std::int32_t printerPixels, KitRatio zoom)
{
    if (!zoom.isValid())
        return 0;
    // Multiplied in 64 bits before dividing, which also keeps the fraction until the end: 4960
    // printer pixels at 1/1 give 793, cut down from 793.6.
    return static_cast<std::int32_t>(std::int64_t(printerPixels) * screenDotsPerInch * zoom.numerator() /
                                     (std::int64_t(KitPrinter::dotsPerInch) * zoom.denominator()));
}

}  // namespace

struct KitPreviewDevice::Target : KitPaintTarget {
    QPicture picture;
    std::optional<QPainter> painter;
    QSize size;

    QPainter* beginPaint() override
    {
        // Begun on demand, because page() and clearPage() both end the painter; the count tells
        // the device to set its state again.
        if (!painter) {
            painter.emplace(&picture);
            painterBegun();
        }
        return &*painter;
    }
    void endPaint(const QRect&) override {}
    QSize pixelSize() const override { return size; }

    // The page as recorded so far.
    const QPicture& page()
    {
        // The picture can be replayed only once its painter has ended.
        painter.reset();
        return picture;
    }
};

// Paper and offset are copied here, so a later change to the printer's set-up does not reach this
// device.
KitPreviewDevice::KitPreviewDevice(const KitPrinter& printer)
    : target_(std::make_unique<Target>()), paper_(printer.paperSizePixel()), offset_(printer.pageOffsetPixel())
{
    target_->size = kitqt::toQSize(printer.outputSizePixel());
    setDeviceMetrics(printer.deviceMetrics());
    setMapMode(printer.mapMode());
    setFont(printer.font());
    setPaintTarget(target_.get());
}

KitPreviewDevice::~KitPreviewDevice()
{
    target_->painter.reset();
    setPaintTarget(nullptr);
}

void KitPreviewDevice::clearPage()
{
    // The painter must end before the picture it records into is replaced.
    target_->painter.reset();
    target_->picture = QPicture();
}

KitPrintPreview::KitPrintPreview(KitWindow* parent, const KitPrinter& printer)
    : KitWindow(parent, std::uint32_t(0)), device_(printer)
{
    setBackground(KitBrush(KitColour(KitColour::white)));
}

KitPrintPreview::~KitPrintPreview() = default;

KitRatio KitPrintPreview::fitZoom() const
{
    Size16 window = size();
    Size16 paper = device_.paperSizePixel();
    if (paper.getWidth() <= 0 || paper.getHeight() <= 0 || window.getWidth() <= 0 || window.getHeight() <= 0)
        return KitRatio(1, 1);
    // A window 800 pixels wide and paper of 4960 give 480000/476160 across, slightly above actual
    // size. The comparison below multiplies crosswise, so no rounding decides it.
    std::int64_t across = std::int64_t(window.getWidth()) * KitPrinter::dotsPerInch;
    std::int64_t down = std::int64_t(window.getHeight()) * KitPrinter::dotsPerInch;
    std::int64_t paperAcross = std::int64_t(paper.getWidth()) * screenDotsPerInch;
    std::int64_t paperDown = std::int64_t(paper.getHeight()) * screenDotsPerInch;
    // The smaller of the two fractions fits both ways.
    if (across * paperDown <= down * paperAcross)
        return reduced(across, paperAcross);
    return reduced(down, paperDown);
}

void KitPrintPreview::setZoom(KitRatio zoom)
{
    // The flag outlives this call: onResize() computes the zoom again while it is set.
    fitted_ = zoom.numerator() == 0;
    zoom_ = fitted_ ? fitZoom() : zoom;
    invalidate();
}

void KitPrintPreview::setCurrentPage(std::uint16_t page)
{
    if (page != page_)
        drawnPage_ = 0;
    page_ = page;
    invalidate();
}

void KitPrintPreview::setVisibleOrigin(Point16 origin)
{
    origin_ = origin;
    invalidate();
}

Size16 KitPrintPreview::paperExtent() const
{
    Size16 paper = device_.paperSizePixel();
    // Held at the 16-bit limit: 7016 printer pixels at 30/1 would be 33676 and become 32767.
    return Size16(static_cast<std::int16_t>(std::min<std::int32_t>(onScreen(paper.getWidth(), zoom_), 32767)),
                  static_cast<std::int16_t>(std::min<std::int32_t>(onScreen(paper.getHeight(), zoom_), 32767)));
}

Size16 KitPrintPreview::sizeAt(Size16 windowSize) const
{
    Size16 paper = paperExtent();
    return Size16(std::min(paper.getWidth(), windowSize.getWidth()), std::min(paper.getHeight(), windowSize.getHeight()));
}

Delegate KitPrintPreview::setPageRequestHandler(Delegate handler)
{
    // Makes the next paint ask the new handler, even for a page already drawn.
    drawnPage_ = 0;
    return std::exchange(pageRequest_, handler);
}

void KitPrintPreview::onResize()
{
    if (fitted_)
        zoom_ = fitZoom();
}

void KitPrintPreview::onPaint(const Rect16&)
{
    if (drawnPage_ != page_) {
        device_.clearPage();
        // Set before the handler runs, so a paint during the call does not ask again, and a change
        // of page made by the handler is not overwritten.
        drawnPage_ = page_;
        // Taken before the call, since afterwards this object may be gone and its members must not
        // be read.
        QPointer<KitEventBridge> bridge = impl().bridge;
        pageRequest_.invoke(this);
        // The handler may have closed the preview.
        if (!bridge || !bridge->window)
            return;
    }
    // Qt allows one active painter on a paint device, so the window's own drawing has to end
    // before the next line.
    impl().finishDrawing();
    QPainter painter(&impl().surface);
    painter.translate(-origin_.getX(), -origin_.getY());
    Size16 paper = paperExtent();
    painter.fillRect(QRect(QPoint(0, 0), kitqt::toQSize(paper)), Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawRect(QRect(QPoint(0, 0), kitqt::toQSize(paper)).adjusted(0, 0, -1, -1));
    // Screen pixels per printer pixel, 0.16 at 1/1. Paper and frame are drawn before this scale,
    // in screen pixels; the page offset comes after it, in printer pixels.
    double scale = double(screenDotsPerInch) * zoom_.numerator() / (double(KitPrinter::dotsPerInch) * zoom_.denominator());
    painter.scale(scale, scale);
    painter.translate(device_.pageOffsetPixel().getX(), device_.pageOffsetPixel().getY());
    painter.drawPicture(0, 0, device_.target().page());
}

}  // namespace modelyard

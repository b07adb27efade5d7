#pragma once
// KitPreviewDevice and KitPrintPreview: the device a print job draws a page
// into for the print preview, and the window that shows that page.

#include "kit/Delegate.h"
#include "kit/KitOutputDevice.h"
#include "kit/KitRatio.h"
#include "kit/KitWindow.h"

#include <memory>
#include <string>

namespace modelyard {

class KitPrinter;

// Has the printer's resolution, paper, printable area and font, so that a job
// lays out and measures a page as on the printer; the drawing of one page is
// kept until clearPage().
class KitPreviewDevice : public KitOutputDevice {
public:
    explicit KitPreviewDevice(const KitPrinter& printer);
    ~KitPreviewDevice() override;

    // Forgets the page drawn so far.
    void clearPage();
    Size16 paperSizePixel() const { return paper_; }
    Point16 pageOffsetPixel() const { return offset_; }

    struct Target;
    Target& target() const { return *target_; }

private:
    std::unique_ptr<Target> target_;
    Size16 paper_;
    Point16 offset_;
};

// Shows the current page at a zoom (the page's size on paper, 1/1 is actual
// size on the screen). When it must paint a page it has not drawn yet, it
// clears its device and calls the page-request handler with itself; the
// handler draws currentPage() into device(). A zoom of 0 fits the whole page
// into the window; zoom() then reports the zoom chosen. Pixel sizes are
// screen pixels; the visible origin is the point of the zoomed page at the
// window's top-left corner.
class KitPrintPreview : public KitWindow {
public:
    KitPrintPreview(KitWindow* parent, const KitPrinter& printer);
    ~KitPrintPreview() override;

    KitPreviewDevice& device() { return device_; }

    void setZoom(KitRatio zoom);
    KitRatio zoom() const { return zoom_; }
    // Shows another page (asked for at the next paint).
    void setCurrentPage(std::uint16_t page);
    std::uint16_t currentPage() const { return page_; }
    void setVisibleOrigin(Point16 origin);
    Point16 visibleOrigin() const { return origin_; }

    // The page at the zoom, and the part of it a window of the given size
    // (this window's size for visibleExtent()) shows.
    Size16 paperExtent() const;
    Size16 sizeAt(Size16 windowSize) const;
    Size16 visibleExtent() const { return sizeAt(size()); }

    Delegate setPageRequestHandler(Delegate handler);
    // A copy of the printer's set-up the preview keeps.
    void setSetupData(const std::string& data) { setup_ = data; }
    const std::string& setupData() const { return setup_; }

    void onPaint(const Rect16& rect) override;
    void onResize() override;

private:
    KitRatio fitZoom() const;

    KitPreviewDevice device_;
    KitRatio zoom_ = KitRatio(1, 1);
    bool fitted_ = false;
    std::uint16_t page_ = 1;
    std::uint16_t drawnPage_ = 0;
    Point16 origin_;
    Delegate pageRequest_;
    std::string setup_;
};

}  // namespace modelyard

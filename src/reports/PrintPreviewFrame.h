#pragma once
// PrintPreviewFrame: the modal window that shows a print job's pages as they will
// print, with zoom and page navigation, before the job is printed.

#include "kit/KitButton.h"
#include "kit/KitRatio.h"
#include "kit/KitScrollBar.h"
#include "kit/KitStaticControl.h"
#include "kit/KitWindow.h"
#include "ui/ModalDialog.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class KitPrintPreview;
class PrintJob;

// Built in code over the whole screen: the page on the left in a window of its own
// with two scroll bars, a column of buttons on the right. While it lives the job
// draws into the preview's device; the destructor gives the job its printer back.
// Print ends with 1, Close with 0.
class PrintPreviewFrame : public ModalDialog {
public:
    static constexpr std::int32_t helpId = 79;
    // The right margin of the button column, in percent of the width, and the
    // vertical step between buttons, in tenths of a row.
    static constexpr std::int32_t columnMarginPercent = 2;
    static constexpr std::int32_t stepTenths = 12;
    static constexpr KitRatio largestZoom{16, 1};
    static constexpr KitRatio smallestZoom{1, 16};
    static constexpr KitRatio firstZoom{1, 4};

    explicit PrintPreviewFrame(PrintJob& job);
    ~PrintPreviewFrame() override;

    KitPrintPreview& view() { return *view_; }
    KitRatio zoom() const { return zoom_; }
    std::uint16_t currentPage() const { return currentPage_; }

    long onZoomIn(KitWindow*);
    long onZoomOut(KitWindow*);
    long onActualSize(KitWindow*);
    long onWholePage(KitWindow*);
    long onFirstPage(KitWindow*);
    long onPreviousPage(KitWindow*);
    long onNextPage(KitWindow*);
    long onLastPage(KitWindow*);
    long onPrint(KitWindow*);
    long onClose(KitWindow*);
    long onScroll(KitScrollBar*);
    long onPageRequest(KitPrintPreview* preview);

    KitWindow pageWindow;
    KitScrollBar verticalBar;
    KitScrollBar horizontalBar;
    KitPushButton zoomInButton;
    KitPushButton zoomOutButton;
    KitLabel zoomLabel;
    KitLabel zoomValue;
    KitLabel pageLabel;
    KitLabel pageValue;
    KitPushButton actualSizeButton;
    KitPushButton wholePageButton;
    KitPushButton firstPageButton;
    KitPushButton nextPageButton;
    KitPushButton previousPageButton;
    KitPushButton lastPageButton;
    KitPushButton printButton;
    KitPushButton closeButton;

private:
    void layOut();
    void update();
    void showPage();
    void giveZoom(KitRatio zoom);
    void placeBar(KitScrollBar& bar, bool fills, std::int16_t paperExtent, std::int16_t visibleExtent);

    PrintJob& job_;
    std::uint16_t currentPage_ = 1;
    KitRatio zoom_{0, 1};
    Point16 scrollOrigin_;
    Size16 pageWindowSize_;
    std::unique_ptr<KitPrintPreview> view_;
};

}  // namespace modelyard

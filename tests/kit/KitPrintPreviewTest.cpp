// The print preview: zooms, the page extent, and pages asked for from the
// job when they must be shown.
#include "kit/KitPrintPreview.h"

#include "kit/KitPrinter.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include <QtGui/QImage>

#include "kit/KitQtConvert.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelyard {
namespace {

// Draws a page as a job does: a black block in the page's top-left part.
struct PageSource {
    // Page numbers in the order asked for, so a test can check both how often and for which page
    // the handler ran.
    std::vector<int> requests;
    long onPageRequest(KitPrintPreview* preview)
    {
        // The preview sets the wanted page as current before it calls, which is why the handler
        // can read it here.
        requests.push_back(preview->currentPage());
        KitOutputDevice& device = preview->device();
        device.setBrush(KitBrush(KitColour(KitColour::black)));
        // Both corners belong to the rectangle, so 0 to 1199 covers 1200 dots each way.
        device.drawRect(Rect16(0, 0, 1199, 1199));
        return 0;
    }
};

class KitPrintPreviewTest : public testing::Test {
protected:
    KitPrintPreviewTest() : frame(nullptr, std::uint32_t(0))
    {
        printer.setPdfFile(KitFileEntry(KitString("/tmp/preview.pdf")));
        // The optional delays construction until the printer has its PDF file, because the preview
        // takes the printer when it is built.
        preview.emplace(&frame, printer);
        preview->setSize(Size16(300, 300));
        preview->setPageRequestHandler(Delegate::to<&PageSource::onPageRequest>(&source));
    }

    KitPrinter printer;
    KitTopWindow frame;
    std::optional<KitPrintPreview> preview;
    PageSource source;
};

TEST_F(KitPrintPreviewTest, ZeroZoomFitsTheWholePageAndReportsTheZoom)
{
    // A ratio of zero asks for a fit; zoom() then gives the ratio worked out from the window and
    // the paper. A4 fitted to 300 pixels of height is about 212 wide.
    preview->setZoom(KitRatio(0, 1));
    KitRatio fitted = preview->zoom();
    ASSERT_TRUE(fitted.isValid());
    Size16 paper = preview->paperExtent();
    EXPECT_LE(paper.getHeight(), 300);
    EXPECT_GE(paper.getHeight(), 298) << "the page is higher than wide, so its height fills the window";
    EXPECT_LT(paper.getWidth(), 300);
    EXPECT_EQ(preview->visibleExtent(), paper);

    preview->setZoom(KitRatio(1, 1));
    EXPECT_NEAR(preview->paperExtent().getWidth(), 794, 2) << "A4 at 96 dots per inch";
    // The paper is now larger than the window both ways, so the visible part is limited to the
    // window's 300 by 300.
    EXPECT_EQ(preview->visibleExtent(), Size16(300, 300));
    // At this zoom A4 is about 794 by 1123 pixels, so a larger area on offer is cut down to the
    // paper.
    EXPECT_EQ(preview->sizeAt(Size16(1000, 2000)), preview->paperExtent());
}

TEST_F(KitPrintPreviewTest, PageIsAskedForOnceAndShownAtTheZoom)
{
    preview->setZoom(KitRatio(1, 4));
    frame.show();
    preview->show();
    preview->update();
    ASSERT_EQ(source.requests, (std::vector<int>{1}));
    QImage shown = kitqt::toQImage(preview->copyToBitmap(Rect16(0, 0, 299, 299)));
    // 1200 printer dots are 2 inches: 48 screen pixels at a quarter of actual size.
    EXPECT_EQ(shown.pixel(20, 20) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(shown.pixel(60, 20) & 0xFFFFFF, 0xFFFFFFu);

    // Forces a repaint, which must come from the page already drawn and not from a new request.
    preview->invalidate();
    preview->update();
    EXPECT_EQ(source.requests.size(), 1u) << "the same page is not drawn again";
    preview->setCurrentPage(2);
    preview->update();
    EXPECT_EQ(source.requests, (std::vector<int>{1, 2}));

    preview->setVisibleOrigin(Point16(30, 0));
    preview->update();
    shown = kitqt::toQImage(preview->copyToBitmap(Rect16(0, 0, 299, 299)));
    // The block's right edge moves from 48 to 48 - 30 = 18, which lies between the two pixels
    // checked, 10 and 25.
    EXPECT_EQ(shown.pixel(10, 20) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(shown.pixel(25, 20) & 0xFFFFFF, 0xFFFFFFu) << "the block now ends 30 pixels further left";
}

}  // namespace
}  // namespace modelyard

// The print preview: its zoom steps and their limits, the page navigation, the
// pages the job draws into the preview, and the choice between printing and
// closing that the print dialog follows.
#include "reports/PrintPreviewFrame.h"

#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPrintPreview.h"
#include "kit/KitPrinter.h"
#include "reports/PrintDialog.h"
#include "reports/PrintJob.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Three tiles side by side; each page drawn is noted.
class ThreePageJob : public DiagramPrintJob {
public:
    explicit ThreePageJob(KitPrinter& printer) : DiagramPrintJob(nullptr, printer) {}
    KitString printDialogTitle() const override { return KitString("Three pages"); }
    KitString previewTitle() const override { return KitString("Three pages"); }
    std::int32_t preparePrintRun() override
    {
        // Exactly three body widths and a low height give three tiles in one row. The width comes
        // from bodySize, so the job must be prepared before this is called.
        countTiles(Rect16(0, 0, std::int16_t(3 * bodySize().getWidth()), 10));
        return pageCount();
    }
    std::int32_t finishPrintRun() override { return 0; }
    // Filled by drawDiagram and never cleared by the job itself, so a test empties it before the
    // drawing it wants to count.
    std::vector<int> drawnPages;

protected:
    KitString headerText() const override { return KitString("Preview header"); }
    void drawDiagram(KitOutputDevice& device) override
    {
        // Noted at each call, so a page drawn twice appears twice and the comparison in the test
        // catches it.
        drawnPages.push_back(currentPage());
        device.drawRect(Rect16(0, 0, 200, 100));
        device.drawText(Point16(10, 10), KitString("A box on the page"));
    }
};

// Gives each test a job with its pages already counted, which the preview needs for its page
// limits. The printer gets its file, unit and font first, then the job is prepared, and only then
// are the tiles counted, because their number depends on the body size.
class PrintPreviewFrameTest : public ::testing::Test {
protected:
    PrintPreviewFrameTest()
    {
        printer.setPdfFile(KitFileEntry(KitString(folder.file("preview.pdf").c_str())));
        printer.setMapMode(KitMapMode(KitMapMode::point));
        printer.setFont(KitFont(KitString(), Size16(0, 12)));
        job.prepare();
        job.setTitle(KitString("Three pages"));
        job.preparePrintRun();
    }
    // The printer writes to this file, so its existence tells whether anything was really printed.
    bool printed() const { return KitFileEntry(KitString(folder.file("preview.pdf").c_str())).exists(); }

    TestFolder folder;
    KitPrinter printer;
    ThreePageJob job{printer};
};

TEST_F(PrintPreviewFrameTest, ZoomStepsByHalvesAndStaysWithinItsLimits)
{
    struct Case {
        const char* steps;  // i in, o out, a actual size
        KitRatio zoom;
    };
    // A step multiplies by 3/2 or 2/3, but the first step from no zoom gives 1/4 in either
    // direction. Five steps in from 1 give 243/32; the seventh would give 2187/128, about 17.1,
    // and is held at 16. Ten steps out begin at 1/4 and stop at 1/16.
    const std::vector<Case> cases = {
        {"i", KitRatio(1, 4)},
        {"o", KitRatio(1, 4)},
        {"a", KitRatio(1, 1)},
        {"aiiiii", KitRatio(243, 32)},
        {"aiiiiii", KitRatio(729, 64)},
        {"aiiiiiii", KitRatio(16, 1)},
        {"aiiiiiiiii", KitRatio(16, 1)},
        {"aoo", KitRatio(4, 9)},
        {"oooooooooo", KitRatio(1, 16)},
        {"io", KitRatio(1, 6)},
    };
    for (const Case& c : cases) {
        // A new frame for each row, because the first step depends on no zoom having been chosen.
        PrintPreviewFrame frame(job);
        EXPECT_EQ(frame.zoom().numerator(), 0) << "no zoom chosen yet";
        for (const char* s = c.steps; *s; ++s)
            (*s == 'i' ? frame.zoomInButton : *s == 'o' ? frame.zoomOutButton : frame.actualSizeButton).click();
        EXPECT_EQ(frame.zoom(), c.zoom) << c.steps;
        // The frame and its view each hold a zoom, and the two must agree after every row.
        EXPECT_EQ(frame.view().zoom(), c.zoom) << c.steps;
    }

    PrintPreviewFrame frame(job);
    // Even turns zoom in and odd ones out, so the last click is a zoom out: 1/4 * 2/3 = 1/6. Were
    // the ratio not reduced, each pair of clicks would make both numbers six times larger, and
    // they would soon overflow.
    for (int i = 0; i < 200; ++i)
        (i % 2 ? frame.zoomOutButton : frame.zoomInButton).click();
    EXPECT_EQ(frame.zoom(), KitRatio(1, 6)) << "in and out by turns comes back, its numbers kept small";
    EXPECT_LT(frame.zoom().denominator(), 100);
}

TEST_F(PrintPreviewFrameTest, WholePageKeepsTheFittedZoomForTheNextStep)
{
    PrintPreviewFrame frame(job);
    frame.wholePageButton.click();
    // The fitted zoom depends on the window and the page, so the test reads it instead of
    // expecting a fixed number.
    const KitRatio fitted = frame.view().zoom();
    ASSERT_TRUE(fitted.isValid());
    EXPECT_EQ(frame.zoom(), fitted);
    EXPECT_FALSE(frame.verticalBar.isShown()) << "the whole page needs no bar";
    frame.zoomInButton.click();
    EXPECT_EQ(frame.zoom(), fitted * KitRatio(3, 2)) << "not 1:4 again";
    frame.actualSizeButton.click();
    EXPECT_TRUE(frame.verticalBar.isShown()) << "a page at its actual size is higher than the window";
}

TEST_F(PrintPreviewFrameTest, PagesAreNavigatedWithinTheJobAndDrawnIntoThePreview)
{
    PrintPreviewFrame frame(job);
    // While a frame is open the job draws to the frame's device instead of the printer.
    ASSERT_EQ(job.previewDevice(), &frame.view().device());
    auto paint = [&] {
        frame.view().invalidate();
        frame.view().update();
    };
    // The button is a pointer to member, so the table names buttons of the class and is applied to
    // this frame in the loop.
    struct Step {
        KitPushButton PrintPreviewFrame::*button;
        std::uint16_t page;
    };
    // The rows build on one another. Previous on page 1 stays at 1, the third next stays at 3, and
    // the last row leaves the preview on page 2, which the drawing check below relies on.
    const std::vector<Step> steps = {
        {&PrintPreviewFrame::previousPageButton, 1}, {&PrintPreviewFrame::nextPageButton, 2},
        {&PrintPreviewFrame::nextPageButton, 3},     {&PrintPreviewFrame::nextPageButton, 3},
        {&PrintPreviewFrame::firstPageButton, 1},    {&PrintPreviewFrame::lastPageButton, 3},
        {&PrintPreviewFrame::previousPageButton, 2},
    };
    for (const Step& step : steps) {
        (frame.*step.button).click();
        EXPECT_EQ(frame.currentPage(), step.page);
        EXPECT_EQ(frame.pageValue.text(), KitString::fromNumber(step.page));
    }
    // Drops pages drawn during the navigation, so that the list holds only what the next paint
    // asks for.
    job.drawnPages.clear();
    paint();
    EXPECT_EQ(job.drawnPages, std::vector<int>{2}) << "the page shown is asked of the job";
    EXPECT_EQ(printer.pageCount(), 0) << "and not printed";
    frame.firstPageButton.click();
    frame.wholePageButton.click();
    paint();
    EXPECT_TRUE(writeScreenshot(frame, "PrintPreview"));
}

TEST_F(PrintPreviewFrameTest, PrintEndsWithOneCloseWithZeroAndThePrinterComesBack)
{
    {
        PrintPreviewFrame frame(job);
        EXPECT_EQ(frame.title(), KitString("Three pages - Preview"));
        frame.printButton.click();
        EXPECT_EQ(frame.endCode(), 1);
    }
    // The block above has destroyed the frame, and with it the job's link to the preview device.
    // Without that the job would keep a dangling pointer and draw there when printing.
    EXPECT_EQ(job.previewDevice(), nullptr);
    PrintPreviewFrame frame(job);
    frame.closeButton.click();
    EXPECT_TRUE(frame.isEnded());
    EXPECT_EQ(frame.endCode(), 0);
}

TEST_F(PrintPreviewFrameTest, ThePrintDialogPrintsAfterThePreviewOnlyOnItsPrintButton)
{
    // Closing has to come first. Once a pass has printed, the file exists, and printed() could no
    // longer tell that closing printed nothing.
    for (bool printInPreview : {false, true}) {
        int previews = 0;
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            // The cast also gives null for a modal that has no dialog of its own, so both cases
            // end in the failure below.
            auto* frame = dynamic_cast<PrintPreviewFrame*>(modal.modalDialog());
            if (!frame) {
                ADD_FAILURE() << "an unexpected modal run";
                return 0;
            }
            ++previews;
            (printInPreview ? frame->printButton : frame->closeButton).click();
            return frame->endCode();
        });
        PrintDialog dialog(nullptr, job);
        ASSERT_TRUE(dialog.pushButton5.isEnabled());
        dialog.pushButton5.click();
        // The preview button ends the dialog with 1, as the print button does. Only previewChosen
        // tells the two apart.
        ASSERT_EQ(dialog.endCode(), 1);
        EXPECT_TRUE(dialog.previewChosen());
        // The dialog has already ended, so this run goes on to the preview and prints only if the
        // frame ends with 1.
        dialog.run();
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(printed(), printInPreview);
        EXPECT_EQ(job.previewDevice(), nullptr);
    }
    // One page for each of the three tiles, from the second pass, in which the preview's print
    // button was clicked.
    EXPECT_EQ(printer.pageCount(), 3);
}

}  // namespace
}  // namespace modelyard

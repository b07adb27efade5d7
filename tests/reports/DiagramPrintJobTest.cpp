// The diagram print job's page: margins from the profile, the body left inside the
// marks band, the tiles counted down the columns, the pages a range selects, the
// printing window that watches the printer while a job runs, and a job the printer
// does not finish.
#include "reports/PrintJob.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "kit/KitRecordingDevice.h"
#include "reports/PrintingWindow.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

// Tiles over a fixed extent; each drawn tile is noted by the diagram point at the
// body's top-left corner.
class TileJob : public DiagramPrintJob {
public:
    TileJob(KitPrinter& printer, Rect16 extent) : DiagramPrintJob(nullptr, printer), extent_(extent) {}

    KitString printDialogTitle() const override { return KitString("Tiles"); }
    std::int32_t preparePrintRun() override
    {
        countTiles(extent_);
        return pageCount();
    }
    std::int32_t finishPrintRun() override { return 0; }

    std::vector<std::pair<int, int>> drawn;
    std::function<void()> onDraw;

protected:
    KitString headerText() const override { return KitString("Header"); }
    void drawDiagram(KitOutputDevice& device) override
    {
        const Point16 origin = device.mapMode().origin();
        const int bodyX = pageRect().getLeft() + markSize() / 2;
        const int bodyY = pageRect().getTop() + lineHeight() + markSize() / 2;
        drawn.emplace_back(bodyX - origin.getX(), bodyY - origin.getY());
        if (onDraw)
            onDraw();
    }

private:
    Rect16 extent_;
};

// The diagram margins of the program profile, as a test sets them; put back after.
class DiagramMargins {
public:
    DiagramMargins() : profile_(*Application::instance().programProfile()) { clear(); }
    ~DiagramMargins() { clear(); }
    void set(std::uint32_t key, const char* value)
    {
        profile_.selectSection(StringCatalog::kitText(PrintJob::diagramMarginsSection));
        profile_.writeKey(StringCatalog::kitText(key), KitString(value));
    }

private:
    void clear() { profile_.deleteSection(StringCatalog::kitText(PrintJob::diagramMarginsSection)); }
    KitProfile& profile_;
};

class DiagramPrintJobTest : public ::testing::Test {
protected:
    DiagramPrintJobTest() { printer.setPdfFile(KitFileEntry(KitString(folder.file("tiles.pdf").c_str()))); }

    TestFolder folder;
    KitPrinter printer;
    DiagramMargins margins;
};

// A4 is 595 x 842 points; a stored margin is in millimetres.
TEST_F(DiagramPrintJobTest, PageRectangleFollowsTheStoredMargins)
{
    struct Case {
        const char* left;
        const char* top;
        Rect16 page;
    };
    const std::vector<Case> cases = {
        // Missing keys: 10 mm on every side.
        {nullptr, nullptr, Rect16(28, 28, 567, 814)},
        {"0", "0", Rect16(0, 0, 567, 814)},
        {"20", "5", Rect16(56, 14, 567, 814)},
        {"not a number", nullptr, Rect16(28, 28, 567, 814)},
    };
    for (const Case& c : cases) {
        DiagramMargins fresh;
        if (c.left)
            fresh.set(PrintJob::leftMarginKey, c.left);
        if (c.top)
            fresh.set(PrintJob::topMarginKey, c.top);
        TileJob job(printer, Rect16(0, 0, 0, 0));
        job.prepare();
        EXPECT_EQ(job.pageRect(), c.page) << (c.left ? c.left : "-") << ' ' << (c.top ? c.top : "-");
        EXPECT_EQ(job.paperSize(), Size16(595, 842));
        EXPECT_GT(job.lineHeight(), 0);
        EXPECT_EQ(job.bodySize(), Size16(std::int16_t(c.page.getWidth() - job.markSize()),
                                         std::int16_t(c.page.getHeight() - job.lineHeight() - job.markSize())));
    }
}

TEST_F(DiagramPrintJobTest, TilesAreCountedOverTheExtentAndNumberedDownTheColumns)
{
    TileJob probe(printer, Rect16(0, 0, 0, 0));
    probe.prepare();
    const int w = probe.bodySize().getWidth();
    const int h = probe.bodySize().getHeight();
    struct Case {
        Rect16 extent;
        int columns;
        int rows;
    };
    const std::vector<Case> cases = {
        {Rect16(0, 0, std::int16_t(w), std::int16_t(h)), 1, 1},
        {Rect16(0, 0, std::int16_t(w + 1), std::int16_t(h)), 2, 1},
        {Rect16(-10, 0, std::int16_t(w), std::int16_t(2 * h)), 2, 2},
        {Rect16(0, 0, 0, 0), 0, 0},
        {Rect16(0, 0, 50, 0), 0, 0},
    };
    for (const Case& c : cases) {
        TileJob job(printer, c.extent);
        job.prepare();
        EXPECT_EQ(job.preparePrintRun(), c.columns * c.rows) << c.extent.getRight() << 'x' << c.extent.getBottom();
        EXPECT_EQ(job.columns(), c.columns);
        EXPECT_EQ(job.rows(), c.rows);
    }

    TileJob job(printer, Rect16(0, 0, std::int16_t(2 * w), std::int16_t(2 * h)));
    job.prepare();
    ASSERT_EQ(job.preparePrintRun(), 4);
    job.setTitle(KitString("Tiles"));
    ASSERT_TRUE(job.print());
    EXPECT_EQ(printer.pageCount(), 4);
    EXPECT_EQ(job.drawn, (std::vector<std::pair<int, int>>{{0, 0}, {0, h}, {w, 0}, {w, h}}))
        << "page 3 is the top tile of the second column";
}

TEST_F(DiagramPrintJobTest, RangesLeaveTheOtherPagesUnprinted)
{
    TileJob probe(printer, Rect16(0, 0, 0, 0));
    probe.prepare();
    const auto w = std::int16_t(probe.bodySize().getWidth());
    TileJob job(printer, Rect16(0, 0, std::int16_t(4 * w), 10));
    job.prepare();
    ASSERT_EQ(job.preparePrintRun(), 4);
    ASSERT_TRUE(job.setPageRanges("2-3;9"));
    job.setTitle(KitString("Tiles"));
    ASSERT_TRUE(job.print());
    EXPECT_EQ(printer.pageCount(), 2);
    EXPECT_EQ(job.drawn, (std::vector<std::pair<int, int>>{{w, 0}, {2 * w, 0}}));
}

TEST_F(DiagramPrintJobTest, MarginsWiderThanThePaperLeaveNoPage)
{
    margins.set(PrintJob::leftMarginKey, "150");
    margins.set(PrintJob::rightMarginKey, "150");
    TileJob job(printer, Rect16(0, 0, 400, 400));
    job.prepare();
    EXPECT_LE(job.bodySize().getWidth(), 0);
    EXPECT_EQ(job.preparePrintRun(), 0) << "no tiles, rather than a walk without end";
    EXPECT_FALSE(job.hasPage(2));
}

// The page as drawn on a recorder in place of the preview: the header on the
// page rectangle's top line, the band of marks and the diagram moved to the tile.
TEST_F(DiagramPrintJobTest, ThePageCarriesItsHeaderAndTheBandOfMarks)
{
    TileJob job(printer, Rect16(0, 0, 1000, 20));
    job.prepare();
    ASSERT_GE(job.preparePrintRun(), 2);
    job.setTitle(KitString("Tiles"));
    job.setFirstPageNumber(7);
    KitRecordingDevice device;
    device.setMapMode(KitMapMode(KitMapMode::point));
    job.attachPreview(&device);
    job.printPage(2);
    job.attachPreview(nullptr);

    const Rect16 page = job.pageRect();
    const int line = job.lineHeight();
    const int m = job.markSize();
    std::vector<std::string> texts;
    int lines = 0;
    for (const std::string& record : device.records()) {
        if (record.starts_with("text "))
            texts.push_back(record);
        lines += record.starts_with("line ") ? 1 : 0;
    }
    auto at = [&](int x, int y, const KitString& text) {
        return "text " + std::to_string(x) + "," + std::to_string(y) + " \"" + text.chars() + "\"";
    };
    const int numberWidth = device.textSize(KitString("Page 8")).getWidth();
    const int stampWidth = device.textSize(job.timeStampText()).getWidth();
    EXPECT_EQ(texts, (std::vector<std::string>{
                         at(page.getLeft(), page.getTop(), KitString("Header")),
                         at((page.getLeft() + page.getRight() - numberWidth) / 2, page.getTop(), KitString("Page 8")),
                         at(page.getRight() - stampWidth, page.getTop(), job.timeStampText()),
                     }))
        << "page 2 of a job that starts at 7 is numbered 8";
    EXPECT_EQ(lines, 4 * 2 + 4 * 21) << "a cross at each corner, 21 dashes along each side";
    const std::string corner = "line " + std::to_string(page.getLeft()) + "," + std::to_string(page.getTop() + line + m / 2) +
                               " " + std::to_string(page.getLeft() + m) + "," + std::to_string(page.getTop() + line + m / 2);
    EXPECT_NE(std::find(device.records().begin(), device.records().end(), corner), device.records().end())
        << corner << "\n" << device.dump();
    EXPECT_EQ(job.drawn, (std::vector<std::pair<int, int>>{{job.bodySize().getWidth(), 0}}));
    EXPECT_EQ(printer.pageCount(), 0) << "nothing went to the printer";
}

struct PrinterWatch {
    int starts = 0;
    long onStart(KitPrinter*)
    {
        ++starts;
        return 0;
    }
};

TEST_F(DiagramPrintJobTest, PrintingWindowWatchesOnlyWhileTheJobPrints)
{
    PrinterWatch watch;
    printer.setStartJobHandler(Delegate::to<&PrinterWatch::onStart>(&watch));
    TileJob job(printer, Rect16(0, 0, 20, 20));
    job.prepare();
    job.preparePrintRun();
    job.setTitle(KitString("Tiles"));
    ASSERT_TRUE(job.print());
    EXPECT_EQ(watch.starts, 0) << "the printing window had the start event";
    printer.startJob(KitString("Again"));
    EXPECT_EQ(watch.starts, 1) << "and gave the handler back";
    printer.abortJob();
}

TEST_F(DiagramPrintJobTest, AJobThePrinterDoesNotFinishIsAFailure)
{
    std::vector<std::string> boxes;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog()))
            boxes.push_back(box->textControl().text().chars());
        return 1;
    });
    printer.setPdfFile(KitFileEntry(KitString(folder.file("no such folder/tiles.pdf").c_str())));
    TileJob job(printer, Rect16(0, 0, 20, 20));
    job.prepare();
    job.preparePrintRun();
    job.setTitle(KitString("Tiles"));
    EXPECT_FALSE(job.print()) << "the PDF file was not written";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], StringCatalog::text(PrintJob::jobUnfinishedText).chars());

    // Ranges that leave no page print nothing, and that is no failure.
    boxes.clear();
    ASSERT_TRUE(job.setPageRanges("5"));
    EXPECT_TRUE(job.print());
    EXPECT_TRUE(boxes.empty());
}

PrintingWindow* openPrintingWindow()
{
    for (ItemListIter it(AppDialog::openDialogs()); it.valid();)
        if (auto* window = dynamic_cast<PrintingWindow*>(static_cast<AppDialog*>(it.advance())))
            return window;
    return nullptr;
}

TEST_F(DiagramPrintJobTest, CancelInThePrintingWindowStopsTheRun)
{
    MainWindow main(nullptr, ResId(MainWindow::resourceId));
    Application::instance().setMainWindow(&main);
    TileJob job(printer, Rect16(0, 0, 2000, 20));
    job.prepare();
    ASSERT_GE(job.preparePrintRun(), 3);
    job.setTitle(KitString("Tiles"));
    job.onDraw = [&] {
        PrintingWindow* window = openPrintingWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->fixedText1391.text(), KitString("1"));
        EXPECT_EQ(window->fixedText1392.text(), KitString("PDF"));
        EXPECT_EQ(window->fixedText1394.text(), KitString(folder.file("tiles.pdf").c_str()));
        EXPECT_TRUE(writeScreenshot(*window, "PrintingWindow"));
        window->cancelButton2.click();
    };
    EXPECT_TRUE(job.print()) << "a cancelled run is no failure";
    EXPECT_EQ(job.drawn.size(), 1u) << "no page after the cancel";
    EXPECT_FALSE(printer.isJobRunning());
    EXPECT_FALSE(KitFileEntry(KitString(folder.file("tiles.pdf").c_str())).exists());
    EXPECT_EQ(openPrintingWindow(), nullptr);
    Application::instance().setMainWindow(nullptr);
}

}  // namespace
}  // namespace modelyard

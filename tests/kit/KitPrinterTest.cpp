// The printer object: print jobs with their events, the page geometry, the set
// up as bytes, and PDF output that pdftotext reads back.
#include "kit/KitPrinter.h"

#include "support/KitPrinters.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Records the printer's events, as the printing window does.
struct JobWatch {
    // One list for all three handlers, so that the order between different kinds of event can be
    // checked too.
    std::vector<std::string> events;
    long onStart(KitPrinter* printer)
    {
        events.push_back("start " + std::string(printer->name().chars()));
        return 0;
    }
    long onPage(KitPrinter* printer)
    {
        // The count already includes the page being announced, so the first page reads "page 1".
        events.push_back("page " + std::to_string(printer->pageCount()));
        return 0;
    }
    long onEnd(KitPrinter*)
    {
        events.push_back("end");
        return 0;
    }
    // Has to run before startJob, or the start event goes unrecorded. The handlers are bound to
    // this object, so it must stay in place while jobs run.
    void watch(KitPrinter& printer)
    {
        printer.setStartJobHandler(Delegate::to<&JobWatch::onStart>(this));
        printer.setPageHandler(Delegate::to<&JobWatch::onPage>(this));
        printer.setEndJobHandler(Delegate::to<&JobWatch::onEnd>(this));
    }
};

// Prints one line of text on each page, in points.
bool printPages(KitPrinter& printer, const std::vector<std::string>& pages)
{
    // The calls go in a fixed order: startJob, then a startPage and endPage pair for each text,
    // then endJob. A refused start ends the run with false.
    if (!printer.startJob(KitString("Model report")))
        return false;
    printer.setMapMode(KitMapMode(KitMapMode::point));
    // Under the point map mode the height of 14 is in points. Map mode and font are set once and
    // serve all pages of the job.
    printer.setFont(KitFont(KitString(), Size16(0, 14)));
    for (const std::string& text : pages) {
        if (!printer.startPage())
            return false;
        // 72 points are one inch, so the text starts an inch from the left and top edges, inside
        // the frame drawn next.
        printer.drawText(Point16(72, 72), KitString(text.c_str()));
        printer.drawRect(Rect16(60, 60, 300, 100));
        printer.endPage();
    }
    // An empty list of pages gives false here, since a job without a page does not succeed.
    return printer.endJob();
}

TEST(KitPrinterTest, JobOfTwoPagesWritesAPdfThatPdftotextReads)
{
    TestFolder folder;
    KitPrinter printer;
    KitFileEntry pdf(KitString((folder.path() + "/report.pdf").c_str()));
    printer.setPdfFile(pdf);
    JobWatch watch;
    watch.watch(printer);
    ASSERT_TRUE(printPages(printer, {"First page of the model", "Second page of the model"}));
    EXPECT_EQ(watch.events, (std::vector<std::string>{"start PDF", "page 1", "page 2", "end"}));
    EXPECT_EQ(printer.pageCount(), 2);
    ASSERT_TRUE(std::filesystem::exists(folder.path() + "/report.pdf"));

    // The events and the file are already checked at this point, so a machine without the tool
    // skips only the reading of the text.
    if (findProgram("pdftotext").empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    std::string output;
    ASSERT_EQ(runProgram({"pdftotext", folder.path() + "/report.pdf", folder.path() + "/report.txt"}, output), 0)
        << output;
    std::string text = readTextFile(folder.path() + "/report.txt");
    std::size_t first = text.find("First page of the model");
    // pdftotext ends each page with a form feed, so its place between the two texts shows that
    // they are on separate pages. If it were missing, find would give npos and the second
    // comparison would fail.
    std::size_t feed = text.find('\f');
    std::size_t second = text.find("Second page of the model");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, feed);
    EXPECT_LT(feed, second) << "one text on each page";
}

TEST(KitPrinterTest, AbortedJobLeavesTheExistingFileAsItWas)
{
    TestFolder folder;
    std::string path = folder.path() + "/old.pdf";
    // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
    // the job starts.
    std::ofstream(path) << "the earlier print";
    KitPrinter printer;
    printer.setPdfFile(KitFileEntry(KitString(path.c_str())));
    JobWatch watch;
    watch.watch(printer);
    ASSERT_TRUE(printer.startJob(KitString("Report")));
    // The refused start must not disturb the running job: startPage still succeeds right after it.
    EXPECT_FALSE(printer.startJob(KitString("Second"))) << "one job at a time";
    ASSERT_TRUE(printer.startPage());
    printer.drawText(Point16(10, 10), KitString("lost"));
    // Aborts with a page still open, without an endPage first.
    printer.abortJob();
    EXPECT_FALSE(printer.isJobRunning());
    EXPECT_FALSE(printer.endJob());
    EXPECT_EQ(readTextFile(path), "the earlier print");
    // An abort raises the end event as well, so a listener that waits for the end of a job is not
    // left hanging.
    EXPECT_EQ(watch.events.back(), "end");

    // The same printer takes a new job after an abort.
    ASSERT_TRUE(printer.startJob(KitString("Empty")));
    EXPECT_FALSE(printer.endJob()) << "a job without a page prints nothing";
    EXPECT_EQ(readTextFile(path), "the earlier print");
    EXPECT_FALSE(printer.startPage()) << "no page outside a job";
}

TEST(KitPrinterTest, PdfPageIsA4AtTheFixedResolution)
{
    KitPrinter printer;
    // No job is started in this test; the path only makes the printer a PDF printer.
    printer.setPdfFile(KitFileEntry(KitString("/tmp/unused.pdf")));
    EXPECT_TRUE(printer.isPdf());
    EXPECT_EQ(printer.name(), KitString("PDF"));
    EXPECT_EQ(printer.locationText(), KitString("/tmp/unused.pdf"));
    // 210 x 297 mm at 600 dots per inch, to a few dots of rounding.
    EXPECT_NEAR(printer.paperSizePixel().getWidth(), 4961, 4);
    // 297 mm / 25.4 * 600 is about 7015.7 dots, and 210 mm gives about 4960.6 for the width.
    EXPECT_NEAR(printer.paperSizePixel().getHeight(), 7016, 4);
    // The PDF page has no unprintable margin: the output area is the whole paper and starts at its
    // corner.
    EXPECT_EQ(printer.outputSizePixel(), printer.paperSizePixel());
    EXPECT_EQ(printer.pageOffsetPixel(), Point16(0, 0));
    printer.setMapMode(KitMapMode(KitMapMode::mm));
    // paperSize() answers in units of the map mode, unlike paperSizePixel(), so the same page now
    // reads 210 by 297.
    EXPECT_NEAR(printer.paperSize().getWidth(), 210, 1);
    EXPECT_NEAR(printer.paperSize().getHeight(), 297, 1);
}

TEST(KitPrinterTest, SetupDataGoesBackIntoAPrinter)
{
    KitPrinter printer;
    // The blank in the path checks that the set up keeps a file name whole.
    printer.setPdfFile(KitFileEntry(KitString("/tmp/set up.pdf")));
    std::string setup = printer.setupData();
    KitPrinter other;
    ASSERT_TRUE(other.setSetupData(setup));
    EXPECT_TRUE(other.isPdf());
    EXPECT_EQ(other.pdfFile().text(), KitString("/tmp/set up.pdf"));
    EXPECT_EQ(other.setupData(), setup);
    // In turn: no data, a wrong first line, no pdf line, and a paper value that is not a number.
    for (const char* bad : {"", "something else\n", "modelyard-printer 1\npaper 0\norientation 0\n",
                            "modelyard-printer 1\npdf x.pdf\npaper many\norientation 0\n"})
        EXPECT_FALSE(other.setSetupData(bad)) << bad;
    // Refused data must change nothing. The last bad text has a usable pdf line before its bad
    // paper line, so applying lines while reading them would leave x.pdf behind.
    EXPECT_EQ(other.setupData(), setup);
}

}  // namespace
}  // namespace modelyard

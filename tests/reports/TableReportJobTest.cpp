// The table report job: pages cut between rows and inside tall rows, headings
// repeated with the continuation text, blocks on new pages, the break marker, and
// the whole content written as text and as RTF, also when the disk is full.
#include "reports/TableReportJob.h"

#include "app/Application.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "kit/KitRecordingDevice.h"
#include "support/FileSizeLimit.h"
#include "support/RunProgram.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "foundation/TextFormat.h"
#include "ui/BusyIndicator.h"
#include "ui/FontChooser.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace modelyard {
namespace {

// A job whose content a test gives.
class BlocksJob : public TableReportJob {
public:
    // The function is kept and run at each build, not here. Lambdas that capture by reference
    // therefore need their locals to outlive the job.
    BlocksJob(KitPrinter& printer, std::function<void(BlocksJob&)> build)
        : TableReportJob(nullptr, printer), build_(std::move(build))
    {
    }
    // Counts the runs of buildContent, so that a test can tell whether the content was built
    // again.
    int builds = 0;

protected:
    // The tests don't call this themselves; the base class does when it first needs the content,
    // for a page or for a file.
    void buildContent() override
    {
        ++builds;
        build_(*this);
    }

private:
    std::function<void(BlocksJob&)> build_;
};

// A block of a table of `rows` rows of `columns` columns: row 0 the headings, cell
// (r, c) "r.c" elsewhere.
std::unique_ptr<ReportBlock> tableBlock(const char* caption, std::int32_t rows, std::int32_t columns)
{
    auto block = std::make_unique<ReportBlock>();
    block->table = std::make_unique<TextTable>(rows, columns);
    for (std::int32_t c = 0; c < columns; ++c) {
        // Equal weights give columns of equal width.
        block->table->columnWeight(c) = 100;
        block->table->setCell(0, c, ("Head" + std::to_string(c)).c_str());
        // Starts at row 1 to leave the heading alone. Row and column make each text unique, such
        // as "49.1" for row 49 and column 1, so a test can count how often a row was drawn.
        for (std::int32_t r = 1; r < rows; ++r)
            block->table->setCell(r, c, (std::to_string(r) + "." + std::to_string(c)).c_str());
    }
    block->caption = KitString(caption);
    return block;
}

// The report margins of the program profile, as a test sets them; put back after.
class ReportMargins {
public:
    // The section is deleted at both ends, so a test starts without margin entries and leaves none
    // to the next.
    ReportMargins() : profile_(*Application::instance().programProfile()) { clear(); }
    ~ReportMargins() { clear(); }
    void set(std::uint32_t key, const char* value)
    {
        // writeKey names no section, and the profile is shared by the whole program, so the
        // section is selected before each write.
        profile_.selectSection(StringCatalog::kitText(PrintJob::reportMarginsSection));
        profile_.writeKey(StringCatalog::kitText(key), KitString(value));
    }

private:
    void clear() { profile_.deleteSection(StringCatalog::kitText(PrintJob::reportMarginsSection)); }
    KitProfile& profile_;
};

// Returns the drawn texts in drawing order, without their positions. A record like text 12,23 "A"
// is cut at its first quote and gives "A" with the quotes kept, which is the form that quoted()
// makes for comparing.
std::vector<std::string> texts(const KitRecordingDevice& device)
{
    std::vector<std::string> found;
    for (const std::string& record : device.records())
        if (record.rfind("text ", 0) == 0)
            found.push_back(record.substr(record.find('"')));
    return found;
}

// The quotes are part of the compared string, so "1.0" can't be taken for the end of "11.0".
std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

class TableReportJobTest : public testing::Test {
protected:
    // With a PDF file set, print() writes into the test folder and needs no real printer.
    TableReportJobTest() { printer.setPdfFile(KitFileEntry(KitString(folder.file("report.pdf").c_str()))); }
    // The layout width is static, so a value left by one test would change the column widths in
    // the next.
    ~TableReportJobTest() override { TextTable::layoutWidth = 0; }

    // The page as drawn on a recorder in place of the preview, in the printer's
    // font at its size in points, as the preview has it.
    std::vector<std::string> drawnPage(TableReportJob& job, std::int32_t page)
    {
        KitRecordingDevice device;
        // The map mode comes before the font, since the size conversion below takes the device and
        // its units.
        device.setMapMode(KitMapMode(KitMapMode::point));
        KitFont font = printer.font();
        // The size goes from the printer's units to a size free of any device, and from there to
        // the recorder's units. Copied over directly, it would be a number in the wrong unit.
        font.setSize(toDeviceSize(fromDeviceSize(font.size(), printer), device));
        device.setFont(font);
        job.attachPreview(&device);
        job.printPage(page);
        // The recorder is a local, so the job has to let go of it before this method returns.
        job.attachPreview(nullptr);
        return texts(device);
    }
    // Asks for page 1, 2 and so on until one is missing: if pages 1 and 2 exist and 3 does not,
    // the answer is 2. The first question also makes the job build its content.
    std::int32_t pageCount(TableReportJob& job)
    {
        std::int32_t pages = 0;
        while (job.hasPage(pages + 1))
            ++pages;
        return pages;
    }
    // Rows of one line each that fill about the given share of a body.
    std::int32_t rowsPerBody(BlocksJob& probe)
    {
        // The line height and the body size are read only after prepare().
        probe.prepare();
        const std::int32_t h = probe.lineHeight();
        // Counts a row as one line and a half, to allow for padding. With a line height of 12 and
        // a body of 700 this gives 700 / 18 = 38 rows. It is an estimate, so the tests check page
        // counts within bounds.
        return probe.bodySize().getHeight() / (h + h / 2);
    }

    void continuedRowShowsEveryLine(std::int32_t lines);

    // Declared before the printer, so the folder is removed only after the printer is gone.
    TestFolder folder;
    KitPrinter printer;
    ReportMargins margins;
    ScriptedUser user;
};

TEST_F(TableReportJobTest, ALongTableBreaksBetweenRowsAndRepeatsItsHeading)
{
    BlocksJob probe(printer, [](BlocksJob&) {});
    const std::int32_t perPage = rowsPerBody(probe);
    // Three bodies of rows need at least three pages; the title lines, caption and repeated
    // headings may push this up to five, hence the range below.
    const std::int32_t rows = 3 * perPage;
    BlocksJob job(printer, [&](BlocksJob& j) { j.appendBlock(tableBlock("Classes", rows, 2), 2); });
    job.prepare();
    job.setTitle(KitString("Report title"));
    const std::int32_t pages = pageCount(job);
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 5);
    EXPECT_TRUE(job.endReached());
    // pageCount has asked for several pages by now, yet the content was built only once.
    EXPECT_EQ(job.builds, 1) << "built once, at the first need";

    const std::vector<std::string> first = drawnPage(job, 1);
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], quoted("Report title"));
    EXPECT_NE(std::find(first.begin(), first.end(), quoted("Classes")), first.end());
    EXPECT_EQ(std::count(first.begin(), first.end(), quoted("Head0")), 1);

    const std::vector<std::string> second = drawnPage(job, 2);
    const auto caption = std::find(second.begin(), second.end(), quoted("Classes"));
    ASSERT_NE(caption, second.end()) << "the caption again on the next page";
    // The order on a continued page is caption, continuation text, then the heading cells from
    // left to right.
    EXPECT_EQ(*(caption + 1), quoted(StringCatalog::kitText(TableReportJob::continuedText).chars()));
    EXPECT_EQ(*(caption + 2), quoted("Head0"));
    EXPECT_EQ(*(caption + 3), quoted("Head1"));
    // Every data row is drawn once over all pages.
    std::vector<std::string> all;
    for (std::int32_t p = 1; p <= pages; ++p) {
        const std::vector<std::string> page = drawnPage(job, p);
        all.insert(all.end(), page.begin(), page.end());
    }
    // Row 0 is the heading, which is repeated on purpose, so the count starts at row 1. A row lost
    // at a page break would count 0, and one drawn on both sides of it would count 2.
    for (std::int32_t r = 1; r < rows; ++r)
        EXPECT_EQ(std::count(all.begin(), all.end(), quoted(std::to_string(r) + ".0")), 1) << "row " << r;

    // Without repeated headings the next page starts with the next row.
    BlocksJob plain(printer, [&](BlocksJob& j) {
        auto block = tableBlock("Classes", rows, 2);
        block->repeatHeading = false;
        j.appendBlock(std::move(block), 0);
    });
    plain.prepare();
    ASSERT_TRUE(plain.hasPage(2));
    const std::vector<std::string> next = drawnPage(plain, 2);
    EXPECT_EQ(std::count(next.begin(), next.end(), quoted("Head0")), 0);
    EXPECT_EQ(std::count(next.begin(), next.end(), quoted("Classes")), 0);
}

TEST_F(TableReportJobTest, ARowTallerThanThePageContinuesLineByLine)
{
    BlocksJob probe(printer, [](BlocksJob&) {});
    // Three pages, and a row whose later lines lie beyond 16 bits below its top.
    for (const std::int32_t lines : {3 * rowsPerBody(probe), 3200})
        continuedRowShowsEveryLine(lines);
}

void TableReportJobTest::continuedRowShowsEveryLine(std::int32_t lines)
{
    std::string tall;
    // The break stands between lines but not after the last, as it would add an empty line to the
    // cell.
    for (std::int32_t i = 0; i < lines; ++i)
        tall += "line" + std::to_string(i) + (i + 1 < lines ? "\r\n" : "");
    BlocksJob job(printer, [&](BlocksJob& j) {
        auto block = std::make_unique<ReportBlock>();
        block->table = std::make_unique<TextTable>(1, 1);
        block->table->columnWeight(0) = 300;
        block->table->setCell(0, 0, tall.c_str());
        // Row 0 holds the data here, so it must not be repeated as a heading.
        block->repeatHeading = false;
        j.appendBlock(std::move(block), 0);
    });
    job.prepare();
    const std::int32_t pages = pageCount(job);
    EXPECT_GE(pages, 3);
    // The pages of a long row: the last two, which must end the row's lines.
    const std::int32_t firstDrawn = lines > 1000 ? pages - 1 : 1;
    std::vector<std::string> all;
    for (std::int32_t p = firstDrawn; p <= pages; ++p) {
        const std::vector<std::string> page = drawnPage(job, p);
        // More than three texts are needed because the three page texts are skipped below; this
        // also keeps begin() + 3 inside the vector.
        ASSERT_GT(page.size(), 3u) << "page " << p << " shows lines of the row";
        all.insert(all.end(), page.begin() + 3, page.end());  // past title, page number, time stamp
    }
    std::vector<std::string> expected;
    // The expected list is as long as the drawn one and ends with the last line: with 90 lines
    // drawn out of 3200 it starts at line3110. A gap or a repeat shifts the lines and fails the
    // comparison.
    for (std::int32_t i = lines - std::int32_t(all.size()); i < lines; ++i)
        expected.push_back(quoted("line" + std::to_string(i)));
    // With all pages drawn the number must match as well; otherwise lines missing at the very
    // start would go unseen, since the expected list is cut to the drawn length.
    if (firstDrawn == 1) {
        EXPECT_EQ(all.size(), std::size_t(lines));
    }
    EXPECT_EQ(all, expected) << "each line once, in order, across the pages of a row of " << lines << " lines";
}

TEST_F(TableReportJobTest, ABlockOnANewPageAndTheBreakMarker)
{
    // Both texts would fit on one page; the true in the second call is what moves that block to
    // page 2.
    BlocksJob job(printer, [](BlocksJob& j) {
        j.appendTextBlock("first", 0, 1, false);
        j.appendTextBlock("second", 0, 1, true);
    });
    job.prepare();
    EXPECT_EQ(pageCount(job), 2);
    // Index 3 is the first text after the title, page number and time stamp.
    EXPECT_EQ(drawnPage(job, 2)[3], quoted("second"));

    // A heading row that fills more than half the body: the next row cannot follow it
    // on a continued page, and the report ends there with the marker.
    BlocksJob probe(printer, [](BlocksJob&) {});
    probe.prepare();
    // Sixty percent of the body in whole lines: a body of 700 and a line height of 12 give 420 /
    // 12 = 35 lines. The product comes first, because 6 / 10 alone would be 0 in integers.
    const std::int32_t headingLines = probe.bodySize().getHeight() * 6 / 10 / probe.lineHeight();
    BlocksJob marked(printer, [&](BlocksJob& j) {
        auto block = tableBlock("Big", 4, 1);
        std::string heading;
        for (std::int32_t i = 0; i < headingLines; ++i)
            heading += "h\r\n";
        block->table->setCell(0, 0, heading.c_str());
        // Row 2 is as tall as the heading, and together they need about 120 percent of a body. Row
        // 2 doesn't fit on page 1, nor on page 2 below the repeated heading, so the marker takes
        // its place.
        block->table->setCell(2, 0, heading.c_str());
        j.appendBlock(std::move(block), 0);
    });
    marked.prepare();
    EXPECT_EQ(pageCount(marked), 2);
    EXPECT_TRUE(marked.endReached());
    const std::vector<std::string> last = drawnPage(marked, 2);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), quoted(StringCatalog::kitText(TableReportJob::rowTooTallText).chars()));
}

TEST_F(TableReportJobTest, ABodyWithoutRoomForALineEndsThePages)
{
    struct Case {
        const char* top;
        const char* bottom;
    };
    // A body of less than a line, and margins that cross.
    for (const Case& c : {Case{"140", "140"}, Case{"200", "200"}}) {
        // Declared before the job, so the margins are in the profile when the job prepares and are
        // deleted only after the job is gone.
        ReportMargins fresh;
        fresh.set(PrintJob::topMarginKey, c.top);
        fresh.set(PrintJob::bottomMarginKey, c.bottom);
        BlocksJob job(printer, [](BlocksJob& j) { j.appendBlock(tableBlock("T", 50, 2), 0); });
        job.prepare();
        EXPECT_FALSE(job.hasPage(1)) << c.top;
        EXPECT_FALSE(job.hasPage(2)) << c.top;
        // Drops the box of the round before, so that the count of one holds for this print()
        // alone.
        user.boxes.clear();
        EXPECT_FALSE(job.print()) << "nothing printed";
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, StringCatalog::text(TableReportJob::nothingToPrintText).chars());
        // The files hold the whole content whatever the page.
        const std::string path = folder.file("small.txt");
        ASSERT_TRUE(job.writeText(path.c_str()));
        // Row 49 is the last of the 50 rows, counted from 0, so finding it shows that the text
        // runs to its end.
        EXPECT_NE(readTextFile(path).find("49.0\t49.1\n"), std::string::npos);
    }
}

TEST_F(TableReportJobTest, TheTextFormIsTabSeparatedRowsUnderTheirCaption)
{
    BlocksJob job(printer, [](BlocksJob& j) {
        auto block = tableBlock("Classes", 3, 2);
        // A tab or line break inside a cell would look like a new column or row in the file, so
        // each is expected back as a single space.
        block->table->setCell(2, 1, "with\ttab and\r\nbreak");
        j.appendBlock(std::move(block), 2);
        auto alone = std::make_unique<ReportBlock>();
        alone->caption = KitString("Caption only");
        j.appendBlock(std::move(alone), 3);
        j.appendTextBlock("one\r\ncolumn\tkept", 0, 1, false);
    });
    job.prepare();
    // The chosen pages do not limit the file: the text below starts with the first block.
    ASSERT_TRUE(job.setPageRanges("2"));
    const std::string path = folder.file("report.txt");
    ASSERT_TRUE(job.writeText(path.c_str()));
    // The second argument of appendBlock shows up as blank lines after a table, two for Classes,
    // but not after a block that has only a caption. The text block keeps its line break, while
    // its tab turns into a space.
    EXPECT_EQ(readTextFile(path), "Classes\nHead0\tHead1\n1.0\t1.1\n2.0\twith tab and break\n\n\n"
                                  "Caption only\n"
                                  "one\ncolumn kept\n\n");
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(TableReportJobTest, TheRtfFormKeepsItsHeaderWhateverThePagesChosen)
{
    BlocksJob job(printer, [](BlocksJob& j) {
        j.appendBlock(tableBlock("Classes", 3, 2), 2);
        j.appendCaptionedTextBlock("A comment {braced}", KitString("Comment"), 14, 13, 1, false);
    });
    job.prepare();
    job.setTitle(KitString("The report"));
    // A page range that leaves out page 1 must not take away the header, the footer or any of the
    // content.
    ASSERT_TRUE(job.setPageRanges("2-3"));
    const std::string path = folder.file("report.rtf");
    ASSERT_TRUE(job.writeRtf(path.c_str()));
    const std::string rtf = readTextFile(path);
    EXPECT_NE(rtf.find("{\\header\nThe report\n}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\footer\n"), std::string::npos);
    // Braces open and close groups in RTF, so those in the text must be escaped. The reader below
    // has to give them back as plain braces.
    EXPECT_NE(rtf.find("\\s114\nA comment \n\\{braced\n\\}\n\\par"), std::string::npos) << "one cell, no frame: a paragraph";
    std::string text;
    ASSERT_EQ(runProgram({"unrtf", "--text", path}, text), 0) << text;
    for (const char* expected : {"Classes", "Head0", "Head1", "2.1", "Comment", "A comment {braced}"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

TEST_F(TableReportJobTest, AFullDiskGivesTheErrorBoxAndKeepsTheOldFile)
{
    // A text row takes at least 16 bytes: four cells of three characters, three tabs and a line
    // end. The 4000 rows make about 64000 bytes, well past the limit of 16384.
    BlocksJob job(printer, [](BlocksJob& j) { j.appendBlock(tableBlock("Big", 4000, 4), 0); });
    job.prepare();
    struct Case {
        const char* name;
        // Holding the call in a function lets both file forms go through the same checks; only the
        // help number differs.
        std::function<bool(const char*)> write;
        std::int32_t help;
    };
    const std::vector<Case> cases = {
        {"text", [&](const char* path) { return job.writeText(path); }, PrintJob::textFileHelp},
        {"rtf", [&](const char* path) { return job.writeRtf(path); }, PrintJob::rtfFileHelp},
    };
    for (const Case& c : cases) {
        const std::string path = folder.file(std::string("full.") + c.name);
        writeTextFile(path, "the old file");
        user.boxes.clear();
        // Starts as true, so the check fails unless the writer itself reports the failure.
        bool written = true;
        {
            // The limit covers only this call and is gone before the old file is read back and the
            // missing folder is tried.
            FileSizeLimit limit(16 * 1024);
            written = c.write(path.c_str());
        }
        EXPECT_FALSE(written) << c.name;
        ASSERT_EQ(user.boxes.size(), 1u) << c.name;
        EXPECT_EQ(user.boxes[0].text, StringCatalog::text(PrintJob::fileNotWrittenText).chars());
        EXPECT_EQ(user.boxes[0].helpId, c.help);
        EXPECT_EQ(readTextFile(path), "the old file") << c.name;

        user.boxes.clear();
        EXPECT_FALSE(c.write(folder.file("missing/folder/out").c_str()));
        ASSERT_EQ(user.boxes.size(), 1u) << c.name;
        EXPECT_EQ(user.boxes[0].text, StringCatalog::text(PrintJob::fileNotMadeText).chars());
    }
}

TEST_F(TableReportJobTest, PrintedToPdfThePagesCarryTheirNumbersAndTheContinuation)
{
    BlocksJob probe(printer, [](BlocksJob&) {});
    const std::int32_t rows = 2 * rowsPerBody(probe);
    BlocksJob job(printer, [&](BlocksJob& j) { j.appendBlock(tableBlock("Classes", rows, 2), 0); });
    job.prepare();
    job.setTitle(KitString("Printed report"));
    const std::int32_t pages = pageCount(job);
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(job.print());
    const std::string pdf = folder.file("report.pdf");
    std::string info;
    ASSERT_EQ(runProgram({"pdfinfo", pdf}, info), 0) << info;
    // The line end in the pattern keeps a count of 2 from matching 21.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +" + std::to_string(pages) + "\n"))) << info;
    std::string text;
    ASSERT_EQ(runProgram({"pdftotext", "-layout", pdf, "-"}, text), 0) << text;
    std::size_t at = 0;
    for (std::int32_t p = 1; p <= pages; ++p) {
        const std::string number = formatCatalogText(PrintJob::pageNumberText, {std::to_string(p).c_str()}).chars();
        // Each search starts where the last number was found, so numbers out of order fail. Once
        // one is missing, the position is npos and the later searches fail too.
        at = text.find(number, at);
        EXPECT_NE(at, std::string::npos) << number << " in order";
    }
    EXPECT_NE(text.find("Printed report"), std::string::npos);
    // Searched as one string, so the continuation text must follow the caption directly on the
    // line.
    EXPECT_NE(text.find(std::string("Classes") + StringCatalog::text(TableReportJob::continuedText).chars()),
              std::string::npos)
        << text;
}

TEST_F(TableReportJobTest, ACancelledBuildOutputsNothingAndBuildsAgainLater)
{
    // Captured by reference, so changing it later lets the same job build to the end.
    bool cancel = true;
    BlocksJob job(printer, [&](BlocksJob& j) {
        j.appendTextBlock("content", 0, 0, false);
        // The request comes after a block has been appended, so the cancelled build leaves partial
        // content that the job has to drop.
        if (cancel)
            BusyIndicator::instance().requestCancel();
    });
    job.prepare();
    const std::string path = folder.file("cancelled.txt");
    EXPECT_FALSE(job.writeText(path.c_str()));
    EXPECT_TRUE(user.boxes.empty()) << "the user's own cancel needs no box";
    EXPECT_TRUE(readTextFile(path).empty());
    // The flag is still set, so this question gets no page either.
    EXPECT_FALSE(job.hasPage(1));
    cancel = false;
    EXPECT_TRUE(job.hasPage(1));
    // Every build appends one block; anything kept from a cancelled one would make this more than
    // 1.
    EXPECT_EQ(job.blocks().size(), 1u) << "nothing of the cancelled build is kept";
}

}  // namespace
}  // namespace modelyard

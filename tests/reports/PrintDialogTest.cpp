// The print dialog of the diagram jobs: the page checks in their order, what
// the print button hands to the job, the printer's font and margins, and a
// screenshot of the dialog.
#include "reports/PrintDialog.h"

#include "app/Application.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "reports/MarginsDialog.h"
#include "reports/PrintJob.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Drives the print dialog without a user: the tests click its buttons, and a scoped modal runner
// answers whatever dialog that opens. Message boxes are noted with their text and help id, the
// margins dialog goes to a callback the test sets, and the printer and font dialogs get fixed
// choices. The results are then read from the dialog, the job, the printer and the program
// profile. The job class here draws nothing and counts its pages from a small fixed area, so the
// tests depend on the dialog and the page layout alone.
class OnePageJob : public DiagramPrintJob {
public:
    explicit OnePageJob(KitPrinter& printer) : DiagramPrintJob(nullptr, printer) {}
    KitString printDialogTitle() const override { return KitString("Print the Test Diagram"); }
    std::int32_t preparePrintRun() override
    {
        countTiles(Rect16(0, 0, 100, 100));
        return pageCount();
    }
    // A value unlike the usual 0 and 1, so that a run returning 7 proves this method was reached.
    std::int32_t finishPrintRun() override { return 7; }

protected:
    KitString headerText() const override { return KitString("Test header"); }
    void drawDiagram(KitOutputDevice&) override {}
};

struct Shown {
    std::string text;
    std::int32_t helpId;
};

class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              // The program's own dialogs are told apart by their class, the printer and font
              // dialogs further down by their modal kind.
              if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
                  boxes.push_back({box->textControl().text().chars(), box->helpId()});
                  // The box is not clicked. The runner's return value alone stands for its answer.
                  return 1;
              }
              if (auto* margins = dynamic_cast<MarginsDialog*>(modal.modalDialog())) {
                  // The callback must be set before a test opens the margins dialog, because
                  // calling an empty std::function throws.
                  onMargins(*margins);
                  return margins->endCode();
              }
              if (modal.modalKind() == KitModalKind::printerDialog) {
                  // As the user: the paper turned to landscape.
                  KitPrinter& chosen = static_cast<KitPrinterDialog&>(modal).printer();
                  std::string setup = chosen.setupData();
                  // The 13 is the length of "orientation 0". If the setup data lacks that text,
                  // find gives npos and replace throws, so a changed data format shows up at once.
                  setup.replace(setup.find("orientation 0"), 13, "orientation 1");
                  EXPECT_TRUE(chosen.setSetupData(setup));
                  return 1;
              }
              if (modal.modalKind() == KitModalKind::fontDialog) {
                  // The font dialog counts in tenths of a point: the 140 chosen here must arrive
                  // in the printer as 14.
                  static_cast<KitFontDialog&>(modal).chooseFont(KitFont(KitString("DejaVu Sans Mono"), Size16(0, 140)));
                  return 1;
              }
              // Anything else that opens fails the test and is answered with 0 rather than left
              // waiting for a user.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
        printer.setPdfFile(KitFileEntry(KitString(folder.file("dialog.pdf").c_str())));
        job.prepare();
        clearMargins();
    }
    ~PrintDialogTest() override { clearMargins(); }

    static void clearMargins()
    {
        // The margins live in the program's profile, which outlasts a single test. They are
        // deleted before and after each one, so that the 30 mm saved by the margins test cannot
        // shift another test's page.
        Application::instance().programProfile()->deleteSection(
            StringCatalog::kitText(PrintJob::diagramMarginsSection));
    }

    // The order of these members matters. The job is built from the printer, so the printer comes
    // first, and the runner comes last because its callback uses the boxes and the margins
    // callback. Destruction runs the other way round, so the runner goes before what it uses.
    TestFolder folder;
    KitPrinter printer;
    OnePageJob job{printer};
    std::vector<Shown> boxes;
    std::function<void(MarginsDialog&)> onMargins;
    KitScopedModalRunner runner_;
};

TEST_F(PrintDialogTest, PageChecksRunInOrderAndKeepTheDialogOpen)
{
    struct Case {
        bool ranges;
        const char* rangeText;
        const char* firstPage;
        std::uint32_t text;  // 0: passes
        std::int32_t helpId;
    };
    // The fourth row has two mistakes, no ranges and the first page "x", and expects only the box
    // about the ranges: that check comes first. With all pages chosen the range text is not read,
    // so "not looked at" passes.
    const std::vector<Case> cases = {
        {false, "", "1", 0, 0},
        {false, "not looked at", "3", 0, 0},
        {true, "1-3;5", "10", 0, 0},
        {true, "", "x", PrintDialog::noRangesText, PrintDialog::noRangesHelp},
        {true, "3-", "1", PrintDialog::badRangesText, PrintDialog::badRangesHelp},
        {true, "1-40000", "1", PrintDialog::badRangesText, PrintDialog::badRangesHelp},
        {true, "2", "", PrintDialog::badFirstPageText, PrintDialog::badFirstPageHelp},
        {false, "", "1a", PrintDialog::badFirstPageText, PrintDialog::badFirstPageHelp},
        {false, "", "-1", PrintDialog::badFirstPageText, PrintDialog::badFirstPageHelp},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // A new dialog for each row, since a row that passes ends its dialog.
        PrintDialog dialog(nullptr, job);
        (c.ranges ? dialog.radioButton12 : dialog.radioButton11).click();
        // The range field can be edited only while the choice of ranges is on. The text is set in
        // either case, to show that a disabled field is ignored.
        EXPECT_EQ(dialog.editField3.isEnabled(), c.ranges);
        dialog.editField3.setText(KitString(c.rangeText));
        dialog.editField584.setText(KitString(c.firstPage));
        dialog.pushButton4.click();
        const std::string label = std::string(c.rangeText) + " / " + c.firstPage;
        if (c.text == 0) {
            EXPECT_TRUE(boxes.empty()) << label;
            EXPECT_TRUE(dialog.isEnded()) << label;
            EXPECT_EQ(dialog.endCode(), 1) << label;
            EXPECT_FALSE(dialog.previewChosen());
        } else {
            // The assertion leaves the test when no box came up, which keeps the reads of boxes[0]
            // below within the vector.
            ASSERT_EQ(boxes.size(), 1u) << label;
            EXPECT_EQ(boxes[0].text, StringCatalog::text(c.text).chars()) << label;
            EXPECT_EQ(boxes[0].helpId, c.helpId) << label;
            EXPECT_FALSE(dialog.isEnded()) << label;
        }
    }
}

TEST_F(PrintDialogTest, PrintButtonHandsThePagesAndTheFirstNumberToTheJob)
{
    {
        PrintDialog dialog(nullptr, job);
        dialog.radioButton12.click();
        dialog.editField3.setText(KitString("2-3"));
        dialog.editField584.setText(KitString("10"));
        dialog.pushButton4.click();
        ASSERT_EQ(dialog.endCode(), 1);
    }
    EXPECT_TRUE(job.rangesSwitch());
    EXPECT_EQ(job.pageRanges(), (std::vector<PageRange>{{2, 3}}));
    EXPECT_EQ(job.firstPageNumber(), 10);

    // A second dialog on the same job takes over the first page number, 10, but not the choice of
    // ranges. Printing from it must therefore clear the ranges 2-3 that the job still holds.
    PrintDialog again(nullptr, job);
    EXPECT_TRUE(again.radioButton11.isChecked()) << "every run starts with all pages";
    EXPECT_EQ(again.editField584.text(), KitString("10"));
    again.pushButton4.click();
    EXPECT_FALSE(job.rangesSwitch());
    EXPECT_TRUE(job.pageRanges().empty()) << "all pages again";
}

TEST_F(PrintDialogTest, CancelEndsWithZero)
{
    PrintDialog dialog(nullptr, job);
    EXPECT_EQ(dialog.title(), KitString("Print the Test Diagram"));
    // Cancelling skips the page checks and ends with 0, the value that tells it from the 1 of the
    // print button.
    dialog.cancelButton2.click();
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_EQ(dialog.endCode(), 0);
}

TEST_F(PrintDialogTest, ShowsThePrinterAndTheFontChosen)
{
    printer.setFont(KitFont(KitString("DejaVu Sans"), Size16(0, 11)));
    PrintDialog dialog(nullptr, job);
    EXPECT_EQ(dialog.fixedText3.text(), KitString("PDF"));
    EXPECT_EQ(dialog.fixedText8.text(), KitString("DejaVu Sans, 11"));
    // Taken before the click, because the font chosen there changes the job's line height in
    // place.
    const std::uint16_t lineBefore = job.lineHeight();
    // The click opens the font dialog, which the runner answers with a height of 140. The text and
    // the printer's font must both show it as 14.
    dialog.pushButton2.click();
    EXPECT_EQ(dialog.fixedText8.text(), KitString("DejaVu Sans Mono, 14"));
    EXPECT_EQ(printer.font().size().getHeight(), 14);
    EXPECT_GT(job.lineHeight(), lineBefore) << "the lines are measured in the new font";
    EXPECT_TRUE(writeScreenshot(dialog, "PrintDialog"));
}

TEST_F(PrintDialogTest, PrinterSetupLaysThePageOutAgainAndKeepsTheFontsSize)
{
    printer.setFont(KitFont(KitString("DejaVu Sans"), Size16(0, 11)));
    PrintDialog dialog(nullptr, job);
    // A4 upright in points. The assertion makes sure that the swapped size below comes from the
    // setup dialog and was not there before.
    ASSERT_EQ(job.paperSize(), Size16(595, 842));
    dialog.pushButton1.click();
    EXPECT_EQ(job.paperSize(), Size16(842, 595));
    // The right margin stays 28 points and is now taken from the new width, which puts the edge at
    // 814.
    EXPECT_EQ(job.pageRect().getRight(), 842 - 28);
    // The body is narrower than the page by the size of the marks, so it has to be worked out
    // again as well when the paper turns.
    EXPECT_EQ(job.bodySize().getWidth(), job.pageRect().getWidth() - job.markSize());
    EXPECT_EQ(job.fontHeightInPoints(), 11);
    EXPECT_EQ(dialog.fixedText8.text(), KitString("DejaVu Sans, 11"));
}

TEST_F(PrintDialogTest, MarginsButtonEditsTheDiagramMarginsTheJobReads)
{
    const Rect16 before = job.pageRect();
    // No margin is negative, so a -1 left here would show that the margins dialog never opened.
    int shownLeft = -1;
    // The callback holds references to locals of this test. That holds because it is called only
    // during the click below, while they still exist.
    onMargins = [&](MarginsDialog& margins) {
        shownLeft = std::stoi(margins.editField1.text().chars());
        EXPECT_TRUE(writeScreenshot(margins, "MarginsDialog"));
        margins.editField1.setText(KitString("30"));
        margins.editField2.setText(KitString("x"));
        // The first OK meets the "x" and must leave the dialog open. The second one, after the
        // correction, ends it, and the runner passes its end code on.
        margins.okButton1.click();
        EXPECT_FALSE(margins.isEnded()) << "a field that is no number keeps the dialog open";
        margins.editField2.setText(KitString("10"));
        margins.okButton1.click();
    };
    PrintDialog dialog(nullptr, job);
    dialog.pushButton10.click();
    EXPECT_EQ(shownLeft, DiagramPrintJob::defaultDiagramMargin) << "the margin the job uses, not 0";
    KitProfile& profile = *Application::instance().programProfile();
    // Keys are read from the section selected last, so the section has to be chosen before the
    // read.
    profile.selectSection(StringCatalog::kitText(PrintJob::diagramMarginsSection));
    EXPECT_EQ(profile.readKey(StringCatalog::kitText(PrintJob::leftMarginKey)), KitString("30"));
    // 30 mm * 72 / 25.4 is 85.04 points, stored as the whole number 85. The job has taken the new
    // margin over without being prepared again by the test.
    EXPECT_EQ(job.pageRect().getLeft(), 85) << "30 mm in points";
    EXPECT_EQ(job.pageRect().getRight(), before.getRight());
}

TEST_F(PrintDialogTest, RunWithoutAPageSaysSoAndPrintsNothing)
{
    class EmptyJob : public OnePageJob {
    public:
        using OnePageJob::OnePageJob;
        std::int32_t preparePrintRun() override
        {
            // An area without width or height gives no tile, so the page count is 0 and the run
            // has nothing to print.
            countTiles(Rect16(0, 0, 0, 0));
            return pageCount();
        }
    } empty(printer);
    // The fixture prepares its own job only, so this one needs the call before a dialog can use
    // it.
    empty.prepare();
    PrintDialog dialog(nullptr, empty);
    // The 7 comes from the inherited finishPrintRun, which shows that the run is closed even when
    // no page is printed.
    EXPECT_EQ(dialog.run(), 7) << "the job is finished all the same";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, StringCatalog::text(PrintDialog::nothingToPrintText).chars());
    // The PDF file would appear only with printed output, so its absence proves that no print was
    // started.
    EXPECT_FALSE(KitFileEntry(KitString(folder.file("dialog.pdf").c_str())).exists());
}

}  // namespace
}  // namespace modelyard

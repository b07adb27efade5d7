// The document's print commands, as a user prints a class graph to a PDF file:
// the text read back from the file, the pages chosen in the dialog, the printer's
// font kept in the document (and in its layout file), and Cancel printing nothing.
#include "app/Application.h"
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "document/WindowLayout.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPrinter.h"
#include "kit/KitWindow.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "reports/DiagramPrintJobs.h"
#include "reports/DocumentPrinting.h"
#include "reports/PrintDialog.h"
#include "support/RunProgram.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace modelyard {
namespace {

// A graph view as the document sees one: a window that is a DiagramView and
// draws on itself.
class PrintedView : public KitWindow, public DiagramView {
public:
    // The name font matters to the tests, since printing starts from the view's font: a larger one
    // makes more pages, and its height is what the document keeps.
    PrintedView() : KitWindow(nullptr, 0) { setNameFont(KitFont(KitString(), Size16(0, 10))); }
    KitOutputDevice* canvas() override { return this; }
    void refresh(int mode) override { refreshes.push_back(mode); }
    std::vector<int> refreshes;
};

// The first page of the PDF as a picture for a reviewer, when pdftoppm is there.
void writePageScreenshot(const std::string& pdf, const std::string& name)
{
    // The picture is an extra: without the tool the test goes on and nothing fails.
    if (findProgram("pdftoppm").empty())
        return;
    std::filesystem::create_directories(screenshotFolder());
    // Given without an extension, because pdftoppm adds ".png" itself; -singlefile keeps it from
    // adding a page number.
    const std::string base = (screenshotFolder() / name).string();
    std::string output;
    EXPECT_EQ(runProgram({"pdftoppm", "-png", "-r", "60", "-singlefile", "-f", "1", pdf, base}, output), 0) << output;
}

// Sets up a document, a view and a printer that writes to a PDF file in the test's own folder, and
// answers the dialogs in the user's place. A test adds classes, calls build() and then print(), in
// that order, since print() hands over the graph that build() laid out.
class DocumentPrintingTest : public ::testing::Test {
protected:
    DocumentPrintingTest()
        : pdfPath(folder.file("classes.pdf")),
          runner_([this](KitModal& modal) -> std::uint16_t {
              // The test's own onDialog decides when there is one, and it has to press a button
              // itself; otherwise the dialog is accepted as it opened.
              if (auto* dialog = dynamic_cast<PrintDialog*>(modal.modalDialog())) {
                  ++dialogRuns;
                  if (onDialog)
                      onDialog(*dialog);
                  else
                      dialog->pushButton4.click();
                  // A dialog that no button has ended counts as cancelled.
                  return dialog->isEnded() ? dialog->endCode() : 0;
              }
              // The text is kept for the test to look at, and the box is answered with 1 so that
              // the run goes on.
              if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
                  boxes.push_back(box->textControl().text().chars());
                  return 1;
              }
              // A dialog nobody planned for fails the test and returns at once instead of waiting
              // for a user.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
        // A new printer for each test, so the page count read afterwards belongs to that test
        // alone.
        auto printer = std::make_unique<KitPrinter>();
        printer->setPdfFile(KitFileEntry(KitString(pdfPath.c_str())));
        Application::instance().setPrinter(std::move(printer));
        document.documentTitle().assign("Order handling");
        view.setDocument(&document);
    }
    // The application outlives the test, so its printer is taken away again. A test that has
    // already removed it is not disturbed by this.
    ~DocumentPrintingTest() override { Application::instance().setPrinter(nullptr); }

    // The class goes into the document before it gets its name, and the link to the base comes
    // last, when both ends are in the document.
    ModelClass* add(const char* name, ModelClass* base = nullptr)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        if (base)
            document.addBaseLink(base, modelClass, 0, 1, "", 0);
        return modelClass;
    }
    void build() { document.relayoutGraph(view, view); }
    void print() { printDocument(document, &view, view.graph(), false, false); }
    bool printed() const { return std::filesystem::exists(pdfPath); }
    // The PDF's text; empty (and the test skipped) without pdftotext.
    std::string pdfText()
    {
        // Tests that read the text take an empty result as their sign to skip, so they make the
        // checks that need no text before they call this.
        if (findProgram("pdftotext").empty())
            return {};
        std::string output;
        EXPECT_EQ(runProgram({"pdftotext", "-layout", pdfPath, folder.file("classes.txt")}, output), 0) << output;
        return readTextFile(folder.file("classes.txt"));
    }

    // The order of the members matters. The constructor makes pdfPath from folder, the view comes
    // after the document it shows and so is destroyed first, and the runner comes last because its
    // function uses the members above it.
    TestFolder folder;
    std::string pdfPath;
    ProjectDocument document;
    PrintedView view;
    int dialogRuns = 0;
    std::function<void(PrintDialog&)> onDialog;
    std::vector<std::string> boxes;
    KitScopedModalRunner runner_;
};

TEST_F(DocumentPrintingTest, TheClassGraphPrintsWithItsClassNamesAndTheTitleLine)
{
    ModelClass* order = add("Order");
    add("RushOrder", order);
    add("Customer");
    build();
    // Taken before printing, to show afterwards that the view got its graph back with all its
    // nodes.
    const std::int32_t nodes = view.graph()->nodes().count();
    print();
    EXPECT_EQ(dialogRuns, 1);
    ASSERT_TRUE(printed());
    // Three classes fit on one page, and the text below is searched for "Page 1" accordingly.
    EXPECT_EQ(Application::instance().printer()->pageCount(), 1);
    ASSERT_NE(view.graph(), nullptr) << "the view has its graph back";
    EXPECT_EQ(view.graph()->nodes().count(), nodes);
    EXPECT_TRUE(view.updateMode()) << "the window paints again";

    const std::string text = pdfText();
    if (text.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* name : {"Order", "RushOrder", "Customer", "Order handling", "Page 1"})
        EXPECT_NE(text.find(name), std::string::npos) << name << " in:\n" << text;
    writePageScreenshot(pdfPath, "PrintedClassGraph");
}

TEST_F(DocumentPrintingTest, TheViewsNameJoinsTheTitleLineInTheHeader)
{
    add("Order");
    auto* definition = new ViewDefinition(&document);
    definition->setName("Sales");
    document.views().append(definition);
    // Without a view definition the header has the document's title alone; with one the name
    // follows after " - ".
    view.setViewDefinition(definition);
    build();
    print();
    const std::string text = pdfText();
    if (text.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_NE(text.find("Order handling - Sales"), std::string::npos) << text;
}

TEST_F(DocumentPrintingTest, OnlyThePagesOfTheRangesArePrintedWithTheirNumbersFromTheFirst)
{
    // Large names over many classes: the graph takes more than one page.
    view.setNameFont(KitFont(KitString(), Size16(0, 20)));
    for (int i = 0; i < 60; ++i)
        add(("Class" + std::to_string(i)).c_str());
    build();
    print();
    const std::uint16_t all = Application::instance().printer()->pageCount();
    // The second run asks for pages 2 to 3, so with fewer pages its result would say nothing.
    ASSERT_GE(all, 3) << "the test needs a graph of three pages at least";

    // Removes the result of the first run; otherwise printed() would be true even if the second
    // run wrote nothing.
    std::filesystem::remove(pdfPath);
    onDialog = [](PrintDialog& dialog) {
        // Switches the dialog to page ranges. The next two fields take the pages wanted and the
        // number the first page is to carry.
        dialog.radioButton12.click();
        dialog.editField3.setText(KitString("2-3"));
        dialog.editField584.setText(KitString("10"));
        dialog.pushButton4.click();
    };
    print();
    ASSERT_TRUE(printed());
    EXPECT_EQ(Application::instance().printer()->pageCount(), 2);
    const std::string text = pdfText();
    if (text.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Numbering starts at the graph's first page, printed or not: page 1 would be 10, so pages 2
    // and 3 carry 11 and 12, and 10 must not appear.
    EXPECT_EQ(text.find("Page 10"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 11"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 12"), std::string::npos) << text;
}

TEST_F(DocumentPrintingTest, ThePrintersFontIsKeptInTheDocumentAndItsLayoutFile)
{
    add("Order");
    build();
    // Set after build(), so it is printing and not the layout on screen that brings this font into
    // the document.
    view.setNameFont(KitFont(KitString("DejaVu Serif"), Size16(0, 13)));
    print();
    const KitFont& kept = document.viewFont(graphPrintFontSlot);
    EXPECT_EQ(kept.name(), KitString("DejaVu Serif"));
    EXPECT_EQ(kept.size().getHeight(), 13);
    EXPECT_EQ(document.viewFontValue(graphPrintFontSlot), 13) << "the height in points";
    // Printing a class graph writes its own slot only, and the slot for entities still has its
    // starting value.
    EXPECT_EQ(document.viewFontValue(entityPrintFontSlot), 0) << "the other slots stay";

    // Gives the document a name and folder that agree with the path used below, inside the test's
    // folder, where the layout is saved and read again.
    document.fileName().assignChars("orders.mod");
    document.documentFolder().assignChars(folder.path().c_str());
    const std::string modelPath = folder.file("orders.mod");
    saveWindowLayout(document, modelPath.c_str());
    // A fresh document, so the font and height found in it can only come from the layout file.
    ProjectDocument restored;
    restoreViewSettings(restored, modelPath.c_str());
    EXPECT_EQ(restored.viewFont(graphPrintFontSlot), kept);
    EXPECT_EQ(restored.viewFontValue(graphPrintFontSlot), 13);
}

TEST_F(DocumentPrintingTest, CancelPrintsNothingAndKeepsTheFont)
{
    add("Order");
    build();
    // A copy and not a reference: a reference would follow a change in the document, and the
    // comparison at the end could not fail.
    const KitFont before = document.viewFont(graphPrintFontSlot);
    onDialog = [](PrintDialog& dialog) { dialog.cancelButton2.click(); };
    print();
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_FALSE(printed());
    EXPECT_EQ(document.viewFont(graphPrintFontSlot), before);
    // Cancelling is no error, so no message may appear either.
    EXPECT_TRUE(boxes.empty());
}

// Drives the print job step by step instead of through printDocument, because the layout made for
// the printer exists only between preparePrintRun and finishPrintRun.
TEST_F(DocumentPrintingTest, DoubleSpacingLaysTheGraphOutWiderForThePrinterOnly)
{
    ModelClass* order = add("Order");
    ModelClass* rush = add("RushOrder", order);
    ModelClass* bulk = add("BulkOrder", order);
    build();
    const Rect16 screenBounds = view.graph()->bounds();
    KitPrinter& printer = *Application::instance().printer();
    // Runs one job and returns the width of the graph as laid out for the printer. The screen
    // layout must be back at the end, since the next call starts from it.
    auto printedWidth = [&](bool doubleSpacing, bool alternative) {
        DocumentPrintJob job(&view, printer, document, view.graph(), doubleSpacing, alternative);
        job.prepare();
        // Read after prepare() and compared after preparePrintRun(), which may use other metrics
        // for its layout but must leave the view's own in place.
        const std::int32_t margin = view.graph()->margin();
        const std::int32_t spacing = view.graph()->spacing();
        EXPECT_EQ(job.preparePrintRun(), 1);
        EXPECT_FALSE(view.updateMode()) << "no paint while the graph is laid out for the printer";
        EXPECT_EQ(view.graph()->margin(), margin) << "the view's own metrics are put back";
        EXPECT_EQ(view.graph()->spacing(), spacing);
        // Measured before finishPrintRun, which brings the screen layout back and with it the old
        // bounds.
        const int width = view.graph()->bounds().getWidth();
        if (alternative) {
            GraphNode* a = view.graph()->nodeOfObject(rush);
            GraphNode* b = view.graph()->nodeOfObject(bulk);
            // Equal tops put the two derived classes in one row, and the check below puts that row
            // under their base.
            EXPECT_EQ(a->top(), b->top()) << "top-down: the derived classes side by side";
            EXPECT_GT(a->top(), view.graph()->nodeOfObject(order)->top());
        }
        job.finishPrintRun();
        EXPECT_EQ(job.arranger(), view.graph());
        // The whole rectangle is compared with the one taken before the first job, so a shift
        // would show as well as a change of size.
        EXPECT_EQ(view.graph()->bounds(), screenBounds) << "laid out for the screen again";
        EXPECT_TRUE(view.updateMode());
        return width;
    };
    const int single = printedWidth(false, false);
    EXPECT_GT(printedWidth(true, false), single);
    // Called for the checks inside; widths of the two directions are not comparable, so the result
    // is not used.
    printedWidth(true, true);
}

TEST_F(DocumentPrintingTest, WithoutAPrinterNothingRuns)
{
    add("Order");
    build();
    // Taken away after the graph is built, so the missing printer is the only reason left for
    // nothing to happen. The dialog must not open either.
    Application::instance().setPrinter(nullptr);
    print();
    EXPECT_EQ(dialogRuns, 0);
}

}  // namespace
}  // namespace modelyard

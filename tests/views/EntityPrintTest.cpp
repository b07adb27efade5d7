// The entity view's print command, as a user prints the diagram to a PDF file:
// the class names read back from the file, the printer's font kept in the
// document, the view's own cells back afterwards, and Cancel printing nothing.
#include "EntityViewScene.h"

#include "PrintCapture.h"
#include "reports/DocumentPrinting.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace modelyard {
namespace {

// Sends the print command to an open view and examines what it leaves behind: the PDF, the number
// of dialog runs and the print font in the document. The fixture builds the scene and a capture
// that supplies the file path and the dialog's answer. A test sets that answer before it sends the
// command.
constexpr std::uint16_t printCommand = 672;

class EntityPrintTest : public ::testing::Test {
protected:
    EntityPrintTest()
    {
        ProjectDocument& document = *scene.document;
        document.documentTitle().assign("Billing");
        ModelClass* customer = addPlacedClass(document, "Customer", 40, 40);
        ModelClass* invoice = addPlacedClass(document, "Invoice", 320, 60);
        addRelation(document, customer, invoice);
        scene.open();
    }

    // Must stay ahead of the capture, which takes its path from the scene's folder while the
    // members are initialised in order.
    EntityViewScene scene;
    PrintCapture capture{scene.folder.file("entities.pdf")};
    const std::string& pdfPath = capture.pdfPath;
    int& dialogRuns = capture.dialogRuns;
    // A reference into the capture, so setting it in a test changes the dialog's answer.
    bool& cancel = capture.cancel;
};

TEST_F(EntityPrintTest, TheDiagramPrintsWithItsClassNames)
{
    EntityDiagram& diagram = scene.view->diagram();
    const std::int32_t cellWidth = diagram.cellWidth();
    const std::int32_t cellHeight = diagram.cellHeight();
    ASSERT_TRUE(scene.view->onCommand(printCommand));
    EXPECT_EQ(dialogRuns, 1);
    ASSERT_TRUE(std::filesystem::exists(pdfPath));
    EXPECT_EQ(Application::instance().printer()->pageCount(), 1);
    EXPECT_EQ(diagram.cellWidth(), cellWidth) << "the view's cells are back";
    EXPECT_EQ(diagram.cellHeight(), cellHeight);
    EXPECT_TRUE(scene.view->updateMode());

    const KitFont& kept = scene.document->viewFont(entityPrintFontSlot);
    EXPECT_EQ(kept, Application::instance().printer()->font());
    EXPECT_EQ(scene.document->viewFontValue(entityPrintFontSlot), kept.size().getHeight())
        << "the printer's height is in points already";

    // The skip comes after the checks that need no outside program, so those have already counted.
    if (!PrintCapture::canReadBack())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string text = capture.textOf(scene.folder.file("entities.txt"));
    for (const char* name : {"Customer", "Invoice", "Billing"})
        EXPECT_NE(text.find(name), std::string::npos) << name << " in:\n" << text;
    // The picture is an extra: without pdftoppm the test still passes.
    if (!findProgram("pdftoppm").empty()) {
        std::filesystem::create_directories(screenshotFolder());
        const std::string base = (screenshotFolder() / "PrintedEntityDiagram").string();
        std::string output;
        EXPECT_EQ(runProgram({"pdftoppm", "-png", "-r", "60", "-singlefile", pdfPath, base}, output), 0) << output;
    }
}

TEST_F(EntityPrintTest, CancelPrintsNothing)
{
    cancel = true;
    // Copied, so that a font changed in the document would show in the comparison.
    const KitFont before = scene.document->viewFont(entityPrintFontSlot);
    ASSERT_TRUE(scene.view->onCommand(printCommand));
    // Shows that the dialog did run, so the missing file is due to Cancel.
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_FALSE(std::filesystem::exists(pdfPath));
    EXPECT_EQ(scene.document->viewFont(entityPrintFontSlot), before);
}

}  // namespace
}  // namespace modelyard

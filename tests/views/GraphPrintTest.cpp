// The graph view's three print commands, as a user prints the class diagram to a
// PDF file: the class names read back from the file, members listed by the two
// member prints, the view laid out for the screen again afterwards.
#include "GraphViewScene.h"

#include "PrintCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace modelyard {
namespace {

class GraphPrintTest : public ::testing::Test {
protected:
    GraphPrintTest()
    {
        ProjectDocument& document = *scene.document;
        ModelClass* shape = addGraphClass(document, "Shape");
        addMember(shape, "area");
        addGraphClass(document, "Circle", shape);
        addGraphClass(document, "Square", shape);
        scene.open();
    }

    GraphViewScene scene;
    PrintCapture capture{scene.folder.file("classes.pdf")};
};

TEST_F(GraphPrintTest, EachPrintCommandPrintsTheClassesAndTheViewKeepsItsLayout)
{
    struct Case {
        std::uint16_t command;
        bool listsMembers;
    };
    for (const Case c : {Case{672, false}, Case{747, true}, Case{748, true}}) {
        SCOPED_TRACE(c.command);
        const Rect16 before = scene.view->graph()->bounds();
        const int runs = capture.dialogRuns;
        ASSERT_TRUE(scene.view->onCommand(c.command));
        EXPECT_EQ(capture.dialogRuns, runs + 1);
        ASSERT_NE(scene.view->graph(), nullptr);
        EXPECT_EQ(scene.view->graph()->bounds(), before) << "laid out for the screen again";
        if (!PrintCapture::canReadBack())
            continue;
        const std::string text = capture.textOf(scene.folder.file("classes.txt"));
        for (const char* name : {"Shape", "Circle", "Square"})
            EXPECT_NE(text.find(name), std::string::npos) << name << " in:\n" << text;
        if (c.listsMembers) {
            EXPECT_NE(text.find("area"), std::string::npos) << text;
        }
    }
}

TEST_F(GraphPrintTest, CancelPrintsNothing)
{
    capture.cancel = true;
    ASSERT_TRUE(scene.view->onCommand(672));
    EXPECT_EQ(capture.dialogRuns, 1);
    EXPECT_FALSE(std::filesystem::exists(capture.pdfPath));
}

}  // namespace
}  // namespace modelyard

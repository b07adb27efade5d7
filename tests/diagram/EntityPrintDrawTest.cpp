// The entity diagram as it prints: boxes framed on the paper, not filled, and the
// names in the font's own colour with the paper's colour behind them.
#include "EntityScene.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "kit/KitRecordingDevice.h"
#include "model/ModelClass.h"
#include "ui/DrawingResources.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(EntityPrintDrawTest, BoxesAreFramedAndNamedLegiblyOnPaper)
{
    ProjectDocument document;
    DiagramView view;
    view.setDocument(&document);
    view.setNameFont(KitFont(KitString(), Size16(0, 10)));
    addPlacedClass(document, "Ledger", 20, 20);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.rebuild();

    KitRecordingDevice device;
    diagram.printDraw(device, false, view.labelFont());
    // The device records its calls as lines of text in order. These two hold the latest line of
    // their kind, which is the state in force when a rectangle or a text is reached.
    std::string brush, font;
    bool framed = false;
    bool named = false;
    for (const std::string& line : device.records()) {
        if (line.starts_with("brush "))
            brush = line;
        else if (line.starts_with("font "))
            font = line;
        else if (line.starts_with("rect ") && !framed) {
            // Just the first rectangle is judged. With no brush line before it, brush is still
            // empty and the check fails.
            framed = true;
            EXPECT_NE(brush.find("style=0"), std::string::npos) << "a hollow box, not a filled one: " << brush;
        } else if (line.find("\"Ledger\"") != std::string::npos) {
            named = true;
            // The expected font line is not spelt out but produced by a second device, from the
            // view's name font with its fill colour replaced, so it follows whatever format the
            // recorder uses.
            KitRecordingDevice probe;
            KitFont expected = view.nameFont();
            expected.setFillColour(drawingResources().secondFontColour);
            probe.setFont(expected);
            EXPECT_EQ(font, probe.records().back()) << "the name keeps its colour on the paper's";
        }
    }
    EXPECT_TRUE(framed) << device.dump();
    EXPECT_TRUE(named) << device.dump();
}

}  // namespace
}  // namespace modelyard

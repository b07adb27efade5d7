/*
 * Builds small class models, lets the document turn them into inheritance graphs, and checks the
 * layout and the drawing calls that result. A KitRecordingDevice keeps what is drawn on it as text
 * lines, so a test can compare pens, shapes and coordinates as strings. In the graph tests the
 * classes and links come first, relayoutGraph then puts a graph into the view, and the drawing
 * calls take that graph. The frame tests call the drawing functions directly on fixed rectangles.
 * One test also writes a PNG and an SVG file into the screenshot folder.
 */
#include "ui/DrawingResources.h"
#include "diagram/BoxDrawing.h"
#include "diagram/DiagramView.h"
#include "diagram/GraphRenderer.h"
#include "document/ProjectDocument.h"
#include "kit/KitImageDevice.h"
#include "kit/KitPictureDevice.h"
#include "kit/KitRecordingDevice.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/ViewDefinition.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// What a drawing did with pens and shapes, without the restoring of fonts and modes.
std::vector<std::string> shapes(const KitRecordingDevice& device)
{
    std::vector<std::string> kept;
    // rfind with start position 0 can match only at the beginning of the line, so each condition
    // is a prefix test. Text records are dropped too; a test that needs them must use has() or
    // read records() itself.
    for (const std::string& line : device.records())
        if (line.rfind("pen ", 0) == 0 || line.rfind("line ", 0) == 0 || line.rfind("point ", 0) == 0 ||
            line.rfind("rect ", 0) == 0 || line.rfind("bitmap ", 0) == 0)
            kept.push_back(line);
    return kept;
}

// Compares whole records, so the numbers must match to the last digit. Neither the order of the
// records nor how often one occurs is looked at.
bool has(const KitRecordingDevice& device, const std::string& record)
{
    for (const std::string& line : device.records())
        if (line == record)
            return true;
    return false;
}

class ClassGraphTest : public ::testing::Test {
protected:
    // Gives back a plain pointer that the tests never delete; the class is handed to the document
    // before it is named or linked. With a base given, the link takes the base first and the
    // derived class second.
    ModelClass* add(const char* name, ModelClass* base = nullptr)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        if (base)
            document.addBaseLink(base, modelClass, 0, 1, "", 0);
        return modelClass;
    }

    // Three inheritance trees of ten classes each.
    void buildForest()
    {
        // Each root gets A, B and C; A gets A1 and A2, B gets B1, C gets C1, and C1 gets C1x and
        // C1y. That makes 1 + 3 + 4 + 2 = 10 classes a tree and 30 in all, the number the node
        // count below starts from.
        const char* roots[] = {"Shape", "Account", "Vehicle"};
        for (const char* rootName : roots) {
            ModelClass* root = add(rootName);
            std::string prefix(rootName);
            ModelClass* a = add((prefix + "A").c_str(), root);
            ModelClass* b = add((prefix + "B").c_str(), root);
            ModelClass* c = add((prefix + "C").c_str(), root);
            add((prefix + "A1").c_str(), a);
            add((prefix + "A2").c_str(), a);
            add((prefix + "B1").c_str(), b);
            ModelClass* c1 = add((prefix + "C1").c_str(), c);
            add((prefix + "C1x").c_str(), c1);
            add((prefix + "C1y").c_str(), c1);
        }
        ModelClass* shape = document.findClass("Shape");
        shape->setTemplate(true);
        // Constructing the member with its class is enough to attach it: HeaderHeightsOnTheDevice
        // makes one the same way, with no further call, and finds its row in the drawing.
        auto* area = new ClassMember(shape);
        area->setName("area");
        auto* colour = new ClassMember(shape);
        colour->setName("colour");
        shape->setShowMembers(true);
        document.findClass("AccountB")->setNotGenerated(true);
        document.findClass("VehicleC")->setDerivedCollapsed(true);
        // A flagged link: drawn dotted on the screen.
        document.findClass("ShapeA1")->findBaseRef(document.findClass("ShapeA"))->setFlagged(true);
        // The PNG and SVG devices are later given this same font through view.nameFont().
        view.setNameFont(KitFont(KitString(""), Size16(7, 12)));
    }

    // Declared before the view and therefore destroyed after it, so the classes a graph's nodes
    // refer to are still in the document while the view goes away.
    ProjectDocument document;
    DiagramView view;
};

TEST_F(ClassGraphTest, BuildsArrangesAndShiftsTheForest)
{
    buildForest();
    KitRecordingDevice device;
    // The graph exists in the view only after this call, so view.graph() is asked for afterwards.
    document.relayoutGraph(view, device);
    DiagramArranger* graph = view.graph();
    ASSERT_NE(graph, nullptr);
    // The collapsed class hides its two derived classes' subtree.
    EXPECT_EQ(graph->nodes().count(), 27);
    // One root for each tree; collapsing VehicleC takes VehicleC1, VehicleC1x and VehicleC1y out,
    // which leaves 30 - 3 = 27 nodes.
    EXPECT_EQ(graph->roots().count(), 3);
    EXPECT_EQ(graph->bounds().getLeft(), 0);
    EXPECT_EQ(graph->bounds().getTop(), 0);
    EXPECT_EQ(view.extent(), graph->bounds());
    // The nodes are copied into a vector because the check below needs pairs by index. advance()
    // hands out the current item and moves on, which is why the loop has no step of its own.
    std::vector<GraphNode*> nodes;
    for (ItemListIter it(graph->nodes()); it.valid();)
        nodes.push_back(static_cast<GraphNode*>(it.advance()));
    // Starting k at i + 1 tests each pair once and no node against itself, 27 * 26 / 2 = 351
    // pairs.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t k = i + 1; k < nodes.size(); ++k)
            EXPECT_FALSE(nodes[i]->bounds().intersects(nodes[k]->bounds()));
    // The first root is the current node of a new graph.
    EXPECT_EQ(view.currentItem(), graph->roots().at(1));
}

TEST_F(ClassGraphTest, DrawsTheForestToPngAndSvg)
{
    buildForest();
    KitRecordingDevice measure;
    document.relayoutGraph(view, measure);
    DiagramArranger& graph = *view.graph();
    // These lists count from 1, so at(2) is the second node. Marking it makes both files show a
    // marked node among plain ones.
    static_cast<GraphNode*>(graph.nodes().at(2))->setMarkValue(1);
    // The bounds start at 0,0 and include their right and bottom edge, so the picture needs one
    // pixel more than those coordinates: a right edge of 99 takes a width of 100. The sum is an
    // int and has to be cast back to 16 bits.
    const Size16 size(std::int16_t(graph.bounds().getRight() + 1), std::int16_t(graph.bounds().getBottom() + 1));

    std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / "class-graph.png";
    const std::filesystem::path svg = folder / "class-graph.svg";
    {
        KitImageDevice image(size);
        image.setFont(view.nameFont());
        // An offset of zero and the whole arranged area as the visible rectangle, so that no node
        // is left out for lying outside it.
        document.drawGraph(image, graph, GraphPlacement{{0, 0}, graph.arrangedArea()}, &view);
        ASSERT_TRUE(image.writePng(KitFileEntry(KitString(png.string().c_str()))));
    }
    {
        // The picture has a block of its own, so it is finished and destroyed before xmllint reads
        // the file. The outline is drawn over the same graph and must come before finish().
        KitPictureDevice picture(KitFileEntry(KitString(svg.string().c_str())), size, KitString("Classes"));
        picture.setFont(view.nameFont());
        document.drawGraph(picture, graph, GraphPlacement{{0, 0}, graph.arrangedArea()}, &view);
        document.drawGraphOutline(picture, graph, GraphPlacement());
        ASSERT_TRUE(picture.finish());
    }
    std::cout << "screenshot: " << png.string() << "\n";
    // A rough lower limit that a file with hardly any content would miss; it does not compare the
    // picture itself.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    // GTEST_SKIP leaves the test at this point and reports it as skipped. The checks on both
    // devices and on the PNG size have run by then, so only the XML check depends on the installed
    // tool.
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    // The single quotes keep a folder name with blanks together as one argument of the shell
    // command. xmllint returns 0 only when the file parses.
    EXPECT_EQ(std::system(("xmllint --noout '" + svg.string() + "'").c_str()), 0);
}

// Base -> A -> B -> A, as the model file's reader and the source analysis link classes,
// without the document's test for cycles.
TEST_F(ClassGraphTest, AClassCycleIsArrangedAndDrawn)
{
    ModelClass* base = add("Base");
    ModelClass* a = add("A", base);
    ModelClass* b = add("B", a);
    // Base first, derived class second, as in add(): A now has both Base and B as bases, which
    // closes the ring.
    document.linkClasses(b, a, 0, 1, "", 0);

    for (ProjectDocument* shown : {&document}) {
        // With shared nodes a class has one node however often it is reached: Base, A and B make
        // three nodes, and Base-A, A-B and B-A three edges.
        view.setSharesClassNodes(true);
        KitRecordingDevice device;
        shown->relayoutGraph(view, device);
        DiagramArranger& graph = *view.graph();
        EXPECT_EQ(graph.nodes().count(), 3);
        EXPECT_EQ(graph.edges().count(), 3);
        // This drawing, the print and the transposed arrangement have no expectation of their own.
        // What counts is that they come to an end on a graph whose edges lead back to an earlier
        // node.
        shown->drawGraph(device, graph, GraphPlacement{{0, 0}, graph.arrangedArea()}, &view);
        shown->printGraph(device, graph, false, true, &view);
        graph.arrangeTransposed();

        // Without shared nodes the class met again gets a node of its own, once.
        view.setSharesClassNodes(false);
        // The graph is laid out again with the new setting, and the counts are read through
        // view.graph() instead of the reference taken before. Base, A, B and the second A give
        // four nodes, joined by three edges.
        shown->relayoutGraph(view, device);
        EXPECT_EQ(view.graph()->nodes().count(), 4);
        EXPECT_EQ(view.graph()->edges().count(), 3);
        // The view lets go of the graph before the link it was built from is removed.
        view.setGraph(nullptr);
    }
    // Member notices still run down the derived classes without an end: the cycle
    // goes before the classes do.
    document.unlinkClasses(b, a);
}

TEST(BoxDrawing, FramesLineByLine)
{
    using Lines = std::vector<std::string>;
    // Right and bottom belong to the rectangle: lines run along x = 109 and y = 49.
    const Rect16 r(10, 10, 109, 49);
    KitRecordingDevice raised;
    drawBevelBox(raised, r, false);
    // Colour 15 takes the left and top edges, colour 0 the bottom and right ones, and colour 27 a
    // second line one pixel further in at the bottom and right. The order matters, since later
    // lines paint over the corners they share with earlier ones.
    EXPECT_EQ(shapes(raised), (Lines{
                                  "pen colour=25 width=1 style=1", "rect 10,10,109,49 round=0,0",
                                  "pen colour=15 width=1 style=1", "line 10,48 10,10",
                                  "pen colour=15 width=1 style=1", "line 10,10 109,10",
                                  "pen colour=0 width=1 style=1",  "line 10,49 109,49",
                                  "pen colour=0 width=1 style=1",  "line 109,49 109,10",
                                  "pen colour=27 width=1 style=1", "line 11,48 108,48",
                                  "pen colour=27 width=1 style=1", "line 108,48 108,11",
                                  "pen colour=0 width=0 style=1",
                              }));
    KitRecordingDevice etched;
    drawEtchedBox(etched, r, false);
    // Two closed frames of the same size, the second shifted by one pixel to the right and down:
    // 10,10 to 107,47 and then 11,11 to 108,48. The two points fill in corner pixels that neither
    // frame reaches.
    EXPECT_EQ(shapes(etched), (Lines{
                                  "pen colour=25 width=1 style=1", "rect 10,10,109,49 round=0,0",
                                  "pen colour=27 width=1 style=1", "line 10,10 10,47",
                                  "line 10,47 107,47",             "line 107,47 107,10",
                                  "line 107,10 10,10",             "pen colour=15 width=1 style=1",
                                  "line 11,11 11,48",              "line 11,48 108,48",
                                  "line 108,48 108,11",            "line 108,11 11,11",
                                  "pen colour=27 width=1 style=1", "point 10,49",
                                  "point 109,10",                  "pen colour=0 width=0 style=1",
                              }));
    KitRecordingDevice sunken;
    drawBevelBox(sunken, r, true);
    EXPECT_TRUE(has(sunken, "line 109,11 109,49"));
    EXPECT_TRUE(has(sunken, "line 11,11 11,48"));
    KitRecordingDevice deep;
    drawEtchedBox(deep, r, true);
    // With the last argument true the inner frame starts at 12,12 instead of 11,11, while its left
    // line still ends at 48.
    EXPECT_TRUE(has(deep, "line 12,12 12,48"));
}

TEST(BoxDrawing, InsetHeaderAndIcons)
{
    Rect16 r(10, 10, 109, 49);
    // The inside loses one pixel at the left and top and two at the right and bottom. The pressed
    // form has the same size, moved by one to the right and down, so the contents appear to sink
    // with the frame.
    insetBox(r, false);
    EXPECT_EQ(r, Rect16(11, 11, 107, 47));
    Rect16 pressed(10, 10, 109, 49);
    insetBox(pressed, true);
    EXPECT_EQ(pressed, Rect16(12, 12, 108, 48));
    // The header is the text height plus 4, but at least 24. A height of 20 is the limit where
    // both rules give 24; 22 already gives 26.
    EXPECT_EQ(classHeaderHeight(14), 24);
    EXPECT_EQ(classHeaderHeight(20), 24);
    EXPECT_EQ(classHeaderHeight(22), 26);

    ProjectDocument document;
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName("Holder");
    modelClass->setTemplate(true);
    modelClass->setNotGenerated(true);
    modelClass->setOptionWord(1);
    modelClass->setExtraText(ModelText::classMarker);
    // The flag is brought up to date after the text has been set, and the assertion makes sure of
    // it before the icons are drawn.
    modelClass->updateMarkerFlag();
    ASSERT_TRUE(modelClass->hasMarker());

    KitRecordingDevice device;
    // With a right edge of 99 the icons stand at 99 - 12 = 87, one above the other in steps of 7.
    // drawClassIcons also changes the rectangle it is given: its right edge moves to 87, so what
    // follows stays clear of the icons.
    Rect16 box(0, 0, 99, 49);
    drawClassIcons(device, *modelClass, box, 24, true);
    // The three icons share x0 = right - 12; the marker slot stands at right - 5.
    EXPECT_TRUE(has(device, "bitmap 87,16 6x6"));
    EXPECT_TRUE(has(device, "bitmap 87,9 6x6"));
    EXPECT_TRUE(has(device, "bitmap 87,2 6x6"));
    EXPECT_TRUE(has(device, "line 95,3 95,20"));
    EXPECT_EQ(box.getRight(), 87);
}

TEST(BoxDrawing, HeaderHeightsOnTheDevice)
{
    ProjectDocument document;
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName("Named");
    auto* member = new ClassMember(modelClass);
    member->setName("size");
    std::vector<int> heights;
    for (std::int16_t fontHeight : {std::int16_t(10), std::int16_t(22)}) {
        KitRecordingDevice device;
        KitFont font(KitString(""), Size16(0, fontHeight));
        font.setWeight(KitFont::weightBold);
        device.setFont(font);
        // The expected places are worked out from the height the device reports, so the test does
        // not depend on the exact metrics of a font.
        const int h = device.textSize(KitString("Named")).getHeight();
        heights.push_back(h);
        // The same rule as classHeaderHeight. The name is centred in the result: a text 10 high in
        // a header of 24 starts at (24 - 10) / 2 = 7.
        const int header = h > 20 ? h + 4 : 24;
        drawClassBoxContents(*modelClass, device, DiagramRect{0, 0, 199, 99}, true, false, {}, GraphPlacement().window);
        EXPECT_TRUE(has(device, "line 2," + std::to_string(header) + " 196," + std::to_string(header))) << h;
        EXPECT_TRUE(has(device, "text 2," + std::to_string((header - h) / 2) + " \"Named\"")) << h;
        // The member row below the separator.
        bool row = false;
        for (const std::string& line : device.records())
            row = row || line.rfind("text 10," + std::to_string(header + 6) + " ", 0) == 0;
        EXPECT_TRUE(row) << device.dump();
    }
    // One name fits the smallest header, the other sets its own.
    ASSERT_EQ(heights.size(), 2u);
    // Makes sure that the two fonts really fall on both sides of the limit; otherwise one of the
    // header rules would go untested.
    EXPECT_LE(heights[0], 20);
    EXPECT_GT(heights[1], 20);
}

TEST(BoxDrawing, FrameChoiceNameColoursAndHighlight)
{
    ProjectDocument document;
    auto* listed = new ModelClass(&document);
    document.addItem(listed);
    listed->setName("Listed");
    auto* other = new ModelClass(&document);
    document.addItem(other);
    other->setName("Other");
    ViewDefinition definition(&document);
    definition.addClass(listed, true);
    // One reason is enough for the bevel frame: no definition, the flag set, or the class listed
    // in the definition. The last case has none of them and gets the other frame.
    EXPECT_TRUE(usesBevelFrame(nullptr, false, *other));
    EXPECT_TRUE(usesBevelFrame(&definition, true, *other));
    EXPECT_TRUE(usesBevelFrame(&definition, false, *listed));
    EXPECT_FALSE(usesBevelFrame(&definition, false, *other));
    definition.removeClass(listed);

    EXPECT_EQ(classNameColour(*other, true), drawingResources().classColour);
    // The repeated colour needs both a visit count such as 2 and the flag; with the flag false the
    // count makes no difference.
    other->setVisitCount(2);
    EXPECT_EQ(classNameColour(*other, true), drawingResources().repeatedClassColour);
    EXPECT_EQ(classNameColour(*other, false), drawingResources().classColour);

    // A collapsed class without derived classes gets no fan.
    other->setDerivedCollapsed(true);
    GraphNode node(0, other, GraphItemKind::box);
    node.setBounds(Rect16(0, 0, 80, 30));
    KitRecordingDevice device;
    drawClassNode(node, *other, device, nullptr);
    EXPECT_FALSE(has(device, "line 80,15 90,5"));

    KitRecordingDevice highlight;
    // The highlight lies one pixel outside the node on each side, so 0,0,80,30 becomes
    // -1,-1,81,31.
    node.drawHighlight(highlight, true);
    EXPECT_TRUE(has(highlight, "rect -1,-1,81,31 round=0,0")) << highlight.dump();
}

TEST_F(ClassGraphTest, EdgePensOnTheScreenAndInPrint)
{
    ModelClass* base = add("Base");
    ModelClass* plain = add("Plain", base);
    ModelClass* flagged = add("Flagged", base);
    flagged->findBaseRef(base)->setFlagged(true);
    (void)plain;
    auto* item = new ClassCodeItem("helper");
    item->setOwnerClass(base);
    base->addCodeItem(item);
    // Set before the layout, because the helper's node and its edge have to be in the graph for
    // penOf to find them.
    view.setShowsCodeItems(true);
    KitRecordingDevice device;
    document.relayoutGraph(view, device);
    DiagramArranger& graph = *view.graph();

    // Draws the edge that leads to the named node on a fresh device and returns the first record,
    // which is the pen selection. Without such an edge it returns "none", so the expectation fails
    // with a readable value.
    auto penOf = [&](const char* toName) {
        KitRecordingDevice drawing;
        for (ItemListIter it(graph.edges()); it.valid();) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            // The kind has to be tested before the cast, since modelObject() points to a
            // ClassCodeItem for a code item and to a ModelClass for the other nodes here.
            std::string name = edge->to()->kind() == GraphItemKind::codeItem
                                   ? static_cast<ClassCodeItem*>(edge->to()->modelObject())->name().chars()
                                   : static_cast<ModelClass*>(edge->to()->modelObject())->fullName().chars();
            if (name != toName)
                continue;
            drawGraphEdge(*edge, drawing, false, true);
            return drawing.records().front();
        }
        return std::string("none");
    };
    EXPECT_EQ(penOf("Plain"), "pen colour=0 width=1 style=1");
    EXPECT_EQ(penOf("Flagged"), "pen colour=0 width=1 style=2");
    EXPECT_EQ(penOf("helper"), "pen colour=0 width=1 style=2");

    KitRecordingDevice print;
    document.printGraph(print, graph, false, false, &view);
    // In print a flagged link has the plain pen: two solid edges, one dotted.
    int solid = 0;
    int dotted = 0;
    // Each comparison adds 0 or 1. The dotted pen belongs to the helper's edge alone, so its count
    // is exact; the solid count is a lower limit, which leaves room for other parts of the print
    // that select the same pen.
    for (const std::string& line : print.records()) {
        solid += line == "pen colour=0 width=1 style=1";
        dotted += line == "pen colour=0 width=1 style=2";
    }
    EXPECT_EQ(dotted, 1);
    EXPECT_GE(solid, 2);

    // Nodes outside the visible rectangle are not drawn; edges always are.
    KitRecordingDevice clipped;
    // The graph begins at 0,0, so a rectangle ending at -50,-50 touches no node, and no name may
    // be written.
    document.drawGraph(clipped, graph, GraphPlacement{{0, 0}, {-100, -100, -50, -50}}, &view);
    for (const std::string& line : clipped.records())
        EXPECT_EQ(line.rfind("text ", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace modelyard

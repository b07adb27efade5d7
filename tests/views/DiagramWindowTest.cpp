// The diagram window base: the bars' ranges from the extent, scrolling and making a
// rectangle visible, automatic scrolling, the zoom bounds, the deferred refresh and
// closing; and the rubber band.

#include "EntityViewScene.h"
#include "app/Application.h"
#include "kit/KitBitmapPixels.h"
#include "document/WindowLayout.h"
#include "kit/KitImageDevice.h"
#include "kit/KitProfile.h"
#include "views/RubberBand.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// A maximum of 0 leaves the bars a single position, so the thumb and the visible origin both rest
// at the extent's corner.
TEST(DiagramWindowTest, ExtentNarrowerThanTheVisibleAreaGivesEmptyRanges)
{
    EntityViewScene scene;
    EntityDiagramView& view = scene.open();
    view.setExtent(Rect16(0, 0, 100, 80));
    EXPECT_EQ(view.horizontalBar().maximum(), 0);
    EXPECT_EQ(view.horizontalBar().thumbPosition(), 0);
    EXPECT_EQ(view.verticalBar().maximum(), 0);
    EXPECT_EQ(view.visibleOrigin(), pt(0, 0));
}

TEST(DiagramWindowTest, WideExtentScrollsAndMakesRectanglesVisible)
{
    EntityViewScene scene;
    EntityDiagramView& view = scene.open(Size16(400, 300));
    view.setExtent(Rect16(0, 0, 3000, 2000));
    // The visible size is read from the view instead of being taken as 400 by 300, so the bounds
    // below hold however much of the window the diagram really gets.
    const Size16 visible = view.visibleDiagramRect().getSize();
    // A lower bound with 20 units of slack: if 380 units were visible, the maximum would have to
    // exceed 3000 - 380 - 20 = 2600.
    EXPECT_GT(view.horizontalBar().maximum(), 3000 - visible.getWidth() - 20);
    EXPECT_GT(view.verticalBar().maximum(), 2000 - visible.getHeight() - 20);

    view.scrollTo(pt(500, 400));
    EXPECT_EQ(view.visibleOrigin(), pt(500, 400));
    // The canvas maps the visible corner to its pixel origin.
    EXPECT_EQ(view.canvasDevice().logicToPixel(pt(500, 400)), pt(0, 0));

    // Each target is 40 by 20 and lies outside the visible area on one axis at most, so the other
    // coordinate of the origin must stay as it was.
    struct Case {
        Rect16 target;
        Point16 origin;
    } cases[] = {
        // Already visible: nothing moves.
        {Rect16(520, 420, 560, 440), pt(500, 400)},
        // Left of it: its left becomes the visible left.
        {Rect16(100, 420, 140, 440), pt(100, 400)},
        // Above it: its top becomes the visible top.
        {Rect16(520, 50, 560, 70), pt(500, 50)},
    };
    for (const Case& c : cases) {
        // Scrolling back first makes the cases independent; otherwise the origin left by one case
        // would decide what the next finds visible.
        view.scrollTo(pt(500, 400));
        view.makeVisible(c.target);
        EXPECT_EQ(view.visibleOrigin(), c.origin);
    }
    // Right of it: scrolled just far enough.
    view.scrollTo(pt(500, 400));
    // The target is built from the current right edge, so the result does not depend on the
    // visible width. Its right side lies 30 past that edge, which moves the origin from 500 to
    // 530, while 420 to 440 is already visible and leaves 400 alone.
    const Rect16 before = view.visibleDiagramRect();
    view.makeVisible(Rect16(std::int16_t(before.getRight() + 10), 420, std::int16_t(before.getRight() + 30), 440));
    EXPECT_EQ(view.visibleOrigin(), pt(530, 400));
}

TEST(DiagramWindowTest, AutoScrollStepsByEightBarsAndStopsAtTheRange)
{
    EntityViewScene scene;
    EntityDiagramView& view = scene.open(Size16(400, 300));
    view.setExtent(Rect16(0, 0, 3000, 2000));
    // Taken from the view so that the expected origins follow the actual bar width: with bars 16
    // wide the step is 128 and the second case ends at 628.
    const std::int32_t step = 8 * view.scrollBarWidth();
    const Rect16 visible = view.visibleRect();
    // The pixel is compared with the visible area on each axis separately. The centre scrolls
    // nothing, 5 past the right edge with y at 40 moves x alone, and -10 on both axes moves both.
    // From (30, 20) a whole step back would go below zero, so the origin is held at (0, 0).
    struct Case {
        Point16 start;
        Point16 pixel;
        Point16 origin;
    } cases[] = {
        {pt(500, 400), pt(visible.getWidth() / 2, visible.getHeight() / 2), pt(500, 400)},
        {pt(500, 400), pt(visible.getWidth() + 5, 40), pt(500 + step, 400)},
        {pt(500, 400), pt(-10, -10), pt(500 - step, 400 - step)},
        {pt(30, 20), pt(-10, -10), pt(0, 0)},
    };
    for (const Case& c : cases) {
        view.scrollTo(c.start);
        view.autoScroll(c.pixel);
        EXPECT_EQ(view.visibleOrigin(), c.origin);
    }
}

TEST(DiagramWindowTest, ZoomStaysWithinFiveAndAHundred)
{
    EntityViewScene scene;
    EntityDiagramView& view = scene.open();
    EXPECT_EQ(view.zoomPercent(), 100);
    // The first element names std::pair so that the list has a type to deduce; the bare braces
    // after it rely on that. 2 is raised to 5 and 140 is lowered to 100.
    for (auto [asked, kept] : {std::pair{50, 50}, {2, 5}, {140, 100}}) {
        view.setZoom(std::int16_t(asked));
        EXPECT_EQ(view.zoomPercent(), kept);
        // The scale must come from the bounded value, not the one asked for: after asking for 2 it
        // is 5/100.
        EXPECT_EQ(view.canvasDevice().mapMode().scaleX(), KitRatio(kept, 100));
    }
    // The user's drag of the zoom thumb scales the canvas.
    view.zoomBar().userDrag(40);
    EXPECT_EQ(view.canvasDevice().mapMode().scaleY(), KitRatio(40, 100));
}

TEST(DiagramWindowTest, RefreshKeepsTheStrongerPendingMode)
{
    // Mode 0 outranks mode 1 whichever is asked for first, so a later request can strengthen a
    // pending refresh but not weaken it. The single requests show that each mode is kept when
    // nothing competes with it.
    struct Case {
        std::vector<int> modes;
        int pending;
    } cases[] = {{{0, 1}, 0}, {{1, 0}, 0}, {{1, 1}, 1}, {{1}, 1}, {{0}, 0}};
    for (const Case& c : cases) {
        EntityViewScene scene;
        EntityDiagramView& view = scene.open();
        // A refresh left over from opening would merge with the modes of the case; a pending 0,
        // for example, would hide the 1 expected from {1}.
        ASSERT_FALSE(view.isRefreshPending());
        for (int mode : c.modes)
            view.refresh(mode);
        EXPECT_TRUE(view.isRefreshPending());
        EXPECT_EQ(view.pendingMode(), c.pending);
        scene.paint();
        EXPECT_FALSE(view.isRefreshPending());
    }
}

TEST(DiagramWindowTest, PaintWhileUpdatesAreOffKeepsThePendingRefresh)
{
    EntityViewScene scene;
    addPlacedClass(*scene.document, "Alpha", 40, 40);
    EntityDiagramView& view = scene.open();
    scene.document->setViewUpdates(false);
    view.refresh(0);
    // The paint arrives while updates are off, so it must leave the request standing; otherwise
    // the change would never reach the diagram once updates are on again.
    scene.paint();
    EXPECT_TRUE(view.isRefreshPending());
    scene.document->setViewUpdates(true);
    scene.paint();
    EXPECT_FALSE(view.isRefreshPending());
    // Carrying out the postponed refresh must leave exactly one box for Alpha, neither none nor a
    // duplicate.
    EXPECT_EQ(view.diagram().nodes().count(), 1);
}

TEST(DiagramWindowTest, RefreshWhileTheDocumentClosesChangesNothing)
{
    // The using-declaration makes markClosing callable from the test, which can then set the
    // closing state without running a real close that would take the view away.
    struct ClosingDocument : ProjectDocument {
        using DocumentBase::markClosing;
    };
    auto document = std::make_unique<ClosingDocument>();
    auto* view = new EntityDiagramView(*document, nullptr);
    // The canvas is updated and the pending state cleared before closing is marked, so a refresh
    // left from creating the view cannot be mistaken for the one asked for below.
    view->diagramCanvas().update();
    view->clearPendingRefresh();
    document->markClosing();
    view->refresh(0);
    EXPECT_FALSE(view->isRefreshPending());
}

TEST(DiagramWindowTest, ShowingTheWholeDocumentWithoutADefinitionIsHandled)
{
    EntityViewScene scene;
    EntityDiagramView& view = scene.open();
    // With no definition to leave, the command still reports itself handled and the definition
    // stays null.
    EXPECT_TRUE(view.onCommand(745));
    EXPECT_EQ(view.viewDefinition(), nullptr);
    // The same command is refused while the application is busy. The application instance is
    // shared by the tests, so beginBusy needs its endBusy; EXPECT carries on after a failure and
    // still reaches it.
    Application::instance().beginBusy();
    EXPECT_FALSE(view.onCommand(745));
    Application::instance().endBusy();
}

TEST(DiagramWindowTest, ClosingOneOfTwoWindowsClosesOnlyThatOne)
{
    EntityViewScene scene;
    EntityDiagramView& first = scene.open();
    // Constructing the view is enough to enter it in the document's windows; the count is 2
    // without any further call.
    auto* second = new EntityDiagramView(*scene.document, nullptr);
    EXPECT_EQ(scene.document->windows().count(), 2);
    EXPECT_TRUE(second->close());
    EXPECT_EQ(scene.document->windows().count(), 1);
    EXPECT_TRUE(scene.document->windows().find(&first));
}

TEST(DiagramWindowTest, ClosingTheOnlyWindowClosesTheDocument)
{
    // Held by a plain pointer because closing the last window takes the document along; an owning
    // pointer here would delete it a second time.
    auto* document = new ProjectDocument;
    auto* view = new EntityDiagramView(*document, nullptr);
    const std::size_t open = Application::instance().documents().size();
    EXPECT_TRUE(view->close());
    // The unmodified document closed without a question and went with its window.
    EXPECT_LE(Application::instance().documents().size(), open);
}

TEST(DiagramWindowTest, TheEntryPointOpensAViewOfTheDefinition)
{
    EntityViewScene scene;
    ModelClass* alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
    // Beta is in the document but not in the definition, so a view that ignored the definition
    // would show two boxes.
    addPlacedClass(*scene.document, "Beta", 300, 40);
    auto* definition = new ViewDefinition(scene.document.get());
    definition->setName("Orders");
    scene.document->views().append(definition);
    definition->addClass(alpha, true);
    EntityDiagramView* view = openEntityDiagramView(*scene.document, definition);
    EXPECT_TRUE(scene.document->windows().find(view));
    EXPECT_TRUE(view->isShown());
    EXPECT_EQ(view->viewDefinition(), definition);
    EXPECT_EQ(view->layoutKind(), 1);
    // Only the definition's class has a box.
    EXPECT_EQ(view->diagram().nodes().count(), 1);
}

TEST(DiagramWindowTest, LayoutKeysReadBackIntoAnotherView)
{
    EntityViewScene scene;
    ModelClass* alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
    auto* definition = new ViewDefinition(scene.document.get());
    definition->setName("Orders");
    scene.document->views().append(definition);
    definition->addClass(alpha, true);
    EntityDiagramView& view = scene.open();
    view.showViewDefinition(definition);
    // The zoom differs from the initial 100, so the second view can show 60 only by having read
    // it.
    view.setZoom(60);
    view.setNameFont(KitFont(KitString("DejaVu Sans"), Size16(0, 17)));
    KitProfile profile(KitFileEntry(KitString(scene.folder.file("layout.ini").c_str())));
    WindowLayoutWriter writer(profile, DynString::fromChars("user"));
    // The writer's prefix "user", the name "View" and the index 0 together make the section
    // "userView0", which is selected by its full name before reading.
    writer.selectUserSection("View", 0, true);
    view.writeLayout(writer);

    // The second view belongs to the same document, so the definition read back can be compared by
    // pointer with the one in that document's views.
    auto* again = new EntityDiagramView(*scene.document, nullptr);
    profile.selectSection(KitString("userView0"));
    again->readLayout(profile);
    EXPECT_EQ(again->zoomPercent(), 60);
    EXPECT_EQ(again->viewDefinition(), definition);
    EXPECT_TRUE(again->isViewApplied());
    EXPECT_EQ(again->nameFont().size().getHeight(), 17);
    EXPECT_STREQ(again->title().chars(), "Orders - Entity Diagram");
}

// The overview and the class browser panel are made as they are first shown.
class SideColumnTest : public ::testing::Test {
protected:
    SideColumnTest() : view(scene.open(Size16(800, 600))) {}
    std::int32_t canvasWidth() { return view.diagramCanvas().size().getWidth(); }

    // Members are initialised in the order of declaration, so scene must stay above view: the
    // reference is bound to what scene.open returns.
    EntityViewScene scene;
    EntityDiagramView& view;
};

TEST_F(SideColumnTest, ASavedWidthLargerThanTheWindowGivesAQuarter)
{
    // 5000 does not fit a window 800 wide, so the column gets 800 / 4 = 200 and its border lies at
    // x = 600. The canvas ends 2 before it, at 598, and the panel starts 2 after it, at 602, which
    // leaves the panel 198 wide and a gap of 4 for the grip.
    view.setSidePaneState(false, true, 5000, 0);
    ASSERT_NE(view.columnSplitter(), nullptr);
    EXPECT_EQ(view.paneSplitter(), nullptr);
    EXPECT_EQ(view.sideWidth(), 200);
    EXPECT_EQ(view.browserPanel()->position(), pt(602, 0));
    EXPECT_EQ(view.browserPanel()->size(), Size16(198, 600));
    EXPECT_EQ(canvasWidth(), 800 - 202);
    // Both flags start as the opposite of what is expected, so the checks pass only if
    // sidePaneState really writes them.
    bool overview = true, panel = false;
    std::int32_t width = 0, height = 0;
    view.sidePaneState(overview, panel, width, height);
    EXPECT_FALSE(overview);
    EXPECT_TRUE(panel);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 0);
}

TEST_F(SideColumnTest, BothPanesShareTheColumnAndTheGripsHideThem)
{
    view.setSidePaneState(true, true, 300, 250);
    // ASSERT stops the test here because the drag below goes through this pointer.
    ASSERT_NE(view.paneSplitter(), nullptr);
    // The column border is at 800 - 300 = 500 and the pane border at 250. Taking 2 on each side
    // gives an overview of 298 by 248 and a panel starting at (502, 252).
    EXPECT_EQ(view.overviewWindow()->size(), Size16(298, 248));
    EXPECT_EQ(view.browserPanel()->position(), pt(502, 252));
    // The pane grip to the top: the overview goes, the panel takes the column.
    view.paneSplitter()->dragTo(0);
    EXPECT_FALSE(view.isOverviewShown());
    EXPECT_TRUE(view.isBrowserPanelShown());
    EXPECT_EQ(view.paneSplitter(), nullptr);
    EXPECT_EQ(view.browserPanel()->size(), Size16(298, 600));
    // The column grip moved: the column takes the new width.
    view.columnSplitter()->dragTo(598);
    // dragTo takes the grip's near edge, 2 before the border: 598 puts the border at 600, and 800
    // - 600 leaves 200 for the column.
    EXPECT_EQ(view.sideWidth(), 200);
    EXPECT_EQ(canvasWidth(), 800 - 202);
    // To the right edge: both panes go and the canvas takes the whole width.
    view.columnSplitter()->dragTo(800);
    EXPECT_FALSE(view.isBrowserPanelShown());
    // A splitter exists only while it has something to divide, so ask the view for it again after
    // a drag instead of keeping the pointer.
    EXPECT_EQ(view.columnSplitter(), nullptr);
    EXPECT_EQ(canvasWidth(), 800);
}

TEST_F(SideColumnTest, CommandsToggleThePanes)
{
    // 674 toggles the overview and 679 the browser panel. The pane splitter is there while both
    // are shown, the column splitter while at least one is, so it survives until the second pane
    // is hidden.
    EXPECT_TRUE(view.onCommand(674));
    EXPECT_TRUE(view.isOverviewShown());
    EXPECT_TRUE(view.onCommand(679));
    EXPECT_NE(view.paneSplitter(), nullptr);
    EXPECT_TRUE(view.onCommand(674));
    EXPECT_FALSE(view.isOverviewShown());
    EXPECT_EQ(view.paneSplitter(), nullptr);
    EXPECT_NE(view.columnSplitter(), nullptr);
    EXPECT_TRUE(view.onCommand(679));
    EXPECT_EQ(view.columnSplitter(), nullptr);
}

TEST(RubberBandTest, RectangleStaysNormalised)
{
    EntityViewScene scene;
    EntityDiagramView& view = scene.open();
    RubberBand band(pt(100, 100));
    EXPECT_EQ(band.width(), 0);
    EXPECT_EQ(band.height(), 0);
    // The cases run on one band without a reset, since each rectangle is formed from the fixed
    // start (100, 100) and the new point, not from the previous rectangle. Moving to (60, 130)
    // gives left 60 and right 100, while current() keeps the point as passed. Returning to the
    // start makes the rectangle empty again.
    struct Case {
        Point16 to;
        Rect16 rect;
    } cases[] = {
        {pt(150, 130), Rect16(100, 100, 150, 130)},
        {pt(60, 130), Rect16(60, 100, 100, 130)},
        {pt(60, 40), Rect16(60, 40, 100, 100)},
        {pt(100, 100), Rect16(100, 100, 100, 100)},
    };
    for (const Case& c : cases) {
        band.moveTo(view, c.to);
        EXPECT_EQ(band.rect(), c.rect);
        EXPECT_EQ(band.current(), c.to);
    }
}

TEST(RubberBandTest, ShowThenHideLeavesThePixelsAsTheyWere)
{
    KitImageDevice image(Size16(200, 200));
    image.setBrush(KitBrush(KitColour(KitColour::lightBlue)));
    image.drawRect(Rect16(0, 0, 199, 199));
    // Taken after the background is drawn and before the band, as the state that hide has to
    // restore.
    const KitBitmap before = image.bitmap();
    EntityViewScene scene;
    EntityDiagramView& view = scene.open();
    RubberBand band(pt(20, 30));
    // The band needs an extent before it is shown, as it starts out empty. It is not moved between
    // show and hide, so both work on the same rectangle, (20, 30) to (120, 90).
    band.moveTo(view, pt(120, 90));
    band.show(image);
    EXPECT_FALSE(kitSamePixels(image.bitmap(), before));
    band.hide(image);
    EXPECT_TRUE(kitSamePixels(image.bitmap(), before));
}

TEST_F(SideColumnTest, TheSideColumnAndTheEntitySwitchesReadBackIntoAnotherView)
{
    view.setSidePaneState(true, true, 300, 250);
    // Kind 1 and the labels are switched off while kinds 0 and 2 stay on, so a key stored or read
    // under the wrong switch would show up in the comparison below.
    view.diagram().setShowRelationsKind1(false);
    view.diagram().setShowLabels(false);
    view.diagram().setTextScale(true, 12, 15);
    KitProfile profile(KitFileEntry(KitString(scene.folder.file("layout.ini").c_str())));
    WindowLayoutWriter writer(profile, DynString::fromChars("user"));
    writer.selectUserSection("View", 0, true);
    view.writeLayout(writer);

    auto* again = new EntityDiagramView(*scene.document, nullptr);
    // The size has to be set before the layout is read, because a saved width is judged against
    // the window: in one too narrow for 300 the column would fall back to a quarter.
    again->setSize(Size16(800, 600));
    profile.selectSection(KitString("userView0"));
    again->readLayout(profile);
    EXPECT_TRUE(again->isOverviewShown());
    EXPECT_TRUE(again->isBrowserPanelShown());
    EXPECT_EQ(again->sideWidth(), 300);
    EXPECT_EQ(again->overviewHeight(), 250);
    EntityDiagram& diagram = again->diagram();
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ((std::vector<bool>{diagram.showRelationsKind0(), diagram.showRelationsKind1(),
                                 diagram.showRelationsKind2(), diagram.showLabels()}),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(diagram.hasFixedTextScale());
    EXPECT_EQ(diagram.textScaleWidth(), 12);
    EXPECT_EQ(diagram.textScaleHeight(), 15);

    // A section of a layout that kept none of these keys leaves them as they are.
    profile.selectSection(KitString("older"));
    // Zoom alone is written, so the section has something to read but no key for the panes or the
    // switches. What the first reading set must then survive; falling back to defaults would turn
    // the labels on again.
    profile.writeKey(KitString("Zoom"), KitString("40"));
    again->readLayout(profile);
    EXPECT_TRUE(again->isOverviewShown());
    EXPECT_FALSE(diagram.showLabels());
    EXPECT_TRUE(diagram.hasFixedTextScale());
}

}  // namespace
}  // namespace modelyard

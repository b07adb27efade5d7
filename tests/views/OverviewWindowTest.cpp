// The overview window: its frame follows the view's scrolling, zoom, size and model,
// and presses and drags in it scroll the view, the frame held within the extent.

#include "EntityViewScene.h"
#include "app/Application.h"
#include "views/OverviewWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// How many suspensions the autosave takes before it is held; the counter is left as
// it was.
int autosaveMargin()
{
    // Returns 0 when the autosave is already held on entry. The cap of 100 ends the loop should
    // suspending never hold it, and the result is then 100. As many resumes as suspensions follow,
    // so the count can be taken before and after a drag and compared.
    Application& application = Application::instance();
    int margin = 0;
    while (application.isAutosaveAllowed() && margin < 100) {
        application.suspendAutosave();
        ++margin;
    }
    for (int i = 0; i < margin; ++i)
        application.resumeAutosave();
    return margin;
}

// Thirty entities over a diagram wider and higher than the window, with the overview
// in the side column.
class OverviewWindowTest : public ::testing::Test {
protected:
    OverviewWindowTest()
    {
        // Six columns 260 apart and five rows 220 apart: the last box, Entity29, lies at x = 40 +
        // 5 * 260 = 1340 and y = 40 + 4 * 220 = 920, both outside the 900 by 600 window. Without
        // that surplus the view would have nowhere to scroll.
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 6; ++column)
                addPlacedClass(*scene.document, ("Entity" + std::to_string(row * 6 + column)).c_str(),
                               40 + column * 260, 40 + row * 220);
        scene.open(Size16(900, 600));
        // The command shows the overview, so it has to run before anything calls overview(), which
        // dereferences the window unchecked.
        view().onCommand(674);
        overview().update();
    }
    EntityDiagramView& view() { return *scene.view; }
    OverviewWindow& overview() { return *view().overviewWindow(); }
    Point16 origin() { return view().visibleOrigin(); }
    void press(Point16 pixel) { overview().onMouseDown(MouseInput(pixel, MouseInput::leftButton, 0)); }
    void drag(Point16 pixel) { overview().onMouseMove(MouseInput(pixel, MouseInput::leftButton, 0, 1, 2)); }
    void release(Point16 pixel) { overview().onMouseUp(MouseInput(pixel, MouseInput::leftButton, 0)); }
    // Where the frame's corner goes for a pointer at an overview pixel.
    Point16 expectedAt(Point16 pixel) { return overview().frameOriginAt(overview().pixelToLogic(pixel)); }

    EntityViewScene scene;
};

TEST_F(OverviewWindowTest, ItSitsInTheSideColumnAndFramesTheVisiblePart)
{
    ASSERT_TRUE(view().isOverviewShown());
    EXPECT_EQ(overview().parent(), &view());
    EXPECT_STREQ(overview().title().chars(), "Overview - All Classes - Entity Diagram");
    EXPECT_EQ(overview().framePosition(), origin());
    EXPECT_EQ(overview().frameSize(), view().visibleDiagramRect().getSize());
    // The whole extent is stretched over the window.
    const Rect16 extent = view().extent();
    // The near corner must map to pixel (0, 0) exactly, while the far one may miss the window's
    // size by up to 2 pixels.
    const Size16 pixels = overview().outputSizePixel();
    EXPECT_EQ(overview().logicToPixel(extent.topLeft()), pt(0, 0));
    const Point16 corner = overview().logicToPixel(pt(extent.getRight(), extent.getBottom()));
    EXPECT_NEAR(corner.getX(), pixels.getWidth(), 2);
    EXPECT_NEAR(corner.getY(), pixels.getHeight(), 2);
}

TEST_F(OverviewWindowTest, TheFrameFollowsTheBarsTheZoomAndTheWindowSize)
{
    // The bars count from the extent's own corner and not from logical zero, so a drag to 300 puts
    // the origin at the extent's left plus 300.
    view().horizontalBar().userDrag(300);
    view().verticalBar().userDrag(200);
    EXPECT_EQ(origin(), pt(view().extent().getLeft() + 300, view().extent().getTop() + 200));
    EXPECT_EQ(overview().framePosition(), origin());

    view().scrollTo(pt(500, 400));
    // Read without an update() in between: after a scroll the frame has to be right at once. The
    // zoom and size checks below call update() first.
    EXPECT_EQ(overview().framePosition(), pt(500, 400));

    view().zoomBar().userDrag(50);
    overview().update();
    EXPECT_EQ(overview().framePosition(), origin());
    EXPECT_EQ(overview().frameSize(), view().visibleDiagramRect().getSize());

    // The zoom stays as it is from here on, so a larger window shows more of the diagram and the
    // frame has to grow both ways.
    const Size16 before = overview().frameSize();
    view().setSize(Size16(1100, 700));
    overview().update();
    EXPECT_EQ(overview().frameSize(), view().visibleDiagramRect().getSize());
    EXPECT_GT(overview().frameSize().getWidth(), before.getWidth());
    EXPECT_GT(overview().frameSize().getHeight(), before.getHeight());
}

TEST_F(OverviewWindowTest, TheMapTakesInANewPartOfTheModel)
{
    const Rect16 before = view().extent();
    // Far beyond the last box of the grid at (1340, 920), so the extent has to grow to the right
    // and downwards.
    addPlacedClass(*scene.document, "FarAway", 3000, 2400);
    // The new extent is read only after the views are told of the class and the view is painted.
    scene.document->updateViews(0, nullptr, nullptr);
    scene.paint();
    overview().update();
    const Rect16 extent = view().extent();
    // Stops the test if the extent did not grow, as the corner check below would then only repeat
    // the one for the old map.
    ASSERT_GT(extent.getRight(), before.getRight());
    ASSERT_GT(extent.getBottom(), before.getBottom());
    const Size16 pixels = overview().outputSizePixel();
    const Point16 corner = overview().logicToPixel(pt(extent.getRight(), extent.getBottom()));
    EXPECT_NEAR(corner.getX(), pixels.getWidth(), 2);
    EXPECT_NEAR(corner.getY(), pixels.getHeight(), 2);
}

TEST_F(OverviewWindowTest, APressScrollsTheViewToThePointer)
{
    const Size16 pixels = overview().outputSizePixel();
    struct Case {
        const char* what;
        Point16 pixel;
    } cases[] = {
        {"the middle", pt(pixels.getWidth() / 2, pixels.getHeight() / 2)},
        {"a third in", pt(pixels.getWidth() / 3, pixels.getHeight() / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same scroll position, so the second does not inherit the first
        // one's result.
        view().scrollTo(pt(0, 0));
        overview().update();
        // Worked out before the press, so the expectation comes from the map as the user sees it
        // and not from the state the press leaves behind.
        const Point16 expected = expectedAt(c.pixel);
        press(c.pixel);
        release(c.pixel);
        EXPECT_EQ(origin(), expected);
        EXPECT_EQ(overview().framePosition(), origin());
    }
    // The top-left corner puts the frame at the extent's corner.
    view().scrollTo(pt(500, 400));
    // A frame centred on this pixel would start half its size outside the extent, so it is the
    // limit that gives the result here.
    press(pt(0, 0));
    release(pt(0, 0));
    EXPECT_EQ(origin(), view().extent().topLeft());
    // Beyond the right and bottom the frame's sides meet the extent's.
    press(pt(pixels.getWidth() + 40, pixels.getHeight() + 40));
    release(pt(pixels.getWidth() + 40, pixels.getHeight() + 40));
    const Rect16 extent = view().extent();
    // The origin is the frame's top-left corner, so at the far end it stands one frame size short
    // of the extent's right and bottom.
    EXPECT_EQ(origin(), pt(extent.getRight() - overview().frameSize().getWidth(),
                           extent.getBottom() - overview().frameSize().getHeight()));
    EXPECT_EQ(overview().framePosition(), origin());
}

TEST_F(OverviewWindowTest, ADragScrollsTheViewAlongAndTheReleaseEndsIt)
{
    // Taken before the press, as the count that the release has to bring back.
    const int margin = autosaveMargin();
    const Size16 pixels = overview().outputSizePixel();
    const Point16 start = pt(pixels.getWidth() / 4, pixels.getHeight() / 4);
    press(start);
    EXPECT_TRUE(overview().isMouseCaptured());
    EXPECT_EQ(origin(), expectedAt(start));
    for (int step = 1; step <= 4; ++step) {
        // The pointer goes from a quarter of the window in steps of a tenth, and so stays inside
        // at 65 percent. With a width of 200 it starts at 50 and passes 70, 90, 110 and 130.
        const Point16 at = pt(start.getX() + step * pixels.getWidth() / 10, start.getY() + step * pixels.getHeight() / 10);
        drag(at);
        EXPECT_EQ(origin(), expectedAt(at)) << "step " << step;
        EXPECT_EQ(overview().framePosition(), origin());
    }
    // A move without a button leaves the view where it is.
    const Point16 kept = origin();
    overview().onMouseMove(MouseInput(pt(2, 2), 0, 0, 1, 1));
    EXPECT_EQ(origin(), kept);
    // The move without a button did not end the drag: the autosave stays held until the release.
    EXPECT_FALSE(Application::instance().isAutosaveAllowed());
    release(pt(2, 2));
    EXPECT_FALSE(overview().isMouseCaptured());
    // An equal margin shows that the suspensions and resumes of the drag balance.
    EXPECT_EQ(autosaveMargin(), margin);
    // A release without a press resumes nothing more.
    release(pt(2, 2));
    EXPECT_EQ(autosaveMargin(), margin);
}

TEST_F(OverviewWindowTest, TheFrameIsHeldWithinTheExtent)
{
    const Rect16 extent = view().extent();
    const Size16 frame = overview().frameSize();
    // The frame is centred on the pointer with whole-number halves, so the first case writes w - w
    // / 2 to round alike: for w = 301 the corner lies 301 - 150 = 151 right of the extent's left.
    // That frame ends one and a half widths in, which the extent must have room for if no limit is
    // to apply.
    const int w = frame.getWidth(), h = frame.getHeight();
    struct Case {
        const char* what;
        Point16 pointer;
        Point16 corner;
    } cases[] = {
        {"inside", pt(extent.getLeft() + w, extent.getTop() + h), pt(extent.getLeft() + w - w / 2, extent.getTop() + h - h / 2)},
        {"above and left", pt(extent.getLeft() - 500, extent.getTop() - 500), extent.topLeft()},
        {"below and right", pt(extent.getRight() + 500, extent.getBottom() + 500),
         pt(extent.getRight() - w, extent.getBottom() - h)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overview().frameOriginAt(c.pointer), c.corner) << c.what;

    // A visible part larger than the whole diagram: the frame starts left of and above
    // the extent.
    view().setZoom(5);
    overview().update();
    // Only a frame wider than the extent reaches the case meant here, where it cannot be held
    // inside and may stick out on the near sides.
    ASSERT_GT(overview().frameSize().getWidth(), extent.getRight() - extent.getLeft());
    const Point16 corner = overview().frameOriginAt(pt(extent.getLeft(), extent.getTop()));
    EXPECT_LT(corner.getX(), view().extent().getLeft());
    EXPECT_LT(corner.getY(), view().extent().getTop());
}

TEST_F(OverviewWindowTest, AnEmptyWindowOrDiagramDrawsAndScrollsNothing)
{
    view().scrollTo(pt(300, 200));
    const Point16 kept = origin();
    // A window without pixels gives no scale to turn a pointer into a diagram position, so the
    // press has to leave the view alone.
    overview().setSize(Size16(0, 0));
    press(pt(0, 0));
    release(pt(0, 0));
    EXPECT_EQ(origin(), kept);

    // The window gets a size again, so that only the empty extent is left as the reason for not
    // scrolling.
    overview().setSize(Size16(150, 100));
    view().setExtent(Rect16());
    overview().update();
    press(pt(10, 10));
    release(pt(10, 10));
    // The view ends at the zero point here, not at the kept position, since an empty extent leaves
    // nothing to be scrolled into.
    EXPECT_EQ(origin(), pt(0, 0));
}

TEST_F(OverviewWindowTest, ClosingItTakesItOutOfTheColumn)
{
    EXPECT_TRUE(overview().close());
    EXPECT_FALSE(view().isOverviewShown());
    EXPECT_EQ(view().columnSplitter(), nullptr);
    // Shown again, it is the same window.
    OverviewWindow* first = view().overviewWindow();
    EXPECT_TRUE(view().onCommand(674));
    EXPECT_EQ(view().overviewWindow(), first);
    EXPECT_TRUE(view().isOverviewShown());
}

}  // namespace
}  // namespace modelyard

// The pane host: docking and undocking under 6-pixel bars, the refusal when
// there is no room, bar drags, the reserved bottom, resizing, hidden panes,
// a close through the frame, and the bar's drawing.
#include "ui/PaneHost.h"

#include "kit/KitApplication.h"
#include "kit/KitImageDevice.h"
#include "kit/KitRecordingDevice.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A pane that tells when it is gone.
class Pane : public PaneWindow {
public:
    // The pane writes through gone when it dies, so the flag must outlive the pane. Tests that
    // don't watch for deletion leave it null.
    Pane(PaneHost& host, bool* gone = nullptr) : PaneWindow(host, 0), gone_(gone) {}
    ~Pane() override
    {
        if (gone_)
            *gone_ = true;
    }

private:
    bool* gone_;
};

// Counts the host's panesChanged calls, so a test can tell a layout change that was reported from
// a request that was refused.
class Host : public PaneHost {
public:
    Host() : PaneHost(nullptr, 0) {}
    int changes = 0;

protected:
    void panesChanged() override { ++changes; }
};

// Each test gets its own 400 x 300 host at (50, 50) with nothing docked. The host is a fixture
// member, so it outlives the panes held in a test body, which keep working with it until they are
// destroyed.
class PaneHostTest : public testing::Test {
protected:
    PaneHostTest()
    {
        host.setPosSize(Point16(50, 50), Size16(400, 300));
        host.show();
        host.onResize();
    }

    // Returns a floating pane that the caller owns. Its 160 x 90 floating size is separate from
    // the height it takes when docked, which is 100 in these tests.
    std::unique_ptr<Pane> shownPane()
    {
        auto pane = std::make_unique<Pane>(host);
        pane->setFloatingPlacement(Point16(500, 60), Size16(160, 90));
        pane->show();
        return pane;
    }

    static std::int16_t top(const PaneWindow& pane) { return pane.position().getY(); }
    // Only for docked panes: splitter() is null while a pane floats.
    static std::int16_t barTop(const PaneWindow& pane) { return pane.splitter()->position().getY(); }

    Host host;
};

// The layout works upwards from 300 - 40 = 260. The first pane's top is 260 - 100 = 160 and its
// 6-pixel bar starts at 154; the second then gets 154 - 100 = 54 and a bar at 48. A refused pane
// must keep its frame, gain no bar and cause no panesChanged call, hence two changes after three
// attempts.
TEST_F(PaneHostTest, PanesStackUpFromTheReservedBottomUntilThereIsNoRoom)
{
    ASSERT_EQ(host.outputSizePixel(), Size16(400, 300));
    host.setReservedBottom(40);
    auto lower = shownPane();
    auto upper = shownPane();
    auto third = shownPane();
    ASSERT_TRUE(lower->setDocked(true));
    EXPECT_EQ(top(*lower), 160);
    EXPECT_EQ(barTop(*lower), 154);
    EXPECT_EQ(lower->size(), Size16(400, 100));
    EXPECT_EQ(lower->splitter()->size(), Size16(400, 6));
    EXPECT_EQ(lower->frame(), nullptr);
    EXPECT_EQ(lower->parent(), &host);
    ASSERT_TRUE(upper->setDocked(true));
    EXPECT_EQ(top(*upper), 54);
    EXPECT_EQ(barTop(*upper), 48);
    EXPECT_EQ(host.dockedTop(), 48);
    EXPECT_FALSE(third->setDocked(true));  // 48 - 100 < 6
    EXPECT_FALSE(third->isDocked());
    EXPECT_NE(third->frame(), nullptr);
    EXPECT_EQ(third->splitter(), nullptr);
    EXPECT_EQ(host.dockedPanes().size(), 2u);
    EXPECT_EQ(host.changes, 2);
}

// Docking order decides the stacking, not the order of creation. With no reserved bottom the first
// pane starts at 200 and the second at 94. Once the first has left and docks again, it goes on top
// of the other.
TEST_F(PaneHostTest, UndockingClosesTheGapAndPutsThePaneBackInItsFrame)
{
    auto lower = shownPane();
    auto upper = shownPane();
    ASSERT_TRUE(lower->setDocked(true));
    ASSERT_TRUE(upper->setDocked(true));
    ASSERT_EQ(top(*upper), 94);
    ASSERT_TRUE(lower->setDocked(false));
    EXPECT_EQ(top(*upper), 200);  // down by 100 + 6
    EXPECT_EQ(barTop(*upper), 194);
    ASSERT_NE(lower->frame(), nullptr);
    EXPECT_EQ(lower->splitter(), nullptr);
    EXPECT_EQ(lower->parent(), lower->frame());
    EXPECT_EQ(lower->frame()->position(), Point16(500, 60));  // where it floated before
    EXPECT_EQ(lower->frame()->size(), Size16(160, 90));
    EXPECT_EQ(host.dockedPanes(), std::vector<PaneWindow*>{upper.get()});
    // Undocking the upper of two leaves the lower one where it is.
    ASSERT_TRUE(lower->setDocked(true));
    ASSERT_EQ(top(*lower), 94);
    // The frame check comes first because undocking gives the pane a frame again, after which the
    // check would fail.
    ASSERT_TRUE(lower->frame() == nullptr && lower->setDocked(false));
    EXPECT_EQ(top(*upper), 200);
}

// Dragging moves the pane's top edge while its bottom stays at 260. With the bar at 134 the top is
// 134 + 6 = 140 and the height 260 - 140 = 120. The pane above shifts by the same 20 pixels and
// keeps its height.
TEST_F(PaneHostTest, DraggingABarResizesItsPaneAndMovesThePanesAbove)
{
    host.setReservedBottom(40);
    auto lower = shownPane();
    auto upper = shownPane();
    ASSERT_TRUE(lower->setDocked(true));
    ASSERT_TRUE(upper->setDocked(true));
    // Docking has already raised the counter, so the drag is measured from here. It must report
    // one change, even though two panes move.
    int changes = host.changes;
    lower->splitter()->dragTo(134);  // the bar up by 20
    EXPECT_EQ(top(*lower), 140);
    EXPECT_EQ(lower->height(), 120);
    EXPECT_EQ(lower->size(), Size16(400, 120));
    EXPECT_EQ(top(*upper), 34);
    EXPECT_EQ(barTop(*upper), 28);
    EXPECT_EQ(upper->height(), 100);
    EXPECT_EQ(host.changes, changes + 1);
    // The bar stays within its drag area: the pane keeps at least its bar's height.
    lower->splitter()->dragTo(1000);
    EXPECT_EQ(top(*lower) + lower->height(), 260);
    EXPECT_EQ(lower->height(), 6);
}

// Positions follow from the current bottom edge: 300 - 20 - 100 = 180, then 350 - 20 - 100 = 230.
// Setting the same reserve twice must therefore not shift the panes again. A change of width
// stretches panes and bars but leaves their tops alone.
TEST_F(PaneHostTest, TheReservedBottomAndResizingMoveTheDockedPanes)
{
    auto lower = shownPane();
    auto upper = shownPane();
    ASSERT_TRUE(lower->setDocked(true));
    ASSERT_TRUE(upper->setDocked(true));
    host.setReservedBottom(20);
    EXPECT_EQ(top(*lower), 180);
    EXPECT_EQ(top(*upper), 74);
    host.setReservedBottom(20);
    EXPECT_EQ(top(*lower), 180);

    host.setSize(Size16(400, 350));
    host.onResize();
    EXPECT_EQ(top(*lower), 230);
    EXPECT_EQ(top(*upper), 124);
    EXPECT_EQ(lower->size(), Size16(400, 100));
    host.setSize(Size16(480, 350));
    host.onResize();
    EXPECT_EQ(top(*lower), 230);
    EXPECT_EQ(lower->size(), Size16(480, 100));
    EXPECT_EQ(upper->splitter()->size(), Size16(480, 6));
}

// For a hidden pane, true from setDocked means the wish was accepted, not that the pane is docked;
// show() carries it out. The wish survives hide(), so the second show() docks the pane without
// another request.
TEST_F(PaneHostTest, AHiddenPaneRecordsTheWishToDockAndHidingUndocks)
{
    Pane pane(host);
    EXPECT_TRUE(pane.setDocked(true));
    EXPECT_FALSE(pane.isDocked());
    EXPECT_TRUE(pane.pendingDocked());
    pane.show();
    EXPECT_TRUE(pane.isDocked());
    EXPECT_EQ(top(pane), 200);
    pane.hide();
    EXPECT_FALSE(pane.isDocked());
    EXPECT_TRUE(host.dockedPanes().empty());
    EXPECT_FALSE(pane.frame()->isShown());
    pane.show();
    EXPECT_TRUE(pane.isDocked());
}

TEST_F(PaneHostTest, ClosingTheFrameDeletesThePaneAfterTheRequest)
{
    bool gone = false;
    // A raw pointer, because closing makes the pane delete itself; a smart pointer would delete it
    // a second time.
    auto* pane = new Pane(host, &gone);
    pane->show();
    PaneFrame* frame = pane->frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(gone);  // the frame is still handling the request
    EXPECT_TRUE(pane->close());  // asked again before the deletion: still one
    EXPECT_FALSE(pane->isShown());
    // The deletion waits for the event queue. After this call both pane and frame are dangling and
    // must not be used.
    KitApplication::instance()->processPendingEvents();
    EXPECT_TRUE(gone);

    gone = false;
    auto* docked = new Pane(host, &gone);
    docked->show();
    ASSERT_TRUE(docked->setDocked(true));
    // Unlike close(), this deletes the docked pane at once, with no events to process.
    host.destroyPanes();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(host.dockedPanes().empty());
}

TEST_F(PaneHostTest, TheTitleGoesToTheFrameAndTheBarIsDrawnInFourLines)
{
    auto pane = shownPane();
    pane->setTitle(KitString("Output"));
    EXPECT_EQ(pane->frame()->title(), KitString("Output"));
    ASSERT_TRUE(pane->setDocked(true));
    EXPECT_EQ(pane->floatingSize(), Size16(160, 90));
    // Returns the previous floating size. While the pane is docked the new one is only stored, and
    // the next undocking applies it to the frame.
    EXPECT_EQ(pane->setFloatingSize(Size16(200, 100)), Size16(160, 90));
    ASSERT_TRUE(pane->setDocked(false));
    EXPECT_EQ(pane->frame()->size(), Size16(200, 100));
    EXPECT_EQ(pane->frame()->title(), KitString("Output"));
    EXPECT_EQ(pane->size(), pane->frame()->outputSizePixel());

    ASSERT_TRUE(pane->setDocked(true));
    // As wide as the docked bar, so each line should end at x = 399. Rows 2 and 3 get no line.
    KitRecordingDevice device(Size16(400, 6));
    pane->splitter()->paint(device);
    std::vector<std::string> lines;
    for (const std::string& record : device.records()) {
        // Keeps pen and line records only, so other drawing calls don't affect the comparison.
        if (record.rfind("pen", 0) == 0 || record.rfind("line", 0) == 0)
            lines.push_back(record);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "pen colour=0 width=0 style=1", "line 0,0 399,0", "pen colour=26 width=0 style=1",
                         "line 0,1 399,1", "pen colour=27 width=0 style=1", "line 0,4 399,4",
                         "pen colour=0 width=0 style=1", "line 0,5 399,5"}));
}

TEST_F(PaneHostTest, ScreenshotWithThreeDockedPanesAndOneFloating)
{
    host.setSize(Size16(420, 400));
    host.onResize();
    host.setBackground(KitBrush(KitColour(KitColour::white)));
    std::vector<std::unique_ptr<Pane>> panes;
    const KitColour::Code colours[] = {KitColour::lightCyan, KitColour::lightGreen, KitColour::yellow,
                                       KitColour::lightMagenta};
    for (KitColour::Code colour : colours) {
        panes.push_back(std::make_unique<Pane>(host));
        panes.back()->setBackground(KitBrush(KitColour(colour)));
        panes.back()->setHeight(80);
        panes.back()->setFloatingPlacement(Point16(300, 90), Size16(160, 90));
        panes.back()->show();
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(panes[static_cast<std::size_t>(i)]->setDocked(true));
    // The second bar goes from 228 to 198, which makes its pane 110 high instead of 80 and lifts
    // the third pane by 30. The first stays put.
    panes[1]->splitter()->dragTo(static_cast<std::int16_t>(barTop(*panes[1]) - 30));
    // Valid only while the fourth pane floats, since docking takes its frame away.
    PaneFrame& floating = *panes[3]->frame();
    floating.update();
    host.update();
    // The floating frame is a window of its own: it is drawn over the host
    // where it stands.
    KitImageDevice picture(Size16(520, 400));
    picture.drawBitmap(Point16(0, 0), host.screenshot());
    // Converts the frame's position to host coordinates: (300 - 50, 90 - 50) = (250, 40).
    Point16 at(static_cast<std::int16_t>(floating.position().getX() - host.position().getX()),
               static_cast<std::int16_t>(floating.position().getY() - host.position().getY()));
    picture.drawBitmap(at, floating.screenshot());
    ASSERT_TRUE(writeScreenshot(picture.bitmap(), "pane-host-three-docked-one-floating"));
}

}  // namespace
}  // namespace modelyard

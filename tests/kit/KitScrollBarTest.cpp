// Scroll bars and splitters: ranges and positions, and the handlers the user's
// moves call.
#include "kit/KitApplication.h"
#include "kit/KitScrollBar.h"
#include "kit/KitSplitter.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelyard {
namespace {

// Target of the scroll bar's handlers: keeps the delta of each scroll call in order and counts the
// ends of scrolling.
struct ScrollRecord {
    std::vector<int> deltas;
    int ends = 0;
    long onScroll(KitScrollBar* bar)
    {
        deltas.push_back(bar->delta());
        return 0;
    }
    long onEnd(KitScrollBar*)
    {
        ++ends;
        return 0;
    }
};

TEST(KitScrollBarTest, StyleGivesDirectionAndBuiltInCodeTheStandardThickness)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    KitScrollBar vertical(&window, std::uint32_t(0x6010));
    KitScrollBar horizontal(&window, std::uint32_t(0x5010));
    EXPECT_TRUE(vertical.isVertical());
    EXPECT_FALSE(horizontal.isVertical());
    EXPECT_GT(KitScrollBar::standardWidth(), 0);
    EXPECT_EQ(vertical.size().getWidth(), KitScrollBar::standardWidth());
    EXPECT_EQ(horizontal.size().getHeight(), KitScrollBar::standardWidth());
}

TEST(KitScrollBarTest, ThumbStaysWithinTheRangeLessTheVisibleSize)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    KitScrollBar bar(&window, std::uint32_t(0x6000));
    ScrollRecord record;
    bar.setScrollHandler(Delegate::to<&ScrollRecord::onScroll>(&record));
    bar.setRange(0, 200);
    bar.setVisibleSize(50);
    struct Case {
        std::int16_t asked, kept;
    };
    // The largest position is the maximum less the visible size, 200 - 50 = 150, so 180 is kept as
    // 150; -5 rises to the minimum.
    for (Case c : {Case{75, 75}, Case{180, 150}, Case{-5, 0}}) {
        bar.setThumbPosition(c.asked);
        EXPECT_EQ(bar.thumbPosition(), c.kept) << c.asked;
    }
    bar.setVisibleSize(0);
    bar.setThumbPosition(190);
    EXPECT_EQ(bar.thumbPosition(), 190);
    // A maximum below the minimum is raised to it, which leaves the range 10 to 10.
    bar.setRange(10, 5);
    EXPECT_EQ(bar.minimum(), 10);
    EXPECT_EQ(bar.maximum(), 10);
    EXPECT_TRUE(record.deltas.empty()) << "the program's settings call no handler";
}

TEST(KitScrollBarTest, UserMovesCallTheHandlersWithTheDelta)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    KitScrollBar bar(&window, std::uint32_t(0x5000));
    ScrollRecord record;
    bar.setScrollHandler(Delegate::to<&ScrollRecord::onScroll>(&record));
    bar.setEndScrollHandler(Delegate::to<&ScrollRecord::onEnd>(&record));
    bar.setRange(0, 100);
    bar.setLineSize(3);
    bar.setPageSize(20);
    bar.setThumbPosition(50);

    bar.userMove(KitScrollBar::Move::lineDown);
    bar.userMove(KitScrollBar::Move::pageUp);
    KitApplication::instance()->processPendingEvents();
    bar.userDrag(90);
    bar.userMove(KitScrollBar::Move::pageDown);
    KitApplication::instance()->processPendingEvents();
    // From 50, a line down gives 53, a page up 33, and the drag to 90 adds 57; the last page down,
    // which would reach 110, stops at 100 and reports only 10.
    EXPECT_EQ(record.deltas, (std::vector<int>{3, -20, 57, 10}));
    EXPECT_EQ(bar.thumbPosition(), 100);
    // Each of the four moves ends on its own, the drag included.
    EXPECT_EQ(record.ends, 4);
}

struct SplitRecord {
    std::vector<int> positions;
    // The value returned here is what dragTo() gives back to its caller.
    long onSplit(KitSplitter* splitter)
    {
        positions.push_back(splitter->splitPosition());
        return 1;
    }
};

TEST(KitSplitterTest, DragStaysInTheDragAreaAndEndsWithTheHandler)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    window.setSize(Size16(400, 300));
    KitSplitter splitter(&window, std::uint32_t(0x2000));
    splitter.setPosSize(Point16(0, 100), Size16(400, 4));
    SplitRecord record;
    splitter.setSplitHandler(Delegate::to<&SplitRecord::onSplit>(&record));
    EXPECT_TRUE(splitter.isAcross());
    EXPECT_EQ(splitter.splitPosition(), 100);

    splitter.setDragArea(Rect16(0, 50, 399, 249));
    EXPECT_EQ(splitter.dragTo(180), 1);
    EXPECT_EQ(splitter.dragTo(10), 1);
    EXPECT_EQ(splitter.dragTo(400), 1);
    // A position is the bar's top edge. The bar is 4 high and the area's last row is 249, so the
    // lowest top is 249 - 4 + 1 = 246.
    EXPECT_EQ(record.positions, (std::vector<int>{180, 50, 246}));
    // Setting the position from the program moves the bar without calling the handler.
    splitter.setSplitPosition(120);
    EXPECT_EQ(record.positions.size(), 3u);

    // The left button drags the bar by where it was gripped.
    splitter.onMouseDown(MouseInput(Point16(30, 2), MouseInput::leftButton, 0));
    // Mouse positions are relative to the bar, which stands at 120: gripped at 2 and moved to 12,
    // it goes on by 10. The handler is not called until the button is released.
    splitter.onMouseMove(MouseInput(Point16(30, 12), MouseInput::leftButton, 0, 1, 2));
    EXPECT_EQ(splitter.splitPosition(), 130);
    EXPECT_EQ(record.positions.size(), 3u);
    splitter.onMouseUp(MouseInput(Point16(30, 7), MouseInput::leftButton, 0));
    // The bar has moved to 130 by now, so releasing at 7 with the grip at 2 gives 130 + 7 - 2 =
    // 135.
    EXPECT_EQ(record.positions.back(), 135);
}

TEST(KitSplitterTest, UprightSplitterMovesAlongX)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    window.setSize(Size16(400, 300));
    KitSplitter splitter(&window, std::uint32_t(0x1000));
    EXPECT_FALSE(splitter.isAcross());
    splitter.setSplitPosition(500);
    // Without a drag area the parent's width is the limit, less the bar's own width so that it
    // stays in view.
    EXPECT_EQ(splitter.splitPosition(), 400 - splitter.size().getWidth());
    EXPECT_EQ(splitter.position().getY(), 0);
}

}  // namespace
}  // namespace modelyard

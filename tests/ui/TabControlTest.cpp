// The tab band on each of its four sides: tab geometry with the overlap, the
// keep-in-view rule, numbering, the hit test's split of the slanted ends,
// selection events, the scroll buttons and the drawing.
#include "ui/TabControl.h"

#include "kit/KitRecordingDevice.h"
#include "kit/KitTopWindow.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Drives a TabControl on a shown host window and compares its row, button strip and drawing with
// figures worked out from the measured tab lengths, so the checks hold whatever width the font
// gives a title. The fixture makes a band, fills it with tabs for windows from a shared pool and
// counts page changes through a delegate. The geometry, keep-in-view and hit tests repeat one body
// for each of the four sides, taking the length along the band from height or width as
// isVerticalSide tells. Selections travel both ways between row and strip, so the tests change one
// and read the other.
constexpr std::uint16_t npos = TabControl::npos;
constexpr TabSide sides[] = {TabSide::top, TabSide::bottom, TabSide::left, TabSide::right};

// The result goes into failure messages and screenshot names. The return after the switch serves
// only a value outside the four enumerators.
std::string name(TabSide side)
{
    switch (side) {
    case TabSide::top: return "top";
    case TabSide::bottom: return "bottom";
    case TabSide::left: return "left";
    case TabSide::right: return "right";
    }
    return "?";
}

// Counts the notifications and keeps the index the control reported at the last one, npos until
// the first arrives.
struct PageChanges {
    void onChange(TabControl* control)
    {
        ++count;
        index = control->currentIndex();
    }
    int count = 0;
    std::uint16_t index = npos;
};

class TabControlTest : public testing::Test {
protected:
    // The windows serve as page identities. Twenty of them set the limit for fill, which indexes
    // this pool without a check.
    TabControlTest() : host(nullptr, 0)
    {
        host.setPosSize(Point16(30, 30), Size16(700, 700));
        host.show();
        for (int i = 0; i < 20; ++i)
            pages.push_back(std::make_unique<KitWindow>(&host, 0));
    }

    // A band whose row is rowLength long.
    std::unique_ptr<TabControl> make(TabSide side, int rowLength)
    {
        auto control = std::make_unique<TabControl>(&host, side, 0);
        // The four scroll buttons take 64 pixels of the band, so a rowLength of 400 needs a
        // control 464 long.
        auto length = static_cast<std::int16_t>(64 + rowLength);
        control->setPosSize(Point16(0, 0), isVerticalSide(side) ? Size16(16, length) : Size16(length, 16));
        // The tests call onResize by hand after each change of size, so that row and strip are
        // laid out before their figures are read.
        control->onResize();
        // With false the handler is installed without being run, so the count starts at 0. The
        // delegate holds the address of changes, so a test can reset it by assignment and stay
        // connected.
        control->swapPageChangeHandler(Delegate::to<&PageChanges::onChange>(&changes), false);
        return control;
    }

    // Without a title the tabs are called p0, p1 and so on. One common title makes all tabs
    // equally long, which lets a test work out how many fit. The temporary string behind c_str()
    // lives until the end of the whole insertPage statement.
    void fill(TabControl& control, int count, const char* title = nullptr)
    {
        for (int i = 0; i < count; ++i)
            control.insertPage(KitString(title ? title : ("p" + std::to_string(i)).c_str()), pages[i].get());
    }

    // A point along the band at an offset, half way across.
    static Point16 along(TabSide side, int offset)
    {
        // The offset counts from the start of the row, not of the control, because the points go
        // straight to the row's own methods.
        return isVerticalSide(side) ? Point16(8, static_cast<std::int16_t>(offset))
                                    : Point16(static_cast<std::int16_t>(offset), 8);
    }

    // Declared before the pages, which are its children, so that they are destroyed first.
    KitTopWindow host;
    std::vector<std::unique_ptr<KitWindow>> pages;
    PageChanges changes;
};

TEST_F(TabControlTest, TabsAreTheLabelPlusEightAtEachEndAndOverlapByEight)
{
    for (TabSide side : sides) {
        auto control = make(side, 400);
        fill(*control, 3);
        TabRow& row = control->row();
        std::int32_t sum = 0;
        Point16 p;
        for (std::uint16_t i = 0; i < 3; ++i) {
            TabEntry& tab = *row.tabAt(i);
            // A tab is measured with the number prefix in front of its title even while it has no
            // number, as here, where numberTabs is never called.
            KitString measured(TabRow::numberPrefix);
            measured.append(tab.title());
            Size16 extent = row.labelExtent(measured);
            // On a vertical side the label's extent counts by its height. An extent of 30 along
            // the band gives a tab of 46, and 16 across on any side.
            Size16 expected = isVerticalSide(side) ? Size16(16, static_cast<std::int16_t>(extent.getHeight() + 16))
                                                   : Size16(static_cast<std::int16_t>(extent.getWidth() + 16), 16);
            EXPECT_EQ(tab.size(), expected) << name(side) << " tab " << i;
            sum += tab.length(side);
            Point16 next = row.advance(p, tab.size(), TabRow::slant);
            // The next tab starts 8 pixels before this one ends: after a tab of 46 the position
            // moves on by 38. Across the band it must not move at all.
            EXPECT_EQ(isVerticalSide(side) ? next.getY() - p.getY() : next.getX() - p.getX(), tab.length(side) - 8);
            EXPECT_EQ(isVerticalSide(side) ? next.getX() : next.getY(), 0);
            p = next;
        }
        Size16 total = row.totalExtent();
        // The total adds the full lengths and does not take off the overlaps, so three tabs of 46
        // count as 138 although they cover only 122 pixels.
        EXPECT_EQ(isVerticalSide(side) ? total.getHeight() : total.getWidth(), sum) << name(side);
        EXPECT_EQ(row.visibleCount(), 3);
        EXPECT_EQ(row.maxFirst(), 0);
        // The row lies after the strip of four 16-pixel buttons.
        EXPECT_EQ(row.position(), isVerticalSide(side) ? Point16(0, 64) : Point16(64, 0));
        EXPECT_EQ(control->strip().size(), isVerticalSide(side) ? Size16(16, 64) : Size16(64, 16));
        // The strip's range ends at the index of the last tab, not at the number of tabs.
        EXPECT_EQ(control->strip().maximum(), 2);
    }
}

TEST_F(TabControlTest, TheSelectedTabIsKeptAboutHalfARowFromTheStart)
{
    for (TabSide side : sides) {
        // A throwaway control with one tab supplies the tab length, which depends on the font and
        // is needed before the real row can be sized.
        auto probe = make(side, 400);
        fill(*probe, 1, "same");
        int length = probe->row().tabAt(0)->length(side);
        // Six tabs fit: five steps of length - 8 and a whole tab, with one to spare.
        auto control = make(side, 5 * (length - 8) + length + 1);
        fill(*control, 20, "same");
        TabRow& row = control->row();
        ASSERT_EQ(row.visibleCount(), 6) << name(side);
        // The highest first tab is the count less the visible ones, 20 - 6 = 14; from there the
        // last tab is still in view.
        ASSERT_EQ(row.maxFirst(), 14) << name(side);
        // The first visible tab is the selected one less half of the six visible, held between 0
        // and 14: 10 gives 7, 1 gives 0 and not -2, 19 gives 14 and not 16. The order jumps back
        // and forth because the result must not depend on where the row stood before.
        struct Case {
            std::uint16_t selected, first;
        } cases[] = {{10, 7}, {1, 0}, {19, 14}, {0, 0}, {3, 0}, {4, 1}, {14, 11}, {15, 12}, {17, 14}};
        for (const Case& c : cases) {
            control->selectPage(c.selected);
            EXPECT_EQ(row.firstVisible(), c.first) << name(side) << " select " << c.selected;
            EXPECT_EQ(control->currentIndex(), c.selected);
            EXPECT_EQ(control->strip().position(), c.selected);
        }
        // Growing the row lets every tab fit; the first visible tab follows maxFirst.
        control->setPosSize(Point16(0, 0), isVerticalSide(side) ? Size16(16, 2000) : Size16(2000, 16));
        // The last case left the first visible tab at 14, so a row that kept its old position
        // after growing would fail here.
        control->onResize();
        EXPECT_EQ(row.visibleCount(), 20);
        EXPECT_EQ(row.maxFirst(), 0);
        EXPECT_EQ(row.firstVisible(), 0);
    }
}

TEST_F(TabControlTest, ATitleLongerThanTheRowLeavesOneVisibleTab)
{
    // The row is only 40 pixels long, yet at least one tab counts as visible. With two tabs the
    // highest first one is then 2 - 1 = 1, so the second can still be reached.
    auto control = make(TabSide::bottom, 40);
    control->insertPage(KitString("a title much longer than the row"), pages[0].get());
    control->insertPage(KitString("another"), pages[1].get());
    EXPECT_EQ(control->row().visibleCount(), 1);
    EXPECT_EQ(control->row().maxFirst(), 1);
}

TEST_F(TabControlTest, NumbersGoToTheFirstNineTabsAndBecomePartOfTheLabel)
{
    auto control = make(TabSide::bottom, 600);
    fill(*control, 12);
    // Numbering starts at index 0 and gives tab i the number i + 1, so of the twelve tabs those at
    // 9, 10 and 11 keep their bare titles.
    control->numberTabs(0);
    for (std::uint16_t i = 0; i < 12; ++i) {
        std::string expected = i < 9 ? std::to_string(i + 1) + ": p" + std::to_string(i) : "p" + std::to_string(i);
        EXPECT_EQ(std::string(control->row().tabAt(i)->label().view()), expected);
    }
    // Lookup compares the whole label as shown. A numbered tab is no longer found by its title
    // alone, while p10 has no number and still is.
    EXPECT_EQ(control->indexOfLabel(KitString("p3")), npos);
    EXPECT_EQ(control->indexOfLabel(KitString("4: p3")), 3);
    EXPECT_EQ(control->indexOfLabel(KitString("p10")), 10);
    control->selectPage(3);
    EXPECT_EQ(control->currentLabel(), KitString("4: p3"));
    // From a later start the earlier tabs keep theirs; past the ninth nothing changes.
    control->row().tabAt(0)->setNumber(TabEntry::noNumber);
    // Tab 0 has just lost its number, so a call that ignored its start would turn the label back
    // into "1: p0".
    control->numberTabs(1);
    EXPECT_EQ(control->row().tabAt(0)->label(), KitString("p0"));
    control->numberTabs(9);
    EXPECT_EQ(control->row().tabAt(9)->label(), KitString("p9"));
    // The label has to carry the number here too. Only the tab goes; the window itself still
    // belongs to the fixture.
    control->removePageOfLabel(KitString("2: p1"));
    EXPECT_EQ(control->pageCount(), 11);
    EXPECT_EQ(control->indexOfPage(pages[1].get()), npos);
}

TEST_F(TabControlTest, PressesSplitTheOverlapBetweenNeighbours)
{
    for (TabSide side : sides) {
        auto control = make(side, 400);
        fill(*control, 3);
        TabRow& row = control->row();
        // Each tab answers from 5 pixels after its start to 5 pixels before its end, which leaves
        // one dead pixel in the middle of an overlap. With a first tab of 46 the second starts at
        // 38: offsets 5 to 41 hit tab 0, 42 hits none and 43 hits tab 1.
        int second = row.tabAt(0)->length(side) - 8;  // where tab 1 starts
        int last = second + row.tabAt(1)->length(side) - 8;
        int end = last + row.tabAt(2)->length(side);
        struct Case {
            int offset;
            std::uint16_t hit;
        } cases[] = {
            {0, npos},           {4, npos},           {5, 0},          {second - 1, 0},  {second, 0},
            {second + 3, 0},     {second + 4, npos},  {second + 5, 1}, {second + 12, 1}, {last + 5, 2},
            {end - 5, 2},        {end - 4, npos},     {end - 1, npos}, {end + 10, npos},
        };
        for (const Case& c : cases) {
            TabEntry* hit = row.tabAtPoint(along(side, c.offset));
            // indexOf turns a miss into npos, so hits and misses are compared with the same kind
            // of value.
            EXPECT_EQ(row.indexOf(hit), c.hit) << name(side) << " offset " << c.offset;
            // A press selects the tab hit, or leaves none selected.
            changes = PageChanges();
            row.onMouseDown(MouseInput(along(side, c.offset), MouseInput::leftButton, 0));
            // The control is reused from case to case, so a miss right after a hit also proves
            // that the press cleared the earlier selection.
            EXPECT_EQ(control->currentIndex(), c.hit) << name(side) << " offset " << c.offset;
        }
    }
}

TEST_F(TabControlTest, SelectionRaisesThePageChangeOnlyWhenTheTabChanges)
{
    auto control = make(TabSide::bottom, 400);
    fill(*control, 3);
    EXPECT_EQ(control->currentIndex(), npos);  // inserting selects nothing
    control->showPage(pages[1].get());
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(control->currentPage(), pages[1].get());
    control->selectPage(1);
    EXPECT_EQ(changes.count, 1);
    // Clearing raises no event, but it makes the next selection of tab 1 a change again, which is
    // why the count then reaches 2.
    control->selectPage(npos);
    EXPECT_EQ(control->currentPage(), nullptr);
    EXPECT_EQ(changes.count, 1);
    control->selectPage(1);
    EXPECT_EQ(changes.count, 2);
    // Removing the selected page does not move the selection to a neighbour and is not reported as
    // a page change.
    control->removePage(pages[1].get());
    EXPECT_EQ(control->currentPage(), nullptr);
    EXPECT_EQ(control->currentLabel(), KitString());
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(control->strip().maximum(), 1);
    control->showPageOfLabel(KitString("p2"));
    // The tab p2 was inserted at index 2 and moved down to 1 when p1 was removed.
    EXPECT_EQ(control->currentIndex(), 1);
    control->showPage(pages[9].get());  // a window without a tab
    EXPECT_EQ(control->currentIndex(), npos);

    // Taking the count here keeps the check below to the one call that passing true makes at once,
    // even with no tab selected.
    int invoked = changes.count;
    control->swapPageChangeHandler(Delegate::to<&PageChanges::onChange>(&changes), true);
    EXPECT_EQ(changes.count, invoked + 1);
}

TEST_F(TabControlTest, ScrollButtonsMoveTheSelectionOneTabOrToAnEnd)
{
    auto control = make(TabSide::top, 400);
    fill(*control, 4);
    TabStrip& strip = control->strip();
    // No tab is selected yet and the strip stands at 0. It cannot go lower, so nothing is raised,
    // and the next button then leads to tab 1, not to tab 0.
    strip.toPrevious();
    EXPECT_EQ(changes.count, 0);  // at 0 already
    strip.button(2).click();      // next
    EXPECT_EQ(control->currentIndex(), 1);
    strip.button(3).click();      // last
    EXPECT_EQ(control->currentIndex(), 3);
    int count = changes.count;
    strip.toNext();
    strip.toLast();  // notifies, but the selected tab stays
    EXPECT_EQ(changes.count, count);
    strip.button(1).click();  // previous
    EXPECT_EQ(control->currentIndex(), 2);
    strip.button(0).click();  // first
    EXPECT_EQ(control->currentIndex(), 0);
    // The strip follows selections made in the row.
    control->selectPage(2);
    EXPECT_EQ(strip.position(), 2);
}

TEST_F(TabControlTest, TheSelectedTabOpensOntoThePagesAndTheOthersKeepTheirShadow)
{
    auto control = make(TabSide::top, 400);
    fill(*control, 2);
    control->selectPage(0);
    KitRecordingDevice device;
    control->row().paint(device);
    int l0 = control->row().tabAt(0)->length(TabSide::top);
    int l1 = control->row().tabAt(1)->length(TabSide::top);
    // Tab 1 starts inside the last 8 pixels of tab 0, so the drawing of the two overlaps.
    int x1 = l0 - 8;
    const std::vector<std::string>& records = device.records();
    // Finds the first record that matches the whole text; the end iterator means that no such call
    // was made.
    auto at = [&](const std::string& record) { return std::find(records.begin(), records.end(), record); };
    auto base = at("line 1,15 " + std::to_string(l0 - 1) + ",15");
    ASSERT_NE(base, records.end());
    // A pen record applies to the lines that follow it, so the record just before the line tells
    // the colour it was drawn in.
    EXPECT_EQ(*(base - 1), "pen colour=15 width=0 style=1");
    auto shadow = at("line " + std::to_string(x1 + 3) + ",14 " + std::to_string(x1 + l1 - 1) + ",14");
    ASSERT_NE(shadow, records.end());
    EXPECT_EQ(*(shadow - 1), "pen colour=27 width=0 style=1");
    // The unselected tab is drawn first, the selected one over it.
    EXPECT_LT(shadow, base);
    // The shadow of tab 1 must be one whole line. A piece covering only the overlap, from 41 to 45
    // with a first tab of 46, must not be recorded.
    EXPECT_EQ(at("line " + std::to_string(x1 + 3) + ",14 " + std::to_string(l0 - 1) + ",14"), records.end());
}

TEST_F(TabControlTest, ScreenshotOnEachSide)
{
    for (TabSide side : sides) {
        KitTopWindow frame(nullptr, 0);
        bool vertical = isVerticalSide(side);
        frame.setPosSize(Point16(40, 40), vertical ? Size16(40, 420) : Size16(420, 40));
        TabControl control(&frame, side, 0);
        // An inset of 12 on both ends turns the frame's 420 pixels into a band of 396.
        control.setPosSize(Point16(12, 12), vertical ? Size16(16, 396) : Size16(396, 16));
        control.onResize();
        // All four tabs share one page, as the picture shows only their titles.
        for (const char* title : {"Class diagram", "Customer", "Order", "Output"})
            control.insertPage(KitString(title), pages[0].get());
        control.numberTabs(0);
        control.selectPage(1);
        frame.show();
        ASSERT_TRUE(writeScreenshot(frame, "tab-control-" + name(side))) << name(side);
    }
}

}  // namespace
}  // namespace modelyard

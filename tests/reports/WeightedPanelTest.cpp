// The weighted panel: its weight arithmetic, its layout and splitters, and the
// drawing of its cells.
#include "reports/WeightedPanel.h"

#include "kit/KitDialog.h"
#include "kit/KitRecordingDevice.h"
#include "kit/KitSplitter.h"
#include "kit/KitTopWindow.h"
#include "reports/CellControl.h"
#include "support/DialogTemplates.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// The base opens template 9903, the panel member then reads its place from it as child 1, and only
// after that does the constructor body release it. Another child that reads the template must be a
// member too, so that it is built before the release.
class PanelDialog : public KitModalDialog {
public:
    PanelDialog() : KitModalDialog(nullptr, ResId(9903)), panel(this, ResId(1))
    {
        KitResourceManager::instance().releaseResource(*this);
    }

    WeightedPanel panel;
};

struct ChangeLog {
    void onChange(WeightedPanel* panel)
    {
        ++count;
        last = panel;
    }
    int count = 0;
    WeightedPanel* last = nullptr;
};

// The order of the members matters: templates_ must install its source before dialog is built from
// it, and loose takes dialog as its parent. They are destroyed in reverse, so the source goes
// last.
class WeightedPanelTest : public testing::Test {
protected:
    WeightedPanelTest() : templates_(std::string(MODELYARD_TEST_DATA) + "/dialogs") { loose.setUpdating(false); }

    // A panel that is not updated lays nothing out, so its weights stay as set.
    static void setWeights(WeightedPanel& panel, const std::vector<float>& weights)
    {
        // The count comes first, since setWeight on an index without a cell does nothing.
        panel.setCellCount(static_cast<std::int32_t>(weights.size()));
        for (std::size_t i = 0; i < weights.size(); ++i)
            panel.setWeight(static_cast<std::int32_t>(i), weights[i]);
    }
    static std::vector<float> weightsOf(const WeightedPanel& panel)
    {
        std::vector<float> weights;
        for (std::int32_t i = 0; i < panel.cellCount(); ++i)
            weights.push_back(panel.weight(i));
        return weights;
    }

    ScopedDialogTemplates templates_;
    PanelDialog dialog;
    WeightedPanel loose{&dialog, std::uint32_t(0)};
};

TEST_F(WeightedPanelTest, TakesItsPlaceFromTheTemplate)
{
    EXPECT_TRUE(dialog.panel.isShown());
    EXPECT_EQ(dialog.panel.position(), Point16(10, 10));
    EXPECT_EQ(dialog.panel.size(), Size16(400, 100));
    EXPECT_EQ(dialog.panel.cellCount(), 0);
    // Without cells the sum is 0; the share must come out as 0, not as 0 / 0, and an index without
    // a cell gives null.
    EXPECT_EQ(dialog.panel.share(0), 0.0f);
    EXPECT_EQ(dialog.panel.cell(0), nullptr);
    WeightedPanel missing(&dialog, ResId(4));
    EXPECT_FALSE(missing.isShown());
    missing.setCellCount(2);
    EXPECT_EQ(missing.cellCount(), 2);
}

// A new cell's weight is sum * share / (100 - count * share), so the share holds in the total
// after the insertion and the old weights stay untouched. For {40, 60, 100} and one cell of 20
// percent that is 200 * 20 / 80 = 50, and 50 of 250 is 20 percent. A sum of 0 gives nothing to
// scale, so each new cell gets 100.
TEST_F(WeightedPanelTest, InsertedCellsTakeTheirShareOfTheNewTotal)
{
    struct Case {
        const char* name;
        std::vector<float> before;
        std::int32_t position, count;
        float share;
        bool inserted;
        std::vector<float> after;
    };
    // A position equal to the count appends; one beyond it is refused. Two cells of 50 percent
    // would make the divisor 100 - 2 * 50 = 0 and three of 40 would make it negative, so both are
    // refused and the weights stay as they were.
    const Case cases[] = {
        {"into an empty panel", {}, 0, 2, 10, true, {100, 100}},
        {"into weights without a sum", {0, 0}, 2, 1, 10, true, {0, 0, 100}},
        {"two of 5 percent beside 90", {30, 30, 30}, 3, 2, 5, true, {30, 30, 30, 5, 5}},
        {"at position 1", {40, 60, 100}, 1, 1, 20, true, {40, 50, 60, 100}},
        {"at the front", {50, 50}, 0, 1, 50, true, {100, 50, 50}},
        {"negative count", {50, 50}, 0, -1, 10, false, {50, 50}},
        {"position past the end", {50, 50}, 3, 1, 10, false, {50, 50}},
        {"negative position", {50, 50}, -1, 1, 10, false, {50, 50}},
        {"the whole panel", {50, 50}, 0, 2, 50, false, {50, 50}},
        {"more than the whole panel", {50, 50}, 0, 3, 40, false, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWeights(loose, c.before);
        EXPECT_EQ(loose.insertCells(c.position, c.count, c.share), c.inserted);
        EXPECT_EQ(weightsOf(loose), c.after);
        EXPECT_EQ(loose.cellCount(), static_cast<std::int32_t>(c.after.size()));
    }
    setWeights(loose, {30, 30, 30});
    loose.insertCells(0, 2, 5);
    EXPECT_FLOAT_EQ(loose.share(0), 5.0f);
    EXPECT_FLOAT_EQ(loose.share(1), 5.0f);
}

TEST_F(WeightedPanelTest, RemoveSwapAndSetWeight)
{
    setWeights(loose, {10, 20, 30});
    // The controls are remembered to show that a swap moves the cells themselves along with their
    // weights.
    CellControl* first = loose.cell(0);
    CellControl* last = loose.cell(2);
    loose.swapCells(0, 2);
    EXPECT_EQ(weightsOf(loose), (std::vector<float>{30, 20, 10}));
    EXPECT_EQ(loose.cell(0), last);
    EXPECT_EQ(loose.cell(2), first);
    // Equal indices and indices outside 0 to 2 leave the order as it is.
    for (auto [a, b] : {std::pair{0, 0}, std::pair{-1, 1}, std::pair{0, 3}})
        loose.swapCells(a, b);
    EXPECT_EQ(weightsOf(loose), (std::vector<float>{30, 20, 10}));
    EXPECT_FLOAT_EQ(loose.share(1), 20.0f * 100 / 60);

    loose.removeCell(1);
    EXPECT_EQ(weightsOf(loose), (std::vector<float>{30, 10}));
    loose.removeCell(5);
    EXPECT_EQ(loose.cellCount(), 2);
    EXPECT_EQ(loose.splitter(0) != nullptr, true);
    EXPECT_EQ(loose.splitter(1), nullptr);

    loose.setCellCount(0);
    loose.setWeight(0, 5);
    EXPECT_EQ(loose.cellCount(), 0);
}

// Growing adds 2 to a cell and takes them in equal parts from its donors. A cell below 5 is no
// donor: {50, 46, 4} takes both from the 46. With no donor the cell still grows, so {92, 4, 4}
// ends with a sum of 102 and a share of about 92.2. For three cells the limit is 96, and 96 itself
// still grows.
TEST_F(WeightedPanelTest, GrowingAndShrinkingMoveShareBetweenTheCells)
{
    struct Case {
        const char* name;
        bool grow;
        std::vector<float> before;
        std::int32_t cell;
        std::vector<float> after;
    };
    // Weights summing to 100 are shares; the steps are 2 percent, the minimum 5.
    const Case cases[] = {
        {"grow, spread over both donors", true, {50, 30, 20}, 0, {52, 29, 19}},
        {"grow at the limit of 100 - 2 (n - 1)", true, {96, 2, 2}, 0, {98, 2, 2}},
        {"grow beyond the limit", true, {97, 1.5f, 1.5f}, 0, {97, 1.5f, 1.5f}},
        {"grow, only one donor", true, {50, 46, 4}, 0, {52, 44, 4}},
        {"grow without donors", true, {92, 4, 4}, 0, {94, 4, 4}},
        {"shrink, spread over both takers", false, {50, 30, 20}, 0, {48, 31, 21}},
        {"shrink below the minimum", false, {4, 48, 48}, 0, {4, 48, 48}},
        {"shrink, a cell above 100 - 2 n takes nothing", false, {5.5f, 94.5f, 0}, 0, {3.5f, 94.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWeights(loose, c.before);
        // Shrinking tests the minimum before the step, so 5.5 may end at 3.5. In that case 94.5
        // lies above 100 - 2 * 3 = 94, so the third cell takes both percent.
        if (c.grow)
            loose.growCell(c.cell);
        else
            loose.shrinkCell(c.cell);
        std::vector<float> after = weightsOf(loose);
        ASSERT_EQ(after.size(), c.after.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_NEAR(after[i], c.after[i], 1e-4) << "cell " << i;
    }
    // Going from three weighted cells to two leaves both at weight 0: the old weights are not
    // carried over.
    loose.setCellCount(2);  // no weights yet: nothing to share
    loose.growCell(0);
    EXPECT_EQ(weightsOf(loose), (std::vector<float>{0, 0}));
}

TEST_F(WeightedPanelTest, LayoutSharesTheWidthByWeight)
{
    WeightedPanel& panel = dialog.panel;
    panel.setCellCount(4);
    const CellMetrics& m = CellControl::metrics();
    std::int32_t inner = 400 - 2 * m.margin;
    std::int32_t innerHeight = 100 - 2 * m.gap;
    // No weights: equal cells, and the weights now add up to the panel's width.
    EXPECT_FLOAT_EQ(panel.weightSum(), 400.0f);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(panel.cell(i)->position(), Point16(static_cast<std::int16_t>(m.margin + i * (inner / 4)), m.gap));
        EXPECT_EQ(panel.cell(i)->size(), Size16(static_cast<std::int16_t>(inner / 4), static_cast<std::int16_t>(innerHeight)));
        EXPECT_EQ(panel.cell(i)->isFirst(), i == 0);
        EXPECT_EQ(panel.cell(i)->isLast(), i == 3);
        EXPECT_FLOAT_EQ(panel.share(i), 25.0f);
    }
    KitSplitter& bar = *panel.splitter(1);
    // The splitter sits where cell 2 begins, two cell widths after the left margin. Its height
    // drops the part of a row left at the bottom: an inner height of 90 with a pitch of 20 would
    // give 80.
    std::int16_t boundary = static_cast<std::int16_t>(m.margin + 2 * (inner / 4));
    EXPECT_EQ(bar.splitPosition(), boundary);
    EXPECT_EQ(bar.size(), Size16(m.margin, static_cast<std::int16_t>(innerHeight - innerHeight % m.rowPitch)));
    // A drag must leave each neighbour two margins of width: the area starts that far into cell 1
    // and ends that far before the last pixel of cell 2, hence the - 1.
    EXPECT_EQ(bar.dragArea().getLeft(), panel.cell(1)->position().getX() + 2 * m.margin);
    EXPECT_EQ(bar.dragArea().getRight(), boundary + inner / 4 - 1 - 2 * m.margin);

    // Weights of 300, 100, 100 and 100 make the first cell about three times as wide as the
    // second; asking for more than twice leaves room for rounding.
    panel.setWeight(0, 300);
    EXPECT_GT(panel.cell(0)->size().getWidth(), panel.cell(1)->size().getWidth() * 2);
}

TEST_F(WeightedPanelTest, UpdatingOffWaitsForTheSwitchBack)
{
    WeightedPanel& panel = dialog.panel;
    panel.setUpdating(false);
    panel.setCellCount(2);
    // The cells exist at once, but their equal weights come from the layout, which waits for
    // setUpdating(true).
    EXPECT_EQ(panel.weightSum(), 0.0f);
    panel.setUpdating(true);
    EXPECT_FLOAT_EQ(panel.weightSum(), 400.0f);
    EXPECT_EQ(panel.cell(0)->size().getWidth(), panel.cell(1)->size().getWidth());
    EXPECT_FLOAT_EQ(panel.share(1), 50.0f);
}

TEST_F(WeightedPanelTest, ASplitterDragSharesItsTwoCellsAnew)
{
    WeightedPanel& panel = dialog.panel;
    ChangeLog log;
    // The swap returns the handler set before, here none. It happens ahead of setCellCount, so the
    // count of 1 below also shows that changing the number of cells reports nothing.
    EXPECT_FALSE(panel.swapChangeHandler(Delegate::to<&ChangeLog::onChange>(&log)).isSet());
    panel.setCellCount(3);
    KitSplitter& bar = *panel.splitter(0);
    CellControl& left = *panel.cell(0);
    std::int32_t pair = left.size().getWidth() + panel.cell(1)->size().getWidth();
    float third = panel.share(2);
    std::int16_t target = static_cast<std::int16_t>(left.position().getX() + left.size().getWidth() - 30);
    bar.dragTo(target);
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.last, &panel);
    EXPECT_NEAR(left.size().getWidth(), target - left.position().getX(), 1);
    EXPECT_NEAR(left.size().getWidth() + panel.cell(1)->size().getWidth(), pair, 1);
    EXPECT_NEAR(panel.share(2), third, 0.01);
    EXPECT_EQ(bar.splitPosition(), target);

    // Dragged to the very left of its left cell, that cell gets no weight.
    bar.setDragArea(Rect16(0, 0, 399, 99));
    bar.dragTo(left.position().getX());
    EXPECT_EQ(panel.weight(0), 0.0f);
    EXPECT_EQ(left.size().getWidth(), 0);
}

TEST_F(WeightedPanelTest, ASplitterBetweenTwoCellsWithoutWeightLeavesThemWithout)
{
    WeightedPanel& panel = dialog.panel;
    panel.setCellCount(3);
    panel.setWeight(0, 0);
    panel.setWeight(1, 0);
    // The drag must meet a pair with neither width nor weight to divide. Moving the bar by 40
    // pixels may not create weight, and cell 2 keeps the whole share.
    ASSERT_EQ(panel.cell(0)->size().getWidth(), 0);
    KitSplitter& bar = *panel.splitter(0);
    bar.setDragArea(Rect16(0, 0, 399, 99));
    bar.dragTo(static_cast<std::int16_t>(panel.cell(0)->position().getX() + 40));
    EXPECT_EQ(panel.weight(0), 0.0f);
    EXPECT_EQ(panel.weight(1), 0.0f);
    EXPECT_FLOAT_EQ(panel.share(2), 100.0f);
}

TEST_F(WeightedPanelTest, CellsDrawRuledRowsWithTheirLabels)
{
    CellControl cell(&dialog, std::uint32_t(0));
    const CellMetrics& m = CellControl::metrics();
    // The height is half a gap plus two full rows. The labels are set in reverse to show that the
    // index, not the order of the calls, picks the row.
    cell.setSize(Size16(80, static_cast<std::int16_t>(m.gap / 2 + 2 * m.rowPitch)));
    cell.setFirst(true);
    cell.setLabel(1, KitString("Type"));
    cell.setLabel(0, KitString("Name"));
    KitRecordingDevice device;
    cell.paint(device);
    std::string golden = readTextFile(std::string(MODELYARD_TEST_DATA) + "/cell.rec");
    EXPECT_EQ(device.dump(), golden);

    CellControl low(&dialog, std::uint32_t(0));
    // One pixel short of a full row, so no line may be drawn.
    low.setSize(Size16(80, static_cast<std::int16_t>(m.gap / 2 + m.rowPitch - 1)));
    KitRecordingDevice nothing;
    low.paint(nothing);
    EXPECT_EQ(nothing.dump().find("line"), std::string::npos) << nothing.dump();
}

TEST_F(WeightedPanelTest, CellsShareTheirRowMetrics)
{
    const CellMetrics& m = CellControl::metrics();
    EXPECT_GE(m.margin, 2);
    EXPECT_GE(m.gap, 1);
    EXPECT_EQ(m.rowPitch, m.textHeight + m.gap);
    CellControl cell(&dialog, std::uint32_t(0));
    KitFont original = cell.font();
    KitFont large = original;
    large.setSize(Size16(0, 40));
    std::int16_t before = m.textHeight;
    EXPECT_EQ(cell.setFont(large), original);
    EXPECT_GT(CellControl::metrics().textHeight, before);
    // The metrics are static: a font set on one cell changes them for every cell, so the original
    // is put back for tests that follow in the same process.
    cell.setFont(original);
    EXPECT_EQ(CellControl::metrics().textHeight, before);
}

}  // namespace
}  // namespace modelyard

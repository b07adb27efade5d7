/*
 * Divides a panel's width among a row of cells in proportion to their weights, with a splitter
 * between neighbours. The weights are the lasting state: changes to them end in layout, which
 * derives cell and splitter positions from them, and dragging a splitter is turned back into
 * weights. Changing the number of cells recreates the controls through rebuild before layout runs.
 * Layout also rescales the weights to the panel width, so their ratios matter rather than their
 * absolute values.
 */
#include "reports/WeightedPanel.h"

#include "kit/KitSplitter.h"
#include "reports/CellControl.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace modelyard {
namespace {

constexpr std::uint32_t uprightSplitter = 0x1000;

}  // namespace

WeightedPanel::WeightedPanel(KitWindow* parent, ResId id) : KitControlWindow(parent, id, KitControlKind::weightedPanel)
{
    initialise();
}

WeightedPanel::WeightedPanel(KitWindow* parent, std::uint32_t style) : KitControlWindow(parent, style)
{
    initialise();
}

WeightedPanel::~WeightedPanel() = default;

void WeightedPanel::initialise()
{
    setBackground(KitBrush(KitColour(KitColour::white)));
}

// Returns the previous handler, so the caller can put it back later.
Delegate WeightedPanel::swapChangeHandler(Delegate handler)
{
    return std::exchange(changeHandler_, handler);
}

// layout does nothing while updating is off, so switching it on has to catch up with the changes
// made meanwhile.
void WeightedPanel::setUpdating(bool on)
{
    setUpdateMode(on);
    if (on)
        layout();
}

void WeightedPanel::sumWeights()
{
    weightSum_ = std::accumulate(weights_.begin(), weights_.end(), 0.0f);
}

// A negative count gives an empty panel. The zero weights are a signal to layout, which replaces
// an all-zero set with equal ones.
void WeightedPanel::setCellCount(std::int32_t n)
{
    weights_.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
    sumWeights();
    rebuild();
    layout();
}

bool WeightedPanel::insertCells(std::int32_t position, std::int32_t count, float share)
{
    // New cells of the whole panel or more would leave the others nothing, and
    // the weight of such a share has no value.
    if (count < 0 || position < 0 || position > cellCount() || count * share >= 100.0f)
        return false;
    sumWeights();
    // Solves for the weight that gives each new cell the wanted percentage of the enlarged total.
    // One cell of 25 percent in a sum of 300 gets 25 * 300 / 75 = 100, which is 25 percent of 400.
    // With no weight present, the new cells just get 100 each.
    float weight = weightSum_ == 0.0f ? 100.0f : share * weightSum_ / (100.0f - static_cast<float>(count) * share);
    weights_.insert(weights_.begin() + position, static_cast<std::size_t>(count), weight);
    sumWeights();
    rebuild();
    layout();
    return true;
}

// The other weights stay as they are, so the freed width goes to the remaining cells in
// proportion.
void WeightedPanel::removeCell(std::int32_t index)
{
    if (!isIndex(index))
        return;
    weights_.erase(weights_.begin() + index);
    sumWeights();
    rebuild();
    layout();
}

// Each control moves along with its weight, so nothing is rebuilt and the cells keep their state;
// layout then renews the first and last marks.
void WeightedPanel::swapCells(std::int32_t a, std::int32_t b)
{
    if (!isIndex(a) || !isIndex(b) || a == b)
        return;
    std::swap(weights_[static_cast<std::size_t>(a)], weights_[static_cast<std::size_t>(b)]);
    std::swap(cells_[static_cast<std::size_t>(a)], cells_[static_cast<std::size_t>(b)]);
    layout();
}

// The value competes with weights that layout has already scaled to the panel width, so it acts as
// a share of that width rather than as a percentage.
void WeightedPanel::setWeight(std::int32_t index, float weight)
{
    if (!isIndex(index))
        return;
    weights_[static_cast<std::size_t>(index)] = weight;
    sumWeights();
    layout();
}

// The result is a percentage, and 0 for a bad index or while no cell has weight.
float WeightedPanel::share(std::int32_t index) const
{
    if (!isIndex(index) || weightSum_ == 0.0f)
        return 0.0f;
    return weights_[static_cast<std::size_t>(index)] * 100.0f / weightSum_;
}

float WeightedPanel::weight(std::int32_t index) const
{
    return isIndex(index) ? weights_[static_cast<std::size_t>(index)] : 0.0f;
}

CellControl* WeightedPanel::cell(std::int32_t index) const
{
    return isIndex(index) ? cells_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Splitter i stands between cells i and i + 1, so the last cell has none.
KitSplitter* WeightedPanel::splitter(std::int32_t index) const
{
    return index >= 0 && index + 1 < cellCount() ? splitters_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Refuses when the others would have less than about 2 percent each: with three cells, a cell
// above 96 percent grows no more. Only cells of at least minimumShare give up width.
void WeightedPanel::growCell(std::int32_t index)
{
    std::int32_t n = cellCount();
    if (!isIndex(index) || weightSum_ <= 0.0f || share(index) > 100.0f - 2.0f * static_cast<float>(n - 1))
        return;
    std::vector<std::int32_t> donors;
    for (std::int32_t other = 0; other < n; ++other) {
        if (other != index && share(other) >= minimumShare)
            donors.push_back(other);
    }
    // The old total is kept because all the steps are fractions of it, while the weights change
    // one after another.
    float sum = weightSum_;
    float& grown = weights_[static_cast<std::size_t>(index)];
    grown = (grown / sum + growStep) * sum;
    for (std::int32_t donor : donors) {
        float& w = weights_[static_cast<std::size_t>(donor)];
        // The donors split spreadStep evenly. Without donors the loop does not run, so there is no
        // division by zero.
        w = static_cast<float>((w / sum - spreadStep / static_cast<double>(donors.size())) * sum);
    }
    sumWeights();
    layout();
}

// The counterpart of growCell: a cell below minimumShare is left alone, and cells that already
// hold nearly everything take nothing. With three cells, the limit for a taker is 94 percent.
void WeightedPanel::shrinkCell(std::int32_t index)
{
    std::int32_t n = cellCount();
    if (!isIndex(index) || weightSum_ <= 0.0f || share(index) < minimumShare)
        return;
    std::vector<std::int32_t> takers;
    for (std::int32_t other = 0; other < n; ++other) {
        if (other != index && share(other) <= 100.0f - 2.0f * static_cast<float>(n))
            takers.push_back(other);
    }
    float sum = weightSum_;
    float& shrunk = weights_[static_cast<std::size_t>(index)];
    shrunk = (shrunk / sum - growStep) * sum;
    for (std::int32_t taker : takers) {
        float& w = weights_[static_cast<std::size_t>(taker)];
        w = static_cast<float>((w / sum + spreadStep / static_cast<double>(takers.size())) * sum);
    }
    sumWeights();
    layout();
}

void WeightedPanel::setFont(const KitFont& font)
{
    KitOutputDevice::setFont(font);
    for (const auto& c : cells_)
        c->setFont(font);
}

// Destroys all cells and splitters and makes new ones, so pointers obtained from cell or splitter
// before this call are no longer valid. The weights must already have their new count.
void WeightedPanel::rebuild()
{
    cells_.clear();
    splitters_.clear();
    std::int32_t n = cellCount();
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        auto bar = std::make_unique<KitSplitter>(this, uprightSplitter);
        bar->setSplitHandler(Delegate::to<&WeightedPanel::onSplitterMoved>(this));
        bar->show();
        splitters_.push_back(std::move(bar));
    }
    for (std::int32_t i = 0; i < n; ++i) {
        auto c = std::make_unique<CellControl>(this, std::uint32_t(0));
        c->setHelpText(helpText());
        c->setFont(font());
        c->setFirst(i == 0);
        c->setLast(i == n - 1);
        c->show();
        cells_.push_back(std::move(c));
    }
}

void WeightedPanel::layout()
{
    Size16 panel = size();
    if (!updateMode() || panel.getWidth() == 0 || panel.getHeight() == 0 || weights_.empty())
        return;
    // Placing the splitters below can report moves; onSplitterMoved ignores them while this is
    // set, so they do not alter the weights.
    layingOut_ = true;
    sumWeights();
    if (weightSum_ == 0.0f) {
        std::fill(weights_.begin(), weights_.end(), 1.0f);
        sumWeights();
    }
    // Makes the weights add up to the panel width: 1 and 3 on a panel 400 wide become 100 and 300.
    // Ratios are unchanged.
    float scale = static_cast<float>(panel.getWidth()) / weightSum_;
    for (float& w : weights_)
        w *= scale;
    sumWeights();

    const CellMetrics& m = CellControl::metrics();
    std::int32_t innerWidth = panel.getWidth() - 2 * m.margin;
    std::int32_t innerHeight = panel.getHeight() - 2 * m.gap;
    // Rounded down to whole rows: a height of 205 with a pitch of 20 gives 200.
    std::int32_t rowsHeight = innerHeight - innerHeight % m.rowPitch;
    std::int32_t x = m.margin;
    std::size_t n = weights_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Truncation can leave a few units free at the right: three equal cells in 100 take 33
        // each.
        auto width = static_cast<std::int32_t>(static_cast<float>(innerWidth) * weights_[i] / weightSum_);
        CellControl& c = *cells_[i];
        c.setPosSize(Point16(static_cast<std::int16_t>(x), m.gap),
                     Size16(static_cast<std::int16_t>(width), static_cast<std::int16_t>(innerHeight)));
        c.setFirst(i == 0);
        c.setLast(i + 1 == n);
        x += width;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const CellControl& left = *cells_[i];
        const CellControl& right = *cells_[i + 1];
        auto boundary = static_cast<std::int16_t>(left.position().getX() + left.size().getWidth());
        KitSplitter& bar = *splitters_[i];
        bar.setPosSize(Point16(boundary, m.gap), Size16(m.margin, static_cast<std::int16_t>(rowsHeight)));
        bar.setSplitPosition(boundary);
        // The drag area stays two margins inside the outer edges of the pair, so neither cell can
        // be dragged to nothing.
        std::int32_t areaLeft = left.position().getX() + 2 * m.margin;
        std::int32_t areaRight = right.position().getX() + right.size().getWidth() - 1 - 2 * m.margin;
        // For a very narrow pair the left limit could pass the right one; the smaller value keeps
        // the rectangle from being inverted.
        areaLeft = std::min(areaLeft, areaRight);
        bar.setDragArea(Rect16(static_cast<std::int16_t>(areaLeft), 0, static_cast<std::int16_t>(areaRight),
                               static_cast<std::int16_t>(rowsHeight - 1)));
        bar.show();
    }
    layingOut_ = false;
    invalidate();
}

void WeightedPanel::onResize()
{
    KitControlWindow::onResize();
    layout();
}

// Redistributes the weight of the two neighbouring cells only. Their sum is kept, so the shares of
// the other cells stay the same.
long WeightedPanel::onSplitterMoved(KitSplitter* moved)
{
    if (layingOut_)
        return 0;
    auto found = std::find_if(splitters_.begin(), splitters_.end(), [&](const auto& bar) { return bar.get() == moved; });
    if (found == splitters_.end())
        return 0;
    auto i = static_cast<std::size_t>(found - splitters_.begin());
    std::int16_t p = moved->splitPosition();
    Rect16 area = moved->dragArea();
    if (!area.contains(Point16(p, area.getTop())))
        return 0;
    const CellControl& left = *cells_[i];
    auto total = static_cast<float>(left.size().getWidth() + cells_[i + 1]->size().getWidth());
    float pair = weights_[i] + weights_[i + 1];
    // Two cells without weight or without width keep no weight; a position
    // outside the two cells counts as their edge.
    float scale = pair > 0.0f && total > 0.0f ? total / pair : 1.0f;
    // With widths 120 and 80 and weights 60 and 40, the scale is 2; a splitter 50 from the left
    // edge gives weights 25 and 75.
    float leftWidth = std::clamp(static_cast<float>(p - left.position().getX()), 0.0f, total);
    weights_[i] = leftWidth / scale;
    weights_[i + 1] = (total - leftWidth) / scale;
    sumWeights();
    layout();
    // Called after layout, so the handler finds the new weights and positions in place.
    changeHandler_.invoke(this);
    return 0;
}

}  // namespace modelyard

#pragma once
// WeightedPanel: a row of cells that share the panel's width by weight, with
// splitters between them.

#include "kit/Delegate.h"
#include "kit/KitFont.h"
#include "kit/KitWindow.h"
#include "kit/ResId.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class CellControl;
class KitSplitter;

// Each cell's width is proportional to its weight; the share of a cell is its
// weight in percent of the sum. The user drags the splitters; the owner grows
// or shrinks a cell by a step and reads the shares back.
class WeightedPanel : public KitControlWindow {
public:
    // Fractions of the whole: what a cell gains when it grows, and what its
    // donors give up between them (or the takers get when it shrinks).
    static constexpr float growStep = 0.02f;
    static constexpr double spreadStep = 0.02;
    // A cell below this share (percent) neither shrinks nor gives up share.
    static constexpr float minimumShare = 5.0f;

    WeightedPanel(KitWindow* parent, ResId id);
    WeightedPanel(KitWindow* parent, std::uint32_t style);
    ~WeightedPanel() override;
    WeightedPanel(const WeightedPanel&) = delete;
    WeightedPanel& operator=(const WeightedPanel&) = delete;

    // Called with the panel after the user moved a splitter.
    Delegate swapChangeHandler(Delegate handler);
    // Off while many cells are added; on lays the panel out again.
    void setUpdating(bool on);

    // n cells of weight 0 (laid out equally).
    void setCellCount(std::int32_t n);
    // Count cells at the position (0 to cellCount), each taking the share
    // (percent) of the new total. Nothing for a bad position or count, or when
    // the new cells would take the whole panel or more.
    bool insertCells(std::int32_t position, std::int32_t count, float share);
    void removeCell(std::int32_t index);
    void swapCells(std::int32_t a, std::int32_t b);
    void setWeight(std::int32_t index, float weight);
    // Percent; 0 without weights.
    float share(std::int32_t index) const;
    float weight(std::int32_t index) const;
    float weightSum() const { return weightSum_; }
    std::int32_t cellCount() const { return static_cast<std::int32_t>(weights_.size()); }
    CellControl* cell(std::int32_t index) const;
    KitSplitter* splitter(std::int32_t index) const;
    void growCell(std::int32_t index);
    void shrinkCell(std::int32_t index);

    // The panel's font; each cell gets a copy.
    void setFont(const KitFont& font);

    void layout();
    void onResize() override;

private:
    void initialise();
    bool isIndex(std::int32_t index) const { return index >= 0 && index < cellCount(); }
    void sumWeights();
    void rebuild();
    long onSplitterMoved(KitSplitter* moved);

    std::vector<float> weights_;
    std::vector<std::unique_ptr<CellControl>> cells_;
    std::vector<std::unique_ptr<KitSplitter>> splitters_;
    bool layingOut_ = false;
    float weightSum_ = 0;
    Delegate changeHandler_;
};

}  // namespace modelyard

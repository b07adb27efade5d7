#pragma once
// CellControl: one cell of a weighted panel, text rows in ruled boxes.

#include "kit/KitFont.h"
#include "kit/KitString.h"
#include "kit/KitWindow.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace modelyard {

class KitOutputDevice;

// The row measures every cell shares, in pixels: taken from the font of the
// first cell made, and again whenever a cell gets another font.
struct CellMetrics {
    // Half the font's average character width, at least 2.
    std::int16_t margin = 2;
    // The font's height and its leading.
    std::int16_t textHeight = 0;
    // A sixth of the text height, at least 1.
    std::int16_t gap = 1;
    std::int16_t rowPitch = 1;
};

class CellControl : public KitWindow {
public:
    CellControl(KitWindow* parent, std::uint32_t style);

    static const CellMetrics& metrics();

    // Keeps a copy that fills behind its text with the window colour; returns
    // the previous font.
    KitFont setFont(const KitFont& font);
    void setLabel(std::uint16_t row, const KitString& text);
    // None for a row without a label.
    const KitString* label(std::uint16_t row) const;
    void setFirst(bool first) { isFirst_ = first; }
    void setLast(bool last) { isLast_ = last; }
    bool isFirst() const { return isFirst_; }
    bool isLast() const { return isLast_; }

    // Draws the rows on a device: the cell itself when it paints, a recording
    // device in tests. Positions are the cell's pixels, converted to the
    // device's logical units.
    void paint(KitOutputDevice& device) const;

    void onPaint(const Rect16& rect) override;
    void onResize() override;

private:
    void measure();

    bool isFirst_ = false;
    bool isLast_ = false;
    std::vector<std::optional<KitString>> labels_;
};

}  // namespace modelyard

#pragma once
// Caret: the text cursor that keeps the pixels under it and puts them back.

#include "kit/KitBitmap.h"
#include "kit/KitCaret.h"

namespace modelyard {

// Drawn as a one-pixel line at the left edge of its rectangle in colour code 0;
// the whole rectangle is saved first and restored on erase, so whatever lies
// under the caret survives it. A copy starts with nothing saved.
class Caret : public KitCaret {
public:
    Caret() = default;
    Caret(const Caret& other) : KitCaret(other) {}
    Caret& operator=(const Caret&) = delete;
    ~Caret() override;

protected:
    void draw() override;
    void erase() override;

private:
    // The caret's rectangle in the window's logical units.
    Rect16 logicalRect() const;

    KitBitmap saved_;
};

}  // namespace modelyard

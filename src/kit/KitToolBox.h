#pragma once
// KitToolBox: the tool bar, a row (or rows) of image buttons with spaces,
// separators and line breaks.

#include "kit/KitBitmap.h"
#include "kit/KitControl.h"

#include <cstdint>

namespace modelyard {

// The item kinds as the program numbers them.
enum class KitToolItemKind : std::uint8_t { button = 1, space = 2, separator = 3, lineBreak = 4 };

// Items are laid out from the left in rows; a line break starts the next
// row. The natural size holds every row. Buttons are as large as their image
// and a frame (at least 22 x 22 pixels).
//
// Events: select (a button was clicked), highlight (the pointer rests on a
// button), highlight start and end (the pointer enters and leaves the bar).
// Handlers receive the tool box; currentItemId() names the button. A handler
// may delete the tool box.
class KitToolBox : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::toolBox;
    static constexpr std::uint16_t npos = 0xFFFF;

    KitToolBox(KitWindow* parent, std::uint32_t style);
    KitToolBox(KitWindow* parent, ResId id);
    ~KitToolBox() override;

    void appendButton(std::uint16_t id, const KitBitmap& image, const KitString& helpText);
    void appendSpace();
    void appendSeparator();
    // Before the item at the position (at the end for npos).
    void insertLineBreak(std::uint16_t position);
    void removeAt(std::uint16_t position);
    void clear();

    std::uint16_t itemCount() const;
    KitToolItemKind itemKind(std::uint16_t position) const;
    // 0 for items that are not buttons.
    std::uint16_t itemId(std::uint16_t position) const;
    // The first button with the id, or npos.
    std::uint16_t itemPosition(std::uint16_t id) const;
    // In the bar's pixels; empty beyond the end.
    Rect16 itemRect(std::uint16_t position) const;
    KitString helpText(std::uint16_t id) const;
    Size16 naturalSize() const;
    // The bar sits at the top edge of its parent (the default), or wherever
    // the program puts it.
    void setAlignedAtTop(bool top);
    bool isAlignedAtTop() const;

    void enableItem(std::uint16_t id, bool enabled = true);
    bool isItemEnabled(std::uint16_t id) const;
    void checkItem(std::uint16_t id, bool checked = true);
    bool isItemChecked(std::uint16_t id) const;

    Delegate setSelectHandler(Delegate handler);
    Delegate setHighlightHandler(Delegate handler);
    Delegate setHighlightStartHandler(Delegate handler);
    Delegate setHighlightEndHandler(Delegate handler);
    std::uint16_t currentItemId() const;

    // As the user: clicks an enabled button (answers the handler's result, 0
    // when it cannot be clicked); rests the pointer on a button; enters and
    // leaves the bar.
    long clickItem(std::uint16_t id);
    void pointAt(std::uint16_t id);
    void pointerEnters();
    void pointerLeaves();

    struct Items;

private:
    void setUp();
    void layout();
    long dispatch(const Delegate& handler);

    std::unique_ptr<Items> items_;
};

}  // namespace modelyard

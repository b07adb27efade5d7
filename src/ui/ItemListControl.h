#pragma once
// ItemListControl and ItemListRow: the program's own list of rows, each with an
// optional image and a text, any number of them selected, with its scroll bars.

#include "foundation/ObjectBase.h"
#include "kit/Delegate.h"
#include "kit/KitInput.h"
#include "kit/KitString.h"
#include "kit/KitWindow.h"
#include "kit/Rect16.h"
#include "kit/ResId.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class ItemListControl;
class KitBitmap;
class KitOutputDevice;
class KitScrollBar;

// One row: the caller's data (never owned), a copy of the text, an image (never
// owned) and an indent level. Derived rows may draw themselves otherwise.
class ItemListRow : public ObjectBase {
public:
    ItemListRow() = default;
    ItemListRow(void* data, const KitString& text, const KitBitmap* image = nullptr, std::uint16_t level = 0);
    ItemListRow(void* data, const KitString& text, std::uint16_t level);

    // The row is as wide as the list (30000); its height is measured on first
    // use and kept.
    virtual Size16 size(const ItemListControl& list);
    virtual void draw(const ItemListControl& list, KitOutputDevice& device);
    virtual void drawFocus(ItemListControl& list, KitOutputDevice& device, bool on);

    void* data() const { return data_; }
    void setData(void* data) { data_ = data; }
    const KitString& text() const { return text_; }
    void setText(const KitString& text) { text_ = text; }
    const KitBitmap* image() const { return image_; }
    void setImage(const KitBitmap* image) { image_ = image; }
    std::uint16_t level() const { return level_; }
    void setLevel(std::uint16_t level) { level_ = level; }
    // Without a repaint.
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    std::uint16_t top() const { return top_; }
    void setTop(std::uint16_t top) { top_ = top; }
    // 0 until measured.
    std::uint16_t height() const { return height_; }

protected:
    // A derived row that measures itself keeps its height here (0: measure again).
    void setHeight(std::uint16_t height) { height_ = height; }
    // Where the text starts, and the band that is highlighted and framed.
    std::int16_t textLeft(const ItemListControl& list) const;
    Rect16 textArea(const ItemListControl& list) const;

private:
    void* data_ = nullptr;
    KitString text_;
    const KitBitmap* image_ = nullptr;
    std::uint16_t level_ = 0;
    bool selected_ = false;
    std::uint16_t height_ = 0;
    std::uint16_t top_ = 0;
};

// Rows are stacked from y = 0 in list coordinates, each 30000 pixels wide; the
// scroll bars (siblings of the list in its parent, along its right and bottom
// edges) move the drawing origin, so drawing uses list coordinates. Row indices
// are 16-bit and npos means none, or the end.
//
// Programmatic changes raise no event; the user's clicks and keys raise the
// events below, each invoked with the list as argument. Every swap stores the
// new handler of its event and returns the previous one.
class ItemListControl : public KitControlWindow {
public:
    static constexpr std::uint16_t npos = 0xFFFF;
    static constexpr std::int16_t listWidth = 30000;
    // The most rows a list holds; adding one more answers false.
    static constexpr std::uint16_t maxRows = 0xFFFE;

    // The compare callback of the sorted insertions: a negative answer places
    // the new row before the existing one.
    using Compare = std::int32_t (*)(const void* newData, const void* rowData, void* arguments);

    ItemListControl(KitWindow* parent, ResId id);
    ItemListControl(KitWindow* parent, std::uint32_t style);
    ~ItemListControl() override;
    ItemListControl(const ItemListControl&) = delete;
    ItemListControl& operator=(const ItemListControl&) = delete;

    // Adding rows; each answers true, or false when the list is full.
    bool insertRow(void* data, const KitString& text, std::uint16_t position = npos);
    bool insertRowWithTag(void* data, const KitString& text, const KitBitmap* image, std::uint16_t position = npos);
    bool insertRowSorted(void* data, const KitString& text, Compare compare, void* arguments = nullptr);
    bool insertRowWithTagSorted(void* data, const KitString& text, const KitBitmap* image, Compare compare,
                                void* arguments = nullptr);
    // Takes the row (the table control passes rows of its own class).
    bool insertRowObject(ItemListRow* row, std::uint16_t position);
    std::uint16_t sortedPosition(const void* data, Compare compare, void* arguments) const;

    // The first such row is removed; nothing when there is none.
    void removeRowOfData(const void* data);
    void removeRowOfText(const KitString& text);
    void removeRowAt(std::uint16_t index);
    void clear();

    std::uint16_t rowCount() const { return static_cast<std::uint16_t>(rows_.size()); }
    // None (or empty) past the end.
    ItemListRow* rowObjectAt(std::uint16_t index) const;
    void* dataAt(std::uint16_t index) const;
    KitString textAt(std::uint16_t index) const;
    ItemListRow* findRowByData(const void* data) const;
    ItemListRow* findRowByText(const KitString& text) const;
    std::uint16_t rowOfData(const void* data) const;
    std::uint16_t rowOfText(const KitString& text) const;

    // Selection by program: only that row changes, and no event is raised.
    void setRowSelectedOf(const void* data, bool selected);
    void setRowSelectedOfText(const KitString& text, bool selected);
    void setRowSelectedAt(std::uint16_t index, bool selected);
    void deselectAll();
    std::uint16_t selectedCount() const;
    // Of the n-th selected row in display order: npos, empty or none when there is none.
    std::uint16_t selectedRow(std::uint16_t n) const;
    KitString selectedText(std::uint16_t n) const;
    void* selectedData(std::uint16_t n) const;
    bool isRowSelected(std::uint16_t index) const;
    bool isDataSelected(const void* data) const;
    bool isTextSelected(const KitString& text) const;

    // The current row carries the focus frame; the anchor starts range selections.
    std::uint16_t currentIndex() const { return currentIndex_; }
    ItemListRow* current() const { return current_; }
    std::uint16_t anchorRow() const { return anchorRow_; }
    std::uint16_t topIndex() const { return topIndex_; }
    const KitString& typeAheadText() const { return typeAheadText_; }

    Delegate swapSelectHandler(Delegate handler);
    Delegate swapDoubleClickHandler(Delegate handler);
    Delegate swapContextMenuHandler(Delegate handler);
    Delegate swapReturnHandler(Delegate handler);
    Delegate swapKeyHandlerA(Delegate handler);  // insert
    Delegate swapKeyHandlerD(Delegate handler);  // delete
    Delegate swapCutHandler(Delegate handler);
    Delegate swapCopyHandler(Delegate handler);
    Delegate swapPasteHandler(Delegate handler);
    // The scroll handler of any scroll bar.
    static Delegate swapScrollBarHandler(KitScrollBar& bar, Delegate handler);

    // What the latest event concerned.
    std::uint16_t eventRow() const { return eventRow_; }
    ItemListRow* eventItem() const { return eventItem_; }
    // Screen pixels.
    Point16 menuPoint() const { return menuPoint_; }
    const MouseInput& lastMouseEvent() const { return lastMouseEvent_; }

    std::uint16_t indentPerLevel() const { return indentPerLevel_; }
    void setIndentPerLevel(std::uint16_t pixels) { indentPerLevel_ = pixels; }

    // The bars go with the list.
    void show(bool visible = true);
    void hide() { show(false); }
    void enable(bool enabled = true);
    void disable() { enable(false); }

    KitScrollBar& horizontalBar() const { return *horizontalBar_; }
    KitScrollBar& verticalBar() const { return *verticalBar_; }

    // Geometry, in list coordinates.
    Rect16 rowRect(const ItemListRow* row);
    std::uint16_t rowAtPoint(Point16 point);
    std::uint16_t totalHeight() const { return totalHeight_; }
    std::uint16_t rowsInView() const { return rowsInView_; }
    std::uint16_t rowsPerPage() const { return rowsPerPage_; }
    // The height of a short reference text in the list's font.
    std::int16_t referenceTextHeight() const;
    // The right edge of the part in view.
    std::int16_t viewRight() const;

    void markRowsStale(std::uint16_t index);
    void layoutRows();
    void updateLayout();

    // Draws the part of the list in the rectangle (list coordinates) on a device:
    // the list itself when it paints, a recording device in tests.
    void paint(KitOutputDevice& device, const Rect16& rect);
    void repaintRow(std::uint16_t index, ItemListRow* row);
    void drawFocusFrame(KitOutputDevice& device, const Rect16& rect, bool on);
    void drawEmptyFocusFrame(KitOutputDevice& device, bool on);
    const Rect16& focusFrame() const { return focusFrame_; }

    void onPaint(const Rect16& rect) override;
    void onResize() override;
    void onMove() override;
    void onMouseDown(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    void onKeyInput(const KeyInput& input) override;
    void onFocusGained() override;
    void onFocusLost() override;

    std::uint16_t typeAheadChar(char character);
    std::uint16_t typeAheadSearch(std::uint32_t start) const;

protected:
    // On the control of a kind of its own in the parent's template.
    ItemListControl(KitWindow* parent, ResId id, KitControlKind kind);

    // The selection mode of a button event: the event's own, else from the
    // keys held (Ctrl toggles 6, Shift selects a range 10, both extend 2).
    static std::uint16_t selectionMode(const MouseInput& input);

private:
    struct SelectionStep {
        bool state = true;
        std::uint16_t rangeEnd = 0;
        bool clearFirst = true;
    };

    // Along the list's right and bottom edges, outside it.
    void placeBars();
    void initialise();
    std::uint16_t lastIndex() const;
    std::uint16_t indexAtOrLast(Point16 point);
    std::uint16_t indexOfRow(const ItemListRow* row) const;
    void removeIndex(std::uint16_t index);
    void rowRemoved(const ItemListRow* removed, std::uint16_t index);
    void applySelectionStep(std::uint16_t index, ItemListRow* row, ItemListRow* old, const SelectionStep& step,
                            const MouseInput& input);
    bool anchorSelected() const;
    void moveCurrentTo(std::uint16_t index, KitKeyCode key);
    void bringIntoView();
    void raiseContextMenuAtCurrent();
    void showTypeAheadText() const;
    void invalidateFocus();
    long onVerticalScroll(KitScrollBar* bar);
    long onHorizontalScroll(KitScrollBar* bar);
    void scrollToOrigin();

    KitString typeAheadText_;
    Point16 menuPoint_;
    std::unique_ptr<KitScrollBar> horizontalBar_;
    std::unique_ptr<KitScrollBar> verticalBar_;
    std::vector<std::unique_ptr<ItemListRow>> rows_;
    std::uint16_t topIndex_ = 0;
    ItemListRow* topItem_ = nullptr;
    std::uint16_t currentIndex_ = 0;
    ItemListRow* current_ = nullptr;
    std::uint16_t rowsInView_ = 1;
    Delegate pasteHandler_;
    Delegate doubleClickHandler_;
    std::uint16_t indentPerLevel_ = 20;
    bool layoutPending_ = false;
    Rect16 focusFrame_;
    std::uint16_t eventRow_ = 0;
    ItemListRow* eventItem_ = nullptr;
    MouseInput lastMouseEvent_;
    std::uint16_t pressedRow_ = npos;
    std::uint16_t totalHeight_ = 0;
    std::uint16_t firstStaleRow_ = npos;
    std::uint16_t anchorRow_ = 0;
    Delegate selectionChangeHandler_;
    Delegate contextMenuHandler_;
    Delegate returnHandler_;
    Delegate copyHandler_;
    Delegate insertHandler_;
    Delegate deleteHandler_;
    Delegate cutHandler_;
    std::uint16_t rowsPerPage_ = 0;
};

}  // namespace modelyard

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
#include "ui/ScrollBarScale.h"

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
    // In list coordinates, which are 32-bit: a long list is taller than 16 bits.
    std::uint32_t top() const { return top_; }
    void setTop(std::uint32_t top) { top_ = top; }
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
    std::uint32_t top_ = 0;
};

// Rows are stacked from y = 0 in list coordinates, each 30000 pixels wide. The
// list's height and the row tops are 32-bit; the window draws in 16-bit drawing
// coordinates whose y = 0 lies at the drawing base, a list y near the view that
// moves only when the list scrolls (0 while the view is in the first part of the
// list, so a short list draws in plain list coordinates). The rectangles and
// points of the geometry queries, of paint() and of the row drawing are drawing
// coordinates, the window's logical ones: pixelToLogic() gives them.
//
// The scroll bars (siblings of the list in its parent, along its right and
// bottom edges) give the view's position. Past the bar's 16-bit range the
// vertical bar is scaled: its thumb stands for a proportional position, while
// its line and page steps move by a row and by the view's height.
//
// Row indices are 32-bit and npos means none, or the end.
//
// Programmatic changes raise no event; the user's clicks and keys raise the
// events below, each invoked with the list as argument. Every swap stores the
// new handler of its event and returns the previous one.
class ItemListControl : public KitControlWindow {
public:
    using Index = std::uint32_t;
    static constexpr Index npos = 0xFFFFFFFF;
    static constexpr std::int16_t listWidth = 30000;
    // The most rows a list holds; adding one more answers false.
    static constexpr Index maxRows = 0xFFFFFFFE;

    // The compare callback of the sorted insertions: a negative answer places
    // the new row before the existing one.
    using Compare = std::int32_t (*)(const void* newData, const void* rowData, void* arguments);

    ItemListControl(KitWindow* parent, ResId id);
    ItemListControl(KitWindow* parent, std::uint32_t style);
    ~ItemListControl() override;
    ItemListControl(const ItemListControl&) = delete;
    ItemListControl& operator=(const ItemListControl&) = delete;

    // Adding rows; each answers true, or false when the list is full.
    bool insertRow(void* data, const KitString& text, Index position = npos);
    bool insertRowWithTag(void* data, const KitString& text, const KitBitmap* image, Index position = npos);
    bool insertRowSorted(void* data, const KitString& text, Compare compare, void* arguments = nullptr);
    bool insertRowWithTagSorted(void* data, const KitString& text, const KitBitmap* image, Compare compare,
                                void* arguments = nullptr);
    // Takes the row (the table control passes rows of its own class).
    bool insertRowObject(ItemListRow* row, Index position);
    Index sortedPosition(const void* data, Compare compare, void* arguments) const;

    // The first such row is removed; nothing when there is none.
    void removeRowOfData(const void* data);
    void removeRowOfText(const KitString& text);
    void removeRowAt(Index index);
    void clear();

    Index rowCount() const { return static_cast<Index>(rows_.size()); }
    // None (or empty) past the end.
    ItemListRow* rowObjectAt(Index index) const;
    void* dataAt(Index index) const;
    KitString textAt(Index index) const;
    ItemListRow* findRowByData(const void* data) const;
    ItemListRow* findRowByText(const KitString& text) const;
    Index rowOfData(const void* data) const;
    Index rowOfText(const KitString& text) const;

    // Selection by program: only that row changes, and no event is raised.
    void setRowSelectedOf(const void* data, bool selected);
    void setRowSelectedOfText(const KitString& text, bool selected);
    void setRowSelectedAt(Index index, bool selected);
    void deselectAll();
    Index selectedCount() const;
    // Of the n-th selected row in display order: npos, empty or none when there is none.
    Index selectedRow(Index n) const;
    KitString selectedText(Index n) const;
    void* selectedData(Index n) const;
    bool isRowSelected(Index index) const;
    bool isDataSelected(const void* data) const;
    bool isTextSelected(const KitString& text) const;

    // The current row carries the focus frame; the anchor starts range selections.
    Index currentIndex() const { return currentIndex_; }
    ItemListRow* current() const { return current_; }
    Index anchorRow() const { return anchorRow_; }
    Index topIndex() const { return topIndex_; }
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
    Index eventRow() const { return eventRow_; }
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

    // Geometry, in drawing coordinates. A row far from the view has its
    // rectangle cut at the 16-bit edges, which it never shows between.
    Rect16 rowRect(const ItemListRow* row);
    Index rowAtPoint(Point16 point);
    // The first row whose band holds the list y, or npos.
    Index rowAtListY(std::int64_t y);
    std::uint32_t totalHeight() const { return totalHeight_; }
    // The list y at the top of the view, and at drawing y = 0.
    std::uint32_t verticalPosition() const { return verticalPosition_; }
    std::uint32_t drawingBase() const { return drawingBase_; }
    // A list y as a drawing y, cut at the 16-bit edges.
    std::int16_t toDrawing(std::int64_t y) const;
    Index rowsInView() const { return rowsInView_; }
    Index rowsPerPage() const { return rowsPerPage_; }
    // The height of a short reference text in the list's font.
    std::int16_t referenceTextHeight() const;
    // The right edge of the part in view.
    std::int16_t viewRight() const;

    void markRowsStale(Index index);
    void layoutRows();
    void updateLayout();

    // Draws the part of the list in the rectangle (drawing coordinates) on a device:
    // the list itself when it paints, a recording device in tests.
    void paint(KitOutputDevice& device, const Rect16& rect);
    void repaintRow(Index index, ItemListRow* row);
    void drawFocusFrame(KitOutputDevice& device, const Rect16& rect, bool on);
    void drawEmptyFocusFrame(KitOutputDevice& device, bool on);
    const Rect16& focusFrame() const { return focusFrame_; }

    void onPaint(const Rect16& rect) override;
    void onResize() override;
    void onMove() override;
    void onMouseDown(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    // Three rows a notch; a list with nothing to scroll leaves the turn to its parent.
    void onMouseWheel(const WheelInput& input) override;
    void onKeyInput(const KeyInput& input) override;
    void onFocusGained() override;
    void onFocusLost() override;

    Index typeAheadChar(char character);
    Index typeAheadSearch(Index start) const;

protected:
    // On the control of a kind of its own in the parent's template.
    ItemListControl(KitWindow* parent, ResId id, KitControlKind kind);
    void fontChanged() override;

    // The selection mode of a button event: the event's own, else from the
    // keys held (Ctrl toggles 6, Shift selects a range 10, both extend 2).
    static std::uint16_t selectionMode(const MouseInput& input);

private:
    struct SelectionStep {
        bool state = true;
        Index rangeEnd = 0;
        bool clearFirst = true;
    };

    // Along the list's right and bottom edges, outside it.
    void placeBars();
    void initialise();
    Index lastIndex() const;
    Index indexAtOrLast(Point16 point);
    Index indexOfRow(const ItemListRow* row) const;
    void removeIndex(Index index);
    void rowRemoved(const ItemListRow* removed, Index index);
    void applySelectionStep(Index index, ItemListRow* row, ItemListRow* old, const SelectionStep& step,
                            const MouseInput& input);
    bool anchorSelected() const;
    void moveCurrentTo(Index index, KitKeyCode key);
    void bringIntoView();
    void raiseContextMenuAtCurrent();
    void showTypeAheadText() const;
    void invalidateFocus();
    long onVerticalScroll(KitScrollBar* bar);
    long onHorizontalScroll(KitScrollBar* bar);
    // Puts the view's top at the list y (kept within the bar's range), the thumb
    // where it shows it, and the top row and the drawing origin after it.
    void scrollVerticallyTo(std::int64_t y);
    void scrollToOrigin();
    std::int64_t lastVerticalPosition() const;

    KitString typeAheadText_;
    Point16 menuPoint_;
    std::unique_ptr<KitScrollBar> horizontalBar_;
    std::unique_ptr<KitScrollBar> verticalBar_;
    std::vector<std::unique_ptr<ItemListRow>> rows_;
    Index topIndex_ = 0;
    ItemListRow* topItem_ = nullptr;
    Index currentIndex_ = 0;
    ItemListRow* current_ = nullptr;
    Index rowsInView_ = 1;
    Delegate pasteHandler_;
    Delegate doubleClickHandler_;
    std::uint16_t indentPerLevel_ = 20;
    bool layoutPending_ = false;
    Rect16 focusFrame_;
    Index eventRow_ = 0;
    ItemListRow* eventItem_ = nullptr;
    MouseInput lastMouseEvent_;
    Index pressedRow_ = npos;
    std::uint32_t totalHeight_ = 0;
    Index firstStaleRow_ = npos;
    Index anchorRow_ = 0;
    Delegate selectionChangeHandler_;
    Delegate contextMenuHandler_;
    Delegate returnHandler_;
    Delegate copyHandler_;
    Delegate insertHandler_;
    Delegate deleteHandler_;
    Delegate cutHandler_;
    Index rowsPerPage_ = 0;
    std::uint32_t verticalPosition_ = 0;
    std::uint32_t drawingBase_ = 0;
    ScrollBarScale verticalScale_;
    // The reference text's height, measured once per font (0: not yet).
    mutable std::int16_t referenceHeight_ = 0;
};

}  // namespace modelyard

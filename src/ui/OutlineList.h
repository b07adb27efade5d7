#pragma once
// OutlineList, OutlineItem and OutlineCanvas: the program's own tree list, its
// rows kept in display order, drawn at an indent that grows with their depth.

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

class KitBitmap;
class KitScrollBar;
class OutlineList;

// One row: the caller's object (not owned; a removal deletes it only when told
// to), a copy of the text and two images (not owned). Rows are made and
// destroyed by their list only.
class OutlineItem {
public:
    OutlineItem(OutlineItem* parent, ObjectBase* object, const KitString& text, const KitBitmap* image = nullptr,
                const KitBitmap* selectedImage = nullptr);
    virtual ~OutlineItem() = default;
    OutlineItem(const OutlineItem&) = delete;
    OutlineItem& operator=(const OutlineItem&) = delete;

    // The box with the image and the text at the row's indent, and the focus
    // frame one pixel around that box.
    virtual void drawRow(OutlineList& list, KitOutputDevice& device, Point16 topLeft);
    virtual void drawFrame(OutlineList& list, KitOutputDevice& device, Point16 topLeft, bool focus);

    ObjectBase* object() const { return object_; }
    void setObject(ObjectBase* object) { object_ = object; }
    KitString text() const { return text_; }
    void setText(const KitString& text) { text_ = text; }
    const KitBitmap* image() const { return image_; }
    void setImage(const KitBitmap* image) { image_ = image; }
    const KitBitmap* selectedImage() const { return selectedImage_; }
    void setSelectedImage(const KitBitmap* image) { selectedImage_ = image; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    bool isExpanded() const { return expanded_; }
    bool hasBeenExpanded() const { return hasBeenExpanded_; }
    // Redraws nothing; OutlineList::setExpanded does.
    void setExpanded(bool expanded);
    OutlineItem* parent() const { return parent_; }
    std::uint16_t depth() const { return depth_; }

    // Every ancestor is expanded (the root always is visible).
    bool isVisible() const;
    bool isDescendantOf(const OutlineItem* row) const;

    // The width of the box drawRow fills: text, margins and image.
    std::int16_t boxWidth(const OutlineList& list) const;

private:
    std::uint16_t depth_ = 0;
    OutlineItem* parent_ = nullptr;
    ObjectBase* object_ = nullptr;
    KitString text_;
    const KitBitmap* image_ = nullptr;
    const KitBitmap* selectedImage_ = nullptr;
    bool selected_ = false;
    bool expanded_ = false;
    bool hasBeenExpanded_ = false;
};

// The child window in which the rows are drawn; its paint requests, presses,
// keys and focus changes go to its list.
class OutlineCanvas : public KitWindow {
public:
    explicit OutlineCanvas(OutlineList& list);

    void onPaint(const Rect16& rect) override;
    void onMouseDown(const MouseInput& input) override;
    void onKeyInput(const KeyInput& input) override;
    void onFocusGained() override;
    void onFocusLost() override;
    // The platform's own handling of a key the list does not take.
    void defaultKey(const KeyInput& input) { KitWindow::onKeyInput(input); }

private:
    OutlineList& list_;
};

// What a position of the canvas lies on.
enum class OutlineHitFlag : std::uint16_t {
    above = 0x001,
    below = 0x002,
    nowhere = 0x004,
    onRow = 0x008,
    onImage = 0x020,
    onIndent = 0x040,
    onText = 0x080,
    rightOfText = 0x100,
    leftOf = 0x400,
    rightOf = 0x800,
};

struct OutlineHit {
    OutlineItem* row = nullptr;
    std::uint16_t flags = 0;
    MouseInput event;

    bool is(OutlineHitFlag flag) const { return (flags & static_cast<std::uint16_t>(flag)) != 0; }
};

// A single-rooted tree of rows in display order: every row stands after its
// parent, and the insertion rule keeps every subtree contiguous. Row numbers
// are 32-bit; npos stands for no row, and as an insertion count for "after all
// descendants". Programmatic changes raise no event; every handler is invoked
// with the list as argument, and every swap returns the handler that was
// installed before for the same event.
class OutlineList : public KitControlWindow {
public:
    static constexpr std::uint32_t npos = 0xFFFFFFFF;
    // The drawing area the horizontal bar scrolls over.
    static constexpr std::int16_t drawingWidth = 3000;

    // The compare callback of sorted insertion: a negative answer places the
    // new row before that child.
    using Compare = std::int32_t (*)(const ObjectBase* newObject, const ObjectBase* childObject, void* arguments);

    OutlineList(KitWindow* parent, ResId id);
    OutlineList(KitWindow* parent, std::uint32_t style);
    ~OutlineList() override;
    OutlineList(const OutlineList&) = delete;
    OutlineList& operator=(const OutlineList&) = delete;

    // Adding rows: a null parent only into an empty list. False, and nothing
    // changes, when the parent is not in the list.
    bool addFirstChild(OutlineItem* parent, ObjectBase* object, const KitString& text,
                       const KitBitmap* image = nullptr, const KitBitmap* selectedImage = nullptr);
    bool addLastChild(OutlineItem* parent, ObjectBase* object, const KitString& text,
                      const KitBitmap* image = nullptr, const KitBitmap* selectedImage = nullptr);
    // After the parent and n of its descendant rows.
    bool addChildAt(OutlineItem* parent, ObjectBase* object, const KitString& text, std::uint32_t n,
                    const KitBitmap* image = nullptr, const KitBitmap* selectedImage = nullptr);
    bool addChildSorted(OutlineItem* parent, ObjectBase* object, const KitString& text, Compare compare,
                        void* arguments = nullptr, const KitBitmap* image = nullptr,
                        const KitBitmap* selectedImage = nullptr);
    // Rows for the objects as the parent's last children, in the order given, placed
    // in one pass however many there are. False, and nothing changes, when the
    // parent is not in the list.
    struct NewRow {
        ObjectBase* object = nullptr;
        KitString text;
        const KitBitmap* image = nullptr;
        const KitBitmap* selectedImage = nullptr;
    };
    bool addLastChildren(OutlineItem* parent, const std::vector<NewRow>& rows);
    // Takes the row; destroys it when it cannot be placed.
    bool insertItem(std::unique_ptr<OutlineItem> row, std::uint32_t n);
    std::uint32_t sortedPosition(const OutlineItem& row, Compare compare, void* arguments) const;

    // The first such row goes, with its descendants.
    void removeObject(const ObjectBase* object, bool deleteObjects);
    void removeText(const KitString& text, bool deleteObjects);
    void removeRow(std::uint32_t row, bool deleteObjects);
    // Keeps the row; a null row clears the list.
    void removeDescendants(OutlineItem* row, bool deleteObjects);
    void removeDescendantsOfRow(std::uint32_t row, bool deleteObjects);
    void clear(bool deleteObjects);

    std::uint32_t rowCount() const { return static_cast<std::uint32_t>(rows_.size()); }
    // None (or empty) past the end.
    OutlineItem* itemAt(std::uint32_t row) const;
    ObjectBase* objectAt(std::uint32_t row) const;
    KitString textAt(std::uint32_t row) const;
    OutlineItem* findItemByObject(const ObjectBase* object) const;
    OutlineItem* findItemByText(const KitString& text) const;
    std::uint32_t rowOfObject(const ObjectBase* object) const;
    std::uint32_t rowOfText(const KitString& text) const;
    std::uint32_t rowOf(const OutlineItem* row) const;

    // The only selected row, made current; no event, no scrolling.
    void selectObject(const ObjectBase* object, bool selected);
    void selectText(const KitString& text, bool selected);
    void selectRow(std::uint32_t row, bool selected);
    void deselectAll();
    std::uint32_t selectedCount() const;
    // Of the n-th selected row in row order: npos, empty or none when there is none.
    std::uint32_t selectedRow(std::uint32_t n) const;
    KitString selectedText(std::uint32_t n) const;
    ObjectBase* selectedObject(std::uint32_t n) const;
    bool isObjectSelected(const ObjectBase* object) const;
    bool isTextSelected(const KitString& text) const;
    bool isRowSelected(std::uint32_t row) const;

    void setExpanded(OutlineItem* row, bool expanded);
    void setExpandedRow(std::uint32_t row, bool expanded);

    Delegate swapCurrentChangeHandler(Delegate handler);
    Delegate swapOpenHandler(Delegate handler);
    Delegate swapContextMenuHandler(Delegate handler);
    Delegate swapInsertHandler(Delegate handler);
    Delegate swapDeleteHandler(Delegate handler);
    Delegate swapCutHandler(Delegate handler);
    Delegate swapCopyHandler(Delegate handler);
    Delegate swapPasteHandler(Delegate handler);

    OutlineItem* current() const { return current_; }
    // Written whenever the list makes a row current; other insertions and
    // removals do not renumber it.
    std::uint32_t currentRow() const { return currentRow_; }
    OutlineItem* eventItem() const { return eventItem_; }
    std::uint32_t eventRow() const { return eventRow_; }
    // Screen pixels.
    Point16 menuPoint() const { return menuPoint_; }
    bool isUserEvent() const { return userEvent_; }
    const KitString& typeAheadText() const { return typeAheadText_; }
    Size16 imageSize() const { return imageSize_; }
    std::uint16_t textHeight() const { return textHeight_; }
    std::uint16_t indentPerLevel() const { return indentPerLevel_; }
    void setIndentPerLevel(std::uint16_t pixels) { indentPerLevel_ = pixels; }

    // The parts go with the list.
    void show(bool visible = true);
    void hide() { show(false); }

    // Display: geometry in canvas coordinates.
    OutlineCanvas& canvas() const { return *canvas_; }
    KitScrollBar& horizontalBar() const { return *horizontalBar_; }
    KitScrollBar& verticalBar() const { return *verticalBar_; }
    Size16 rowSize() const;
    std::uint32_t topRow() const { return topRow_; }
    std::uint32_t rowsInView() const { return rowsInView_; }
    std::uint32_t rowsPerPage() const { return rowsPerPage_; }
    bool isLayoutPending() const { return layoutPending_; }
    std::uint32_t visibleRowCount() const;
    bool hasListFocus() const;

    void updateLayout(bool fullInvalidation);
    void onResize() override;
    void scrollToRow(std::uint32_t row, bool smooth);
    void makeVisible(OutlineItem* row);
    Rect16 itemRect(const OutlineItem* row, bool whollyVisible) const;
    std::uint32_t rowAtPoint(Point16 point) const;
    void invalidateFrom(std::uint32_t row);
    void repaintItem(OutlineItem* row);

    // Draws the part of the canvas in the area (canvas coordinates) on a
    // device: the canvas itself when it paints, a recording device in tests.
    void paint(KitOutputDevice& device, const Rect16& area);
    void drawFocusFrame(KitOutputDevice& device, const Rect16& rect, bool focus);
    void drawEmptyFocusFrame(KitOutputDevice& device, bool focus);

    // Canvas pixels.
    OutlineHit hitTest(const MouseInput& input) const;
    void onMouseButtonDown(const MouseInput& input);
    void onKey(const KeyInput& input);
    void onCanvasFocusGained();
    void onCanvasFocusLost();

    void typeAheadChar(char character);
    void typeAheadSearch(std::uint32_t start);

private:
    void initialise();
    std::uint32_t indexOf(const OutlineItem* row) const;
    std::uint32_t parentIndex(const OutlineItem* parent) const;
    bool add(OutlineItem* parent, ObjectBase* object, const KitString& text, const KitBitmap* image,
             const KitBitmap* selectedImage, std::uint32_t n, Compare compare, void* arguments, bool sorted);
    // Takes the row out, with the bookkeeping; the caller destroys it.
    std::unique_ptr<OutlineItem> removeAt(std::uint32_t row, bool deleteObjects);
    void removeSubtree(OutlineItem* row, bool deleteObjects, std::vector<std::unique_ptr<OutlineItem>>& removed);
    void rowRemoved(OutlineItem* row, std::uint32_t formerRow);
    // Makes the row current and the only selected one, and repaints it.
    void makeCurrent(OutlineItem* row, std::uint32_t number);
    void raise(const Delegate& handler);
    void raiseCurrentChange();
    void moveBy(std::int32_t steps);
    void scrollHorizontallyBy(std::int16_t amount);
    void toggleCurrent();
    void raiseContextMenuAtCurrent();
    void showTypeAheadText() const;
    long onVerticalScroll(KitScrollBar* bar);
    long onHorizontalScroll(KitScrollBar* bar);
    void countVisibleRows() const;
    // Walking the visible rows: the first at or after a row number, and the
    // one after a visible row (the row count when there is none).
    std::size_t firstVisibleFrom(std::size_t index) const;
    std::size_t nextVisibleAfter(std::size_t index) const;

    KitString typeAheadText_;
    std::unique_ptr<OutlineCanvas> canvas_;
    Point16 menuPoint_;
    std::unique_ptr<KitScrollBar> horizontalBar_;
    std::unique_ptr<KitScrollBar> verticalBar_;
    std::vector<std::unique_ptr<OutlineItem>> rows_;
    std::uint32_t topRow_ = 0;
    std::uint32_t currentRow_ = 0;
    OutlineItem* current_ = nullptr;
    std::uint32_t rowsInView_ = 1;
    std::uint32_t rowsPerPage_ = 1;
    std::uint16_t indentPerLevel_ = 20;
    bool layoutPending_ = false;
    Delegate pasteHandler_;
    Delegate openHandler_;
    std::uint32_t eventRow_ = 0;
    OutlineItem* eventItem_ = nullptr;
    Size16 imageSize_;
    std::uint16_t textHeight_ = 0;
    Delegate currentChangeHandler_;
    Delegate contextMenuHandler_;
    Delegate copyHandler_;
    Delegate insertHandler_;
    Delegate deleteHandler_;
    Delegate cutHandler_;
    bool userEvent_ = false;
    // The number of visible rows, kept across insertions and counted again
    // after anything that can hide or show rows.
    mutable std::uint32_t visibleCount_ = 0;
    mutable bool visibleCountStale_ = false;
};

}  // namespace modelyard

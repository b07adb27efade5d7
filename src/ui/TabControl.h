#pragma once
// TabControl and its parts (TabRow, TabEntry, TabStrip, TabButtonStrip): the
// program's own band of tabs, one per page window, on any side of the pages.

#include "kit/Delegate.h"
#include "kit/KitButton.h"
#include "kit/KitFont.h"
#include "kit/KitInput.h"
#include "kit/KitString.h"
#include "kit/KitWindow.h"
#include "kit/Rect16.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class TabRow;

// Where the tabs stand: above (0) or below (1) the pages, along a horizontal
// band, or left (2) or right (3) of them, along a vertical one.
enum class TabSide : std::int32_t { top = 0, bottom = 1, left = 2, right = 3 };

inline bool isVerticalSide(TabSide side)
{
    return side == TabSide::left || side == TabSide::right;
}

// One tab: its label is the number (when it has one), the separator and the
// title. Its length runs along the band; it is always 16 thick.
class TabEntry {
public:
    static constexpr std::uint16_t noNumber = 0xFFFF;
    static constexpr std::int16_t thickness = 16;
    // The text between a tab's number and its title.
    static constexpr const char* separator = ": ";

    TabEntry(const KitString& title, KitWindow* page, TabRow& row);
    virtual ~TabEntry() = default;
    TabEntry(const TabEntry&) = delete;
    TabEntry& operator=(const TabEntry&) = delete;

    // The trapezoid with its highlight, shadow or open base, and the label.
    virtual void draw(KitOutputDevice& device, Point16 position, TabSide side, const KitFont& font,
                      const KitFont& boldFont);
    // A point relative to the tab's position: hit only past half the slant at
    // either end.
    bool containsPoint(Point16 point, std::int16_t slant, TabSide side) const;

    KitString label() const;
    const KitString& title() const { return title_; }
    KitWindow* page() const { return page_; }
    Size16 size() const { return size_; }
    // The length is the label's extent along the band plus 8 at each end.
    void setExtent(Size16 labelExtent, TabSide side);
    std::int16_t length(TabSide side) const { return isVerticalSide(side) ? size_.getHeight() : size_.getWidth(); }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    std::uint16_t number() const { return number_; }
    void setNumber(std::uint16_t number) { number_ = number; }

private:
    Size16 size_;
    bool selected_ = false;
    KitString title_;
    KitWindow* page_;
    TabRow& row_;
    std::uint16_t number_ = noNumber;
};

// Holds and draws the tabs. Tabs overlap their neighbours by the slant; the
// row shows them from its first visible tab on.
class TabRow : public KitControlWindow {
public:
    static constexpr std::uint16_t npos = 0xFFFF;
    static constexpr std::int16_t slant = 8;
    // The text measured in place of any number and its separator.
    static constexpr const char* numberPrefix = "0: ";
    // The string that names the family of the label font.
    static constexpr std::uint16_t fontFamilyStringId = 11109;

    TabRow(KitWindow* parent, Point16 position, TabSide side, Size16 size);
    ~TabRow() override;

    void insertTab(const KitString& title, KitWindow* page, std::uint16_t position);
    void removeTabsOfPage(const KitWindow* page);
    void removeTabsOfLabel(const KitString& label);
    void removeTabAt(std::uint16_t index);
    std::uint16_t tabCount() const { return static_cast<std::uint16_t>(tabs_.size()); }
    TabEntry* tabAt(std::uint16_t index) const;
    std::uint16_t indexOfPage(const KitWindow* page) const;
    std::uint16_t indexOfLabel(const KitString& label) const;
    std::uint16_t indexOf(const TabEntry* tab) const;
    std::uint16_t currentIndex() const { return indexOf(selected_); }
    TabEntry* selected() const { return selected_; }
    // Selects the tab (none for an index out of range), brings it into view and
    // raises the selection handler; selecting the selected tab does nothing.
    void select(std::uint16_t index);

    void setSize(Size16 size);
    void layout();
    void setFirstVisible(std::uint16_t index);
    std::uint16_t firstVisible() const { return indexOf(firstVisible_); }
    std::uint16_t visibleCount() const { return visibleCount_; }
    std::uint16_t maxFirst() const { return maxFirst_; }
    void setFont(const KitFont& font);
    const KitFont& labelFont() const { return font_; }
    const KitFont& boldFont() const { return boldFont_; }
    void swapSelectionHandler(Delegate handler);
    KitColour selectedColour() const { return selectedColour_; }
    void setSelectedColour(KitColour colour) { selectedColour_ = colour; }
    TabSide side() const { return side_; }

    // Lengths along the band, without the overlap; the thickness is 16.
    Size16 totalExtent() const;
    // The largest width and the largest height of the texts in the bold font.
    Size16 maxLabelExtent(const std::vector<KitString>& texts);
    // In the bold font; width and height exchanged on the vertical sides, so
    // that the extent along the band is the text's length.
    Size16 labelExtent(const KitString& text);
    Point16 labelPosition(const std::array<Point16, 4>& corners, const KitString& label);
    Point16 advance(Point16 position, Size16 tabSize, std::int16_t overlap) const;
    TabEntry* tabAtPoint(Point16 point) const;

    // Draws the row on a device: the row itself when it paints, a recording
    // device in tests.
    void paint(KitOutputDevice& device);
    void onPaint(const Rect16& rect) override;
    void onMouseDown(const MouseInput& input) override;

private:
    Size16 measure(const KitString& text);

    TabSide side_;
    std::vector<std::unique_ptr<TabEntry>> tabs_;
    TabEntry* firstVisible_ = nullptr;
    Size16 size_;
    KitFont font_;
    KitFont boldFont_;
    TabEntry* selected_ = nullptr;
    std::uint16_t maxFirst_ = 0;
    std::uint16_t visibleCount_ = 1;
    Delegate selectionHandler_;
    KitColour selectedColour_{KitColour::white};
};

// Four 16 x 16 image buttons in a row along the band (to the first, previous,
// next and last tab), each raising a handler of its own.
class TabButtonStrip : public KitWindow {
public:
    static constexpr std::uint16_t firstImage = 284;

    TabButtonStrip(KitWindow* parent, Point16 position, TabSide side);

    // First, previous, next, last.
    void setHandlers(const std::array<Delegate, 4>& handlers);
    KitImageButton& button(int which) const { return *buttons_[static_cast<std::size_t>(which)]; }

protected:
    virtual void onButton(int which);

private:
    long onFirst(KitButton*);
    long onPrevious(KitButton*);
    long onNext(KitButton*);
    long onLast(KitButton*);
    void layoutButtons(TabSide side);

    std::array<std::unique_ptr<KitImageButton>, 4> buttons_;
    std::array<Delegate, 4> handlers_;
};

// The scroll buttons as a position between 0 and a maximum: each move raises
// the position handler, and the control selects the tab at the position.
class TabStrip : public TabButtonStrip {
public:
    TabStrip(KitWindow* parent, Point16 position, TabSide side, std::uint16_t maximum);

    std::uint16_t position() const { return position_; }
    // Without notification.
    void setPosition(std::uint16_t position) { position_ = position; }
    std::uint16_t maximum() const { return maximum_; }
    void setMaximum(std::uint16_t maximum) { maximum_ = maximum; }
    // First and last notify even when the position stays; next and previous
    // do nothing at their end.
    void toFirst();
    void toPrevious();
    void toNext();
    void toLast();
    void swapPositionHandler(Delegate handler);

protected:
    void onButton(int which) override;

private:
    void notify();

    std::uint16_t maximum_;
    std::uint16_t position_ = 0;
    Delegate positionHandler_;
};

// The band: the strip of scroll buttons at its start, then the row of tabs.
// It neither owns nor places the page windows; its owner shows the page of the
// selected tab when the page change arrives. Indices are 16-bit, npos none.
class TabControl : public KitControlWindow {
public:
    static constexpr std::uint16_t npos = 0xFFFF;

    TabControl(KitWindow* parent, TabSide side, std::uint32_t style);
    ~TabControl() override;

    // Position npos appends.
    void insertPage(const KitString& title, KitWindow* page, std::uint16_t position = npos);
    // No event; when the selected tab goes, none is selected.
    void removePage(const KitWindow* page);
    void removePageOfLabel(const KitString& label);
    void removePageAt(std::uint16_t index);
    std::uint16_t pageCount() const { return row_->tabCount(); }
    std::uint16_t indexOfPage(const KitWindow* page) const { return row_->indexOfPage(page); }
    std::uint16_t indexOfLabel(const KitString& label) const { return row_->indexOfLabel(label); }

    void selectPage(std::uint16_t index);
    void showPage(const KitWindow* page);
    void showPageOfLabel(const KitString& label);
    KitWindow* currentPage() const;
    KitString currentLabel() const;
    std::uint16_t currentIndex() const { return row_->currentIndex(); }

    void swapPageChangeHandler(Delegate handler, bool invokeNow);
    void setFont(const KitFont& font) { row_->setFont(font); }
    // Tabs from the start index up to the ninth get the numbers index + 1.
    void numberTabs(std::uint16_t start);
    void onResize() override;

    TabSide side() const { return side_; }
    TabRow& row() const { return *row_; }
    TabStrip& strip() const { return *strip_; }
    Size16 lastSize() const { return lastSize_; }

private:
    void updateMaximum();
    long onRowSelected(TabRow*);
    long onStripMoved(TabStrip*);

    TabSide side_;
    std::unique_ptr<TabStrip> strip_;
    std::unique_ptr<TabRow> row_;
    Delegate pageChangeHandler_;
    bool pageChangeHandlerSet_ = false;
    Size16 lastSize_;
};

}  // namespace modelyard

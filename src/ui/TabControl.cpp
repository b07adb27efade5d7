// The tab band: its tabs, their layout with the keep-in-view rule, selection,
// the scroll buttons, numbering and the page-change event.
#include "ui/TabControl.h"

#include "foundation/StringCatalog.h"
#include "kit/KitBitmap.h"

#include <algorithm>
#include <utility>

namespace modelyard {
namespace {

constexpr std::int16_t buttonSize = 16;
constexpr KitColour faceColour(KitColour::face);

// The strip's extent along the band.
constexpr std::int16_t stripLength = 4 * buttonSize;

}  // namespace

TabEntry::TabEntry(const KitString& title, KitWindow* page, TabRow& row) : title_(title), page_(page), row_(row) {}

// Number 3 and title "Parts" give "3: Parts"; without a number the label is the title alone.
KitString TabEntry::label() const
{
    if (number_ == noNumber)
        return title_;
    KitString label = KitString::fromNumber(number_);
    label.append(KitString(separator));
    label.append(title_);
    return label;
}

// On a vertical side the extent arrives with width and height already exchanged by
// TabRow::labelExtent(), so its height is the text's length. A text 34 long gives a tab of length
// 50.
void TabEntry::setExtent(Size16 labelExtent, TabSide side)
{
    if (isVerticalSide(side))
        size_ = Size16(thickness, static_cast<std::int16_t>(labelExtent.getHeight() + 16));
    else
        size_ = Size16(static_cast<std::int16_t>(labelExtent.getWidth() + 16), thickness);
}

// Tests only the offset along the band; tabAtPoint() checks the other axis with the tab's
// rectangle. Length 50 and slant 8 accept offsets 5 to 45.
bool TabEntry::containsPoint(Point16 point, std::int16_t slant, TabSide side) const
{
    std::int32_t offset = isVerticalSide(side) ? point.getY() : point.getX();
    return offset > slant / 2 && offset < length(side) - slant / 2;
}

TabRow::TabRow(KitWindow* parent, Point16 position, TabSide side, Size16 size)
    : KitControlWindow(parent, 0), side_(side)
{
    setBackground(KitBrush(faceColour));
    setFont(KitFont(StringCatalog::kitText(fontFamilyStringId), Size16(0, 12)));
    // The row has no tabs yet, so this leaves the selection empty and stops before the selection
    // handler, which is not set at this point.
    select(0);
    setFirstVisible(0);
    setSize(size);
    setPosition(position);
    show();
}

TabRow::~TabRow() = default;

void TabRow::setFont(const KitFont& font)
{
    font_ = font;
    font_.setTransparent(true);
    if (isVerticalSide(side_))
        font_.setOrientation(900);
    KitOutputDevice::setFont(font_);
    // Copied only after transparency and orientation are set, so that the bold font shares both
    // and differs in weight alone.
    boldFont_ = font_;
    boldFont_.setWeight(KitFont::weightBold);
}

void TabRow::swapSelectionHandler(Delegate handler)
{
    selectionHandler_ = handler;
}

// Measures in the bold font for every tab, so a tab's extent does not depend on whether it is
// selected. The push and pop keep the device's own font as it was.
Size16 TabRow::measure(const KitString& text)
{
    push();
    KitOutputDevice::setFont(boldFont_);
    Size16 size = textSize(text);
    pop();
    return size;
}

Size16 TabRow::labelExtent(const KitString& text)
{
    Size16 size = measure(text);
    return isVerticalSide(side_) ? Size16(size.getHeight(), size.getWidth()) : size;
}

Size16 TabRow::maxLabelExtent(const std::vector<KitString>& texts)
{
    std::int16_t width = 0;
    std::int16_t height = 0;
    for (const KitString& text : texts) {
        Size16 size = measure(text);
        width = std::max(width, size.getWidth());
        height = std::max(height, size.getHeight());
    }
    return Size16(width, height);
}

// The text is measured with "0: " in front, so numberTabs() can later add a single digit without a
// new layout. A position past the end appends. Entries are held by pointer, so selected_ and
// firstVisible_ stay valid when the vector grows or shifts. The new tab is not selected.
void TabRow::insertTab(const KitString& title, KitWindow* page, std::uint16_t position)
{
    KitString measured(numberPrefix);
    measured.append(title);
    auto tab = std::make_unique<TabEntry>(title, page, *this);
    tab->setExtent(labelExtent(measured), side_);
    std::size_t at = position == npos ? tabs_.size() : std::min<std::size_t>(position, tabs_.size());
    tabs_.insert(tabs_.begin() + static_cast<std::ptrdiff_t>(at), std::move(tab));
    layout();
    invalidate();
}

void TabRow::removeTabsOfPage(const KitWindow* page)
{
    std::erase_if(tabs_, [&](const std::unique_ptr<TabEntry>& tab) {
        if (tab->page() != page)
            return false;
        // Must be cleared before the entry is destroyed, since select() and paint() go through
        // this pointer. No selection handler is raised; firstVisible_ is put right by the layout()
        // that follows.
        if (tab.get() == selected_)
            selected_ = nullptr;
        return true;
    });
    layout();
    invalidate();
}

// Compares the whole label: once a tab is numbered, "Parts" no longer matches but "3: Parts" does.
// indexOfLabel() follows the same rule.
void TabRow::removeTabsOfLabel(const KitString& label)
{
    std::erase_if(tabs_, [&](const std::unique_ptr<TabEntry>& tab) {
        if (tab->label() != label)
            return false;
        if (tab.get() == selected_)
            selected_ = nullptr;
        return true;
    });
    layout();
    invalidate();
}

void TabRow::removeTabAt(std::uint16_t index)
{
    if (index < tabs_.size()) {
        if (tabs_[index].get() == selected_)
            selected_ = nullptr;
        tabs_.erase(tabs_.begin() + index);
    }
    layout();
    invalidate();
}

TabEntry* TabRow::tabAt(std::uint16_t index) const
{
    return index < tabs_.size() ? tabs_[index].get() : nullptr;
}

// Compares addresses and never reads through the argument, so layout() may pass a firstVisible_
// whose tab has just been erased and gets npos. Null gives npos too.
std::uint16_t TabRow::indexOf(const TabEntry* tab) const
{
    for (std::size_t index = 0; tab && index < tabs_.size(); ++index) {
        if (tabs_[index].get() == tab)
            return static_cast<std::uint16_t>(index);
    }
    return npos;
}

// When several tabs share a page, the first one is found.
std::uint16_t TabRow::indexOfPage(const KitWindow* page) const
{
    for (std::size_t index = 0; index < tabs_.size(); ++index) {
        if (tabs_[index]->page() == page)
            return static_cast<std::uint16_t>(index);
    }
    return npos;
}

std::uint16_t TabRow::indexOfLabel(const KitString& label) const
{
    for (std::size_t index = 0; index < tabs_.size(); ++index) {
        if (tabs_[index]->label() == label)
            return static_cast<std::uint16_t>(index);
    }
    return npos;
}

void TabRow::setSize(Size16 size)
{
    size_ = size;
    layout();
    invalidate();
}

Size16 TabRow::totalExtent() const
{
    std::int32_t sum = 0;
    for (const std::unique_ptr<TabEntry>& tab : tabs_)
        sum += tab->length(side_);
    // Summed in 32 bits and capped, because many long tabs could exceed what a 16-bit extent
    // holds.
    std::int16_t length = static_cast<std::int16_t>(std::min<std::int32_t>(sum, 32767));
    return isVerticalSide(side_) ? Size16(TabEntry::thickness, length) : Size16(length, TabEntry::thickness);
}

// Counts how many tabs fit from the start of the list and derives the greatest allowed first
// index. Five tabs of length 50 in a row 130 long: they would end at 50, 92 and 134, so two fit
// and maxFirst_ is 3. Whatever changes the tabs or the size must call this before painting.
void TabRow::layout()
{
    KitWindow::setSize(size_);
    std::int32_t sum = isVerticalSide(side_) ? totalExtent().getHeight() : totalExtent().getWidth();
    std::int32_t along = isVerticalSide(side_) ? size_.getHeight() : size_.getWidth();
    // The + 1 lets a lone tab pass the strict test below: 0 + 50 is compared with 51 and not with
    // 50.
    std::int32_t available = std::min(along, sum + 1);
    std::uint16_t fitting = 0;
    std::int32_t p = 0;
    for (const std::unique_ptr<TabEntry>& tab : tabs_) {
        if (p + tab->length(side_) >= available)
            break;
        ++fitting;
        // The same step as advance(), so that the count agrees with where the tabs are drawn.
        p += tab->length(side_) - slant;
    }
    // At least one tab counts as visible even in a row too short for it, which keeps maxFirst_ a
    // valid index whenever there are tabs.
    std::uint16_t visible = std::max<std::uint16_t>(fitting, 1);
    maxFirst_ = tabs_.size() > visible ? static_cast<std::uint16_t>(tabs_.size() - visible) : 0;
    std::uint16_t first = indexOf(firstVisible_);
    // Covers a first tab that was removed, one never set, and one so late that room would be left
    // at the end. With no tabs the result is null.
    if (first == npos || first > maxFirst_)
        firstVisible_ = tabAt(maxFirst_);
    visibleCount_ = visible;
}

// An index out of range leaves no first tab, and then the row draws none. It does not ask for a
// repaint; select() does that itself.
void TabRow::setFirstVisible(std::uint16_t index)
{
    firstVisible_ = tabAt(index);
}

void TabRow::select(std::uint16_t index)
{
    TabEntry* tab = tabAt(index);
    if (tab && tab == selected_)
        return;
    if (selected_)
        selected_->setSelected(false);
    // Clearing the selection ends here: the view stays where it is and the handler is not raised.
    if (!tab) {
        selected_ = nullptr;
        invalidate();
        return;
    }
    tab->setSelected(true);
    selected_ = tab;
    // The selected tab stands about half a row from the start when the tabs
    // before it allow.
    std::uint16_t first = index;
    // With visibleCount_ 6 and index 10 this stops at 7, three tabs before the selected one. Of 12
    // tabs maxFirst_ is 6, so the view starts at 6 and still shows tab 10.
    while (first > 0 && index - first < visibleCount_ / 2)
        --first;
    setFirstVisible(std::min(first, maxFirst_));
    invalidate();
    // Raised last, so that a handler asking for the current tab or index already gets the new one.
    selectionHandler_.invoke(this);
}

TabButtonStrip::TabButtonStrip(KitWindow* parent, Point16 position, TabSide side) : KitWindow(parent, 0)
{
    setBackground(KitBrush(faceColour));
    for (std::size_t which = 0; which < buttons_.size(); ++which) {
        buttons_[which] = std::make_unique<KitImageButton>(this, 0);
        // The four images have consecutive resource numbers from firstImage, in the order of the
        // buttons.
        buttons_[which]->setImage(KitBitmap(ResId(static_cast<std::uint16_t>(firstImage + which))));
        buttons_[which]->show();
    }
    // The slots 0 to 3 mean first, previous, next and last; setHandlers() and TabStrip::onButton()
    // rely on the same order.
    buttons_[0]->setClickHandler(Delegate::to<&TabButtonStrip::onFirst>(this));
    buttons_[1]->setClickHandler(Delegate::to<&TabButtonStrip::onPrevious>(this));
    buttons_[2]->setClickHandler(Delegate::to<&TabButtonStrip::onNext>(this));
    buttons_[3]->setClickHandler(Delegate::to<&TabButtonStrip::onLast>(this));
    setSize(isVerticalSide(side) ? Size16(buttonSize, stripLength) : Size16(stripLength, buttonSize));
    layoutButtons(side);
    setPosition(position);
    show();
}

void TabButtonStrip::layoutButtons(TabSide side)
{
    for (std::size_t which = 0; which < buttons_.size(); ++which) {
        auto along = static_cast<std::int16_t>(which * buttonSize);
        buttons_[which]->setPosSize(isVerticalSide(side) ? Point16(0, along) : Point16(along, 0),
                                    Size16(buttonSize, buttonSize));
    }
}

void TabButtonStrip::setHandlers(const std::array<Delegate, 4>& handlers)
{
    handlers_ = handlers;
}

// The click handlers all end in this virtual call. Here it raises the handler of that slot;
// TabStrip overrides it and moves its position instead, so handlers given to setHandlers() are not
// raised there.
void TabButtonStrip::onButton(int which)
{
    handlers_[static_cast<std::size_t>(which)].invoke(this);
}

long TabButtonStrip::onFirst(KitButton*)
{
    onButton(0);
    return 0;
}

long TabButtonStrip::onPrevious(KitButton*)
{
    onButton(1);
    return 0;
}

long TabButtonStrip::onNext(KitButton*)
{
    onButton(2);
    return 0;
}

long TabButtonStrip::onLast(KitButton*)
{
    onButton(3);
    return 0;
}

TabStrip::TabStrip(KitWindow* parent, Point16 position, TabSide side, std::uint16_t maximum)
    : TabButtonStrip(parent, position, side), maximum_(maximum)
{
}

void TabStrip::onButton(int which)
{
    switch (which) {
    case 0: toFirst(); break;
    case 1: toPrevious(); break;
    case 2: toNext(); break;
    default: toLast(); break;
    }
}

void TabStrip::toFirst()
{
    position_ = 0;
    notify();
}

void TabStrip::toLast()
{
    position_ = maximum_;
    notify();
}

void TabStrip::toNext()
{
    if (position_ == maximum_)
        return;
    ++position_;
    notify();
}

void TabStrip::toPrevious()
{
    if (position_ == 0)
        return;
    --position_;
    notify();
}

void TabStrip::swapPositionHandler(Delegate handler)
{
    positionHandler_ = handler;
}

void TabStrip::notify()
{
    positionHandler_.invoke(this);
}

// The strip comes first because its size decides where the row begins: on a horizontal side of 300
// x 16 it takes 64, and the row gets 236 from x = 64. The maximum of 0xFFFF stands only until
// updateMaximum() first runs.
TabControl::TabControl(KitWindow* parent, TabSide side, std::uint32_t style)
    : KitControlWindow(parent, style), side_(side)
{
    strip_ = std::make_unique<TabStrip>(this, Point16(0, 0), side, 0xFFFF);
    strip_->swapPositionHandler(Delegate::to<&TabControl::onStripMoved>(this));
    Size16 own = size();
    Size16 stripSize = strip_->size();
    bool vertical = isVerticalSide(side);
    Point16 rowPosition = vertical ? Point16(0, stripSize.getHeight()) : Point16(stripSize.getWidth(), 0);
    Size16 rowSize = vertical ? Size16(own.getWidth(), static_cast<std::int16_t>(own.getHeight() - stripSize.getHeight()))
                              : Size16(static_cast<std::int16_t>(own.getWidth() - stripSize.getWidth()), own.getHeight());
    row_ = std::make_unique<TabRow>(this, rowPosition, side, rowSize);
    row_->swapSelectionHandler(Delegate::to<&TabControl::onRowSelected>(this));
    show();
}

TabControl::~TabControl() = default;

// The strip's maximum is the last tab's index, so each insertion or removal must end with this.
// Five tabs give 4; none gives 0.
void TabControl::updateMaximum()
{
    std::uint16_t count = row_->tabCount();
    strip_->setMaximum(count > 0 ? static_cast<std::uint16_t>(count - 1) : 0);
}

void TabControl::insertPage(const KitString& title, KitWindow* page, std::uint16_t position)
{
    row_->insertTab(title, page, position);
    updateMaximum();
}

void TabControl::removePage(const KitWindow* page)
{
    row_->removeTabsOfPage(page);
    updateMaximum();
}

void TabControl::removePageOfLabel(const KitString& label)
{
    row_->removeTabsOfLabel(label);
    updateMaximum();
}

void TabControl::removePageAt(std::uint16_t index)
{
    row_->removeTabAt(index);
    updateMaximum();
}

void TabControl::selectPage(std::uint16_t index)
{
    row_->select(index);
}

// A page without a tab gives npos, which clears the selection. showPageOfLabel() does the same for
// an unknown label.
void TabControl::showPage(const KitWindow* page)
{
    selectPage(indexOfPage(page));
}

void TabControl::showPageOfLabel(const KitString& label)
{
    selectPage(indexOfLabel(label));
}

KitWindow* TabControl::currentPage() const
{
    return row_->selected() ? row_->selected()->page() : nullptr;
}

KitString TabControl::currentLabel() const
{
    return row_->selected() ? row_->selected()->label() : KitString();
}

// Until a handler has been set here, onRowSelected() returns early and the strip does not follow
// the row. An immediate call may come while no tab is selected, and currentPage() is then null.
void TabControl::swapPageChangeHandler(Delegate handler, bool invokeNow)
{
    pageChangeHandler_ = handler;
    pageChangeHandlerSet_ = true;
    if (invokeNow)
        pageChangeHandler_.invoke(this);
}

void TabControl::numberTabs(std::uint16_t start)
{
    // Stops at the ninth tab, so numbers keep the one digit that insertTab() left room for. With
    // five tabs and start 2, the tabs at 2, 3 and 4 get 3, 4 and 5; earlier tabs keep what they
    // had.
    std::uint16_t end = std::min<std::uint16_t>(row_->tabCount(), 9);
    for (std::uint16_t index = start; index < end; ++index)
        row_->tabAt(index)->setNumber(static_cast<std::uint16_t>(index + 1));
    row_->invalidate();
    row_->update();
}

// Only the row changes; the strip keeps its size and place. Setting the row's size also lays out
// its tabs again.
void TabControl::onResize()
{
    lastSize_ = size();
    Size16 stripSize = strip_->size();
    row_->setSize(isVerticalSide(side_)
                      ? Size16(lastSize_.getWidth(), static_cast<std::int16_t>(lastSize_.getHeight() - stripSize.getHeight()))
                      : Size16(static_cast<std::int16_t>(lastSize_.getWidth() - stripSize.getWidth()), lastSize_.getHeight()));
}

long TabControl::onRowSelected(TabRow*)
{
    if (!pageChangeHandlerSet_)
        return 0;
    // Keeps the strip in step with a tab selected by the mouse or by code: after tab 3 is pressed,
    // the next button goes to 4. setPosition() does not notify, so this does not come back through
    // onStripMoved().
    strip_->setPosition(row_->currentIndex());
    pageChangeHandler_.invoke(this);
    return 0;
}

// A button press reaches the owner through the row: selectPage() selects the tab, the row calls
// onRowSelected(), and that raises the page change. If the tab is already selected, select()
// returns at once and no event follows.
long TabControl::onStripMoved(TabStrip*)
{
    selectPage(strip_->position());
    return 0;
}

}  // namespace modelyard

// The tab dialog: pages added, removed and retitled with their numbers kept in
// order, and the selected page brought to the front.
#include "ui/TabDialog.h"

namespace modelyard {

TabDialog::TabDialog(KitWindow* parent, std::uint32_t style)
    : PaneHost(parent, style), tabs_(this, TabSide::bottom, 0)
{
    // Both constructors finish here, once tabs_ exists, since initialise() binds a handler to the
    // band and places it.
    initialise();
}

TabDialog::TabDialog(KitWindow* parent, ResId id) : PaneHost(parent, id), tabs_(this, TabSide::bottom, 0)
{
    initialise();
}

TabDialog::~TabDialog() = default;

void TabDialog::initialise()
{
    tabs_.show();
    tabs_.swapPageChangeHandler(Delegate::to<&TabDialog::onPageChange>(this), true);
    // Places the band at once, without waiting for the first resize. Called during construction,
    // this runs TabDialog's own version.
    onResize();
}

void TabDialog::addPage(KitWindow* page)
{
    tabs_.insertPage(page->title(), page);
    // The new tab is last, so numbering starts at its index: a fourth page passes 3.
    tabs_.numberTabs(static_cast<std::uint16_t>(tabs_.pageCount() - 1));
}

void TabDialog::removePage(KitWindow* page)
{
    tabs_.removePage(page);
    tabs_.numberTabs(0);
}

void TabDialog::showPage(KitWindow* page)
{
    tabs_.showPage(page);
}

void TabDialog::retitlePage(KitWindow* page)
{
    std::uint16_t index = tabs_.indexOfPage(page);
    if (index == TabControl::npos)
        return;
    // Read before the tab is taken out, because the removal can change which tab is current.
    std::uint16_t current = tabs_.currentIndex();
    tabs_.removePageAt(index);
    tabs_.insertPage(page->title(), page, index);
    if (current == index)
        tabs_.selectPage(index);
    tabs_.numberTabs(index);
}

void TabDialog::clearPageSelection()
{
    tabs_.selectPage(TabControl::npos);
}

void TabDialog::setTitle(const KitString& title)
{
    title_ = title;
    // The qualified name reaches the window's own setter; unqualified, the call would recurse.
    KitWindow::setTitle(title);
}

void TabDialog::onResize()
{
    PaneHost::onResize();
    Size16 output = outputSizePixel();
    // An output 300 high puts the band's top at 284.
    tabs_.setPosSize(Point16(0, static_cast<std::int16_t>(output.getHeight() - bandHeight)),
                     Size16(output.getWidth(), bandHeight));
    tabs_.onResize();
}

long TabDialog::onPageChange(TabControl* tabs)
{
    // With no current page the stacking order and focus stay as they are.
    if (KitWindow* page = tabs->currentPage()) {
        page->toTop();
        page->grabFocus();
    }
    return 0;
}

}  // namespace modelyard

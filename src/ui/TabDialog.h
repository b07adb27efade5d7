#pragma once
// TabDialog: a pane host with a band of tabs along the bottom of its client
// area, one tab per page window, numbered 1 to 9 from the first.

#include "kit/KitString.h"
#include "ui/PaneHost.h"
#include "ui/TabControl.h"

namespace modelyard {

// The dialog brings the page of the selected tab to the front and gives it the
// focus; how the pages are made and arranged above the band is its owner's
// affair.
class TabDialog : public PaneHost {
public:
    static constexpr std::int16_t bandHeight = 16;

    TabDialog(KitWindow* parent, std::uint32_t style);
    TabDialog(KitWindow* parent, ResId id);
    ~TabDialog() override;

    // Appends a tab with the window's title.
    void addPage(KitWindow* page);
    void removePage(KitWindow* page);
    void showPage(KitWindow* page);
    // Rebuilds the window's tab with its current title, keeping it selected
    // when it was.
    void retitlePage(KitWindow* page);
    void clearPageSelection();

    // The title as last set, also the window's.
    void setTitle(const KitString& title);
    KitString title() const { return title_; }

    TabControl& tabs() { return tabs_; }
    void onResize() override;

private:
    void initialise();
    long onPageChange(TabControl* tabs);

    TabControl tabs_;
    KitString title_;
};

}  // namespace modelyard

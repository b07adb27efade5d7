#pragma once
// MainWindow: the program's one top-level frame, with the menu bar, the tool bar
// rebuilt from the menus, the tabs of the program's windows and the status bar;
// every command passes its route.

#include "app/AppMenus.h"
#include "app/ClockStatusBar.h"
#include "kit/KitAccelerator.h"
#include "kit/KitFileEntry.h"
#include "kit/KitToolBox.h"
#include "ui/TabDialog.h"
#include "ui/WindowBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class ProjectDocument;

// Built from its window resource by the application, which keeps it
// (Application::mainWindow). It is the owner of the program's windows and of the
// application's menus; made, it installs the no-document menus and the command
// route.
class MainWindow : public TabDialog, public WindowOwner {
public:
    static constexpr std::uint16_t resourceId = 1524;
    static constexpr std::uint16_t firstTabCommand = 9171;
    static constexpr std::uint16_t lastTabCommand = 9180;

    MainWindow(KitWindow* parent, ResId id);
    ~MainWindow() override;

    // The route of every command, in stages: nothing while the application is
    // busy; 9171 to 9180 select the tabs 0 to 9; then the active window when it
    // takes commands, the current document, and last the application.
    bool routeCommand(std::uint16_t commandId);
    // The document the commands act on: the application's current document.
    ProjectDocument* currentDocument() const;
    // Whether some stage has work for the id now (its menu item is enabled).
    bool isCommandAvailable(std::uint16_t commandId) const;

    // The message area shows the text; an empty text shows the default text
    // (string 2082).
    void setStatusText(const KitString& text);
    KitString statusText() const;
    ClockStatusBar& statusBar() { return statusBar_; }

    AppMenus& menus() { return *menus_; }
    // Installs the kind's menus (kinds 5, 6 and unknown kinds change nothing),
    // disables what has no work yet, and rebuilds the tool bar.
    void setMenuKind(MenuKind kind);
    bool isMenuKind(MenuKind kind) const { return menus_->isMenuKind(kind); }
    // Switch unless that kind is current.
    void setMenuKind2() { switchUnlessCurrent(MenuKind::graphDiagram); }
    void setMenuKind3() { switchUnlessCurrent(MenuKind::entityDiagram); }
    void setMenuKind4() { switchUnlessCurrent(MenuKind::classWindow); }
    void setMenuKind9() { switchUnlessCurrent(MenuKind::textEditor); }
    // Switch unless kind 7 or 8 is current.
    void ensureMenuKind7() { switchUnlessFurther(MenuKind::furtherWindow); }
    void ensureMenuKind8() { switchUnlessFurther(MenuKind::findOrBrowser); }
    // Kind 1 (when it is not current), with the document name cleared.
    void enterNoDocumentMenus();

    // The tool bar switch (command 906), read from the program profile at
    // construction and written there at each change.
    bool isToolBarVisible() const { return toolBarVisible_; }
    void setToolBarVisible(bool visible);
    KitToolBox& toolBar() { return toolBar_; }
    std::int16_t toolBarHeight() const { return toolBar_.size().getHeight(); }
    // The buttons of the menu bar's items that have a tool image, in menu order,
    // a separator after each menu-bar entry's buttons; line breaks where a row is
    // full. Only while the tool bar is shown.
    void rebuildToolBar();
    // The rows laid out again for the window's width.
    void wrapToolBar();
    std::uint16_t toolBarLines() const { return toolBarLines_; }
    // One button for the command with its tool image.
    void addToolButton(std::uint16_t commandId);
    // The four buttons of a window without the menus' buttons: cut 46, copy 47,
    // paste 48 and help 711; shown while the tool bar switch is on.
    void installBasicToolBar();

    // Menu and tool bar events.
    long onMenuSelect(KitMenu* menu);
    long onMenuHighlight(KitMenu* menu);
    long onMenuActivate(KitMenu* menu);
    long onMenuDeactivate(KitMenu* menu);
    long onToolBoxSelect(KitToolBox* box);
    long onToolBoxHighlight(KitToolBox* box);
    long onToolBoxHighlightStart(KitToolBox* box);
    long onToolBoxHighlightEnd(KitToolBox* box);
    // The states of one menu as it opens, by the menu-bar entry it hangs at.
    void updateMenu(std::uint16_t barEntry, KitMenu& menu);

    // Status bar at the bottom, the reserved strip above it for the docked panes,
    // the tool bar wrapped and the tabs on top of the panes.
    void onResize() override;
    void onMove() override;
    void placeTabControl();
    // Closing the window is command 361, close every editor text and document and
    // quit: allowed only when none is left open.
    bool onCloseRequest() override;
    // Dropped model files (and numbered backups of them) open; other files are skipped.
    bool onQueryDrop(KitDropEvent& event) override;
    bool onDrop(KitDropEvent& event) override;
    // The names of the list that open when dropped, in order.
    static std::vector<KitFileEntry> droppedModelFiles(const std::vector<KitFileEntry>& files);

    // The program's keys (F5 8843, Ctrl+F5 750, Shift+F12 669 Save, Ctrl+1 to
    // Ctrl+9 and Ctrl+0 the tabs 9171 to 9180), active in every window while the
    // main window lives; each key routes its command.
    KitAccelerator& accelerators() { return accelerators_; }
    long onAccelerator(KitAcceleratorEvent* event);

    // The registered windows, in order of registration; not owned.
    const std::vector<WindowBase*>& windows() const { return windows_; }
    // Where the program's windows stand, on the screen: the client area below the
    // menu bar and the tool bar, above the window tabs.
    Rect16 windowArea() const;

    // Each registered window has a tab, in order of registration, and a place in
    // the window area: the next step of the cascade, at the cascade's size unless
    // its resource gave it one. An activated window's tab is selected, a new title
    // retitles it.

    void registerWindow(WindowBase* window) override;
    void unregisterWindow(WindowBase* window) override;
    void windowActivated(WindowBase* window) override;
    void windowDeactivated(WindowBase* window) override;
    void windowTitleChanged(WindowBase* window) override;

private:
    long onRoute(std::uint16_t* commandId);
    // The program's windows keep their places in the window area: when it moves (the
    // main window moved, or its tool bar took another row), they move with it.
    void followWindowArea();
    void switchUnlessCurrent(MenuKind kind);
    void switchUnlessFurther(MenuKind kind);
    void showAvailability(KitMenu& menu);
    void addMenuButtons(KitMenu& menu);
    void dropTrailingSpacers();

    std::vector<WindowBase*> windows_;
    Point16 areaOrigin_;
    std::unique_ptr<AppMenus> menus_;
    KitToolBox toolBar_;
    ClockStatusBar statusBar_;
    KitAccelerator accelerators_;
    Delegate previousRoute_;
    bool closing_ = false;
    bool toolBarVisible_ = true;
    std::uint16_t toolBarLines_ = 1;
};

}  // namespace modelyard

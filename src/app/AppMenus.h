#pragma once
// AppMenus: the application's menu bar and the pop-ups it switches between as
// windows of different kinds become active.

#include "kit/KitMenu.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class RecentFileList;

// The menu set installed last; none until the first.
enum class MenuKind : std::uint8_t {
    none = 0,
    noDocument = 1,
    graphDiagram = 2,
    entityDiagram = 3,
    classWindow = 4,
    // Kinds 5 and 6 are never installed.
    furtherWindow = 7,
    findOrBrowser = 8,
    textEditor = 9,
};

// The menu-bar entries by id.
namespace menubar {
inline constexpr std::uint16_t file = 356;
inline constexpr std::uint16_t edit = 357;
inline constexpr std::uint16_t diagram = 358;  // the sub-menu in the File menu
inline constexpr std::uint16_t model = 362;
inline constexpr std::uint16_t generate = 364;
inline constexpr std::uint16_t tools = 365;
inline constexpr std::uint16_t view = 366;
inline constexpr std::uint16_t users = 367;
inline constexpr std::uint16_t options = 368;
inline constexpr std::uint16_t help = 369;
inline constexpr std::uint16_t window = 371;
// The text editor's own menu bar, where the recent files go when it is current.
inline constexpr std::uint16_t editorFile = 3915;
}  // namespace menubar

// Owns menu bar 378 and the pop-ups 9195 to 9204, 4500 to 4502, 9205 and 379,
// read from their resources. The pop-ups set into the bar are not owned by it.
class AppMenus {
public:
    static constexpr std::uint16_t menuBarId = 378;
    // The pop-ups in the order they are read.
    static const std::vector<std::uint16_t>& popupIds();

    AppMenus();
    ~AppMenus();
    AppMenus(const AppMenus&) = delete;
    AppMenus& operator=(const AppMenus&) = delete;

    KitMenuBar& menuBar() { return *menuBar_; }
    // One of the pop-ups read, or none.
    KitPopupMenu* popup(std::uint16_t id) const;
    // The id of the bar's entry whose pop-up the menu is, or 0.
    std::uint16_t barEntryOf(const KitMenu* menu) const;

    // Kinds 5, 6 and any other kind outside the set change nothing and answer
    // false. Otherwise the kind's pop-ups go into the bar and the entries are
    // enabled or disabled for it; true.
    bool setMenuKind(MenuKind kind);
    bool setMenuKind(int kind);
    MenuKind menuKind() const { return kind_; }
    // Whether the kind offers the item: while no model window is active the
    // Options menu offers only the program's own switches.
    bool kindOffers(std::uint16_t id) const;
    bool isMenuKind(MenuKind kind) const { return kind_ == kind; }

    // The items 8500 and up of the File menu (else the text editor's), one per
    // recent file up to the list's size.
    void rebuildRecentFilesMenu(const RecentFileList& recent);

private:
    std::unique_ptr<KitMenuBar> menuBar_;
    std::vector<std::unique_ptr<KitPopupMenu>> popups_;
    MenuKind kind_ = MenuKind::none;
};

// The label of the recent file at position k: "~k+1 path  date"; no date for a
// path on a network share or a removable drive, or for a file that cannot be
// examined.
KitString recentFileLabel(std::size_t position, const KitString& path);

}  // namespace modelyard

#pragma once
// KitMenu with KitMenuBar and KitPopupMenu: menus from menu resources or built
// in code, their items by id, and their events.

#include "kit/Delegate.h"
#include "kit/KitBitmap.h"
#include "kit/KitModalRunner.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"
#include "kit/ResId.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

class KitBitmap;
class KitPopupMenu;
class KitWindow;

enum class KitMenuItemKind : std::uint8_t { item, separator };

// Items are found by id. The operations on one item (enable, check, text,
// help text, its pop-up) look into the sub-menus as well, depth first, so
// that a menu bar reaches every command; the first item with the id answers.
// Positions count the items of this menu only, separators included.
//
// Events: select (an item was chosen), highlight (an item is under the
// pointer), activate (the menu opens) and deactivate (it closes). An event
// goes to the handler of the menu it happened in or, when that menu has none,
// of the nearest menu above it; the handler receives the menu the event
// happened in, whose currentItemId() names the item. Every setter returns the
// previous handler. A handler may delete the menu.
class KitMenu {
public:
    static constexpr std::uint16_t npos = 0xFFFF;

    struct Impl;

    virtual ~KitMenu();
    KitMenu(const KitMenu&) = delete;
    KitMenu& operator=(const KitMenu&) = delete;

    // Adds the items of a menu text (format in the Kit's documentation) at
    // the end; problems are "line N: what" and such lines are left out.
    // False when there was a problem.
    bool readText(std::string_view utf8Text, std::vector<std::string>* problems = nullptr);
    // The items of the compiled-in resource menus/<id>.txt; false when there
    // is none or it has a problem.
    bool readResource(ResId id);

    // At a position (npos: at the end).
    void insertItem(std::uint16_t id, const KitString& text, std::uint16_t position = npos);
    void appendItem(std::uint16_t id, const KitString& text) { insertItem(id, text); }
    // Directly after the item with the id (at the end when it is missing), in
    // the menu that holds that item.
    void insertItemAfter(std::uint16_t afterId, std::uint16_t id, const KitString& text);
    void insertSeparator(std::uint16_t position = npos);
    void appendSeparator() { insertSeparator(); }
    // The first item of a menu resource, appended; false when it has none.
    bool appendResourceItem(ResId menuResource);
    // From the menu that holds the item; a pop-up of the item that the menu
    // made itself is deleted with it.
    void removeItem(std::uint16_t id);
    void removeAt(std::uint16_t position);
    // Keeps the first count items.
    void truncate(std::uint16_t count);
    void clear() { truncate(0); }

    std::uint16_t itemCount() const;
    // 0 for a separator or a position beyond the end.
    std::uint16_t itemId(std::uint16_t position) const;
    KitMenuItemKind itemKind(std::uint16_t position) const;
    // In this menu only; npos when it is not there.
    std::uint16_t itemPosition(std::uint16_t id) const;
    bool holdsItem(std::uint16_t id) const;

    void enableItem(std::uint16_t id, bool enabled = true);
    bool isItemEnabled(std::uint16_t id) const;
    void checkItem(std::uint16_t id, bool checked = true);
    bool isItemChecked(std::uint16_t id) const;
    void setItemText(std::uint16_t id, const KitString& text);
    KitString itemText(std::uint16_t id) const;
    void setHelpText(std::uint16_t id, const KitString& text);
    KitString helpText(std::uint16_t id) const;

    // Attaches a pop-up to an item (none: detaches it). A pop-up set in this
    // way is not owned; one the menu read from a resource is.
    void setPopupMenu(std::uint16_t id, KitPopupMenu* popup);
    KitPopupMenu* popupMenu(std::uint16_t id) const;
    // The menu this one is the pop-up of, or none.
    KitMenu* parentMenu() const;

    Delegate setSelectHandler(Delegate handler);
    Delegate setHighlightHandler(Delegate handler);
    Delegate setActivateHandler(Delegate handler);
    Delegate setDeactivateHandler(Delegate handler);
    // The item of the last select or highlight event in this menu.
    std::uint16_t currentItemId() const;

    // As the user: chooses an enabled item (in this menu or a sub-menu) and
    // answers the handler's result, 0 when the item cannot be chosen.
    long selectItem(std::uint16_t id);
    void highlightItem(std::uint16_t id);
    // The menu opens or closes.
    long activate();
    long deactivate();

    // The menu drawn as it shows when open (its items with their enabled and checked
    // state), without opening it; a bar not placed in a frame is as wide as its items
    // need, one placed in a frame keeps its width.
    KitBitmap screenshot() const;

    Impl& impl() const { return *impl_; }

protected:
    explicit KitMenu(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

class KitMenuBar : public KitMenu {
public:
    KitMenuBar();
    // The bar of a menu resource; empty when there is none.
    explicit KitMenuBar(ResId id);
};

// A pop-up menu runs at a point of a window: execute() shows it and returns
// the id of the item chosen (after its select event), or 0. While a modal
// runner is installed it answers the id instead of the user.
class KitPopupMenu : public KitMenu, public KitModal {
public:
    KitPopupMenu();
    explicit KitPopupMenu(ResId id);

    KitModalKind modalKind() const override { return KitModalKind::popupMenu; }

    // The point in the window's pixels; with no window, on the screen.
    std::uint16_t execute(KitWindow* window, Point16 point);
    bool isRunning() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace modelyard

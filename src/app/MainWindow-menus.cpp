// The main window's menus: the menu sets of the window kinds, the states of each
// menu as it opens, the menu events, and the tool bar rebuilt from the menus.
#include "app/MainWindow.h"

#include "app/AppCommands.h"
#include "app/Application.h"
#include "app/ToolImages.h"
#include "commands/DocumentCommands.h"
#include "document/ProjectDocument.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "model/ViewDefinition.h"
#include "views/DiagramWindow.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint16_t cmdLogInAgain = 655;
constexpr std::uint16_t cmdUsers = 691;
constexpr std::uint16_t cmdToolCommand = 697;
constexpr std::uint16_t cmdRunTool = 9211;
constexpr std::uint16_t cmdToolBar = 906;
constexpr std::uint16_t cmdStatusBar = 908;
constexpr std::uint16_t cmdRememberLayouts = 8997;
constexpr std::uint16_t cmdLibrarySwitch = 8866;
constexpr std::uint16_t firstGraphView = 9070;
constexpr std::uint16_t firstEntityView = 9040;
// The entries of the Window menu that hold the two lists of named views.
constexpr std::uint16_t graphViewList = 9069;
constexpr std::uint16_t entityViewList = 9039;
constexpr std::uint32_t textRunToolItem = 11226;
// Marks where the tool's command goes in the catalog text.
constexpr const char* toolCommandPlaceholder = "%s";

// The module tools, which run only while option 763 is off.
constexpr std::uint16_t moduleToolItems[] = {695, 751, 9210, 9209, 705};

// Checked from the document's options as the Options menu opens.
struct DocumentCheck {
    std::uint16_t id;
    // Lambdas without captures convert to plain function pointers, so an option needs just one row
    // in the table below.
    bool (*isOn)(const DocumentBase&);
};
const DocumentCheck documentChecks[] = {
    {752, [](const DocumentBase& d) { return d.isBackupOnSave(); }},
    {8967, [](const DocumentBase& d) { return d.isAutosaveOn(); }},
    {753, [](const DocumentBase& d) { return d.option753() != 0; }},
    {763, [](const DocumentBase& d) { return d.option763() != 0; }},
    {784, [](const DocumentBase& d) { return d.option784() != 0; }},
    {8612, [](const DocumentBase& d) { return d.option8612() != 0; }},
    {8610, [](const DocumentBase& d) { return d.isFlavourA(); }},
    {8611, [](const DocumentBase& d) { return d.isFlavourB(); }},
    {9004, [](const DocumentBase& d) { return d.isFlavourC(); }},
};

// Puts the command in place of the first placeholder: a text "Run %s now" and the command "lint"
// would give "Run lint now". A text without a placeholder gets the command appended. The text is
// never used as a format string, so percent signs in the command do no harm.
KitString runToolLabel(const DynString& command)
{
    std::string label = StringCatalog::kitText(textRunToolItem).chars();
    std::string::size_type at = label.find(toolCommandPlaceholder);
    if (at == std::string::npos)
        label += command.chars();
    else
        label.replace(at, std::char_traits<char>::length(toolCommandPlaceholder), command.chars());
    return KitString(label.c_str());
}

void listViews(KitMenu* list, std::uint16_t firstId, const std::vector<ViewDefinition*>& views)
{
    if (!list)
        return;
    // Keeps the list's first entry and drops the views of the last opening, so renamed or deleted
    // views do not linger.
    list->truncate(1);
    // Ids start one above firstId: the first graph view gets 9071 and the third 9073.
    for (std::size_t n = 0; n < views.size(); ++n)
        list->appendItem(static_cast<std::uint16_t>(firstId + n + 1), KitString(views[n]->name().chars()));
}

// The outermost menu above this one.
const KitMenu* outermost(const KitMenu* menu)
{
    while (menu && menu->parentMenu())
        menu = menu->parentMenu();
    // Null when called with null.
    return menu;
}

}  // namespace

// Changes the whole menu set. The order matters: availability is set first because the tool bar
// copies its enabled states from the menus, and the new bar is in place before the tool bar is
// rebuilt and the window laid out again.
void MainWindow::setMenuKind(MenuKind kind)
{
    // False from the menu holder means there is nothing to switch, and the bar and layout are left
    // alone.
    if (!menus_->setMenuKind(kind))
        return;
    KitMenuBar& bar = menus_->menuBar();
    showAvailability(bar);
    // The library and this window each hold a menu bar, so both are brought to the new one, and
    // each is set only when it differs.
    if (KitApplication* library = KitApplication::instance())
        if (library->menuBar() != &bar)
            library->setMenuBar(&bar);
    if (menuBar() != &bar)
        setMenuBar(&bar);
    rebuildToolBar();
    onResize();
}

void MainWindow::switchUnlessCurrent(MenuKind kind)
{
    if (!isMenuKind(kind))
        setMenuKind(kind);
}

// Keeps the further-window and the find-or-browser menus when one of them is showing; from any
// other kind it switches, even to the kind already set.
void MainWindow::switchUnlessFurther(MenuKind kind)
{
    if (!isMenuKind(MenuKind::furtherWindow) && !isMenuKind(MenuKind::findOrBrowser))
        setMenuKind(kind);
}

void MainWindow::enterNoDocumentMenus()
{
    if (isMenuKind(MenuKind::noDocument))
        return;
    setMenuKind(MenuKind::noDocument);
    // The menus alone would leave the name of the closed document in the status bar.
    statusBar_.showDocumentName(KitString());
}

// An item is enabled while the route has work for its command, so that no choice
// does nothing and none stays greyed from a moment when it had none (before a
// model was open, say); entries that hold a pop-up are left as they are.
void MainWindow::showAvailability(KitMenu& menu)
{
    for (std::uint16_t position = 0; position < menu.itemCount(); ++position) {
        std::uint16_t id = menu.itemId(position);
        // Entries with id 0 have no command to ask about.
        if (id == 0)
            continue;
        if (KitPopupMenu* popup = menu.popupMenu(id)) {
            // An id can occur twice in a menu. The pop-up is entered only at the position the menu
            // reports for the id; at another position the entry is treated as a plain command.
            if (menu.itemPosition(id) == position) {
                showAvailability(*popup);
                continue;
            }
        }
        // Both must agree: the route has work for the command, and the current menu kind offers
        // it.
        menu.enableItem(id, isCommandAvailable(id) && menus_->kindOffers(id));
    }
}

// Refreshes one top-level menu just before it shows. General availability is set first and the
// cases then narrow it, so a case that enables an item must ask isCommandAvailable again or it
// would undo that result.
void MainWindow::updateMenu(std::uint16_t barEntry, KitMenu& menu)
{
    Application& application = Application::instance();
    ProjectDocument* document = currentDocument();
    showAvailability(menu);
    // What follows only takes items away from what the route offers.
    switch (barEntry) {
    case menubar::file:
        menus_->rebuildRecentFilesMenu(application.recentFiles());
        // Logging in again makes sense only with users to choose from.
        menu.enableItem(cmdLogInAgain, application.users().count() != 0 && isCommandAvailable(cmdLogInAgain));
        break;
    case menubar::users:
        menu.enableItem(cmdUsers, application.groups().count() != 0 && isCommandAvailable(cmdUsers));
        break;
    case menubar::help: menu.checkItem(cmdLibrarySwitch, application.librarySwitch()); break;
    case menubar::options:
        menu.checkItem(cmdStatusBar, application.isStatusBarVisible());
        menu.checkItem(cmdToolBar, toolBarVisible_);
        menu.checkItem(cmdRememberLayouts, remembersWindowLayout());
        // Without a document these check marks stay as they were, since there are no options to
        // read.
        if (document) {
            for (const DocumentCheck& check : documentChecks)
                menu.checkItem(check.id, check.isOn(*document));
            showFlavourItems(menu, *document);
        }
        break;
    case menubar::tools:
        if (document) {
            // Those whose work is there, while option 763 is off.
            const bool runs = document->option763() == 0;
            for (std::uint16_t id : moduleToolItems)
                menu.enableItem(id, runs && isCommandAvailable(id));
            // Removed first, so that repeated openings leave a single entry and its label follows
            // the current command. With an empty command the entry stays away.
            menu.removeItem(cmdRunTool);
            if (document->toolCommand().length() != 0)
                menu.insertItemAfter(cmdToolCommand, cmdRunTool, runToolLabel(document->toolCommand()));
        } else {
            for (std::uint16_t id : moduleToolItems)
                menu.enableItem(id, false);
            menu.enableItem(cmdToolCommand, false);
        }
        break;
    case menubar::window:
        if (document) {
            // Both lists show the same views in the same order and differ just in their id range.
            const std::vector<ViewDefinition*> views = namedViewsInOrder(*document);
            listViews(menu.popupMenu(graphViewList), firstGraphView, views);
            listViews(menu.popupMenu(entityViewList), firstEntityView, views);
        }
        break;
    default: break;
    }
}

long MainWindow::onMenuActivate(KitMenu* menu)
{
    if (!menu)
        return 0;
    // Help texts of highlighted items take over the status bar until onMenuDeactivate ends this
    // mode.
    statusBar_.enterHelpMode();
    // A result of 0 means the menu is not an entry of the bar, such as a nested pop-up, and gets
    // the general availability only.
    if (std::uint16_t entry = menus_->barEntryOf(menu))
        updateMenu(entry, *menu);
    else
        showAvailability(*menu);
    // The active diagram view sets the states of its own items.
    if (auto* view = dynamic_cast<DiagramWindow*>(KitApplication::instance()->activeWindow()))
        view->updateMenus(*menu);
    return 1;
}

long MainWindow::onMenuHighlight(KitMenu* menu)
{
    if (menu)
        setStatusText(menu->helpText(menu->currentItemId()));
    return 1;
}

long MainWindow::onMenuSelect(KitMenu* menu)
{
    // Menu items and tool buttons go through the same routeCommand, so a command acts alike from
    // either.
    if (menu)
        routeCommand(menu->currentItemId());
    return 1;
}

long MainWindow::onMenuDeactivate(KitMenu* menu)
{
    const KitMenu* top = outermost(menu);
    // Menus outside the bar, other than pop-up 379, do not end the help mode. Nested pop-ups count
    // by their outermost menu.
    if (top != &menus_->menuBar() && top != menus_->popup(379))
        return 0;
    setStatusText(KitString());
    statusBar_.leaveHelpMode();
    return 1;
}

long MainWindow::onToolBoxSelect(KitToolBox* box)
{
    routeCommand(box->currentItemId());
    return 1;
}

long MainWindow::onToolBoxHighlight(KitToolBox* box)
{
    setStatusText(box->helpText(box->currentItemId()));
    return 1;
}

long MainWindow::onToolBoxHighlightStart(KitToolBox*)
{
    statusBar_.enterHelpMode();
    return 1;
}

long MainWindow::onToolBoxHighlightEnd(KitToolBox*)
{
    setStatusText(KitString());
    statusBar_.leaveHelpMode();
    return 1;
}

void MainWindow::setToolBarVisible(bool visible)
{
    // Must be set before the calls below: both rebuildToolBar and wrapToolBar return at once while
    // it is false.
    toolBarVisible_ = visible;
    if (visible) {
        rebuildToolBar();
        wrapToolBar();
        toolBar_.show();
    } else {
        toolBar_.hide();
    }
    // The choice is saved at once, not at shut-down; without a profile it lasts for this run.
    if (KitProfile* profile = Application::instance().programProfile())
        writeToolBoxSetting(*profile, visible);
}

void MainWindow::addToolButton(std::uint16_t commandId)
{
    // A command without an image gets no button.
    KitBitmap image = toolImage(commandId);
    if (!image.isNull())
        toolBar_.appendButton(commandId, image, menus_->menuBar().helpText(commandId));
}

// Fills the bar from a fixed table, without consulting the menus; images and help texts come from
// the row's own ids.
void MainWindow::installBasicToolBar()
{
    struct Basic {
        std::uint16_t command, image;
        std::uint32_t helpText;
    };
    static constexpr Basic buttons[] = {{46, 917, 1318}, {47, 918, 1319}, {48, 919, 1320}, {711, 912, 1378}};
    toolBar_.clear();
    for (const Basic& button : buttons)
        toolBar_.appendButton(button.command, toolImageById(button.image), StringCatalog::kitText(button.helpText));
    // Does nothing while the bar is hidden; the line below then keeps it hidden.
    wrapToolBar();
    toolBar_.show(toolBarVisible_);
}

// Adds a button for every item that has an image, going down into pop-ups, so buttons appear in
// menu order.
void MainWindow::addMenuButtons(KitMenu& menu)
{
    for (std::uint16_t position = 0; position < menu.itemCount(); ++position) {
        std::uint16_t id = menu.itemId(position);
        if (id == 0)
            continue;
        KitBitmap image = toolImage(id);
        // A command found in several menus gets one button, at its first occurrence.
        if (!image.isNull() && toolBar_.itemPosition(id) == KitToolBox::npos) {
            toolBar_.appendButton(id, image, menu.helpText(id));
            // The state is copied, not linked: a later change in the menu does not reach the
            // button by itself.
            toolBar_.enableItem(id, menu.isItemEnabled(id));
        }
        // The same position test as in showAvailability keeps a repeated id from walking its
        // pop-up twice.
        if (KitPopupMenu* popup = menu.popupMenu(id))
            if (menu.itemPosition(id) == position)
                addMenuButtons(*popup);
    }
}

void MainWindow::dropTrailingSpacers()
{
    // The count is tested first because with no items the index would wrap round to 65535. The
    // loop ends with an empty bar or with a button last.
    while (toolBar_.itemCount() > 0 &&
           toolBar_.itemKind(static_cast<std::uint16_t>(toolBar_.itemCount() - 1)) != KitToolItemKind::button)
        toolBar_.removeAt(static_cast<std::uint16_t>(toolBar_.itemCount() - 1));
}

// Makes the tool bar anew from the current menus, with a separator between the groups of the
// top-level menus, then breaks it into lines within the height it already has. If that height is
// too small, wrapToolBar works out the layout afresh.
void MainWindow::rebuildToolBar()
{
    if (!toolBarVisible_)
        return;
    toolBar_.clear();
    KitMenuBar& bar = menus_->menuBar();
    for (std::uint16_t position = 0; position < bar.itemCount(); ++position) {
        std::uint16_t id = bar.itemId(position);
        if (id == 0)
            continue;
        KitBitmap image = toolImage(id);
        if (!image.isNull()) {
            toolBar_.appendButton(id, image, bar.helpText(id));
            toolBar_.enableItem(id, bar.isItemEnabled(id));
        }
        if (KitPopupMenu* popup = bar.popupMenu(id))
            addMenuButtons(*popup);
        const std::uint16_t count = toolBar_.itemCount();
        // A menu that added no button adds no second separator, and an empty bar never starts with
        // one.
        if (count > 0 && toolBar_.itemKind(static_cast<std::uint16_t>(count - 1)) != KitToolItemKind::separator)
            toolBar_.appendSeparator();
    }
    // The last group has left a separator with nothing after it.
    dropTrailingSpacers();

    const std::int16_t width = toolBar_.size().getWidth();
    std::uint16_t lines = 1;
    // Starts at 1: the first item has no line before it to break from, and the loop looks at
    // position - 1.
    for (std::uint16_t position = 1; position < toolBar_.itemCount(); ++position) {
        if (toolBar_.itemRect(position).getRight() < width ||
            toolBar_.itemKind(static_cast<std::uint16_t>(position - 1)) == KitToolItemKind::lineBreak)
            continue;
        // With toolBarLines_ at 2, the first break brings lines to 2; a second would need 3, so
        // the full layout takes over.
        if (lines + 1 > toolBarLines_) {
            wrapToolBar();
            return;
        }
        toolBar_.insertLineBreak(position);
        ++lines;
        // The break takes the item's place and moves the item up one. After a break at 7 the item
        // is at 8, and with the loop's own step the next one examined is 9.
        ++position;
    }
    toolBar_.show();
    toolBar_.invalidate();
}

// Lays the bar out for the window's width: old breaks are removed, the bar is measured unbroken,
// and a break goes in before each button that reaches past the edge. It sets toolBarLines_, which
// rebuildToolBar takes as its limit.
void MainWindow::wrapToolBar()
{
    if (!toolBarVisible_ || !toolBar_.isAlignedAtTop())
        return;
    // Runs from the end, so a removal does not shift the positions still to be visited.
    for (std::uint16_t position = toolBar_.itemCount(); position > 0; --position)
        if (toolBar_.itemKind(static_cast<std::uint16_t>(position - 1)) == KitToolItemKind::lineBreak)
            toolBar_.removeAt(static_cast<std::uint16_t>(position - 1));
    toolBarLines_ = 1;
    // Taken before any resizing, for the comparison at the end.
    const Size16 before = toolBar_.size();
    const std::int16_t width = outputSizePixel().getWidth();
    // At its natural size the bar is not cut to the window, so the item rectangles show which
    // buttons would overhang.
    toolBar_.setPosSize(Point16(0, menuBarHeight()), toolBar_.naturalSize());
    for (std::uint16_t position = 1; position < toolBar_.itemCount(); ++position) {
        // Breaks go before buttons only; a separator that overhangs stays at the end of its line.
        if (toolBar_.itemKind(position) != KitToolItemKind::button || toolBar_.itemRect(position).getRight() < width ||
            toolBar_.itemKind(static_cast<std::uint16_t>(position - 1)) == KitToolItemKind::lineBreak)
            continue;
        toolBar_.insertLineBreak(position);
        ++toolBarLines_;
        ++position;
        // The bar is resized after each break, so the rectangles tested next belong to the new
        // arrangement.
        toolBar_.setSize(toolBar_.naturalSize());
    }
    // The final bar spans the window's width and is one pixel taller than its items need.
    const Size16 after(width, static_cast<std::int16_t>(toolBar_.naturalSize().getHeight() + 1));
    toolBar_.setSize(after);
    // Repainted only when the size has changed.
    if (after.getWidth() != before.getWidth() || after.getHeight() != before.getHeight())
        toolBar_.invalidate();
}

}  // namespace modelyard

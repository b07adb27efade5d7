// The document command table, the option toggles and the flavour switches with
// their items of the options menu.
#include "document/DocumentCommands.h"

#include "app/AppMenus.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "diagram/DiagramView.h"
#include "dialogs/RelationListWindow.h"
#include "document/FindReplaceDialog.h"
#include "document/ModuleTools.h"
#include "document/ProjectDocument.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitMenu.h"
#include "model/ViewDefinition.h"
#include "views/EntityDiagramView.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint16_t cmdSave = 669;
constexpr std::uint16_t cmdSaveAs = 671;
constexpr std::uint16_t cmdModuleTool = 695;
constexpr std::uint16_t cmdModuleToolAll = 9210;
constexpr std::uint16_t cmdOption753 = 753;
constexpr std::uint16_t cmdOption763 = 763;
constexpr std::uint16_t cmdOption784 = 784;
constexpr std::uint16_t cmdClassText = 779;
constexpr std::uint16_t cmdClose = 7900;
constexpr std::uint16_t cmdFindAndReplace = 8721;
constexpr std::uint16_t cmdStatistics = 8961;
// The ids from here to cmdEntityLastView form one block, in which the distance from cmdEntityWhole
// is the view's position, counted from 1.
constexpr std::uint16_t cmdEntityWhole = 9040;
constexpr std::uint16_t cmdEntityLastView = 9060;
constexpr std::uint16_t cmdAddClassesByName = 9153;
constexpr std::uint16_t cmdFlavourA = 8610;
constexpr std::uint16_t cmdFlavourB = 8611;
constexpr std::uint16_t cmdOption8612 = 8612;
constexpr std::uint16_t cmdFlavourC = 9004;
constexpr std::uint16_t cmdSchemaSettings = 9005;

constexpr std::uint32_t textClassTextItem = 1301;
// Matches the ids for single views: 9060 - 9040 = 20. If one of them changes, the other has to
// follow, or listed views would have no command.
constexpr std::size_t maxListedViews = 20;

using enum DocumentCommandState;

// Both ends of a range belong to it, and the first entry that fits decides. A command marked
// handled also needs a case in onDocumentCommand; without one it would reach the default branch,
// do nothing and still be reported as done.
const std::vector<DocumentCommandEntry> table = {
    {668, 668, later},    // generate the changed classes
    {cmdSave, cmdSave, handled},
    {cmdSaveAs, cmdSaveAs, handled},
    {683, 683, later},    // merge another model file
    {686, 686, later},    // the class list window
    {690, 690, later},    // the generation paths dialog
    {cmdModuleTool, cmdModuleTool, handled},
    {696, 697, later},    // the tool command
    {699, 699, later},    // read the sources
    {705, 707, later},    // tool texts, text files, generate all
    {714, 714, later},    // description texts
    {740, 740, later},    // class references
    {742, 742, later},    // the template text file
    {relationWindowCommand, relationWindowCommand, handled},
    {750, 751, later},    // model browser; generate and run the tool
    {752, 752, later},    // backup settings
    {cmdOption753, cmdOption753, handled},
    {cmdOption763, cmdOption763, handled},
    {764, 765, later},    // project settings, display options
    {767, 767, later},    // the module window
    {769, 769, later},    // generation options
    {775, 775, later},    // default texts
    {cmdClassText, cmdClassText, later},
    {cmdOption784, cmdOption784, handled},
    {cmdClose, cmdClose, handled},
    {cmdFlavourA, cmdFlavourB, handled},
    {cmdOption8612, cmdOption8612, handled},
    {cmdFindAndReplace, cmdFindAndReplace, handled},
    {8814, 8814, later},  // the header text in the editor
    {8843, 8843, later},  // the find window
    {cmdStatistics, cmdStatistics, handled},
    {8967, 8967, later},  // document options
    {cmdFlavourC, cmdFlavourC, handled},
    {cmdSchemaSettings, cmdSchemaSettings, later},
    {9031, 9031, later},  // read the changed modules again: needs the source reader
    {cmdEntityWhole, cmdEntityLastView, handled},
    {9070, 9090, later},  // graph diagrams
    {9111, 9111, later},  // a new model explorer
    {cmdAddClassesByName, cmdAddClassesByName, handled},
    {9209, 9209, later},  // generate and run the tool on every module
    {cmdModuleToolAll, cmdModuleToolAll, handled},
    {9211, 9211, later},  // the project's tool
};

// May be null, either without an application object or without an active window. Callers that need
// a parent window fall back to the main window.
KitWindow* activeWindow()
{
    KitApplication* library = KitApplication::instance();
    return library ? library->activeWindow() : nullptr;
}

// Null while there is no main window; switchFlavour accepts that and then changes only the flags.
KitMenu* optionsMenu()
{
    MainWindow* window = Application::instance().mainWindow();
    return window ? window->menus().menuBar().popupMenu(menubar::options) : nullptr;
}

// The separator goes directly before the item, because removeItemWithSeparator later takes away
// the item and the entry ahead of it as a pair. appendSchemaSettingsItem keeps to the same layout.
void appendClassTextItem(KitMenu& options)
{
    options.appendSeparator();
    options.appendItem(cmdClassText, StringCatalog::kitText(textClassTextItem));
}

void appendSchemaSettingsItem(KitMenu& options)
{
    options.appendSeparator();
    options.appendResourceItem(ResId(cmdSchemaSettings));
}

// The whole document (9040) or its named view at that position (9041 to 9060); a
// position past the last view opens nothing.
void openEntityView(ProjectDocument& document, std::uint16_t commandId)
{
    // Stays null for cmdEntityWhole, which stands for the whole document.
    ViewDefinition* definition = nullptr;
    if (commandId != cmdEntityWhole) {
        const std::vector<ViewDefinition*> views = namedViewsInOrder(document);
        // Command 9043 gives position 3 and so views[2]. With only two named views, 3 is greater
        // than 2 and nothing opens. The position is never 0 here, so position - 1 cannot wrap
        // around.
        const std::size_t position = commandId - cmdEntityWhole;
        if (position > views.size())
            return;
        definition = views[position - 1];
    }
    openEntityDiagramView(document, definition)->refresh(0);
}

// The new classes join the active diagram's view definition; without a diagram
// the names go to the document alone, as from a view that shows all of it.
void addClassesByName(ProjectDocument& document)
{
    // The cast of a null window gives null too, so having no active window leads to the same path
    // as having a window of another kind.
    if (auto* view = dynamic_cast<DiagramView*>(activeWindow())) {
        document.addClassesByName(*view);
        return;
    }
    DiagramView wholeDocument;
    document.addClassesByNameToDocument(wholeDocument);
}

}  // namespace

// The order of this list gives the entity view commands their meaning, as openEntityView calls it
// again for each command. Adding, renaming or deleting a view can therefore move another view to a
// different id. The pointers do not own the views.
std::vector<ViewDefinition*> namedViewsInOrder(DocumentBase& document)
{
    std::vector<ViewDefinition*> views;
    for (ItemListIter it(document.views()); it.valid();)
        if (auto* view = dynamic_cast<ViewDefinition*>(it.advance()))
            views.push_back(view);
    std::stable_sort(views.begin(), views.end(), [](const ViewDefinition* a, const ViewDefinition* b) {
        // Compares bytes, so capitals come before small letters: "Zoo" sorts ahead of "apple". The
        // stable sort leaves views of equal name in document order.
        return std::string(a->name().chars()) < std::string(b->name().chars());
    });
    // Cut only after sorting, so the first twenty by name remain and not the first twenty of the
    // document.
    if (views.size() > maxListedViews)
        views.resize(maxListedViews);
    return views;
}

const std::vector<DocumentCommandEntry>& documentCommandTable()
{
    return table;
}

// An id inside a range takes that range's state: 706 falls in 705 to 707 and gives later. An id
// that no entry covers gives unknown.
DocumentCommandState documentCommandState(std::uint16_t commandId)
{
    for (const DocumentCommandEntry& entry : table)
        if (commandId >= entry.first && commandId <= entry.last)
            return entry.state;
    return unknown;
}

void removeItemWithSeparator(KitMenu& menu, std::uint16_t id)
{
    std::uint16_t position = menu.itemPosition(id);
    // An id that is not in the menu changes nothing, so callers can remove an item without first
    // asking whether it is there.
    if (position == KitMenu::npos)
        return;
    // The item goes first, which leaves the position of the separator before it unchanged. For an
    // item at 7, entry 7 is removed and then entry 6; an item at 0 has nothing ahead of it.
    menu.removeAt(position);
    if (position > 0)
        menu.removeAt(static_cast<std::uint16_t>(position - 1));
}

// Rebuilds both optional items from the document's flags. Removing them first means that repeated
// calls leave no duplicates. If both flags are set, the schema settings item comes before the
// class text item.
void showFlavourItems(KitMenu& options, const DocumentBase& document)
{
    removeItemWithSeparator(options, cmdClassText);
    removeItemWithSeparator(options, cmdSchemaSettings);
    if (document.isFlavourC())
        appendSchemaSettingsItem(options);
    if (document.isFlavourB())
        appendClassTextItem(options);
}

// Each command toggles its own flavour. Turning on B or C clears the other two, while turning a
// flavour off sets no other in its place. The menu items are then brought into line with the
// flags, unless there is no menu.
void switchFlavour(DocumentBase& document, std::uint16_t commandId, KitMenu* options)
{
    auto remove = [options](std::uint16_t id) {
        if (options)
            removeItemWithSeparator(*options, id);
    };
    switch (commandId) {
    case cmdFlavourA:
        if (document.isFlavourA()) {
            document.setFlavourA(false);
        } else {
            document.setFlavourA(true);
            document.setFlavourB(false);
        }
        remove(cmdClassText);
        break;
    case cmdFlavourB:
        if (document.isFlavourB()) {
            document.setFlavourB(false);
            remove(cmdClassText);
            break;
        }
        document.setFlavourC(false);
        document.setFlavourB(true);
        document.setFlavourA(false);
        // Any item left over from before is removed first, so the append below cannot make a
        // second one.
        remove(cmdClassText);
        remove(cmdSchemaSettings);
        if (options)
            appendClassTextItem(*options);
        break;
    case cmdFlavourC: {
        // Kept from before the flags change, because the menu step at the end has to know which
        // way the switch went.
        const bool wasOn = document.isFlavourC();
        if (wasOn) {
            document.setFlavourC(false);
        } else {
            document.setFlavourA(false);
            document.setFlavourB(false);
            document.setFlavourC(true);
        }
        remove(cmdClassText);
        remove(cmdSchemaSettings);
        if (!wasOn && options)
            appendSchemaSettingsItem(*options);
        break;
    }
    default: break;
    }
}

// False means that the command was not taken: the application is busy, or the table does not mark
// the id as handled. True means only that it was dispatched; 9055 in a document with three named
// views opens nothing and still returns true.
bool onDocumentCommand(ProjectDocument& document, std::uint16_t commandId)
{
    if (Application::instance().isBusy() || documentCommandState(commandId) != handled)
        return false;
    switch (commandId) {
    case cmdSave: document.saveCommand(activeWindow()); break;
    case cmdSaveAs: document.saveAsCommand(activeWindow()); break;
    case cmdOption753: document.toggleOption753(); break;
    case cmdOption763: document.toggleOption763(); break;
    case cmdOption784: document.toggleOption784(); break;
    case cmdOption8612: document.toggleOption8612(); break;
    // The document is deleted when it closes.
    case cmdClose: document.close(true); break;
    case cmdFlavourA:
    case cmdFlavourB:
    case cmdFlavourC: switchFlavour(document, commandId, optionsMenu()); break;
    case cmdFindAndReplace: {
        KitWindow* parent = activeWindow();
        // The dialog gets the active window as its parent, or the main window when none is active.
        findAndReplace(document, parent ? parent : Application::instance().mainWindow());
        break;
    }
    case cmdAddClassesByName: addClassesByName(document); break;
    case cmdStatistics: {
        KitWindow* over = activeWindow();
        document.showMemberStatistics(over ? over : Application::instance().mainWindow(),
                                      StatisticsScope::document, nullptr);
        break;
    }
    case cmdModuleTool: runModuleTool(document, false); break;
    case cmdModuleToolAll: runModuleTool(document, true); break;
    case relationWindowCommand: {
        KitWindow* over = activeWindow();
        runRelationWindowCommand(&document, over ? over : Application::instance().mainWindow());
        break;
    }
    default:
        // The block of 21 ids is tested as a range here instead of having a case label for each.
        if (commandId >= cmdEntityWhole && commandId <= cmdEntityLastView)
            openEntityView(document, commandId);
        break;
    }
    // After cmdClose the document may no longer exist, so nothing from here on may use it.
    return true;
}

}  // namespace modelyard

// The editor view's command handler (menu and tool ids) and the state of its
// menu items.
#include "editor/EditorFrame.h"
#include "editor/EditorHost.h"
#include "editor/EditorManager.h"
#include "editor/EditorSettingsDialog.h"
#include "editor/EditorView.h"
#include "kit/KitApplication.h"
#include "kit/KitClipboard.h"
#include "kit/KitMenu.h"

#include <array>
#include <cstdint>

namespace modelyard {
namespace {

// Turns the ids of menu items and tools into work, and sets which menu items are enabled.
// onMenuSelect hands the chosen item's id to onCommand, which looks for it among the placeholder
// ids, the action table, the posted application commands, the arrangements and finally its own
// switch. It returns 1 for an id it knows and 0 for others. updateMenu reads the view's current
// state, such as the undo stacks, selection and recording flags, so the items match what the
// commands can do.
constexpr std::uint16_t runCommandEvent = 3;
constexpr std::uint16_t firstPlaceholder = 3961;
constexpr std::uint16_t lastPlaceholder = 4199;

// Commands of the application that the editor's menus offer: run by it later.
constexpr std::array<std::uint16_t, 15> postedCommands = {361,  654,  655,  682,  693,  711,  712,  717, 8500,
                                                          8501, 8502, 8503, 8504, 8609, 8866};

// The editor's window arrangement commands and the application commands
// that do the same.
struct Arrangement {
    std::uint16_t id;
    std::uint16_t applicationCommand;
};
constexpr std::array<Arrangement, 5> arrangements = {{{3905, 372}, {3906, 376}, {3908, 373}, {3937, 374}, {3938, 375}}};

// Editor ids that run an action.
struct CommandAction {
    std::uint16_t id;
    std::int32_t action;
};
// An entry's action runs with argument 0, so actions that need a character or mark digit do not
// belong here. Ids 3800 and 3801 both toggle the recording; updateMenu enables just one of them at
// a time, which makes them start and stop.
constexpr std::array<CommandAction, 29> commandActions = {{
    {3800, actionToggleRecording}, {3801, actionToggleRecording}, {3802, actionPlayMacro},
    {3805, actionSaveMacro},       {3806, actionLoadMacro},       {3807, actionNumberUp},
    {3808, actionNumberDown},      {3809, actionToggleBookmark},  {3810, actionNextBookmark},
    {3811, actionPreviousBookmark}, {3812, actionClearBookmarks}, {3813, actionPrint},
    {3814, actionPrinterSetup},    {3910, actionClose},           {3921, actionUndo},
    {3922, actionRedo},            {3923, actionCut},             {3924, actionCopy},
    {3925, actionDeleteSelection}, {3926, actionPaste},           {3927, actionWriteSelection},
    {3928, actionInsertFile},      {3931, actionFind},            {3932, actionReplace},
    {3933, actionFindAgain},       {3934, actionGoToLine},        {3935, actionMatchingBracket},
    {3936, actionSelectAll},       {3942, actionLookUpWord},
}};

// The three texts of a new editor with a text of its own.
constexpr const char* newFileName = "";
constexpr const char* newTitle = "Text";
constexpr const char* newText = "";

// The id itself travels in the pointer argument, so there is no memory to free and the receiver
// must convert it back instead of dereferencing it. Without an application nothing is posted.
void post(std::uint16_t id)
{
    if (KitApplication* application = KitApplication::instance())
        application->postUserEvent(runCommandEvent, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
}

// A new editor of the view's family over the application's window: with the
// fixed texts, or empty and untitled.
void openNewEditor(EditorView& view, bool withTexts)
{
    KitWindow* parent = KitApplication::instance() ? KitApplication::instance()->mainWindow() : nullptr;
    EditorManager& manager = *view.manager();
    // Stays null for a family other than 1 or 2, and then no editor is opened.
    EditorHost* host = nullptr;
    if (view.family() == 1) {
        host = withTexts ? new EditorFrame(parent, manager, newFileName, KitString(newTitle), newText, 0)
                         : EditorFrame::untitled(parent, manager, 0);
    } else if (view.family() == 2) {
        host = withTexts ? new EditorWindow(parent, manager, newFileName, KitString(newTitle), newText, 0)
                         : EditorWindow::untitled(parent, manager, 0);
    }
    if (!host)
        return;
    // A host whose view failed is closed without having been shown.
    if (host->viewFailed())
        host->closeWindow();
    else
        host->show();
}

}  // namespace

long EditorView::onCommand(std::uint32_t value)
{
    // Only the low 16 bits name the command: 0x10F50 is reduced to 0x0F50, which is 3920.
    auto id = static_cast<std::uint16_t>(value & 0xFFFF);
    // A command abandons a half-typed key sequence, even when the id turns out to be unknown.
    // Otherwise the next key would be taken as the sequence's second part.
    if (keyBinding_.isPending()) {
        keyBinding_.clear();
        showKeyPrefix(false);
    }
    if (id >= firstPlaceholder && id <= lastPlaceholder) {
        // insertText takes a pointer to a std::string, and null would mean a paste, so a local
        // copy is passed even if the text is empty. The call bypasses dispatchAction, so a macro
        // does not record this insertion.
        std::string text(manager_->placeholderText(id).view());
        insertText(&text, false);
        return 1;
    }
    for (const CommandAction& entry : commandActions) {
        if (entry.id == id) {
            // The action may be the close, after which the view can be gone; returning at once
            // keeps members untouched.
            dispatchAction(entry.action, 0);
            return 1;
        }
    }
    for (std::uint16_t posted : postedCommands) {
        if (posted == id) {
            post(id);
            return 1;
        }
    }
    for (const Arrangement& entry : arrangements) {
        if (entry.id == id) {
            // The application's own command is posted, not the editor id: 3908 goes out as 373.
            post(entry.applicationCommand);
            return 1;
        }
    }
    switch (id) {
    case 3902: openNewEditor(*this, true); return 1;
    case 3903: openNewEditor(*this, false); return 1;
    case 3904:
        if (KitApplication* application = KitApplication::instance(); application && application->mainWindow())
            application->mainWindow()->toTop();
        return 1;
    case 3909: return 1;
    // Called directly and not through the action table; saving is not a recordable action, so no
    // macro step is lost.
    case 3920: save(); return 1;
    case 3929: saveAs(); return 1;
    case 3940: toggleDisplay(); return 1;
    case 3941: manager_->chooseFont(*host_); return 1;
    case 3943: {
        EditorSettingsDialog dialog(window_, *manager_);
        dialog.execute();
        // Runs after the dialog ends however it was left, since the result of execute is not
        // looked at.
        manager_->applySettingsToAll();
        return 1;
    }
    case 3960: return 1;
    default: return 0;
    }
}

long EditorView::onMenuSelect(KitMenu* menu)
{
    return onCommand(menu->currentItemId());
}

long EditorView::updateMenu(KitMenu* menu)
{
    // Opening a menu also drops a pending key prefix, so the sequence does not continue after the
    // menu closes.
    if (keyBinding_.isPending()) {
        keyBinding_.clear();
        showKeyPrefix(false);
    }
    for (std::uint16_t id : {3903, 3929, 3910, 3928, 3936, 3931, 3932, 3934, 3940})
        menu->enableItem(id, true);
    menu->checkItem(3940, displayToggle_ != 0);
    menu->enableItem(3920, documentFlag_ != 0);
    menu->enableItem(3921, canUndo());
    menu->enableItem(3922, canRedo());
    // These four work on the selection, so they need one that is shown.
    for (std::uint16_t id : {3923, 3924, 3925, 3927})
        menu->enableItem(id, selectionShown_ == 1);
    menu->enableItem(3926, KitClipboard::holdsText());
    menu->enableItem(3933, searchState_.isSet());
    // The host's handler decides here, not the view's own wordLookup_.
    menu->enableItem(3942, host_->wordLookupHandler().isSet());
    menu->enableItem(3935, textStore_.bracketAt(cursor_.position()));
    // Playing, saving and loading wait until no recording runs and the guard is off. During a
    // recording 3801 is the only enabled item of the five; afterwards 3802 and 3805 also need at
    // least one step.
    bool free = !recording_ && !playbackGuard_;
    menu->enableItem(3800, !recording_);
    menu->enableItem(3801, recording_ != 0);
    menu->enableItem(3802, free && !macroSteps_.empty());
    menu->enableItem(3805, free && !macroSteps_.empty());
    menu->enableItem(3806, free);
    return 1;
}

void EditorView::toggleDisplay()
{
    // Passing the comparison reverses the flag: 0 gives true, and another value gives false. The
    // change goes through the setter, and updateMenu shows it as the check mark on 3940.
    setDisplayToggle(displayToggle_ == 0);
}

}  // namespace modelyard

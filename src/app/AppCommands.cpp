/*
 * Answers which application-wide commands are available and carries them out. An id is looked up
 * first in the range of the recent files and then in one table of id ranges; runAppCommand goes on
 * only when that lookup says handled. It then tries the id as a recent file and otherwise passes
 * it to the switch in runCommand, whose helpers open dialogs, documents and views through the
 * Application object. The visibility of the tool bar and the status bar is kept as "1" or "0" in
 * one profile section, through a shared pair of read and write helpers.
 */
#include "app/AppCommands.h"

#include "app/Application.h"
#include "app/AppWindows.h"
#include "app/EnvironmentVariableDialog.h"
#include "app/ExternalEditorDialog.h"
#include "app/HintWindow.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/ServerSettingsDialog.h"
#include "app/UserAdminDialog.h"
#include "dialogs/NewDocumentDialog.h"
#include "model/DocumentBase.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "kit/KitApplication.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitMapMode.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "foundation/StringCatalog.h"
#include "ui/CommandTarget.h"
#include "ui/FontChooser.h"
#include "ui/ModalDialog.h"
#include "views/EntityDiagramView.h"
#include "views/GraphDiagramView.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint16_t cmdPrinterSetUp = 359;
constexpr std::uint16_t cmdQuit = 361;
// The ids from this one to cmdArrangeMinimised are cast straight to WindowArrangement in
// runCommand, so their numbers must stay equal to that enumeration's values.
constexpr std::uint16_t cmdCascade = 372;
constexpr std::uint16_t cmdArrangeMinimised = 375;
constexpr std::uint16_t cmdCloseAllWindows = 376;
constexpr std::uint16_t cmdCloseAll = 377;
constexpr std::uint16_t cmdLogInAgain = 655;
constexpr std::uint16_t cmdPrinterOwnSetUp = 673;
constexpr std::uint16_t cmdNewEditorWindow = 682;
constexpr std::uint16_t cmdUsers = 691;
constexpr std::uint16_t cmdGroups = 692;
constexpr std::uint16_t cmdOpen = 693;
constexpr std::uint16_t cmdHelpContents = 711;
constexpr std::uint16_t cmdHelpSearch = 712;
constexpr std::uint16_t cmdHelpActiveWindow = 717;
constexpr std::uint16_t cmdExternalEditor = 743;
constexpr std::uint16_t cmdToolBar = 906;
constexpr std::uint16_t cmdStatusBar = 908;
constexpr std::uint16_t cmdLibrarySwitch = 8866;
constexpr std::uint16_t cmdRecentFilesMenu = 8952;
constexpr std::uint16_t cmdRememberLayouts = 8997;
constexpr std::uint16_t cmdHints = 9194;
constexpr std::uint16_t cmdForwarded = 9206;
constexpr std::uint16_t cmdServerSettings = 9212;
constexpr std::uint16_t cmdApplicationFont = 9216;
constexpr std::uint16_t cmdEnvironmentVariable = 9218;
constexpr std::uint16_t cmdNew = 8609;

constexpr std::uint32_t textBarsSection = 11066;
constexpr std::uint32_t textToolBarKey = 11068;
constexpr std::uint32_t textStatusBarKey = 11069;

constexpr std::uint32_t openDialogStyle = 4132;
constexpr std::int32_t helpOpenDialog = 74;
constexpr std::uint32_t printerSetUpStyle = 36;
constexpr std::int32_t helpPrinterSetUp = 84;
// The help of the main window, which the help's contents start from, and the search.
constexpr std::int32_t helpMainWindow = 1;
constexpr std::int32_t helpSearch = -2;

using enum CommandState;

// Both ends of a range belong to it, and the first matching row decides. The row from cmdCascade
// to cmdCloseAllWindows covers 372 to 376: four window arrangements and the closing of all
// windows. A new case in runCommand is reached only when its id is covered here too.
const std::vector<AppCommandEntry> table = {
    {cmdPrinterSetUp, cmdPrinterSetUp, handled},
    {cmdQuit, cmdQuit, handled},
    {cmdCascade, cmdCloseAllWindows, handled},
    {cmdCloseAll, cmdCloseAll, handled},
    {cmdLogInAgain, cmdLogInAgain, handled},
    {cmdPrinterOwnSetUp, cmdPrinterOwnSetUp, handled},
    {cmdNewEditorWindow, cmdNewEditorWindow, handled},
    {cmdUsers, cmdGroups, handled},
    {cmdOpen, cmdOpen, handled},
    {cmdHelpContents, cmdHelpSearch, handled},
    {cmdHelpActiveWindow, cmdHelpActiveWindow, handled},
    {726, 733, handled},  // handled, nothing to do
    {cmdExternalEditor, cmdExternalEditor, handled},
    {776, 778, handled},  // handled, nothing to do
    {cmdToolBar, cmdToolBar, handled},
    {cmdStatusBar, cmdStatusBar, handled},
    {cmdNew, cmdNew, handled},
    {8852, 8852, handled},
    {cmdLibrarySwitch, cmdLibrarySwitch, handled},
    {cmdRecentFilesMenu, cmdRecentFilesMenu, handled},
    {cmdRememberLayouts, cmdRememberLayouts, handled},
    {cmdHints, cmdHints, handled},
    {cmdForwarded, cmdForwarded, handled},
    {cmdServerSettings, cmdServerSettings, handled},
    {cmdApplicationFont, cmdApplicationFont, handled},
    {cmdEnvironmentVariable, cmdEnvironmentVariable, handled},
};

// The folder where the last Open dialog ended, for the life of the program.
KitFileEntry& openFolder()
{
    static KitFileEntry folder;
    return folder;
}

void openWithDialog(Application& application)
{
    KitFileDialog dialog(application.mainWindow(), openDialogStyle);
    dialog.setHelpId(helpOpenDialog);
    prepareModelFileDialog(dialog);
    // Until a dialog has left a folder behind, the path is not set and the dialog starts where it
    // would by itself.
    if (!openFolder().text().isEmpty())
        dialog.setPath(openFolder());
    std::uint16_t code = dialog.execute();
    // Stored before the result is looked at, so a cancelled dialog also moves the starting folder
    // of the next one.
    openFolder() = dialog.folder();
    if (code == 1 && !dialog.path().text().isEmpty())
        application.openDocumentFile(dialog.path().text());
}

// The new document, written to its file by the dialog, joins the open documents
// with the views asked for.
void newDocument(Application& application)
{
    NewDocumentDialog dialog(application.mainWindow());
    if (dialog.execute() == 0)
        return;
    ProjectDocument* document = dialog.takeDocument();
    // The dialog can end with a result other than 0 and still have no document to hand over.
    if (!document)
        return;
    // The document may already be among the open ones; it is then only made current, since adding
    // it again would list it twice.
    const std::vector<ProjectDocument*>& open = application.documents();
    if (std::find(open.begin(), open.end(), document) == open.end())
        application.addDocument(document);
    else
        application.setCurrentDocument(document);
    if (dialog.wantsGraphView())
        openGraphDiagramView(*document, nullptr);
    if (dialog.wantsEntityView())
        openEntityDiagramView(*document, nullptr);
    // Comes after the views are opened, so that they are there when the update runs.
    document->updateViews(0, nullptr, nullptr);
}

// The Kit's printer set-up on the application's printer, recorded as the modal
// run it is; the plain set-up (673) is the printer's own, without a help page.
void setUpPrinter(Application& application, std::uint32_t style, std::int32_t helpId)
{
    KitPrinter* printer = application.printer();
    // Without a printer there is nothing to set up, and the command ends silently.
    if (!printer)
        return;
    KitPrinterDialog dialog(application.mainWindow(), *printer, style);
    dialog.setHelpId(helpId);
    // Enter and leave must stay paired around the run and name the same dialog; a return between
    // them would leave the modal state entered.
    ModalState::enter(&dialog);
    dialog.execute();
    ModalState::leave(&dialog);
}

void chooseApplicationFont(Application& application)
{
    MainWindow* window = application.mainWindow();
    if (!window)
        return;
    // The dialog works on this copy, so the application's font stays as it was unless a choice is
    // confirmed.
    KitFont font = application.applicationFont();
    // The application font is kept in points, as the font dialog shows it.
    const KitMapMode kept = window->setMapMode(KitMapMode(KitMapMode::point));
    const bool chosen = chooseFont(window, nullptr, false, *window, font);
    // The earlier mode is put back whether or not a font was chosen; otherwise the main window
    // would go on measuring in points.
    window->setMapMode(kept);
    if (chosen)
        application.setApplicationFont(font);
}

// The active window's own answer to the command, when it takes commands.
void forwardToActiveWindow(std::uint16_t commandId)
{
    KitApplication* library = KitApplication::instance();
    // The cast of a null pointer gives null, so a missing library, no active window and a window
    // that takes no commands all end the same way, with nothing done.
    if (auto* target = dynamic_cast<CommandTarget*>(library ? library->activeWindow() : nullptr))
        target->onCommand(commandId);
}

void requestHelp(std::int32_t helpId)
{
    if (KitApplication* library = KitApplication::instance())
        library->requestHelp(helpId);
}

// The main window's when no window is active or the active one has none.
std::int32_t activeWindowHelpId()
{
    KitApplication* library = KitApplication::instance();
    KitWindow* window = library ? library->activeWindow() : nullptr;
    // A help id of 0 counts as having none.
    return window && window->helpId() != 0 ? window->helpId() : helpMainWindow;
}

void logInAgain(Application& application)
{
    // With no users defined there is nobody to log in as. The documents are closed before the
    // dialog appears, and if closing them does not succeed the current login stays in force.
    if (application.users().count() == 0 || !application.closeAllDocuments())
        return;
    LoginDialog login(application.mainWindow());
    // A login that ends with 0 quits the program, because the earlier session's documents are
    // already closed.
    if (login.execute() == 0)
        if (KitApplication* library = KitApplication::instance())
            library->quit(0);
}

bool readBarSetting(KitProfile& profile, std::uint32_t keyId)
{
    profile.selectSection(StringCatalog::kitText(textBarsSection));
    // A missing key reads as "1" and an empty value counts the same, so a bar is visible until it
    // is switched off. Any other number, "0" or "2" alike, hides it.
    KitString value = profile.readKey(StringCatalog::kitText(keyId), KitString("1"));
    return value.isEmpty() || value.toInt32() == 1;
}

void writeBarSetting(KitProfile& profile, std::uint32_t keyId, bool visible)
{
    // Reading and writing act on the selected section, so it is selected anew before each access
    // instead of relying on what another caller left selected.
    profile.selectSection(StringCatalog::kitText(textBarsSection));
    profile.writeKey(StringCatalog::kitText(keyId), KitString(visible ? "1" : "0"));
}

void switchStatusBar(Application& application)
{
    bool visible = !application.isStatusBarVisible();
    application.setStatusBarVisible(visible);
    // The bar is switched even without a profile; the choice is then just not stored.
    if (KitProfile* profile = application.programProfile())
        writeStatusBarSetting(*profile, visible);
}

// Expects an id that appCommandState has answered as handled; runAppCommand checks this first.
void runCommand(Application& application, std::uint16_t commandId)
{
    switch (commandId) {
    // The texts in editor windows are asked about first: keeping one keeps the program.
    case cmdPrinterSetUp: setUpPrinter(application, printerSetUpStyle, helpPrinterSetUp); break;
    case cmdPrinterOwnSetUp: setUpPrinter(application, 0, 0); break;
    case cmdQuit:
        // The second call is made only when the first succeeds, so the documents stay open if an
        // editor window refuses to close.
        if (application.closeAllEditors() && application.closeAllDocuments())
            if (KitApplication* library = KitApplication::instance())
                library->quit(0);
        break;
    case cmdCloseAll: application.closeAllDocuments(); break;
    case cmdCloseAllWindows:
        if (MainWindow* window = application.mainWindow())
            closeAllWindows(*window);
        break;
    case cmdNewEditorWindow: application.newEditorWindow(); break;
    case cmdLogInAgain: logInAgain(application); break;
    case cmdUsers: UserAdminDialog(application.mainWindow(), AdminMode::users).execute(); break;
    case cmdGroups: UserAdminDialog(application.mainWindow(), AdminMode::groups).execute(); break;
    case cmdOpen: openWithDialog(application); break;
    case cmdNew: newDocument(application); break;
    case cmdToolBar:
        if (MainWindow* window = application.mainWindow())
            window->setToolBarVisible(!window->isToolBarVisible());
        break;
    case cmdStatusBar: switchStatusBar(application); break;
    // Kept in the profile at shut-down.
    case cmdLibrarySwitch: application.setLibrarySwitch(!application.librarySwitch()); break;
    case cmdRecentFilesMenu:
        if (MainWindow* window = application.mainWindow())
            window->menus().rebuildRecentFilesMenu(application.recentFiles());
        break;
    case cmdRememberLayouts: setRemembersWindowLayout(!remembersWindowLayout()); break;
    case cmdHints: showHintWindow(true); break;
    case cmdHelpContents: requestHelp(helpMainWindow); break;
    case cmdHelpSearch: requestHelp(helpSearch); break;
    case cmdHelpActiveWindow: requestHelp(activeWindowHelpId()); break;
    case cmdExternalEditor: ExternalEditorDialog(application.mainWindow()).execute(); break;
    // The id goes on unchanged, so the active window sees the same command number.
    case cmdForwarded: forwardToActiveWindow(commandId); break;
    case cmdApplicationFont: chooseApplicationFont(application); break;
    case cmdServerSettings: ServerSettingsDialog(application.mainWindow()).execute(); break;
    case cmdEnvironmentVariable: EnvironmentVariableDialog(application.mainWindow()).execute(); break;
    // Table ids without a case of their own arrive here. 373 arranges the windows, while 726
    // matches nothing and ends quietly.
    default:
        if (commandId >= cmdCascade && commandId <= cmdArrangeMinimised)
            if (MainWindow* window = application.mainWindow())
                arrangeWindows(*window, static_cast<WindowArrangement>(commandId));
        break;
    }
}

}  // namespace

bool readToolBoxSetting(KitProfile& profile)
{
    return readBarSetting(profile, textToolBarKey);
}

void writeToolBoxSetting(KitProfile& profile, bool visible)
{
    writeBarSetting(profile, textToolBarKey, visible);
}

bool readStatusBarSetting(KitProfile& profile)
{
    return readBarSetting(profile, textStatusBarKey);
}

void writeStatusBarSetting(KitProfile& profile, bool visible)
{
    writeBarSetting(profile, textStatusBarKey, visible);
}

const std::vector<AppCommandEntry>& appCommandTable()
{
    return table;
}

CommandState appCommandState(std::uint16_t commandId)
{
    const RecentFileList& recent = Application::instance().recentFiles();
    // This range grows and shrinks with the list of recent files, so it is worked out at each call
    // and cannot be a row of the constant table.
    if (commandId >= RecentFileList::firstCommandId && commandId <= RecentFileList::firstCommandId + recent.size())
        return handled;
    for (const AppCommandEntry& entry : table)
        if (commandId >= entry.first && commandId <= entry.last)
            return entry.state;
    return unknown;
}

bool runAppCommand(std::uint16_t commandId)
{
    Application& application = Application::instance();
    // Answering false tells the caller that the command was not dealt with here.
    if (appCommandState(commandId) != handled)
        return false;
    if (const KitString* path = application.recentFiles().entryForCommand(commandId)) {
        // Opening a document may change the list of recent files that the pointer came from, so
        // the path is copied before the call.
        KitString copy = *path;
        application.openDocumentFile(copy);
        return true;
    }
    runCommand(application, commandId);
    // True means that the id belongs here, not that something happened: a cancelled dialog or an
    // id with nothing to do answers true as well.
    return true;
}

}  // namespace modelyard

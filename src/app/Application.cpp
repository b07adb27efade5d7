/*
 * Holds the program-wide state behind one instance: the main window, open documents, profiles,
 * view fonts, proxy settings, current user and placeholder context. Work that must wait is posted
 * to the library's event queue and comes back through onUserEvent(), which deletes objects, runs
 * commands or performs the start-up. Commands pass a busy check and then either the installed
 * route or the application's own table. Profiles and most settings are made or read at first use
 * and then kept, and much of the code copes with having no library object or no profile. Reading a
 * profile means selecting a section first, since the profile is shared and its keys are looked up
 * in the selected section.
 */
#include "app/Application.h"

#include "analysis/FetchedUrlCache.h"
#include "app/AppCommands.h"
#include "app/CommandProviders.h"
#include "app/DocumentProviders.h"
#include "app/EnvironmentFile.h"
#include "app/HintWindow.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/ModelProviders.h"
#include "app/CodegenProviders.h"
#include "codegen/Placeholders.h"
#include "app/OutputLog.h"
#include "app/RunProviders.h"
#include "app/ShellProviders.h"
#include "app/SplashWindow.h"
#include "app/UserRecord.h"
#include "app/UserStore.h"
#include "app/WindowProviders.h"
#include "model/TypeMapping.h"
#include "model/DocumentBase.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "document/WindowLayout.h"
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "foundation/FileStream.h"
#include "foundation/FilePaths.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"
#include "kit/KitProfile.h"
#include "kit/KitPrinter.h"
#include "kit/KitResourceModule.h"
#include "kit/KitTimer.h"
#include "platform/FileChecks.h"
#include "ui/DrawingResources.h"
#include "ui/MessageBox.h"

#include <algorithm>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace modelyard {
namespace {

// The same text names both the built-in user and the profile section of the users.
constexpr std::uint32_t textBuiltInUser = 11052;
// The program profile's section of the users and the login.
constexpr std::uint32_t textUsersSection = 11052;
constexpr std::uint32_t textScrambleSeedKey = 11287;
constexpr std::uint32_t textLayoutSection = 11066;
constexpr std::uint32_t textRemembersLayoutKey = 11067;
constexpr std::uint32_t textToolDone = 11235;

// Each message text is paired with the help id of the box that shows it.
constexpr std::uint32_t textAlreadyOpen = 2051;
constexpr std::int32_t helpAlreadyOpen = 3214;
constexpr std::uint32_t textEditorFileFailed = 11070;
constexpr std::int32_t helpEditorFileFailed = 3142;
constexpr std::uint32_t textCannotOpen = 1107;
constexpr std::int32_t helpCannotOpen = 3002;

constexpr std::uint32_t textViewFontSection = 11032;
// The index is shared by these prefixes, viewFontSizes and viewFonts_: 0 is the graph view's font,
// 1 and 2 are the entity view's first and second.
constexpr std::uint32_t textViewFontPrefixes[3] = {11033, 11034, 11035};
// The standard font of the views, by cell size.
constexpr Size16 viewFontSizes[3] = {Size16(6, 8), Size16(6, 8), Size16(4, 8)};

// The proxy server's place in the program profile.
const char* const proxySection = "ProxyServer";
const char* const proxyHostKey = "Host";
const char* const proxyPortKey = "Port";

const char* const programProfileName = "modelyard.ini";
const char* const secondProfileName = "modelyard-types.ini";

// Finds the first record whose field equals the text exactly, case included; of duplicates the
// earlier wins. A null text is compared as an empty one, so it can match a record with an empty
// field. The list must hold nothing but Record objects, as the cast is not checked.
template <class Record>
Record* findFirst(ItemList& list, const char* text, const DynString Record::*field)
{
    for (ItemListIter it(list); it.valid();) {
        auto* record = static_cast<Record*>(it.advance());
        if (std::strcmp((record->*field).chars(), text ? text : "") == 0)
            return record;
    }
    return nullptr;
}

}  // namespace

Application& Application::instance()
{
    // Built at the first call and destroyed at program exit.
    static Application application;
    return application;
}

Application::Application() : placeholderContext_(std::make_unique<PlaceholderContext>())
{
    // These run inside the constructor, while the static in instance() is still being built, so
    // none of them may call instance(): entering it again at that point is undefined.
    installMessageBoxNotices();
    installShellProviders();
    installWindowProviders();
    installRunProviders();
    installCommandProviders();
    installDocumentProviders();
    installModelProviders();
    installCodegenProviders();
}

Application::~Application()
{
    // The program profile's merge of the recent files needs the list.
    releaseProfiles();
}

// The window is remembered even when no library object exists to be told about it. The pointer is
// not owned.
void Application::setMainWindow(MainWindow* window)
{
    mainWindow_ = window;
    if (KitApplication* library = KitApplication::instance())
        library->setMainWindow(window);
}

// Without a library object nothing is posted and the data stays with the caller.
void Application::postEvent(AppEvent code, void* data)
{
    KitApplication* library = KitApplication::instance();
    if (!library)
        return;
    // The handler is set at each post, before the event can arrive, so no separate set-up step has
    // to come first.
    library->setUserEventHandler(Delegate::to<&Application::onUserEvent>(this));
    library->postUserEvent(static_cast<std::uint16_t>(code), data);
}

// Once posted, the object belongs to the event: onUserEvent() deletes it, and nobody else may do
// so in the meantime.
void Application::postDeleteLater(ObjectBase* object)
{
    postEvent(AppEvent::deleteLater, object);
}

void Application::postCommand(std::uint16_t commandId)
{
    // The id itself travels in the pointer value, so there is no memory to free; onUserEvent()
    // reverses the two casts.
    postEvent(AppEvent::runCommand, reinterpret_cast<void*>(static_cast<std::uintptr_t>(commandId)));
}

void Application::onUserEvent(KitUserEvent* event)
{
    switch (static_cast<AppEvent>(event->code)) {
    case AppEvent::deleteLater: delete static_cast<ObjectBase*>(event->data); break;
    case AppEvent::runCommand:
        // A posted command goes straight to the application's table, past any installed route. If
        // the application is busy when the event arrives, the command is dropped, since the result
        // is not looked at.
        dispatchCommand(static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(event->data)));
        break;
    case AppEvent::startUp:
        // A start-up that answers false, as after a refused login, ends the program.
        if (!onStartUp())
            if (KitApplication* library = KitApplication::instance())
                library->quit(0);
        break;
    }
}

bool Application::dispatchCommand(std::uint16_t commandId)
{
    // This is the check runAppCommand() expects its caller to have made.
    if (isBusy())
        return false;
    return runAppCommand(commandId);
}

// The former route is handed back so that the caller can put it in place again later.
Delegate Application::setCommandRoute(Delegate route)
{
    Delegate previous = commandRoute_;
    commandRoute_ = route;
    return previous;
}

bool Application::routeCommand(std::uint16_t commandId)
{
    // Checked here as well as in dispatchCommand(), because an installed route is called without
    // passing through the latter.
    if (isBusy())
        return false;
    // The route receives the address of the local id, so it must read the id during the call and
    // not keep the pointer. A result other than 0 means the command was handled.
    if (commandRoute_.isSet())
        return commandRoute_.invoke(&commandId) != 0;
    return dispatchCommand(commandId);
}

KitProfile* Application::programProfile()
{
    KitApplication* library = KitApplication::instance();
    // Made at first use and again after releaseProfiles(); each new profile is attached to the
    // recent files. The result is null while neither a profile nor a library object exists.
    if (!programProfile_ && library) {
        programProfile_ = std::make_unique<KitProfile>(library->profileFile(KitString(programProfileName)));
        recentFiles_.attach(*programProfile_);
    }
    return programProfile_.get();
}

KitProfile* Application::secondProfile()
{
    KitApplication* library = KitApplication::instance();
    if (!secondProfile_ && library)
        secondProfile_ = std::make_unique<KitProfile>(library->dataFile(KitString(secondProfileName)));
    return secondProfile_.get();
}

// Pointers obtained earlier from programProfile() or secondProfile() are invalid after this; a
// later call to either makes a new object.
void Application::releaseProfiles()
{
    programProfile_.reset();
    secondProfile_.reset();
}

void Application::setPrinter(std::unique_ptr<KitPrinter> printer)
{
    printer_ = std::move(printer);
}

// The index must be 0 to 2. The reference leads to the cached font itself, which is how the
// setters below replace it.
KitFont& Application::viewFont(int index)
{
    std::unique_ptr<KitFont>& font = viewFonts_[index];
    if (!font) {
        font = std::make_unique<KitFont>();
        KitProfile* profile = programProfile();
        bool stored = false;
        if (profile) {
            profile->selectSection(StringCatalog::kitText(textViewFontSection));
            stored = font->readProfileRecord(*profile, StringCatalog::kitText(textViewFontPrefixes[index]));
        }
        // Reached with no profile or no usable record: the default face is used in the size for
        // this index, in the colour of the drawing resources.
        if (!stored) {
            *font = KitFont(KitString(KitFont::defaultFace), viewFontSizes[index]);
            font->setColour(drawingResources().fontColour);
        }
    }
    return *font;
}

// The getters return copies, so changing the result does not alter the cached font.
KitFont Application::graphViewFont() { return viewFont(0); }
KitFont Application::entityViewFont() { return viewFont(1); }
KitFont Application::entityViewSecondFont() { return viewFont(2); }
// The setters change just the cached font; writeViewFonts() puts it into the profile.
void Application::setGraphViewFont(const KitFont& font) { viewFont(0) = font; }
void Application::setEntityViewFont(const KitFont& font) { viewFont(1) = font; }
void Application::setEntityViewSecondFont(const KitFont& font) { viewFont(2) = font; }

void Application::writeViewFonts()
{
    KitProfile* profile = programProfile();
    if (!profile)
        return;
    profile->selectSection(StringCatalog::kitText(textViewFontSection));
    // A font not asked for in this run has no object, and its stored record is left as it is.
    for (int index = 0; index < 3; ++index)
        if (viewFonts_[index])
            viewFonts_[index]->writeProfileRecord(*profile, StringCatalog::kitText(textViewFontPrefixes[index]));
}

void Application::ensureServerSettings()
{
    if (proxyLoaded_)
        return;
    // The defaults are set first so that the values are usable even without a profile.
    proxyHost_ = KitString(defaultProxyHost);
    proxyPort_ = KitString(defaultProxyPort).toInt32();
    if (KitProfile* profile = programProfile()) {
        profile->selectSection(KitString(proxySection));
        proxyHost_ = profile->readKey(KitString(proxyHostKey), KitString(defaultProxyHost));
        proxyPort_ = profile->readKey(KitString(proxyPortKey), KitString(defaultProxyPort)).toInt32();
    }
    // Set even when no profile was available, so the defaults then hold until setServerSettings()
    // changes them.
    proxyLoaded_ = true;
}

const KitString& Application::serverName()
{
    ensureServerSettings();
    return proxyHost_;
}

std::int32_t Application::serverPort()
{
    ensureServerSettings();
    return proxyPort_;
}

void Application::setServerSettings(const KitString& host, std::int32_t port)
{
    proxyHost_ = host;
    proxyPort_ = port;
    // Marks the values as loaded, so that a later read does not replace them with those of the
    // profile. They take effect in memory even if there is no profile to write to.
    proxyLoaded_ = true;
    if (KitProfile* profile = programProfile()) {
        profile->selectSection(KitString(proxySection));
        profile->writeKey(KitString(proxyHostKey), host);
        profile->writeKey(KitString(proxyPortKey), KitString(std::to_string(port).c_str()));
    }
}

FetchedUrlCache& Application::fetchedUrls()
{
    if (!fetchedUrls_)
        fetchedUrls_ = std::make_unique<FetchedUrlCache>();
    return *fetchedUrls_;
}

const TypeMappingList& Application::defaultTypeMappings()
{
    // Filled once and then kept: from the second profile if there is one, otherwise from the
    // built-in mappings.
    if (!defaultTypeMappings_) {
        defaultTypeMappings_ = std::make_unique<TypeMappingList>();
        if (KitProfile* profile = secondProfile())
            loadTypeMappings(*defaultTypeMappings_, *profile);
        else
            appendBuiltInTypeMappings(*defaultTypeMappings_);
    }
    return *defaultTypeMappings_;
}

void Application::readEnvironmentFile()
{
    if (KitApplication* library = KitApplication::instance())
        applyEnvironmentFile(library->dataFile(KitString(environmentFileName)).nativePath());
}

// A seed that is missing, or no number above 0, keeps the program's own.
void Application::readStartUpSettings()
{
    KitProfile* profile = programProfile();
    if (!profile)
        return;
    profile->selectSection(StringCatalog::kitText(textLayoutSection));
    // A missing key reads as 1, so the layout is remembered unless the stored value converts to 0.
    setRemembersWindowLayout(profile->readKey(StringCatalog::kitText(textRemembersLayoutKey), KitString("1")).toInt32() != 0);
    statusBarVisible_ = readStatusBarSetting(*profile);
    profile->selectSection(KitString(lineWidthSection));
    // A negative width is raised to 0, which is also the default.
    lineWidth_ = std::max(0, profile->readKey(KitString(lineWidthKey), KitString("0")).toInt32());
    profile->selectSection(StringCatalog::kitText(textUsersSection));
    const std::int32_t seed = profile->readKey(StringCatalog::kitText(textScrambleSeedKey)).toInt32();
    UserStore::setScrambleSeed(seed > 0 ? std::uint32_t(seed) : UserStore::defaultScrambleSeed);
}

// User and group share one name. The group has the lowest level used here, 0, but the
// administrator flag lets this user pass currentUserMayChange() without a look at levels.
void Application::makeBuiltInUser()
{
    DynString name = StringCatalog::text(textBuiltInUser);
    builtInUser_ = std::make_unique<UserRecord>();
    builtInUser_->name = name;
    builtInUser_->shortName = name;
    builtInUser_->isAdministrator = 1;
    builtInGroup_ = std::make_unique<UserGroup>();
    builtInGroup_->name = name;
    builtInGroup_->level = 0;
}

UserRecord& Application::currentUser()
{
    if (!currentUser_)
        resetCurrentUser();
    return *currentUser_;
}

UserGroup* Application::currentGroup()
{
    // Testing the user is enough, because the user and the group are set together.
    if (!currentUser_)
        resetCurrentUser();
    return currentGroup_;
}

void Application::setCurrentUser(UserRecord* user)
{
    if (!user) {
        resetCurrentUser();
        return;
    }
    // The built-in group must exist before the fallback below can use it.
    if (!builtInUser_)
        makeBuiltInUser();
    // The record is not copied, so it must live for as long as it is the current user.
    currentUser_ = user;
    currentGroup_ = findUserGroup(user->groupName.chars());
    // Audit stamps and the may-change test need a group.
    if (!currentGroup_)
        currentGroup_ = builtInGroup_.get();
}

void Application::resetCurrentUser()
{
    if (!builtInUser_)
        makeBuiltInUser();
    currentUser_ = builtInUser_.get();
    currentGroup_ = builtInGroup_.get();
}

// The document opened last becomes the current one.
void Application::addDocument(ProjectDocument* document)
{
    documents_.push_back(document);
    currentDocument_ = document;
}

void Application::forgetDocument(DocumentBase* document)
{
    // The current document becomes none; no other open document takes its place. The cast makes
    // both sides pointers to the same base, so that the comparison is of one object.
    if (currentDocument_ && static_cast<DocumentBase*>(currentDocument_) == document)
        currentDocument_ = nullptr;
    documents_.erase(std::remove(documents_.begin(), documents_.end(), document), documents_.end());
    if (OutputLog* log = OutputLog::instance())
        log->forgetOwner(document);
}

bool Application::closeAllDocuments()
{
    // Closes the newest first and stops at the first refusal. A successful close has to take the
    // document off documents_, as forgetDocument() does, or this loop would not end.
    while (!documents_.empty())
        if (!documents_.back()->close(true))
            return false;
    return true;
}

void Application::setStartUpFiles(std::vector<KitString> files)
{
    startUpFiles_.clear();
    // Names are made absolute now, because openDocumentFile() changes the current folder: a second
    // relative name would otherwise be looked for in the folder of the first file.
    for (const KitString& file : files)
        startUpFiles_.push_back(KitFileEntry(file).absolute().text());
}

bool Application::openDocumentFile(const KitString& path)
{
    // Open documents are compared by absolute path, so the same model under a different spelling
    // of its path is still recognised. A match brings a notice and false, without opening it
    // twice.
    const std::string wanted = KitFileEntry(path).absolute().nativePath();
    for (ProjectDocument* open : documents_) {
        KitString openPath = joinPathChars(open->documentFolder().chars(), open->fileName().chars()).toKitString();
        if (isSameFile(KitFileEntry(openPath).absolute().nativePath(), wanted)) {
            NoticeBox box(mainWindow_, fileMessageText(path.chars(), textAlreadyOpen).toKitString());
            box.setHelpId(helpAlreadyOpen);
            box.execute();
            return false;
        }
    }
    {
        // The probe just tests whether the file can be read, before a document is created. Its
        // block ends before the model file is opened, so the probe no longer exists by then.
        FileStream probe;
        if (!probe.open(path.chars(), FileAccess::read)) {
            ErrorBox box(mainWindow_, MessageBoxStyle::ok, fileMessageText(path.chars(), textCannotOpen).toKitString());
            box.setHelpId(helpCannotOpen);
            box.execute();
            // A file that cannot be read also leaves the recent files, so the menu does not go on
            // offering it.
            removeRecentFile(path);
            return false;
        }
    }
    // From here on a relative name would be taken from the file's own folder.
    const KitFileEntry file = KitFileEntry(path).absolute();
    KitFileEntry::setCurrentFolder(KitFileEntry(file.folder()));
    // The document is on the list before it is read, so it is already the current one while
    // openModelFile() runs.
    auto* document = new ProjectDocument;
    addDocument(document);
    if (!openModelFile(*document, file.text().chars(), mainWindow_)) {
        // The flag is cleared before closing so that a partly read document does not count as
        // changed.
        document->setModified(false);
        document->close(false);
        return false;
    }
    // The view settings come back first and the views are updated afterwards, so that the update
    // reaches the restored windows.
    restoreViewSettings(*document, file.text().chars());
    document->updateViews(0, nullptr, nullptr);
    addRecentFile(path);
    // With its windows back, the document may offer to read its changed module files.
    document->offerChangedSources();
    return true;
}

long Application::onEditorActivated(EditorWindow*)
{
    if (mainWindow_)
        mainWindow_->setMenuKind9();
    return 0;
}

long Application::onLastEditorClosed(EditorWindow*)
{
    // The menus fall back to the no-document set just when no document is open either.
    if (mainWindow_ && documents_.empty())
        mainWindow_->enterNoDocumentMenus();
    return 0;
}

EditorWindow* Application::newEditorWindow()
{
    if (!editorManager_)
        return nullptr;
    EditorWindow* window = editorManager_->newTextFile(mainWindow_);
    if (window)
        window->toTop();
    return window;
}

EditorWindow* Application::openEditorWindow(const char* fileName)
{
    if (!editorManager_)
        return nullptr;
    EditorWindow* window = editorManager_->openTextFile(fileName, mainWindow_);
    if (window) {
        // The window is brought to the front whether it was just made or handed back by the
        // manager.
        window->toTop();
    } else if (fileName) {
        // Without a name the user cancelled the file dialog: nothing to say.
        ErrorBox box(mainWindow_, MessageBoxStyle::ok, fileMessageText(fileName, textEditorFileFailed).toKitString());
        box.setHelpId(helpEditorFileFailed);
        box.execute();
    }
    return window;
}

bool Application::runExternalTool(const KitString& commandLine)
{
    OutputLog& log = OutputLog::open(nullptr, KitString(externalToolTitle));
    // Cleared before the run, so that the log shows this tool's output alone, with the closing
    // line after it.
    log.clear();
    log.runTool(std::string_view(commandLine.chars(), commandLine.length()));
    log.appendLine(StringCatalog::kitText(textToolDone));
    log.release();
    return true;
}

bool Application::closeAllEditors()
{
    // Without an editor manager there is nothing to close, which counts as success.
    return !editorManager_ || editorManager_->closeAllUntilRefused();
}

void Application::loadRecentFiles()
{
    if (KitProfile* profile = programProfile())
        recentFiles_.load(*profile);
}

void Application::addRecentFile(const KitString& path)
{
    if (KitProfile* profile = programProfile())
        recentFiles_.add(KitFileEntry(path).absolute().text(), *profile);
}

void Application::removeRecentFile(const KitString& path)
{
    // The entry may be stored under the name as given or under its absolute form, so both are
    // removed.
    recentFiles_.remove(path);
    recentFiles_.remove(KitFileEntry(path).absolute().text());
}

void Application::setStatusBarVisible(bool visible)
{
    // The choice is kept even without a main window. With one, the resize follows the show call so
    // that the layout is worked out for the new state of the bar.
    statusBarVisible_ = visible;
    if (mainWindow_) {
        mainWindow_->statusBar().show(visible);
        mainWindow_->onResize();
    }
}

bool Application::onStartUp()
{
    bool loggedIn = true;
    // With no users on record there is no login, and the built-in user applies when currentUser()
    // is first asked for.
    if (users_.count() != 0) {
        LoginDialog login(mainWindow_);
        loggedIn = login.execute() != 0;
    }
    // Also after a refused login: the program ends with the event that follows.
    if (showsStartWindows())
        showHintWindow(false);
    if (!loggedIn)
        return false;
    // A file that fails to open does not stop the ones after it or the start-up;
    // openDocumentFile() has its result ignored here. The list is emptied afterwards so that the
    // files are opened once.
    for (const KitString& file : startUpFiles_)
        openDocumentFile(file);
    startUpFiles_.clear();
    return true;
}

KitResourceModule& Application::stringModuleLow()
{
    return KitResourceModule::module(0);
}

KitResourceModule& Application::stringModuleMid()
{
    return KitResourceModule::module(1);
}

KitResourceModule& Application::stringModuleHigh()
{
    return KitResourceModule::module(2);
}

UserGroup* findUserGroup(const char* name)
{
    // Group names are compared exactly, and an unknown name gives null.
    return findFirst(Application::instance().groups(), name, &UserGroup::name);
}

UserRecord* findUserByName(const char* name)
{
    return findFirst(Application::instance().users(), name, &UserRecord::name);
}

UserRecord* findUserByShortName(const char* shortName)
{
    return findFirst(Application::instance().users(), shortName, &UserRecord::shortName);
}

bool currentUserMayChange(const char* ownerGroupName)
{
    Application& application = Application::instance();
    // An administrator may change everything, even where the owner group is unknown.
    if (application.currentUser().isAdministrator)
        return true;
    UserGroup* current = application.currentGroup();
    UserGroup* owner = findUserGroup(ownerGroupName);
    if (!current || !owner)
        return false;
    // The level must be strictly higher: level 3 may change what a level 2 group owns, but two
    // different groups of level 2 may not change each other's. At equal or lower level the names
    // must match.
    if (current->level > owner->level)
        return true;
    return current->name.equals(owner->name);
}

// This and the setters that follow pass the object on to the one placeholder context, which exists
// from the constructor on, so they can be called before an expander is created.
void Application::setContextDocument(DocumentBase* document)
{
    placeholderContext_->setDocument(document);
}

void Application::setContextModule(SourceModule* module)
{
    placeholderContext_->setModule(module);
}

void Application::setContextTextItem(DataTypeItem* dataType)
{
    placeholderContext_->setDataType(dataType);
}

void Application::setContextView(ViewDefinition* view)
{
    placeholderContext_->setView(view);
}

void Application::setContextClass(ModelClass* modelClass)
{
    placeholderContext_->setClass(modelClass);
}

void Application::setContextCodeItem(ClassCodeItem* codeItem)
{
    placeholderContext_->setCodeItem(codeItem);
}

void Application::setContextMember(ClassMember* member)
{
    placeholderContext_->setMember(member);
}

void Application::setContextRelation(Relation* relation)
{
    placeholderContext_->setRelation(relation);
}

void Application::createPlaceholderExpander()
{
    placeholderExpander_ = std::make_unique<PlaceholderExpander>(*placeholderContext_);
    // The installed pointer is a plain one; placeholderExpander_ remains the owner. The expander
    // is built on the same context that the setters above fill.
    installPlaceholderExpander(placeholderExpander_.get());
}

void Application::deletePlaceholderExpander()
{
    // Uninstalled before it is destroyed, so that the installed pointer does not outlive the
    // object.
    installPlaceholderExpander(nullptr);
    placeholderExpander_.reset();
}

}  // namespace modelyard

#pragma once
// The one object that holds what the whole program shares.

#include "foundation/ItemList.h"
#include "foundation/PtrList.h"
#include "app/RecentFileList.h"
#include "kit/Delegate.h"
#include "kit/KitFont.h"
#include "kit/KitString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class EditorManager;
class EditorWindow;
class FetchedUrlCache;
class KitPrinter;
class KitProfile;
class KitResourceModule;
class KitTimer;
class SplashWindow;
class MainWindow;
class ObjectBase;
class ClassCodeItem;
class ClassMember;
class DataTypeItem;
class ModelClass;
class PlaceholderContext;
class PlaceholderExpander;
class Relation;
class SourceModule;
class ViewDefinition;
class TypeMappingList;
class DocumentBase;
class ProjectDocument;
class UserGroup;
class UserRecord;
struct KitUserEvent;

// The events the application posts to itself, each with one data word.
enum class AppEvent : std::uint16_t {
    // Start-up has finished.
    startUp = 1,
    // Delete the object (an ObjectBase) once the handler that posted this has returned.
    deleteLater = 2,
    // Run the command id later, straight through Application::dispatchCommand.
    runCommand = 3,
};

// Reached through Application::instance() from every subsystem: the busy and ready
// counters, the profiles, the users and groups with the current user and group, the
// main window, the open documents, the posted events, the view fonts and the proxy
// server. Made, it shows the lower layers' notices as message boxes over the main
// window. Its start-up and shut-down are in StartUp.cpp.
class Application {
public:
    static Application& instance();

    // The program's life once the window library stands: start-up, the event loop
    // until a command or a refused login ends it, shut-down. Returns the loop's
    // code, or 1 when start-up refused to start.
    int main(std::vector<KitString> files);
    // Everything up to the running loop, the start-up event posted last. False,
    // with the reason named to the user and everything made freed again, when the
    // program must not start: a users file that exists but holds no readable user.
    bool startUp(std::vector<KitString> files);
    // After the loop: the documents still open are closed (asking about changes,
    // which can no longer keep them open), the settings saved, and everything that
    // start-up made freed, so that the program could start again.
    void shutDown();
    // The main window's place and the switches of the program profile: read at
    // start-up (placing and showing the main window), written at shut-down.
    void loadStartupSettings();
    void saveShutdownSettings();
    // One minute of the current document's autosave countdown.
    long onMinuteTimer(KitTimer* timer);
    // A request from outside to end the program (a logout, a shut-down, Ctrl+C at
    // the terminal), from the event loop: the program ends as Quit would, but asks
    // nothing. No dialog shows any more, the loop ends once the handler that is
    // running (a save under way) has returned, and shut-down closes the documents
    // without their changes and saves the settings.
    long onEndRequest(void*);
    bool endRequested() const { return endRequested_; }
    // The one-minute tick; none outside start-up and shut-down.
    KitTimer* minuteTimer() const { return minuteTimer_.get(); }
    // Made at start-up from the profile's record, and written straight back;
    // its height is in points. It is the font of the windows' controls.
    const KitFont& applicationFont() const { return applicationFont_; }
    // Command 9216's choice: the font of the controls from now on, and written
    // into the profile that start-up reads it from.
    void setApplicationFont(const KitFont& font);
    // The style number of the paths code generation writes: the second profile's,
    // where 0 counts as 3.
    std::int32_t pathStyle() const { return pathStyle_; }
    KitPrinter* printer() const { return printer_.get(); }
    // Another printer in place of the one start-up made (tests print to a file).
    void setPrinter(std::unique_ptr<KitPrinter> printer);
    // Made at start-up with the program profile, freed at shut-down before it;
    // none outside.
    EditorManager* editorManager() const { return editorManager_.get(); }
    // The editor manager's handlers: an activated editor window installs the text
    // editor's menus; with the last one closed, the menus are those of no document
    // unless a document is still open (its windows set their own menus).
    long onEditorActivated(EditorWindow* window);
    long onLastEditorClosed(EditorWindow* none);
    // Command 682: an empty text in a new editor window over the main window.
    EditorWindow* newEditorWindow();
    // The file in a new editor window over the main window (none: the user
    // chooses it); a file that could not be read is named in an error box.
    EditorWindow* openEditorWindow(const char* fileName);
    // Asks every modified text in an editor window; false when one was kept open.
    bool closeAllEditors();
    // The command line runs into the output log's page externalToolTitle, which
    // ends with text 11235; split into words by CommandLine, never by a shell.
    // Always true: a failure shows in the log.
    static constexpr const char* externalToolTitle = "Tool";
    bool runExternalTool(const KitString& commandLine);
    // The window library's global switch (command 8866); kept in the profile.
    bool librarySwitch() const { return librarySwitch_; }
    void setLibrarySwitch(bool on) { librarySwitch_ = on; }
    // Drops the program profile and the second profile, writing what changed;
    // they are opened again on next use. Not while the program runs: the editor
    // manager that start-up makes keeps the program profile.
    void releaseProfiles();

    // The view fonts of the graph view, the entity view and the entity view's second
    // font: made from the program profile on first use, else the standard font at
    // 6 by 8 (4 by 8 for the second) in the font colour; written back at shut-down.
    KitFont graphViewFont();
    KitFont entityViewFont();
    KitFont entityViewSecondFont();
    void setGraphViewFont(const KitFont& font);
    void setEntityViewFont(const KitFont& font);
    void setEntityViewSecondFont(const KitFont& font);

    // The proxy server of URL fetches: read from the program profile on first use;
    // setting it writes it there. The defaults name no host, so that nothing is
    // sent to a proxy the user did not name.
    static constexpr const char* defaultProxyHost = "";
    static constexpr const char* defaultProxyPort = "8080";
    const KitString& serverName();
    std::int32_t serverPort();
    void setServerSettings(const KitString& host, std::int32_t port);
    // The URLs that the source analysis checked in this program run, and the
    // fetcher it reaches them through: made on first use, freed with the application.
    FetchedUrlCache& fetchedUrls();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Commands are refused while the busy counter is above 0; it never goes below 0.
    void beginBusy() { ++busyCounter_; }
    void endBusy()
    {
        if (busyCounter_ > 0)
            --busyCounter_;
    }
    bool isBusy() const { return busyCounter_ != 0; }

    // The ready counter: lowered for the length of a diagram mouse operation and of an
    // analysis run; autosave waits while it is not above 0.
    void suspendAutosave() { --readyCounter_; }
    void resumeAutosave() { ++readyCounter_; }
    bool isAutosaveAllowed() const { return readyCounter_ > 0; }
    // Ends every hold at once: a mouse operation or its menu may end before each
    // press that lowered the counter was matched by a release.
    void liftAutosaveHolds()
    {
        while (!isAutosaveAllowed())
            resumeAutosave();
    }

    // The program profile in the configuration folder and the second profile beside
    // the program, opened on first use and kept until the application goes; none
    // before the window library is made.
    KitProfile* programProfile();
    KitProfile* secondProfile();
    // The environment file in the data folder, applied once and deleted.
    static constexpr const char* environmentFileName = "modelyard.env";
    void readEnvironmentFile();
    // The settings that start-up reads from the program profile before the users
    // file: the window-layout switch and the seed of the older users files' scramble.
    void readStartUpSettings();
    // The type mappings that every new document starts with a copy of: the second
    // profile's, read on first use (a profile without them gets the built-in pairs);
    // the built-in pairs while there is no profile.
    const TypeMappingList& defaultTypeMappings();

    // The groups and users of the users file, in file order; the application owns them.
    ItemList& groups() { return groups_; }
    ItemList& users() { return users_; }

    // The logged-in user, or the built-in administrator named by string 11052; never
    // none once asked for.
    UserRecord& currentUser();
    // The current user's group; never none once asked for. After a login whose group
    // is no longer listed (it was renamed), the built-in group of string 11052.
    UserGroup* currentGroup();
    // After a login: the user's record and the group found for its group name.
    void setCurrentUser(UserRecord* user);
    // Back to the built-in administrator and group.
    void resetCurrentUser();

    // The items whose values the text placeholders give while a text is expanded;
    // the application never owns them. Each setter also sets its item's document
    // (none with none); code items and members set their class and its document
    // too; the relation leaves the document as it is.
    PlaceholderContext& placeholderContext() { return *placeholderContext_; }
    void setContextDocument(DocumentBase* document);
    void setContextModule(SourceModule* module);
    void setContextTextItem(DataTypeItem* dataType);
    void setContextView(ViewDefinition* view);
    void setContextClass(ModelClass* modelClass);
    void setContextCodeItem(ClassCodeItem* codeItem);
    void setContextMember(ClassMember* member);
    void setContextRelation(Relation* relation);
    // The placeholder keywords over the context: made at start-up (the editor
    // manager offers its menus), freed at shut-down; none outside.
    PlaceholderExpander* placeholderExpander() const { return placeholderExpander_.get(); }
    void createPlaceholderExpander();
    void deletePlaceholderExpander();

    // None before start-up has made it and after it is gone. Setting it also names
    // it to the window library.
    MainWindow* mainWindow() const { return mainWindow_; }
    void setMainWindow(MainWindow* window);

    // Posted events reach onUserEvent through the window library's event queue.
    void postEvent(AppEvent code, void* data);
    void postDeleteLater(ObjectBase* object);
    void postCommand(std::uint16_t commandId);
    void onUserEvent(KitUserEvent* event);
    // The application's commands (AppCommands.h). True when the command was
    // handled; every command is refused while busy.
    bool dispatchCommand(std::uint16_t commandId);
    // The one entry of command ids: the route the main window installs (it receives
    // a pointer to the 16-bit id and answers whether a stage handled it), else the
    // application stage alone. Nothing is routed while busy. Returns the previous route.
    Delegate setCommandRoute(Delegate route);
    bool routeCommand(std::uint16_t commandId);

    // The open documents in opening order. A document leaves the list as it is
    // deleted (ProjectDocument::close deletes it); closeAllDocuments closes them
    // all, false when the user kept one open.
    const std::vector<ProjectDocument*>& documents() const { return documents_; }
    // Appends a new document, which the list then owns, and makes it current.
    void addDocument(ProjectDocument* document);
    void forgetDocument(DocumentBase* document);
    // The document the user works in (the one last opened, made or activated), or
    // none; the minute timer runs its autosave countdown.
    ProjectDocument* currentDocument() const { return currentDocument_; }
    void setCurrentDocument(ProjectDocument* document) { currentDocument_ = document; }
    bool closeAllDocuments();
    // Opens the model file into a new document, with the windows stored for it,
    // and lists it first among the recent files. Refused with a notice when the
    // file is already open (also under another path: a link, a relative path),
    // with an error when it cannot be read (then it leaves the recent files).
    bool openDocumentFile(const KitString& path);

    RecentFileList& recentFiles() { return recentFiles_; }
    // From the program profile, appended to the list.
    void loadRecentFiles();
    // Absolute paths are kept, so that an entry opens whatever the current folder.
    void addRecentFile(const KitString& path);
    void removeRecentFile(const KitString& path);

    // The status bar switch (command 908): the main window shows or hides its
    // status bar and lays itself out again. Start-up reads it from the profile.
    bool isStatusBarVisible() const { return statusBarVisible_; }
    // The width at which generated comments wrap, read at start-up from the program
    // profile; 0 (and a value that is no positive number) wraps nothing.
    static constexpr const char* lineWidthSection = "Generation";
    static constexpr const char* lineWidthKey = "LineWidth";
    int lineWidth() const { return lineWidth_; }
    void setStatusBarVisible(bool visible);

    // The model files of the command line, opened after the login.
    // Relative names are taken from the current folder now, the one the program
    // was started in: opening a file makes its folder the current one.
    void setStartUpFiles(std::vector<KitString> files);
    // The start-up event: the login when there are users (Quit ends the program),
    // then the command line's files. False when the login was refused.
    bool onStartUp();

    KitResourceModule& stringModuleLow();
    KitResourceModule& stringModuleMid();
    KitResourceModule& stringModuleHigh();

private:
    Application();
    ~Application();
    void makeBuiltInUser();
    KitFont& viewFont(int index);
    void ensureServerSettings();
    void writeApplicationFont(KitProfile& profile);
    void writeViewFonts();
    void freeStartUp();

    int busyCounter_ = 0;
    int readyCounter_ = 1;
    std::unique_ptr<KitProfile> programProfile_;
    std::unique_ptr<KitProfile> secondProfile_;
    std::unique_ptr<TypeMappingList> defaultTypeMappings_;
    Delegate commandRoute_;
    ItemList groups_;
    ItemList users_;
    std::unique_ptr<UserRecord> builtInUser_;
    std::unique_ptr<UserGroup> builtInGroup_;
    UserRecord* currentUser_ = nullptr;
    UserGroup* currentGroup_ = nullptr;
    MainWindow* mainWindow_ = nullptr;
    std::vector<ProjectDocument*> documents_;
    ProjectDocument* currentDocument_ = nullptr;
    RecentFileList recentFiles_;
    std::vector<KitString> startUpFiles_;
    bool statusBarVisible_ = true;
    int lineWidth_ = 0;
    std::unique_ptr<KitTimer> minuteTimer_;
    std::unique_ptr<EditorManager> editorManager_;
    std::unique_ptr<PlaceholderContext> placeholderContext_;
    std::unique_ptr<PlaceholderExpander> placeholderExpander_;
    std::unique_ptr<KitPrinter> printer_;
    std::unique_ptr<SplashWindow> splash_;
    KitFont applicationFont_;
    std::int32_t pathStyle_ = 3;
    bool librarySwitch_ = true;
    bool endRequested_ = false;
    std::unique_ptr<KitFont> viewFonts_[3];
    KitString proxyHost_;
    std::int32_t proxyPort_ = 0;
    bool proxyLoaded_ = false;
    std::unique_ptr<FetchedUrlCache> fetchedUrls_;
};

// The first group whose name equals the text exactly, or none.
UserGroup* findUserGroup(const char* name);
UserRecord* findUserByName(const char* name);
UserRecord* findUserByShortName(const char* shortName);

// Whether the current user may change a model item owned by the named group: an
// administrator always; otherwise only when the owner group is listed and is either
// below the current group's level or the current group itself.
bool currentUserMayChange(const char* ownerGroupName);

}  // namespace modelyard

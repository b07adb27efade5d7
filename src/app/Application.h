#pragma once
// The one object that holds what the whole program shares.

#include "foundation/ItemList.h"
#include "foundation/PtrList.h"
#include "app/RecentFileList.h"
#include "kit/Delegate.h"
#include "kit/KitString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class KitProfile;
class KitResourceModule;
class MainWindow;
class ObjectBase;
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

// Reached through Application::instance() from every subsystem. It grows with the
// application shell: so far the busy counter, the users and groups with the current
// user and group, the string modules, the main window and the posted events. Made,
// it shows the lower layers' notices as message boxes over the main window.
class Application {
public:
    static Application& instance();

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
    void forgetDocument(DocumentBase* document);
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
    void setStatusBarVisible(bool visible);

    // The model files of the command line, opened after the login.
    void setStartUpFiles(std::vector<KitString> files) { startUpFiles_ = std::move(files); }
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
    RecentFileList recentFiles_;
    std::vector<KitString> startUpFiles_;
    bool statusBarVisible_ = true;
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

#pragma once
// The one object that holds what the whole program shares.

#include "foundation/ItemList.h"
#include "foundation/PtrList.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class KitResourceModule;
class UserGroup;
class UserRecord;

// Reached through Application::instance() from every subsystem. It grows with the
// application shell: so far the busy counter, the users and groups with the current
// user and group, and the string modules.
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

    // The groups and users of the users file, in file order; the application owns them.
    ItemList& groups() { return groups_; }
    ItemList& users() { return users_; }

    // The logged-in user, or the built-in administrator named by string 11052; never
    // none once asked for.
    UserRecord& currentUser();
    // The current user's group: none after a login whose group is no longer listed.
    UserGroup* currentGroup();
    // After a login: the user's record and the group found for its group name.
    void setCurrentUser(UserRecord* user);
    // Back to the built-in administrator and group.
    void resetCurrentUser();

    KitResourceModule& stringModuleLow();
    KitResourceModule& stringModuleMid();
    KitResourceModule& stringModuleHigh();

private:
    Application();
    ~Application();
    void makeBuiltInUser();

    int busyCounter_ = 0;
    ItemList groups_;
    ItemList users_;
    std::unique_ptr<UserRecord> builtInUser_;
    std::unique_ptr<UserGroup> builtInGroup_;
    UserRecord* currentUser_ = nullptr;
    UserGroup* currentGroup_ = nullptr;
};

// The first group whose name equals the text exactly, or none.
UserGroup* findUserGroup(const char* name);
UserRecord* findUserByName(const char* name);
UserRecord* findUserByShortName(const char* shortName);

}  // namespace modelyard

/*
 * Connects the view windows and dialogs to the application through two interfaces, so that they
 * need not know its main window or lists. Each call fetches the main window or the list anew from
 * the application and keeps nothing, so the answers follow its current state.
 * installWindowProviders registers one object for each interface.
 */
#include "app/WindowProviders.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/UserRecord.h"
#include "dialogs/UserGroupList.h"
#include "views/ViewShell.h"

namespace modelyard {
namespace {

class ApplicationViewShell final : public ViewShell {
public:
    void setMenuKind4() override
    {
        // The main window can be absent, and the request is then dropped without a report.
        if (MainWindow* main = Application::instance().mainWindow())
            main->setMenuKind4();
    }
    void ensureMenuKind7() override
    {
        if (MainWindow* main = Application::instance().mainWindow())
            main->ensureMenuKind7();
    }
    void ensureMenuKind8() override
    {
        if (MainWindow* main = Application::instance().mainWindow())
            main->ensureMenuKind8();
    }
    bool isOnlyWindow(const WindowBase* window) override
    {
        MainWindow* main = Application::instance().mainWindow();
        // The count is tested before front(), which must not be called on an empty container.
        // Without a main window the answer is false.
        return main && main->windows().size() == 1 && main->windows().front() == window;
    }
    void enterNoDocumentMenus() override
    {
        if (MainWindow* main = Application::instance().mainWindow())
            main->enterNoDocumentMenus();
    }
};

class ApplicationUserGroupList final : public UserGroupList {
public:
    std::vector<UserGroupEntry> groups() override
    {
        std::vector<UserGroupEntry> entries;
        for (ItemListIter it(Application::instance().groups()); it.valid();) {
            auto* group = static_cast<UserGroup*>(it.advance());
            entries.push_back({group, group->name.chars(), group->level});
        }
        return entries;
    }
    std::vector<UserEntry> users() override
    {
        std::vector<UserEntry> entries;
        for (ItemListIter it(Application::instance().users()); it.valid();) {
            auto* user = static_cast<UserRecord*>(it.advance());
            entries.push_back({user->name.chars(), user->shortName.chars(), user->groupName.chars(),
                               user->isAdministrator != 0, user->mayManageUsers != 0, user->mayChangeOwnPassword != 0,
                               user->isDisabled != 0});
        }
        return entries;
    }
};

}  // namespace

void installWindowProviders()
{
    // Static because the address is handed out and must stay valid after this function returns. A
    // second call would install the same objects again.
    static ApplicationViewShell viewShell;
    installViewShell(&viewShell);
    static ApplicationUserGroupList groupList;
    installUserGroupList(&groupList);
}

}  // namespace modelyard

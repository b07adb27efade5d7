/*
 * Turns the application's user and group records into the plain user description that code
 * generation works with. Installing hands over one shared object, whose queries read the
 * application afresh on every call, so a change of login shows in the next answer.
 */
#include "app/CodegenProviders.h"

#include "app/Application.h"
#include "app/UserRecord.h"
#include "codegen/Placeholders.h"

namespace modelyard {
namespace {

// A null group leaves groupFound, groupName and level at their defaults; the user still counts as
// found.
PlaceholderUser placeholderUser(const UserRecord& user, const UserGroup* group)
{
    PlaceholderUser shown;
    shown.found = true;
    shown.name = user.name;
    shown.secondName = user.shortName;
    if (group) {
        shown.groupFound = true;
        shown.groupName = group->name;
        shown.level = group->level;
    }
    return shown;
}

class ApplicationPlaceholderUsers final : public PlaceholderUsers {
public:
    PlaceholderUser currentUser() override
    {
        Application& application = Application::instance();
        return placeholderUser(application.currentUser(), application.currentGroup());
    }
    // Stamps hold the user's second name, so that is what the list is searched by.
    PlaceholderUser stampUser(const char* stampName) override
    {
        const UserRecord* user = findUserByShortName(stampName);
        // An unknown stamp name yields a default-constructed PlaceholderUser.
        return user ? placeholderUser(*user, findUserGroup(user->groupName.chars())) : PlaceholderUser();
    }
};

}  // namespace

void installCodegenProviders()
{
    // Static because the installed pointer must outlive this call.
    static ApplicationPlaceholderUsers users;
    installPlaceholderUsers(&users);
}

}  // namespace modelyard

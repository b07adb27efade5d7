/*
 * Decides from the rights flags of the logged-in user's record what that user may do to groups and
 * accounts. The own record is told by its address and not by its name, so a caller must pass the
 * same object twice, never a copy.
 */
#include "app/UserRights.h"

#include "app/UserRecord.h"

namespace modelyard {

bool mayAdminister(const UserRecord& current, AdminMode mode, AdminAction action, const UserRecord* target)
{
    // The logged-in user's own record stays while it is in use.
    if (action == AdminAction::remove && target == &current)
        return false;
    if (current.isAdministrator)
        return true;
    if (mode == AdminMode::groups || action == AdminAction::remove)
        return false;
    if (current.mayManageUsers)
        return action == AdminAction::create || (target && !target->isAdministrator);
    return action == AdminAction::edit && target == &current && current.mayChangeOwnPassword;
}

bool mayGrantRights(const UserRecord& current)
{
    return current.isAdministrator != 0;
}

bool mayEditAccount(const UserRecord& current, const UserRecord& target)
{
    return current.isAdministrator || &target != &current;
}

void applyNewUserDefaults(const UserRecord& current, UserRecord& record)
{
    if (!mayGrantRights(current)) {
        record.isAdministrator = 0;
        record.mayManageUsers = 0;
    }
}

KitString makeInitials(const KitString& text)
{
    KitString initials;
    int words = 0;
    // The blank start makes a first word without leading blanks count. "north  sea oil rig" gives
    // "nso": a run of blanks starts one word, and the fourth word is not reached.
    char previous = ' ';
    for (const char* c = text.chars(); *c && words < 3; ++c) {
        if (*c != ' ' && previous == ' ') {
            initials.append(*c);
            ++words;
        }
        previous = *c;
    }
    return initials;
}

}  // namespace modelyard

#pragma once
// StartUpCheck: what start-up found that it could not use, named to the user.

#include "app/UserStore.h"
#include "kit/KitString.h"

#include <vector>

namespace modelyard {

class KitProfile;

// Collects the problems in the order start-up meets them; report() then names them all.
class StartUpCheck {
public:
    // The data folder (the users file, the second profile) and the configuration
    // folder (the program profile): missing, or not writable.
    void checkFolders(const std::string& dataFolder, const std::string& configFolder);
    void checkUsersFile(UsersFileRead result, const KitString& path);
    // The users file that stops the start: there, but no user could be read from it.
    void refuseUsersFile(const KitString& path);
    // A profile whose file is there but could not be read.
    void checkProfile(const KitProfile* profile);

    const std::vector<KitString>& problems() const { return problems_; }
    // Each problem goes to standard error, and all of them in one error box over the
    // main window; nothing when there is none.
    void report() const;

private:
    void add(std::uint32_t textId, const std::string& path);

    std::vector<KitString> problems_;
};

}  // namespace modelyard

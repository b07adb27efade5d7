#pragma once
// The application's own commands: the last stage of the command route.

#include <cstdint>
#include <vector>

namespace modelyard {

// What the application does with a command id.
enum class CommandState : std::uint8_t {
    // Not an application command: the earlier stages may know it.
    unknown,
    // Carried out.
    handled,
};

struct AppCommandEntry {
    std::uint16_t first;
    std::uint16_t last;
    CommandState state;
};

// The table in id order; the recent-file ids are not in it (they follow the size
// of the recent-files list).
const std::vector<AppCommandEntry>& appCommandTable();

// The state of the id in the table, the recent-file ids included.
CommandState appCommandState(std::uint16_t commandId);

// Runs a command of the table; false when it is not handled. The caller has
// checked that the application is not busy.
bool runAppCommand(std::uint16_t commandId);

class KitProfile;

// The tool bar and status bar switches: section 11066, keys 11068 and 11069, written
// as 1 or 0. Read with the default 1: an empty value is visible, otherwise only 1.
bool readToolBoxSetting(KitProfile& profile);
void writeToolBoxSetting(KitProfile& profile, bool visible);
bool readStatusBarSetting(KitProfile& profile);
void writeStatusBarSetting(KitProfile& profile, bool visible);

}  // namespace modelyard

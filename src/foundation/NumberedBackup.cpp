/*
 * Picks a numbered name beside the file, clears the number after it, then copies or moves the file
 * there. The gap left by one call is where the next call's search stops.
 */
#include "foundation/NumberedBackup.h"

#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "foundation/UserNotice.h"

#include <cstdio>

namespace modelyard {
namespace {

constexpr std::uint32_t textBackupFailed = 1422;
constexpr std::int32_t helpBackupFailed = 3111;

DynString backupName(const char* path, int number)
{
    char extension[8];
    std::snprintf(extension, sizeof extension, "%03d", number);
    return replaceExtension(path, extension);
}

}  // namespace

bool makeNumberedBackup(const char* path, FileStream* openStream, int limit)
{
    if (limit < 0 || limit > 999)
        limit = 999;
    if (!path || !fileExists(path))
        return false;

    DynString target;
    int next = 0;
    for (int number = 0;; ++number) {
        // All numbers are taken: target still names the last one, which is replaced, and 0 becomes
        // the gap.
        if (number > limit) {
            next = 0;
            break;
        }
        target = backupName(path, number);
        if (!fileExists(target.chars())) {
            next = number + 1;
            break;
        }
    }
    if (next > limit)
        next = 0;
    // With limit 3 and backups 000 and 001, the target is 002 and 003 is deleted; with target 003,
    // the gap wraps to 000.
    deleteFile(backupName(path, next).chars());

    bool made = openStream ? copyFileBlocks(openStream, target.chars()) == 0 : renameFile(path, target.chars()) == 0;
    if (!made)
        showUserNotice(UserNoticeKind::error, StringCatalog::kitText(textBackupFailed), helpBackupFailed);
    return made;
}

}  // namespace modelyard

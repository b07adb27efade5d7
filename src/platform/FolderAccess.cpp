/*
 * Checks that a path leads to an existing folder which the real user ID may write and search.
 */
#include "platform/FolderAccess.h"

#include <sys/stat.h>
#include <unistd.h>

namespace modelyard {

bool isWritableFolder(const std::string& path)
{
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    return access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace modelyard

#include "platform/FileChecks.h"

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

namespace modelyard {

bool isSameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0)
        return a == b;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace modelyard

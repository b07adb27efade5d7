/*
 * Holds an exclusive flock from constructor to destructor through one descriptor, whose closing
 * releases it; the lock file stays on disk.
 */
#include "kit/KitFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace modelyard {

KitFileLock::KitFileLock(const std::string& path)
{
    const std::string lockPath = path + ".lock";
    descriptor_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0)
        return;
    int result;
    // A signal can interrupt the wait, so EINTR tries again.
    do
        result = ::flock(descriptor_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

KitFileLock::~KitFileLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

}  // namespace modelyard

#pragma once
// An advisory lock that several program instances take before they read, merge and
// replace a file they share.

#include <string>

namespace modelyard {

// flock(2) on a lock file of its own beside the shared file: the shared file itself
// is replaced by a rename, so a lock on it would be on the old inode. The lock is
// exclusive, waited for, and released when the object goes (or the process ends).
// Programs that do not take it are not stopped: it only orders our own instances.
class KitFileLock {
public:
    // Locks "<path>.lock", making the lock file (mode 0600) when missing.
    explicit KitFileLock(const std::string& path);
    ~KitFileLock();
    KitFileLock(const KitFileLock&) = delete;
    KitFileLock& operator=(const KitFileLock&) = delete;

    // False when the lock file could not be made or locked; the caller then goes on
    // unlocked, as a single instance would.
    bool isHeld() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

}  // namespace modelyard

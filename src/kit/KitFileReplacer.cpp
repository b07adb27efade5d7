#include "kit/KitFileReplacer.h"

#include "kit/KitFileEntry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modelyard {
namespace {

KitFileReplacer::BeforeRenameHook beforeRename = nullptr;

// The permissions a new file would get under the current umask.
mode_t newFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes the folder's entries (a rename into it) durable. A file system that
// cannot sync a folder says so with EINVAL; that is no failure of the save.
bool syncFolderOf(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    close(descriptor);
    return synced;
}

}  // namespace

KitFileReplacer::KitFileReplacer(const KitFileEntry& target, KitFileAccess access) : targetPath_(target.nativePath())
{
    // mkstemp makes the file with mode 0600, so a private file is never readable
    // by others, not even between its creation and the rename.
    std::string pattern = targetPath_ + ".tmp-XXXXXX";
    descriptor_ = mkstemp(pattern.data());
    if (descriptor_ < 0)
        return;
    temporaryPath_ = pattern;
    if (access == KitFileAccess::ownerOnly) {
        fchmod(descriptor_, S_IRUSR | S_IWUSR);
        return;
    }
    struct stat old {};
    mode_t mode = stat(targetPath_.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    fchmod(descriptor_, mode);
}

KitFileReplacer::~KitFileReplacer()
{
    discard();
}

bool KitFileReplacer::write(const char* bytes, std::size_t count)
{
    while (!failed_ && isOpen() && count > 0) {
        ssize_t written = ::write(descriptor_, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed_ = true;
            break;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return !failed_ && isOpen();
}

bool KitFileReplacer::commit()
{
    if (failed_ || !isOpen())
        return false;
    bool synced = fsync(descriptor_) == 0;
    bool closed = close(descriptor_) == 0;
    descriptor_ = -1;
    if (!synced || !closed) {
        discard();
        return false;
    }
    if (beforeRename)
        beforeRename();
    if (std::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
        discard();
        return false;
    }
    temporaryPath_.clear();
    return syncFolderOf(targetPath_);
}

void KitFileReplacer::discard()
{
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
    if (!temporaryPath_.empty())
        unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

void KitFileReplacer::setBeforeRenameHook(BeforeRenameHook hook)
{
    beforeRename = hook;
}

}  // namespace modelyard

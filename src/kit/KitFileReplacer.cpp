#include "kit/KitFileReplacer.h"

#include "kit/KitFileEntry.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace modelyard {
namespace {

KitFileReplacer::BeforeRenameHook beforeRename = nullptr;
KitFileBatch::SyncHook batchSyncHook = nullptr;

// Syncs side by side: enough to keep a disk's queue full, few enough to start quickly.
constexpr std::size_t syncThreads = 64;

// The permissions a new file would get under the current umask.
mode_t newFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Makes the folder's entries (a rename into it) durable. A file system that
// cannot sync a folder says so with EINVAL; that is no failure of the save.
bool syncFolder(const std::string& folder)
{
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    close(descriptor);
    return synced;
}

// Opened again to be synced: a sync through any descriptor of a file reports a write
// error on it that no one was told of yet.
bool syncFile(const std::string& temporaryPath, const std::string& targetPath)
{
    if (batchSyncHook && !batchSyncHook(targetPath))
        return false;
    const int descriptor = open(temporaryPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0;
    return close(descriptor) == 0 && synced;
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
    return syncFolder(folderOf(targetPath_));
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

bool KitFileBatch::add(std::unique_ptr<KitFileReplacer> replacer)
{
    if (!replacer || replacer->failed_ || !replacer->isOpen())
        return false;
    const bool closed = close(replacer->descriptor_) == 0;
    replacer->descriptor_ = -1;
    if (!closed)
        return false;
    files_.push_back(std::move(replacer));
    return true;
}

std::vector<bool> KitFileBatch::commit()
{
    // One flag per byte: the threads write flags side by side.
    std::vector<unsigned char> synced(files_.size(), 0);
    std::atomic<std::size_t> next{0};
    auto syncSome = [&] {
        for (std::size_t i; (i = next++) < files_.size();)
            synced[i] = syncFile(files_[i]->temporaryPath_, files_[i]->targetPath_) ? 1 : 0;
    };
    std::vector<std::thread> helpers;
    try {
        for (std::size_t n = 1; n < std::min(files_.size(), syncThreads); ++n)
            helpers.emplace_back(syncSome);
    } catch (const std::system_error&) {
        // No more threads to be had: those there are do the work.
    }
    syncSome();
    for (std::thread& helper : helpers)
        helper.join();

    std::vector<bool> inPlace(files_.size(), false);
    std::set<std::string> folders;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        KitFileReplacer& file = *files_[i];
        if (!synced[i])
            continue;
        if (beforeRename)
            beforeRename();
        if (std::rename(file.temporaryPath_.c_str(), file.targetPath_.c_str()) != 0)
            continue;
        file.temporaryPath_.clear();
        folders.insert(folderOf(file.targetPath_));
        inPlace[i] = true;
    }
    std::set<std::string> unsynced;
    for (const std::string& folder : folders) {
        if (!syncFolder(folder))
            unsynced.insert(folder);
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (inPlace[i] && unsynced.count(folderOf(files_[i]->targetPath_)) != 0)
            inPlace[i] = false;
    }
    // The replacers go, and with them the new files that were not put in place.
    files_.clear();
    return inPlace;
}

void KitFileBatch::setSyncHook(SyncHook hook)
{
    batchSyncHook = hook;
}

}  // namespace modelyard

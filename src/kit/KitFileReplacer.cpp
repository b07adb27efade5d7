#include "kit/KitFileReplacer.h"

#include "kit/KitFileEntry.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/resource.h>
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
// Writers: the run makes a file in about the time a writer puts one on disk, so two
// keep up with it; more only take the cores the run needs.
constexpr std::size_t writerThreads = 2;
// Renamers: the cores there are, at most eight.
std::size_t renamerThreads()
{
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
}
// What the run may hand to the writers before it waits for them.
constexpr std::size_t bytesWaitingLimit = 64u << 20;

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

// A file kept open since its write is synced through that descriptor; any other is
// opened again: a sync through any descriptor of a file reports a write error on it
// that no one was told of yet.
// The file's modification time, which the rename keeps, comes with it.
bool syncFile(int& descriptor, const std::string& temporaryPath, const std::string& targetPath,
              std::int64_t& modifiedTime)
{
    if (batchSyncHook && !batchSyncHook(targetPath))
        return false;
    if (descriptor < 0)
        descriptor = open(temporaryPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0;
    struct stat status {};
    if (fstat(descriptor, &status) == 0)
        modifiedTime = status.st_mtime;
    const bool closed = close(descriptor) == 0;
    descriptor = -1;
    return closed && synced;
}

// Runs the work on threads side by side, the calling thread among them; as many as
// can be had when not all can.
void onThreads(std::size_t count, const std::function<void()>& work)
{
    std::vector<std::thread> helpers;
    try {
        for (std::size_t n = 1; n < count; ++n)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those there are do the work.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

}  // namespace

KitFileReplacer::KitFileReplacer(const KitFileEntry& target, KitFileAccess access) : targetPath_(target.nativePath())
{
    makeFile(access, askUmask);
}

KitFileReplacer::KitFileReplacer(const KitFileEntry& target, Deferred) : targetPath_(target.nativePath()), deferred_(true)
{
    // As mkstemp would need: a folder to search and write in.
    if (access(folderOf(targetPath_).c_str(), W_OK | X_OK) != 0)
        failed_ = true;
}

bool KitFileReplacer::makeFile(KitFileAccess access, unsigned newMode)
{
    // mkstemp makes the file with mode 0600, so a private file is never readable
    // by others, not even between its creation and the rename.
    std::string pattern = targetPath_ + ".tmp-XXXXXX";
    descriptor_ = mkstemp(pattern.data());
    if (descriptor_ < 0)
        return false;
    temporaryPath_ = pattern;
    if (access == KitFileAccess::ownerOnly) {
        fchmod(descriptor_, S_IRUSR | S_IWUSR);
        return true;
    }
    struct stat old {};
    mode_t mode = stat(targetPath_.c_str(), &old) == 0  ? (old.st_mode & 07777)
                  : newMode == askUmask ? newFileMode()
                                        : newMode;
    fchmod(descriptor_, mode);
    return true;
}

void KitFileReplacer::writeDeferred(unsigned newMode, bool keepOpen)
{
    const std::string bytes = std::move(deferredBytes_);
    deferred_ = false;
    if (!makeFile(KitFileAccess::usual, newMode) || !write(bytes)) {
        failed_ = true;
        discard();
        return;
    }
    // The data starts on its way to the disk now, so that the sync at the commit
    // finds little left to wait for.
    sync_file_range(descriptor_, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (keepOpen)
        return;
    const bool closed = close(descriptor_) == 0;
    descriptor_ = -1;
    if (!closed) {
        failed_ = true;
        discard();
    }
}

KitFileReplacer::~KitFileReplacer()
{
    discard();
}

bool KitFileReplacer::write(const char* bytes, std::size_t count)
{
    if (deferred_ && !failed_) {
        deferredBytes_.append(bytes, count);
        return true;
    }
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
    if (failed_ || deferred_ || !isOpen())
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

KitFileBatch::KitFileBatch() : newFileMode_(newFileMode())
{
    // A quarter of what the process may open, and no more than the sync threads
    // can put to use soon.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0)
        descriptorsToKeep_ = std::min<rlim_t>(limit.rlim_cur / 4, 4096);
}

KitFileBatch::~KitFileBatch()
{
    finishWriting();
}

std::unique_ptr<KitFileReplacer> KitFileBatch::newFile(const KitFileEntry& target)
{
    return std::unique_ptr<KitFileReplacer>(new KitFileReplacer(target, KitFileReplacer::Deferred()));
}

bool KitFileBatch::add(std::unique_ptr<KitFileReplacer> replacer)
{
    if (!replacer || replacer->failed_ || (!replacer->deferred_ && !replacer->isOpen()))
        return false;
    if (!replacer->deferred_) {
        const bool closed = close(replacer->descriptor_) == 0;
        replacer->descriptor_ = -1;
        if (!closed)
            return false;
        files_.push_back(std::move(replacer));
        return true;
    }
    std::unique_lock lock(lock_);
    roomMade_.wait(lock, [this] { return bytesWaiting_ < bytesWaitingLimit; });
    bytesWaiting_ += replacer->deferredBytes_.size();
    toWrite_.push_back(replacer.get());
    files_.push_back(std::move(replacer));
    // A writer more while there is more waiting than writers to take it.
    const bool moreWriters = writers_.size() < writerThreads && toWrite_.size() - nextToWrite_ > writers_.size();
    const bool writerIdle = idleWriters_ > 0;
    lock.unlock();
    if (writerIdle)
        workWaiting_.notify_one();
    if (moreWriters) {
        try {
            writers_.emplace_back([this] { write(); });
        } catch (const std::system_error&) {
            // The writers there are write it; with none, commit does.
        }
    }
    return true;
}

void KitFileBatch::write()
{
    for (;;) {
        std::unique_lock lock(lock_);
        ++idleWriters_;
        workWaiting_.wait(lock, [this] { return nextToWrite_ < toWrite_.size() || writingEnds_; });
        --idleWriters_;
        if (nextToWrite_ == toWrite_.size())
            return;
        KitFileReplacer& file = *toWrite_[nextToWrite_++];
        lock.unlock();
        const std::size_t size = file.deferredBytes_.size();
        file.writeDeferred(newFileMode_, descriptorsKept_++ < descriptorsToKeep_);
        lock.lock();
        const bool wasFull = bytesWaiting_ >= bytesWaitingLimit;
        bytesWaiting_ -= size;
        lock.unlock();
        if (wasFull)
            roomMade_.notify_one();
    }
}

void KitFileBatch::finishWriting()
{
    {
        const std::lock_guard lock(lock_);
        writingEnds_ = true;
    }
    workWaiting_.notify_all();
    for (std::thread& writer : writers_)
        writer.join();
    writers_.clear();
    // Without a writer to be had, what is left is written here.
    for (; nextToWrite_ < toWrite_.size(); ++nextToWrite_)
        toWrite_[nextToWrite_]->writeDeferred(newFileMode_, false);
    toWrite_.clear();
    nextToWrite_ = 0;
    writingEnds_ = false;
}

std::vector<bool> KitFileBatch::commit(std::vector<std::int64_t>* modifiedTimes)
{
    finishWriting();
    // One flag and one time per file: the threads write them side by side.
    std::vector<unsigned char> synced(files_.size(), 0);
    std::vector<std::int64_t> times(files_.size(), 0);
    std::atomic<std::size_t> next{0};
    onThreads(std::min(files_.size(), syncThreads), [&] {
        for (std::size_t i; (i = next++) < files_.size();) {
            KitFileReplacer& file = *files_[i];
            synced[i] =
                !file.failed_ && syncFile(file.descriptor_, file.temporaryPath_, file.targetPath_, times[i]) ? 1 : 0;
        }
    });
    // Every descriptor kept is closed now: the next files of the batch may keep theirs.
    descriptorsKept_ = 0;

    // Each renamer takes the targets that fall to it, in their order, so that two
    // files of one target go in as they were added.
    std::vector<unsigned char> renamed(files_.size(), 0);
    const std::size_t renamers = std::min(files_.size(), renamerThreads());
    std::atomic<std::size_t> nextRenamer{0};
    onThreads(renamers, [&] {
        const std::size_t mine = nextRenamer++;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            KitFileReplacer& file = *files_[i];
            if (!synced[i] || std::hash<std::string>()(file.targetPath_) % renamers != mine)
                continue;
            if (beforeRename)
                beforeRename();
            if (std::rename(file.temporaryPath_.c_str(), file.targetPath_.c_str()) != 0)
                continue;
            file.temporaryPath_.clear();
            renamed[i] = 1;
        }
    });

    std::vector<bool> inPlace(files_.size(), false);
    std::set<std::string> folders;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (renamed[i]) {
            folders.insert(folderOf(files_[i]->targetPath_));
            inPlace[i] = true;
        }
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
    if (modifiedTimes) {
        for (std::size_t i = 0; i < files_.size(); ++i) {
            if (!inPlace[i])
                times[i] = 0;
        }
        *modifiedTimes = std::move(times);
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

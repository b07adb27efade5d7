#pragma once
// KitFileReplacer: writes a file beside its target and renames it into place,
// so that a crash or a failed write never leaves half a file over a good one.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace modelyard {

class KitFileEntry;

// Who may read the file a replacer writes: the usual (the old file's
// permissions, or those of a new file under the umask), or the owner only
// (mode 0600 on every save, whatever the old file had), for files that hold
// secrets.
enum class KitFileAccess : unsigned char { usual, ownerOnly };

// Usage: construct over the target, write(), then commit(). Until commit the
// target is untouched; a replacer destroyed without commit removes its
// temporary file. The commit syncs the data, renames it over the target and
// syncs the folder, so that the new name survives a crash as well.
class KitFileReplacer {
public:
    explicit KitFileReplacer(const KitFileEntry& target, KitFileAccess access = KitFileAccess::usual);
    ~KitFileReplacer();
    KitFileReplacer(const KitFileReplacer&) = delete;
    KitFileReplacer& operator=(const KitFileReplacer&) = delete;

    // False when the temporary file could not be made (for a replacer of a batch,
    // when its folder takes no new files).
    bool isOpen() const { return deferred_ ? !failed_ : descriptor_ >= 0; }
    // False once any write failed; later writes and the commit then fail too.
    bool write(const char* bytes, std::size_t count);
    bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
    // Flushes the data to disk, renames it over the target and flushes the
    // folder; false when any of it failed.
    bool commit();

    // Tests only: called after the data is on disk and before the rename, so a
    // test can end the process there as a crash would.
    using BeforeRenameHook = void (*)();
    static void setBeforeRenameHook(BeforeRenameHook hook);

private:
    friend class KitFileBatch;

    // A replacer of a batch: what is written stays in memory until one of the
    // batch's writers makes the file beside the target and puts it there. Open when
    // the target's folder takes new files.
    struct Deferred {};
    KitFileReplacer(const KitFileEntry& target, Deferred);
    // Makes the file beside the target with the permissions the access asks for
    // (newMode for a target that is not there yet, asked of the umask when it is
    // askUmask); false, and no file, when it cannot be made.
    static constexpr unsigned askUmask = ~0u;
    bool makeFile(KitFileAccess access, unsigned newMode);
    // Makes the file and writes what is in memory to it; the memory goes. The file
    // stays open when keepOpen says so, else it is closed.
    void writeDeferred(unsigned newMode, bool keepOpen);
    void discard();

    std::string targetPath_;
    std::string temporaryPath_;
    // What a deferred replacer holds until it is written.
    std::string deferredBytes_;
    int descriptor_ = -1;
    bool deferred_ = false;
    bool failed_ = false;
};

// Many replacements put in place together, for a run that writes many files: each
// file is written beside its target as with a single replacer, by writer threads
// while the run makes the next ones; at the commit every file's data is synced, the
// syncs running side by side so that they share the file system's journal commits
// and the disk's cache flushes (one after the other, a run of thousands of files
// waits for the disk thousands of times); then each file whose data is on disk is
// renamed over its target, the renames side by side too (those of one target in
// their order), and each folder is synced once. A file whose write, sync or rename
// failed is not put in place: its old file stays whole; the others go in all the
// same. The writers and syncs keep a file's descriptor open from its write to its
// sync while the process has descriptors to spare, and close and open it again
// otherwise, so that a batch holds any number of files.
class KitFileBatch {
public:
    KitFileBatch();
    // Waits for the writers and removes the new files not committed.
    ~KitFileBatch();
    KitFileBatch(const KitFileBatch&) = delete;
    KitFileBatch& operator=(const KitFileBatch&) = delete;

    // A replacer for the batch: what is written to it stays in memory until add()
    // hands it to the writers. Not open when the target's folder takes no new files.
    std::unique_ptr<KitFileReplacer> newFile(const KitFileEntry& target);
    // Takes a replacer written whole: one of newFile() goes to the writers, any other
    // has its file closed; false, and its new file gone, when it is not open, a write
    // failed, or the file cannot be closed. A writer that fails later keeps the file
    // out of place at the commit.
    bool add(std::unique_ptr<KitFileReplacer> replacer);
    std::size_t size() const { return files_.size(); }
    // Puts the files added in place; answers, in the order they were added, whether
    // each is in place with its data and its name on disk, and gives their
    // modification times in seconds since 1970 (0 for a file not in place). The
    // batch is empty after.
    std::vector<bool> commit(std::vector<std::int64_t>* modifiedTimes = nullptr);

    // Tests only: answers false to make the sync of a target's data fail, as a disk
    // that reports a write error would; called from the threads that sync.
    using SyncHook = bool (*)(const std::string& targetPath);
    static void setSyncHook(SyncHook hook);

private:
    // Writes the deferred files handed over, in turn, until the writing ends.
    void write();
    // Waits for every file handed over to be written, and ends the writers.
    void finishWriting();

    // Added by the run's thread only. A writer takes the next deferred one under the
    // lock and then works on that replacer alone; the run looks at them again only
    // once the writers are joined.
    std::vector<std::unique_ptr<KitFileReplacer>> files_;
    std::vector<KitFileReplacer*> toWrite_;
    std::size_t nextToWrite_ = 0;
    // Bytes handed over and not written yet: the run waits while there are too many.
    std::size_t bytesWaiting_ = 0;
    bool writingEnds_ = false;
    // Writers waiting for work: only then does a file handed over wake one.
    std::size_t idleWriters_ = 0;
    std::mutex lock_;
    std::condition_variable workWaiting_;
    std::condition_variable roomMade_;
    std::vector<std::thread> writers_;
    // The permissions of a new file under the umask, asked once on the run's thread.
    unsigned newFileMode_ = 0;
    // Descriptors that writers may keep open for the syncs.
    std::size_t descriptorsToKeep_ = 0;
    std::atomic<std::size_t> descriptorsKept_{0};
};

}  // namespace modelyard

#pragma once
// KitFileReplacer: writes a file beside its target and renames it into place,
// so that a crash or a failed write never leaves half a file over a good one.

#include <cstddef>
#include <memory>
#include <string>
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

    // False when the temporary file could not be made.
    bool isOpen() const { return descriptor_ >= 0; }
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

    void discard();

    std::string targetPath_;
    std::string temporaryPath_;
    int descriptor_ = -1;
    bool failed_ = false;
};

// Many replacements put in place together, for a run that writes many files: each
// file is written beside its target as with a single replacer; at the commit every
// file's data is synced, the syncs running side by side so that they share the file
// system's journal commits and the disk's cache flushes (one after the other, a run
// of thousands of files waits for the disk thousands of times); then each file whose
// data is on disk is renamed over its target, and each folder is synced once.
// A file whose write, sync or rename failed is not put in place: its old file stays
// whole; the others go in all the same.
class KitFileBatch {
public:
    KitFileBatch() = default;
    // Removes the new files of the replacers not committed.
    ~KitFileBatch() = default;
    KitFileBatch(const KitFileBatch&) = delete;
    KitFileBatch& operator=(const KitFileBatch&) = delete;

    // Takes a replacer whose file is written whole and closes its file (a run holds
    // more files than a process may keep open); false, and its new file gone, when it
    // is not open, a write failed, or the file cannot be closed.
    bool add(std::unique_ptr<KitFileReplacer> replacer);
    std::size_t size() const { return files_.size(); }
    // Puts the files added in place; answers, in the order they were added, whether
    // each is in place with its data and its name on disk. The batch is empty after.
    std::vector<bool> commit();

    // Tests only: answers false to make the sync of a target's data fail, as a disk
    // that reports a write error would; called from the threads that sync.
    using SyncHook = bool (*)(const std::string& targetPath);
    static void setSyncHook(SyncHook hook);

private:
    std::vector<std::unique_ptr<KitFileReplacer>> files_;
};

}  // namespace modelyard

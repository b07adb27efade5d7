#pragma once
// KitFileReplacer: writes a file beside its target and renames it into place,
// so that a crash or a failed write never leaves half a file over a good one.

#include <cstddef>
#include <string>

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
    void discard();

    std::string targetPath_;
    std::string temporaryPath_;
    int descriptor_ = -1;
    bool failed_ = false;
};

}  // namespace modelyard

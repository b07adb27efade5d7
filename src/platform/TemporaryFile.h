#pragma once
// Temporary files made safely with mkstemp, removed again by their owner.

#include <optional>
#include <string>
#include <string_view>

namespace modelyard {

// A new, empty file that only this user can read and write (mode 0600), made
// under an unpredictable name with mkstemp, so that nobody can put a file or a
// link of their own in its place. The object owns the file and removes it when
// it is destroyed, unless the file was released.
class TemporaryFile {
public:
    // Makes the file in the given directory, or in the system's temporary
    // directory when that is empty; its name starts with the prefix, which must
    // not hold '/'. None when the file could not be made.
    static std::optional<TemporaryFile> create(std::string_view prefix, std::string_view directory = {});

    // $TMPDIR when it is set and not empty, else /tmp.
    static std::string systemDirectory();

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // The full path; empty once the file was removed or released.
    const std::string& path() const { return path_; }

    // Removes the file now; true when it is gone.
    bool remove();
    // Gives the file up: it stays on disk and its path is returned.
    std::string release();

private:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

}  // namespace modelyard

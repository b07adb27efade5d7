#pragma once
// Questions about folders and files as the operating system sees them.

#include <cstdint>
#include <optional>
#include <string>

namespace modelyard {

// True when the path names a folder that this process may write into.
bool isWritableFolder(const std::string& path);

// True when both paths reach one file: through symbolic links, relative paths and
// hard links alike. Paths of files that cannot be examined compare as texts.
bool isSameFile(const std::string& a, const std::string& b);

// What a file holds, so that one can tell later whether another program has
// changed it: its size and a hash of all its bytes. Time stamps alone would
// miss a change within the file system's clock tick, and tell of a touch.
struct FileContentStamp {
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileContentStamp&) const = default;
};

// The stamp of a regular file; none when there is no such file or it cannot
// be read.
std::optional<FileContentStamp> fileContentStamp(const std::string& path);

}  // namespace modelyard

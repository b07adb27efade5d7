#pragma once
// Questions about folders and files as the operating system sees them.

#include <string>

namespace modelyard {

// True when the path names a folder that this process may write into.
bool isWritableFolder(const std::string& path);

// True when both paths reach one file: through symbolic links, relative paths and
// hard links alike. Paths of files that cannot be examined compare as texts.
bool isSameFile(const std::string& a, const std::string& b);

}  // namespace modelyard

#pragma once
// Whether the program may make and change files in a folder.

#include <string>

namespace modelyard {

// True when the path names a folder that this process may write into.
bool isWritableFolder(const std::string& path);

}  // namespace modelyard

#pragma once
// Path pieces over the window library's path object: split, join, extension,
// search along a path list, delete, move and the current folder.

#include "foundation/DynString.h"

#include <cstdint>
#include <string_view>

namespace modelyard {

// The folder part and the file-name part.
void splitPath(const DynString& path, DynString& folder, DynString& name);
void joinPath(DynString& path, const char* folder, const char* name);
DynString joinPathChars(const char* folder, const char* name);
// The path with its extension replaced (or added) after a full stop.
DynString replaceExtension(const char* path, const char* extension);
// The full name of the first file of that name along a ';'-separated list of
// folders; empty when none holds it.
DynString findFileOnPath(const char* name, const char* searchPath);
// Calls visit with each non-empty entry of a list separated by ';' until it answers
// true, and answers whether it did.
template <class Visit>
bool forEachListEntry(std::string_view list, Visit&& visit)
{
    while (!list.empty()) {
        const std::string_view::size_type end = list.find(';');
        const std::string_view entry = list.substr(0, end);
        if (!entry.empty() && visit(entry))
            return true;
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return false;
}
// An absolute path without an empty, "." or ".." part and without a separator at
// its end: already the text that the window library's absolute path makes of it.
bool isPlainAbsolutePath(std::string_view path);

// While one is open on a thread, the searches of findFileOnPath and the file times of
// probedModifiedTime there keep what the disk answered for each absolute path they
// asked about: a batch of analyses asks once per path, and sees the files as they
// were when it first asked. A relative path is asked every time, since the current
// folder may change meanwhile. Scopes nest; the outermost one drops the answers as
// it ends.
class PathProbeScope {
public:
    PathProbeScope();
    ~PathProbeScope();
    PathProbeScope(const PathProbeScope&) = delete;
    PathProbeScope& operator=(const PathProbeScope&) = delete;
};
// The file's modification time in seconds; 0 when there is no such file.
std::int64_t probedModifiedTime(const char* path);

bool setCurrentDirectory(const char* path);
// True when the file is gone.
bool deleteFile(const char* name);
// Moves `from` over `to` in one step; 0 on success, non-zero on failure.
int renameFile(const char* from, const char* to);

}  // namespace modelyard

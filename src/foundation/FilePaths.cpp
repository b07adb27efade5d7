#include "foundation/FilePaths.h"

#include "kit/KitFileEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace modelyard {
namespace {

KitFileEntry entryOf(const char* path)
{
    return KitFileEntry(KitString(path ? path : ""));
}

DynString textOf(const KitFileEntry& entry)
{
    return DynString::fromKitString(entry.text());
}

// The time of the entry the path names, none when there is none.
using PathStatus = std::optional<std::int64_t>;

PathStatus statusOf(const std::string& path)
{
    return KitFileEntry(KitString(path)).existingModifiedTime();
}

// The answers of the open scopes of this thread, by folder and name: a batch asks
// about thousands of paths in a few hundred folders. A folder that is not there (or
// is no folder) holds nothing, so its names need no answers of their own.
struct FolderProbes {
    bool mayHoldFiles = true;
    std::unordered_map<std::string, PathStatus> names;
};
struct PathProbes {
    int scopes = 0;
    std::unordered_map<std::string, FolderProbes> folders;
};
thread_local PathProbes pathProbes;

PathStatus probe(const std::string& path)
{
    if (pathProbes.scopes == 0 || path.empty() || path[0] != KitFileEntry::separator
        || path.size() > KitString::maxLength)
        return statusOf(path);
    const std::size_t last = path.rfind(KitFileEntry::separator);
    const std::string folderPath = last == 0 ? path.substr(0, 1) : path.substr(0, last);
    const auto [folder, newFolder] = pathProbes.folders.try_emplace(folderPath);
    if (newFolder)
        folder->second.mayHoldFiles = KitFileEntry(KitString(folderPath)).isFolder();
    if (!folder->second.mayHoldFiles)
        return std::nullopt;
    const auto [name, newName] = folder->second.names.try_emplace(path.substr(last + 1));
    if (newName)
        name->second = statusOf(path);
    return name->second;
}

}  // namespace

void splitPath(const DynString& path, DynString& folder, DynString& name)
{
    KitFileEntry entry = entryOf(path.chars());
    folder = DynString::fromKitString(entry.folder());
    name = DynString::fromKitString(entry.name());
}

void joinPath(DynString& path, const char* folder, const char* name)
{
    path = joinPathChars(folder, name);
}

DynString joinPathChars(const char* folder, const char* name)
{
    return textOf(KitFileEntry::join(KitString(folder ? folder : ""), KitString(name ? name : "")));
}

DynString replaceExtension(const char* path, const char* extension)
{
    return textOf(entryOf(path).withExtension(KitString(extension ? extension : "")));
}

DynString findFileOnPath(const char* name, const char* searchPath)
{
    const std::string_view file(name ? name : ""), list(searchPath ? searchPath : "");
    // Texts that the window library's strings would cut are searched by the library.
    if (file.size() > KitString::maxLength || list.size() > KitString::maxLength)
        return textOf(KitFileEntry::searchOnPath(KitString(file), KitString(list)));
    // The library's search, candidate by candidate: an absolute name stands for itself.
    const bool absolute = !file.empty() && file[0] == KitFileEntry::separator;
    std::string candidate;
    const bool found = forEachListEntry(list, [&](std::string_view folder) {
        if (absolute) {
            candidate.assign(file);
        } else {
            candidate.assign(folder);
            if (folder.back() != KitFileEntry::separator)
                candidate += KitFileEntry::separator;
            candidate.append(file);
        }
        return probe(candidate).has_value();
    });
    return found ? DynString::fromBytes(candidate.data(), static_cast<std::uint32_t>(candidate.size())) : DynString();
}

bool isPlainAbsolutePath(std::string_view path)
{
    constexpr char separator = KitFileEntry::separator;
    if (path.size() < 2 || path.front() != separator || path.back() == separator)
        return false;
    for (std::size_t start = 1; start < path.size();) {
        std::size_t end = path.find(separator, start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

PathProbeScope::PathProbeScope()
{
    ++pathProbes.scopes;
}

PathProbeScope::~PathProbeScope()
{
    if (--pathProbes.scopes == 0)
        pathProbes.folders.clear();
}

std::int64_t probedModifiedTime(const char* path)
{
    return probe(path ? path : "").value_or(0);
}

bool setCurrentDirectory(const char* path)
{
    return KitFileEntry::setCurrentFolder(entryOf(path));
}

bool deleteFile(const char* name)
{
    return entryOf(name).remove();
}

int renameFile(const char* from, const char* to)
{
    return entryOf(from).moveTo(entryOf(to)) ? 0 : 1;
}

}  // namespace modelyard

#include "foundation/FilePaths.h"

#include "kit/KitFileEntry.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace modelyard {
namespace {

// The answers of the open scopes of this thread, by absolute path.
struct PathProbes {
    int scopes = 0;
    std::unordered_map<std::string, bool> exists;
};
thread_local PathProbes pathProbes;

bool probeExists(const std::string& path)
{
    const auto exists = [&path] { return KitFileEntry(KitString(path)).exists(); };
    if (pathProbes.scopes == 0 || path[0] != KitFileEntry::separator)
        return exists();
    const auto [entry, added] = pathProbes.exists.try_emplace(path, false);
    if (added)
        entry->second = exists();
    return entry->second;
}

KitFileEntry entryOf(const char* path)
{
    return KitFileEntry(KitString(path ? path : ""));
}

DynString textOf(const KitFileEntry& entry)
{
    return DynString::fromKitString(entry.text());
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
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos)
            end = list.size();
        const std::string_view folder = list.substr(start, end - start);
        start = end + 1;
        if (folder.empty())
            continue;
        if (absolute) {
            candidate.assign(file);
        } else {
            candidate.assign(folder);
            if (folder.back() != KitFileEntry::separator)
                candidate += KitFileEntry::separator;
            candidate.append(file);
        }
        if (probeExists(candidate))
            return DynString::fromBytes(candidate.data(), static_cast<std::uint32_t>(candidate.size()));
    }
    return DynString();
}

PathProbeScope::PathProbeScope()
{
    ++pathProbes.scopes;
}

PathProbeScope::~PathProbeScope()
{
    if (--pathProbes.scopes == 0)
        pathProbes.exists.clear();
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

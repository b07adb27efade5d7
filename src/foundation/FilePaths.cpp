#include "foundation/FilePaths.h"

#include "kit/KitFileEntry.h"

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
    return textOf(KitFileEntry::searchOnPath(KitString(name ? name : ""), KitString(searchPath ? searchPath : "")));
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

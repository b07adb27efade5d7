/*
 * Cuts, joins and normalises paths as plain text, and turns them into native names only where the
 * operating system is called. The tests for existence, kind and time all go through statOf(),
 * which refuses an invalid path before the disk is touched. Copying writes through
 * KitFileReplacer, and moving falls back on copying. Relative paths depend on the current folder,
 * which the whole process shares.
 */
#include "kit/KitFileEntry.h"

#include "kit/KitFileReplacer.h"
#include "kit/KitQtConvert.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fnmatch.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace modelyard {
namespace {

KitString fromNative(const char* name)
{
    return kitqt::fromQString(QString::fromUtf8(name));
}

// stat() follows symbolic links, so a link whose target is gone counts as not existing.
bool statOf(const KitFileEntry& entry, struct stat& status)
{
    return entry.isValid() && stat(entry.nativePath().c_str(), &status) == 0;
}

}  // namespace

KitFileEntry KitFileEntry::join(const KitString& folder, const KitString& name)
{
    KitFileEntry nameEntry(name);
    if (folder.isEmpty() || nameEntry.isAbsolute())
        return nameEntry;
    KitString path(folder);
    // Only the root or a folder given with a trailing separator ends in one: "/" and "a" give
    // "/a", "/usr" and "a" give "/usr/a".
    if (folder.chars()[folder.length() - 1] != separator)
        path.append(separator);
    return KitFileEntry(path.append(name));
}

std::string KitFileEntry::nativePath() const
{
    QByteArray bytes = kitqt::toQString(path_).toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool KitFileEntry::isValid() const
{
    // A zero byte would end the C string early, and the system call would act on a shorter path
    // than the one given.
    return !path_.isEmpty() && path_.view().find('\0') == std::string_view::npos;
}

std::uint16_t KitFileEntry::nameStart() const
{
    std::size_t last = path_.view().rfind(separator);
    return last == std::string_view::npos ? 0 : static_cast<std::uint16_t>(last + 1);
}

KitString KitFileEntry::folder() const
{
    std::uint16_t start = nameStart();
    if (start == 0)
        return KitString();
    // For "/usr/lib" the name starts at 5 and the folder is the first 4 characters; a start of 1
    // keeps the root's own separator.
    return path_.substring(0, start == 1 ? 1 : static_cast<std::uint16_t>(start - 1));
}

KitString KitFileEntry::name() const
{
    return path_.substring(nameStart());
}

KitString KitFileEntry::extension() const
{
    KitString ownName = name();
    std::size_t dot = ownName.view().rfind('.');
    return dot == std::string_view::npos ? KitString() : ownName.substring(static_cast<std::uint16_t>(dot + 1));
}

KitFileEntry KitFileEntry::withExtension(const KitString& extension) const
{
    KitString ownName = name();
    std::size_t dot = ownName.view().rfind('.');
    // The stop is sought in the name alone, so one in a folder does not count: in "/a.b/c.txt" the
    // name starts at 5, the stop is at 1 within it, and the cut falls at 6, leaving "/a.b/c".
    std::size_t end = dot == std::string_view::npos ? path_.length() : nameStart() + dot;
    KitString result = path_.substring(0, static_cast<std::uint16_t>(end));
    if (!extension.isEmpty())
        result.append('.').append(extension);
    return KitFileEntry(result);
}

KitFileEntry KitFileEntry::absolute() const
{
    KitString full = isAbsolute() ? path_ : join(currentFolder().text(), path_).text();
    std::vector<KitString> parts;
    for (std::uint16_t i = 0, count = full.tokenCount(separator); i < count; ++i) {
        KitString part = full.token(i, separator);
        if (part.isEmpty() || part == ".")
            continue;
        // Resolved on the text without looking at links: "/a/./b/../c" becomes "/a/c", and a ".."
        // at the root is dropped.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    KitString result;
    for (const KitString& part : parts)
        result.append(separator).append(part);
    return KitFileEntry(result.isEmpty() ? KitString("/") : result);
}

bool KitFileEntry::sameAs(const KitFileEntry& other) const
{
    return absolute().text() == other.absolute().text();
}

int KitFileEntry::compareName(const KitFileEntry& other) const
{
    return name().compare(other.name());
}

KitFileEntry KitFileEntry::withExistingCase() const
{
    if (!isValid() || exists())
        return *this;
    KitString found = isAbsolute() ? KitString("/") : KitString();
    for (std::uint16_t i = 0, count = path_.tokenCount(separator); i < count; ++i) {
        const KitString part = path_.token(i, separator);
        if (part.isEmpty() || part == "." || part == "..") {
            found = join(found, part).text();
            continue;
        }
        const KitFileEntry exact = join(found, part);
        if (exact.exists()) {
            found = exact.text();
            continue;
        }
        // An empty path is not valid and would list nothing, so a relative path starts its search
        // in ".".
        const KitFileEntry folder(found.isEmpty() ? KitString(".") : found);
        const std::vector<KitFileEntry> entries = folder.list(KitString("*"));
        // list() returns sorted entries, which makes the first match the first by name.
        const auto match = std::find_if(entries.begin(), entries.end(), [&part](const KitFileEntry& entry) {
            return entry.name().compareNoCase(part) == 0;
        });
        if (match == entries.end())
            return *this;
        // Only the name is taken from the match, because entries listed from "." carry a "./" that
        // the result should not gain.
        found = join(found, match->name()).text();
    }
    return KitFileEntry(found);
}

KitFileEntry KitFileEntry::searchOnPath(const KitString& name, const KitString& pathList)
{
    for (std::uint16_t i = 0, count = pathList.tokenCount(';'); i < count; ++i) {
        KitString folder = pathList.token(i, ';');
        // With an empty folder join() would return the bare name, and the current folder would be
        // searched unasked.
        if (folder.isEmpty())
            continue;
        KitFileEntry candidate = join(folder, name);
        if (candidate.exists())
            return candidate;
    }
    return KitFileEntry();
}

bool KitFileEntry::exists() const
{
    struct stat status {};
    return statOf(*this, status);
}

bool KitFileEntry::isFile() const
{
    struct stat status {};
    return statOf(*this, status) && S_ISREG(status.st_mode);
}

bool KitFileEntry::isFolder() const
{
    struct stat status {};
    return statOf(*this, status) && S_ISDIR(status.st_mode);
}

std::int64_t KitFileEntry::modifiedTime() const
{
    return existingModifiedTime().value_or(0);
}

std::optional<std::int64_t> KitFileEntry::existingModifiedTime() const
{
    struct stat status {};
    if (!statOf(*this, status))
        return std::nullopt;
    return static_cast<std::int64_t>(status.st_mtime);
}

bool KitFileEntry::copyTo(const KitFileEntry& target) const
{
    if (!isFile() || !target.isValid())
        return false;
    std::ifstream source(nativePath(), std::ios::binary);
    KitFileReplacer replacer(target);
    char block[30000];
    // The last read comes up short and ends the loop, but its bytes are still written: 70000 bytes
    // go as 30000, 30000 and 10000.
    while (source && replacer.isOpen()) {
        source.read(block, sizeof block);
        if (!replacer.write(block, static_cast<std::size_t>(source.gcount())))
            return false;
    }
    // A read error stops the loop without reaching the end of the file; nothing is committed then,
    // and the replacer's destructor removes the temporary file.
    return source.eof() && replacer.commit();
}

bool KitFileEntry::moveTo(const KitFileEntry& target) const
{
    if (!isValid() || !target.isValid())
        return false;
    if (std::rename(nativePath().c_str(), target.nativePath().c_str()) == 0)
        return true;
    // EXDEV means the target is on another file system. The original goes only after the copy is
    // committed; a folder cannot move this way, since copyTo() takes regular files only.
    return errno == EXDEV && copyTo(target) && remove();
}

bool KitFileEntry::remove() const
{
    return isValid() && std::remove(nativePath().c_str()) == 0;
}

KitFileEntry KitFileEntry::currentFolder()
{
    std::vector<char> buffer(4096);
    // ERANGE means the buffer is too small, so it doubles from 4096 until the path fits.
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return KitFileEntry();
        buffer.resize(buffer.size() * 2);
    }
    return KitFileEntry(fromNative(buffer.data()));
}

bool KitFileEntry::setCurrentFolder(const KitFileEntry& folder)
{
    return folder.isValid() && chdir(folder.nativePath().c_str()) == 0;
}

std::vector<KitFileEntry> KitFileEntry::list(const KitString& pattern) const
{
    std::vector<KitFileEntry> entries;
    DIR* folder = isValid() ? opendir(nativePath().c_str()) : nullptr;
    if (!folder)
        return entries;
    QByteArray nativePattern = kitqt::toQString(pattern).toUtf8();
    while (dirent* entry = readdir(folder)) {
        std::string_view name(entry->d_name);
        // Without flags fnmatch() lets a wildcard match a leading stop, so "*" lists hidden files
        // too.
        if (name == "." || name == ".." || fnmatch(nativePattern.constData(), entry->d_name, 0) != 0)
            continue;
        entries.push_back(join(path_, fromNative(entry->d_name)));
    }
    closedir(folder);
    std::sort(entries.begin(), entries.end(),
              [](const KitFileEntry& a, const KitFileEntry& b) { return a.text().compare(b.text()) < 0; });
    return entries;
}

}  // namespace modelyard

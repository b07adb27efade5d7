#pragma once
// KitFileEntry: the window library's path object and the file services on it.

#include "kit/KitString.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {

// A path as the program's text (Windows-1252 bytes), with '/' between folders.
// Every call into the operating system goes through nativePath(), which names
// the file as the file system does (UTF-8); a name on disk that has no
// Windows-1252 form reads back with '?' in place of the missing characters.
class KitFileEntry {
public:
    static constexpr char separator = '/';

    KitFileEntry() = default;
    explicit KitFileEntry(const KitString& path) : path_(path) {}
    static KitFileEntry fromString(const KitString& path) { return KitFileEntry(path); }
    // The name inside the folder; a name that is already absolute stands alone.
    static KitFileEntry join(const KitString& folder, const KitString& name);

    const KitString& text() const { return path_; }
    std::string nativePath() const;
    // Non-empty and free of zero bytes.
    bool isValid() const;
    bool isAbsolute() const { return !path_.isEmpty() && path_.chars()[0] == separator; }

    // The part before the last separator ("/" for a file at the root, "" when
    // there is no separator) and the part after it.
    KitString folder() const;
    KitString name() const;
    // The text after the last full stop of the name, without the stop; "" when none.
    KitString extension() const;
    // The extension replaced, or added when there is none; an empty one removes it.
    KitFileEntry withExtension(const KitString& extension) const;
    // Absolute against the current folder, with "." and ".." resolved and
    // repeated separators merged.
    KitFileEntry absolute() const;
    // The same file as the platform sees it: equal absolute paths, byte for byte.
    bool sameAs(const KitFileEntry& other) const;
    // The platform's comparison of the last components: -1, 0 or 1.
    int compareName(const KitFileEntry& other) const;

    // The first folder of a ';'-separated list holding the name (a relative
    // path), as a joined entry; an empty entry when none does.
    static KitFileEntry searchOnPath(const KitString& name, const KitString& pathList);
    // The existing file or folder this path names when the case of its letters is
    // ignored, folder by folder (names written by tools that upper-case them); the
    // path itself when it exists as it stands or nothing matches. Where several
    // names differ only in case, the exact one wins, else the first by name.
    KitFileEntry withExistingCase() const;

    bool exists() const;
    bool isFile() const;
    bool isFolder() const;
    // Seconds since 1 January 1970; 0 when the file cannot be examined.
    std::int64_t modifiedTime() const;
    // The same, none when the path names no entry: one look at the disk for both.
    std::optional<std::int64_t> existingModifiedTime() const;
    // Replaces the target through a temporary file beside it.
    bool copyTo(const KitFileEntry& target) const;
    // Replaces the target; works across file systems too.
    bool moveTo(const KitFileEntry& target) const;
    bool remove() const;

    static KitFileEntry currentFolder();
    static bool setCurrentFolder(const KitFileEntry& folder);
    // The entries of this folder whose names match a pattern ('*', '?' and
    // '[...]' as in a shell), sorted by name; "." and ".." are left out.
    std::vector<KitFileEntry> list(const KitString& pattern) const;

    friend bool operator==(const KitFileEntry&, const KitFileEntry&) = default;

private:
    std::uint16_t nameStart() const;

    KitString path_;
};

}  // namespace modelyard

#pragma once
// KitTransferData and KitTransferFormats: data under several formats at once,
// as the clipboard and drag and drop carry it, and the formats registered by
// name.

#include "kit/KitFileEntry.h"
#include "kit/KitString.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {

// The format numbers. Plain text (Windows-1252) and the list of files are
// the platform's own; named formats get numbers from namedBase on, in the
// order they are registered.
struct KitTransferFormat {
    static constexpr std::uint32_t text = 1;
    static constexpr std::uint32_t fileList = 5;
    static constexpr std::uint32_t namedBase = 0xC000;
};

// Named formats travel as MIME types of the program's own. A format
// registered as program-only is read only from data this process offered:
// every offer carries a token of the process, and a program-only format in
// data without this process's token is not seen at all.
class KitTransferFormats {
public:
    // The number of a name; a name registered before keeps its number (and
    // its scope). An empty name gives 0.
    static std::uint32_t registerFormat(const KitString& name, bool programOnly = false);
    // The number of a registered name, or 0.
    static std::uint32_t find(const KitString& name);
    // "" for a number that is not a registered name.
    static KitString name(std::uint32_t format);
    static bool isProgramOnly(std::uint32_t format);
    // Text, the file list or a registered name.
    static bool isKnown(std::uint32_t format);
};

// Bytes by format, in the order they were put; putting a format again
// replaces its bytes.
class KitTransferData {
public:
    void clear() { entries_.clear(); }
    bool isEmpty() const { return entries_.empty(); }

    void put(std::uint32_t format, std::string bytes);
    bool holds(std::uint32_t format) const { return find(format) != nullptr; }
    // 0 for a format it does not hold.
    std::uint32_t size(std::uint32_t format) const;
    // None for a format it does not hold.
    const std::string* find(std::uint32_t format) const;
    std::vector<std::uint32_t> formats() const;

    void putText(const KitString& text);
    KitString text() const;
    // Each name is kept with a zero byte after it.
    void putFileList(const std::vector<KitFileEntry>& files);
    std::vector<KitFileEntry> fileList() const;

private:
    std::vector<std::pair<std::uint32_t, std::string>> entries_;
};

}  // namespace modelyard

#pragma once
// KitStringTable: the strings of one resource module, read from its table text.

#include "kit/KitString.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

// The table text has one "id<TAB>text" line per string. The text is UTF-8 with C
// escapes (\\ \t \n \r \" and \xHH for one byte) and is kept as Windows-1252;
// empty lines and lines that start with '#' are skipped. A line that cannot be
// read is left out and noted as a problem, so a damaged table still serves the
// strings of its good lines.
class KitStringTable {
public:
    KitStringTable() = default;
    // Ids outside [firstId, endId) are problems.
    static KitStringTable read(std::string_view utf8Text, std::uint32_t firstId, std::uint32_t endId);

    // The string, or none.
    const KitString* find(std::uint16_t id) const;
    std::vector<std::uint16_t> ids() const;
    // Undoes the C escapes of a text; false on an unknown or cut-off escape.
    static bool unescape(std::string_view text, std::string& out);

    // "line N: what" texts.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    void readLine(int number, std::string line, std::uint32_t firstId, std::uint32_t endId);

    std::map<std::uint16_t, KitString> strings_;
    std::vector<std::string> problems_;
};

}  // namespace modelyard

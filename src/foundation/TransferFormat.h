#pragma once
// TransferFormat and registerTransferFormats: the program's seven named
// formats of clipboard and drag data.

#include <cstdint>

namespace modelyard {

// Formats 1 to 3 carry model items on the clipboard and in drags; formats 4
// to 7 only in drags inside the program, so they are registered as
// program-only: a drop from another process never offers them.
struct TransferFormat {
    static constexpr int count = 7;

    // The string id of the name of format n (1 to 7); 0 for another n.
    static std::uint16_t nameId(int n);
    static constexpr bool isProgramOnly(int n) { return n >= 4 && n <= count; }
    // The window library's number of format n once the formats are
    // registered; 0 before, and for another n.
    static std::uint32_t id(int n);
};

// Registers the seven formats by the texts of their string ids, in order,
// and keeps their numbers for the run. A second call does nothing.
void registerTransferFormats();

}  // namespace modelyard

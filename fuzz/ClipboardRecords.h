#pragma once
// The input form of the clipboard record fuzz targets: the three archives of one copy
// (main, data types, nested classes), each as an int32 byte count and the records
// after its transfer header. The seed writer writes the same form.

#include "foundation/MemoryArchive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace modelyard::fuzzing {

struct ClipboardArchives {
    MemoryArchive main;
    MemoryArchive dataTypes;
    MemoryArchive nested;

    std::array<MemoryArchive*, 3> all() { return {&main, &dataTypes, &nested}; }
};

// Loads each archive as a paste would receive it; a count beyond the input takes what
// is left. An archive of no bytes, or past the end of the input, is empty, as one
// that was not on the clipboard.
inline void splitClipboardInput(const std::uint8_t* data, std::size_t size, ClipboardArchives& archives)
{
    for (MemoryArchive* archive : archives.all()) {
        std::uint32_t count = 0;
        if (size >= 4) {
            count = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 |
                    std::uint32_t(data[3]) << 24;
            data += 4;
            size -= 4;
        }
        count = static_cast<std::uint32_t>(std::min<std::size_t>(count, size));
        archive->clear();
        if (count == 0)
            continue;
        MemoryArchive sender;
        sender.beginWrite();
        sender.writeBytes(data, count);
        std::unique_ptr<char[]> transfer = sender.transferBytes();
        archive->loadTransfer(transfer.get(), sender.usedSize());
        data += count;
        size -= count;
    }
}

// The input form of archives that a copy has written; one it did not write has no bytes.
inline std::string joinClipboardArchives(ClipboardArchives& archives)
{
    std::string joined;
    for (MemoryArchive* archive : archives.all()) {
        if (archive->usedSize() < 4) {
            joined.append(4, '\0');
            continue;
        }
        std::unique_ptr<char[]> transfer = archive->transferBytes();
        std::uint32_t count = archive->usedSize() - 4;
        for (int shift = 0; shift < 32; shift += 8)
            joined.push_back(static_cast<char>(count >> shift & 0xFF));
        joined.append(transfer.get() + 4, count);
    }
    return joined;
}

}  // namespace modelyard::fuzzing

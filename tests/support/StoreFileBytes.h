#pragma once
// The bytes of a name store file as the other tool writes it, for tests that read
// store files listing names of their choosing (with their case kept).

#include "model/StoreFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace modelyard {

// The header, a name chunk with one entry per name and the end entry, the end chunk.
inline std::string storeFileBytes(const std::vector<std::string>& names)
{
    std::string out(StoreFile::firstSignature, std::strlen(StoreFile::firstSignature) + 1);
    out.append(StoreFile::secondSignature, std::strlen(StoreFile::secondSignature) + 1);
    const auto put16 = [&out](std::uint16_t value) {
        out.push_back(static_cast<char>(value & 0xFF));
        out.push_back(static_cast<char>(value >> 8));
    };
    put16(StoreFile::version);
    out.resize(StoreFile::headerSize, '\0');
    std::string chunk;
    const auto entry = [&chunk](const std::string& name, std::uint16_t flags) {
        std::string bytes(StoreFile::entrySize, '\0');
        bytes[0] = static_cast<char>(flags & 0xFF);
        bytes[1] = static_cast<char>(flags >> 8);
        bytes.replace(StoreFile::nameOffset, name.size(), name);
        bytes.replace(StoreFile::ownerMarkOffset, 4, "OTHR");
        chunk += bytes;
    };
    for (const std::string& name : names)
        entry(name, 0);
    entry("", StoreFile::endEntryFlag);
    put16(static_cast<std::uint16_t>(StoreChunkTag::names));
    put16(static_cast<std::uint16_t>(chunk.size()));
    out += chunk;
    put16(static_cast<std::uint16_t>(StoreChunkTag::end));
    put16(0);
    return out;
}

}  // namespace modelyard

// Fuzz target: the shared name store file reader, and the property that a file it
// read is written back with the same chunks and survives the name operations.
#include "model/StoreFile.h"
#include "platform/TemporaryFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

using modelyard::StoreFile;

bool sameChains(const StoreFile& a, const StoreFile& b)
{
    if (a.chain().size() != b.chain().size())
        return false;
    for (std::size_t i = 0; i < a.chain().size(); ++i) {
        if (a.chain()[i]->tag() != b.chain()[i]->tag() || a.chain()[i]->data() != b.chain()[i]->data())
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<modelyard::TemporaryFile> input = modelyard::TemporaryFile::create("store-fuzz");
    std::optional<modelyard::TemporaryFile> output = modelyard::TemporaryFile::create("store-fuzz");
    if (!input || !output)
        return 0;
    std::ofstream(input->path(), std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // Written under the first name, which does not hold a store file yet.
    StoreFile file(output->path().c_str(), input->path().c_str());
    std::remove(output->path().c_str());
    if (!file.open())
        return 0;
    for (std::int32_t i = 0; i < file.entryCount(); ++i) {
        (void)file.isOwnEntry(i);
        (void)file.entryName(i);
    }
    for (const auto& section : file.chain())
        (void)section->keyedValue(252), (void)section->keyedValue(279), (void)section->keyedValue(3005);
    if (!file.write())
        std::abort();
    StoreFile again(output->path().c_str(), input->path().c_str());
    if (!again.open() || !sameChains(file, again))
        std::abort();

    if (again.addEntry("fuzz/added.cpp") && !again.removeEntry("FUZZ/ADDED.CPP"))
        std::abort();
    if (!again.trimToEndMarker() || !again.write())
        std::abort();
    return 0;
}

// Fuzz target: the profile reader, and the property that whatever it read is written
// and read back with the same sections, keys and values.
#include "kit/KitFileEntry.h"
#include "kit/KitProfile.h"
#include "platform/TemporaryFile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Key {
    modelyard::KitString name;
    modelyard::KitString value;
};

std::vector<Key> keysOf(modelyard::KitProfile& profile, const modelyard::KitString& section)
{
    profile.selectSection(section);
    std::vector<Key> keys;
    for (std::uint16_t i = 0; i < profile.keyCount(); ++i)
        keys.push_back({profile.keyAt(i), profile.valueAt(i)});
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One file for the whole run, removed when the run ends.
    static const std::optional<modelyard::TemporaryFile> temporary = modelyard::TemporaryFile::create("profile-fuzz");
    if (!temporary)
        std::abort();
    const std::string& path = temporary->path();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    modelyard::KitFileEntry file{modelyard::KitString(path.c_str())};
    std::vector<Key> before;
    {
        modelyard::KitProfile profile(file);
        before = keysOf(profile, "Fonts");
        // Writing a key elsewhere makes the profile write itself out on release.
        profile.selectSection("Fuzz]\n[Fonts");
        profile.writeKey("Fuzz", "value=with;delimiters]\n[Fonts]");
    }
    modelyard::KitProfile again(file);
    std::vector<Key> after = keysOf(again, "Fonts");
    if (after.size() != before.size())
        std::abort();
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!(after[i].name == before[i].name) || !(after[i].value == before[i].value))
            std::abort();
    }
    return 0;
}

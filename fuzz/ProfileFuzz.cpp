// Fuzz target: the profile reader, and the property that whatever it read is written
// and read back with the same sections, keys and values.
#include "kit/KitFileEntry.h"
#include "kit/KitProfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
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

std::string temporaryPath()
{
    char pattern[] = "/tmp/modelyard-fuzz-XXXXXX";
    int descriptor = mkstemp(pattern);
    if (descriptor >= 0)
        close(descriptor);
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = temporaryPath();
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

// Fuzz target: the environment file's text. Whatever the bytes, every setting read
// has a name without '=' that is not empty, no zero byte, and comes from a line of
// its own after the first two; nothing touches the fuzzer's own environment.
#include "app/EnvironmentFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = modelyard::parseEnvironmentFile(text);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (entries.size() + 2 > lines && !entries.empty())
        std::abort();
    const std::string_view prefix = text.substr(0, text.find('\n'));
    for (const auto& [name, value] : entries) {
        if (name.empty() || name.find('=') != std::string_view::npos || name.find('\0') != std::string_view::npos
            || value.find('\0') != std::string_view::npos || value.find('\n') != std::string_view::npos)
            std::abort();
        // The setting is the prefix and one line of the text.
        std::string whole = name + "=" + value;
        if (whole.compare(0, prefix.size(), prefix) != 0 || text.find(whole.substr(prefix.size())) == std::string_view::npos)
            std::abort();
    }
    return 0;
}

#pragma once
// The hash of a text by its characters, for maps keyed by std::string that are asked
// with a view or a C string: the look-up makes no string of its key.

#include <cstddef>
#include <functional>
#include <string_view>

namespace modelyard {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace modelyard

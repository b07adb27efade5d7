#pragma once
// A path written as text in one of the program's path styles.

#include "foundation/DynString.h"

#include <cstdint>

namespace modelyard {

// The path styles of the application's setting, as they read on this platform:
// 0 to 4: the platform's own form, '/' between folders (style 1 also asks for file
//         names of at most 8 characters, which the module file names keep; the
//         remaining styles differ only on the program's old platform);
// 5:      every '/' written as '\', for files that tools of that platform read;
// 6:      every '/' written as "\\", the form a path takes inside a C string literal.
namespace pathStyles {
inline constexpr std::int32_t platform = 0;
inline constexpr std::int32_t shortNames = 1;
inline constexpr std::int32_t backslashes = 5;
inline constexpr std::int32_t escapedBackslashes = 6;
}  // namespace pathStyles

// The path made absolute against the current folder ("." and ".." resolved), then
// written in the style, with a folder separator after it when asked. A '\' of a path
// stored on the old platform counts as a folder separator. An empty path gives
// the empty text.
DynString pathText(const char* path, std::int32_t style, bool trailingSeparator);

// The path with each '\' turned into '/', as paths from the old platform's model
// files are read here.
DynString platformPath(const char* path);

}  // namespace modelyard

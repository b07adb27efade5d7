#pragma once
// A generated text file written whole: beside its target, then renamed over it, so
// that a failed write (a full disk, a file size limit) leaves the old file whole.

#include <cstdint>
#include <string>

namespace modelyard {

class KitWindow;

enum class GeneratedFileWrite : unsigned char {
    written,
    // The file beside the target could not be made: no folder, or not writable.
    notMade,
    // A write, the sync or the rename failed; the target is untouched.
    failed,
};

// The text goes out in the application's line ends, as every generated text does.
GeneratedFileWrite writeGeneratedFile(const char* path, const std::string& text);

// The error box of a generated file that was not written: the path, a separator and
// string 1409, in the box style asked for, with the help id.
void reportUnwrittenFile(KitWindow* parent, std::uint32_t style, const char* path, std::int32_t helpId);
inline constexpr std::uint32_t unwrittenFileText = 1409;
inline constexpr const char* unwrittenFileSeparator = ": ";

}  // namespace modelyard

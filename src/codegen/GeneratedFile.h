#pragma once
// A generated text file written whole: beside its target, then renamed over it, so
// that a failed write (a full disk, a file size limit) leaves the old file whole.

#include <string>

namespace modelyard {

enum class GeneratedFileWrite : unsigned char {
    written,
    // The file beside the target could not be made: no folder, or not writable.
    notMade,
    // A write, the sync or the rename failed; the target is untouched.
    failed,
};

// The text goes out in the application's line ends, as every generated text does.
GeneratedFileWrite writeGeneratedFile(const char* path, const std::string& text);

}  // namespace modelyard

#pragma once
// OutputFile: a text or RTF file that a report writes, made beside its target and
// put in its place only when every byte was written.

#include "foundation/FileStream.h"
#include "kit/KitFileReplacer.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace modelyard {

// A full disk or a size limit shows at a flush or at the close: close() then
// answers false and the file that stood under the name before is left as it was.
// A file dropped without close() leaves it too.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the file cannot be made (no folder, no right to write there).
    bool open(const char* path);
    bool isOpen() const { return stream_.isOpen(); }

    void write(std::string_view bytes) { stream_.writeAll(bytes.data(), bytes.size()); }
    void put(char c) { stream_.writeAll(&c, 1); }

    // Writes what is buffered and puts the file in place; false when a write,
    // the flush or the rename failed.
    bool close();

private:
    std::unique_ptr<KitFileReplacer> replacer_;
    FileStream stream_;
};

}  // namespace modelyard

#include "codegen/GeneratedFile.h"

#include "foundation/FileStream.h"
#include "foundation/FileUtilities.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitString.h"

namespace modelyard {

GeneratedFileWrite writeGeneratedFile(const char* path, const std::string& text)
{
    KitFileReplacer replacer{KitFileEntry(KitString(path))};
    FileStream file;
    if (!replacer.isOpen() || !file.openReplacement(replacer))
        return GeneratedFileWrite::notMade;
    const bool written = writeKitBytes(file, text.data(), text.size());
    return file.close() && written && replacer.commit() ? GeneratedFileWrite::written : GeneratedFileWrite::failed;
}

}  // namespace modelyard

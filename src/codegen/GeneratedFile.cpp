/*
 * Writes a generated text beside its target and lets the replacer take the target's place only at
 * the end, and reports a file that could not be written in an error box.
 */
#include "codegen/GeneratedFile.h"

#include "foundation/FileStream.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitString.h"
#include "ui/MessageBox.h"

namespace modelyard {

GeneratedFileWrite writeGeneratedFile(const char* path, const std::string& text)
{
    KitFileReplacer replacer{KitFileEntry(KitString(path))};
    FileStream file;
    if (!replacer.isOpen() || !file.openReplacement(replacer))
        return GeneratedFileWrite::notMade;
    const bool written = writeKitBytes(file, text.data(), text.size());
    // The close is tried first, so the stream is closed even after a short write; commit runs only
    // when the close succeeded and every byte went out.
    return file.close() && written && replacer.commit() ? GeneratedFileWrite::written : GeneratedFileWrite::failed;
}

void reportUnwrittenFile(KitWindow* parent, std::uint32_t style, const char* path, std::int32_t helpId)
{
    const std::string text = std::string(path) + unwrittenFileSeparator + StringCatalog::text(unwrittenFileText).chars();
    ErrorBox box(parent, style, KitString(text.c_str()));
    box.setHelpId(helpId);
    box.execute();
}

}  // namespace modelyard

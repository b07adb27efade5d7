// The module's record in the model file, in its current and its old form.

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ModelTexts.h"

namespace modelyard {
namespace {

// Writes a module to the model file as a flat run of fields and reads it back, in the current form
// or the old paired one. Nothing in the record marks where a field starts, so reader and writer
// must keep the same field order and widths. In the current form the name is read first, because a
// module needs one to be constructed; the remaining fields then fill the module made. The old form
// fills an existing module and a second one beside it.
DynString suffixed(const DynString& name, const char* suffix)
{
    DynString text = name;
    text.appendChars(suffix);
    return text;
}

}  // namespace

void SourceModule::writeRecord(FileStream& file) const
{
    binWriteString(file, name_);
    // Through text(), since setText on the default module changes the document's text and leaves
    // text_ behind.
    binWriteString(file, text());
    binWriteString(file, path_);
    binWriteBool16(file, excluded_);
    binWriteBool16(file, header_);
    binWriteString(file, guardSymbol_);
    binWriteInt32(file, storedFileTime_);
    binWriteBool16(file, isDefault_);
}

SourceModule* SourceModule::readRecord(DocumentBase& document, FileStream& file, DynString* readName)
{
    // Made under its free name at once: a placeholder would go in and out of the
    // document's module index for each record.
    DynString name = binReadText(file);
    auto* module = new SourceModule(document, document.firstFreeModuleName(name.chars()).chars());
    // Moved only now, after the free name was derived from it.
    if (readName)
        *readName = std::move(name);
    module->readRecordFields(file);
    return module;
}

void SourceModule::readRecordFields(FileStream& file)
{
    binReadString(file, text_);
    DynString path;
    binReadString(file, path);
    // Not setFilePath, which would take the file time from disk; the recorded time follows below.
    storePath(path);
    binReadBool16(file, excluded_);
    binReadBool16(file, header_);
    binReadString(file, guardSymbol_);
    binReadInt32(file, storedFileTime_);
    binReadBool16(file, isDefault_);
    // The default module's text is the document's new-module text.
    if (isDefault_)
        document_->setNewModuleText(text_.chars());
}

void SourceModule::readOldRecord(FileStream& file)
{
    const DynString base = binReadText(file);
    const DynString firstText = binReadText(file);
    const DynString secondText = binReadText(file);
    const DynString firstPath = binReadText(file);
    const DynString secondPath = binReadText(file);
    // Two strings are read and dropped to reach the flag behind them.
    binReadText(file);
    binReadText(file);
    std::uint8_t excluded = 0;
    binReadBool16(file, excluded);
    readStamp(file);

    rename(suffixed(base, ModelText::oldDeclarationModuleSuffix).chars());
    const DynString secondName = suffixed(base, ModelText::oldDefinitionModuleSuffix);
    // A module already under the second name is reused and its fields overwritten; a new one
    // enters the document through its constructor.
    SourceModule* second = document_->findModule(secondName.chars());
    if (!second)
        second = new SourceModule(*document_, secondName.chars());
    struct Half {
        SourceModule* module;
        // References suffice: the strings read above outlive the loop.
        const DynString& text;
        const DynString& path;
        const char* guard;
    };
    for (const Half& half : {Half{this, firstText, firstPath, ModelText::oldDeclarationGuard},
                             Half{second, secondText, secondPath, ModelText::oldDefinitionGuard}}) {
        half.module->text_ = half.text;
        half.module->storePath(half.path);
        half.module->excluded_ = excluded;
        half.module->header_ = 0;
        half.module->guardSymbol_ = DynString::fromChars(half.guard);
        // This module got its stamp from readStamp; the second takes the same one.
        if (half.module != this)
            half.module->copyStamp(*this);
    }
}

}  // namespace modelyard

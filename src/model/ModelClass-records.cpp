// The class's model-file record, its clipboard record and its merge copy; the class
// tables of files and pastes, and the guard that undoes a paste.

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/MemoryArchive.h"
#include "foundation/NamedCode.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "model/ModelTexts.h"

namespace modelyard {
namespace {

// Leads every class record in the archive; the reader looks for it before it takes anything else.
constexpr std::int32_t classArchiveMarker = 1;
// The smallest member and code-item records: a count beyond what the bytes left could
// hold is a lying record.
constexpr std::uint32_t smallestItemRecord = sizeof(std::int32_t);
// Files before version 25 kept the output paths in buffers of this size.
constexpr std::size_t oldPathCapacity = 128;

// Each constant is the first file version whose class record has the field; loadClass compares
// against them in the order the fields are stored.
constexpr std::int32_t versionWithModules = 10;
constexpr std::int32_t versionWithNamedModules = 25;
constexpr std::int32_t versionWithTemplate = 19;
constexpr std::int32_t versionWithSecondComment = 23;
constexpr std::int32_t versionWithDisplayFlags = 24;
constexpr std::int32_t versionWithModuleNames = 36;
constexpr std::int32_t versionWithExtraText = 39;
constexpr std::int32_t versionWithTagText = 46;

// A class without a module still writes a text here, so the record keeps the same number of
// strings.
DynString moduleNameOf(const SourceModule* module)
{
    return module ? module->name() : DynString::fromChars(ModelText::noModuleName);
}

// No document or an empty name gives no module, without a search.
SourceModule* moduleNamed(DocumentBase* document, const DynString& name)
{
    return document && name.length() != 0 ? document->findModule(name.chars()) : nullptr;
}

DynString suffixed(const DynString& name, const char* suffix)
{
    DynString text = name;
    text.appendChars(suffix);
    return text;
}

// The module of that name, made from the default module when the document has none.
SourceModule* moduleMadeIfMissing(DocumentBase& document, const DynString& name)
{
    SourceModule* module = document.findModule(name.chars());
    if (!module) {
        module = SourceModule::cloneFrom(*document.ensureDefaultModule(), name.chars());
        module->clearFileKindFlag();
    }
    return module;
}

// The old path text: the whole record is read, at most 127 characters kept.
void readOldPath(FileStream& file, SourceModule* module)
{
    char path[oldPathCapacity];
    binReadCharsInto(file, path, sizeof path);
    // A path with no module to take it has been read all the same, so the file stands at the next
    // field.
    if (module)
        module->setFilePath(path);
}

// Before version 25 the modules were named after the class and the paths stored here.
void readOldModules(ModelClass& modelClass, FileStream& file)
{
    DocumentBase* document = modelClass.document();
    const DynString name = modelClass.name();
    if (document && !modelClass.declarationUnit().module())
        modelClass.setModule(moduleMadeIfMissing(*document, suffixed(name, ModelText::oldDeclarationModuleSuffix)));
    if (document && !modelClass.secondModule(false))
        modelClass.setSecondModule(moduleMadeIfMissing(*document, suffixed(name, ModelText::oldDefinitionModuleSuffix)));
    readOldPath(file, classModule(&modelClass, true));
    readOldPath(file, modelClass.secondModule(false));
}

// The kind entry of that name, or the document's first.
NamedValue* classKindNamed(DocumentBase* document, const DynString& name)
{
    if (!document)
        return nullptr;
    // An unknown name doesn't leave the class without a kind as long as the document has an entry.
    NamedValue* kind = document->findNamedValue(name.chars());
    return kind ? kind : document->firstItem();
}

// A count that the bytes left could not hold marks the archive bad.
std::int32_t readCount(MemoryArchive& archive)
{
    const std::int32_t count = archive.readIntValue();
    // With 40 bytes left at most 10 items of 4 bytes fit, so a count of 11 marks the archive bad
    // and 0 is returned. The caller's loop is then skipped, and its later check of the archive
    // reports the failure.
    if (count < 0 || std::uint32_t(count) > archive.bytesLeft() / smallestItemRecord)
        archive.markBad();
    return archive.isGood() ? count : 0;
}

}  // namespace

// Numbers start at 1, so the new class's number is the count after the push. A null takes up a
// number but is never found by class. A stale map is left alone, since the next find rebuilds it
// whole.
void ClassNumberTable::append(ModelClass* modelClass)
{
    classes_.push_back(modelClass);
    if (modelClass && !numbersStale_)
        numbers_.emplace(modelClass, count());
}

void ClassNumberTable::setAt(std::int32_t number, ModelClass* modelClass)
{
    if (number < 1)
        return;
    // Setting number 5 in a table of 2 makes it 5 long, with 3 and 4 null until they are set.
    if (std::size_t(number) > classes_.size())
        classes_.resize(std::size_t(number), nullptr);
    classes_[std::size_t(number) - 1] = modelClass;
    // The map is rebuilt rather than patched, because the class replaced here may still stand at
    // another number.
    numbersStale_ = true;
}

ModelClass* ClassNumberTable::classAt(std::int32_t number) const
{
    return number >= 1 && std::size_t(number) <= classes_.size() ? classes_[std::size_t(number) - 1] : nullptr;
}

// Gives 0 for null or for a class not in the table. The map is rebuilt here only when setAt has
// made it stale, so a run of setAt calls costs one rebuild at the next lookup.
std::int32_t ClassNumberTable::find(const ModelClass* modelClass) const
{
    if (!modelClass)
        return 0;
    if (numbersStale_) {
        numbers_.clear();
        for (std::size_t i = 0; i < classes_.size(); ++i) {
            if (classes_[i])
                numbers_.emplace(classes_[i], std::int32_t(i + 1));
        }
        numbersStale_ = false;
    }
    auto found = numbers_.find(modelClass);
    return found != numbers_.end() ? found->second : 0;
}

// A class outside the table gets the number just past its end: with 3 entries that is 4, for which
// classAt answers null.
std::int32_t classNumberOf(const ClassNumberTable& table, const ModelClass* modelClass)
{
    const std::int32_t number = table.find(modelClass);
    return number != 0 ? number : table.count() + 1;
}

// Reads the fields strictly in stored order, so a field that is no longer wanted must still be
// read. The file's version has to be set, and the class named, before the call, since the older
// layouts derive module names from the class name.
void loadClass(ModelClass& modelClass, FileStream& file)
{
    const std::int32_t version = modelFileVersion();
    DocumentBase* document = modelClass.document();
    binReadString(file, modelClass.comment_);
    if (version >= versionWithModules && version < versionWithNamedModules) {
        readOldModules(modelClass, file);
    } else if (version >= versionWithNamedModules && version < versionWithModuleNames) {
        // These versions store a text that becomes the declaration module's name with the suffix
        // added, while the second module is found from the class's own name. Unlike the older
        // layout, a module that isn't found is not made.
        modelClass.setModule(moduleNamed(document, suffixed(binReadText(file), ModelText::oldDeclarationModuleSuffix)));
        modelClass.assignSecondModule(
            moduleNamed(document, suffixed(modelClass.name(), ModelText::oldDefinitionModuleSuffix)));
        // Read and dropped, only to move the file on to the option word; the same goes for the
        // text after it.
        binReadText(file);
        binReadText(file);
        std::int32_t word = 0;
        modelClass.optionWord_ = std::int16_t(binReadInt16(file, word));
        binReadText(file);
        modelClass.notGenerated_ = binReadFlag(file);
    } else if (version >= versionWithModuleNames) {
        modelClass.setModule(moduleNamed(document, binReadText(file)));
        modelClass.assignSecondModule(moduleNamed(document, binReadText(file)));
        std::int32_t word = 0;
        modelClass.optionWord_ = std::int16_t(binReadInt16(file, word));
        modelClass.notGenerated_ = binReadFlag(file);
    }
    if (version < versionWithNamedModules) {
        if (SourceModule* module = modelClass.declarationUnit().module())
            module->setExcludedFromGeneration(modelClass.notGenerated_);
    }
    modelClass.readStamp(file);
    if (version >= versionWithTemplate) {
        modelClass.isTemplate_ = binReadFlag(file);
        binReadString(file, modelClass.templateParameters_);
        // Read even without a document, so that the following fields stay aligned.
        const DynString kindName = binReadText(file);
        if (document)
            modelClass.assignedItem_ = classKindNamed(document, kindName);
    }
    // Members the class already has are dropped; this record holds none of its own, unlike the
    // archive record.
    modelClass.members_.deleteAll();
    if (version >= versionWithSecondComment)
        binReadString(file, modelClass.secondComment_);
    if (version >= versionWithDisplayFlags) {
        modelClass.showMembers_ = binReadFlag(file);
        modelClass.derivedCollapsed_ = binReadFlag(file);
    }
    if (version >= versionWithExtraText) {
        modelClass.markerFlag_ = binReadFlag(file);
        binReadString(file, modelClass.extraText_);
    } else {
        // Older files get fixed defaults, so nothing the object held before loading stays in these
        // fields.
        modelClass.markerFlag_ = 0;
        modelClass.extraText_ = DynString::fromChars(ModelText::defaultExtraText);
    }
    if (version >= versionWithTagText)
        binReadString(file, modelClass.tagText_);
    else
        modelClass.tagText_ = DynString::fromChars(ModelText::defaultTagText);
}

// Writes the newest layout only. The order must match what loadClass reads for version 46 and
// later, so a new field needs a new version constant and a matching read there.
void saveClass(ModelClass& modelClass, FileStream& file)
{
    binWriteString(file, modelClass.comment_);
    binWriteString(file, moduleNameOf(modelClass.declarationUnit().module()));
    binWriteString(file, moduleNameOf(modelClass.secondModule(false)));
    binWriteInt16(file, modelClass.optionWord_);
    binWriteBool16(file, modelClass.notGenerated_);
    modelClass.writeStamp(file);
    binWriteBool16(file, modelClass.isTemplate_);
    binWriteString(file, modelClass.templateParameters_);
    NamedValue* kind = modelClass.assignedItem_;
    // A class without a kind stores an empty name, which loading passes through the same search,
    // with the document's first entry as the fallback.
    binWriteString(file, kind ? kind->name() : DynString());
    binWriteString(file, modelClass.secondComment_);
    binWriteBool16(file, modelClass.showMembers_);
    binWriteBool16(file, modelClass.derivedCollapsed_);
    binWriteInt16(file, modelClass.markerFlag_);
    binWriteString(file, modelClass.extraText_);
    binWriteString(file, modelClass.tagText_);
}

// The order must match readClassFromArchive field by field. Members are given the two side
// archives and the class table for what they write beyond this record. The display flags and the
// marker flag are not carried, so a pasted class keeps its own.
void writeClassToArchive(ModelClass& modelClass, MemoryArchive& archive, MemoryArchive& dataTypes,
                         MemoryArchive& nested, const ClassNumberTable& copyTable)
{
    archive.writeInt(classArchiveMarker);
    // A nested class writes the text for no module instead of the module of its declaration unit.
    archive.writeString(moduleNameOf(modelClass.isNested() ? nullptr : modelClass.declarationUnit().module()));
    archive.writeString(moduleNameOf(modelClass.secondModule(false)));
    archive.writeString(modelClass.comment());
    archive.writeString(modelClass.secondComment());
    archive.writeInt(modelClass.optionWord());
    archive.writeByte(modelClass.isNotGenerated() ? 1 : 0);
    modelClass.putStamp(archive);
    // The count goes ahead of the items because the reader loops by it; the code items below
    // follow the same pattern.
    archive.writeInt(modelClass.members().count());
    for (ItemListIter it(modelClass.members()); it.valid();)
        writeMemberToArchive(*static_cast<ClassMember*>(it.advance()), archive, dataTypes, nested, copyTable);
    archive.writeInt(modelClass.codeItems().count());
    for (ItemListIter it(modelClass.codeItems()); it.valid();)
        writeCodeItemToArchive(*static_cast<ClassCodeItem*>(it.advance()), archive);
    archive.writeByte(modelClass.isTemplate() ? 1 : 0);
    archive.writeString(modelClass.templateParameters());
    NamedValue* kind = modelClass.assignedItem();
    archive.writeString(kind ? kind->name() : DynString());
    archive.writeString(modelClass.extraText());
    archive.writeString(modelClass.tagText());
}

// False means that no class record starts here or that the data is damaged. In the second case the
// class is left partly filled, and the caller has to discard it.
bool readClassFromArchive(ModelClass& modelClass, MemoryArchive& archive, MemoryArchive& dataTypes,
                          MemoryArchive& nested, ClassNumberTable& pasteTable, std::int32_t& classCounter)
{
    // Peeking leaves the position unchanged when the marker isn't there, and the size test keeps
    // the peek within the archive.
    if (archive.bytesLeft() < sizeof(std::int32_t) || archive.peekInt() != classArchiveMarker)
        return false;
    archive.readIntValue();
    DynString text;
    archive.readString(text);  // the pasted class keeps the modules its creator gave it
    archive.readString(text);
    archive.readString(modelClass.comment_);
    archive.readString(modelClass.secondComment_);
    modelClass.optionWord_ = std::int16_t(archive.readIntValue());
    modelClass.notGenerated_ = archive.readByteValue();
    modelClass.getStamp(archive);
    modelClass.members_.deleteAll();
    const std::int32_t memberCount = readCount(archive);
    for (std::int32_t i = 0; i < memberCount; ++i) {
        auto* member = new ClassMember(&modelClass);
        if (!readMemberFromArchive(*member, archive, dataTypes, nested, pasteTable, classCounter))
            return false;
    }
    const std::int32_t codeItemCount = readCount(archive);
    for (std::int32_t i = 0; i < codeItemCount; ++i) {
        auto* item = new ClassCodeItem(ModelText::pendingCodeItemName);
        item->setOwnerClass(&modelClass);
        // Appended before it is read, so a failed read leaves the item in the class's list and not
        // without an owner.
        modelClass.codeItems_.append(item);
        if (!readCodeItemFromArchive(*item, archive))
            return false;
    }
    modelClass.isTemplate_ = archive.readByteValue();
    archive.readString(modelClass.templateParameters_);
    const DynString kindName = [&] {
        DynString name;
        archive.readString(name);
        return name;
    }();
    archive.readString(modelClass.extraText_);
    archive.readString(modelClass.tagText_);
    // One check covers all the plain reads above. The kind is looked up only after it, so a
    // damaged name never picks one.
    if (!archive.isGood())
        return false;
    if (modelClass.document_)
        modelClass.assignedItem_ = classKindNamed(modelClass.document_, kindName);
    modelClass.updateFullName();
    return true;
}

// The arguments may belong to another document, so only their names are used and the links are
// looked up in this class's own document. A module with no namesake there becomes null, while a
// missing kind becomes the document's first entry.
void ModelClass::takeLinksNamedAs(const NamedValue* kind, const SourceModule* module, const SourceModule* second)
{
    if (document_)
        assignedItem_ = classKindNamed(document_, kind ? kind->name() : DynString());
    setModule(module ? moduleNamed(document_, module->name()) : nullptr);
    setSecondModule(second ? moduleNamed(document_, second->name()) : nullptr);
}

// Must be made before the paste adds anything, since undo takes everything beyond these counts as
// pasted.
PasteGuard::PasteGuard(DocumentBase& document)
    : document_(document),
      classCount_(document.classes().count()),
      moduleCount_(document.modules().count()),
      modified_(document.isModified())
{
}

// Classes and modules are appended, so what the paste made stands at the ends.
void PasteGuard::undo()
{
    // at counts from 1, so at(count()) is the last class: with 5 before the paste and 7 now, the
    // 7th goes and then the 6th. The loop relies on a deleted class leaving the document's list.
    // Classes go before modules because they refer to them.
    while (document_.classes().count() > classCount_)
        delete document_.classes().at(document_.classes().count());
    while (document_.modules().count() > moduleCount_)
        delete document_.modules().at(document_.modules().count());
    // Restored last, so the deletions above cannot leave the document marked as changed.
    document_.setModified(modified_);
}

}  // namespace modelyard

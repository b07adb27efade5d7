/*
 * Keeps a class's code item in step with its modules, its dialog and its two stored forms. Edits
 * end in changed(), which stamps the item and tells both units, while mayChange() asks the modules
 * before an edit. The model file and the clipboard hold the same parts in different orders, and
 * each reader must follow its own writer. Modules are stored by name and looked up again in the
 * owner's document, so the owner has to be set before an item is read.
 */
#include "model/ClassCodeItem.h"

#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/MemoryArchive.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "ui/AppDialog.h"

#include <cstring>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint32_t textCodeItemLabel = 2078;
constexpr std::uint32_t textNameField = 2066;
constexpr std::uint32_t textBodyField = 2058;
constexpr std::uint32_t textTemplateField = 2079;

// Opens each clipboard record; the reader tells a code item's record by it.
constexpr std::int32_t archiveMarker = 2;
// Leaves room for any number within the characters by which code items are found.
constexpr std::uint32_t numberedNameLength = 188;
// The model-file versions from which each part of the record is present. A wrong threshold would
// shift every later read.
constexpr std::int32_t versionWithBody = 2;
constexpr std::int32_t versionWithFirstText = 8;
constexpr std::int32_t versionWithTemplateArguments = 19;
constexpr std::int32_t versionWithModules = 36;

DocumentBase* documentOf(const ClassCodeItem& item)
{
    return item.ownerClass() ? item.ownerClass()->document() : nullptr;
}

DynString moduleNameOf(const SourceModule* module)
{
    return module ? module->name() : DynString::fromChars(ModelText::noModuleName);
}

// A pasted module name: the document's module of that name, else a new one that is
// not generated; an empty name gives none.
SourceModule* pastedModule(DocumentBase* document, const DynString& name)
{
    if (!document || name.length() == 0)
        return nullptr;
    // A module that exists is shared as it is; the exclusion below touches just the new clone.
    if (SourceModule* module = document->findModule(name.chars()))
        return module;
    SourceModule* module = SourceModule::cloneFrom(*document->ensureDefaultModule(), name.chars());
    module->setExcludedFromGeneration(1);
    return module;
}

}  // namespace

ClassCodeItem::ClassCodeItem(const char* name)
    : name_(DynString::fromChars(name)), declarationUnit_(this, nullptr), definitionUnit_(this, nullptr)
{
}

ClassCodeItem::~ClassCodeItem()
{
    AppDialog* dialog = modulesDialog_;
    // Cleared before the delete, so forgetModulesDialog finds no match while the dialog goes.
    modulesDialog_ = nullptr;
    delete dialog;
    if (!ownerClass_)
        return;
    // setOwnerClass merely stores the pointer, so an item can have an owner without standing in
    // its list.
    if (ownerClass_->codeItems().find(this))
        ownerClass_->codeItems().detachCurrent();
    if (DocumentBase* document = ownerClass_->document())
        document->updateViews(0, ownerClass_, nullptr);
}

void ClassCodeItem::forgetModulesDialog(const AppDialog* dialog)
{
    if (modulesDialog_ == dialog)
        modulesDialog_ = nullptr;
}

bool ClassCodeItem::mayChange() const
{
    // A module that is not set puts no limit on the change.
    for (SourceModule* module : {declaringModule(), definingModule()}) {
        if (module && !module->mayChange())
            return false;
    }
    return ModelItemBase::mayChange();
}

void ClassCodeItem::changed()
{
    touchModified();
    definitionUnit_.notifyChanged();
    declarationUnit_.notifyChanged();
}

void ClassCodeItem::copyNameBounded(char* buffer, std::size_t size) const
{
    if (!buffer || size == 0)
        return;
    std::strncpy(buffer, name_.chars(), size - 1);
    // strncpy writes no terminator when the name fills the space: size 5 and the name Module give
    // Modu and this zero.
    buffer[size - 1] = '\0';
}

void ClassCodeItem::replaceWord(const TextReplacement& replacement)
{
    for (DynString* text : {&name_, &firstText_, &body_}) {
        if (replacement.applyTo(*text))
            changed();
    }
}

bool ClassCodeItem::holdsRenamedWord(const WordRenames& renames) const
{
    return renames.renamesIn(name_.chars()) || renames.renamesIn(firstText_.chars()) || renames.renamesIn(body_.chars());
}

bool ClassCodeItem::findReplace(FindDialog& dialog)
{
    // True lets the run go on, so an item met a second time is passed over, not searched again.
    if (dialog.markVisited(this))
        return true;
    const DynString prefix = findLabelPrefix(textCodeItemLabel, ownerClass_ ? ownerClass_->name() : DynString());
    const bool mayReplace = mayChange();
    // The results are joined without short-circuit, so a replacement in one field does not keep
    // the next from being searched. One notice then covers all of them.
    bool replaced = findNextInText(dialog, name_, findLabel(prefix, textNameField).chars(), mayReplace);
    replaced |= findNextInText(dialog, body_, findLabel(prefix, textBodyField).chars(), mayReplace);
    replaced |= findNextInText(dialog, templateArguments_, findLabel(prefix, textTemplateField).chars(), mayReplace);
    if (replaced)
        changed();
    return !dialog.hasStopped();
}

void loadClassCodeItem(ClassCodeItem& item, FileStream& file)
{
    const std::int32_t version = modelFileVersion();
    DynString text;
    // The tests follow the order in which saveClassCodeItem writes. A version 10 file, for
    // example, holds the body, the stamp and the first text, but no template arguments and no
    // module names.
    if (version >= versionWithBody) {
        binReadString(file, text);
        item.setBody(text.chars());
        item.readStamp(file);
    }
    if (version >= versionWithFirstText) {
        binReadString(file, text);
        item.setFirstText(text.chars());
    }
    if (version >= versionWithTemplateArguments) {
        binReadString(file, text);
        item.setTemplateArguments(text.chars());
    }
    ModelClass* owner = item.ownerClass();
    if (version < versionWithModules) {
        // Without an owner there is nothing to take the modules from, and they stay as they are.
        if (owner) {
            item.setDeclaringModule(classModule(owner, true));
            item.setDefiningModule(owner->secondModule(true));
        }
        return;
    }
    DocumentBase* document = documentOf(item);
    DynString declaring;
    DynString defining;
    binReadString(file, declaring);
    binReadString(file, defining);
    // Unlike pasting, loading makes no module for a name it cannot find.
    item.setDeclaringModule(document ? document->findModule(declaring.chars()) : nullptr);
    item.setDefiningModule(document ? document->findModule(defining.chars()) : nullptr);
}

void saveClassCodeItem(const ClassCodeItem& item, FileStream& file)
{
    // Each part is written without a version test, in the order that the newest branch of the
    // loader expects.
    binWriteString(file, item.body());
    item.writeStamp(file);
    binWriteString(file, item.firstText());
    binWriteString(file, item.templateArguments());
    binWriteString(file, moduleNameOf(item.declaringModule()));
    binWriteString(file, moduleNameOf(item.definingModule()));
}

void writeCodeItemToArchive(const ClassCodeItem& item, MemoryArchive& archive)
{
    // Here the first text comes before the stamp, unlike in the model file.
    archive.writeInt(archiveMarker);
    archive.writeString(item.name());
    archive.writeString(item.body());
    archive.writeString(item.firstText());
    item.putStamp(archive);
    archive.writeString(item.templateArguments());
    archive.writeString(moduleNameOf(item.declaringModule()));
    archive.writeString(moduleNameOf(item.definingModule()));
}

bool readCodeItemFromArchive(ClassCodeItem& item, MemoryArchive& archive)
{
    // Peeking leaves the marker in the archive, so a record of another kind can still be read by
    // its own reader.
    if (archive.peekInt() != archiveMarker)
        return false;
    archive.readIntValue();
    DocumentBase* document = documentOf(item);
    DynString name;
    archive.readString(name);
    // Names count only in their first characters: the number must fall inside them.
    DynString base = name;
    if (base.length() > numberedNameLength)
        base.charAt(std::int32_t(numberedNameLength)) = '\0';
    // The full pasted name is tried first; the shortened base serves just for numbered names.
    DynString unique = name;
    for (int number = 1; document && document->findClassCodeItem(unique.chars()); ++number) {
        // Each try starts from the base again: with Init and Init1 taken, the next name is Init2,
        // not Init12.
        unique = base;
        unique.appendChars(std::to_string(number).c_str());
    }
    item.setName(unique.chars());
    DynString text;
    archive.readString(text);
    item.setBody(text.chars());
    archive.readString(text);
    item.setFirstText(text.chars());
    item.getStamp(archive);
    archive.readString(text);
    item.setTemplateArguments(text.chars());
    DynString declaring;
    DynString defining;
    archive.readString(declaring);
    archive.readString(defining);
    // The name and the texts are set by now, so a failed read leaves the item partly filled.
    // Testing before the modules are resolved keeps a broken record from adding modules to the
    // document.
    if (!archive.isGood())
        return false;
    item.setDeclaringModule(pastedModule(document, declaring));
    item.setDefiningModule(pastedModule(document, defining));
    return true;
}

}  // namespace modelyard

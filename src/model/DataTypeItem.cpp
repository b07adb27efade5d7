/*
 * Holds a data type's name, definition, comment and literal texts, for a type that stands alone in
 * a document or belongs to one class member. Code that renames an existing item or changes its
 * document or ownership keeps the document's index in step, with the old entry taken out before
 * the change and the new one made after it. Model files and the archive each have their own writer
 * and reader, and each pair must keep the same field order. Copying and moving look the module up
 * again by name in the item's own document.
 */
#include "model/DataTypeItem.h"

#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "model/ModelFile.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/MemoryArchive.h"
#include "model/ClassMember.h"
#include "model/ItemWindows.h"
#include "ui/AppDialog.h"
#include "ui/ItemDataList.h"

#include <cstring>
#include <utility>

namespace modelyard {
namespace {

constexpr std::uint32_t textDataTypeLabel = 2055;
constexpr std::uint32_t textNameField = 2056;
constexpr std::uint32_t textCommentField = 2058;
constexpr std::uint32_t textLiteralField = 2059;

// The version constants here are the first versions to hold a field: load skips that field in
// older files, while save writes all of them.
constexpr std::int32_t versionWithStamp = 3;
// A literal is at least its text's length.
constexpr std::int64_t smallestLiteralRecord = 4;
constexpr std::int32_t versionWithNotGenerated = 11;
constexpr std::int32_t versionWithModule = 36;

SourceModule* selectedModuleOf(DocumentBase* document)
{
    return document ? document->selectedModule() : nullptr;
}

// The name after the last scope separator: the clipboard carries names unqualified.
const char* unqualifiedName(const DynString& name)
{
    // The result points into the name's own storage and is the whole name when it has no
    // separator. The search goes on one character after each hit, so with a separator of "::" the
    // text "a:::b" yields "b", not ":b".
    const char* last = name.chars();
    for (const char* at = std::strstr(last, scopeSeparator); at; at = std::strstr(at + 1, scopeSeparator))
        last = at + std::strlen(scopeSeparator);
    return last;
}

// Inserts each literal's text at the end of the control.
template <class Control>
void insertLiteralTexts(ItemList& literals, Control& control)
{
    for (ItemListIter it(literals); it.valid();)
        control.insertText(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry().toKitString());
}

}  // namespace

void DataTypeLiteral::load(FileStream& file)
{
    binReadString(file, text_);
}

void DataTypeLiteral::save(FileStream& file) const
{
    binWriteString(file, text_);
}

// Neither stamps the item nor enters it in the index; load does both, through its stamp reading
// and storeName.
DataTypeItem::DataTypeItem(DocumentBase* document, SourceModule* module, FromRecord)
    : ModelItemBase(FromRecord{}),
      comment_(document ? document->fifthDefaultText() : DynString()),
      document_(document),
      unit_(this, module)
{
}

DataTypeItem::DataTypeItem(DocumentBase* document, SourceModule* module)
    : DataTypeItem(document, module, FromRecord{})
{
    stampAsNew();
}

DataTypeItem::DataTypeItem(DocumentBase* document) : DataTypeItem(document, selectedModuleOf(document)) {}

DataTypeItem::DataTypeItem(ClassMember* ownerMember, FromRecord)
    : DataTypeItem(ownerMember->document(), nullptr, FromRecord{})
{
    memberOwned_ = 1;
    ownerMember_ = ownerMember;
}

DataTypeItem::DataTypeItem(ClassMember* ownerMember) : DataTypeItem(ownerMember, FromRecord{})
{
    stampAsNew();
}

DataTypeItem::~DataTypeItem()
{
    // The field is cleared before the editor's destructor runs, so anything that destructor calls
    // back finds no editor here.
    delete std::exchange(editor_, nullptr);
    literals_.deleteAll();
    if (document_) {
        document_->unindexDataType(this);
        if (document_->dataTypes().find(this))
            document_->dataTypes().detachCurrent();
        document_->updateAllViews(this, true);
    }
}

// The module's refusal comes first. After that a member's own item follows its owner member, and
// any other item the base rule.
bool DataTypeItem::mayChange() const
{
    SourceModule* module = unit_.module();
    if (module && !module->mayChange())
        return false;
    if (isMemberOwned() && ownerMember_)
        return ownerMember_->mayChange();
    return ModelItemBase::mayChange();
}

void DataTypeItem::changed()
{
    unit_.notifyChanged();
    if (document_)
        document_->updateAllViews(this, false);
}

void DataTypeItem::openEditor(KitWindow* parent)
{
    if (!editor_)
        editor_ = itemWindows().makeDataTypeEditor(parent, *this);
    if (!editor_)
        return;
    editor_->show();
    editor_->toTop();
    editor_->grabFocus();
}

// unindexDataType still sees the old name and indexDataType the new one, so the assignment has to
// sit between them. Views are not told; that is left to the callers.
void DataTypeItem::storeName(const DynString& name)
{
    if (document_)
        document_->unindexDataType(this);
    name_ = name;
    if (document_)
        document_->indexDataType(this);
}

void DataTypeItem::setDocument(DocumentBase* document)
{
    if (document_)
        document_->unindexDataType(this);
    document_ = document;
    if (document_)
        document_->indexDataType(this);
}

void DataTypeItem::setName(const char* name)
{
    storeName(DynString::fromChars(name));
    if (!isMemberOwned() && document_ && name_.length() != 0)
        document_->updateAllViews(this, false);
}

// To be called again after the member or its class is renamed, as the qualified name is copied,
// not followed. An item that stands alone keeps its name.
void DataTypeItem::syncNameWithMember()
{
    if (isMemberOwned() && ownerMember_)
        storeName(ownerMember_->qualifiedName());
}

// The name is edited in a copy and stored only when it changed, so the index stays in step.
// Literals are left alone, and telling the views is up to the caller.
void DataTypeItem::replaceWord(const TextReplacement& replacement)
{
    DynString name = name_;
    if (replacement.applyTo(name))
        storeName(name);
    replacement.applyTo(definition_);
    replacement.applyTo(comment_);
}

void DataTypeItem::appendLiteral(const char* text)
{
    literals_.append(new DataTypeLiteral(text));
}

void DataTypeItem::setMemberOwned(bool memberOwned)
{
    // Returning early keeps the module of an item whose ownership does not change; the last line
    // would otherwise reset it.
    if (isMemberOwned() == memberOwned)
        return;
    if (document_)
        document_->unindexDataType(this);
    memberOwned_ = memberOwned ? 1 : 0;
    if (document_)
        document_->indexDataType(this);
    unit_.setModule(memberOwned || !document_ ? nullptr : document_->selectedModule());
}

// Asking can assign: an item that stands alone and has no module takes the document's selected one
// and keeps it. save and putToArchive read unit_ directly, so writing assigns nothing.
SourceModule* DataTypeItem::module()
{
    if (!unit_.module() && !isMemberOwned() && document_)
        unit_.setModule(document_->selectedModule());
    return unit_.module();
}

void DataTypeItem::fillLiteralChoices(ItemDataComboBox& combo)
{
    if (form_ == DataTypeForm::enumeration)
        insertLiterals(combo);
}

void DataTypeItem::insertLiterals(ItemDataComboBox& combo)
{
    insertLiteralTexts(literals_, combo);
}

void DataTypeItem::insertLiterals(ItemDataList& list)
{
    insertLiteralTexts(literals_, list);
}

// Answers true to let the run go on, also for an item visited before. An item without edit right
// is still searched, only with mayReplace false.
bool DataTypeItem::findReplace(FindDialog& dialog)
{
    if (dialog.markVisited(this))
        return true;
    const bool mayReplace = mayChange();
    const DynString prefix = findLabelPrefix(textDataTypeLabel, name_);
    DynString name = name_;
    bool replaced = findNextInText(dialog, name, findLabel(prefix, textNameField).chars(), mayReplace);
    if (replaced)
        storeName(name);
    // With |= each text is searched even after an earlier replacement, where || would skip the
    // rest; one notice at the end covers them all.
    replaced |= findNextInText(dialog, definition_, prefix.chars(), mayReplace);
    replaced |= findNextInText(dialog, comment_, findLabel(prefix, textCommentField).chars(), mayReplace);
    const DynString literalLabel = findLabel(prefix, textLiteralField);
    for (ItemListIter it(literals_); it.valid();) {
        auto* literal = static_cast<DataTypeLiteral*>(it.advance());
        replaced |= findNextInText(dialog, literal->textOfEntry(), literalLabel.chars(), mayReplace);
    }
    if (replaced)
        changed();
    return !dialog.hasStopped();
}

// Counts come from the file: reading stops at the first failed read, so a lying
// count costs no more than the bytes that are there.
void DataTypeItem::load(FileStream& file)
{
    const std::int32_t version = modelFileVersion();
    DynString name;
    binReadString(file, name);
    storeName(name);
    if (version >= versionWithNotGenerated)
        binReadBool16(file, notGenerated_);
    std::int32_t form = 0;
    binReadInt16(file, form);
    form_ = DataTypeForm(form);
    binReadString(file, definition_);
    binReadString(file, comment_);
    const std::int32_t count = readModelFileCount(file, smallestLiteralRecord);
    literals_.deleteAll();
    for (std::int32_t i = 0; i < count && !file.failed(); ++i) {
        auto* literal = new DataTypeLiteral("");
        literal->load(file);
        literals_.append(literal);
    }
    if (version >= versionWithStamp)
        readStamp(file);
    else
        stampAsNew();
    // A module name the document does not know leaves the item without a module, whereas
    // getFromArchive makes one.
    if (version >= versionWithModule) {
        const DynString moduleName = binReadText(file);
        // Read through the const text: an empty name then makes no storage.
        if (document_)
            unit_.setModule(document_->findModule(moduleName.chars()));
    }
}

void DataTypeItem::save(FileStream& file) const
{
    binWriteString(file, name_);
    binWriteBool16(file, notGenerated_);
    binWriteInt16(file, std::int32_t(form_));
    binWriteString(file, definition_);
    binWriteString(file, comment_);
    writeModelFileCount(file, literals_.count());
    for (ItemListIter it(literals_); it.valid();)
        static_cast<DataTypeLiteral*>(it.advance())->save(file);
    writeStamp(file);
    // The module's own name, not a copy: each member record holds a data type.
    if (const SourceModule* module = unit_.module())
        binWriteString(file, module->name());
    else
        binWriteString(file, DynString());
}

void DataTypeItem::putToArchive(MemoryArchive& archive) const
{
    archive.writeChars(unqualifiedName(name_));
    archive.writeInt(std::int32_t(form_));
    archive.writeByte(notGenerated_);
    archive.writeString(definition_);
    archive.writeString(comment_);
    archive.writeInt(literals_.count());
    for (ItemListIter it(literals_); it.valid();)
        archive.writeString(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry());
    putStamp(archive);
    SourceModule* module = unit_.module();
    archive.writeString(module ? module->name() : DynString());
}

// On false the name, form and texts may already have been overwritten; the module is untouched, as
// it is set only after the last check.
bool DataTypeItem::getFromArchive(MemoryArchive& archive)
{
    DynString name;
    archive.readString(name);
    storeName(name);
    form_ = DataTypeForm(archive.readIntValue());
    archive.readByte(notGenerated_);
    archive.readString(definition_);
    archive.readString(comment_);
    const std::int32_t count = archive.readIntValue();
    literals_.deleteAll();
    for (std::int32_t i = 0; i < count && archive.isGood(); ++i) {
        DynString text;
        archive.readString(text);
        if (archive.isGood())
            appendLiteral(text.chars());
    }
    getStamp(archive);
    DynString moduleName;
    archive.readString(moduleName);
    if (!archive.isGood())
        return false;
    if (isMemberOwned()) {
        unit_.setModule(nullptr);
    } else if (document_) {
        SourceModule* module = document_->findModule(moduleName.chars());
        // An item pasted with the module name "util" into a document without such a module gets a
        // new one of that name, cloned from the default module; an empty name means no module.
        if (!module && moduleName.length() != 0) {
            module = SourceModule::cloneFrom(*document_->ensureDefaultModule(), moduleName.chars());
            module->clearFileKindFlag();
        }
        unit_.setModule(module);
    }
    return true;
}

// The document, the ownership and an open editor stay as they are. The own literals go before the
// other's are read, so other must be a different item.
void DataTypeItem::copyFrom(const DataTypeItem& other)
{
    storeName(other.name_);
    notGenerated_ = other.notGenerated_;
    form_ = other.form_;
    definition_ = other.definition_;
    comment_ = other.comment_;
    literals_.deleteAll();
    for (ItemListIter it(other.literals_); it.valid();)
        appendLiteral(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry().chars());
    copyStamp(other);
    takeModuleNamedAs(other.unit_.module());
}

void DataTypeItem::moveToDocument(DocumentBase* document, std::string_view name)
{
    // Taken before leaveDocument, since its name is needed at the end to find the matching module
    // in the new document.
    SourceModule* module = unit_.module();
    unit_.leaveDocument();
    // A member's own item is never in the index.
    if (document_ && !isMemberOwned())
        document_->unindexDataType(this);
    document_ = document;
    name_.assignBytes(name.data(), std::uint32_t(name.size()));
    if (document_)
        document_->indexDataType(this);
    takeModuleNamedAs(module);
}

void DataTypeItem::takeModuleNamedAs(const SourceModule* module)
{
    unit_.setModule(module && document_ ? document_->findModule(module->name().chars()) : nullptr);
}

// A null item adds nothing, and the result is 0 either way, so it does not tell whether an entry
// was made.
int addItemChoice(DataTypeItem* item, ItemDataComboBox& combo)
{
    if (item)
        combo.insertTextWithData(item->nameRef().toKitString(), item);
    return 0;
}

}  // namespace modelyard

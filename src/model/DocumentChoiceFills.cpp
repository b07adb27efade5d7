// The document's choice controls, the rename of a name everywhere in the model, the
// name store file kept in step with the generated modules, and the bounded append.
#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/StoreFile.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/NamedTypeEntry.h"
#include "model/TypedefItem.h"
#include "ui/ItemDataList.h"
#include "ui/ItemListControl.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"
#include "ui/TraceWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Entry texts of names and keys are cut to this many characters.
constexpr std::size_t entryTextLength = 199;
// The second fixed entry of the typedef choices: a member of many elements.
constexpr const char* manyMultiplicity = "*";
// Lines of the trace: an item the user may not change kept its name; a path the
// name store file could not take, or took cut.
constexpr std::uint32_t textNotRenamed = 12960;
constexpr std::uint32_t textStoreFull = 12961;
constexpr std::uint32_t textStoreCut = 12962;

// Copies at most entryTextLength characters: a name of 250 characters yields its first 199, one of
// 12 is copied whole. Where an entry also carries an item pointer, two long names that look alike
// after the cut can still be told apart by that pointer.
KitString cutText(const DynString& text)
{
    return KitString(text.chars(), std::min<std::size_t>(text.length(), entryTextLength));
}

// Works for any item type that has mayChange(). The right is asked for only when editableOnly is
// set, so with the flag off no item is held back.
template <class Item>
bool skipped(const Item* item, bool editableOnly)
{
    return editableOnly && !item->mayChange();
}

// Sort order for fillDataTypeRows: a plain, case-sensitive byte comparison of the names, so "Zone"
// comes before "area". Both pointers are cast back unchecked, so the row data of the control must
// be DataTypeItem pointers.
std::int32_t compareDataTypeRows(const void* newData, const void* rowData, void*)
{
    return std::strcmp(static_cast<const DataTypeItem*>(newData)->nameRef().chars(),
                       static_cast<const DataTypeItem*>(rowData)->nameRef().chars());
}

// The catalog text behind formatId is filled with exactly one value, so a new trace text used here
// must not expect more.
void traceFormatted(std::uint32_t formatId, const char* value)
{
    traceLine(formatCatalogText(formatId, {value}).toKitString());
}

// Shared by both failure points of syncStoreFile, opening and writing, so the user sees the same
// text and help topic for either.
void showStoreFileError()
{
    ErrorBox box(programShell().mainWindow(), MessageBoxStyle::ok,
                 StringCatalog::kitText(DocumentBase::storeFileErrorText));
    box.setHelpId(DocumentBase::storeFileErrorHelp);
    box.execute();
}

}  // namespace

// Appends text to what the buffer already holds; size is the whole capacity, terminator included.
// With size 8, a buffer holding "abc" and the text "defghij", used is 3 and room is 4, so the
// result is "abcdefg" with the terminator in the last byte. The buffer must hold a terminated
// string beforehand, even if an empty one.
char* clipText(char* buffer, const char* text, std::size_t size)
{
    if (!buffer || !text || size == 0)
        return buffer;
    // The bounded length keeps the scan inside the buffer. If no terminator is found, used equals
    // size and the next test returns with the buffer untouched, as it does for a buffer that is
    // already full.
    const std::size_t used = strnlen(buffer, size);
    if (used + 1 >= size)
        return buffer;
    const std::size_t room = size - used - 1;
    const std::size_t count = std::min(std::strlen(text), room);
    std::memcpy(buffer + used, text, count);
    buffer[used + count] = '\0';
    return buffer;
}

void DocumentBase::fillViewChoices(ItemDataList& list)
{
    list.clear();
    // advance() hands out the current item and steps on, which is why these loops have no
    // increment; a second call in the same pass would skip an item.
    for (ItemListIter it(views()); it.valid();) {
        auto* view = static_cast<ViewDefinition*>(it.advance());
        list.insertTextWithData(cutText(view->name()), view);
    }
}

// The list is emptied first, so a mask without moduleMaskListed leaves it empty. Modules excluded
// from generation need moduleMaskExcluded in addition; the default module is not offered under any
// mask.
void DocumentBase::fillModuleChoices(ItemDataList& list, bool editableOnly, std::int32_t mask)
{
    list.clear();
    if ((mask & moduleMaskListed) == 0)
        return;
    std::vector<KitEntry> entries;
    for (ItemListIter it(modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (module->isDefaultModule() || skipped(module, editableOnly))
            continue;
        if (module->isExcludedFromGeneration() && (mask & moduleMaskExcluded) == 0)
            continue;
        entries.push_back({module->displayLabel().toKitString(), module});
    }
    list.insertEntries(entries);
}

void DocumentBase::fillClassChoices(ItemDataList& list, bool editableOnly)
{
    // The guard holds the control's updates until the function returns, so it must stay a named
    // local that outlives the insertion at the end.
    KitFrozenUpdates frozen(list.control());
    std::vector<KitEntry> entries;
    for (ItemListIter it(classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (!skipped(modelClass, editableOnly))
            entries.push_back({modelClass->fullName().toKitString(), modelClass});
    }
    list.insertEntries(entries);
}

void DocumentBase::fillCodeItemChoices(ItemDataList& list, bool editableOnly)
{
    KitFrozenUpdates frozen(list.control());
    for (ItemListIter it(classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        for (ItemListIter items(modelClass->codeItems()); items.valid();) {
            auto* item = static_cast<ClassCodeItem*>(items.advance());
            if (!skipped(item, editableOnly))
                list.insertTextWithData(cutText(item->name()), item);
        }
    }
}

void DocumentBase::fillDataTypeChoices(ItemDataList& list, bool editableOnly)
{
    KitFrozenUpdates frozen(list.control());
    std::vector<KitEntry> entries;
    for (ItemListIter it(dataTypes()); it.valid();) {
        auto* dataType = static_cast<DataTypeItem*>(it.advance());
        // A data type without a name would give a blank choice, so it is left out here, while
        // fillDataTypeRows gives it a row.
        if (dataType->nameRef().length() != 0 && !skipped(dataType, editableOnly))
            entries.push_back({cutText(dataType->nameRef()), dataType});
    }
    list.insertEntries(entries);
}

void DocumentBase::fillDataTypeRows(ItemListControl& rows, bool editableOnly)
{
    KitFrozenUpdates frozen(rows);
    for (ItemListIter it(dataTypes()); it.valid();) {
        auto* dataType = static_cast<DataTypeItem*>(it.advance());
        if (!skipped(dataType, editableOnly))
            rows.insertRowSorted(dataType, dataType->nameRef().toKitString(), compareDataTypeRows);
    }
}

void DocumentBase::fillClassCombo(ItemDataComboBox& combo)
{
    std::vector<KitEntry> entries;
    for (ItemListIter it(classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        entries.push_back({modelClass->fullName().toKitString(), modelClass});
    }
    combo.insertEntries(entries);
}

// All entries carry the same code, so only the text tells which named type was chosen, and the
// data must not be dereferenced.
void DocumentBase::fillNamedTypeChoices(ItemDataComboBox& combo)
{
    // The entry's data is the code itself, not a pointer to anything.
    auto* code = reinterpret_cast<void*>(static_cast<std::intptr_t>(MemberTypeCode::namedTypeEntry));
    for (ItemListIter it(namedTypes()); it.valid();)
        combo.insertTextWithData(static_cast<NamedTypeEntry*>(it.advance())->name().toKitString(), code);
}

void DocumentBase::fillMemberTypeChoices(ItemDataComboBox& combo)
{
    for (ItemListIter it(classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        for (ItemListIter members(modelClass->members()); members.valid();) {
            auto* member = static_cast<ClassMember*>(members.advance());
            // The type code is tested before the item, and the null test must stay ahead of the
            // nameRef() call below.
            if (member->effectiveTypeCode() != MemberTypeCode::dataType || !member->typeItem())
                continue;
            combo.insertTextWithData(member->typeItem()->nameRef().toKitString(), member->typeItem());
        }
    }
}

// The two fixed multiplicities go in ahead of the typedef names. Entries have no data, so a choice
// is identified by its text alone.
void DocumentBase::fillTypedefChoices(ItemDataComboBox& combo)
{
    combo.clear();
    combo.insertText(KitString(ModelText::shownDefaultMultiplicity));
    combo.insertText(KitString(manyMultiplicity));
    for (ItemListIter it(typedefs()); it.valid();)
        combo.insertText(static_cast<TypedefItem*>(it.advance())->name().toKitString());
}

void DocumentBase::fillNamedKindList(ItemDataList& list)
{
    for (ItemListIter it(namedKinds()); it.valid();)
        list.insertText(static_cast<NamedValue*>(it.advance())->name().toKitString());
}

void DocumentBase::fillNamedKindCombo(ItemDataComboBox& combo)
{
    for (ItemListIter it(namedKinds()); it.valid();)
        combo.insertText(static_cast<NamedValue*>(it.advance())->name().toKitString());
}

void DocumentBase::renameEverywhere(const char* oldName, const char* newName, bool wholeWords, RenameScope scope)
{
    renameEverywhere(WordReplacement(oldName, newName, wholeWords), scope);
}

// Applies one replacement to the document's own texts, then to classes, data types and modules.
// The scope guards only those items: the title and the two extra texts are changed whatever the
// user's rights. A refused item keeps its name, leaves a trace line, and the run goes on, so a
// rename can end up partial.
void DocumentBase::renameEverywhere(const TextReplacement& replacement, RenameScope scope,
                                    const std::function<ClassRename(const ModelClass&)>& classRename)
{
    // The title is edited in a copy and assigned back only if the replacement reports a change, so
    // an unaffected title does not mark the document modified.
    DynString title = DynString::fromChars(documentTitle().chars);
    if (replacement.applyTo(title)) {
        documentTitle().assign(title.chars());
        setModified(true);
    }
    if (replacement.applyTo(extraTextA()))
        setModified(true);
    if (replacement.applyTo(extraTextB()))
        setModified(true);
    const bool checkRights = scope == RenameScope::userRights;
    for (ItemListIter it(classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        // Without a callback each class is renamed whole. A class answered with none is passed
        // over before the rights test, so it leaves no trace line.
        const ClassRename rename = classRename ? classRename(*modelClass) : ClassRename::whole;
        if (rename == ClassRename::none)
            continue;
        if (checkRights && !modelClass->mayChange())
            traceFormatted(textNotRenamed, modelClass->qualifiedName().chars());
        else if (rename == ClassRename::ownTexts)
            modelClass->replaceOwnWords(replacement);
        else
            modelClass->replaceWord(replacement);
    }
    for (ItemListIter it(dataTypes()); it.valid();) {
        auto* dataType = static_cast<DataTypeItem*>(it.advance());
        if (checkRights && !dataType->mayChange())
            traceFormatted(textNotRenamed, dataType->nameRef().chars());
        else
            dataType->replaceWord(replacement);
    }
    for (ItemListIter it(modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (checkRights && !module->mayChange())
            traceFormatted(textNotRenamed, module->name().chars());
        else
            module->replaceWord(replacement);
    }
}

// Rebuilds the program's own entries from the current modules: own entries are removed, then one
// is added per generated module, and other entries are left alone. Changes reach the file only
// through write() at the end; if opening fails, nothing is attempted.
void DocumentBase::syncStoreFile()
{
    StoreFile store(altPathTextB().chars, altPathTextA().chars);
    if (!store.open()) {
        showStoreFileError();
        return;
    }
    // Runs from the last index down because a removal may move later entries forward. With three
    // entries, removing index 1 can only shift index 2, which has been visited already.
    for (std::int32_t index = store.entryCount() - 1; index >= 0; --index) {
        if (store.isOwnEntry(index))
            store.removeEntry(store.entryName(index).chars());
    }
    for (ItemListIter it(modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        // An excluded module is not added again, so an own entry it had before is gone after the
        // sync.
        if (module->isExcludedFromGeneration())
            continue;
        const char* path = module->filePath().chars();
        const bool added = store.addEntry(path);
        // The status is taken straight after each add so that it speaks of this path. A full store
        // is traced only when the add failed, a shortened name in either case, and the loop
        // carries on with the next module.
        const StoreFileStatus status = store.takeStatus();
        if (!added && status == StoreFileStatus::nameChunkFull)
            traceFormatted(textStoreFull, path);
        else if (status == StoreFileStatus::nameShortened)
            traceFormatted(textStoreCut, path);
    }
    store.trimToEndMarker();
    if (!store.write())
        showStoreFileError();
}

}  // namespace modelyard

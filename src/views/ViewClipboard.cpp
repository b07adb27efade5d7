/*
 * Carries model classes and members between a document and the clipboard as archives. Copying
 * numbers the classes in a table, writes them to a class archive and a data-type archive, and then
 * hands both over. Pasting loads the archives, checks the target, and reads classes before members
 * with one shared number table and counter. A guard around the reading takes everything back when
 * a record fails.
 */
#include "views/ViewClipboard.h"

#include "document/DocumentBase.h"
#include "foundation/DynString.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"
#include "kit/KitClipboard.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "model/NameSuffix.h"

namespace modelyard {
namespace {

constexpr int memberFormat = 1;
constexpr int classFormat = 2;
constexpr int dataTypeFormat = 3;

// A name no class of the document has yet.
DynString freeClassName(DocumentBase& document, DynString name)
{
    // The cap keeps the loop finite; after 10000 suffixes the last name tried is returned as it
    // stands.
    for (int tries = 0; document.findClass(name.chars()) && tries < 10000; ++tries)
        name = incrementNameSuffix(name);
    return name;
}

bool pasteClasses(DocumentBase& document, MemoryArchive& classes, MemoryArchive& dataTypes,
                  ClassNumberTable& table, std::int32_t& counter)
{
    const std::int32_t count = classes.readIntValue();
    // A count larger than the bytes left is refused before anything is made, for example 1000
    // classes with 12 bytes to go.
    if (!classes.isGood() || count < 0 || std::uint32_t(count) > classes.bytesLeft())
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        DynString name;
        classes.readString(name);
        if (!classes.isGood())
            return false;
        // The class joins the document before its body is read, so a record that breaks off leaves
        // a partial class behind; the false result makes pasteItems undo it.
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(freeClassName(document, name).chars());
        if (!readClassFromArchive(*modelClass, classes, dataTypes, classes, table, counter))
            return false;
    }
    return true;
}

bool pasteMembers(ModelClass& target, MemoryArchive& members, MemoryArchive& dataTypes, ClassNumberTable& table,
                  std::int32_t& counter)
{
    const std::int32_t count = members.readIntValue();
    if (!members.isGood() || count < 0 || std::uint32_t(count) > members.bytesLeft())
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        auto* member = new ClassMember(&target);
        const bool read = readMemberFromArchive(*member, members, dataTypes, members, table, counter);
        // The member may already be in the target's list by now. Only one that is not there is
        // appended, or deleted after a failed read; a listed one is left for the caller's undo.
        if (!target.members().find(member)) {
            if (!read) {
                delete member;
                return false;
            }
            target.members().append(member);
        }
        if (!read)
            return false;
    }
    return true;
}

}  // namespace

bool copyClassesToClipboard(ItemList& classes)
{
    if (classes.count() == 0)
        return false;
    ClassNumberTable table;
    // The table is filled completely first, so that every copied class has its number before the
    // first one is written.
    for (ItemListIter it(classes); it.valid();)
        table.append(static_cast<ModelClass*>(it.advance()));
    MemoryArchive archive;
    MemoryArchive dataTypes;
    archive.beginWrite();
    dataTypes.beginWrite();
    archive.writeInt(classes.count());
    for (ItemListIter it(classes); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        archive.writeString(modelClass->name());
        writeClassToArchive(*modelClass, archive, dataTypes, archive, table);
    }
    // The old clipboard content is given up only after both archives are written.
    KitClipboard::clear();
    if (!archive.copyToClipboard(TransferFormat::id(classFormat)))
        return false;
    // The class archive alone decides the result; this call's outcome is not reported.
    dataTypes.copyToClipboard(TransferFormat::id(dataTypeFormat));
    return true;
}

bool pasteItems(DocumentBase& document, ModelClass* target, const ItemArchives& archives)
{
    // Items go into a class only while the user may change it.
    if (target && !target->mayChange())
        return false;
    MemoryArchive noDataTypes;
    MemoryArchive& dataTypes = archives.dataTypes ? *archives.dataTypes : noDataTypes;
    const bool hasClasses = archives.classes && archives.classes->hasData();
    const bool hasMembers = target && archives.members && archives.members->hasData();
    if (!hasClasses && !hasMembers)
        return false;
    // Made before the first item, so that a failure in either step can be undone as one.
    PasteGuard guard(document);
    // Shared by both steps: members are read with the table and counter as the classes left them.
    ClassNumberTable table;
    std::int32_t counter = 0;
    bool pasted = true;
    if (hasClasses)
        pasted = pasteClasses(document, *archives.classes, dataTypes, table, counter);
    if (pasted && hasMembers)
        pasted = pasteMembers(*target, *archives.members, dataTypes, table, counter);
    if (!pasted) {
        guard.undo();
        return false;
    }
    document.setModified(true);
    document.updateViews(0, nullptr, nullptr);
    return true;
}

bool pasteClipboardItems(DocumentBase& document, ModelClass* target)
{
    MemoryArchive members, classes, dataTypes;
    // The three loads are not checked here, because pasteItems asks the class and member archives
    // whether they hold data.
    members.pasteFromClipboard(TransferFormat::id(memberFormat));
    classes.pasteFromClipboard(TransferFormat::id(classFormat));
    dataTypes.pasteFromClipboard(TransferFormat::id(dataTypeFormat));
    return pasteItems(document, target, ItemArchives{&members, &classes, &dataTypes});
}

}  // namespace modelyard

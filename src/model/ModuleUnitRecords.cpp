#include "model/ModuleUnitRecords.h"

#include "model/ClassUnit.h"
#include "model/CodeItemUnits.h"
#include "model/DataTypeUnit.h"
#include "model/MemberUnit.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "model/DocumentBase.h"
#include "model/ModelFile.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "ui/BusyIndicator.h"

#include <unordered_map>
#include <unordered_set>

namespace modelyard {
namespace {

constexpr std::int32_t versionWithClassUnits = 27;
constexpr std::int32_t versionWithUnitKinds = 36;
constexpr std::int32_t versionWithStatementFlag = 42;

// The busy indicator ticks whenever the records still to read are a multiple of it.
constexpr std::int32_t recordsPerTick = 30;

// The least bytes of one record: a unit's kind, or an old file's class name.
constexpr std::int64_t smallestUnitRecord = 2;
constexpr std::int64_t smallestNameRecord = 4;

// The 1-based positions of the members of the classes met so far, each class's taken
// in one walk, so that a class of many member units is written in linear time.
class MemberPositions {
public:
    std::int32_t of(ClassMember* member)
    {
        ModelClass* owner = member->ownerClass();
        if (!owner)
            return 0;
        if (counted_.insert(owner).second) {
            std::int32_t position = 0;
            for (ItemListIter it(owner->members()); it.valid();)
                positions_[it.advance()] = ++position;
        }
        return positions_[member];
    }

private:
    std::unordered_set<const ModelClass*> counted_;
    std::unordered_map<const ObjectBase*, std::int32_t> positions_;
};

void writeUnit(ModuleUnit& unit, FileStream& stream, MemberPositions& positions)
{
    binWriteInt16(stream, static_cast<std::int32_t>(unit.kind()));
    switch (unit.kind()) {
    case ModuleUnitKind::statement: {
        auto& statement = static_cast<StatementUnit&>(unit);
        binWriteString(stream, statement.text());
        binWriteBool16(stream, statement.flag());
        break;
    }
    case ModuleUnitKind::commentText: {
        auto& comment = static_cast<CommentTextUnit&>(unit);
        binWriteString(stream, comment.text());
        binWriteBool16(stream, comment.flag());
        break;
    }
    case ModuleUnitKind::classUnit:
        binWriteString(stream, static_cast<ClassUnit&>(unit).modelClass()->qualifiedName());
        break;
    case ModuleUnitKind::member: {
        ClassMember* member = static_cast<MemberUnit&>(unit).member();
        ModelClass* owner = member->ownerClass();
        binWriteString(stream, owner ? owner->qualifiedName() : DynString());
        // A position past 32767 takes the long form of the counts.
        writeModelFileCount(stream, positions.of(member));
        break;
    }
    case ModuleUnitKind::codeItemDeclaration:
        binWriteString(stream, static_cast<CodeItemDeclarationUnit&>(unit).item()->name());
        break;
    case ModuleUnitKind::codeItemDefinition:
        binWriteString(stream, static_cast<CodeItemDefinitionUnit&>(unit).item()->name());
        break;
    case ModuleUnitKind::number:
        binWriteInt16(stream, static_cast<NumberUnit&>(unit).number());
        break;
    case ModuleUnitKind::text:
        binWriteString(stream, static_cast<TextUnit&>(unit).text());
        break;
    case ModuleUnitKind::include: {
        auto& include = static_cast<IncludeUnit&>(unit);
        binWriteString(stream, include.includedModule() ? include.includedModule()->name() : DynString());
        binWriteBool16(stream, include.delimiterFlag());
        break;
    }
    case ModuleUnitKind::dataType:
        binWriteString(stream, static_cast<DataTypeUnit&>(unit).item()->nameRef());
        break;
    }
}

// A unit made from a record that was read whole goes to the module's end.
template <typename Unit>
Unit* makeUnit(SourceModule* module, const FileStream& stream)
{
    return module && !stream.failed() ? new Unit(module) : nullptr;
}

// Reads the name an item unit's record gives; answers the document to look it up in,
// or none when the record was damaged or there is no module to move the unit to.
DocumentBase* readItemName(SourceModule* module, FileStream& stream, DynString& name)
{
    name = binReadText(stream);
    return module && !stream.failed() ? module->document() : nullptr;
}

void readClassUnit(SourceModule* module, FileStream& stream)
{
    DynString name;
    if (DocumentBase* document = readItemName(module, stream, name)) {
        if (ModelClass* modelClass = document->findClass(name.chars()))
            modelClass->relinkModule(module);
    }
}

// The member found by the last member entry: the next entry mostly names the member
// after it, which is then found without a walk of the member list.
struct MemberCursor {
    ModelClass* owner = nullptr;
    std::int32_t position = 0;
    ClassMember* member = nullptr;
};

ClassMember* memberAt(ModelClass& owner, std::int32_t position, MemberCursor& cursor)
{
    ItemList& members = owner.members();
    ClassMember* member = nullptr;
    if (cursor.owner == &owner && cursor.position + 1 == position && members.find(cursor.member) &&
        members.advanceCursor())
        member = static_cast<ClassMember*>(members.currentItem());
    else
        member = static_cast<ClassMember*>(members.at(position));
    cursor = {&owner, position, member};
    return member;
}

// The member's own record has given its unit its module, so that the unit stands
// wherever the member was read; the entry puts it in its place among the module's
// units. A unit of another module stays there.
void readMemberUnit(SourceModule* module, FileStream& stream, MemberCursor& cursor)
{
    DynString name;
    DocumentBase* document = readItemName(module, stream, name);
    const std::int32_t position = readModelFileCount(stream);
    ModelClass* owner = document && !stream.failed() ? document->findClass(name.chars()) : nullptr;
    if (!owner || position < 1 || position > owner->members().count())
        return;
    MemberUnit& unit = memberAt(*owner, position, cursor)->declarationUnit();
    if (unit.module() == module)
        unit.moveToEnd(module);
}

void readCodeItemUnit(SourceModule* module, FileStream& stream, bool definition)
{
    DynString name;
    DocumentBase* document = readItemName(module, stream, name);
    ClassCodeItem* item = document ? document->findClassCodeItem(name.chars()) : nullptr;
    if (item && definition)
        item->relinkDefinition(module);
    else if (item)
        item->relinkDeclaration(module);
}

void readDataTypeUnit(SourceModule* module, FileStream& stream)
{
    DynString name;
    if (DocumentBase* document = readItemName(module, stream, name)) {
        if (DataTypeItem* item = document->findTypeByName(name.chars()))
            item->relinkModule(module);
    }
}

void readUnit(std::int32_t kind, SourceModule* module, FileStream& stream, MemberCursor& cursor)
{
    switch (static_cast<ModuleUnitKind>(kind)) {
    case ModuleUnitKind::statement: {
        const DynString text = binReadText(stream);
        const std::uint8_t flag = modelFileVersion() >= versionWithStatementFlag ? binReadFlag(stream) : 1;
        if (auto* unit = makeUnit<StatementUnit>(module, stream)) {
            unit->setText(text.chars());
            unit->setFlag(flag);
        }
        break;
    }
    case ModuleUnitKind::commentText: {
        const DynString text = binReadText(stream);
        const std::uint8_t flag = binReadFlag(stream);
        if (auto* unit = makeUnit<CommentTextUnit>(module, stream)) {
            unit->setText(text.chars());
            unit->setFlag(flag);
        }
        break;
    }
    case ModuleUnitKind::classUnit:
        readClassUnit(module, stream);
        break;
    case ModuleUnitKind::member:
        readMemberUnit(module, stream, cursor);
        break;
    case ModuleUnitKind::codeItemDeclaration:
        readCodeItemUnit(module, stream, false);
        break;
    case ModuleUnitKind::codeItemDefinition:
        readCodeItemUnit(module, stream, true);
        break;
    case ModuleUnitKind::number: {
        std::int32_t number = 0;
        binReadInt16(stream, number);
        if (auto* unit = makeUnit<NumberUnit>(module, stream))
            unit->setNumber(number);
        break;
    }
    case ModuleUnitKind::text: {
        const DynString text = binReadText(stream);
        if (auto* unit = makeUnit<TextUnit>(module, stream))
            unit->setText(text.chars());
        break;
    }
    case ModuleUnitKind::include: {
        const DynString name = binReadText(stream);
        const std::uint8_t flag = binReadFlag(stream);
        if (auto* unit = makeUnit<IncludeUnit>(module, stream)) {
            unit->setIncludedModule(name.length() ? module->document()->findModule(name.chars()) : nullptr);
            unit->setDelimiterFlag(flag);
        }
        break;
    }
    case ModuleUnitKind::dataType:
        readDataTypeUnit(module, stream);
        break;
    }
    // Other kinds have no fields.
}

// Files of versions 27 to 35: the full names of the classes of the module, in order.
void loadClassUnits(SourceModule* module, FileStream& stream)
{
    const std::int32_t count = readModelFileCount(stream, smallestNameRecord);
    for (std::int32_t i = 0; i < count && !stream.failed(); ++i) {
        BusyIndicator::instance().tick();
        readClassUnit(module, stream);
    }
}

}  // namespace

void saveModuleUnits(SourceModule& module, FileStream& stream)
{
    ItemList& units = module.units();
    writeModelFileCount(stream, units.count());
    MemberPositions positions;
    for (ItemListIter it(units); it.valid();)
        writeUnit(*static_cast<ModuleUnit*>(it.advance()), stream, positions);
    module.writeStamp(stream);
}

void loadModuleUnits(SourceModule* module, FileStream& stream)
{
    const std::int32_t version = modelFileVersion();
    if (version < versionWithClassUnits)
        return;
    if (version < versionWithUnitKinds) {
        loadClassUnits(module, stream);
        return;
    }
    MemberCursor cursor;
    const std::int32_t count = readModelFileCount(stream, smallestUnitRecord);
    for (std::int32_t i = 0; i < count && !stream.failed(); ++i) {
        if ((count - i) % recordsPerTick == 0)
            BusyIndicator::instance().tick();
        std::int32_t kind = 0;
        binReadInt16(stream, kind);
        readUnit(kind, module, stream, cursor);
    }
    if (stream.failed())
        return;
    if (module) {
        module->readStamp(stream);
    } else {
        ModelItemBase dropped;
        dropped.readStamp(stream);
    }
}

}  // namespace modelyard

/*
 * Keeps an ordered list of pairs from logical type to column type and moves it between three
 * places: memory, a model file and the user's profile. Lookup walks the list from the front, so
 * the order of appending decides which of two equal logical types counts. Loading from a profile
 * replaces the list, while loading from a model file adds to it.
 */
#include "model/TypeMapping.h"

#include "model/ModelFile.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "kit/KitProfile.h"

#include <cstring>

namespace modelyard {
namespace {

struct BuiltInMapping {
    const char* logicalType;
    const char* targetType;
};

// What a profile without mappings starts with: the usual types of the model's
// languages and their portable column types.
constexpr BuiltInMapping builtInMappings[] = {
    {"int", "INTEGER"},         {"long", "INTEGER"}, {"short", "SMALLINT"},
    {"char", "CHAR(1)"},        {"bool", "SMALLINT"}, {"float", "REAL"},
    {"double", "DOUBLE PRECISION"}, {"String", "VARCHAR(255)"}, {"Date", "DATE"},
};

// The least bytes of one stored mapping: two empty texts.
constexpr std::int64_t smallestMappingRecord = 8;

}  // namespace

TypeMapping::TypeMapping(const char* logicalType, const char* targetType)
    : logicalType_(DynString::fromChars(logicalType)), targetType_(DynString::fromChars(targetType))
{
}

// Copies the mappings themselves, not the pointers: both lists delete what they hold, and a shared
// mapping would be deleted twice.
TypeMappingList::TypeMappingList(const TypeMappingList& other) : ObjectBase(other)
{
    appendCopies(other);
}

TypeMappingList& TypeMappingList::operator=(const TypeMappingList& other)
{
    // Assigning a list to itself must stop here, because clear would delete the very mappings
    // about to be copied.
    if (this != &other) {
        clear();
        appendCopies(other);
    }
    return *this;
}

void TypeMappingList::appendCopies(const TypeMappingList& other)
{
    for (ItemListIter it(other.mappings_); it.valid();)
        append(new TypeMapping(*static_cast<TypeMapping*>(it.advance())));
}

DynString TypeMappingList::targetFor(const char* logicalType) const
{
    // A null text is looked up as the empty text, since strcmp must not be given null.
    const char* wanted = logicalType ? logicalType : "";
    for (ItemListIter it(mappings_); it.valid();) {
        auto* mapping = static_cast<TypeMapping*>(it.advance());
        if (std::strcmp(mapping->logicalType().chars(), wanted) == 0)
            return mapping->targetType();
    }
    return DynString();
}

// The count comes first, then logical before target type; load reads in exactly this order, so the
// two must change together.
void TypeMappingList::save(FileStream& stream) const
{
    writeModelFileCount(stream, mappings_.count());
    for (ItemListIter it(mappings_); it.valid();) {
        auto* mapping = static_cast<TypeMapping*>(it.advance());
        binWriteString(stream, mapping->logicalType());
        binWriteString(stream, mapping->targetType());
    }
}

void TypeMappingList::load(FileStream& stream)
{
    const std::int32_t count = readModelFileCount(stream, smallestMappingRecord);
    for (std::int32_t i = 0; i < count; ++i) {
        const DynString logicalType = binReadText(stream);
        const DynString targetType = binReadText(stream);
        // Tested after both texts and before the append, so a half-read pair is not added. Pairs
        // read earlier stay in the list.
        if (stream.failed())
            return;
        append(new TypeMapping(logicalType.chars(), targetType.chars()));
    }
}

void loadTypeMappings(TypeMappingList& list, KitProfile& profile)
{
    // The section must be selected first, because the key count and the indexed reads below refer
    // to it.
    profile.selectSection(KitString(typeMappingSection));
    const std::uint16_t count = profile.keyCount();
    list.clear();
    // Tests the number of keys, not of usable pairs: a section whose pairs are all skipped leaves
    // the list empty, without the built-in ones.
    if (count == 0) {
        appendBuiltInTypeMappings(list);
        saveTypeMappings(list, profile);
        return;
    }
    for (std::uint16_t index = 0; index < count; ++index) {
        const KitString key = profile.keyAt(index);
        const KitString value = profile.valueAt(index);
        if (key.length() && value.length())
            list.append(new TypeMapping(DynString::fromKitString(key).chars(), DynString::fromKitString(value).chars()));
    }
}

void appendBuiltInTypeMappings(TypeMappingList& list)
{
    for (const BuiltInMapping& pair : builtInMappings)
        list.append(new TypeMapping(pair.logicalType, pair.targetType));
}

void saveTypeMappings(const TypeMappingList& list, KitProfile& profile)
{
    const KitString section(typeMappingSection);
    // The old section goes first, otherwise keys of mappings no longer in the list would remain
    // and return at the next load.
    profile.deleteSection(section);
    profile.selectSection(section);
    for (ItemListIter it(list.mappings()); it.valid();) {
        auto* mapping = static_cast<TypeMapping*>(it.advance());
        profile.writeKey(mapping->logicalType().toKitString(), mapping->targetType().toKitString());
    }
}

}  // namespace modelyard

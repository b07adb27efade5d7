#pragma once
// The type mappings of the schema script: logical types and the column types they map to.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"

namespace modelyard {

class FileStream;
class KitProfile;

// One logical type (a type text as the model writes it) and its target type (the
// column type written into the schema script).
class TypeMapping : public ObjectBase {
public:
    TypeMapping() = default;
    TypeMapping(const char* logicalType, const char* targetType);
    TypeMapping(const TypeMapping& other) = default;
    TypeMapping& operator=(const TypeMapping& other) = default;

    DynString logicalType() const { return logicalType_; }
    void setLogicalType(const char* text) { logicalType_.assignChars(text); }
    DynString targetType() const { return targetType_; }
    void setTargetType(const char* text) { targetType_.assignChars(text); }

private:
    DynString logicalType_;
    DynString targetType_;
};

// The mappings in insertion order, owned. The application keeps the defaults; each
// document starts with a copy of them and keeps its own list in its model file.
class TypeMappingList : public ObjectBase {
public:
    TypeMappingList() = default;
    // A copy of each mapping of the other list, in order.
    TypeMappingList(const TypeMappingList& other);
    // Deletes its own mappings, then takes copies of the other's.
    TypeMappingList& operator=(const TypeMappingList& other);

    // TypeMapping entries; a list is walked with its cursor, also when it is const.
    ItemList& mappings() const { return mappings_; }
    std::int32_t count() const { return mappings_.count(); }
    // Takes ownership.
    void append(TypeMapping* mapping) { mappings_.append(mapping); }
    void clear() { mappings_.deleteAll(); }

    // The target type of the first mapping whose logical type equals the text exactly
    // (case counts); the empty text when none does, which the schema script takes for
    // a member without column type.
    DynString targetFor(const char* logicalType) const;

    // The model-file record: a count (an int16, past 32767 the model file's long form),
    // then each mapping's logical and target type. Reading appends the stored mappings;
    // a count of 0 or less stands for none, and one that the rest of the file cannot hold
    // marks the stream failed. Model files hold the record from version 46 on; their
    // reader decides whether to read it.
    void save(FileStream& stream) const;
    void load(FileStream& stream);

private:
    void appendCopies(const TypeMappingList& other);

    mutable ItemList mappings_;  // walking it moves its cursor
};

// The profile section of the mappings, one key per mapping: the logical type is the
// key, the target type its value.
inline constexpr char typeMappingSection[] = "TypeMappings";

// Fills the list from the profile's section; pairs with an empty key or value are
// skipped. A profile without the section (or with an empty one) gives the built-in
// pairs, which are then written to the profile so that the user finds them there.
void loadTypeMappings(TypeMappingList& list, KitProfile& profile);
// Appends the nine pairs that a profile without mappings starts with.
void appendBuiltInTypeMappings(TypeMappingList& list);
// Replaces the profile's section with the list.
void saveTypeMappings(const TypeMappingList& list, KitProfile& profile);

}  // namespace modelyard

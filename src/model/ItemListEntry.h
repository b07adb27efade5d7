#pragma once
// One entry of the document's short name lists: relation names and role names.

#include "model/ModelItemBase.h"

#include <cstdint>

namespace modelyard {

class FileStream;

class ItemListEntry : public ModelItemBase {
public:
    ItemListEntry() = default;
    ItemListEntry(const char* name, std::int32_t kind) : name_(DynString::fromChars(name)), kind_(kind) {}

    DynString& name() { return name_; }
    const DynString& name() const { return name_; }
    void setName(const char* name) { name_.assignChars(name); }
    DynString& text() { return text_; }
    const DynString& text() const { return text_; }
    // For relation names the relation kind; 2 in the other lists.
    std::int32_t kind() const { return kind_; }
    void setKind(std::int32_t kind) { kind_ = kind; }

private:
    DynString name_;
    DynString text_;
    std::int32_t kind_ = 2;
};

// Name, kind as int16 unless the list is written without it, text.
void loadItemListEntry(ItemListEntry& entry, FileStream& file, bool withoutKind);
void saveItemListEntry(const ItemListEntry& entry, FileStream& file, bool withoutKind);

}  // namespace modelyard

#pragma once
// Values indexed under their names (C strings the values hold): the ordered tree, and
// beside it a hash of how many values each name has, with the value where it is one.

#include "foundation/SortedIndex.h"
#include "foundation/TextHash.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace modelyard {

// Most names are held once, and their lookup costs one hash and no string comparison
// along the tree; a name that several values share is looked up in the tree, which
// answers it as it always has. A value's name must not change while it is indexed.
class NameIndex {
public:
    // The value's name, a C string.
    using NameOf = SortedIndex::KeyOf;

    explicit NameIndex(NameOf nameOf);
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    // False when the value could not be indexed.
    bool insert(void* value);
    // Takes out this value only, not others of its name; whether it was indexed.
    bool remove(void* value);
    void removeAll();

    // A value of that name, or none.
    void* find(const char* name) const;
    std::int32_t countOf(const char* name) const;
    // How many times a value has left the index (a rename leaves and comes back): while
    // this stays, every name held before is held still.
    std::uint64_t removals() const { return removals_; }
    // The ordered tree, for walks in name order.
    const SortedIndex& tree() const { return tree_; }

private:
    struct Entry {
        void* sole = nullptr;
        std::int32_t count = 0;
    };

    const char* nameOf(const void* value) const { return static_cast<const char*>(nameOf_(value)); }

    NameOf nameOf_;
    SortedIndex tree_;
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> names_;
    std::uint64_t removals_ = 0;
};

}  // namespace modelyard

#pragma once
// Values indexed under their names (C strings the values hold), by a hash of the name.

#include "foundation/TextHash.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace modelyard {

// Most names are held by one value, found with one hash and one comparison. Values that
// share a name are kept in the order they came: the first that is still indexed is the
// one a look-up answers, whatever the values' addresses. A value's name must not change
// while it is indexed.
class NameIndex {
public:
    // The value's name, a C string.
    using NameOf = const void* (*)(const void* value);

    explicit NameIndex(NameOf nameOf) : nameOf_(nameOf) {}
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    void insert(void* value);
    // Takes out this value only, not others of its name; whether it was indexed.
    bool remove(void* value);
    void removeAll();

    // The first value indexed under that name that is there still, or none.
    void* find(const char* name) const;
    std::int32_t countOf(const char* name) const;
    // How many times a value has left the index (a rename leaves and comes back): while
    // this stays, every name held before is held still.
    std::uint64_t removals() const { return removals_; }

private:
    struct Entry {
        void* first = nullptr;
        // The values after the first, in the order they came; none for most names.
        std::unique_ptr<std::vector<void*>> others;
    };

    const char* nameOf(const void* value) const { return static_cast<const char*>(nameOf_(value)); }

    using Names = std::unordered_map<std::string, Entry, TextHash, std::equal_to<>>;

    NameOf nameOf_;
    Names names_;
    // The entry that the last look-up found: look-ups often ask for one name many
    // times in a row (every member of a class for the class's module). Forgotten at
    // every change, so that a look-up answers what the hash would.
    mutable Names::const_iterator lastFound_;
    mutable bool hasLastFound_ = false;
    std::uint64_t removals_ = 0;
};

}  // namespace modelyard

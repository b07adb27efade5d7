#pragma once
// Values indexed under their names (C strings the values hold), by a hash of the name.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

// Most names are held by one value. Values that share a name are kept in the order
// they came: the first that is still indexed is the one a look-up answers, whatever
// the values' addresses. A value's name must not change while it is indexed.
//
// The names lie in one array and a table of slots, open and probed in turn, points at
// them with each name's hash beside it: a name that is not there is told from the
// slots alone, one that is there costs one more read. The index is asked for every
// class and member of a model file as it is read, and for every element of a merge.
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
        std::string name;
        std::uint32_t hash = 0;
        void* first = nullptr;
        // The values after the first, in the order they came; none for most names.
        std::unique_ptr<std::vector<void*>> others;
    };
    struct Slot {
        std::uint32_t hash = 0;
        // The entry's place plus one; 0 for a free slot.
        std::uint32_t entry = 0;
    };
    static constexpr std::uint32_t none = ~std::uint32_t(0);

    const char* nameOf(const void* value) const { return static_cast<const char*>(nameOf_(value)); }
    static std::uint32_t hashOf(std::string_view name);
    // The slot that holds the name, or the free slot where it would go.
    std::size_t slotOf(std::string_view name, std::uint32_t hash) const;
    // The place of the name's entry, or none.
    std::uint32_t entryOf(std::string_view name) const;
    void grow();
    // Frees the slot, moving later slots of the same run back so that every probe
    // still reaches its name.
    void freeSlot(std::size_t slot);
    void removeEntry(std::size_t slot, std::uint32_t entry);

    NameOf nameOf_;
    std::vector<Entry> entries_;
    // A power of two in size, at most half of them taken.
    std::vector<Slot> slots_;
    // The entry that the last look-up found, plus one: look-ups often ask for one name
    // many times in a row (every member of a class for the class's module). Forgotten
    // at every change, so that a look-up answers what the slots would. Only a hint:
    // look-ups from several threads at once (while nothing changes) may each set it.
    mutable std::atomic<std::uint32_t> lastFound_ = 0;
    std::uint64_t removals_ = 0;
};

}  // namespace modelyard

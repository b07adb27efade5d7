/*
 * Keeps names in a dense entry array and finds them through a hash table with linear probing.
 * Slots refer to entries by place plus one, so whatever moves an entry must also correct its slot.
 * Insertion grows the table before it probes, and removal closes the gaps in both the slots and
 * the array. Each change also drops the remembered last look-up, which find would otherwise use as
 * a place in the array.
 */
#include "foundation/NameIndex.h"

#include <algorithm>
#include <functional>

namespace modelyard {

std::uint32_t NameIndex::hashOf(std::string_view name)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

std::size_t NameIndex::slotOf(std::string_view name, std::uint32_t hash) const
{
    // Needs a table that is not empty: the size is a power of two, so the mask replaces a modulo.
    // The loop ends because at least half the slots are free.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& at = slots_[slot];
        // Different names can share a 32-bit hash, so the text decides; the hash test merely
        // spares most text comparisons.
        if (at.entry == 0 || (at.hash == hash && entries_[at.entry - 1].name == name))
            return slot;
    }
}

std::uint32_t NameIndex::entryOf(std::string_view name) const
{
    if (entries_.empty())
        return none;
    // A free slot holds 0, and 0 - 1 wraps to exactly `none`.
    return slots_[slotOf(name, hashOf(name))].entry - 1;
}

void NameIndex::grow()
{
    std::vector<Slot> slots(std::max<std::size_t>(16, slots_.size() * 2));
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t place = 0; place < entries_.size(); ++place) {
        // The names are known to differ, so the stored hashes are enough and no text is compared.
        std::size_t slot = entries_[place].hash & mask;
        while (slots[slot].entry != 0)
            slot = (slot + 1) & mask;
        slots[slot] = {entries_[place].hash, place + 1};
    }
    slots_ = std::move(slots);
}

void NameIndex::insert(void* value)
{
    lastFound_.store(0, std::memory_order_relaxed);
    const char* name = nameOf(value);
    const std::uint32_t hash = hashOf(name);
    // Tested before probing, so that slotOf never meets an empty table. With 16 slots, the ninth
    // name gives 18 > 16 and doubles them to 32.
    if ((entries_.size() + 1) * 2 > slots_.size())
        grow();
    const std::size_t slot = slotOf(name, hash);
    if (slots_[slot].entry != 0) {
        Entry& entry = entries_[slots_[slot].entry - 1];
        if (!entry.others)
            entry.others = std::make_unique<std::vector<void*>>();
        entry.others->push_back(value);
        return;
    }
    entries_.push_back({name, hash, value, nullptr});
    slots_[slot] = {hash, std::uint32_t(entries_.size())};
}

void NameIndex::freeSlot(std::size_t slot)
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (slot + 1) & mask; slots_[next].entry != 0; next = (next + 1) & mask) {
        // A slot stays where it is when its home lies after the freed slot, up to it
        // (along the run); otherwise it moves back into the freed slot.
        const std::size_t home = slots_[next].hash & mask;
        // With slot 3 freed and next at 5, a home of 4 stays and a home of 3 moves. The second
        // form serves runs that wrap: in 16 slots, with 14 freed and next at 1, home 15 stays and
        // home 14 moves.
        const bool staysBehind = slot <= next ? (slot < home && home <= next) : (slot < home || home <= next);
        if (!staysBehind) {
            slots_[slot] = slots_[next];
            slot = next;
        }
    }
    slots_[slot] = Slot();
}

void NameIndex::removeEntry(std::size_t slot, std::uint32_t entry)
{
    // Comes before the search for the last entry's slot, since closing the gap may move that slot.
    // The search in turn must precede the move of the entry, whose name it compares.
    freeSlot(slot);
    const std::uint32_t last = std::uint32_t(entries_.size() - 1);
    if (entry != last) {
        // The last entry takes the freed place; its slot is told so.
        const std::size_t lastSlot = slotOf(entries_[last].name, entries_[last].hash);
        entries_[entry] = std::move(entries_[last]);
        slots_[lastSlot].entry = entry + 1;
    }
    entries_.pop_back();
}

bool NameIndex::remove(void* value)
{
    // An index emptied at once (a closing document) is not searched for each value.
    if (entries_.empty())
        return false;
    lastFound_.store(0, std::memory_order_relaxed);
    const std::string_view name(nameOf(value));
    const std::size_t slot = slotOf(name, hashOf(name));
    if (slots_[slot].entry == 0)
        return false;
    const std::uint32_t place = slots_[slot].entry - 1;
    Entry& entry = entries_[place];
    std::vector<void*>* others = entry.others.get();
    if (entry.first != value) {
        if (!others)
            return false;
        const auto at = std::find(others->begin(), others->end(), value);
        if (at == others->end())
            return false;
        others->erase(at);
    } else if (others && !others->empty()) {
        // The oldest of the remaining values becomes the one that find answers; the entry and its
        // slot stay in place.
        entry.first = others->front();
        others->erase(others->begin());
    } else {
        removeEntry(slot, place);
    }
    ++removals_;
    return true;
}

void NameIndex::removeAll()
{
    lastFound_.store(0, std::memory_order_relaxed);
    entries_.clear();
    slots_.clear();
    // Goes up by one however many values were held.
    ++removals_;
}

void* NameIndex::find(const char* name) const
{
    const std::string_view key(name);
    const std::uint32_t last = lastFound_.load(std::memory_order_relaxed);
    // The name is compared again, so a hint set by another thread for a different name just leads
    // to the normal search.
    if (last != 0 && entries_[last - 1].name == key)
        return entries_[last - 1].first;
    const std::uint32_t place = entryOf(key);
    if (place == none)
        return nullptr;
    lastFound_.store(place + 1, std::memory_order_relaxed);
    return entries_[place].first;
}

std::int32_t NameIndex::countOf(const char* name) const
{
    const std::uint32_t place = entryOf(name);
    if (place == none)
        return 0;
    const std::vector<void*>* others = entries_[place].others.get();
    return 1 + (others ? std::int32_t(others->size()) : 0);
}

}  // namespace modelyard

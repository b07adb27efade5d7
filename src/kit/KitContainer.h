#pragma once
// KitContainer: the window library's keyed map, walked in ascending key order.

#include <cstddef>
#include <map>
#include <optional>

namespace modelyard {

// A map from key to value with a walking cursor. The cursor remembers a key, so
// removing entries while walking is safe: next() goes on after the key it left.
// The map owns nothing beyond its values; an owner of pointers deletes them.
template <class Key, class Value>
class KitContainer {
public:
    // False when the key is already present; the stored value stays.
    bool insert(const Key& key, const Value& value) { return entries_.emplace(key, value).second; }
    // The value, or none.
    const Value* find(const Key& key) const
    {
        auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second;
    }
    Value* find(const Key& key)
    {
        auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second;
    }
    bool contains(const Key& key) const { return entries_.count(key) != 0; }
    // False when the key was not present.
    bool remove(const Key& key) { return entries_.erase(key) != 0; }
    void clear()
    {
        entries_.clear();
        cursor_.reset();
    }
    std::size_t count() const { return entries_.size(); }

    // The entry with the smallest key, or none; moves the cursor there.
    Value* first() { return walkTo(entries_.begin()); }
    // The entry after the cursor's key, or none at the end.
    Value* next() { return cursor_ ? walkTo(entries_.upper_bound(*cursor_)) : nullptr; }
    // The key of the entry that first() or next() gave last.
    const Key* currentKey() const { return cursor_ ? &*cursor_ : nullptr; }

private:
    Value* walkTo(typename std::map<Key, Value>::iterator at)
    {
        if (at == entries_.end()) {
            cursor_.reset();
            return nullptr;
        }
        cursor_ = at->first;
        return &at->second;
    }

    std::map<Key, Value> entries_;
    std::optional<Key> cursor_;
};

}  // namespace modelyard

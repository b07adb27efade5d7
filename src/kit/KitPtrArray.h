#pragma once
// The window library's indexed arrays: KitArray and the bounded pointer array KitPtrArray.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace modelyard {

// An indexed array of values. Positions are 16-bit; 0xFFFF as a position means
// the end, so it holds at most 0xFFFE values. It owns its values only: pointers
// in it are not deleted.
template <class T>
class KitArray {
public:
    static constexpr std::uint16_t atEnd = 0xFFFF;
    static constexpr std::uint16_t maxCount = 0xFFFE;

    std::uint16_t count() const { return static_cast<std::uint16_t>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    // The value at a position; a default value beyond the end.
    T at(std::uint16_t position) const { return position < items_.size() ? items_[position] : T(); }
    void set(std::uint16_t position, const T& value)
    {
        if (position < items_.size())
            items_[position] = value;
    }
    // Inserts before the position; atEnd or a position beyond the end appends.
    // False, and nothing stored, when the array is full.
    bool insert(const T& value, std::uint16_t position = atEnd)
    {
        if (items_.size() >= maxCount)
            return false;
        std::size_t at = position < items_.size() ? position : items_.size();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), value);
        return true;
    }
    // Removes and returns the value at a position; a default value beyond the end.
    T removeAt(std::uint16_t position)
    {
        if (position >= items_.size())
            return T();
        T value = items_[position];
        items_.erase(items_.begin() + position);
        return value;
    }
    // The first position of the value, or atEnd.
    std::uint16_t positionOf(const T& value) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == value)
                return static_cast<std::uint16_t>(i);
        return atEnd;
    }
    void clear() { items_.clear(); }

private:
    std::vector<T> items_;
};

// An array of pointers that holds at most maxCount entries, used as an indexed
// array and as a stack (append pushes, last pops). It never deletes what it holds.
template <class T>
class KitPtrArray {
public:
    static constexpr std::uint16_t maxCount = 16368;
    static constexpr std::uint16_t atEnd = KitArray<T*>::atEnd;

    std::uint16_t count() const { return items_.count(); }
    bool isEmpty() const { return items_.isEmpty(); }
    bool isFull() const { return items_.count() >= maxCount; }
    T* at(std::uint16_t position) const { return items_.at(position); }

    // False, and nothing stored, when the array is full.
    bool append(T* item) { return insert(item, atEnd); }
    bool insert(T* item, std::uint16_t position)
    {
        return !isFull() && items_.insert(item, position);
    }
    // Removes the last pointer and returns it; none when empty.
    T* last() { return isEmpty() ? nullptr : items_.removeAt(static_cast<std::uint16_t>(count() - 1)); }
    T* removeAt(std::uint16_t position) { return items_.removeAt(position); }
    std::uint16_t positionOf(const T* item) const { return items_.positionOf(const_cast<T*>(item)); }
    void clear() { items_.clear(); }

private:
    KitArray<T*> items_;
};

}  // namespace modelyard

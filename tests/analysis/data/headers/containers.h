// Containers: templates, namespaces, specialisations and base lists with
// template arguments.
#pragma once

#include <cstddef>

namespace store {

template <typename T>
class Box {
public:
    // Being explicit, it keeps a plain T from turning into a Box unasked. The value is copied, so
    // the argument need not outlive the box.
    explicit Box(const T& value) : value_(value) {}
    // The reference points into the box and is valid only as long as the box is.
    const T& get() const { return value_; }

private:
    T value_;
};

template <typename K, typename V = int>
class Table : public Box<V> {
public:
    using Key = K;
    class Iterator {
    public:
        Iterator& operator++();
        bool operator!=(const Iterator& other) const;
    };
    Iterator begin();
    Iterator end();
    std::size_t size() const;
};

class Counter final {
public:
    // add() followed by add(4) makes the total 5.
    void add(int amount = 1) { total_ += amount; }
    int total() const { return total_; }

private:
    int total_ = 0;
};

namespace detail {

class Buffer {
    char bytes_[64];
    std::size_t used_ = 0;
};

}  // namespace detail

// Counter is a private base, so add() and total() cannot be called on a Registry from outside.
class Registry : public detail::Buffer, private Counter {
public:
    static Registry& instance();
    enum class Mode : int { open, closed };

private:
    Registry() = default;
    Mode mode_ = Mode::open;
};

}  // namespace store

extern "C" {
// The type is incomplete here, so it can be used only through pointers.
struct c_handle;
int open_handle(struct c_handle** handle);
}

class Global {
public:
    struct Entry {
        int key;
    };
    Entry first;
};

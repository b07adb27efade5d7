#pragma once
// Equal slots in 64 KiB blocks for the objects that a large model holds by the hundred
// thousand (list nodes, members), and the operator new and delete that take them.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace modelyard {

// Without a sanitizer only: under one, every object stays a heap block of its own, so
// that the checks see each one.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool poolsSlots = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool poolsSlots = false;
#else
inline constexpr bool poolsSlots = true;
#endif
#else
inline constexpr bool poolsSlots = true;
#endif

// Slots of one size, the free ones chained through their first word. Taking and giving
// back are a few instructions where the general heap spends much of a document's
// loading and closing on searching and merging blocks. The blocks go when the last
// slot goes, all but one, so that a lone object does not make and free a block each
// time. Model objects live on the one thread of the user interface.
template <std::size_t Size, std::size_t Align>
class SlotPool {
public:
    // None when no block could be made.
    void* take()
    {
        if (!free_ && !grow())
            return nullptr;
        Slot* slot = free_;
        free_ = slot->next;
        ++live_;
        return slot;
    }

    void give(void* block)
    {
        auto* slot = static_cast<Slot*>(block);
        slot->next = free_;
        free_ = slot;
        if (--live_ == 0 && blocks_.size() > 1) {
            blocks_.resize(1);
            free_ = nullptr;
            chain(blocks_.front().get());
        }
    }

private:
    union Slot {
        Slot* next;
        alignas(Align) unsigned char bytes[Size];
    };
    static constexpr std::size_t slotsPerBlock = 64 * 1024 / sizeof(Slot) > 0 ? 64 * 1024 / sizeof(Slot) : 1;

    bool grow()
    {
        std::unique_ptr<Slot[]> block(new (std::nothrow) Slot[slotsPerBlock]);
        if (!block)
            return false;
        chain(block.get());
        blocks_.push_back(std::move(block));
        return true;
    }

    // Puts every slot of the block on the free chain, the first one first.
    void chain(Slot* block)
    {
        for (std::size_t i = slotsPerBlock; i-- > 0;) {
            block[i].next = free_;
            free_ = &block[i];
        }
    }

    Slot* free_ = nullptr;
    std::size_t live_ = 0;
    std::vector<std::unique_ptr<Slot[]>> blocks_;
};

// The allocation of a class T whose objects take slots: T declares
//   static void* operator new(std::size_t size) { return PooledSlots<T>::take(size); }
//   static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<T>::give(block, size); }
// An object of a derived class, of another size, is a plain heap block (with a virtual
// destructor the size given back is the object's own).
template <class T>
class PooledSlots {
public:
    static void* take(std::size_t size)
    {
        if (void* block = takeOrNone(size))
            return block;
        throw std::bad_alloc();
    }

    static void* takeOrNone(std::size_t size) noexcept
    {
        if (poolsSlots && size == sizeof(T))
            return pool().take();
        return ::operator new(size, std::nothrow);
    }

    static void give(void* block, std::size_t size) noexcept
    {
        if (!block)
            return;
        if (poolsSlots && size == sizeof(T))
            pool().give(block);
        else
            ::operator delete(block);
    }

private:
    // Never destroyed: objects with static storage may go after any other static.
    static SlotPool<sizeof(T), alignof(T)>& pool()
    {
        static auto* slots = new SlotPool<sizeof(T), alignof(T)>;
        return *slots;
    }
};

}  // namespace modelyard

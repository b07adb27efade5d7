/*
 * Keeps a growable, zero-terminated text in one block of storage, and trims, copies and compares
 * texts. A text made with a size first records only its capacity; storage() makes the block when
 * something is to be written. Assigning and appending reserve room first, then move the bytes in
 * and set the terminator. Blocks come from two slot pools or the heap, chosen by capacity, so
 * buffer and capacity must stay paired through moves, growth and release. Where no memory is to be
 * had, the writers leave out the change instead of throwing.
 */
#include "foundation/DynString.h"

#include "foundation/FailedCheck.h"
#include "foundation/SlotPool.h"
#include "kit/KitString.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace modelyard {
namespace {

// Vertical tab and form feed do not count as blanks.
bool isBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Short texts (names, types, multiplicities, stamp names: most texts of a model) take
// slots of two sizes, longer ones plain heap blocks. Freed slots stay with their pool
// for the next short texts; a pool gives its blocks back when all its slots are free.
constexpr std::uint32_t shortSlot = 16;
constexpr std::uint32_t mediumSlot = 32;

// Made at first use, so a static text constructed in another source file can already take a slot
// during start-up.
SlotPool<shortSlot, 1>& shortSlots()
{
    static auto* pool = new SlotPool<shortSlot, 1>;  // never destroyed: static texts go last
    return *pool;
}

SlotPool<mediumSlot, 1>& mediumSlots()
{
    static auto* pool = new SlotPool<mediumSlot, 1>;
    return *pool;
}

}  // namespace

// With pooling on, capacities up to 16 take a short slot, 17 to 32 a medium one, and 33 or more a
// heap block. The heap branch answers null on failure, which callers must test.
char* CharBuffer::makeStorage(std::uint32_t capacity) noexcept
{
    if (poolsSlots && capacity <= shortSlot)
        return static_cast<char*>(shortSlots().take());
    if (poolsSlots && capacity <= mediumSlot)
        return static_cast<char*>(mediumSlots().take());
    return new (std::nothrow) char[capacity];
}

// The capacity must be the one given to makeStorage: it alone tells which pool, or the heap, the
// block goes back to.
void CharBuffer::freeStorage(char* storage, std::uint32_t capacity) noexcept
{
    if (poolsSlots && capacity <= shortSlot)
        shortSlots().give(storage);
    else if (poolsSlots && capacity <= mediumSlot)
        mediumSlots().give(storage);
    else
        delete[] storage;
}

CharBuffer::CharBuffer(std::uint32_t requested)
{
    std::uint32_t capacity = capacityFor(requested);
    buffer_ = makeStorage(capacity);
    // The sizes are recorded only once the block exists, so they never promise room that could not
    // be made.
    if (buffer_) {
        capacity_ = capacity;
        requestedSize_ = requested;
    }
}

CharBuffer::CharBuffer(CharBuffer&& other) noexcept
    : capacity_(std::exchange(other.capacity_, 0)),
      requestedSize_(std::exchange(other.requestedSize_, 0)),
      buffer_(std::exchange(other.buffer_, nullptr))
{
}

// Swaps instead of freeing: the other buffer leaves with this one's old block and its matching
// capacity. Moving onto itself changes nothing.
CharBuffer& CharBuffer::operator=(CharBuffer&& other) noexcept
{
    std::swap(capacity_, other.capacity_);
    std::swap(buffer_, other.buffer_);
    std::swap(requestedSize_, other.requestedSize_);
    return *this;
}

DynString::DynString(std::uint32_t requested) : CharBuffer(requested, Deferred{}) {}

// Takes over the source's requested size, or the text's own need where that is larger. An empty
// source copies nothing, so no block is made for it here.
DynString::DynString(const DynString& source)
    : DynString(std::max(source.requestedSize_, source.length() + 1))
{
    std::uint32_t count = source.length();
    if (count > 0) {
        if (char* to = storage())
            std::memcpy(to, source.chars(), count + 1);
    }
}

DynString::DynString(DynString&& source) noexcept : CharBuffer(std::move(source)) {}

DynString& DynString::operator=(const DynString& source)
{
    assign(source);
    return *this;
}

DynString& DynString::operator=(DynString&& source) noexcept
{
    CharBuffer::operator=(std::move(source));
    return *this;
}

DynString DynString::fromChars(const char* text)
{
    DynString result;
    result.assignChars(text);
    return result;
}

DynString DynString::fromBytes(const char* bytes, std::uint32_t count)
{
    DynString result(count + 1);
    if (count == 0)
        return result;
    if (char* to = result.storage()) {
        std::memcpy(to, bytes, count);
        to[count] = '\0';
    }
    return result;
}

DynString DynString::fromKitString(const KitString& text)
{
    return fromBytes(text.chars(), text.length());
}

// Moves the text to a larger block. On failure the old block, sizes and text stay as they were.
// The whole old capacity is copied, so the new one must not be smaller.
bool DynString::grow(std::uint32_t n)
{
    std::uint32_t newCapacity = capacityFor(n);
    char* grown = makeStorage(newCapacity);
    if (!grown) {
        MODELYARD_FAILED_CHECK();
        return false;
    }
    if (buffer_)
        std::memcpy(grown, buffer_, capacity_);
    else
        grown[0] = '\0';
    // Must come before capacity_ changes, since the old capacity selects where the old block is
    // returned.
    if (buffer_)
        freeStorage(buffer_, capacity_);
    buffer_ = grown;
    capacity_ = newCapacity;
    requestedSize_ = n;
    return true;
}

bool DynString::reserveExtra(std::uint32_t n, std::uint32_t extra)
{
    return reserve(n + extra);
}

// The requested size is passed on along with the text, so a copy gets the same room to grow.
void DynString::assign(const DynString& source)
{
    if (&source == this)
        return;
    std::uint32_t count = source.length();
    if (reserve(std::max(source.requestedSize_, count + 1)))
        copyIn(source.chars(), count);
}

void DynString::assignChars(const char* text)
{
    if (!text)
        text = "";
    assignBytes(text, static_cast<std::uint32_t>(std::strlen(text)));
}

void DynString::assignBytes(const char* bytes, std::uint32_t count)
{
    // A text inside the own buffer is shorter than the capacity, so reserve keeps
    // the storage and memmove handles the overlap.
    if (reserve(count + 1))
        copyIn(bytes, count);
}

// The text ends at the first zero byte within the given length, though room is reserved for the
// full length.
void DynString::assignKit(const KitString& text)
{
    if (reserve(std::uint32_t(text.length()) + 1))
        copyIn(text.chars(), static_cast<std::uint32_t>(strnlen(text.chars(), text.length())));
}

// The caller has reserved count + 1 bytes. Empty text goes through clear(), so a text without a
// block does not get one here.
void DynString::copyIn(const char* bytes, std::uint32_t count)
{
    if (count == 0) {
        clear();
        return;
    }
    if (char* to = buffer_ ? buffer_ : storage()) {
        std::memmove(to, bytes, count);
        to[count] = '\0';
    }
}

// Appends at `current`, the known text length, and answers the new length, or `current` if nothing
// was added. With current 5 and count 3 it reserves 10, fills 5 to 7, puts the zero at 8 and
// answers 8.
std::uint32_t DynString::appendAfter(std::uint32_t current, const char* bytes, std::uint32_t count)
{
    // Summed in 64 bits, so that huge lengths cannot wrap past the limit.
    if (std::uint64_t(current) + count + 2 >= appendLimit + 2)
        return current;
    // The added text may lie in the own storage, which reserve can move.
    bool inside = buffer_ && bytes >= buffer_ && bytes < buffer_ + capacity_;
    std::ptrdiff_t offset = inside ? bytes - buffer_ : 0;
    if (!reserve(current + count + 2) || count == 0)
        return current;
    // The old block may be gone by now; the offset finds the same bytes in the new one.
    if (inside)
        bytes = buffer_ + offset;
    char* to = buffer_ ? buffer_ : storage();
    if (!to)
        return current;
    std::memmove(to + current, bytes, count);
    to[current + count] = '\0';
    return current + count;
}

void DynString::appendChars(const char* text)
{
    if (text)
        appendBytes(text, static_cast<std::uint32_t>(std::strlen(text)));
}

void DynString::append(const DynString& other)
{
    appendBytes(other.chars(), other.length());
}

void DynString::appendKit(const KitString& text)
{
    appendBytes(text.chars(), text.length());
}

void DynString::appendChar(char c)
{
    appendCharAfter(length(), c);
}

std::uint32_t DynString::appendCharAfter(std::uint32_t current, char c)
{
    // Room for the character and its terminator, even when an earlier reserve
    // left the requested size below the text.
    std::uint32_t base = std::max(requestedSize_, current + 1);
    // At the largest 32-bit value, base + 1 would wrap to 0 and reserve nothing.
    if (base == 0xFFFFFFFFu || !reserve(base + 1))
        return current;
    char* to = buffer_ ? buffer_ : storage();
    if (!to)
        return current;
    to[current] = c;
    to[current + 1] = '\0';
    return current + 1;
}

// One character shared by all texts, standing in where there is no place to write. It is zeroed at
// each call, so an earlier stray write is not read back.
char& DynString::spareChar()
{
    static char spare;
    spare = '\0';
    return spare;
}

// The index is checked against the capacity, not the text length, so callers can write past the
// current end and set the terminator themselves.
char& DynString::charAt(std::int32_t i)
{
    if (i >= 0 && static_cast<std::uint32_t>(i) < capacity_) {
        if (char* to = storage())
            return to[i];
    }
    return spareChar();
}

// The writers that run most look at the buffer first and call this only for a text
// without storage yet.
char* DynString::storage()
{
    // No buffer but a capacity above 0 means the block is still to be made.
    if (buffer_ || capacity_ == 0)
        return buffer_;
    buffer_ = makeStorage(capacity_);
    if (!buffer_) {
        MODELYARD_FAILED_CHECK();
        // With the capacity at 0, later calls answer null at once and charAt falls back to the
        // spare character.
        capacity_ = 0;
        requestedSize_ = 0;
        return nullptr;
    }
    buffer_[0] = '\0';
    return buffer_;
}

char* DynString::writableChars()
{
    char* to = storage();
    return to ? to : &spareChar();
}

KitString DynString::toKitString() const
{
    return KitString(chars(), length());
}

bool DynString::equals(const DynString& other) const
{
    return std::strcmp(chars(), other.chars()) == 0;
}

// A null text compares as the empty one, here and in greaterThan.
bool DynString::lessThan(const char* text) const
{
    return std::strcmp(chars(), text ? text : "") < 0;
}

bool DynString::greaterThan(const char* text) const
{
    return std::strcmp(chars(), text ? text : "") > 0;
}

// The caller owns the copy and releases it with delete[]. Null gives null.
char* duplicateText(const char* text)
{
    if (!text)
        return nullptr;
    std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// The answer points into the given characters and has no terminator of its own; a text of blanks
// only gives an empty view.
std::string_view blankTrimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

void trimBlanks(char* text)
{
    if (!text)
        return;
    const std::string_view kept = blankTrimmed(text);
    // Source and destination overlap, hence memmove. For "  ab " the two kept characters move from
    // offset 2 to 0 and the zero goes to index 2.
    std::memmove(text, kept.data(), kept.size());
    text[kept.size()] = '\0';
}

void trimTrailingBlanks(char* text)
{
    if (!text)
        return;
    std::size_t count = std::strlen(text);
    std::size_t kept = count;
    while (kept > 0 && isBlank(text[kept - 1]))
        --kept;
    // Writes only when something is cut off.
    if (kept < count)
        text[kept] = '\0';
}

}  // namespace modelyard

#pragma once
// The program's growable, NUL-terminated 8-bit string and a few free text helpers.

#include "foundation/ObjectBase.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace modelyard {

class KitString;

// A sized character buffer: the storage layer beneath DynString. It has no virtual
// functions: a model holds millions of strings, and a table pointer in each would
// cost a third of their size. Nothing holds or deletes one through a base.
class CharBuffer {
public:
    explicit CharBuffer(std::uint32_t requested);
    ~CharBuffer()
    {
        if (buffer_)
            freeStorage(buffer_, capacity_);
    }
    CharBuffer(const CharBuffer&) = delete;
    CharBuffer& operator=(const CharBuffer&) = delete;

    // Requested size rounded down to a multiple of 4, plus 4; capped at 4294967295.
    static std::uint32_t capacityFor(std::uint32_t requested)
    {
        return requested > 4294967291u ? 4294967295u : (requested & ~3u) + 4;
    }

    std::uint32_t capacity() const { return capacity_; }
    std::uint32_t requestedSize() const { return requestedSize_; }

protected:
    // The capacity and requested size of the rule, the storage made only when first
    // written: until then the buffer is none and reads as the empty text.
    struct Deferred {};
    CharBuffer(std::uint32_t requested, Deferred) : capacity_(capacityFor(requested)), requestedSize_(requested) {}
    CharBuffer(CharBuffer&& other) noexcept;
    CharBuffer& operator=(CharBuffer&& other) noexcept;

    // Storage of a capacity, none when memory ran out; it goes back by its capacity.
    static char* makeStorage(std::uint32_t capacity) noexcept;
    static void freeStorage(char* storage, std::uint32_t capacity) noexcept;

    // Capacity 0 with no storage: there is none and none will be made.
    std::uint32_t capacity_ = 0;
    std::uint32_t requestedSize_ = 0;
    char* buffer_ = nullptr;
};

// The text is the NUL-terminated byte sequence at the start of the buffer; its
// length is always found by scanning. Capacity grows to the next multiple of 4
// above the request and never shrinks. Appending a text whose result would reach
// 65278 characters is refused silently; appending one character has no limit.
// An empty string holds no heap block until something is written into it: most
// texts of a model (comments, bodies, options) stay empty.
class DynString : public CharBuffer {
public:
    static constexpr std::uint32_t appendLimit = 65278;

    // Inline, as the few constructors below: a model item holds a dozen texts.
    DynString() : CharBuffer(1u, Deferred{}) {}
    DynString(const DynString& source);
    DynString(DynString&& source) noexcept;
    DynString& operator=(const DynString& source);
    DynString& operator=(DynString&& source) noexcept;

    static DynString fromChars(const char* text);
    // Copies exactly count bytes, embedded zeros included.
    static DynString fromBytes(const char* bytes, std::uint32_t count);
    // Copies exactly the string's length in bytes, embedded zeros included.
    static DynString fromKitString(const KitString& text);

    // Makes room for n bytes keeping the text. False when memory ran out; the
    // failed check is reported and nothing changes.
    bool reserve(std::uint32_t n)
    {
        if (capacity_ < n)
            return grow(n);
        requestedSize_ = n;
        return true;
    }
    bool reserveExtra(std::uint32_t n, std::uint32_t extra);

    void assign(const DynString& source);
    void assignChars(const char* text);
    // As assignChars of a text of count bytes without a zero among them: a text
    // built apart, whose length is known, is not scanned again.
    void assignBytes(const char* bytes, std::uint32_t count);
    // Copies up to the first zero byte.
    void assignKit(const KitString& text);

    void appendChars(const char* text);
    void append(const DynString& other);
    void appendKit(const KitString& text);
    void appendChar(char c);
    // The same after the current length, which must be length(); answers the length after it.
    std::uint32_t appendCharAfter(std::uint32_t current, char c);
    // As appendChars of a text of count bytes without a zero among them.
    void appendBytes(const char* bytes, std::uint32_t count) { appendAfter(length(), bytes, count); }
    // The same for a caller that knows the current length, which must be length():
    // a text grown a piece at a time is then not scanned for its end at each piece.
    // Answers the length after it, which is current when the text was refused.
    std::uint32_t appendAfter(std::uint32_t current, const char* bytes, std::uint32_t count);
    void clear()
    {
        if (buffer_)
            buffer_[0] = '\0';
    }

    // Most texts are empty: they are told without a scan.
    std::uint32_t length() const
    {
        return buffer_ && buffer_[0] != '\0' ? static_cast<std::uint32_t>(std::strlen(buffer_)) : 0;
    }
    // Writable access makes the storage.
    char* chars() { return buffer_ ? buffer_ : writableChars(); }
    const char* chars() const { return buffer_ ? buffer_ : ""; }
    // The byte at i when 0 <= i < capacity, else one shared spare character.
    char& charAt(std::int32_t i);

    KitString toKitString() const;

    bool equals(const DynString& other) const;
    bool differs(const DynString& other) const { return !equals(other); }
    bool lessThan(const char* text) const;
    bool greaterThan(const char* text) const;

private:
    explicit DynString(std::uint32_t requested);
    // reserve's slow path: new storage of the capacity for n bytes.
    bool grow(std::uint32_t n);
    static char& spareChar();
    // The storage, made now if it was deferred; none when it could not be made.
    char* storage();
    char* writableChars();
    // Makes the text the count bytes given (which may lie in the own storage).
    void copyIn(const char* bytes, std::uint32_t count);
};

// A new copy of the text (none gives none); the caller frees it with delete[].
char* duplicateText(const char* text);
// The text without its leading and trailing tabs, line feeds, carriage returns and spaces.
std::string_view blankTrimmed(std::string_view text);
// Removes those leading and trailing blanks in place.
void trimBlanks(char* text);
// Removes trailing blanks (the same four characters) in place.
void trimTrailingBlanks(char* text);

}  // namespace modelyard

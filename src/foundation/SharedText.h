#pragma once
// One stored copy of a text that many items carry, such as the names in their stamps.

#include "foundation/DynString.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace modelyard {

// An unchangeable text held once for all its holders and freed with the last of
// them. Equal texts share one copy; the empty text holds none. Model items are
// made and freed on the one thread of the user interface, so the count is plain.
class SharedText {
public:
    SharedText() = default;
    // The text up to its first zero byte.
    explicit SharedText(std::string_view text);
    explicit SharedText(const char* text) : SharedText(std::string_view(text ? text : "")) {}
    explicit SharedText(const DynString& text) : SharedText(text.chars()) {}
    SharedText(const SharedText& other) noexcept;
    SharedText(SharedText&& other) noexcept;
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    // Inline: a closing model lets go of millions of stamp names, nearly all of them
    // texts that others still hold.
    ~SharedText() { release(); }

    const DynString& text() const;
    const char* chars() const { return text().chars(); }
    // The text with its length, counted once when the text was first stored: the
    // model-file writer writes a stamp's names for every item. Never a null pointer.
    std::string_view view() const;
    bool equals(const DynString& other) const { return text().equals(other); }
    bool equals(std::string_view other) const;

    // The stored text and the count of its holders; only SharedText.cpp makes and
    // frees one.
    struct Entry {
        DynString text;
        // The text's length, so that a text given by its length compares without a scan.
        std::uint32_t length = 0;
        std::uint32_t holders = 0;

        bool holds(std::string_view other) const
        {
            return length == other.size() && std::memcmp(text.chars(), other.data(), length) == 0;
        }
    };

private:
    void release() noexcept
    {
        Entry* entry = entry_;
        entry_ = nullptr;
        if (entry && --entry->holders == 0)
            forget(entry);
    }
    // Frees an entry of no holders.
    static void forget(Entry* entry) noexcept;

    Entry* entry_ = nullptr;
};

}  // namespace modelyard

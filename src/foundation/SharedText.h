#pragma once
// One stored copy of a text that many items carry, such as the names in their stamps.

#include "foundation/DynString.h"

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
    ~SharedText();

    const DynString& text() const;
    const char* chars() const { return text().chars(); }
    // The text with its length, counted once when the text was first stored: the
    // model-file writer writes a stamp's names for every item. Never a null pointer.
    std::string_view view() const;
    bool equals(const DynString& other) const { return text().equals(other); }
    bool equals(std::string_view other) const;

    // The stored text and the count of its holders, known only to SharedText.cpp.
    struct Entry;

private:
    void release() noexcept;

    Entry* entry_ = nullptr;
};

}  // namespace modelyard

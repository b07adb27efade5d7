#pragma once
// The window library's string: 8-bit text with a 16-bit length.

#include <cstdint>
#include <string>
#include <string_view>

namespace modelyard {

// Bytes (Windows-1252 text as it stands in the program's files) with a 16-bit
// length; embedded zero bytes are allowed and a zero byte always follows the text.
// In positions and lengths, 0xFFFF means "to the end" as an argument and
// "not found" as a result, so the longest text is 0xFFFE bytes.
class KitString {
public:
    static constexpr std::uint16_t npos = 0xFFFF;
    static constexpr std::uint16_t maxLength = 0xFFFE;

    KitString() = default;
    KitString(const char* text);  // NOLINT: a C text converts as the library's string does
    KitString(const char* bytes, std::size_t count);
    explicit KitString(std::string_view bytes);

    std::uint16_t length() const { return static_cast<std::uint16_t>(text_.size()); }
    // The characters; a zero byte stands at position length().
    const char* chars() const { return text_.c_str(); }
    bool isEmpty() const { return text_.empty(); }
    std::string_view view() const { return text_; }

    // Appends as much as fits below the length limit.
    KitString& append(const KitString& other);
    KitString& append(const char* text);

    friend bool operator==(const KitString& a, const KitString& b) { return a.text_ == b.text_; }

private:
    void assignBytes(const char* bytes, std::size_t count);

    std::string text_;
};

// Builds a new string: a followed by b.
KitString kitConcat(const KitString& a, const KitString& b);

}  // namespace modelyard

#pragma once
// The window library's string: 8-bit text with a 16-bit length.

#include <cstdint>
#include <string>
#include <string_view>

namespace modelyard {

// The line-end forms of the application-wide setting; none leaves text as it is.
enum class KitLineEnd : std::uint8_t { crLf = 0, lf = 1, none = 2 };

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

    // Decimal text of a number.
    static KitString fromNumber(std::int64_t value);

    std::uint16_t length() const { return static_cast<std::uint16_t>(text_.size()); }
    // The characters; a zero byte stands at position length().
    const char* chars() const { return text_.c_str(); }
    bool isEmpty() const { return text_.empty(); }
    std::string_view view() const { return text_; }

    // Appends as much as fits below the length limit.
    KitString& append(const KitString& other);
    KitString& append(const char* text);
    KitString& append(char c);

    // count bytes from pos (npos: to the end); positions beyond the end give "".
    KitString substring(std::uint16_t pos, std::uint16_t count = npos) const;
    // The first position at or after from where the text occurs, or npos. An
    // empty needle is found at from when from lies within the text.
    std::uint16_t find(const KitString& needle, std::uint16_t from = 0) const;
    std::uint16_t find(char c, std::uint16_t from = 0) const;

    // Case conversion of the Windows-1252 letters (a-z and the accented ones).
    KitString toUpper() const;
    KitString toLower() const;
    static char upperChar(char c);
    static char lowerChar(char c);
    // 0 to 15 for a hexadecimal digit, -1 for any other character.
    static int hexDigitValue(char c);

    // Three-way comparisons (-1, 0, 1) over the whole length: byte values, and
    // byte values after lower-casing.
    int compare(const KitString& other) const;
    int compareNoCase(const KitString& other) const;

    // True for a non-empty text of digits only.
    bool isNumber() const;
    // The leading decimal number: leading blanks, an optional sign, digits; 0
    // without digits. Values beyond the 32-bit range stop at its bounds.
    std::int32_t toInt32() const;

    // Fields separated by one character: "a$b$" has three tokens "a", "b", "";
    // the empty text has none.
    std::uint16_t tokenCount(char separator) const;
    // The token at an index, "" beyond the last.
    KitString token(std::uint16_t index, char separator) const;

    // Every CR LF, lone CR and lone LF becomes the given form.
    KitString withLineEnds(KitLineEnd form) const;

    friend bool operator==(const KitString& a, const KitString& b) { return a.text_ == b.text_; }

private:
    void assignBytes(const char* bytes, std::size_t count);

    std::string text_;
};

// Builds a new string: a followed by b.
KitString kitConcat(const KitString& a, const KitString& b);

// A copy of the library's one fixed string, the empty text.
KitString kitStaticStringCopy();

}  // namespace modelyard

/*
 * Implements the string on a std::string whose size never exceeds maxLength. Constructors cut
 * their input in assignBytes and the append functions stop at the limit, which is why lengths and
 * positions can be narrowed to 16 bits without loss. Functions that derive a text build a new
 * KitString and leave the original alone. Case conversion works byte by byte through two mapping
 * functions that do not depend on the locale.
 */
#include "kit/KitString.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace modelyard {
namespace {

// Upper-case partner of every Windows-1252 byte; bytes without one map to themselves.
unsigned char upperOf(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: break;
    }
    // The accented small letters lie 32 above their capitals, so 0xE4 becomes 0xC4. 0xF7 is the
    // division sign and not a letter, and 0xDF, the sharp s, stays as it is because it lies below
    // the range.
    if (c >= 0xE0 && c != 0xF7)
        return static_cast<unsigned char>(c - 32);
    return c;
}

unsigned char lowerOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: break;
    }
    // The mirror of the range in upperOf: 0xD7 is the multiplication sign, and 0xDF is left out
    // because it is already a small letter.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    return c;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

KitString::KitString(const char* text)
{
    if (text)
        assignBytes(text, std::strlen(text));
}

KitString::KitString(const char* bytes, std::size_t count)
{
    if (bytes)
        assignBytes(bytes, count);
}

KitString::KitString(std::string_view bytes)
{
    assignBytes(bytes.data(), bytes.size());
}

KitString KitString::fromNumber(std::int64_t value)
{
    // The longest result, the smallest 64-bit number, has 20 characters with its sign, so to_chars
    // cannot run out of room.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return KitString(digits, static_cast<std::size_t>(result.ptr - digits));
}

void KitString::assignBytes(const char* bytes, std::size_t count)
{
    // Longer input is cut without notice to its first 0xFFFE bytes.
    text_.assign(bytes, std::min<std::size_t>(count, maxLength));
}

KitString& KitString::append(const KitString& other)
{
    // The subtraction cannot wrap below zero, since text_ is never longer than maxLength.
    std::size_t room = maxLength - text_.size();
    text_.append(other.text_, 0, std::min(room, other.text_.size()));
    return *this;
}

KitString& KitString::append(const char* text)
{
    // Going through a KitString makes a null pointer append nothing.
    return append(KitString(text));
}

KitString& KitString::append(char c)
{
    if (text_.size() < maxLength)
        text_.push_back(c);
    return *this;
}

KitString KitString::substring(std::uint16_t pos, std::uint16_t count) const
{
    if (pos >= text_.size())
        return KitString();
    return KitString(std::string_view(text_).substr(pos, count == npos ? std::string::npos : count));
}

std::uint16_t KitString::find(const KitString& needle, std::uint16_t from) const
{
    // A start equal to the length is allowed, so an empty needle is found at the very end: in
    // "abc" from 3 the result is 3.
    if (from > text_.size())
        return npos;
    std::size_t at = text_.find(needle.text_, from);
    return at == std::string::npos ? npos : static_cast<std::uint16_t>(at);
}

std::uint16_t KitString::find(char c, std::uint16_t from) const
{
    return find(KitString(&c, 1), from);
}

char KitString::upperChar(char c)
{
    return static_cast<char>(upperOf(static_cast<unsigned char>(c)));
}

char KitString::lowerChar(char c)
{
    return static_cast<char>(lowerOf(static_cast<unsigned char>(c)));
}

int KitString::hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

KitString KitString::toUpper() const
{
    KitString result(*this);
    // The mapping keeps one byte for one byte, so the length does not change.
    std::transform(result.text_.begin(), result.text_.end(), result.text_.begin(), upperChar);
    return result;
}

KitString KitString::toLower() const
{
    KitString result(*this);
    std::transform(result.text_.begin(), result.text_.end(), result.text_.begin(), lowerChar);
    return result;
}

int KitString::compare(const KitString& other) const
{
    // std::string compares chars as unsigned bytes through char_traits<char>.
    return sign(text_.compare(other.text_));
}

int KitString::compareNoCase(const KitString& other) const
{
    // Both sides are lowered, which also decides the order against characters between the two
    // cases: '_' (0x5F) sorts before "A", because "A" is compared as 'a' (0x61).
    return toLower().compare(other.toLower());
}

bool KitString::isNumber() const
{
    return !text_.empty() && std::all_of(text_.begin(), text_.end(), isDigit);
}

std::int32_t KitString::toInt32() const
{
    std::size_t i = 0;
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t'))
        ++i;
    bool negative = i < text_.size() && text_[i] == '-';
    if (i < text_.size() && (text_[i] == '-' || text_[i] == '+'))
        ++i;
    std::int64_t value = 0;
    // The limit is 2147483648, one more than the largest 32-bit value, because the negative side
    // reaches that far.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    // Capping at each digit keeps value * 10 far inside 64 bits, however many digits follow. Once
    // the limit is reached, further digits leave it there.
    for (; i < text_.size() && isDigit(text_[i]); ++i)
        value = std::min(limit, value * 10 + (text_[i] - '0'));
    // The capped value negates to exactly -2147483648, while a positive one is lowered by one more
    // to 2147483647.
    if (negative)
        return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, limit - 1));
}

std::uint16_t KitString::tokenCount(char separator) const
{
    if (text_.empty())
        return 0;
    // One more token than separators, so "a$b$" counts 2 + 1 = 3. Even a text made only of
    // separators gives 0xFFFF at most, which still fits.
    return static_cast<std::uint16_t>(std::count(text_.begin(), text_.end(), separator) + 1);
}

KitString KitString::token(std::uint16_t index, char separator) const
{
    std::size_t start = 0;
    // Each round moves start just past the next separator. For index 2 of "a$b$" it goes from 0 to
    // 2 to 4, the end of the text, and the token is empty; index 3 finds no further separator.
    for (std::uint16_t i = 0; i < index; ++i) {
        start = text_.find(separator, start);
        if (start == std::string::npos)
            return KitString();
        ++start;
    }
    std::size_t end = text_.find(separator, start);
    return KitString(std::string_view(text_).substr(start, end == std::string::npos ? end : end - start));
}

KitString KitString::withLineEnds(KitLineEnd form) const
{
    if (form == KitLineEnd::none)
        return *this;
    const char* lineEnd = form == KitLineEnd::crLf ? "\r\n" : "\n";
    KitString result;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (c == '\r' || c == '\n') {
            // The LF of a pair is skipped here so that CR LF gives one line end and not two. LF CR
            // still counts as two.
            if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n')
                ++i;
            // Turning LF into CR LF can lengthen the text; append drops what goes beyond the
            // length limit.
            result.append(lineEnd);
        } else {
            result.append(c);
        }
    }
    return result;
}

KitString kitConcat(const KitString& a, const KitString& b)
{
    KitString result(a);
    result.append(b);
    return result;
}

KitString kitStaticStringCopy()
{
    static const KitString empty;
    return empty;
}

}  // namespace modelyard

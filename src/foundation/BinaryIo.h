#pragma once
// The little-endian field forms of the program's binary files: int32, int16, byte,
// flag and string (int32 length counting the terminator, the characters, the zero).

#include "foundation/DynString.h"
#include "foundation/FileStream.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace modelyard {

class KitString;

namespace binary_detail {
// The little-endian value of byteCount (2 or 4) bytes in memory: on a little-endian
// machine one load.
template <int byteCount>
inline std::uint32_t littleEndianValue(const void* at)
{
    using Field = std::conditional_t<byteCount == 2, std::uint16_t, std::uint32_t>;
    static_assert(sizeof(Field) == byteCount);
    if constexpr (std::endian::native == std::endian::little) {
        Field value;
        std::memcpy(&value, at, byteCount);
        return value;
    } else {
        const auto* bytes = static_cast<const unsigned char*>(at);
        std::uint32_t value = 0;
        for (int i = 0; i < byteCount; ++i)
            value |= std::uint32_t(bytes[i]) << (8 * i);
        return value;
    }
}

// The little-endian value of the next byteCount bytes; what the file lacks reads as 0.
// Inline: a model file is mostly such fields, read from the stream's buffer.
template <int byteCount>
inline std::uint32_t readLittleEndian(FileStream& stream)
{
    if (const char* at = stream.peek(byteCount)) {
        stream.skip(byteCount);
        return littleEndianValue<byteCount>(at);
    }
    unsigned char bytes[byteCount] = {};
    stream.readSome(bytes, byteCount);
    return littleEndianValue<byteCount>(bytes);
}

// A fixed count, so that the buffered copy is one store.
template <int byteCount>
inline void writeLittleEndian(FileStream& stream, std::uint32_t value)
{
    unsigned char bytes[byteCount];
    for (int i = 0; i < byteCount; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    stream.writeAll(bytes, byteCount);
}

// The little-endian value of four bytes in memory.
inline std::uint32_t unpackInt32(const char* at)
{
    return littleEndianValue<4>(at);
}

// The record of the empty text: length 1 and the terminator.
inline constexpr unsigned char emptyStringForm[5] = {1, 0, 0, 0, 0};

// Whether the text.size() + 5 bytes in memory are the string record of exactly the
// text (which has no zero byte) and its terminator.
inline bool holdsStringForm(const char* at, std::string_view text)
{
    return unpackInt32(at) == text.size() + 1 && at[text.size() + 4] == '\0' &&
           (text.empty() || std::memcmp(at + 4, text.data(), text.size()) == 0);
}

// A string record of the characters given; it goes straight into the stream's buffer
// while that has room, which is the case for almost every record of a model file.
void writeStringFormSlowly(FileStream& stream, const char* chars, std::uint32_t length);
inline void writeStringForm(FileStream& stream, const char* chars, std::uint32_t length)
{
    const std::size_t formLength = std::size_t(length) + 5;
    if (char* space = stream.writeSpace(formLength)) [[likely]] {
        const std::uint32_t stored = length + 1;
        for (int i = 0; i < 4; ++i)
            space[i] = static_cast<char>(stored >> (8 * i));
        std::memcpy(space + 4, chars, length);
        space[formLength - 1] = '\0';
        stream.wrote(formLength);
        return;
    }
    writeStringFormSlowly(stream, chars, length);
}

// binReadString for every record but a buffered empty one.
void readStringForm(FileStream& stream, DynString& text);
}  // namespace binary_detail

inline void binWriteInt32(FileStream& stream, std::int32_t value)
{
    binary_detail::writeLittleEndian<4>(stream, static_cast<std::uint32_t>(value));
}
// The low 16 bits.
inline void binWriteInt16(FileStream& stream, std::int32_t value)
{
    binary_detail::writeLittleEndian<2>(stream, static_cast<std::uint32_t>(value));
}
void binWriteByte(FileStream& stream, std::uint8_t value);
// The flag's low 8 bits as an int16.
inline void binWriteBool16(FileStream& stream, std::uint8_t flag)
{
    binWriteInt16(stream, flag);
}
std::size_t binWriteBytes(FileStream& stream, const void* bytes, std::size_t count);
// The characters only: no length, no terminator.
void binWriteText(FileStream& stream, const char* text);
// Inline for the empty text, which most fields of a model hold.
inline void binWriteString(FileStream& stream, const DynString& text)
{
    if (const std::uint32_t length = text.length())
        binary_detail::writeStringForm(stream, text.chars(), length);
    else
        stream.writeAll(binary_detail::emptyStringForm, sizeof binary_detail::emptyStringForm);
}
// A text whose length is known, without a scan.
inline void binWriteView(FileStream& stream, std::string_view text)
{
    binary_detail::writeStringForm(stream, text.data(), static_cast<std::uint32_t>(text.size()));
}
void binWriteKitString(FileStream& stream, const KitString& text);
void binWriteChars(FileStream& stream, const char* text);

// The readers start from 0 and keep the bytes that could be read: at the end of the
// file a value reads as 0. A short read marks the stream failed.
inline void binReadInt32(FileStream& stream, std::int32_t& value)
{
    value = static_cast<std::int32_t>(binary_detail::readLittleEndian<4>(stream));
}
// Sign-extended; also answers the value.
inline std::int32_t binReadInt16(FileStream& stream, std::int32_t& value)
{
    value = static_cast<std::int16_t>(binary_detail::readLittleEndian<2>(stream));
    return value;
}
// Leaves the destination unchanged at the end of the file; answers the count read.
int binReadByte(FileStream& stream, std::uint8_t& value);
inline void binReadBool16(FileStream& stream, std::uint8_t& flag)
{
    flag = static_cast<std::uint8_t>(binary_detail::readLittleEndian<2>(stream) & 0xFF);
}
// A length of 0 gives the empty text. A length below 0 or beyond the end of the file
// is a bad read: the text becomes empty and the stream is marked failed. Inline for
// the empty record, which most fields of a model file hold.
inline void binReadString(FileStream& stream, DynString& text)
{
    constexpr std::size_t emptyLength = sizeof binary_detail::emptyStringForm;
    const char* at = stream.peek(emptyLength);
    // Reserving the terminator and the record's byte as the general reader does.
    if (at && std::memcmp(at, binary_detail::emptyStringForm, emptyLength) == 0 && text.reserve(2)) {
        stream.skip(emptyLength);
        text.clear();
        return;
    }
    binary_detail::readStringForm(stream, text);
}
// Moves past the next string record when it holds exactly the text (which has no zero
// byte) and its terminator and lies whole in the stream's buffer; otherwise moves
// nothing and answers false.
inline bool binSkipStringIf(FileStream& stream, std::string_view text)
{
    const std::size_t formLength = text.size() + 5;
    const char* at = stream.peek(formLength);
    if (!at || !binary_detail::holdsStringForm(at, text))
        return false;
    stream.skip(formLength);
    return true;
}
// The text of a string record as binReadString reads it, without a copy while the
// record lies whole in the stream's buffer (valid until the stream reads again);
// otherwise read into the spare text, which the answer then shows.
std::string_view binReadStringInPlace(FileStream& stream, DynString& spare);
void binReadKitString(FileStream& stream, KitString& text);
// The same readers answering the value, for records read field by field.
DynString binReadText(FileStream& stream);
inline std::uint8_t binReadFlag(FileStream& stream)
{
    std::uint8_t flag = 0;
    binReadBool16(stream, flag);
    return flag;
}
// Reads the whole record and keeps what fits the buffer with its terminator.
void binReadCharsInto(FileStream& stream, char* buffer, std::size_t capacity);

}  // namespace modelyard

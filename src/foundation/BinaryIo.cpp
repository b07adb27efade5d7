#include "foundation/BinaryIo.h"

#include "foundation/DynString.h"
#include "foundation/FileStream.h"
#include "kit/KitString.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace modelyard {
namespace {

// Reads the length of a string record and checks it against the file; answers -1
// for a length that cannot be true, having marked the stream.
std::int64_t readStringLength(FileStream& stream)
{
    std::int32_t length = 0;
    binReadInt32(stream, length);
    if (length < 0 || !stream.holds(length)) {
        stream.markFailed();
        return -1;
    }
    return length;
}

}  // namespace

namespace binary_detail {

void writeStringFormSlowly(FileStream& stream, const char* chars, std::uint32_t length)
{
    if (length == 0) {
        stream.writeAll(emptyStringForm, sizeof emptyStringForm);
        return;
    }
    binWriteInt32(stream, static_cast<std::int32_t>(length + 1));
    stream.writeAll(chars, length);
    binWriteByte(stream, 0);
}

}  // namespace binary_detail

void binWriteByte(FileStream& stream, std::uint8_t value)
{
    stream.writeAll(&value, 1);
}

std::size_t binWriteBytes(FileStream& stream, const void* bytes, std::size_t count)
{
    std::int64_t start = stream.position();
    stream.writeAll(bytes, count);
    return static_cast<std::size_t>(stream.position() - start);
}

void binWriteText(FileStream& stream, const char* text)
{
    if (text)
        stream.writeAll(text, std::strlen(text));
}

void binWriteKitString(FileStream& stream, const KitString& text)
{
    binary_detail::writeStringForm(stream, text.chars(), text.length());
}

void binWriteChars(FileStream& stream, const char* text)
{
    if (!text)
        text = "";
    binary_detail::writeStringForm(stream, text, static_cast<std::uint32_t>(std::strlen(text)));
}

int binReadByte(FileStream& stream, std::uint8_t& value)
{
    std::uint8_t byte = 0;
    if (stream.readSome(&byte, 1) != 1)
        return 0;
    value = byte;
    return 1;
}

void binary_detail::readStringForm(FileStream& stream, DynString& text)
{
    // Most records lie whole in the stream's buffer: they are taken from there in one copy.
    std::int64_t length = -1;
    const char* at = stream.peek(4);
    if (at) {
        length = static_cast<std::int32_t>(binary_detail::unpackInt32(at));
        at = length >= 0 ? stream.peek(std::size_t(length) + 4) : nullptr;
    }
    const bool buffered = at != nullptr;
    if (buffered)
        stream.skip(4);
    else
        length = readStringLength(stream);
    if (length <= 0) {
        text.clear();
        return;
    }
    auto n = static_cast<std::uint32_t>(length);
    // One byte more than the record, so that a record without its own terminator
    // still ends inside the storage, whatever capacity the text already had.
    if (!text.reserve(n + 1)) {
        stream.markFailed();
        text.clear();
        return;
    }
    if (n == 1) {
        // Most texts of a file are empty: reading them must not make storage.
        char only = '\0';
        stream.readSome(&only, 1);
        text.clear();
        if (only != '\0') {
            text.charAt(0) = only;
            text.charAt(1) = '\0';
        }
        return;
    }
    char* to = text.chars();
    // A storage that could not be made leaves the capacity at 0: nothing is copied then.
    if (text.capacity() <= n) {
        stream.markFailed();
        text.clear();
        return;
    }
    std::size_t got = buffered ? n : stream.readSome(to, n);
    if (buffered) {
        std::memcpy(to, at + 4, n);
        stream.skip(n);
    }
    to[got] = '\0';
}

std::string_view binReadStringInPlace(FileStream& stream, DynString& spare)
{
    if (const char* at = stream.peek(4)) {
        const auto length = static_cast<std::int32_t>(binary_detail::unpackInt32(at));
        if (length > 0 && (at = stream.peek(std::size_t(length) + 4))) {
            stream.skip(std::size_t(length) + 4);
            // The text ends at its first zero byte, as in a DynString read from the record.
            return {at + 4, strnlen(at + 4, std::size_t(length))};
        }
    }
    binReadString(stream, spare);
    return {spare.chars(), spare.length()};
}

DynString binReadText(FileStream& stream)
{
    DynString text;
    binReadString(stream, text);
    return text;
}

void binReadKitString(FileStream& stream, KitString& text)
{
    std::int64_t length = readStringLength(stream);
    if (length <= 0) {
        text = KitString();
        return;
    }
    std::vector<char> bytes(static_cast<std::size_t>(length) + 1, '\0');
    stream.readSome(bytes.data(), static_cast<std::size_t>(length));
    text = KitString(bytes.data());
}

void binReadCharsInto(FileStream& stream, char* buffer, std::size_t capacity)
{
    std::int64_t length = readStringLength(stream);
    if (!buffer || capacity == 0) {
        if (length > 0)
            stream.seekBy(length);
        return;
    }
    buffer[0] = '\0';
    if (length <= 0)
        return;
    std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(length), capacity - 1);
    std::size_t got = stream.readSome(buffer, kept);
    buffer[got] = '\0';
    if (static_cast<std::int64_t>(kept) < length)
        stream.seekBy(length - static_cast<std::int64_t>(kept));
}

}  // namespace modelyard

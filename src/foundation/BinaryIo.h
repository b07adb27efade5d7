#pragma once
// The little-endian field forms of the program's binary files: int32, int16, byte,
// flag and string (int32 length counting the terminator, the characters, the zero).

#include <cstddef>
#include <cstdint>

namespace modelyard {

class DynString;
class FileStream;
class KitString;

void binWriteInt32(FileStream& stream, std::int32_t value);
// The low 16 bits.
void binWriteInt16(FileStream& stream, std::int32_t value);
void binWriteByte(FileStream& stream, std::uint8_t value);
// The flag's low 8 bits as an int16.
void binWriteBool16(FileStream& stream, std::uint8_t flag);
std::size_t binWriteBytes(FileStream& stream, const void* bytes, std::size_t count);
// The characters only: no length, no terminator.
void binWriteText(FileStream& stream, const char* text);
void binWriteString(FileStream& stream, const DynString& text);
void binWriteKitString(FileStream& stream, const KitString& text);
void binWriteChars(FileStream& stream, const char* text);

// The readers start from 0 and keep the bytes that could be read: at the end of the
// file a value reads as 0. A short read marks the stream failed.
void binReadInt32(FileStream& stream, std::int32_t& value);
// Sign-extended; also answers the value.
std::int32_t binReadInt16(FileStream& stream, std::int32_t& value);
// Leaves the destination unchanged at the end of the file; answers the count read.
int binReadByte(FileStream& stream, std::uint8_t& value);
void binReadBool16(FileStream& stream, std::uint8_t& flag);
// A length of 0 gives the empty text. A length below 0 or beyond the end of the file
// is a bad read: the text becomes empty and the stream is marked failed.
void binReadString(FileStream& stream, DynString& text);
void binReadKitString(FileStream& stream, KitString& text);
// The same readers answering the value, for records read field by field.
DynString binReadText(FileStream& stream);
std::uint8_t binReadFlag(FileStream& stream);
// Reads the whole record and keeps what fits the buffer with its terminator.
void binReadCharsInto(FileStream& stream, char* buffer, std::size_t capacity);

}  // namespace modelyard

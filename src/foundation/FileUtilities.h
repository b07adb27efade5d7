#pragma once
// File helpers shared by the document, generation and report code: opening, sizes,
// text lines with their own line ends, whole files and block copies.

#include "foundation/FileStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace modelyard {

class KitString;

// Creates or empties the file for writing; none when it cannot be opened.
std::unique_ptr<FileStream> openFileForWrite(const char* name);
std::unique_ptr<FileStream> openFileShared(const char* name, FileAccess access, FileSharing sharing);
// -1 for none, 1 when the close failed, else 0.
int closeFile(FileStream* stream);
std::int64_t fileLength(const FileStream& stream);
// The file can be opened for reading.
bool fileExists(const char* name);
// Seconds since 1 January 1970; 0 when the file's status cannot be read.
std::int64_t fileModifiedTime(const char* name);

// One line into a buffer of count + 1 bytes: a line feed is stored and ends the
// line; end of file or a zero byte ends it; the end-of-file mark 26 is skipped (it
// still uses up one of the count); everything else, carriage returns included, is
// stored. None when nothing was stored.
char* readRawLine(char* buffer, int count, FileStream& stream);
// As readRawLine, but tabs become blanks, carriage returns and the mark 26 are
// dropped and the line feed is not stored. None only at an immediate end of file.
char* readTextLine(char* buffer, int count, FileStream& stream);
// Each line feed as carriage return + line feed; carriage returns of the text left out.
void writeTextCrLf(const char* text, FileStream& stream);
// writeTextCrLf, then a line end.
void writeTextLine(const char* text, FileStream& stream);
void writeChar(char c, FileStream& stream);
// Writes the text with its line ends in the application's form (none: unchanged);
// answers the text's length when everything was written, else 0.
std::uint16_t writeKitText(FileStream& stream, const KitString& text);
// The same for a text of any length; true when all of it was written.
bool writeKitBytes(FileStream& stream, const char* bytes, std::size_t count);
// printf-style formatting (the format is the program's own, never a user text),
// then writeKitText; answers what writeKitText answers.
std::uint16_t writeFormattedText(FileStream& stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The whole file with a zero byte after it; none when it cannot be opened or holds
// 65535 bytes or more.
std::unique_ptr<char[]> readWholeFile(const char* name);
// Up to n bytes and a zero byte after them; answers the count read.
std::size_t readBytesTerminated(FileStream& stream, char* buffer, std::size_t n);
// Copies the whole content of an open stream into a new file in blocks of 30000
// bytes: 0 on success, 14 on any failure, in which case no partial copy is left.
int copyFileBlocks(FileStream* source, const char* destination);

// At most size - 1 characters and a terminator; nothing without a buffer or text.
char* copyBounded(char* buffer, const char* text, std::size_t size);
// The last full stop that lies after every backslash, colon and slash, or the
// terminating zero; none for none.
const char* extensionOf(const char* name);
// The first full stop, or none.
const char* findDot(const char* text);

}  // namespace modelyard

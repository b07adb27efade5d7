/*
 * Moves text and bytes between memory and FileStream objects, and picks apart file names. Two line
 * policies meet here: the plain text writers end lines with CR LF, while the Kit writers follow
 * the form set in the running application. Formatted text passes through a KitString to the Kit
 * byte writer, which does the conversion and checks the result by stream position. Streams opened
 * here belong to the caller through unique_ptr, whereas functions given a stream leave its
 * ownership alone. No state is kept between calls.
 */
#include "foundation/FileUtilities.h"
#include "foundation/FilePaths.h"

#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace modelyard {
namespace {

constexpr int endOfFileMark = 26;
constexpr std::size_t copyBlockSize = 30000;

// The line reader behind readRawLine and readTextLine.
char* readLine(char* buffer, int count, FileStream& stream, bool asText)
{
    int stored = 0;
    bool anyRead = false;
    // The count limits the characters taken from the stream, not those stored, so the terminator
    // always fits in count + 1 bytes. With count 2, the text line "A", CR, LF gives "A" and leaves
    // the LF to the next call, which then answers an empty line.
    for (int i = 0; i < count; ++i) {
        int c = stream.getChar();
        if (c < 0)
            break;
        anyRead = true;
        if (c == 0)
            break;
        if (c == '\n') {
            if (!asText)
                buffer[stored++] = '\n';
            break;
        }
        if (c == endOfFileMark || (asText && c == '\r'))
            continue;
        buffer[stored++] = (asText && c == '\t') ? ' ' : static_cast<char>(c);
    }
    buffer[stored] = '\0';
    // A blank text line must come back as an empty string, not null, or a reading loop would stop
    // at it.
    if (asText)
        return anyRead ? buffer : nullptr;
    // Null does not prove end of file here: a line that starts with a zero byte also stores
    // nothing, though the stream has moved on.
    return stored > 0 ? buffer : nullptr;
}

// Only a regular file is removed: a copy onto a device must not delete the device.
void removePartialCopy(const char* destination)
{
    KitFileEntry file{KitString(destination)};
    if (file.isFile())
        file.remove();
}

}  // namespace

std::unique_ptr<FileStream> openFileForWrite(const char* name)
{
    return openFileShared(name, FileAccess::write, FileSharing::denyWrite);
}

std::unique_ptr<FileStream> openFileShared(const char* name, FileAccess access, FileSharing sharing)
{
    auto stream = std::make_unique<FileStream>();
    if (!stream->open(name, access, sharing))
        return nullptr;
    return stream;
}

// Only closes the stream; the object still belongs to the caller.
int closeFile(FileStream* stream)
{
    if (!stream)
        return -1;
    return stream->close() ? 0 : 1;
}

std::int64_t fileLength(const FileStream& stream)
{
    return stream.length();
}

bool fileExists(const char* name)
{
    FileStream stream;
    return stream.open(name, FileAccess::read, FileSharing::denyNone);
}

std::int64_t fileModifiedTime(const char* name)
{
    // A batch of analyses has it from its searches.
    return name ? probedModifiedTime(name) : 0;
}

char* readRawLine(char* buffer, int count, FileStream& stream)
{
    return readLine(buffer, count, stream, false);
}

char* readTextLine(char* buffer, int count, FileStream& stream)
{
    return readLine(buffer, count, stream, true);
}

void writeTextCrLf(const char* text, FileStream& stream)
{
    if (!text)
        return;
    for (const char* at = text; *at;) {
        // The run stops at CR, LF or the terminator. For "a", CR, LF, "b" the CR is stepped over,
        // then an empty run meets the LF and writes the pair, so the line end is not doubled.
        std::size_t run = std::strcspn(at, "\r\n");
        stream.writeAll(at, run);
        at += run;
        if (*at == '\n')
            stream.writeAll("\r\n", 2);
        // At the terminator the pointer must stay put, or the loop would read past the text.
        if (*at)
            ++at;
    }
}

void writeTextLine(const char* text, FileStream& stream)
{
    // A null text writes nothing here, so the result is an empty line.
    writeTextCrLf(text, stream);
    stream.writeAll("\r\n", 2);
}

void writeChar(char c, FileStream& stream)
{
    stream.writeAll(&c, 1);
}

bool writeKitBytes(FileStream& stream, const char* bytes, std::size_t count)
{
    KitApplication* application = KitApplication::instance();
    KitLineEnd form = application ? application->lineEnd() : KitLineEnd::none;
    // Success is judged by how far the position moves from here, compared with the bytes that
    // should have gone out.
    std::int64_t start = stream.position();
    if (form == KitLineEnd::none) {
        stream.writeAll(bytes, count);
        return stream.position() - start == static_cast<std::int64_t>(count);
    }
    // CR, LF and CR LF each become the form's line end, line by line: the text may
    // be far longer than a KitString holds.
    const std::string_view lineEnd = form == KitLineEnd::crLf ? "\r\n" : "\n";
    std::size_t expected = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        stream.writeAll(bytes + from, i - from);
        expected += i - from;
        // CR LF counts as one line end. With the LF form, "a", CR, LF, "b" goes out as 3 bytes
        // from 4, so expected is summed separately from count.
        if (bytes[i] == '\r' && i + 1 < count && bytes[i + 1] == '\n')
            ++i;
        stream.writeAll(lineEnd.data(), lineEnd.size());
        expected += lineEnd.size();
        from = i + 1;
    }
    stream.writeAll(bytes + from, count - from);
    expected += count - from;
    return stream.position() - start == static_cast<std::int64_t>(expected);
}

std::uint16_t writeKitText(FileStream& stream, const KitString& text)
{
    std::string_view whole = text.view();
    // The length is that of the text before conversion; an empty text gives 0 even when the write
    // succeeds.
    return writeKitBytes(stream, whole.data(), whole.size()) ? text.length() : 0;
}

std::uint16_t writeFormattedText(FileStream& stream, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    // The measuring pass uses up the first argument list, so the second pass needs its own copy.
    std::va_list again;
    va_copy(again, arguments);
    int needed = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::uint16_t written = 0;
    if (needed >= 0) {
        std::vector<char> text(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        written = writeKitText(stream, KitString(text.data(), static_cast<std::size_t>(needed)));
    }
    va_end(again);
    return written;
}

std::unique_ptr<char[]> readWholeFile(const char* name)
{
    FileStream stream;
    if (!stream.open(name, FileAccess::read, FileSharing::denyWrite))
        return nullptr;
    std::int64_t length = stream.length();
    if (length > 65534)
        return nullptr;
    std::unique_ptr<char[]> text(new char[static_cast<std::size_t>(length) + 1]);
    readBytesTerminated(stream, text.get(), static_cast<std::size_t>(length));
    return text;
}

std::size_t readBytesTerminated(FileStream& stream, char* buffer, std::size_t n)
{
    // The buffer needs n + 1 bytes, as a full read puts the zero at index n.
    std::size_t got = stream.readSome(buffer, n);
    buffer[got] = '\0';
    return got;
}

int copyFileBlocks(FileStream* source, const char* destination)
{
    constexpr int failure = 14;
    if (!source || !destination)
        return failure;
    std::unique_ptr<FileStream> target = openFileForWrite(destination);
    // Leaves before the clean-up below, so a destination that could not be opened is not removed.
    if (!target)
        return failure;
    std::vector<char> block(copyBlockSize);
    // Copies from the start wherever the source stood; its position is not restored.
    bool copied = source->seekTo(0) == 0;
    for (std::int64_t left = source->length(); copied && left > 0;) {
        // A source of 70000 bytes goes in pieces of 30000, 30000 and 10000.
        std::size_t piece = static_cast<std::size_t>(std::min<std::int64_t>(left, copyBlockSize));
        copied = source->read(block.data(), piece) == 0 && target->write(block.data(), piece) == 0;
        left -= static_cast<std::int64_t>(piece);
    }
    // close comes first in the condition so that it runs even after a failed copy; its own failure
    // also fails the copy, and the removal below finds the target closed.
    copied = target->close() && copied;
    if (!copied) {
        removePartialCopy(destination);
        return failure;
    }
    return 0;
}

char* copyBounded(char* buffer, const char* text, std::size_t size)
{
    // With size 0, size - 1 would wrap to a huge bound.
    if (!buffer || !text || size == 0)
        return buffer;
    std::size_t length = strnlen(text, size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

const char* extensionOf(const char* name)
{
    if (!name)
        return nullptr;
    const char* dot = nullptr;
    const char* at = name;
    for (; *at; ++at) {
        if (*at == '\\' || *at == ':' || *at == '/')
            dot = nullptr;
        else if (*at == '.')
            dot = at;
    }
    // "a.tar.gz" gives ".gz"; "dir.x/file" gives the empty end of the name, since the slash
    // discards the earlier dot.
    return dot ? dot : at;
}

const char* findDot(const char* text)
{
    // Separators are not considered: "dir.x/file" gives ".x/file".
    return text ? std::strchr(text, '.') : nullptr;
}

}  // namespace modelyard

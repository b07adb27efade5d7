/*
 * Reads and writes typed records through one cursor over a segmented buffer. Writing starts with
 * beginWrite, which reserves the four header bytes; loading ends in finishLoad, which rewinds,
 * reads that header and leaves the cursor on the first record. Larger types are built from
 * readBytes, writeBytes and the int calls, so a failure anywhere ends up in the one good_ flag.
 * The flag stays down until clear or the next load, which lets a reader test it once after several
 * reads.
 */
#include "foundation/MemoryArchive.h"

#include "foundation/DynString.h"
#include "kit/KitString.h"

#include <cstring>
#include <new>

namespace modelyard {

MemoryArchive::MemoryArchive() : buffer_(blockSize), cursor_(buffer_) {}

void MemoryArchive::clear()
{
    buffer_.reset();
    cursor_.rewind();
    good_ = true;
}

void MemoryArchive::beginWrite()
{
    clear();
    // Holds the place of the header, so that the first record starts at byte 4.
    writeInt(0);
}

bool MemoryArchive::writeBytes(const void* source, std::uint32_t n)
{
    if (!cursor_.write(source, n)) {
        good_ = false;
        return false;
    }
    cursor_.advance(n);
    return true;
}

void MemoryArchive::writeInt(std::int32_t value)
{
    // Low byte first, whatever the machine's own order: 258 is written as 2, 1, 0, 0. The shift
    // works on the unsigned value, so negative numbers keep their bit pattern.
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
    writeBytes(bytes, 4);
}

void MemoryArchive::writeByte(std::uint8_t value)
{
    writeBytes(&value, 1);
}

void MemoryArchive::writeChars(const char* text)
{
    // A null text is written as a count of 0, the same record as an empty one.
    std::uint32_t count = text ? static_cast<std::uint32_t>(std::strlen(text)) : 0;
    writeInt(static_cast<std::int32_t>(count));
    writeBytes(text, count);
}

void MemoryArchive::writeString(const DynString& text)
{
    writeChars(text.chars());
}

void MemoryArchive::writeKitString(const KitString& text)
{
    writeInt(text.length());
    writeBytes(text.chars(), text.length());
}

bool MemoryArchive::readBytes(void* destination, std::uint32_t n)
{
    if (!cursor_.read(destination, n)) {
        good_ = false;
        return false;
    }
    cursor_.advance(n);
    return true;
}

void MemoryArchive::readInt(std::int32_t& value)
{
    value = readIntValue();
}

std::int32_t MemoryArchive::readIntValue()
{
    // The peek gives 0 when fewer than four bytes are left; the test below then marks the archive
    // bad and leaves the cursor where it was.
    std::int32_t value = peekInt();
    if (bytesLeft() >= 4)
        cursor_.advance(4);
    else
        good_ = false;
    return value;
}

std::int32_t MemoryArchive::peekInt() const
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    if (!cursor_.read(bytes, 4))
        return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

void MemoryArchive::readByte(std::uint8_t& value)
{
    value = readByteValue();
}

std::uint8_t MemoryArchive::readByteValue()
{
    std::uint8_t value = 0;
    readBytes(&value, 1);
    return value;
}

// Reads a text record into new storage with a terminator; false, reading no
// characters, when the count cannot be true.
bool MemoryArchive::readText(char*& owned, std::int32_t& count)
{
    owned = nullptr;
    count = readIntValue();
    // The sign is tested before the cast, since -1 would turn into a huge unsigned count. Checking
    // against the bytes left also keeps a false count from causing a huge allocation.
    if (!good_ || count < 0 || static_cast<std::uint32_t>(count) > bytesLeft()) {
        good_ = false;
        return false;
    }
    owned = new (std::nothrow) char[static_cast<std::size_t>(count) + 1];
    if (!owned)
        return false;
    readBytes(owned, static_cast<std::uint32_t>(count));
    owned[count] = '\0';
    return true;
}

void MemoryArchive::readString(DynString& text)
{
    char* owned;
    std::int32_t count;
    if (readText(owned, count))
        text.assignChars(owned);
    // Null after a failed readText, which delete[] accepts.
    delete[] owned;
}

void MemoryArchive::readIntoKitString(KitString& text)
{
    char* owned;
    std::int32_t count;
    // A library string holds any byte: the whole count, zero bytes included.
    if (readText(owned, count))
        text = KitString(owned, static_cast<std::size_t>(count));
    delete[] owned;
}

KitString MemoryArchive::readKitString()
{
    KitString text;
    readIntoKitString(text);
    return text;
}

std::unique_ptr<char[]> MemoryArchive::transferBytes()
{
    return buffer_.transferBytes();
}

bool MemoryArchive::loadTransfer(const char* bytes, std::uint32_t n)
{
    return finishLoad(buffer_.load(bytes, n));
}

bool MemoryArchive::pasteFromClipboard(std::uint32_t format)
{
    return finishLoad(buffer_.loadFromClipboard(format));
}

bool MemoryArchive::getDropData(std::uint32_t format)
{
    return finishLoad(buffer_.loadDropData(format));
}

bool MemoryArchive::finishLoad(bool loaded)
{
    cursor_.rewind();
    // Set before the header is read, because that read may lower it again.
    good_ = true;
    if (!loaded) {
        clear();
        return false;
    }
    std::uint32_t n = buffer_.used();
    std::int32_t header = readIntValue();
    // With 20 bytes loaded the header must say 16. The size is tested first because n - 4 would
    // wrap below 4. A wrong header still returns true: the bytes are held, and isGood tells the
    // rest.
    if (n < 4 || header != static_cast<std::int32_t>(n - 4))
        good_ = false;
    return true;
}

}  // namespace modelyard

#pragma once
// The typed byte stream that carries model items through the clipboard and drag
// and drop: int32 values, bytes and texts (int32 count, characters, no terminator)
// after a transfer header that counts the bytes following it.

#include "foundation/SegmentedBuffer.h"

#include <cstdint>

namespace modelyard {

class DynString;
class KitString;

// Archive data comes from outside the program, so every read is checked against
// the bytes left: a read that does not fit copies nothing, leaves the cursor and
// marks the archive bad. Readers of item records test isGood before they trust
// what they read.
class MemoryArchive {
public:
    static constexpr std::uint32_t blockSize = 65504;

    MemoryArchive();

    // Starts afresh with the place of the transfer header.
    void beginWrite();
    // Empties the archive.
    void clear();

    bool writeBytes(const void* source, std::uint32_t n);
    void writeInt(std::int32_t value);
    void writeWord(std::int32_t value) { writeInt(value); }
    void writeByte(std::uint8_t value);
    void writeChars(const char* text);
    void writeString(const DynString& text);
    void writeKitString(const KitString& text);

    bool readBytes(void* destination, std::uint32_t n);
    void readInt(std::int32_t& value);
    void readWord(std::int32_t& value) { readInt(value); }
    // 0 when no int is left.
    std::int32_t readIntValue();
    std::int32_t peekInt() const;
    void readByte(std::uint8_t& value);
    std::uint8_t readByteValue();
    // A count below 0 or beyond the data is a bad read; the text keeps its value.
    void readString(DynString& text);
    void readIntoKitString(KitString& text);
    KitString readKitString();

    bool notAtEnd() const { return cursor_.notAtEnd(); }
    std::uint32_t bytesLeft() const { return cursor_.bytesLeft(); }
    bool isGood() const { return good_; }
    void markBad() { good_ = false; }
    bool hasData() const { return isGood() && buffer_.used() != 0; }
    std::uint32_t usedSize() const { return buffer_.used(); }

    // The whole content with the transfer header set to the bytes after it; none
    // when it cannot be allocated.
    std::unique_ptr<char[]> transferBytes();
    // Loads bytes handed over by a transfer, reads the header and leaves the cursor at
    // the first record. A header that does not count the bytes after it marks the
    // archive bad. False when the bytes cannot be held.
    bool loadTransfer(const char* bytes, std::uint32_t n);

    // The hand-over to the clipboard and to the next drag under a format of
    // the window library (TransferFormat::id); false when it failed.
    bool copyToClipboard(std::uint32_t format) { return buffer_.putOnClipboard(format); }
    bool setDragData(std::uint32_t format) { return buffer_.setDragData(format); }
    // Loads the clipboard's data of a format, or the data of the drop being
    // handled, as loadTransfer does; false, with the archive empty, when there
    // is none or it cannot be held.
    bool pasteFromClipboard(std::uint32_t format);
    bool getDropData(std::uint32_t format);

private:
    // After a load: the cursor on the first record, the header checked.
    bool finishLoad(bool loaded);

    bool readText(char*& owned, std::int32_t& count);

    SegmentedBuffer buffer_;
    SegmentedBufferCursor cursor_;
    bool good_ = true;
};

}  // namespace modelyard

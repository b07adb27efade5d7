#pragma once
// Growable memory made of equal blocks, and a cursor that moves bytes in and out of it.

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class SegmentedBuffer {
public:
    // The most blocks a buffer holds, as the library's pointer array allows.
    static constexpr std::size_t maxBlocks = 16368;

    // One block, nothing used.
    explicit SegmentedBuffer(std::uint32_t blockSize);
    SegmentedBuffer(const SegmentedBuffer&) = delete;
    SegmentedBuffer& operator=(const SegmentedBuffer&) = delete;

    // Adds blocks until n bytes fit, then uses exactly n (also when n is smaller).
    // False, with nothing used changed, when a block cannot be had.
    bool reserve(std::uint32_t n);
    // Starts again with one block and nothing used.
    void reset();
    // Frees every block: nothing used, nothing held.
    void freeBlocks();
    // The whole content in one piece; none when it cannot be allocated.
    std::unique_ptr<char[]> toContiguous() const;
    // The same with its first int32, the transfer header, set to the number
    // of bytes after it (when there are four bytes at all).
    std::unique_ptr<char[]> transferBytes() const;
    // Frees every block, then holds exactly the n bytes given; false, with
    // nothing held, when they cannot be had.
    bool load(const char* bytes, std::uint32_t n);

    // Hands the content with its transfer header to the clipboard (added to
    // what the program put there since it was cleared) or to the data of the
    // next drag, under a format of the window library. False when it cannot
    // be handed over.
    bool putOnClipboard(std::uint32_t format) const;
    bool setDragData(std::uint32_t format) const;
    // Loads the clipboard's data of a format, or the data of the drop being
    // handled; false, with nothing held, when there is none or it cannot be held.
    bool loadFromClipboard(std::uint32_t format);
    bool loadDropData(std::uint32_t format);

    std::uint32_t blockSize() const { return blockSize_; }
    std::uint32_t used() const { return used_; }
    std::uint32_t total() const { return static_cast<std::uint32_t>(blocks_.size()) * blockSize_; }
    char* block(std::size_t index) const { return blocks_[index].get(); }

private:
    bool addBlock();

    std::uint32_t blockSize_;
    std::uint32_t used_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
};

// A byte position in a SegmentedBuffer. read and write copy without moving; advance
// moves. Transfers cross as many block seams as their length needs.
class SegmentedBufferCursor {
public:
    explicit SegmentedBufferCursor(SegmentedBuffer& buffer) : buffer_(buffer) {}

    void rewind() { position_ = 0; }
    // Moves to p when p lies inside the used bytes; answers the used size otherwise.
    std::uint32_t seek(std::uint32_t p);
    // False, copying nothing, when the bytes run past the used size.
    bool read(void* destination, std::uint32_t n) const;
    // Extends the used size first when the bytes run past it.
    bool write(const void* source, std::uint32_t n);
    bool advance(std::uint32_t n);
    bool notAtEnd() const { return position_ < buffer_.used(); }
    // The byte at the position; past the end the failed check is reported and a
    // spare byte is handed out.
    char& currentByte();

    std::uint32_t position() const { return position_; }
    std::uint32_t bytesLeft() const { return notAtEnd() ? buffer_.used() - position_ : 0; }

private:
    template <class Copy>
    void copyPieces(std::uint32_t n, Copy copy) const;

    SegmentedBuffer& buffer_;
    std::uint32_t position_ = 0;
};

}  // namespace modelyard

/*
 * Stores bytes in equal blocks that are added as needed, so growing never copies what is already
 * held. A byte at position p lies in block p / blockSize at offset p % blockSize, and the cursor
 * and toContiguous both copy piece by piece along those seams. Clipboard and drag data leave as
 * one contiguous copy with a length header and come back through load.
 */
#include "foundation/SegmentedBuffer.h"

#include "foundation/FailedCheck.h"
#include "kit/KitClipboard.h"
#include "kit/KitDrag.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace modelyard {

// A block size of 0 becomes 1, since positions are divided by it.
SegmentedBuffer::SegmentedBuffer(std::uint32_t blockSize) : blockSize_(blockSize ? blockSize : 1)
{
    addBlock();
}

bool SegmentedBuffer::addBlock()
{
    if (blocks_.size() >= maxBlocks)
        return false;
    std::unique_ptr<char[]> block(new (std::nothrow) char[blockSize_]);
    if (!block)
        return false;
    blocks_.push_back(std::move(block));
    return true;
}

bool SegmentedBuffer::reserve(std::uint32_t n)
{
    // Rounds up: 10 bytes in blocks of 4 need (10 + 3) / 4 = 3 blocks.
    std::size_t blocksNeeded = (std::size_t(n) + blockSize_ - 1) / blockSize_;
    if (blocksNeeded > maxBlocks)
        return false;
    while (blocks_.size() < blocksNeeded) {
        if (!addBlock())
            return false;
    }
    // Set only once all blocks are there. A smaller n frees no block, and bytes newly counted as
    // used are not cleared.
    used_ = n;
    return true;
}

void SegmentedBuffer::reset()
{
    freeBlocks();
    addBlock();
}

void SegmentedBuffer::freeBlocks()
{
    blocks_.clear();
    used_ = 0;
}

std::unique_ptr<char[]> SegmentedBuffer::toContiguous() const
{
    // Asks for at least one byte, so a null result means failure and not an empty buffer.
    std::unique_ptr<char[]> whole(new (std::nothrow) char[used_ ? used_ : 1]);
    if (!whole)
        return nullptr;
    for (std::uint32_t done = 0; done < used_;) {
        std::uint32_t offset = done % blockSize_;
        std::uint32_t piece = std::min({used_ - done, blockSize_ - offset, 32768u});
        std::memcpy(whole.get() + done, blocks_[done / blockSize_].get() + offset, piece);
        done += piece;
    }
    return whole;
}

// Overwrites the first four bytes of the copy, lowest byte first, and leaves the buffer itself
// alone: with 10 bytes used they become 6, 0, 0, 0. Content meant for transfer must therefore
// start with four bytes kept for this header.
std::unique_ptr<char[]> SegmentedBuffer::transferBytes() const
{
    std::unique_ptr<char[]> bytes = toContiguous();
    if (bytes && used_ >= 4) {
        std::uint32_t following = used_ - 4;
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>(following >> (8 * i));
    }
    return bytes;
}

// The old blocks go first, so the bytes given must not lie in this buffer.
bool SegmentedBuffer::load(const char* bytes, std::uint32_t n)
{
    freeBlocks();
    if (!reserve(n))
        return false;
    // The new cursor starts at 0 and n bytes are already in use, so this write has no need to grow
    // the buffer.
    SegmentedBufferCursor(*this).write(bytes, n);
    return true;
}

bool SegmentedBuffer::putOnClipboard(std::uint32_t format) const
{
    std::unique_ptr<char[]> bytes = transferBytes();
    return bytes && KitClipboard::putData(format, bytes.get(), used_);
}

bool SegmentedBuffer::setDragData(std::uint32_t format) const
{
    std::unique_ptr<char[]> bytes = transferBytes();
    return bytes && KitDrag::putData(format, bytes.get(), used_);
}

// The old content is lost even when the format is absent. What arrives is stored whole, with any
// header still in front.
bool SegmentedBuffer::loadFromClipboard(std::uint32_t format)
{
    if (!KitClipboard::holdsFormat(format)) {
        freeBlocks();
        return false;
    }
    std::string bytes = KitClipboard::data(format);
    return load(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

bool SegmentedBuffer::loadDropData(std::uint32_t format)
{
    const KitTransferData* offered = KitDrag::dropData();
    const std::string* bytes = offered ? offered->find(format) : nullptr;
    if (!bytes) {
        freeBlocks();
        return false;
    }
    return load(bytes->data(), static_cast<std::uint32_t>(bytes->size()));
}

// Hands copy one run per block: from position 3 in blocks of 4, six bytes go as 1, 4 and 1.
// Callers check the range first, as nothing here does.
template <class Copy>
void SegmentedBufferCursor::copyPieces(std::uint32_t n, Copy copy) const
{
    std::uint32_t blockSize = buffer_.blockSize();
    for (std::uint32_t done = 0; done < n;) {
        std::uint32_t at = position_ + done;
        std::uint32_t offset = at % blockSize;
        std::uint32_t piece = std::min(n - done, blockSize - offset);
        copy(buffer_.block(at / blockSize) + offset, done, piece);
        done += piece;
    }
}

// The used size itself counts as outside, so seeking there leaves the position where it was;
// advance can reach it.
std::uint32_t SegmentedBufferCursor::seek(std::uint32_t p)
{
    if (p >= buffer_.used())
        return buffer_.used();
    position_ = p;
    return p;
}

bool SegmentedBufferCursor::read(void* destination, std::uint32_t n) const
{
    // Added in 64 bits, as a 32-bit sum could wrap and pass the test.
    if (std::uint64_t(position_) + n > buffer_.used())
        return false;
    auto* out = static_cast<char*>(destination);
    copyPieces(n, [out](char* bytes, std::uint32_t done, std::uint32_t piece) { std::memcpy(out + done, bytes, piece); });
    return true;
}

bool SegmentedBufferCursor::write(const void* source, std::uint32_t n)
{
    std::uint64_t end = std::uint64_t(position_) + n;
    if (end > 0xFFFFFFFFu)
        return false;
    // Reserves only to grow, because reserve would also cut the used size down: writing 3 bytes at
    // position 2 of 10 must leave 10 in use.
    if (end > buffer_.used() && !buffer_.reserve(static_cast<std::uint32_t>(end)))
        return false;
    const auto* in = static_cast<const char*>(source);
    copyPieces(n, [in](char* bytes, std::uint32_t done, std::uint32_t piece) { std::memcpy(bytes, in + done, piece); });
    return true;
}

bool SegmentedBufferCursor::advance(std::uint32_t n)
{
    if (std::uint64_t(position_) + n > buffer_.used())
        return false;
    position_ += n;
    return true;
}

char& SegmentedBufferCursor::currentByte()
{
    if (!notAtEnd()) {
        MODELYARD_FAILED_CHECK();
        static char spare;
        // Cleared on each such call, so a byte written to the spare earlier is not read back.
        spare = '\0';
        return spare;
    }
    std::uint32_t blockSize = buffer_.blockSize();
    return buffer_.block(position_ / blockSize)[position_ % blockSize];
}

}  // namespace modelyard

/*
 * Moves bytes between callers and either a file descriptor or a replacer, through one buffer that
 * serves both directions. The read window and the write pointers are never in use together: going
 * over to reading flushes first, and going over to writing drops the window. Transfers take their
 * offset from position_, so the kernel's own file position plays no part. The inline calls of the
 * header serve what fits the buffer and come here for the rest.
 */
#include "foundation/FileStream.h"

#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace modelyard {
namespace {

int openFlags(FileAccess access)
{
    // readWrite needs an existing file, while write and append create a missing one and write
    // empties an old one.
    switch (access) {
    case FileAccess::read:
        return O_RDONLY;
    case FileAccess::write:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case FileAccess::readWrite:
        return O_RDWR;
    case FileAccess::append:
        return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

}  // namespace

FileStream::~FileStream()
{
    // The result is lost here, so a writer that must know whether its last bytes arrived calls
    // close() itself.
    if (isOpen())
        close();
}

void FileStream::reset()
{
    // Neither closes the descriptor nor touches failed_, so a failure can still be read after
    // close().
    descriptor_ = -1;
    replacer_ = nullptr;
    readAt_ = 0;
    readEnd_ = 0;
    stopWriting();
    position_ = 0;
    fixedLength_ = -1;
}

bool FileStream::open(const char* name, FileAccess access, FileSharing)
{
    if (isOpen())
        close();
    reset();
    // Failures of the file closed above are forgotten here; a caller that reuses the stream tests
    // them first.
    failed_ = false;
    access_ = access;
    if (!name)
        return false;
    // A name in plain ASCII is its own native form; only others need the Kit's conversion.
    const bool plain = std::all_of(name, name + std::strlen(name), [](char c) { return (c & 0x80) == 0; });
    const std::string converted = plain ? std::string() : KitFileEntry(KitString(name)).nativePath();
    const char* path = plain ? name : converted.c_str();
    do
        descriptor_ = ::open(path, openFlags(access) | O_CLOEXEC, 0666);
    while (descriptor_ < 0 && errno == EINTR);
    // fixedLength_ is still -1, so this asks the system once; later calls answer from the stored
    // value.
    if (descriptor_ >= 0 && access == FileAccess::read)
        fixedLength_ = length();
    return descriptor_ >= 0;
}

bool FileStream::openReplacement(KitFileReplacer& replacer)
{
    if (isOpen())
        close();
    reset();
    failed_ = false;
    access_ = FileAccess::write;
    if (!replacer.isOpen())
        return false;
    replacer_ = &replacer;
    return true;
}

bool FileStream::readable() const
{
    return descriptor_ >= 0 && (access_ == FileAccess::read || access_ == FileAccess::readWrite);
}

bool FileStream::writable() const
{
    return replacer_ || (descriptor_ >= 0 && access_ != FileAccess::read);
}

std::size_t FileStream::readFile(void* buffer, std::size_t n, std::int64_t offset)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    // One call may deliver less than asked, so the loop goes on until the end of the file or an
    // error; both show only as a short count.
    while (got < n) {
        ssize_t piece = ::pread(descriptor_, bytes + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (piece < 0 && errno == EINTR)
            continue;
        if (piece <= 0)
            break;
        got += static_cast<std::size_t>(piece);
    }
    return got;
}

bool FileStream::writeFile(const void* buffer, std::size_t n, std::int64_t offset)
{
    // The replacer takes no offset, so bytes must arrive in order; seekTo keeps this by refusing
    // to move.
    if (replacer_)
        return replacer_->write(static_cast<const char*>(buffer), n);
    auto* bytes = static_cast<const char*>(buffer);
    std::size_t put = 0;
    while (put < n) {
        // An append stream's descriptor writes at the end whatever the offset.
        ssize_t piece = ::pwrite(descriptor_, bytes + put, n - put, static_cast<off_t>(offset) + static_cast<off_t>(put));
        if (piece < 0 && errno == EINTR)
            continue;
        if (piece <= 0)
            return false;
        put += static_cast<std::size_t>(piece);
    }
    return true;
}

bool FileStream::flush()
{
    const auto count = static_cast<std::size_t>(writeAt_ - writeStart_);
    if (count == 0)
        return true;
    // The position advances and the buffer empties before the transfer, so position() stays the
    // same and refused bytes are not tried again: 20 bytes buffered at 100 give 120 before and
    // after.
    const std::int64_t offset = position_;
    position_ += static_cast<std::int64_t>(count);
    writeAt_ = writeStart_;
    if (writeFile(writeStart_, count, offset))
        return true;
    failed_ = true;
    return false;
}

bool FileStream::startReading()
{
    if (!readable())
        return false;
    if (writeStart_) {
        flush();
        stopWriting();
    }
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize);
    return true;
}

std::size_t FileStream::fill()
{
    // Callers have used up the window by now, so position_ is the offset of the next unread byte.
    readAt_ = 0;
    readEnd_ = readFile(buffer_.get(), bufferSize, position_);
    return readEnd_;
}

std::size_t FileStream::readSomeSlowly(void* buffer, std::size_t n)
{
    std::size_t got = 0;
    // A read of everything left (a whole small file, as the class-file reader asks)
    // needs no buffer: one transfer straight to the caller, without making one.
    if (!buffer_ && n > 0 && readable() && !writeStart_ && fixedLength_ >= 0
        && static_cast<std::int64_t>(n) >= fixedLength_ - position_) {
        got = readFile(buffer, n, position_);
        position_ += static_cast<std::int64_t>(got);
    } else if (n > 0 && startReading()) {
        // With 4 bytes left in the window, a read of 10 copies 4, refills and copies 6; a read of
        // 70000 copies 4 and fetches the other 69996 directly.
        auto* bytes = static_cast<char*>(buffer);
        got = std::min(n, readEnd_ - readAt_);
        if (got > 0)
            std::memcpy(bytes, buffer_.get() + readAt_, got);
        readAt_ += got;
        position_ += static_cast<std::int64_t>(got);
        if (n - got >= bufferSize) {
            // Large blocks go straight to the caller.
            readAt_ = readEnd_ = 0;
            std::size_t direct = readFile(bytes + got, n - got, position_);
            got += direct;
            position_ += static_cast<std::int64_t>(direct);
        } else if (got < n && fill() > 0) {
            std::size_t piece = std::min(n - got, readEnd_);
            std::memcpy(bytes + got, buffer_.get(), piece);
            readAt_ = piece;
            got += piece;
            position_ += static_cast<std::int64_t>(piece);
        }
    }
    if (got < n)
        failed_ = true;
    return got;
}

void FileStream::writeAllSlowly(const void* buffer, std::size_t n)
{
    if (n == 0)
        return;
    if (!writable()) {
        failed_ = true;
        return;
    }
    if (!writeStart_) {
        readAt_ = readEnd_ = 0;
        if (!buffer_)
            buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize);
        startWriting();
    }
    if (n > writeRoom()) {
        // Pending bytes must leave before the buffer is replaced, or they would be lost with the
        // old block.
        if (!flush())
            return;
        if (!largeBuffer_) {
            buffer_ = std::make_unique_for_overwrite<char[]>(largeWriteBufferSize);
            largeBuffer_ = true;
            startWriting();
        }
    }
    // The buffer is empty here, just started or just flushed, so position_ is the right offset. A
    // first write of 65536 bytes goes straight out; one of 65537 switches to the large buffer and
    // is copied.
    if (n >= writeRoom()) {
        if (writeFile(buffer, n, position_))
            position_ += static_cast<std::int64_t>(n);
        else
            failed_ = true;
        return;
    }
    std::memcpy(writeAt_, buffer, n);
    writeAt_ += n;
}

int FileStream::getCharSlowly()
{
    // The end of the file gives -1 without marking the stream failed, unlike a short readSome.
    if (!startReading() || fill() == 0)
        return -1;
    readAt_ = 1;
    ++position_;
    return static_cast<unsigned char>(buffer_[0]);
}

int FileStream::read(void* buffer, std::size_t n)
{
    const std::int64_t start = position();
    if (readSome(buffer, n) == n)
        return 0;
    seekTo(start);
    return 1;
}

int FileStream::write(const void* buffer, std::size_t n)
{
    const std::int64_t start = position();
    writeAll(buffer, n);
    // Judged by the distance moved and not by failed_, which may be set from an earlier transfer.
    if (position() - start == static_cast<std::int64_t>(n))
        return 0;
    seekTo(start);
    return 1;
}

void FileStream::rewind()
{
    seekTo(0);
}

int FileStream::seekBy(std::int64_t distance)
{
    return seekTo(position() + distance);
}

int FileStream::seekTo(std::int64_t position)
{
    if (!isOpen() || position < 0)
        return -1;
    // The replacer's file is written in one run from the start.
    if (replacer_)
        return position == this->position() ? 0 : -1;
    if (writeStart_) {
        if (!flush())
            return -1;
    } else {
        // Within the bytes already read the window only moves.
        const std::int64_t windowStart = position_ - static_cast<std::int64_t>(readAt_);
        // With 100 bytes read from offset 1000, a seek to 1010 sets readAt_ to 10, while 1101
        // drops the window.
        if (position >= windowStart && position <= windowStart + static_cast<std::int64_t>(readEnd_))
            readAt_ = static_cast<std::size_t>(position - windowStart);
        else
            readAt_ = readEnd_ = 0;
    }
    position_ = position;
    return 0;
}

bool FileStream::close()
{
    if (!isOpen()) {
        position_ = 0;
        return false;
    }
    bool closed = flush();
    if (descriptor_ >= 0 && ::close(descriptor_) != 0)
        closed = false;
    // Clears the write pointers before the block they point into is freed.
    reset();
    buffer_.reset();
    largeBuffer_ = false;
    if (!closed)
        failed_ = true;
    return closed;
}

std::int64_t FileStream::length() const
{
    if (fixedLength_ >= 0)
        return fixedLength_;
    // Without seeking, the position of a replacement is also its length.
    if (replacer_)
        return position();
    struct stat status;
    if (descriptor_ < 0 || fstat(descriptor_, &status) != 0)
        return 0;
    // Buffered writes not yet in the file count too.
    return std::max<std::int64_t>(status.st_size, position());
}

std::int64_t FileStream::bytesLeft() const
{
    // A seek may go past the end, which would make the difference negative.
    std::int64_t left = length() - position();
    return left > 0 ? left : 0;
}

}  // namespace modelyard

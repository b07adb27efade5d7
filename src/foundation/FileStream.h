#pragma once
// A buffered file stream with a running byte position and a record of failed transfers.

#include <cstdint>
#include <cstring>
#include <memory>

namespace modelyard {

class KitFileReplacer;

// Access kinds follow the C library's open flags.
enum class FileAccess : int { read = 0, write = 1, readWrite = 2, append = 8 };

// Sharing modes: 32 denies other writers, 64 denies nothing. Linux has no
// mandatory sharing; the mode is accepted and not enforced. Files that the program
// replaces are written beside the target and renamed into place, so a reader never
// sees half a file.
enum class FileSharing : int { denyWrite = 32, denyNone = 64 };

// Files are opened in binary mode: the text-line helpers do their own line ends.
// The stream remembers every failure (a short read, a length that the file cannot
// hold, a short write, a failed close) so that a reader or writer can test it once
// at the end.
//
// The stream keeps one buffer of its own, so that the field-by-field records cost a
// copy each and not a system call or a locked C-library call. Written bytes reach the
// file when the buffer fills, at a seek, a read or at the close: a write that the file
// refuses is seen there and marks the stream failed, and close() then answers false.
class FileStream {
public:
    static constexpr std::size_t bufferSize = 64 * 1024;
    // A file written past its first buffer is likely large: its bytes then reach the
    // kernel in blocks of this size, which it stores in fewer and larger pieces of its
    // page cache (a third less time for a model file of 100 MiB).
    static constexpr std::size_t largeWriteBufferSize = 1024 * 1024;

    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();

    // Position 0; false when the file cannot be opened.
    bool open(const char* name, FileAccess access, FileSharing sharing = FileSharing::denyWrite);
    // Writes into the replacer's new file, from position 0, without seeking. The
    // replacer must outlive the stream's close; committing it is the caller's.
    bool openReplacement(KitFileReplacer& replacer);
    bool isOpen() const { return descriptor_ >= 0 || replacer_ != nullptr; }

    // 1 when fewer than n bytes could be transferred (the position then stays), else 0.
    // A buffered write answers 0; the file's refusal shows when the buffer is written.
    int read(void* buffer, std::size_t n);
    int write(const void* buffer, std::size_t n);
    // Up to n bytes; answers how many. A short read marks the stream failed.
    std::size_t readSome(void* buffer, std::size_t n)
    {
        if (n != 0 && n <= readEnd_ - readAt_) {
            std::memcpy(buffer, buffer_.get() + readAt_, n);
            readAt_ += n;
            position_ += static_cast<std::int64_t>(n);
            return n;
        }
        return readSomeSlowly(buffer, n);
    }
    // Writes n bytes; a short write marks the stream failed.
    void writeAll(const void* buffer, std::size_t n)
    {
        if (n != 0 && n <= writeRoom()) [[likely]] {
            std::memcpy(writeAt_, buffer, n);
            writeAt_ += n;
            return;
        }
        writeAllSlowly(buffer, n);
    }

    // Room for n bytes at the position inside the buffer, for a writer that fills all
    // of them and then calls wrote(n); none when they must go through writeAll.
    char* writeSpace(std::size_t n) { return n <= writeRoom() ? writeAt_ : nullptr; }
    void wrote(std::size_t n) { writeAt_ += n; }

    // The next n bytes while they are buffered for reading, without moving; none when
    // they are not (the readers then go through readSome). skip(n) moves past them.
    const char* peek(std::size_t n) const
    {
        return n <= readEnd_ - readAt_ ? buffer_.get() + readAt_ : nullptr;
    }
    void skip(std::size_t n)
    {
        readAt_ += n;
        position_ += static_cast<std::int64_t>(n);
    }

    // The next byte, or -1 at the end of the file.
    int getChar()
    {
        if (readAt_ < readEnd_) {
            ++position_;
            return static_cast<unsigned char>(buffer_[readAt_++]);
        }
        return getCharSlowly();
    }

    void rewind();
    int seekBy(std::int64_t distance);
    int seekTo(std::int64_t position);
    // Writes what is buffered and closes; false when that or the close failed (which
    // also marks the stream failed).
    bool close();

    std::int64_t position() const { return position_ + (writeAt_ - writeStart_); }
    // The file's length in bytes, without moving.
    std::int64_t length() const;
    // Bytes from the position to the end of the file.
    std::int64_t bytesLeft() const;
    // Whether the file holds n more bytes from the position; cheap while they are buffered.
    bool holds(std::int64_t n) const
    {
        return n >= 0 && (static_cast<std::uint64_t>(n) <= readEnd_ - readAt_ || n <= bytesLeft());
    }

    bool failed() const { return failed_; }
    void markFailed() { failed_ = true; }
    void clearFailed() { failed_ = false; }

private:
    void reset();
    // Free bytes in the write buffer; none while the stream is not writing.
    std::size_t writeRoom() const { return static_cast<std::size_t>(writeEnd_ - writeAt_); }
    void stopWriting() { writeStart_ = writeAt_ = writeEnd_ = nullptr; }
    // Writes from the start of the buffer, of its whole size.
    void startWriting()
    {
        writeStart_ = writeAt_ = buffer_.get();
        writeEnd_ = writeStart_ + (largeBuffer_ ? largeWriteBufferSize : bufferSize);
    }
    std::size_t readSomeSlowly(void* buffer, std::size_t n);
    void writeAllSlowly(const void* buffer, std::size_t n);
    int getCharSlowly();
    bool readable() const;
    bool writable() const;
    // Ends a writing state so that reading can start at the position; false when the
    // stream cannot read.
    bool startReading();
    // Reads the block at the position into the buffer; answers its length.
    std::size_t fill();
    // Writes the buffered bytes; false (the stream marked failed) when the file took fewer.
    bool flush();
    // Transfers at the file's offset (pread/pwrite, or the replacer), whole or not at all.
    std::size_t readFile(void* buffer, std::size_t n, std::int64_t offset);
    bool writeFile(const void* buffer, std::size_t n, std::int64_t offset);

    int descriptor_ = -1;
    KitFileReplacer* replacer_ = nullptr;
    FileAccess access_ = FileAccess::read;
    std::unique_ptr<char[]> buffer_;
    bool largeBuffer_ = false;  // of largeWriteBufferSize bytes, else of bufferSize
    // While reading, buffer_[readAt_, readEnd_) holds the bytes from the position on.
    std::size_t readAt_ = 0;
    std::size_t readEnd_ = 0;
    // While writing, the buffer holds [writeStart_, writeAt_), the bytes from position_
    // to the position, and ends at writeEnd_; the three are none otherwise. A field
    // written into the buffer then costs one bounds check and one move of writeAt_.
    char* writeStart_ = nullptr;
    char* writeAt_ = nullptr;
    char* writeEnd_ = nullptr;
    std::int64_t position_ = 0;  // while writing, the position of the buffer's start
    std::int64_t fixedLength_ = -1;  // the length of a file opened for reading only
    bool failed_ = false;
};

}  // namespace modelyard

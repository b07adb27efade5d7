#pragma once
// A C stream with a running byte position and a record of failed transfers.

#include <cstdint>
#include <cstdio>

namespace modelyard {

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
class FileStream {
public:
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();

    // Position 0; false when the file cannot be opened.
    bool open(const char* name, FileAccess access, FileSharing sharing = FileSharing::denyWrite);
    bool isOpen() const { return file_ != nullptr; }

    // 1 when fewer than n bytes could be transferred (the position then stays), else 0.
    int read(void* buffer, std::size_t n);
    int write(const void* buffer, std::size_t n);
    // Up to n bytes; answers how many. A short read marks the stream failed.
    std::size_t readSome(void* buffer, std::size_t n);
    // Writes n bytes; a short write marks the stream failed.
    void writeAll(const void* buffer, std::size_t n);

    // The next byte, or -1 at the end of the file.
    int getChar();

    void rewind();
    int seekBy(std::int64_t distance);
    int seekTo(std::int64_t position);
    // Closes; false when the close failed (which also marks the stream failed).
    bool close();

    std::int64_t position() const { return position_; }
    // The file's length in bytes, without moving.
    std::int64_t length() const;
    // Bytes from the position to the end of the file.
    std::int64_t bytesLeft() const;

    bool failed() const { return failed_; }
    void markFailed() { failed_ = true; }
    void clearFailed() { failed_ = false; }

    std::FILE* file() const { return file_; }

private:
    std::FILE* file_ = nullptr;
    std::int64_t position_ = 0;
    std::int64_t fixedLength_ = -1;  // the length of a file opened for reading only
    bool failed_ = false;
};

}  // namespace modelyard

#include "foundation/FileStream.h"

#include "kit/KitFileEntry.h"

#include <sys/stat.h>

#include <algorithm>

namespace modelyard {
namespace {

const char* modeText(FileAccess access)
{
    switch (access) {
    case FileAccess::read:
        return "rb";
    case FileAccess::write:
        return "wb";
    case FileAccess::readWrite:
        return "r+b";
    case FileAccess::append:
        return "ab";
    }
    return "rb";
}

}  // namespace

FileStream::~FileStream()
{
    if (file_)
        std::fclose(file_);
}

bool FileStream::open(const char* name, FileAccess access, FileSharing)
{
    if (file_)
        close();
    position_ = 0;
    failed_ = false;
    fixedLength_ = -1;
    file_ = name ? std::fopen(KitFileEntry(KitString(name)).nativePath().c_str(), modeText(access)) : nullptr;
    if (file_ && access == FileAccess::read)
        fixedLength_ = length();
    return file_ != nullptr;
}

std::size_t FileStream::readSome(void* buffer, std::size_t n)
{
    std::size_t got = file_ ? std::fread(buffer, 1, n, file_) : 0;
    position_ += static_cast<std::int64_t>(got);
    if (got < n)
        failed_ = true;
    return got;
}

void FileStream::writeAll(const void* buffer, std::size_t n)
{
    std::size_t put = file_ ? std::fwrite(buffer, 1, n, file_) : 0;
    position_ += static_cast<std::int64_t>(put);
    if (put < n)
        failed_ = true;
}

int FileStream::getChar()
{
    int c = file_ ? std::getc(file_) : EOF;
    if (c == EOF)
        return -1;
    ++position_;
    return c;
}

int FileStream::read(void* buffer, std::size_t n)
{
    std::int64_t start = position_;
    if (readSome(buffer, n) == n)
        return 0;
    seekTo(start);
    return 1;
}

int FileStream::write(const void* buffer, std::size_t n)
{
    std::int64_t start = position_;
    writeAll(buffer, n);
    if (position_ - start == static_cast<std::int64_t>(n))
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
    return seekTo(position_ + distance);
}

int FileStream::seekTo(std::int64_t position)
{
    if (!file_ || position < 0 || fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0)
        return -1;
    position_ = position;
    return 0;
}

bool FileStream::close()
{
    position_ = 0;
    if (!file_)
        return false;
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    fixedLength_ = -1;
    if (!closed)
        failed_ = true;
    return closed;
}

std::int64_t FileStream::length() const
{
    if (fixedLength_ >= 0)
        return fixedLength_;
    struct stat status;
    if (!file_ || fstat(fileno(file_), &status) != 0)
        return 0;
    // Buffered writes not yet flushed count too.
    return std::max<std::int64_t>(status.st_size, position_);
}

std::int64_t FileStream::bytesLeft() const
{
    std::int64_t left = length() - position_;
    return left > 0 ? left : 0;
}

}  // namespace modelyard

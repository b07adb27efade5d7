#include "platform/FileChecks.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modelyard {

bool isWritableFolder(const std::string& path)
{
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    return access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace modelyard

namespace modelyard {

bool isSameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0)
        return a == b;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace modelyard

namespace modelyard {

std::optional<FileContentStamp> fileContentStamp(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    // Eight bytes a step (a byte at a time made a 100 MB file cost a tenth of a
    // second on every open and save); the bytes after the last whole word are
    // taken one by one.
    FileContentStamp stamp{0, 14695981039346656037ull};
    char buffer[65536];
    for (;;) {
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            close(fd);
            return std::nullopt;
        }
        if (count == 0)
            break;
        ssize_t i = 0;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, buffer + i, sizeof word);
            stamp.hash = std::rotl((stamp.hash ^ word) * 0x9E3779B97F4A7C15ull, 29);
        }
        for (; i < count; ++i)
            stamp.hash = (stamp.hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
        stamp.size += static_cast<std::uintmax_t>(count);
    }
    close(fd);
    return stamp;
}

}  // namespace modelyard

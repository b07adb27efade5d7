/*
 * Creates a uniquely named file and ties its removal to one owning object. The path is the whole
 * ownership state: when it is empty there is nothing to remove. Moving, releasing and removing
 * therefore all end by emptying it.
 */
#include "platform/TemporaryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace modelyard {

std::optional<TemporaryFile> TemporaryFile::create(std::string_view prefix, std::string_view directory)
{
    if (prefix.find('/') != std::string_view::npos)
        return std::nullopt;
    std::string name(directory.empty() ? systemDirectory() : std::string(directory));
    // back() needs a non-empty name, which systemDirectory guarantees through its /tmp fallback.
    if (name.back() != '/')
        name += '/';
    name.append(prefix).append("XXXXXX");
    // mkstemp overwrites the X characters with the chosen name, so it needs a writable,
    // zero-terminated buffer.
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return std::nullopt;
    close(fd);
    return TemporaryFile(std::string(pattern.data()));
}

std::string TemporaryFile::systemDirectory()
{
    const char* directory = std::getenv("TMPDIR");
    return directory && *directory ? directory : "/tmp";
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept : path_(other.release()) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept
{
    if (this != &other) {
        remove();
        path_ = other.release();
    }
    return *this;
}

TemporaryFile::~TemporaryFile()
{
    remove();
}

bool TemporaryFile::remove()
{
    if (path_.empty())
        return true;
    bool gone = std::remove(path_.c_str()) == 0 || errno == ENOENT;
    // Dropped even when removal failed, so the destructor does not try again.
    path_.clear();
    return gone;
}

std::string TemporaryFile::release()
{
    std::string path = std::move(path_);
    path_.clear();
    return path;
}

}  // namespace modelyard

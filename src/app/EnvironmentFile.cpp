/*
 * Reads a settings file whole, splits it into name and value pairs, sets these in the process
 * environment and then deletes the file. Parsing touches neither the file nor the environment, so
 * it can be used on its own.
 */
#include "app/EnvironmentFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace modelyard {
namespace {

// The next line without its line feed; false at the end of the text.
bool nextLine(std::string_view& text, std::string_view& line)
{
    if (text.empty())
        return false;
    std::size_t end = text.find('\n');
    // Without a line feed, end is npos and the line is all the remaining text.
    line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return true;
}

}  // namespace

std::vector<EnvironmentEntry> parseEnvironmentFile(std::string_view text)
{
    std::vector<EnvironmentEntry> entries;
    std::string_view prefix;
    std::string_view line;
    // Consumes the prefix and the unused second line; a shorter text has no settings.
    if (!nextLine(text, prefix) || !nextLine(text, line))
        return entries;
    while (nextLine(text, line)) {
        if (line.empty())
            continue;
        std::string entry(prefix);
        entry.append(line);
        // The first '=' splits: prefix "A_" and line "B=c=d" give name "A_B" and value "c=d".
        std::size_t equals = entry.find('=');
        // The environment cannot hold a zero byte: the setting would be cut.
        if (equals == 0 || equals == std::string::npos || entry.find('\0') != std::string::npos)
            continue;
        entries.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return entries;
}

int applyEnvironmentFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 0;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    int count = 0;
    // The last argument of 1 overwrites existing values, so of two entries with one name the later
    // wins.
    for (const auto& [name, value] : parseEnvironmentFile(text))
        if (setenv(name.c_str(), value.c_str(), 1) == 0)
            ++count;
    std::remove(path.c_str());
    return count;
}

}  // namespace modelyard

#pragma once
// The environment file: settings for the program's own process environment, applied once.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modelyard {

// One setting: the name (not empty, without '=') and its value.
using EnvironmentEntry = std::pair<std::string, std::string>;

// The settings of the file's text: line 1 is a prefix, line 2 is not used, every
// further line that is not empty is appended to the prefix, and the result
// NAME=VALUE is one setting. Lines may be of any length and end in a line feed; a
// text without '=', with nothing before it, or holding a zero byte sets nothing.
std::vector<EnvironmentEntry> parseEnvironmentFile(std::string_view text);

// Sets the file's settings in the environment. After reading, the file is deleted
// so that it acts once. A missing file does nothing. Returns the number of entries set.
int applyEnvironmentFile(const std::string& path);

}  // namespace modelyard

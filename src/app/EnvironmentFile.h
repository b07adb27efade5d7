#pragma once
// The environment file: settings for the program's own process environment, applied once.

#include <string>

namespace modelyard {

// Line 1 is a prefix, line 2 is not used, every further line that is not empty is
// appended to the prefix, and the result NAME=VALUE is set in the environment.
// Lines may be of any length. After reading, the file is deleted so that it acts
// once. A missing file does nothing; a text without '=' sets nothing. Returns the
// number of entries set.
int applyEnvironmentFile(const std::string& path);

}  // namespace modelyard

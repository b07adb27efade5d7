#include "app/EnvironmentFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace modelyard {

int applyEnvironmentFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 0;
    int count = 0;
    std::string prefix;
    std::string line;
    // std::getline drops the line feed and keeps lines of any length whole.
    if (std::getline(file, prefix) && std::getline(file, line)) {
        while (std::getline(file, line)) {
            if (line.empty())
                continue;
            std::string entry = prefix + line;
            std::size_t equals = entry.find('=');
            if (equals == 0 || equals == std::string::npos)
                continue;
            if (setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1) == 0)
                ++count;
        }
    }
    file.close();
    std::remove(path.c_str());
    return count;
}

}  // namespace modelyard

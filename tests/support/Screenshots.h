#pragma once
// Screenshots written by tests for a reviewer: into $MODELYARD_SCREENSHOTS, or
// the build folder's screenshots/.

#include "kit/KitWindow.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace modelyard {

inline std::filesystem::path screenshotFolder()
{
    const char* chosen = std::getenv("MODELYARD_SCREENSHOTS");
    return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(MODELYARD_SCREENSHOT_DIR);
}

// The picture as <name>.png; false when it has no pixels or the file cannot be
// written.
inline bool writeScreenshot(const KitBitmap& shot, const std::string& name)
{
    std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / (name + ".png");
    if (shot.isNull() || !shot.writePng(KitFileEntry(KitString(file.string().c_str()))))
        return false;
    std::cout << "screenshot: " << file.string() << "\n";
    return true;
}

// The window as it shows, children included.
inline bool writeScreenshot(const KitWindow& window, const std::string& name)
{
    return writeScreenshot(window.screenshot(), name);
}

}  // namespace modelyard

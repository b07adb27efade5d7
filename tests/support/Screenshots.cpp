/*
 * Saves pictures as PNG files in a folder taken from the environment or, when that is unset or
 * empty, from the build. The window overload takes a screenshot and passes it to the bitmap one.
 */
#include "support/Screenshots.h"

#include "kit/KitBitmap.h"
#include "kit/KitFileEntry.h"
#include "kit/KitWindow.h"

#include <cstdlib>
#include <iostream>

namespace modelyard {

std::filesystem::path screenshotFolder()
{
    const char* chosen = std::getenv("MODELYARD_SCREENSHOTS");
    return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(MODELYARD_SCREENSHOT_DIR);
}

bool writeScreenshot(const KitBitmap& shot, const std::string& name)
{
    std::filesystem::path folder = screenshotFolder();
    std::error_code ignored;
    // A failure here is not reported by itself; it surfaces when writePng cannot write.
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::path file = folder / (name + ".png");
    if (shot.isNull() || !shot.writePng(KitFileEntry(KitString(file.string().c_str()))))
        return false;
    std::cout << "screenshot: " << file.string() << "\n";
    return true;
}

bool writeScreenshot(const KitWindow& window, const std::string& name)
{
    return writeScreenshot(window.screenshot(), name);
}

}  // namespace modelyard

#pragma once
// Screenshots that tests write for a reviewer: the folder and the writing.

#include <filesystem>
#include <string>

namespace modelyard {

class KitBitmap;
class KitWindow;

// $MODELYARD_SCREENSHOTS, or the build folder's screenshots folder.
std::filesystem::path screenshotFolder();

// Writes the picture as <name>.png into the folder and prints the path; false
// when it has no pixels or the file cannot be written.
bool writeScreenshot(const KitBitmap& shot, const std::string& name);

// The window as it shows, children included.
bool writeScreenshot(const KitWindow& window, const std::string& name);

}  // namespace modelyard

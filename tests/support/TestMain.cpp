// The main of every test executable: makes the Kit application on Qt's offscreen
// platform (no display needed) with its data and configuration folders in a
// temporary folder, so that no test reads or writes the user's own files; then the
// program's application object, as the program makes it.
#include "support/TestFolder.h"

#include "app/Application.h"
#include "kit/KitApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Set here and not only by CTest: test discovery runs the executables
    // without CTest's environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    modelyard::TestFolder folder;
    std::string dataOption = "--data-dir=" + folder.path() + "/data";
    std::string configOption = "--config-dir=" + folder.path() + "/config";
    std::vector<char*> arguments = {argv[0], dataOption.data(), configOption.data(), nullptr};
    int count = static_cast<int>(arguments.size()) - 1;
    modelyard::KitApplication application(count, arguments.data());
    // The program makes its application object first thing, and with it the
    // services that the lower folders reach the shell through.
    modelyard::Application::instance();
    return RUN_ALL_TESTS();
}

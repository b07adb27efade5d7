#pragma once
// StartedProgramTest: each test starts the program as a first start would (no
// profile, no recent files) and shuts it down after, without a display.

#include "app/Application.h"
#include "app/MainWindow.h"
#include "document/ProjectDocument.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace modelyard {

class StartedProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clean();
        ASSERT_TRUE(application.startUp({}));
        KitApplication::instance()->processPendingEvents();
        ASSERT_NE(application.mainWindow(), nullptr);
    }
    void TearDown() override
    {
        for (ProjectDocument* document : application.documents())
            document->setModified(false);
        application.shutDown();
        clean();
    }
    void clean()
    {
        application.releaseProfiles();
        application.recentFiles().clear();
        std::filesystem::create_directories(KitApplication::instance()->dataFolder().nativePath());
        std::remove(KitApplication::instance()->profileFile(KitString("modelyard.ini")).nativePath().c_str());
    }
    MainWindow& main() { return *application.mainWindow(); }

    Application& application = Application::instance();
};

}  // namespace modelyard

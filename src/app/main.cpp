// The program: its command line, the window library, the application object with
// its settings and users, the main window, then the event loop until the main
// window closes.
#include "app/Application.h"
#include "app/ProgramArguments.h"
#include "app/MainWindow.h"
#include "app/StartUpCheck.h"
#include "app/UserStore.h"
#include "document/ProjectDocument.h"
#include "kit/KitApplication.h"
#include "kit/ResId.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace modelyard;
    const ProgramArguments line = ProgramArguments::parse(argc, argv);
    if (line.outcome == ProgramArguments::Outcome::help) {
        std::fputs(ProgramArguments::usage(), stdout);
        return 0;
    }
    if (line.outcome == ProgramArguments::Outcome::error) {
        std::fputs(line.errorLine().c_str(), stderr);
        return 2;
    }
    // The window library keeps the count and vector for its whole life.
    std::vector<std::string> libraryArguments = line.libraryArguments(argv[0]);
    std::vector<char*> libraryArgv;
    for (std::string& argument : libraryArguments)
        libraryArgv.push_back(argument.data());
    libraryArgv.push_back(nullptr);
    int libraryArgc = static_cast<int>(libraryArguments.size());

    KitApplication library(libraryArgc, libraryArgv.data());
    Application& application = Application::instance();
    application.readEnvironmentFile();
    StartUpCheck check;
    KitProfile* profile = application.programProfile();
    check.checkFolders(library.dataFolder().nativePath(), library.configFolder().nativePath());
    check.checkProfile(profile);
    application.readStartUpSettings();
    check.checkUsersFile(UserStore::load(), UserStore::path().text());
    check.checkProfile(application.secondProfile());
    application.loadRecentFiles();
    auto* mainWindow = new MainWindow(nullptr, ResId(MainWindow::resourceId));
    application.setMainWindow(mainWindow);
    mainWindow->show();
    check.report();
    std::vector<KitString> files;
    for (const std::string& file : line.files)
        files.push_back(textFromOutside(file));
    application.setStartUpFiles(std::move(files));
    application.postEvent(AppEvent::startUp, nullptr);
    int code = library.run();
    // Shut-down asks about unsaved changes, but can no longer be refused.
    while (!application.documents().empty())
        if (!application.closeAllDocuments())
            application.documents().back()->setModified(false);
    application.setMainWindow(nullptr);
    delete mainWindow;
    return code;
}

// The program: the window library, the application object and the main window, then
// the event loop until the main window closes.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "kit/KitApplication.h"
#include "kit/ResId.h"

int main(int argc, char** argv)
{
    modelyard::KitApplication library(argc, argv);
    modelyard::Application& application = modelyard::Application::instance();
    auto* mainWindow = new modelyard::MainWindow(nullptr, modelyard::ResId(modelyard::MainWindow::resourceId));
    application.setMainWindow(mainWindow);
    mainWindow->show();
    int code = library.run();
    application.setMainWindow(nullptr);
    delete mainWindow;
    return code;
}

#include "app/MainWindow.h"

#include "app/Application.h"
#include "foundation/StringCatalog.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t textStatusDefault = 2082;

}  // namespace

MainWindow::MainWindow(KitWindow* parent, ResId id) : KitFrameWindow(parent, id)
{
    KitResourceManager::instance().releaseResource(*this);
    setStatusText(KitString());
}

MainWindow::~MainWindow()
{
    Application& application = Application::instance();
    if (application.mainWindow() == this)
        application.setMainWindow(nullptr);
}

void MainWindow::setStatusText(const KitString& text)
{
    statusText_ = text.isEmpty() ? StringCatalog::kitText(textStatusDefault) : text;
}

KitString MainWindow::statusText() const
{
    return statusText_;
}

void MainWindow::registerWindow(WindowBase* window)
{
    windows_.push_back(window);
}

void MainWindow::unregisterWindow(WindowBase* window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

// Activation and titles change nothing here until the window tabs show them.
void MainWindow::windowActivated(WindowBase*) {}
void MainWindow::windowDeactivated(WindowBase*) {}
void MainWindow::windowTitleChanged(WindowBase*) {}

}  // namespace modelyard

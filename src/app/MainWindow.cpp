#include "app/MainWindow.h"

#include "app/Application.h"
#include "foundation/StringCatalog.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t textStatusDefault = 2082;
constexpr std::uint32_t styleStatusBar = 5;

}  // namespace

MainWindow::MainWindow(KitWindow* parent, ResId id)
    : KitFrameWindow(parent, id), statusBar_(this, styleStatusBar)
{
    KitResourceManager::instance().releaseResource(*this);
    setStatusText(KitString());
    statusBar_.show();
}

MainWindow::~MainWindow()
{
    Application& application = Application::instance();
    if (application.mainWindow() == this)
        application.setMainWindow(nullptr);
}

void MainWindow::setStatusText(const KitString& text)
{
    statusBar_.setMessage(text.isEmpty() ? StringCatalog::kitText(textStatusDefault) : text);
}

KitString MainWindow::statusText() const
{
    return statusBar_.message();
}

void MainWindow::onResize()
{
    KitFrameWindow::onResize();
    Size16 area = outputSizePixel();
    std::int16_t height = statusBar_.naturalHeight();
    statusBar_.setPosSize(Point16(0, static_cast<std::int16_t>(area.getHeight() - height)),
                          Size16(area.getWidth(), height));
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

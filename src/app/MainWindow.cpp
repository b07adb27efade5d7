#include "app/MainWindow.h"

#include "app/Application.h"
#include "document/DocumentFile.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitInput.h"
#include "kit/KitTransferData.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t textStatusDefault = 2082;
constexpr std::uint32_t styleStatusBar = 5;
constexpr std::uint16_t commandQuit = 361;
constexpr std::uint16_t commandF5 = 8843;
constexpr std::uint16_t commandCtrlF5 = 750;
constexpr std::uint16_t commandSave = 669;
constexpr std::uint16_t commandFirstTab = 9171;

}  // namespace

MainWindow::MainWindow(KitWindow* parent, ResId id)
    : KitFrameWindow(parent, id), statusBar_(this, styleStatusBar)
{
    KitResourceManager::instance().releaseResource(*this);
    setDropTarget(true);
    setStatusText(KitString());
    statusBar_.show(Application::instance().isStatusBarVisible());
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(5), 0), commandF5);
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(5), KeyCodeScheme::ctrl), commandCtrlF5);
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(12), KeyCodeScheme::shift), commandSave);
    for (int digit = 1; digit <= 9; ++digit)
        accelerators_.addKey(KitKeyCode(KeyCodeScheme::digit(digit), KeyCodeScheme::ctrl),
                             static_cast<std::uint16_t>(commandFirstTab + digit - 1));
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::digit(0), KeyCodeScheme::ctrl),
                         static_cast<std::uint16_t>(commandFirstTab + 9));
    accelerators_.setHandler(Delegate::to<&MainWindow::onAccelerator>(this));
    if (KitApplication* library = KitApplication::instance())
        library->insertAccelerator(&accelerators_, false);
}

MainWindow::~MainWindow()
{
    if (KitApplication* library = KitApplication::instance())
        library->removeAccelerator(&accelerators_);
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
    std::int16_t height = Application::instance().isStatusBarVisible() ? statusBar_.naturalHeight() : 0;
    statusBar_.setPosSize(Point16(0, static_cast<std::int16_t>(area.getHeight() - height)),
                          Size16(area.getWidth(), height));
}

long MainWindow::onAccelerator(KitAcceleratorEvent* event)
{
    return Application::instance().routeCommand(acceleratorCommandId(event)) ? 1 : 0;
}

bool MainWindow::onCloseRequest()
{
    Application& application = Application::instance();
    application.routeCommand(commandQuit);
    return application.documents().empty();
}

std::vector<KitFileEntry> MainWindow::droppedModelFiles(const std::vector<KitFileEntry>& files)
{
    std::vector<KitFileEntry> models;
    for (const KitFileEntry& file : files) {
        KitString extension = file.extension();
        bool digits = !extension.isEmpty();
        for (const char* c = extension.chars(); *c; ++c)
            digits = digits && *c >= '0' && *c <= '9';
        if (digits || extension.compareNoCase(KitString(modelFileExtension)) == 0)
            models.push_back(file);
    }
    return models;
}

bool MainWindow::onQueryDrop(KitDropEvent& event)
{
    return event.data() && event.data()->holds(KitTransferFormat::fileList);
}

bool MainWindow::onDrop(KitDropEvent& event)
{
    if (!onQueryDrop(event))
        return false;
    for (const KitFileEntry& file : droppedModelFiles(event.data()->fileList()))
        Application::instance().openDocumentFile(file.text());
    return true;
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

/*
 * Ties the frame's parts together. The constructor binds menu, tool bar and accelerator events to
 * this object and installs its command route in the application; the destructor takes back what
 * was registered outside the window. Program windows report their life and activation through the
 * owner calls, which keep windows_ and the tab pages in step and pick the menus for diagram views.
 * Layout starts in onResize, and followWindowArea then shifts the program windows by the distance
 * the window area has moved since the last call.
 */
#include "app/MainWindow.h"

#include "app/AppCommands.h"
#include "app/AppWindows.h"
#include "app/Application.h"
#include "commands/DocumentCommands.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "editor/EditorManager.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitInput.h"
#include "kit/KitTransferData.h"
#include "ui/CommandTarget.h"
#include "views/EntityDiagramView.h"
#include "views/GraphDiagramView.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t textStatusDefault = 2082;
constexpr std::uint16_t commandQuit = 361;
constexpr std::uint16_t commandF5 = 8843;
constexpr std::uint16_t commandCtrlF5 = 750;
constexpr std::uint16_t commandSave = 669;

// Set while a window's tab is selected again because the window became active or
// was retitled.
bool followingWindow = false;

// The tab band's page change: the chosen tab's window comes forward with the focus,
// as in every tab dialog, but not when the tab follows the window: bringing it
// forward again would start another round of activations.
long onTabPageChange(void*, void* tabs)
{
    if (followingWindow)
        return 0;
    if (KitWindow* page = static_cast<TabControl*>(tabs)->currentPage()) {
        page->toTop();
        page->grabFocus();
    }
    return 0;
}

// The cast gives null both when no window is active and when the active window is not a command
// target, so callers have one null check to make.
CommandTarget* activeCommandTarget()
{
    KitApplication* library = KitApplication::instance();
    return library ? dynamic_cast<CommandTarget*>(library->activeWindow()) : nullptr;
}

}  // namespace

MainWindow::MainWindow(KitWindow* parent, ResId id)
    : TabDialog(parent, id),
      menus_(std::make_unique<AppMenus>()),
      toolBar_(this, 0),
      statusBar_(this, Application::instance().programProfile())
{
    KitResourceManager::instance().releaseResource(*this);
    Application& application = Application::instance();
    setDropTarget(true);
    setStatusText(KitString());
    // Without a profile the switch keeps its default from the class, which is shown.
    if (KitProfile* profile = application.programProfile())
        toolBarVisible_ = readToolBoxSetting(*profile);
    toolBar_.setSize(Size16(outputSizePixel().getWidth(), static_cast<std::int16_t>(toolBar_.naturalSize().getHeight() + 1)));
    toolBar_.show(toolBarVisible_);
    toolBar_.setSelectHandler(Delegate::to<&MainWindow::onToolBoxSelect>(this));
    toolBar_.setHighlightHandler(Delegate::to<&MainWindow::onToolBoxHighlight>(this));
    toolBar_.setHighlightStartHandler(Delegate::to<&MainWindow::onToolBoxHighlightStart>(this));
    toolBar_.setHighlightEndHandler(Delegate::to<&MainWindow::onToolBoxHighlightEnd>(this));
    statusBar_.show(application.isStatusBarVisible());
    // Popup 379 gets the same four handlers as the menu bar, so its events end up in the same
    // methods.
    for (KitMenu* menu : {static_cast<KitMenu*>(&menus_->menuBar()), static_cast<KitMenu*>(menus_->popup(379))}) {
        menu->setActivateHandler(Delegate::to<&MainWindow::onMenuActivate>(this));
        menu->setHighlightHandler(Delegate::to<&MainWindow::onMenuHighlight>(this));
        menu->setSelectHandler(Delegate::to<&MainWindow::onMenuSelect>(this));
        menu->setDeactivateHandler(Delegate::to<&MainWindow::onMenuDeactivate>(this));
    }

    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(5), 0), commandF5);
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(5), KeyCodeScheme::ctrl), commandCtrlF5);
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(12), KeyCodeScheme::shift), commandSave);
    // Ctrl+1 gives 9171 + 1 - 1 = 9171 and Ctrl+9 gives 9179; Ctrl+0 is added after the loop
    // because it stands for the tenth tab, 9180, not for one before the first.
    for (int digit = 1; digit <= 9; ++digit)
        accelerators_.addKey(KitKeyCode(KeyCodeScheme::digit(digit), KeyCodeScheme::ctrl),
                             static_cast<std::uint16_t>(firstTabCommand + digit - 1));
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::digit(0), KeyCodeScheme::ctrl), lastTabCommand);
    accelerators_.setHandler(Delegate::to<&MainWindow::onAccelerator>(this));
    // The library is given the address of a member, so the destructor has to remove it before this
    // object goes.
    if (KitApplication* library = KitApplication::instance())
        library->insertAccelerator(&accelerators_, false);
    setTitle(KitWindow::title());
    tabs().swapPageChangeHandler(Delegate(this, &onTabPageChange), false);
    // The replaced route is kept so that the destructor can put it back.
    previousRoute_ = application.setCommandRoute(Delegate::to<&MainWindow::onRoute>(this));
    enterNoDocumentMenus();
    // The first layout comes after the menus, because the tool bar rebuilt from them has a part in
    // the window area. No window is registered yet, so this records areaOrigin_ without moving
    // anything.
    onResize();
}

MainWindow::~MainWindow()
{
    // Set before anything is taken down: a window that unregisters from here on must not make
    // unregisterWindow install menus again.
    closing_ = true;
    Application& application = Application::instance();
    // A route installed since stays.
    Delegate current = application.setCommandRoute(previousRoute_);
    // setCommandRoute hands back the route it replaces, so the old route is put in first and the
    // returned one examined afterwards. If that was not this window's own, it goes back in.
    if (current != Delegate::to<&MainWindow::onRoute>(this))
        application.setCommandRoute(current);
    if (KitApplication* library = KitApplication::instance()) {
        library->removeAccelerator(&accelerators_);
        // The menu bar belongs to menus_, which is destroyed with this object, so the library must
        // not go on pointing at it. A different menu bar installed there is left alone.
        if (library->menuBar() == &menus_->menuBar())
            library->setMenuBar(nullptr);
    }
    setMenuBar(nullptr);
    if (application.mainWindow() == this)
        application.setMainWindow(nullptr);
}

long MainWindow::onRoute(std::uint16_t* commandId)
{
    return routeCommand(*commandId) ? 1 : 0;
}

ProjectDocument* MainWindow::currentDocument() const
{
    return Application::instance().currentDocument();
}

// The first stage that returns true ends the route; a window or document that declines an id lets
// it fall through to the next stage.
bool MainWindow::routeCommand(std::uint16_t commandId)
{
    Application& application = Application::instance();
    if (application.isBusy())
        return false;
    if (commandId >= firstTabCommand && commandId <= lastTabCommand) {
        // A tab that is not there leaves the selection as it is.
        const auto index = static_cast<std::uint16_t>(commandId - firstTabCommand);
        // Command 9173 gives index 2. With three tabs open, 9175 gives index 4 and selects
        // nothing, yet it still counts as handled and reaches no later stage.
        if (index < tabs().pageCount())
            tabs().selectPage(index);
        return true;
    }
    if (CommandTarget* target = activeCommandTarget())
        if (target->onCommand(commandId))
            return true;
    if (ProjectDocument* document = currentDocument())
        if (onDocumentCommand(*document, commandId))
            return true;
    return application.dispatchCommand(commandId);
}

// Asks the stages of routeCommand in the same order without carrying anything out. A stage added
// there needs its counterpart here, or the menu items it serves may stay disabled.
bool MainWindow::isCommandAvailable(std::uint16_t commandId) const
{
    if (commandId >= firstTabCommand && commandId <= lastTabCommand)
        return true;
    if (const CommandTarget* target = activeCommandTarget())
        if (target->knowsCommand(commandId))
            return true;
    if (currentDocument() && documentCommandState(commandId) == DocumentCommandState::handled)
        return true;
    return appCommandState(commandId) == CommandState::handled;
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
    TabDialog::onResize();
    Size16 area = outputSizePixel();
    const bool statusShown = Application::instance().isStatusBarVisible();
    // A hidden status bar counts as height 0, so no strip is reserved for it. Shown with a height
    // of 20 in an area 600 high, it stands at 580.
    std::int16_t height = statusShown ? statusBar_.naturalHeight() : 0;
    setReservedBottom(static_cast<std::uint16_t>(height));
    statusBar_.setPosSize(Point16(0, static_cast<std::int16_t>(area.getHeight() - height)),
                          Size16(area.getWidth(), height));
    // The tool bar is wrapped before the program windows follow, because another row changes its
    // height and with it the top of windowArea.
    wrapToolBar();
    placeTabControl();
    followWindowArea();
}

void MainWindow::onMove()
{
    TabDialog::onMove();
    followWindowArea();
}

// Only the area's top left corner is compared, so a change of size alone moves no window. If the
// corner goes from (100, 80) to (100, 104), each window that is neither minimised nor maximised
// moves down by 24 and keeps its place relative to the area.
void MainWindow::followWindowArea()
{
    const Point16 origin = windowArea().topLeft();
    const auto dx = static_cast<std::int16_t>(origin.getX() - areaOrigin_.getX());
    const auto dy = static_cast<std::int16_t>(origin.getY() - areaOrigin_.getY());
    areaOrigin_ = origin;
    if (dx == 0 && dy == 0)
        return;
    for (WindowBase* window : windows_)
        if (!window->isMinimised() && !window->isMaximised()) {
            const Point16 at = window->position();
            window->setPosition(Point16(static_cast<std::int16_t>(at.getX() + dx), static_cast<std::int16_t>(at.getY() + dy)));
        }
}

void MainWindow::placeTabControl()
{
    // The band ends where the docked panes begin: with dockedTop at 500 and a band 24 high, it
    // starts at 476.
    const std::int16_t bottom = static_cast<std::int16_t>(dockedTop());
    tabs().setPosSize(Point16(0, static_cast<std::int16_t>(bottom - bandHeight)),
                      Size16(outputSizePixel().getWidth(), bandHeight));
    tabs().onResize();
}

long MainWindow::onAccelerator(KitAcceleratorEvent* event)
{
    return Application::instance().routeCommand(acceleratorCommandId(event)) ? 1 : 0;
}

bool MainWindow::onCloseRequest()
{
    Application& application = Application::instance();
    // The result of the command is not used; what is still open afterwards decides. A document
    // that stays open therefore keeps the window open, while a missing editor manager counts as
    // having no views.
    application.routeCommand(commandQuit);
    EditorManager* editors = application.editorManager();
    return application.documents().empty() && (!editors || !editors->hasDocumentViews());
}

std::vector<KitFileEntry> MainWindow::droppedModelFiles(const std::vector<KitFileEntry>& files)
{
    std::vector<KitFileEntry> models;
    for (const KitFileEntry& file : files) {
        KitString extension = file.extension();
        // An extension made of digits alone passes, such as 007, while 12a does not. An empty
        // extension starts as false, since the loop would otherwise leave it true without having
        // seen a digit.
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
    // Only the format is tested, not the names, so a list without a single model file is accepted
    // too and onDrop then opens nothing.
    return event.data() && event.data()->holds(KitTransferFormat::fileList);
}

bool MainWindow::onDrop(KitDropEvent& event)
{
    // The repeated test also guarantees that the event has data before its file list is read.
    if (!onQueryDrop(event))
        return false;
    for (const KitFileEntry& file : droppedModelFiles(event.data()->fileList()))
        Application::instance().openDocumentFile(file.text());
    return true;
}

Rect16 MainWindow::windowArea() const
{
    const int top = menuBarHeight() + (toolBarVisible_ ? toolBarHeight() : 0);
    // The area stays at least one pixel high in a very low window: with top at 60 and the tab band
    // starting at 46, bottom becomes 61.
    const int bottom = std::max(top + 1, dockedTop() - bandHeight);
    return Rect16::fromPosSize(toScreen(Point16(0, static_cast<std::int16_t>(top))),
                               Size16(outputSizePixel().getWidth(), static_cast<std::int16_t>(bottom - top)));
}

void MainWindow::registerWindow(WindowBase* window)
{
    // The new window is not in windows_ yet, hence the one extra place. With two windows
    // registered, three places are asked for and the last is taken.
    const std::vector<Rect16> cascade =
        arrangedPlaces(WindowArrangement::cascade, windowArea(), windows_.size() + 1);
    const Rect16& place = cascade.back();
    // Not shown yet, the window is placed by its client area: its frame is taken to
    // be as deep as the main window's own, so that the frame stands in the area.
    const Point16 client = toScreen(Point16(0, 0));
    // The distance from the frame's corner to the client area's corner: across is the side border,
    // down is everything above the client area.
    const auto across = static_cast<std::int16_t>(client.getX() - position().getX());
    const auto down = static_cast<std::int16_t>(client.getY() - position().getY());
    const Point16 at(static_cast<std::int16_t>(place.getLeft() + across), static_cast<std::int16_t>(place.getTop() + down));
    // A window built from a resource keeps its own size and is only moved.
    if (window->holdsResource())
        window->setPosition(at);
    else
        window->setPosSize(at, Size16(static_cast<std::int16_t>(place.getWidth() - 2 * across),
                                      static_cast<std::int16_t>(place.getHeight() - down - across)));
    windows_.push_back(window);
    addPage(window);
}

// With the last window gone, the menus are those of no document.
void MainWindow::unregisterWindow(WindowBase* window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    removePage(window);
    if (windows_.empty() && !closing_)
        enterNoDocumentMenus();
}

// A diagram view brings the menus that hold its commands (and the document's
// File menu with Save); the editor's menus come through the editor manager.
void MainWindow::windowActivated(WindowBase* window)
{
    // Any other kind of window leaves the menus as they are at this point.
    if (dynamic_cast<EntityDiagramView*>(window))
        setMenuKind3();
    else if (dynamic_cast<GraphDiagramView*>(window))
        setMenuKind2();
    followingWindow = true;
    showPage(window);
    followingWindow = false;
    // A window that shows no document clears the name in the status bar, so the previous window's
    // name does not linger.
    DocumentBase* document = window->shownDocument();
    statusBar_.showDocumentName(document ? document->fileName().toKitString() : KitString());
}

// Menus, tab and document name stay as they are until another activation replaces them.
void MainWindow::windowDeactivated(WindowBase*) {}

void MainWindow::windowTitleChanged(WindowBase* window)
{
    followingWindow = true;
    retitlePage(window);
    followingWindow = false;
}

}  // namespace modelyard

/*
 * Puts an editor view into two sorts of window, a plain frame and one of the program's own
 * windows, and passes events between window and view. The constructors store the result of
 * makeView in the host and then run finish, which leaves a window with a failed view unconfigured.
 * Window events go to the EditorHost operations, which forward them to the view; in an editor
 * window the painting, mouse and key events of the child window take the same path. Closing starts
 * with the view's consent and ends in closeWindow, which deletes the window, so code after a
 * successful close must not use its members.
 */
#include "editor/EditorFrame.h"

#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitMenu.h"
#include "kit/KitProfile.h"
#include "ui/CenterWindow.h"
#include "ui/WindowReach.h"

#include <cstdint>

namespace modelyard {
namespace {

constexpr std::uint16_t runCommandEvent = 3;

// The id travels as the pointer value itself, so nothing is allocated and the receiver must cast
// it back, not dereference it. Without an application object the command is dropped.
void postCommand(std::uint16_t id)
{
    if (KitApplication* application = KitApplication::instance())
        application->postUserEvent(runCommandEvent, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
}

// The view of a form: the given text, or a file (none: the user chooses).
template <class Window, class Given>
std::unique_ptr<EditorView> makeView(Window& window, KitWindow* drawn, KitWindow* parent, EditorManager& manager,
                                     const Given* given, const char* fileName, const KitString& title,
                                     std::string_view defaultText, bool numbered)
{
    // A given text takes precedence over the file name and the numbered flag. The title pointer is
    // dereferenced here, so whoever fills a Given must set both fields.
    if (given)
        return EditorView::withText(drawn, &window, &manager, given->text, *given->title);
    if (numbered)
        return std::make_unique<EditorView>(drawn, &window, &manager, true);
    // The first argument falls back to the new window when the caller passed no parent.
    return EditorView::openFile(parent ? parent : &window, drawn, &window, &manager, fileName, title, defaultText);
}

}  // namespace

// Frames.

EditorFrame::EditorFrame(KitWindow* parent, EditorManager& manager, const char* fileName, const KitString& title,
                         std::string_view defaultText, std::uint32_t style)
    : KitFrameWindow(parent, style | frameStyle), manager_(manager)
{
    // The typed null is needed because the template cannot deduce Given from a bare nullptr.
    setView(makeView(*this, this, parent, manager, static_cast<const Given*>(nullptr), fileName, title,
                     defaultText, false));
    finish();
}

EditorFrame::EditorFrame(KitWindow* parent, EditorManager& manager, const Given* given, std::uint32_t style)
    : KitFrameWindow(parent, style | frameStyle), manager_(manager)
{
    // A null Given stands for the untitled form, so !given becomes the numbered flag and makeView
    // never reaches the file branch from here.
    setView(makeView(*this, this, parent, manager, given, nullptr, KitString(), std::string_view(), !given));
    finish();
}

EditorFrame* EditorFrame::withText(KitWindow* parent, EditorManager& manager, std::string_view text,
                                   const KitString& title, std::uint32_t style)
{
    // Given is a local that refers to the caller's text and title, so the constructor may read it
    // but must not keep its address. The caller has to test viewFailed on the result.
    Given given{text, &title};
    return new EditorFrame(parent, manager, &given, style);
}

EditorFrame* EditorFrame::untitled(KitWindow* parent, EditorManager& manager, std::uint32_t style)
{
    return new EditorFrame(parent, manager, static_cast<const Given*>(nullptr), style);
}

EditorFrame::~EditorFrame()
{
    // The view's bars and status bar live in this window: the view goes first.
    setView(nullptr);
}

void EditorFrame::finish()
{
    // Stopping here leaves placementLoaded_ at 0, so a frame without a usable view can never
    // overwrite the stored placement through savePlacement.
    if (viewFailed())
        return;
    view()->setFamily(1);
    applySettings(manager_);
    applyPlacement();
}

void EditorFrame::applyPlacement()
{
    // Both flags go up before the first size change: an onResize or onMove raised by setSize or
    // setPosition then finds restoring_ set, and savePlacement does not write a half-applied
    // placement over the stored one.
    placementLoaded_ = 1;
    restoring_ = 1;
    KitProfile* profile = manager_.profile();
    KitString width, height, x, y;
    if (profile) {
        profile->selectSection(StringCatalog::kitText(placementSection));
        KitString base(placementName);
        width = profile->readKey(kitConcat(base, StringCatalog::kitText(widthKey)));
        height = profile->readKey(kitConcat(base, StringCatalog::kitText(heightKey)));
        x = profile->readKey(kitConcat(base, KitString("X")));
        y = profile->readKey(kitConcat(base, KitString("Y")));
    }
    // The numbers are narrowed to 16 bits before the test, so a stored width of 40000 arrives as
    // -25536 and falls through to the default size. Empty entries are caught by the isEmpty tests,
    // not by their numeric value.
    const Size16 stored(std::int16_t(width.toInt32()), std::int16_t(height.toInt32()));
    // A damaged settings file must not give a frame no user could handle.
    if (!width.isEmpty() && !height.isEmpty() && stored.getWidth() > 0 && stored.getHeight() > 0) {
        setSize(sizeWithinReach(stored));
    } else {
        // Without an application object the assumed screen of 1280 by 1024 gives a frame of 640 by
        // 512.
        Size16 screen = KitApplication::instance() ? KitApplication::instance()->screenSize() : Size16(1280, 1024);
        setSize(Size16(std::int16_t(screen.getWidth() / 2), std::int16_t(screen.getHeight() / 2)));
    }
    // The size must be set before this step, since placeWithinReach takes the current size. One
    // missing coordinate is enough to centre the frame.
    if (!x.isEmpty() && !y.isEmpty())
        setPosition(placeWithinReach(Point16(std::int16_t(x.toInt32()), std::int16_t(y.toInt32())), size()));
    else
        centerWindow(this);
    restoring_ = 0;
}

// Runs on every resize and move. It writes nothing before the placement was applied, while it is
// being applied, without a profile, or while minimised, when the size would not be one worth
// restoring.
void EditorFrame::savePlacement()
{
    KitProfile* profile = manager_.profile();
    if (!placementLoaded_ || restoring_ || isMinimised() || !profile)
        return;
    profile->selectSection(StringCatalog::kitText(placementSection));
    KitString base(placementName);
    profile->writeKey(kitConcat(base, StringCatalog::kitText(widthKey)), KitString::fromNumber(size().getWidth()));
    profile->writeKey(kitConcat(base, StringCatalog::kitText(heightKey)), KitString::fromNumber(size().getHeight()));
    profile->writeKey(kitConcat(base, KitString("X")), KitString::fromNumber(position().getX()));
    profile->writeKey(kitConcat(base, KitString("Y")), KitString::fromNumber(position().getY()));
}

void EditorFrame::setTitle(const KitString& title)
{
    // The qualified call is required: a plain setTitle would call this override again without end.
    KitWindow::setTitle(title);
}

// Valid only for a frame made with new. Nothing after the delete may read a member, and true tells
// the caller that the frame is gone.
bool EditorFrame::closeWindow()
{
    delete this;
    return true;
}

void EditorFrame::show()
{
    KitWindow::show(true);
}

// The application's main window gets the frame menu and leaves the right-click setting alone. Any
// other frame switches the right click on here, which works because the host makes the menu before
// it tests that setting.
KitPopupMenu* EditorFrame::createPopupMenu()
{
    KitApplication* application = KitApplication::instance();
    if (application && application->mainWindow() == this)
        return manager_.framePopupMenu();
    setRightClickPopup(true);
    return manager_.sharedPopupMenu();
}

void EditorFrame::applySettings(EditorManager& manager)
{
    setBackground(manager.settings().background());
}

void EditorFrame::setPointer(const KitPointer& pointer)
{
    KitWindow::setPointer(pointer);
}

bool EditorFrame::close()
{
    // Deleted when the view agrees.
    return EditorHost::queryClose();
}

void EditorFrame::onPaint(const Rect16& rect)
{
    EditorHost::onPaint(rect);
}

// The window handles its resize first, then the view lays itself out, and the new size is stored
// last.
void EditorFrame::onResize()
{
    KitFrameWindow::onResize();
    EditorHost::onResize();
    savePlacement();
}

void EditorFrame::onMove()
{
    KitFrameWindow::onMove();
    savePlacement();
}

void EditorFrame::onActivate()
{
    KitFrameWindow::onActivate();
    setHelpId(editorHelpId);
    // The first activation makes the menu. Since the manager's menu can serve several windows, its
    // handlers are pointed at this view on activation and released again in onDeactivate.
    if (popupMenu()) {
        preparePopupMenu();
        bindMenuHandlers();
    }
}

void EditorFrame::onDeactivate()
{
    KitFrameWindow::onDeactivate();
    unbindMenuHandlers();
}

void EditorFrame::onMouseDown(const MouseInput& input)
{
    EditorHost::onMouseDown(input);
}

void EditorFrame::onMouseMove(const MouseInput& input)
{
    EditorHost::onMouseMove(input);
}

void EditorFrame::onMouseUp(const MouseInput& input)
{
    EditorHost::onMouseUp(input);
}

void EditorFrame::onKeyInput(const KeyInput& input)
{
    EditorHost::onKey(input);
}

// The child window of an editor window.

EditorChildWindow::EditorChildWindow(EditorWindow& owner, EditorManager& manager)
    : KitWindow(&owner, 0), owner_(owner)
{
    // Only the starting colour; later changes arrive through EditorWindow::applySettings.
    setBackground(manager.settings().background());
}

void EditorChildWindow::onPaint(const Rect16& rect)
{
    // The rectangle needs no conversion, because the child sits at (0, 0) of its owner.
    owner_.onPaint(rect);
}

void EditorChildWindow::onMouseDown(const MouseInput& input)
{
    // Taking the focus on a click directs the following keys to this child, whose onKeyInput hands
    // them to the owner.
    grabFocus();
    owner_.onMouseDown(input);
}

void EditorChildWindow::onMouseMove(const MouseInput& input)
{
    owner_.onMouseMove(input);
}

void EditorChildWindow::onMouseUp(const MouseInput& input)
{
    owner_.onMouseUp(input);
}

void EditorChildWindow::onKeyInput(const KeyInput& input)
{
    owner_.onKeyInput(input);
}

// Editor windows.

EditorWindow::EditorWindow(KitWindow* parent, EditorManager& manager, const char* fileName, const KitString& title,
                           std::string_view defaultText, std::uint32_t style)
    : WindowBase(dynamic_cast<WindowOwner*>(parent), manager.profile(), style | windowStyle), manager_(manager)
{
    // The child must exist before makeView runs, since its pointer is passed as the window to draw
    // into.
    makeChild();
    setView(makeView(*this, child_.get(), parent, manager, static_cast<const Given*>(nullptr), fileName, title,
                     defaultText, false));
    finish();
}

// The dynamic_cast yields null when the parent is null or no WindowOwner, so the window base can
// receive a null owner.
EditorWindow::EditorWindow(KitWindow* parent, EditorManager& manager, const Given* given, std::uint32_t style)
    : WindowBase(dynamic_cast<WindowOwner*>(parent), manager.profile(), style | windowStyle), manager_(manager)
{
    makeChild();
    setView(makeView(*this, child_.get(), parent, manager, given, nullptr, KitString(), std::string_view(), !given));
    finish();
}

EditorWindow* EditorWindow::withText(KitWindow* parent, EditorManager& manager, std::string_view text,
                                     const KitString& title, std::uint32_t style)
{
    Given given{text, &title};
    return new EditorWindow(parent, manager, &given, style);
}

EditorWindow* EditorWindow::untitled(KitWindow* parent, EditorManager& manager, std::uint32_t style)
{
    return new EditorWindow(parent, manager, static_cast<const Given*>(nullptr), style);
}

// Takes over the window: after a null result the passed pointer is dangling, so callers continue
// with the returned one. The argument itself must not be null.
EditorWindow* EditorWindow::shown(EditorWindow* window)
{
    if (window->viewFailed()) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

EditorWindow::~EditorWindow()
{
    // The view's bars live in the child window: the view goes first, then the child.
    setView(nullptr);
    child_.reset();
}

// No view is set yet, so events the child raises here end in the host, which does nothing without
// a view.
void EditorWindow::makeChild()
{
    child_ = std::make_unique<EditorChildWindow>(*this, manager_);
    child_->setPosSize(Point16(0, 0), outputSize());
    child_->KitWindow::show(true);
}

void EditorWindow::finish()
{
    if (viewFailed())
        return;
    view()->setFamily(2);
    applySettings(manager_);
    KitString name(placementName);
    loadPlacement(&name);
}

Rect16 EditorWindow::placement() const
{
    Point16 at = position();
    Size16 extent = size();
    // Right and bottom are inclusive: a window at (100, 50) of 640 by 480 gives right 739 and
    // bottom 529.
    return Rect16(at.getX(), at.getY(), std::int16_t(at.getX() + extent.getWidth() - 1),
                  std::int16_t(at.getY() + extent.getHeight() - 1));
}

KitString EditorWindow::fileName() const
{
    return view() ? view()->fileName() : KitString();
}

void EditorWindow::setTitle(const KitString& title)
{
    WindowBase::setTitle(title);
}

bool EditorWindow::closeWindow()
{
    delete this;
    return true;
}

void EditorWindow::show()
{
    KitWindow::show(true);
}

KitPopupMenu* EditorWindow::createPopupMenu()
{
    setRightClickPopup(true);
    return manager_.sharedPopupMenu();
}

void EditorWindow::applySettings(EditorManager& manager)
{
    setBackground(manager.settings().background());
    if (child_)
        child_->setBackground(manager.settings().background());
}

// The child covers the window's area, so it needs the same pointer as the window itself.
void EditorWindow::setPointer(const KitPointer& pointer)
{
    KitWindow::setPointer(pointer);
    if (child_)
        child_->setPointer(pointer);
}

// EditorHost::onResize calls this before the view's layout, so the view measures a child that
// already has its new size.
void EditorWindow::defaultResize()
{
    WindowBase::onResize();
    if (child_)
        child_->setPosSize(Point16(0, 0), outputSize());
}

bool EditorWindow::close()
{
    // The reference is taken beforehand because a successful queryClose deletes this window, and
    // manager_ with it.
    EditorManager& manager = manager_;
    if (!EditorHost::queryClose())
        return false;
    // The window is gone now; the fields of dialogs do not count.
    if (!manager.hasDocumentViews())
        manager.notifyLastClosed();
    return true;
}

void EditorWindow::onPaint(const Rect16& rect)
{
    EditorHost::onPaint(rect);
}

void EditorWindow::onResize()
{
    // A minimised window keeps its last layout. The window base is not told either, because its
    // onResize is reached only through defaultResize.
    if (isMinimised())
        return;
    EditorHost::onResize();
}

void EditorWindow::onActivate()
{
    WindowBase::onActivate();
    setHelpId(editorHelpId);
    manager_.notifyActivated(this);
    // Dropping the cached pointer makes the popupMenu call below run createPopupMenu on each
    // activation. Preparation then comes before the handlers are bound, and the activation command
    // is posted last.
    clearPopupMenu();
    popupMenu();
    activated();
    preparePopupMenu();
    bindMenuHandlers();
    postCommand(activatedCommand);
}

void EditorWindow::onDeactivate()
{
    WindowBase::onDeactivate();
    unbindMenuHandlers();
}

void EditorWindow::onMouseDown(const MouseInput& input)
{
    EditorHost::onMouseDown(input);
}

void EditorWindow::onMouseMove(const MouseInput& input)
{
    EditorHost::onMouseMove(input);
}

void EditorWindow::onMouseUp(const MouseInput& input)
{
    EditorHost::onMouseUp(input);
}

void EditorWindow::onKeyInput(const KeyInput& input)
{
    EditorHost::onKey(input);
}

}  // namespace modelyard

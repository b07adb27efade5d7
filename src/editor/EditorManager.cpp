/*
 * Keeps a register of open editor views and carries out what concerns them together: closing them,
 * giving them a new font, and calling the application's handlers. The register holds pointers it
 * does not own and is walked with the list's single cursor, so code that may change it works on a
 * copy. A font change runs from the dialog through the settings and the rebuilt style fonts to the
 * views, in that order.
 */
#include "editor/EditorManager.h"

#include "editor/EditorFrame.h"
#include "editor/EditorHost.h"
#include "editor/EditorView.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitMenu.h"
#include "kit/KitPrinter.h"
#include "kit/KitResourceModule.h"
#include "ui/ModalDialog.h"

#include <vector>

namespace modelyard {
namespace {

EditorManager* firstManager = nullptr;

// The views belong to their hosts.
int keepView(void*)
{
    // Nonzero tells the list not to free the view when its node goes.
    return 1;
}

// A handler of the application runs with the default string module, whatever
// the caller had chosen.
long invokeWithDefaultModule(const Delegate& handler, void* argument)
{
    if (!handler.isSet())
        return 0;
    // setCurrent returns the module it replaces, which is put back once the handler has returned.
    KitResourceModule& previous = KitResourceModule::setCurrent(KitResourceModule::defaultModule());
    long result = handler.invoke(argument);
    KitResourceModule::setCurrent(previous);
    return result;
}

}  // namespace

EditorManager::EditorManager(KitProfile* profile, PlaceholderMenuSource* placeholders)
    : settings_(profile), placeholders_(placeholders), printer_(std::make_unique<KitPrinter>())
{
    if (!firstManager)
        firstManager = this;
    initialise();
}

EditorManager::~EditorManager()
{
    // Done in the body, while the register still exists, because closing views unregister
    // themselves from it.
    closeAllForced();
    if (firstManager == this)
        firstManager = nullptr;
}

EditorManager& EditorManager::instance()
{
    if (!firstManager) {
        static EditorManager standIn(nullptr);
        firstManager = &standIn;
    }
    return *firstManager;
}

void EditorManager::initialise()
{
    auto menu = std::make_unique<KitPopupMenu>();
    // A failed read drops the menu, so sharedPopupMenu() is then null rather than an unread menu.
    sharedPopupMenu_ = menu->readResource(ResId(popupMenuResource)) ? std::move(menu) : nullptr;
}

void EditorManager::registerView(EditorView* view)
{
    // Null and views already registered are ignored, so one detach is enough to unregister a view.
    if (view && !openViews_.contains(view))
        openViews_.append(view, keepView);
}

void EditorManager::unregisterView(EditorView* view)
{
    // contains() has left the cursor on this view's node; detaching drops the node and leaves the
    // view alone.
    if (openViews_.contains(view))
        openViews_.detachCurrent();
}

bool EditorManager::hasDocumentViews()
{
    for (void* data = openViews_.first(); data; data = openViews_.next())
        if (static_cast<EditorView*>(data)->family() != 0)
            return true;
    return false;
}

bool EditorManager::closeAll(bool stopAtRefusal)
{
    // Closing a view unregisters it: walk a copy.
    std::vector<EditorView*> views;
    for (void* data = openViews_.first(); data; data = openViews_.next()) {
        auto* view = static_cast<EditorView*>(data);
        if (view->family() != 0)
            views.push_back(view);
    }
    // Turns false at the first refusal when stopAtRefusal is set. With three views and the second
    // refusing, the first is closed and left ends at 2, so the answer is false; the third is not
    // asked.
    bool ok = true;
    std::size_t left = 0;
    for (EditorView* view : views) {
        if (!ok) {
            ++left;
            continue;
        }
        // The view is gone once it closed.
        bool closed = view->queryClose();
        // A forced close still asks first and turns to closeHost() only after a refusal; if that
        // fails too, the view counts as left and the loop goes on.
        if (!closed && !stopAtRefusal)
            closed = view->closeHost();
        ok = closed || !stopAtRefusal;
        if (!closed)
            ++left;
    }
    return left == 0;
}

void EditorManager::applySettingsToAll()
{
    // The walk uses the register's own cursor, so calling isOpen() during it would move the place
    // it continues from.
    for (void* data = openViews_.first(); data; data = openViews_.next())
        static_cast<EditorView*>(data)->applyFont(true);
}

void EditorManager::chooseFont(EditorHost& host)
{
    KitFontDialog dialog(host.dialogParent(), fontDialogStyle);
    dialog.setHelpId(fontDialogHelp);
    KitFont shown = settings_.baseFont();
    // The dialog works with sizes ten times those of the settings: 12 is shown as 120. On the way
    // back the division drops the remainder, so 125 becomes 12.
    shown.setSize(Size16(std::int16_t(shown.size().getWidth() * 10), std::int16_t(shown.size().getHeight() * 10)));
    dialog.setFont(shown);
    ModalState::enter(&dialog);
    std::uint16_t confirmed = dialog.execute();
    // Comes before the test of the result, so that enter and leave stay paired on cancel too.
    ModalState::leave(&dialog);
    if (!confirmed)
        return;
    KitFont chosen = dialog.font();
    chosen.setSize(Size16(std::int16_t(chosen.size().getWidth() / 10), std::int16_t(chosen.size().getHeight() / 10)));
    settings_.setBaseFont(chosen);
    // Style fonts are copies of the base font, so they are rebuilt before the views take them.
    settings_.buildStyleFonts();
    applySettingsToAll();
}

void EditorManager::printerSetup(KitWindow* parent)
{
    KitPrinterDialog dialog(parent, *printer_, printerSetupStyle);
    ModalState::enter(&dialog);
    dialog.execute();
    ModalState::leave(&dialog);
}

Delegate EditorManager::setActivatedHandler(Delegate handler)
{
    Delegate previous = activatedHandler_;
    activatedHandler_ = handler;
    return previous;
}

Delegate EditorManager::setLastClosedHandler(Delegate handler)
{
    Delegate previous = lastClosedHandler_;
    lastClosedHandler_ = handler;
    return previous;
}

long EditorManager::notifyActivated(EditorWindow* window)
{
    return invokeWithDefaultModule(activatedHandler_, window);
}

long EditorManager::notifyLastClosed()
{
    return invokeWithDefaultModule(lastClosedHandler_, nullptr);
}

std::unique_ptr<KitPopupMenu> EditorManager::placeholderMenu(std::int32_t type)
{
    // Types of 0 or less have no menu, and the source is not asked about them.
    if (!placeholders_ || type <= 0)
        return nullptr;
    return placeholders_->menuFor(type);
}

KitString EditorManager::placeholderText(std::uint16_t commandId)
{
    return placeholders_ ? placeholders_->textFor(commandId) : KitString();
}

EditorWindow* EditorManager::newTextFile(KitWindow* parent)
{
    return EditorWindow::shown(EditorWindow::untitled(parent, *this, 0));
}

EditorWindow* EditorManager::openTextFile(const char* fileName, KitWindow* parent)
{
    // A null name is passed on as null, while the string made from it is empty.
    return EditorWindow::shown(new EditorWindow(parent, *this, fileName, KitString(fileName ? fileName : ""),
                                                std::string_view(), 0));
}

}  // namespace modelyard

/*
 * Stands between a window and its editor view: events go first to the window's default handling,
 * where there is one, and then to the view. The virtual operations do nothing unless a window
 * overrides them, and the forwarding calls tolerate a missing view. The host owns the view but
 * only borrows the pop-up menu, whose handlers it binds to the view and releases again.
 */
#include "editor/EditorHost.h"

#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "foundation/StringCatalog.h"
#include "kit/KitMenu.h"

#include <utility>

namespace modelyard {

// Defined here, where EditorView is complete, because the unique_ptr must be able to delete it.
EditorHost::~EditorHost() = default;

void EditorHost::setTitle(const KitString&) {}
void EditorHost::onViewReset() {}
void EditorHost::defaultMouseMove(const MouseInput&) {}
void EditorHost::defaultMouseUp(const MouseInput&) {}
void EditorHost::defaultMouseDown(const MouseInput&) {}
void EditorHost::defaultKey(const KeyInput&) {}
void EditorHost::defaultPaint(const Rect16&) {}
void EditorHost::defaultResize() {}
void EditorHost::setPointer(const KitPointer&) {}
void EditorHost::setModified(bool) {}
KitPopupMenu* EditorHost::createPopupMenu()
{
    return nullptr;
}

void EditorHost::preparePopupMenu() {}
void EditorHost::raise() {}
void EditorHost::activated() {}
void EditorHost::show() {}

// False means that the window is still there; an override that returns true has deleted it.
bool EditorHost::closeWindow()
{
    return false;
}

Point16 EditorHost::toWindowPoint(Point16 point)
{
    return point;
}

KitPopupMenu* EditorHost::popupMenu()
{
    // A null result is not remembered, so createPopupMenu is asked again on the next call.
    if (!popupMenu_)
        popupMenu_ = createPopupMenu();
    return popupMenu_;
}

// The delegates hold a plain pointer to the view, so they must not be called once it is deleted.
void EditorHost::bindMenuHandlers()
{
    if (!popupMenu_ || !view_)
        return;
    popupMenu_->setSelectHandler(Delegate::to<&EditorView::onMenuSelect>(view_.get()));
    popupMenu_->setActivateHandler(Delegate::to<&EditorView::updateMenu>(view_.get()));
}

void EditorHost::unbindMenuHandlers()
{
    if (!popupMenu_)
        return;
    popupMenu_->setSelectHandler(Delegate());
    popupMenu_->setActivateHandler(Delegate());
}

void EditorHost::openPopupMenu(Point16 point)
{
    KitPopupMenu* menu = popupMenu();
    if (!menu || !view_)
        return;
    // This submenu lives only for the duration of the call. It is detached and its item removed
    // before the pointer goes out of scope; otherwise the longer-lived menu would refer to a
    // deleted submenu and gain another item at each opening.
    std::unique_ptr<KitPopupMenu> placeholders;
    if (placeholderMenuType_ != 0 && view_->manager())
        placeholders = view_->manager()->placeholderMenu(placeholderMenuType_);
    if (placeholders) {
        menu->appendItem(placeholderItem, StringCatalog::kitText(placeholderCaption));
        menu->setPopupMenu(placeholderItem, placeholders.get());
    }
    bindMenuHandlers();
    // The chosen item reaches the view through the select handler.
    menu->execute(view_->window(), point);
    if (placeholders) {
        menu->setPopupMenu(placeholderItem, nullptr);
        menu->removeItem(placeholderItem);
    }
    unbindMenuHandlers();
}

bool EditorHost::queryClose()
{
    // After true the host itself may be deleted, so nothing may follow this call.
    return view_ && view_->queryClose();
}

void EditorHost::applySettings(EditorManager&) {}

KitWindow* EditorHost::dialogParent()
{
    return nullptr;
}

bool EditorHost::viewFailed() const
{
    return !view_ || view_->hasFailed();
}

void EditorHost::setView(std::unique_ptr<EditorView> view)
{
    // The move stores the new pointer before deleting the old view, so a view being destroyed by
    // setView(nullptr) finds view() already null.
    view_ = std::move(view);
}

// A press in the view's corner goes no further than the default handling. Left clicks never make
// the menu, as the button is tested first.
void EditorHost::onMouseDown(const MouseInput& mouse)
{
    defaultMouseDown(mouse);
    if (!view_ || view_->inCorner(mouse.position()))
        return;
    // Making the menu tells whether the window offers it on a right click.
    if ((mouse.buttons() & MouseInput::rightButton) && popupMenu() && rightClickPopup_) {
        openPopupMenu(toWindowPoint(mouse.position()));
        return;
    }
    view_->onMouseDown(mouse);
}

void EditorHost::onMouseMove(const MouseInput& mouse)
{
    defaultMouseMove(mouse);
    if (view_)
        view_->onMouseMove(mouse);
}

void EditorHost::onMouseUp(const MouseInput& mouse)
{
    defaultMouseUp(mouse);
    if (view_)
        view_->onMouseUp(mouse);
}

// Unlike the mouse handlers this runs no default first, and without a view the key is dropped.
void EditorHost::onKey(const KeyInput& key)
{
    if (view_)
        view_->onKey(key);
}

void EditorHost::onPaint(const Rect16& rect)
{
    defaultPaint(rect);
    if (view_)
        view_->paint(rect);
}

void EditorHost::onResize()
{
    // Must come before the layout: EditorWindow resizes its child here, and the view lays itself
    // out in that child.
    defaultResize();
    if (view_)
        view_->layout();
}

void EditorHost::setDisplayToggle(bool on)
{
    if (view_ && view_->displayToggle() != on)
        view_->setDisplayToggle(on);
}

bool EditorHost::displayToggle() const
{
    return view_ && view_->displayToggle();
}

void EditorHost::setReadOnly(bool readOnly)
{
    if (view_)
        view_->setReadOnly(readOnly);
}

bool EditorHost::isReadOnly() const
{
    return view_ && view_->isReadOnly();
}

// Without a view the handler is discarded, and the empty result does not show that.
Delegate EditorHost::setWordLookupHandler(Delegate handler)
{
    if (!view_)
        return Delegate();
    Delegate previous = view_->wordLookupHandler();
    view_->setWordLookup(handler);
    return previous;
}

Delegate EditorHost::wordLookupHandler() const
{
    return view_ ? view_->wordLookupHandler() : Delegate();
}

Delegate EditorHost::setChangeHandler(Delegate handler)
{
    if (!view_)
        return Delegate();
    Delegate previous = view_->scanHandler();
    view_->setScanHandler(handler);
    return previous;
}

Delegate EditorHost::changeHandler() const
{
    return view_ ? view_->scanHandler() : Delegate();
}

void EditorHost::replaceSelection(const KitString& text)
{
    if (!view_)
        return;
    std::string inserted(text.view());
    view_->insertText(&inserted, false);
}

void EditorHost::appendText(const KitString& text)
{
    if (!view_)
        return;
    view_->goToPosition(false, TextPosition(TextLine::maxLength, view_->lineCount() - 1));
    replaceSelection(text);
}

KitString EditorHost::selectedText() const
{
    std::string text;
    if (view_)
        view_->selectedText(text);
    return KitString(text);
}

KitString EditorHost::cursorLineText() const
{
    std::string text;
    if (view_)
        view_->cursorLineText(text);
    return KitString(text);
}

bool EditorHost::loadFile(const char* fileName)
{
    return view_ && view_->loadFile(fileName);
}

bool EditorHost::search(const KitString& text, std::uint32_t options)
{
    return view_ && view_->search(text, options);
}

// This host needs its view first, or only the placeholder type is taken over. A source without a
// view passes on colouring off, empty handlers and an editable text. The right-click setting and
// the menu are not copied.
void EditorHost::copySettingsFrom(const EditorHost& other)
{
    setDisplayToggle(other.displayToggle());
    setChangeHandler(other.changeHandler());
    setWordLookupHandler(other.wordLookupHandler());
    setReadOnly(other.isReadOnly());
    placeholderMenuType_ = other.placeholderMenuType_;
}

}  // namespace modelyard

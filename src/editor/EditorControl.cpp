/*
 * Makes an editor view usable as a field in a dialog. Window events are passed on to EditorHost,
 * while Return, Tab and keys the editor leaves over go to the topmost window. A key hook is
 * installed while the field has the focus and brings further keys in through onHookKey(). Text is
 * held with line feeds and converted to the application's line ends on saving. Setting or loading
 * a text leaves the field unmodified, so a caller that means it as a change calls
 * setModified(true) afterwards.
 */
#include "editor/EditorControl.h"

#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "editor/TextStore.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitKeyCode.h"
#include "kit/KitMenu.h"

#include <string>
#include <utility>

namespace modelyard {
namespace {

// The longest library string, the most a field holds.
constexpr std::uintmax_t maxFieldFileBytes = 65534;

// Returns the window itself when it has no parent, which callers compare against to avoid sending
// a key to themselves.
KitWindow* topWindowOf(KitWindow* window)
{
    while (window->parent())
        window = window->parent();
    return window;
}

// The keys with which a dialog moves on: Return and Tab without Ctrl or Alt.
bool isDialogKey(KitKeyCode key)
{
    return !key.hasCtrl() && !key.hasAlt() &&
           (key.code() == KeyCodeScheme::returnKey || key.code() == KeyCodeScheme::tab);
}

}  // namespace

EditorControl::EditorControl(KitWindow* parent, ResId id) : KitControlWindow(parent, id, KitControlKind::editorField)
{
    initialise();
}

EditorControl::EditorControl(KitWindow* parent, std::uint32_t style) : KitControlWindow(parent, style)
{
    initialise();
}

EditorControl::~EditorControl()
{
    // The dialog has taken the text it keeps: nothing is asked here.
    removeEditorKeyHook();
    // The view was made with pointers to this control, so it is let go while the control is still
    // whole.
    setView(nullptr);
}

void EditorControl::initialise()
{
    setView(std::make_unique<EditorView>(this, this, &EditorManager::instance(), false));
    if (viewFailed())
        return;
    view()->setFamily(0);
    // A hook left by a field that never lost its focus goes.
    removeEditorKeyHook();
    applySettings(EditorManager::instance());
    // Set directly, since setModified() would also reach into the view.
    modified_ = false;
    if (style() & readOnlyStyle)
        setReadOnly(true);
    setDisplayToggle(false);
}

void EditorControl::setText(const KitString& text)
{
    view()->setText(text.withLineEnds(KitLineEnd::lf).view());
    setModified(false);
    invalidate();
}

KitString EditorControl::getText() const
{
    return KitString(view()->text());
}

// On failure the field keeps its present text and modified flag, since setText() is reached only
// after a successful read.
bool EditorControl::loadFile(const char* name)
{
    // A field's text is at most one library string: a larger file is refused
    // rather than cut, and so is a folder or a device, which reads as nothing.
    std::string bytes;
    if (!readEditorFile(name, bytes, maxFieldFileBytes))
        return false;
    setText(KitString(bytes.c_str()));
    return true;
}

bool EditorControl::saveFile(const char* name) const
{
    // Without an application object the line ends stay line feeds.
    KitLineEnd form = KitApplication::instance() ? KitApplication::instance()->lineEnd() : KitLineEnd::lf;
    KitString text = getText().withLineEnds(form);
    KitFileReplacer file{KitFileEntry(KitString(name))};
    // The order matters: commit() is reached only after the file was opened and the whole text
    // written, and a failure of any step gives false.
    return file.isOpen() && file.write(text.chars(), text.length()) && file.commit();
}

void EditorControl::onFocusGained()
{
    KitControlWindow::onFocusGained();
    installEditorKeyHook(this);
}

void EditorControl::onFocusLost()
{
    KitControlWindow::onFocusLost();
    removeEditorKeyHook();
}

// Adds the modifiers the hook has recorded to the key's own, so a key arriving bare still counts
// as a combination. It goes straight to EditorHost, past the dialog key test in onKeyInput().
void EditorControl::onHookKey(const KeyInput& key)
{
    KitKeyCode code(key.keyCode().code(), std::uint16_t(key.keyCode().modifiers() | editorKeyHookModifiers()));
    EditorHost::onKey(KeyInput(key.character(), code, KeyFunction::none, key.repeatCount()));
}

KitPopupMenu* EditorControl::createPopupMenu()
{
    setRightClickPopup(true);
    return EditorManager::instance().sharedPopupMenu();
}

// Returns the handler set before, so that a caller can put it back.
Delegate EditorControl::setModifiedHandler(Delegate handler)
{
    return std::exchange(modifiedHandler_, handler);
}

// Setting the flag calls the handler each time, even if it was already set; clearing it calls no
// handler but marks the view clean.
void EditorControl::setModified(bool modified)
{
    modified_ = modified;
    if (modified)
        modifiedHandler_.invoke(this);
    else if (view())
        view()->markClean();
}

KitWindow* EditorControl::dialogParent()
{
    return topWindowOf(this);
}

void EditorControl::applySettings(EditorManager& manager)
{
    setBackground(manager.settings().background());
}

void EditorControl::defaultKey(const KeyInput& key)
{
    KitWindow* top = topWindowOf(this);
    // When the field is itself the topmost window, passing the key on would bring it straight back
    // here.
    if (top != this)
        top->onKeyInput(key);
}

void EditorControl::onPaint(const Rect16& rect)
{
    EditorHost::onPaint(rect);
}

void EditorControl::onResize()
{
    KitControlWindow::onResize();
    EditorHost::onResize();
}

void EditorControl::onMouseDown(const MouseInput& input)
{
    // The focus comes first, so that the key hook belongs to this field by the time the click is
    // handled.
    grabFocus();
    EditorHost::onMouseDown(input);
}

void EditorControl::onMouseMove(const MouseInput& input)
{
    EditorHost::onMouseMove(input);
}

void EditorControl::onMouseUp(const MouseInput& input)
{
    EditorHost::onMouseUp(input);
}

// Return and Tab go to the dialog, but with Ctrl or Alt they reach the editor, as they do when
// there is no window above the field.
void EditorControl::onKeyInput(const KeyInput& input)
{
    KitWindow* top = topWindowOf(this);
    if (isDialogKey(input.keyCode()) && top != this) {
        // Of the modifiers only Shift is kept, so that Shift+Tab can still be told from Tab.
        top->onKeyInput(KeyInput(input.character(),
                                 KitKeyCode(input.keyCode().code(), input.keyCode().modifiers() & KeyCodeScheme::shift)));
        return;
    }
    EditorHost::onKey(input);
}

}  // namespace modelyard

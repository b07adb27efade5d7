#pragma once
// EditorHost: what a window that shows an editor view gives the view, and the
// view settings that its window sets.

#include "kit/Delegate.h"
#include "kit/KitInput.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class EditorManager;
class EditorView;
class KitMenu;
class KitPointer;
class KitPopupMenu;
class KitWindow;

// The host owns the view and is the view's only way to its window: titles,
// the dialog parent, the change to modified, and the platform's own handling
// of the events the view leaves. The window forwards its events through the
// host's on... operations.
class EditorHost {
public:
    EditorHost() = default;
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;
    virtual ~EditorHost();

    virtual void setTitle(const KitString& title);
    virtual void onViewReset();
    virtual void defaultMouseMove(const MouseInput& mouse);
    virtual void defaultMouseUp(const MouseInput& mouse);
    virtual void defaultMouseDown(const MouseInput& mouse);
    virtual void defaultKey(const KeyInput& key);
    virtual void defaultPaint(const Rect16& rect);
    virtual void defaultResize();
    virtual void setPointer(const KitPointer& pointer);
    // Parent of the dialogs and message boxes that the view opens.
    virtual KitWindow* dialogParent();
    // The view reports a change of its modified state.
    virtual void setModified(bool modified);
    // The settings' background for the window.
    virtual void applySettings(EditorManager& manager);
    // The pop-up menu of this window (not owned), or none.
    virtual KitPopupMenu* createPopupMenu();
    // Called before the menu's handlers are bound.
    virtual void preparePopupMenu();
    // Brings the window to the front.
    virtual void raise();
    // An activated editor window made its pop-up menu.
    virtual void activated();
    // Closes the window that shows the view; true when it closed. A window
    // that closes deletes itself, and the host and the view with it: the
    // caller touches neither afterwards.
    virtual bool closeWindow();
    // Brings the window up.
    virtual void show();
    // A mouse position in the view's window as the point the menu opens at.
    virtual Point16 toWindowPoint(Point16 point);

    // True when there is no view or its construction failed.
    bool viewFailed() const;
    // Deletes the previous view.
    void setView(std::unique_ptr<EditorView> view);
    EditorView* view() const { return view_.get(); }

    void onMouseDown(const MouseInput& mouse);
    void onMouseMove(const MouseInput& mouse);
    void onMouseUp(const MouseInput& mouse);
    void onKey(const KeyInput& key);
    void onPaint(const Rect16& rect);
    void onResize();

    // Forwarded to the view: syntax colouring (switched only when the wanted
    // state differs), read-only, the word-lookup handler and the token scan's
    // change handler (each setter returns the handler it replaces).
    void setDisplayToggle(bool on);
    bool displayToggle() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    Delegate setWordLookupHandler(Delegate handler);
    Delegate wordLookupHandler() const;
    Delegate setChangeHandler(Delegate handler);
    Delegate changeHandler() const;
    // 0 none, else the placeholder context type (1 to 8) whose submenu the
    // view's pop-up menu offers.
    void setPlaceholderMenu(std::int32_t type) { placeholderMenuType_ = type; }
    std::int32_t placeholderMenu() const { return placeholderMenuType_; }

    // The pop-up menu, made by createPopupMenu the first time.
    KitPopupMenu* popupMenu();
    void clearPopupMenu() { popupMenu_ = nullptr; }
    // The menu's select and activate handlers go to the view's command
    // handler and menu update.
    void bindMenuHandlers();
    void unbindMenuHandlers();
    // The pop-up menu at a point of the view's window, with the placeholder
    // submenu (item 4199) while the host has a placeholder type.
    void openPopupMenu(Point16 point);
    // The view's close question (it may save); true when the window closed.
    bool queryClose();
    // A right click opens the pop-up menu instead of reaching the view.
    void setRightClickPopup(bool on) { rightClickPopup_ = on; }
    static constexpr std::uint16_t placeholderItem = 4199;
    static constexpr std::uint16_t placeholderCaption = 12046;

    // The view's text, forwarded: the selection replaced by a text (at the
    // cursor without one), a text appended at the end, the selected text,
    // the cursor's line, a file loaded in place of the text, and a search
    // (SearchOption bits) that selects what it finds.
    void replaceSelection(const KitString& text);
    void appendText(const KitString& text);
    KitString selectedText() const;
    KitString cursorLineText() const;
    bool loadFile(const char* fileName);
    bool search(const KitString& text, std::uint32_t options);

    // Every view setting of another host: what a larger editor takes over.
    void copySettingsFrom(const EditorHost& other);

private:
    KitPopupMenu* popupMenu_ = nullptr;
    std::unique_ptr<EditorView> view_;
    bool rightClickPopup_ = false;
    std::int32_t placeholderMenuType_ = 0;
};

}  // namespace modelyard

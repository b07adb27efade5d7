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
class KitPointer;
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
    // The view's pop-up menu at a screen point; a host without one ignores it.
    virtual void openPopupMenu(Point16 screenPoint);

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

    // Every view setting of another host: what a larger editor takes over.
    void copySettingsFrom(const EditorHost& other);

private:
    std::unique_ptr<EditorView> view_;
    std::int32_t placeholderMenuType_ = 0;
};

}  // namespace modelyard

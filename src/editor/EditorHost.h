#pragma once
// EditorHost: what a window that shows an editor view gives the view, and the
// view settings that its window sets.

#include "kit/Delegate.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class KitMultiLineEdit;
class KitWindow;

// The host owns the view. Until the editor view of its own exists the view is
// the library's multi-line edit, and the host keeps the settings that belong
// to the editor view (display toggle, handlers, placeholder menu type), so that
// they are handed on (to a larger editor) as they will be to the view.
class EditorHost {
public:
    EditorHost() = default;
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;
    virtual ~EditorHost();

    // The view reports a change of its modified state.
    virtual void setModified(bool modified);
    // Parent of the dialogs and message boxes that the view opens.
    virtual KitWindow* dialogParent();

    // True when there is no view.
    bool viewFailed() const { return !view_; }
    // Deletes the previous view.
    void setView(std::unique_ptr<KitMultiLineEdit> view);
    KitMultiLineEdit* view() const { return view_.get(); }

    void setDisplayToggle(bool on) { displayToggle_ = on; }
    bool displayToggle() const { return displayToggle_; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Called with the word at the cursor when the user asks to look it up.
    Delegate setWordLookupHandler(Delegate handler);
    const Delegate& wordLookupHandler() const { return wordLookupHandler_; }
    // The token scan's change handler.
    Delegate setChangeHandler(Delegate handler);
    const Delegate& changeHandler() const { return changeHandler_; }
    // 0 none, else the placeholder context type (1 to 8) whose submenu the
    // view's pop-up menu offers.
    void setPlaceholderMenu(std::int32_t type) { placeholderMenuType_ = type; }
    std::int32_t placeholderMenu() const { return placeholderMenuType_; }

    // Every view setting of another host: what a larger editor takes over.
    void copySettingsFrom(const EditorHost& other);

private:
    std::unique_ptr<KitMultiLineEdit> view_;
    bool displayToggle_ = false;
    bool readOnly_ = false;
    Delegate wordLookupHandler_;
    Delegate changeHandler_;
    std::int32_t placeholderMenuType_ = 0;
};

}  // namespace modelyard

#pragma once
// EditorControl: the editor field that dialogs, browsers and the output window
// embed, with a plain text interface.

#include "editor/EditorHost.h"
#include "editor/EditorKeyHook.h"
#include "kit/Delegate.h"
#include "kit/KitString.h"
#include "kit/KitWindow.h"
#include "kit/ResId.h"

#include <cstdint>

namespace modelyard {

// The field is the window of an editor view (family 0, not numbered, plain
// text without colouring). In a dialog, Return presses the default button and
// Tab and Shift+Tab move the focus, as in any field; the keys the view does
// not take go to the dialog as well.
class EditorControl : public KitControlWindow, public EditorHost, public EditorKeyHookOwner {
public:
    // Style bit: the text cannot be edited.
    static constexpr std::uint32_t readOnlyStyle = 0x80;

    EditorControl(KitWindow* parent, ResId id);
    EditorControl(KitWindow* parent, std::uint32_t style);
    ~EditorControl() override;

    EditorHost& host() { return *this; }

    // Replaces the whole text; the field is then unmodified.
    void setText(const KitString& text);
    KitString getText() const;
    // The file's text (line ends as stored there); false when it cannot be read.
    bool loadFile(const char* name);
    // Through a temporary file beside it; false when it cannot be written.
    bool saveFile(const char* name) const;

    // Called with the control when its text becomes modified.
    Delegate setModifiedHandler(Delegate handler);
    const Delegate& modifiedHandler() const { return modifiedHandler_; }
    bool isModified() const { return modified_; }
    void clearModified() { setModified(false); }

    void setModified(bool modified) override;
    KitWindow* dialogParent() override;
    void applySettings(EditorManager& manager) override;
    void defaultKey(const KeyInput& key) override;

    void onPaint(const Rect16& rect) override;
    void onResize() override;
    void onMouseDown(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    void onKeyInput(const KeyInput& input) override;
    // While the field has the focus, the key hook keeps the keys a dialog
    // would take for itself for it.
    void onFocusGained() override;
    void onFocusLost() override;
    // A key the hook kept: with the modifiers it saw held, to the view.
    void onHookKey(const KeyInput& key) override;
    KitPopupMenu* createPopupMenu() override;

private:
    void initialise();

    bool modified_ = false;
    Delegate modifiedHandler_;
};

}  // namespace modelyard

#pragma once
// EditorControl: the editor field that dialogs, browsers and the output window
// embed, with a plain text interface.

#include "editor/EditorHost.h"
#include "kit/Delegate.h"
#include "kit/KitString.h"
#include "kit/KitWindow.h"
#include "kit/ResId.h"

#include <cstdint>

namespace modelyard {

// The field shows its view over its whole area. In a dialog, Return presses the
// default button and Tab and Shift+Tab move the focus, as in any field.
class EditorControl : public KitControlWindow, public EditorHost {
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

    void onResize() override;
    void onFocusGained() override;

    // The view's text changed (typed, or entered by a test).
    long onViewChanged(KitWindow* view);

private:
    void initialise();

    bool modified_ = false;
    Delegate modifiedHandler_;
};

}  // namespace modelyard

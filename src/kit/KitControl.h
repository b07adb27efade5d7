#pragma once
// KitControl: the base of the library's controls (buttons, texts, fields,
// lists), each found in its parent's resource by kind and id or built from
// style bits.

#include "kit/Delegate.h"
#include "kit/KitWindow.h"

#include <cstdint>

namespace modelyard {

// A control built by id takes its position, size, text and style from the
// parent's open resource; one the resource does not hold is made hidden and
// empty, so that a dialog whose resource lacks a control still works.
//
// Handlers receive the control as their argument. Every setter stores the
// new handler and returns the previous one. Program calls such as setText()
// or setChecked() call no handler; the operations that act as the user
// would (click(), enterText(), chooseEntry(), ...) do, and are what a modal
// runner uses to fill a dialog.
class KitControl : public KitWindow {
public:
    ~KitControl() override;

    KitControlKind controlKind() const;
    std::uint16_t controlId() const;
    // Whether the parent's resource held the control.
    bool isFromResource() const;

    // The text shown (a button's or a label's caption, with '~' before the
    // mnemonic letter) or entered (fields and combo boxes).
    KitString text() const;
    void setText(const KitString& text);

    // Invoked when the control gets the focus, so that a dialog can show the
    // control's help text.
    Delegate setStatusHandler(Delegate handler);

    void onFocusGained() override;

protected:
    explicit KitControl(std::unique_ptr<Impl> impl);
    void fontChanged() override;
};

}  // namespace modelyard
